// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/thin_walled_torsion.hpp"

#include <array>
#include <string_view>

#include "dialogue/families/result_lines.hpp"
#include "dialogue/session.hpp"

namespace korvan {

namespace {

// Asks for a profile and its wall sizes, has the library compute the torsion values and prints
// them. The key read picks a table row, whose profile gives the wall count and shape factor and
// whose shape name selects the result lines. Sizes and results stay in the session's torsion cells
// after the return.
struct TorsionMenuEntry {
  int key;
  std::string_view menu_line;
  TorsionProfile profile;
  std::string_view shape;  // its name in the library's table
};

// show_results aborts unless each shape name is in the library's table with exactly three results.
constexpr std::array<TorsionMenuEntry, 6> TORSION_MENU{{
    {'l', "F1 l  L-Profil\n", TorsionProfile::l, "torsion-l"},
    {'u', "F2 u  U-Profil\n", TorsionProfile::u, "torsion-u"},
    {'t', "F3 t  T-Profil\n", TorsionProfile::t, "torsion-t"},
    {'i', "F4 i  I-Profil\n", TorsionProfile::i, "torsion-i"},
    {'p', "F5 p  IPB-Profil\n", TorsionProfile::ipb, "torsion-ipb"},
    {'k', "F6 k  Kreuz-Profil\n", TorsionProfile::cross, "torsion-kreuz"},
}};

}  // namespace

void compute_thin_walled_torsion(TorsionCells& c, float eta, int walls) {
  // The cells outlive one calculation: after a three-wall profile, h3 and t3 still hold its sizes,
  // which a two-wall call would otherwise hand to the library.
  if (walls != 3) {
    c.h3 = 0;
    c.t3 = 0;
  }
  // The WallDimensions argument selects the library's overload, so this is no recursion.
  const TorsionResults r =
      compute_thin_walled_torsion(WallDimensions{c.h1, c.t1, c.h2, c.t2, c.h3, c.t3}, eta, walls);
  c.It = r.It;
  c.tmax = r.tmax;
  c.Wt = r.Wt;
}

void run_thin_walled_torsion(Session& s) {
  for (const TorsionMenuEntry& p : TORSION_MENU) s.console.show_text(p.menu_line);
  s.console.show_text("z    Zurueck\n");
  s.console.show_text("F8 q Beenden\n");
  s.last_key = s.console.read_key();

  const TorsionMenuEntry* chosen = nullptr;
  for (const TorsionMenuEntry& p : TORSION_MENU) {
    // The keys in the table are distinct, so at most one row matches.
    if (p.key == s.last_key) chosen = &p;
  }
  if (chosen == nullptr) return;  // "z", "q" and every other key: the frame decides

  TorsionCells& c = s.cells.torsion;
  s.console.show_text("Parametereingabe\n");
  s.console.read_value("Parameter h1 [mm]: ", c.h1);
  s.console.read_value("\nParameter t1 [mm]: ", c.t1);
  s.console.read_value("\nParameter h2 [mm]: ", c.h2);
  s.console.read_value("\nParameter t2 [mm]: ", c.t2);
  const int walls = torsion_wall_count(chosen->profile);
  if (walls == 3) {
    s.console.read_value("\nParameter h3 [mm]: ", c.h3);
    s.console.read_value("\nParameter t3 [mm]: ", c.t3);
  }
  compute_thin_walled_torsion(c, torsion_shape_factor(chosen->profile), walls);
  show_results(s.console, chosen->shape, {c.It, c.tmax, c.Wt});
}

}  // namespace korvan
