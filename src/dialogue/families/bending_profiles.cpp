// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/bending_profiles.hpp"

#include <string_view>

#include "dialogue/families/result_lines.hpp"
#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"

namespace korvan {

void compute_i_profile(IProfileCells& c) {
  // The IProfileDimensions argument selects the library's overload, so this is no recursion. It is
  // filled by position, web before flange, and swapped floats would still compile.
  const IProfileResults r = compute_i_profile(IProfileDimensions{c.h2, c.t2, c.h1, c.t1});
  c.Iy1 = r.Iy1;
  c.Iy2 = r.Iy2;
  c.Iy3 = r.Iy3;
  c.Iy4 = r.Iy4;
  c.Iz1 = r.Iz1;
  c.Iz2 = r.Iz2;
  c.IBy = r.IBy;
  c.IBz = r.IBz;
  c.WBy = r.WBy;
  c.WBz = r.WBz;
}

void compute_cross_profile(CrossProfileCells& c) {
  const CrossProfileResults r = compute_cross_profile(CrossProfileDimensions{c.H, c.B, c.h1, c.b1});
  c.Iy1 = r.Iy1;
  c.Iy2 = r.Iy2;
  c.Iz1 = r.Iz1;
  c.Iz2 = r.Iz2;
  c.IBy = r.IBy;
  c.IBz = r.IBz;
  c.WBy = r.WBy;
  c.WBz = r.WBz;
}

namespace {

// Serves L, U and T, whose results share one type.
void show_composite(Session& s, std::string_view shape, const CompositeBending& r) {
  show_results(s.console, shape, {r.IBy, r.WB1y, r.WB2y});
}

// "\xF6" is the "ö" of the height prompts; the literals are split so that the
// letters after it are not taken into the escape.
void run_l_profile(Session& s) {
  // A reference into the session, so the typed values and the result outlive this call.
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B [mm]: ", c.B);
  s.console.read_value("\nBreite b [mm]: ", c.b);
  s.console.read_value("\nGesamth\xF6" "he H [mm]: ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]: ", c.h);
  c.result = compute_l_profile(LProfileDimensions{c.B, c.b, c.H, c.h});
  show_composite(s, "l-profil", c.result);
}

void run_u_profile(Session& s) {
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B1 [mm]: ", c.B1);
  s.console.read_value("\nBreite Steg B2 [mm]: ", c.B2);
  s.console.read_value("\nBreite b [mm]: ", c.b);
  s.console.read_value("\nGesamth\xF6" "he H [mm]: ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]: ", c.h);
  c.result = compute_u_profile(UProfileDimensions{c.B1, c.B2, c.b, c.H, c.h});
  show_composite(s, "u-profil", c.result);
}

void run_t_profile(Session& s) {
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B [mm]:", c.B);
  s.console.read_value("\nBreite b1 [mm]: ", c.b1);
  s.console.read_value("\nBreite b2 [mm]: ", c.b2);
  s.console.read_value("\nGesamth\xF6" "he H [mm]:   ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]:    ", c.h);
  c.result = compute_t_profile(TProfileDimensions{c.B, c.b1, c.b2, c.H, c.h});
  show_composite(s, "t-profil", c.result);
}

void run_i_profile(Session& s) {
  IProfileCells& c = s.cells.bending.i_profile;
  s.console.read_value("\nHoehe Steg h2 [mm]: ", c.h2);
  s.console.read_value("\nDicke Steg t2 [mm]: ", c.t2);
  s.console.read_value("\nBreite Gurt h1;3 [mm]: ", c.h1);
  s.console.read_value("\nDicke Gurte t1;3 [mm]: ", c.t1);
  compute_i_profile(c);
  show_results(s.console, "i-profil", {c.IBy, c.IBz, c.WBy, c.WBz});
}

void run_cross_profile(Session& s) {
  // These H, B and b1 are separate from the cells of the same names that the T profile fills.
  CrossProfileCells& c = s.cells.bending.cross;
  s.console.read_value("\nHoehe  Steg H [mm]: ", c.H);
  s.console.read_value("\nDicke Steg B [mm]: ", c.B);
  s.console.read_value("\nHoehe Steg h1 [mm]: ", c.h1);
  s.console.read_value("\nBreite Steg b1 [mm]: ", c.b1);
  compute_cross_profile(c);
  show_results(s.console, "kreuz-profil", {c.IBy, c.IBz, c.WBy, c.WBz});
}

}  // namespace

// The key left in s.last_key steers run_dialogue afterwards: "q" ends the program, "z" returns
// straight to the profile menu, and after a profile it waits for one more key.
void run_bending_profiles(Session& s) {
  // No "Parametereingabe" in this family: the first prompt follows the key.
  run_submenu(s, {
      {'l', "F1 l  L-Profil\n", run_l_profile},
      {'u', "F2 u  U-Profil\n", run_u_profile},
      {'t', "F3 t  T-Profil\n", run_t_profile},
      {'i', "F4 i  I-Profil\n", run_i_profile},
      {'k', "F5 k  Kreuz-Profil\n", run_cross_profile},
      {'z', "   z  Zurueck\n", nullptr},
      {'q', "F8 q  Beenden\n", nullptr},
  });
}

}  // namespace korvan
