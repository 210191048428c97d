// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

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
