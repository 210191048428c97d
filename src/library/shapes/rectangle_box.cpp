// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "shapes/rectangle_box.hpp"

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

constexpr double TWELVE = 12.0;  // divisor of every moment of inertia
constexpr float HALF = 0.5F;     // the lever arm is half the side
constexpr float TWO_F = 2.0F;    // box: 2t, the perimeter 2(b + h) and Wt
constexpr double FOUR = 4.0;     // box: 4 Am^2 t of It

// The torsion series of the rectangle use the true pi.
constexpr double PI = std::numbers::pi;
constexpr double PI_POW2 = pow2(PI);
constexpr double PI_POW5 = pow4(PI) * PI;
constexpr double ONE_THIRD = 1.0 / 3.0;

// The side ratio as the shape has it: magnitude, at least 1. A ratio of 0
// turns into +inf.
double shape_ratio(float n) {
  double r = n < 0 ? -static_cast<double>(n) : static_cast<double>(n);
  if (r < 1.0) r = 1.0 / r;
  return r;
}

// Sums term(k) over k = 1, 3, 5, ... until a term no longer changes the sum.
// The terms of both series fall off monotonically, so this always ends.
template <typename Term>
double odd_series(Term term) {
  double sum = 0;
  for (long k = 1;; k += 2) {
    const double next = sum + term(static_cast<double>(k));
    if (next == sum) return sum;
    sum = next;
  }
}

constexpr double fifth_power(double k) { return pow4(k) * k; }

// From this argument on, tanh is exactly 1 in double precision.
constexpr double TANH_IS_ONE = 22.0;

// 1/k^5 for the odd k of the series, k < 2 * size: the terms of the torsion
// constant's series once tanh is 1. The sum needs about 800 of them for a
// long rectangle.
constexpr std::size_t RECIPROCALS = 1024;
constexpr std::array<double, RECIPROCALS> reciprocal_fifth_powers = [] {
  std::array<double, RECIPROCALS> table{};
  for (std::size_t i = 0; i < RECIPROCALS; ++i) {
    table[i] = 1.0 / fifth_power(static_cast<double>(2 * i + 1));
  }
  return table;
}();

// Sum over odd k of tanh(k pi r / 2) / k^5, term by term until a term no
// longer changes the sum; the terms past tanh = 1 come from the table, which
// gives the same terms as dividing 1 by k^5.
double tanh_series(double r) {
  double sum = 0;
  long k = 1;
  for (;; k += 2) {
    const double x = static_cast<double>(k) * PI * r / 2.0;
    if (!(x < TANH_IS_ONE)) break;
    const double next = sum + std::tanh(x) / fifth_power(static_cast<double>(k));
    if (next == sum) return sum;
    sum = next;
  }
  for (;; k += 2) {
    const auto i = static_cast<std::size_t>(k / 2);
    const double term =
        i < RECIPROCALS ? reciprocal_fifth_powers[i] : 1.0 / fifth_power(static_cast<double>(k));
    const double next = sum + term;
    if (next == sum) return sum;
    sum = next;
  }
}

// beta from the ratio and the stored alpha.
double wt_coefficient(float n, float alpha) {
  if (std::isnan(n)) return n;
  const double r = shape_ratio(n);
  // A term whose cosh overflows is 1/inf = 0 and ends the sum.
  const double sum =
      odd_series([r](double k) { return 1.0 / (pow2(k) * std::cosh(k * PI * r / 2.0)); });
  return alpha / (1.0 - 8.0 / PI_POW2 * sum);
}

}  // namespace

double rectangle_it_coefficient(float n) {
  if (std::isnan(n)) return n;
  const double r = shape_ratio(n);
  return ONE_THIRD * (1.0 - 192.0 / (PI_POW5 * r) * tanh_series(r));
}

double rectangle_wt_coefficient(float n) {
  return wt_coefficient(n, single(rectangle_it_coefficient(n)));
}

RectangleResults compute_rectangle(const RectangleDimensions& dimensions) {
  RectangleResults c;
  const double b = dimensions.b;
  const double h = dimensions.h;
  c.IBy = single(pow3(h) * b / TWELVE);
  c.IBz = single(pow3(b) * h / TWELVE);
  c.WBy = single(c.IBy / (h * HALF));
  c.WBz = single(c.IBz / (b * HALF));

  // Torsion works on the longer side L and the shorter side s, so b x h and
  // h x b give the same values. Equal magnitudes take the greater value as L.
  const bool h_longer = std::fabs(h) > std::fabs(b) || (std::fabs(h) == std::fabs(b) && h >= b);
  const double L = h_longer ? h : b;
  const double s = h_longer ? b : h;
  // The ratio's magnitude, without folding the two magnitudes into one: 0/0
  // keeps the not-a-number value the division gives, sign bit included.
  double ratio = L / s;
  if (!std::isnan(ratio)) ratio = std::fabs(ratio);
  c.n = single(ratio);
  c.alpha = single(rectangle_it_coefficient(c.n));
  c.It = single(pow3(s) * (c.alpha * L));
  c.beta = single(wt_coefficient(c.n, c.alpha));  // the stored alpha, as rectangle_wt_coefficient has it
  c.Wt = single(pow2(s) * (c.beta * L));
  return c;
}

BoxResults compute_box(const BoxDimensions& dimensions) noexcept {
  BoxResults c;
  const double b = dimensions.b;
  const double h = dimensions.h;
  const double t = dimensions.t;
  const double two_t = t * TWO_F;
  const double inner_h = h - two_t;
  const double inner_b = b - two_t;

  // Outer rectangle less the opening.
  double opening = pow3(inner_h) * inner_b / TWELVE;
  c.Iy = single(pow3(h) * b / TWELVE - opening);
  opening = pow3(inner_b) * inner_h / TWELVE;
  c.Iz = single(pow3(b) * h / TWELVE - opening);
  c.Wy = single(c.Iy / (h * HALF));
  c.Wz = single(c.Iz / (b * HALF));

  // Closed thin-walled section: Am = (b - t)(h - t) is the area inside the
  // wall's centre line; It divides by the outer perimeter 2(b + h).
  c.It = single(pow2(h - t) * pow2(b - t) * t * FOUR / ((b + h) * TWO_F));
  c.Wt = single((b - t) * TWO_F * (h - t) * t);
  return c;
}

}  // namespace korvan

// ---------------------------------------------------------------------------
// The records' calculations over arrays of dimensions and their outlines.

namespace korvan::shape_records {

using namespace outline_parts;

ResultValues rectangle(Dims d) {
  const RectangleResults r = compute_rectangle({d[0], d[1]});
  return result_values({r.IBy, r.IBz, r.WBy, r.WBz, r.It, r.Wt});
}
ResultValues box(Dims d) {
  const BoxResults r = compute_box({d[0], d[1], d[2]});
  return result_values({r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt});
}

void build_rectangle(OutlineBuilder& c) {
  const double b = c.drawn(0);
  const double h = c.drawn(1);
  const SectionRectangle r{0, 0, b, h};
  c.part("rectangle", r);
  c.solid(rectangle_polygon(r));
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b, h}, ALONG_Z, Side::right);
}

// The outer sizes as given where they can be; the walls and the opening each
// at least the minimum, the walls giving way.
void build_box(OutlineBuilder& c) {
  for (const std::size_t side : {std::size_t{0}, std::size_t{1}}) {
    if (2.0 * c.given_single(2) > c.given_single(side)) {
      return c.refuse("two walls of " + c.named(2) + " are more than " + c.named(side));
    }
  }
  const bool open = c.given(0) > 2 * c.given(2) && c.given(1) > 2 * c.given(2);
  // Walls that meet in the middle leave no opening: a solid rectangle.
  const double b = open ? c.holding(c.given(0), 3) : c.drawn(0);
  const double h = open ? c.holding(c.given(1), 3) : c.drawn(1);
  const double t = open ? c.inner(c.given(2), (std::min(b, h) - c.minimum()) / 2)
                        : c.inner(c.given(2), std::min(b, h) / 2);
  const SectionRectangle outer{0, 0, b, h};
  c.part("outer rectangle", outer);
  c.solid(rectangle_polygon(outer));
  if (open) c.opening(rectangle_polygon({t, t, b - t, h - t}));
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b, h}, ALONG_Z, Side::right);
  c.measure(2, {0, h}, {t, h}, ALONG_Y, Side::above);
}

}  // namespace korvan::shape_records
