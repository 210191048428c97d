// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <array>
#include <cstddef>

#include "shapes/thin_walled_torsion.hpp"

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

// One row for each profile: eta scales the sum of h t^3 / 3 over the walls, and walls, 2 or 3,
// decides whether the third wall enters that sum.
struct ProfileConstants {
  float eta;  // shape factor, held in single precision
  int walls;
};

// In the order of TorsionProfile: L, U, T, I, IPB, cross.
constexpr std::array<ProfileConstants, 6> PROFILES{{
    {0.99F, 2},
    {1.12F, 3},
    {1.12F, 2},
    {1.31F, 3},
    {1.29F, 3},
    {1.17F, 2},
}};

constexpr float THREE_F = 3.0F;

// The enumerator's value is the row number, so the rows must stay in the order of TorsionProfile
// and a new profile needs its row at the matching place.
const ProfileConstants& constants(TorsionProfile p) noexcept {
  return PROFILES[static_cast<std::size_t>(p)];
}

}  // namespace

float torsion_shape_factor(TorsionProfile profile) noexcept { return constants(profile).eta; }

int torsion_wall_count(TorsionProfile profile) noexcept { return constants(profile).walls; }

// Sums h t^3 over the walls, scales by eta / 3 for It and divides by the thickest wall for Wt. For
// an L (eta 0.99) with walls 100 x 10 and 50 x 8 the sum is 100000 + 25600 = 125600, so It is
// about 41448, tmax 10 and Wt about 4144.8.
TorsionResults compute_thin_walled_torsion(const WallDimensions& w, float eta,
                                           int walls_count) noexcept {
  // Unless the count is exactly 3, the third wall is zeroed here, so whatever w.h3 and w.t3 hold
  // reaches neither the sum nor tmax.
  const float h3 = walls_count == 3 ? w.h3 : 0.0F;
  const float t3 = walls_count == 3 ? w.t3 : 0.0F;
  double sum = w.h1 * pow3(w.t1);
  sum = w.h2 * pow3(w.t2) + sum;
  sum = h3 * pow3(t3) + sum;
  const double f = static_cast<double>(eta) / static_cast<double>(THREE_F);
  TorsionResults c;
  c.It = single(sum * f);

  // The third wall stands unless another is at least as thick; where t1 and t2 tie, the first test
  // takes t1. With 8, 12 and 10 the first test fails and the second gives 12.
  c.tmax = t3;
  if (w.t1 >= w.t2 && w.t1 >= t3) c.tmax = w.t1;
  if (w.t1 < w.t2 && w.t2 >= t3) c.tmax = w.t2;

  // Divides the It already rounded to single precision, not the double product, so Wt agrees with
  // the It that is returned. Walls all of zero thickness give 0/0 here, which is not a number.
  c.Wt = single(static_cast<double>(c.It) / static_cast<double>(c.tmax));
  return c;
}

// Takes eta and the wall count from the profile's row, so the caller can't pair a profile with the
// wrong count.
TorsionResults compute_thin_walled_torsion(TorsionProfile profile,
                                           const WallDimensions& walls) noexcept {
  const ProfileConstants& p = constants(profile);
  return compute_thin_walled_torsion(walls, p.eta, p.walls);
}

}  // namespace korvan

// ---------------------------------------------------------------------------
// The records' calculations over arrays of dimensions and their outlines.

namespace korvan::shape_records {

using namespace outline_parts;

namespace {
// The array holds h1, t1, h2, t2 and, for three walls, h3, t3; its length alone decides whether
// the last two are read. The results go out in the order of TORSION_RESULTS.
ResultValues torsion(TorsionProfile profile, Dims d) {
  WallDimensions w{d[0], d[1], d[2], d[3]};
  if (d.size() == 6) {
    w.h3 = d[4];
    w.t3 = d[5];
  }
  const TorsionResults r = compute_thin_walled_torsion(profile, w);
  return result_values({r.It, r.tmax, r.Wt});
}
}  // namespace
// A record's calculation receives only the dimensions, so each profile has its own function that
// fixes the enumerator.
ResultValues torsion_l(Dims d) { return torsion(TorsionProfile::l, d); }
ResultValues torsion_u(Dims d) { return torsion(TorsionProfile::u, d); }
ResultValues torsion_t(Dims d) { return torsion(TorsionProfile::t, d); }
ResultValues torsion_i(Dims d) { return torsion(TorsionProfile::i, d); }
// Differs from torsion_i only in the shape factor, 1.29 instead of 1.31.
ResultValues torsion_ipb(Dims d) { return torsion(TorsionProfile::ipb, d); }
ResultValues torsion_cross(Dims d) { return torsion(TorsionProfile::cross, d); }

// The corner belongs to the upright leg: h2 starts at that leg's inner face, so the whole width is
// t1 + h2, 60 for t1 = 10 and h2 = 50.
void build_torsion_l(OutlineBuilder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const SectionRectangle upright{0, 0, t1, h1};
  const SectionRectangle base{t1, 0, t1 + h2, t2};
  c.part("wall 1 (upright leg)", upright);
  c.part("wall 2 (leg along the base)", base);
  c.solid(columns_outline(std::vector{upright, base}));
  c.measure(0, {0, 0}, {0, h1}, ALONG_Z, Side::left);
  c.measure(1, {0, h1}, {t1, h1}, ALONG_Y, Side::above);
  // Measured from y = t1, not from the outer corner, because h2 leaves out the upright's
  // thickness.
  c.measure(2, {t1, 0}, {base.y1, 0}, ALONG_Y, Side::below);
  c.measure(3, {base.y1, 0}, {base.y1, t2}, ALONG_Z, Side::right);
}

// Walls are numbered from the top but stacked from the bottom, all flush at y = 0. h2 is the clear
// height between the flanges: t3 = 10, h2 = 80 and t1 = 12 make a section 102 high.
void build_torsion_u(OutlineBuilder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double h3 = c.drawn(4);
  const double t3 = c.drawn(5);
  const SectionRectangle lower{0, 0, h3, t3};
  const SectionRectangle web{0, t3, t2, t3 + h2};
  const SectionRectangle upper{0, t3 + h2, h1, t3 + h2 + t1};
  c.part("wall 1 (upper flange)", upper);
  c.part("wall 2 (web)", web);
  c.part("wall 3 (lower flange)", lower);
  c.solid(rows_outline(std::vector{lower, web, upper}));
  c.measure(0, {0, upper.z1}, {h1, upper.z1}, ALONG_Y, Side::above);
  c.measure(1, {h1, upper.z0}, {h1, upper.z1}, ALONG_Z, Side::right);
  c.measure(2, {0, web.z0}, {0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {0, web.z1}, {t2, web.z1}, ALONG_Y, Side::above);
  c.measure(4, {0, 0}, {h3, 0}, ALONG_Y, Side::below);
  c.measure(5, {h3, 0}, {h3, t3}, ALONG_Z, Side::right);
}

// Each row is given as width, then height, from the bottom up. The web stands upright, so its
// thickness t2 is the width; the flange lies flat, so its length h1 is.
void build_torsion_t(OutlineBuilder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const Stack s = centred_rows({{t2, h2}, {h1, t1}});
  const SectionRectangle& web = s.rows[0];
  const SectionRectangle& flange = s.rows[1];
  c.part("wall 1 (flange)", flange);
  c.part("wall 2 (web)", web);
  c.solid(rows_outline(s.rows));
  c.measure(0, {flange.y0, flange.z1}, {flange.y1, flange.z1}, ALONG_Y, Side::above);
  c.measure(1, {flange.y1, flange.z0}, {flange.y1, flange.z1}, ALONG_Z, Side::right);
  c.measure(2, {web.y0, web.z0}, {web.y0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
}

// Also draws the IPB profile. Rows run from the lower flange up, so row 0 is wall 3 and row 2 is
// wall 1; the references below depend on that order.
void build_torsion_i(OutlineBuilder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double h3 = c.drawn(4);
  const double t3 = c.drawn(5);
  const Stack s = centred_rows({{h3, t3}, {t2, h2}, {h1, t1}});
  const SectionRectangle& lower = s.rows[0];
  const SectionRectangle& web = s.rows[1];
  const SectionRectangle& upper = s.rows[2];
  c.part("wall 1 (upper flange)", upper);
  c.part("wall 2 (web)", web);
  c.part("wall 3 (lower flange)", lower);
  c.solid(rows_outline(s.rows));
  c.measure(0, {upper.y0, upper.z1}, {upper.y1, upper.z1}, ALONG_Y, Side::above);
  c.measure(1, {upper.y1, upper.z0}, {upper.y1, upper.z1}, ALONG_Z, Side::right);
  c.measure(2, {web.y0, web.z0}, {web.y0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  c.measure(4, {lower.y0, 0}, {lower.y1, 0}, ALONG_Y, Side::below);
  c.measure(5, {lower.y1, 0}, {lower.y1, lower.z1}, ALONG_Z, Side::right);
}

// Both bars are centred in a box as large as the larger extent each way. With h1 = 80, t1 = 10, h2
// = 100, t2 = 8 the box is 80 x 100, the lying bar spans z 45 to 55 and the upright one y 36 to
// 44.
void build_torsion_cross(OutlineBuilder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double w = std::max(h1, t2);
  const double height = std::max(t1, h2);
  const SectionRectangle lying{(w - h1) / 2, (height - t1) / 2, (w + h1) / 2, (height + t1) / 2};
  const SectionRectangle upright{(w - t2) / 2, (height - h2) / 2, (w + t2) / 2, (height + h2) / 2};
  c.part("wall 1 (lying bar)", lying);
  c.part("wall 2 (upright bar)", upright);
  // The bars overlap where they cross, so they are merged into one outline instead of stacked as
  // rows. The calculation still counts both bars at full length.
  c.solid(centred_union(std::vector{lying, upright}));
  c.measure(0, {lying.y0, lying.z0}, {lying.y1, lying.z0}, ALONG_Y, Side::below);
  c.measure(1, {lying.y1, lying.z0}, {lying.y1, lying.z1}, ALONG_Z, Side::right);
  c.measure(2, {upright.y1, upright.z0}, {upright.y1, upright.z1}, ALONG_Z, Side::right);
  c.measure(3, {upright.y0, upright.z0}, {upright.y1, upright.z0}, ALONG_Y, Side::below);
}

}  // namespace korvan::shape_records
