// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "shapes/circle_tube.hpp"

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {
constexpr double one_64th = 0.015625;  // I = pi d^4 / 64
constexpr double one_quarter = 0.25;   // I = pi (R^4 - r^4) / 4
constexpr float half = 0.5F;           // lever arm and radius
constexpr float two = 2.0F;            // polar values are twice the bending ones
}  // namespace

CircleResults compute_circle(const CircleDimensions& dimensions) noexcept {
  const double d = dimensions.d;
  CircleResults c;
  c.IBy = single(pow4(d) * PI_APPROX * one_64th);
  c.WBy = single(c.IBy / (d * half));
  c.It = single(c.IBy * static_cast<double>(two));
  c.Wt = single(c.WBy * static_cast<double>(two));
  return c;
}

TubeResults compute_tube(const TubeDimensions& dimensions) noexcept {
  TubeResults c;
  c.R = single(dimensions.D * static_cast<double>(half));
  c.r = single(dimensions.d * static_cast<double>(half));
  const double R = c.R;
  const double r = c.r;
  c.IBy = single((pow4(R) - pow4(r)) * PI_APPROX * one_quarter);
  c.WBy = single(c.IBy / R);
  c.It = single(c.IBy * static_cast<double>(two));
  c.Wt = single(c.WBy * static_cast<double>(two));
  return c;
}

}  // namespace korvan

// ---------------------------------------------------------------------------
// The records' calculations over arrays of dimensions and their outlines.

namespace korvan::shape_records {

using namespace outline_parts;

ResultValues circle(Dims d) {
  const CircleResults r = compute_circle({d[0]});
  return result_values({r.IBy, r.WBy, r.It, r.Wt});
}
ResultValues tube(Dims d) {
  const TubeResults r = compute_tube({d[0], d[1]});
  return result_values({r.IBy, r.WBy, r.It, r.Wt});
}

void build_circle(OutlineBuilder& c) {
  const double d = c.drawn(0);
  c.solid_circle({{d / 2, d / 2}, d});
  c.measure(0, {0, d / 2}, {d, d / 2}, ALONG_Y, Side::below);
}

// The outer diameter as given where it can be; the hole and the wall each at
// least the minimum, the hole giving way.
void build_tube(OutlineBuilder& c) {
  if (!(c.given_single(1) < c.given_single(0))) return c.refuse(c.named(1) + " is not less than " + c.named(0));
  const double D = c.holding(c.given(0), 3);
  const double d = c.inner(c.given(1), D - 2 * c.minimum());
  const double r = D / 2;
  c.solid_circle({{r, r}, D});
  c.opening_circle({{r, r}, d});
  c.measure(0, {0, r}, {D, r}, ALONG_Y, Side::below);
  c.measure(1, {r - d / 2, r}, {r + d / 2, r}, ALONG_Y, Side::below);
}

}  // namespace korvan::shape_records
