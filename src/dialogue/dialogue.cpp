// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/dialogue.hpp"

#include <array>

#include "dialogue/session.hpp"

namespace korvan {

const char* const info_text =
    "KORVAN 1.2, ein Rechenprogramm des KORVAN-Projekts\n"
    "fuer Querschnittswerte von Balken und Wellen, Stand 22.12.2026\n";

namespace {

constexpr const char* title_menu =
    "KORVAN fuer TI und PC\n"
    "\n i Info KORVAN\n"
    "F1 b Berechnung I und W\n"
    "F8 q Programm beenden\n";

constexpr const char* info_continue = "weiter mit bel.Taste..\n";
constexpr const char* continue_prompt = "Weiter mit bel. Taste...\n";

struct Profile {
  int key;
  const char* menu_line;
  void (*run)(Session&);  // nullptr: the key ends the program
};

constexpr std::array<Profile, 6> profiles{{
    {'r', "F1 r Kreis/Rohr\n", run_circle_and_tube},
    {'k', "F2 k Rechteck/Kastenprofil\n", run_rectangle_and_box},
    {'d', "F3 d Dreieck/Trapez\n", run_triangle_and_trapezoid},
    {'c', "F4 c Sonderprofile/Biegung\n", run_bending_profiles},
    {'s', "F5 s Sonderprofile/Torsion\n", run_thin_walled_torsion},
    {'q', "F8 q Beenden\n", nullptr},
}};

const Profile* find_profile(int key) {
  for (const Profile& p : profiles) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

void show_profile_menu(Session& s) {
  s.console.show_text("Welches Profil ?\n");
  for (const Profile& p : profiles) s.console.show_text(p.menu_line);
  s.last_key = 0;
}

enum class Next { profile_menu, profile_selection, end };

// The title menu and the info screen; they are left for good with "b" (the
// profile menu), any key but "i" and "q" (the profile selection without a
// menu on the screen), or "q".
Next run_title(Session& s) {
  for (;;) {
    s.console.show_text(title_menu);
    s.last_key = s.console.read_key();
    switch (s.last_key) {
      case 'i':
        s.console.show_text(info_text);
        s.console.show_text(info_continue);
        (void)s.console.read_key();
        break;
      case 'b':
        return Next::profile_menu;
      case 'q':
        return Next::end;
      default:
        return Next::profile_selection;
    }
  }
}

}  // namespace

int run_dialogue(Session& s) {
  Next next = run_title(s);
  while (next != Next::end) {
    if (next == Next::profile_menu) show_profile_menu(s);
    s.last_key = s.console.read_key();
    const Profile* profile = find_profile(s.last_key);
    if (profile == nullptr || profile->run == nullptr) break;  // "q" or a key outside the table
    profile->run(s);
    // The frame around every submenu acts on the key the family read.
    if (s.last_key == 'q') break;
    if (s.last_key != 'z') {
      s.console.show_text(continue_prompt);
      s.last_key = s.console.read_key();
    }
    next = Next::profile_menu;
  }
  return 0;
}

int run_dialogue(Console& console) {
  Session session(console);
  return run_dialogue(session);
}

}  // namespace korvan
