#include "sections/bending_profiles.hpp"

#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"
#include "sections/precision.hpp"

namespace korvan {

namespace {

// A single-precision cell or constant taken into the double-precision
// arithmetic of a formula.
constexpr double wide(float x) noexcept { return x; }

// Single-precision constants of the cross profile.
constexpr float TWO_F = 2.0F;
constexpr float HALF_F = 0.5F;

}  // namespace

// Treats the section as two rectangles standing on one base edge, so bs counts only the crossbar
// width beyond the webs. With Bs = 10, H = 40, bs = 40 and h = 10 the area is 800, e1 = 12.5, e2 =
// 27.5 and IBy = 226666.7 - 12.5^2 * 800, about 101667. All-zero dimensions give 0 / 0, which is
// not a number.
CompositeBending composite_bending(double Bs, double bs, float H, float h) {
  CompositeBending r;
  const double area = Bs * H + bs * h;
  r.e1 = single(0.5 * (Bs * pow2(H) + bs * pow2(h)) / area);
  r.e2 = single(wide(H) - r.e1);
  // Second moment about the base edge: each rectangle's width times the cube
  // of its height, each divided by 3 on its own.
  const double i0 = (Bs * pow3(H)) / 3.0 + (bs * pow3(h)) / 3.0;
  // Moves i0 from the base edge to the centroid with the already rounded e1, so e1 must be set
  // first.
  r.IBy = single(i0 - pow2(r.e1) * area);
  r.WB1y = single(wide(r.IBy) / r.e1);
  r.WB2y = single(wide(r.IBy) / r.e2);
  return r;
}

void compute_i_profile(IProfileCells& c) {
  c.Iy1 = single(pow3(c.h2) * c.t2 / 12.0);
  // Iy2, Iy3 and Iy4 together are both flanges' own moments plus their parallel-axis terms, 2 (h1
  // t1^3 / 12 + h1 t1 ((h2 + t1) / 2)^2), multiplied out by powers of t1.
  c.Iy2 = single(pow3(c.t1) * (wide(TWO_F) * c.h1) / 3.0);
  c.Iy3 = single(pow2(c.h2) * c.h1 * c.t1 * 0.5);
  c.Iy4 = single(pow2(c.t1) * c.h2 * c.h1);
  c.IBy = single(((wide(c.Iy1) + c.Iy2) + c.Iy3) + c.Iy4);
  c.Iz1 = single(pow3(c.t2) * c.h2 / 12.0);
  c.Iz2 = single(pow3(c.h1) * c.t1 * 2.0 / 12.0);
  c.IBz = single(wide(c.Iz1) + c.Iz2);
  // The outermost fibre lies half a web height plus one flange thickness from the axis, as h2 does
  // not include the flanges.
  c.WBy = single(wide(c.IBy) / (wide(c.h2) * 0.5 + c.t1));
  c.WBz = single(wide(c.IBz) / (wide(c.h1) * 0.5));
}

void compute_cross_profile(CrossProfileCells& c) {
  c.Iy1 = single(pow3(c.H) * c.B / 12.0);
  c.Iy2 = single(pow3(c.h1) * c.b1 / 12.0);
  // The arms are centred on the y axis, so they add their own moments without a parallel-axis
  // term.
  c.IBy = single(wide(c.Iy2) * TWO_F + c.Iy1);
  c.Iz1 = single(pow3(c.B) * c.H / 12.0);
  c.Iz2 = single(pow3(c.b1) * c.h1 / 12.0);
  // Parallel-axis terms of both arms, kept in double precision.
  const double d = wide(c.b1) * HALF_F + wide(c.B) * HALF_F;
  // With H = 60, B = 10, h1 = 10 and b1 = 20, d is 15 and sz is 15^2 * 200 * 2 = 90000, the
  // largest part of IBz, which is about 108333.
  const double sz = pow2(d) * (wide(c.b1) * c.h1) * 2.0;
  c.IBz = single(sz + (wide(c.Iz2) * TWO_F + c.Iz1));
  c.WBy = single(wide(c.IBy) / (wide(c.H) * HALF_F));
  c.WBz = single(wide(c.IBz) / ((wide(c.b1) * TWO_F + c.B) * HALF_F));
}

namespace {

void show_composite(Session& s, const CompositeBending& r) {
  s.console.show_result("\nIBy = %.4e[mm^4]\n", r.IBy);
  s.console.show_result("WB1y = %.4e[mm^3]\n", r.WB1y);
  s.console.show_result("WB2y = %.4e[mm^3]\n", r.WB2y);
}

// "\xF6" is the "ö" of the height prompts; the literals are split so that the
// letters after it are not taken into the escape.
void run_l_profile(Session& s) {
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B [mm]: ", c.B);
  s.console.read_value("\nBreite b [mm]: ", c.b);
  s.console.read_value("\nGesamth\xF6" "he H [mm]: ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]: ", c.h);
  c.result = composite_bending(c.B, c.b, c.H, c.h);
  show_composite(s, c.result);
}

void run_u_profile(Session& s) {
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B1 [mm]: ", c.B1);
  s.console.read_value("\nBreite Steg B2 [mm]: ", c.B2);
  s.console.read_value("\nBreite b [mm]: ", c.b);
  s.console.read_value("\nGesamth\xF6" "he H [mm]: ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]: ", c.h);
  // Both webs run the full height, so only their summed width matters; wide makes the addition
  // double precision.
  c.result = composite_bending(wide(c.B1) + c.B2, c.b, c.H, c.h);
  show_composite(s, c.result);
}

void run_t_profile(Session& s) {
  BendingCells& c = s.cells.bending;
  s.console.read_value("Breite Steg B [mm]:", c.B);
  s.console.read_value("\nBreite b1 [mm]: ", c.b1);
  s.console.read_value("\nBreite b2 [mm]: ", c.b2);
  s.console.read_value("\nGesamth\xF6" "he H [mm]:   ", c.H);
  s.console.read_value("\nH\xF6" "he Quersteg h [mm]:    ", c.h);
  c.result = composite_bending(c.B, wide(c.b1) + c.b2, c.H, c.h);
  show_composite(s, c.result);
}

void run_i_profile(Session& s) {
  IProfileCells& c = s.cells.bending.i_profile;
  s.console.read_value("\nHoehe Steg h2 [mm]: ", c.h2);
  s.console.read_value("\nDicke Steg t2 [mm]: ", c.t2);
  s.console.read_value("\nBreite Gurt h1;3 [mm]: ", c.h1);
  s.console.read_value("\nDicke Gurte t1;3 [mm]: ", c.t1);
  compute_i_profile(c);
  s.console.show_result("\nIBy = %.4e[mm^4]\n", c.IBy);
  s.console.show_result("IBz = %.4e[mm^4]\n", c.IBz);
  s.console.show_result("WBy = %.4e[mm^3]\n", c.WBy);
  s.console.show_result("WBz = %.4e[mm^3]\n", c.WBz);
}

void run_cross_profile(Session& s) {
  CrossProfileCells& c = s.cells.bending.cross;
  s.console.read_value("\nHoehe  Steg H [mm]: ", c.H);
  s.console.read_value("\nDicke Steg B [mm]: ", c.B);
  s.console.read_value("\nHoehe Steg h1 [mm]: ", c.h1);
  s.console.read_value("\nBreite Steg b1 [mm]: ", c.b1);
  compute_cross_profile(c);
  s.console.show_result("\nIBy = %.4e[mm^4]\n", c.IBy);
  s.console.show_result("IBz = %.4e[mm^4]\n", c.IBz);
  s.console.show_result("WBy = %.4e[mm^3]\n", c.WBy);
  s.console.show_result("WBz = %.4e[mm^3]\n", c.WBz);
}

}  // namespace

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
