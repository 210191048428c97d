// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <algorithm>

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
