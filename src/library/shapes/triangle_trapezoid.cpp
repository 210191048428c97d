// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <algorithm>

#include "shapes/triangle_trapezoid.hpp"

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

// Triangle divisors, double precision; 46.19 is the equilateral triangle's
// 80/sqrt(3) = 46.188... to two decimals, and stays so.
constexpr double IY_DIVISOR = 36.0;
constexpr double IZ_DIVISOR = 48.0;
constexpr double W_DIVISOR = 24.0;
constexpr double IT_DIVISOR = 46.19;
constexpr double WT_DIVISOR = 20.0;
// Trapezoid: 36 and 12 in double precision, 4 and 2 in single precision.
constexpr double TRAPEZOID_IY_DIVISOR = 36.0;
constexpr double TRAPEZOID_W_DIVISOR = 12.0;
constexpr float FOUR_F = 4.0F;
constexpr float TWO_F = 2.0F;

}  // namespace

TriangleResults compute_triangle(const TriangleDimensions& dimensions) noexcept {
  const double b = dimensions.b;
  const double h = dimensions.h;
  TriangleResults c;
  c.Iy = single(pow3(h) * b / IY_DIVISOR);
  c.Iz = single(pow3(b) * h / IZ_DIVISOR);
  // Iy over 2h/3, the distance from the centroid to the apex.
  c.Wy = single(pow2(h) * b / W_DIVISOR);
  // Iz over b/2.
  c.Wz = single(pow2(b) * h / W_DIVISOR);
  c.It = single(pow4(b) / IT_DIVISOR);
  c.Wt = single(pow3(b) / WT_DIVISOR);
  return c;
}

TrapezoidResults compute_trapezoid(const TrapezoidDimensions& dimensions) noexcept {
  const double b1 = dimensions.b1;
  const double b2 = dimensions.b2;
  const double h = dimensions.h;
  TrapezoidResults c;
  // Width term b1^2 + 4 b1 b2 + b2^2, kept in double precision.
  double width_term = b1 * b2 * FOUR_F;
  width_term = pow2(b1) + width_term;
  width_term = pow2(b2) + width_term;
  c.Iy = single(pow3(h) / TRAPEZOID_IY_DIVISOR * width_term / (b1 + b2));
  // Iy over the distance from the centroid to the farther parallel side,
  // h (2 b_max + b_min) / (3 (b1 + b2)): the sum b1 + b2 cancels.
  const double b_max = std::max(b1, b2);
  const double b_min = std::min(b1, b2);
  c.Wy = single(pow2(h) / TRAPEZOID_W_DIVISOR * width_term / (b_max * TWO_F + b_min));
  return c;
}

}  // namespace korvan

// ---------------------------------------------------------------------------
// The records' calculations over arrays of dimensions and their outlines.

namespace korvan::shape_records {

using namespace outline_parts;

ResultValues triangle(Dims d) {
  const TriangleResults r = compute_triangle({d[0], d[1]});
  return result_values({r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt});
}
ResultValues trapezoid(Dims d) {
  const TrapezoidResults r = compute_trapezoid({d[0], d[1], d[2], d[3]});
  return result_values({r.Iy, r.Wy});
}

void build_triangle(OutlineBuilder& c) {
  const double b = c.drawn(0);
  const double h = c.drawn(1);
  c.solid({{0, 0}, {b, 0}, {b / 2, h}});
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b / 2, h}, ALONG_Z, Side::right);
}

void build_trapezoid(OutlineBuilder& c) {
  const double b1 = c.drawn(0);
  const double b2 = c.drawn(1);
  const double h = c.drawn(2);
  const double w = std::max(b1, b2);
  const SectionPoint low_left{(w - b1) / 2, 0};
  const SectionPoint low_right{(w + b1) / 2, 0};
  const SectionPoint high_right{(w + b2) / 2, h};
  const SectionPoint high_left{(w - b2) / 2, h};
  c.solid({low_left, low_right, high_right, high_left});
  c.measure(0, low_left, low_right, ALONG_Y, Side::below);
  c.measure(1, high_left, high_right, ALONG_Y, Side::above);
  c.measure(2, low_right, high_right, ALONG_Z, Side::right);
}

}  // namespace korvan::shape_records
