// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

// A single-precision value or constant taken into the double-precision
// arithmetic of a formula.
constexpr double wide(float x) noexcept { return x; }

// Single-precision constants of the cross profile.
constexpr float TWO_F = 2.0F;
constexpr float HALF_F = 0.5F;

}  // namespace

CompositeBendingResults composite_bending(double Bs, double bs, float H, float h) noexcept {
  CompositeBendingResults r;
  const double area = Bs * H + bs * h;
  r.e1 = single(0.5 * (Bs * pow2(H) + bs * pow2(h)) / area);
  r.e2 = single(wide(H) - r.e1);
  // Second moment about the base edge: each rectangle's width times the cube
  // of its height, each divided by 3 on its own.
  const double i0 = (Bs * pow3(H)) / 3.0 + (bs * pow3(h)) / 3.0;
  r.IBy = single(i0 - pow2(r.e1) * area);
  r.WB1y = single(wide(r.IBy) / r.e1);
  r.WB2y = single(wide(r.IBy) / r.e2);
  return r;
}

CompositeBendingResults compute_l_profile(const LProfileDimensions& d) noexcept {
  return composite_bending(d.B, d.b, d.H, d.h);
}

// Two webs, one crossbar: the webs' widths add up in double precision.
CompositeBendingResults compute_u_profile(const UProfileDimensions& d) noexcept {
  return composite_bending(wide(d.B1) + d.B2, d.b, d.H, d.h);
}

// One web, the crossbar on both sides: its widths add up in double precision.
CompositeBendingResults compute_t_profile(const TProfileDimensions& d) noexcept {
  return composite_bending(d.B, wide(d.b1) + d.b2, d.H, d.h);
}

IProfileResults compute_i_profile(const IProfileDimensions& d) noexcept {
  IProfileResults c;
  c.Iy1 = single(pow3(d.h2) * d.t2 / 12.0);
  c.Iy2 = single(pow3(d.t1) * (wide(TWO_F) * d.h1) / 3.0);
  c.Iy3 = single(pow2(d.h2) * d.h1 * d.t1 * 0.5);
  c.Iy4 = single(pow2(d.t1) * d.h2 * d.h1);
  c.IBy = single(((wide(c.Iy1) + c.Iy2) + c.Iy3) + c.Iy4);
  c.Iz1 = single(pow3(d.t2) * d.h2 / 12.0);
  c.Iz2 = single(pow3(d.h1) * d.t1 * 2.0 / 12.0);
  c.IBz = single(wide(c.Iz1) + c.Iz2);
  c.WBy = single(wide(c.IBy) / (wide(d.h2) * 0.5 + d.t1));
  c.WBz = single(wide(c.IBz) / (wide(d.h1) * 0.5));
  return c;
}

CrossProfileResults compute_cross_profile(const CrossProfileDimensions& d) noexcept {
  CrossProfileResults c;
  c.Iy1 = single(pow3(d.H) * d.B / 12.0);
  c.Iy2 = single(pow3(d.h1) * d.b1 / 12.0);
  c.IBy = single(wide(c.Iy2) * TWO_F + c.Iy1);
  c.Iz1 = single(pow3(d.B) * d.H / 12.0);
  c.Iz2 = single(pow3(d.b1) * d.h1 / 12.0);
  // Parallel-axis terms of both arms, kept in double precision.
  const double dz = wide(d.b1) * HALF_F + wide(d.B) * HALF_F;
  const double sz = pow2(dz) * (wide(d.b1) * d.h1) * 2.0;
  c.IBz = single(sz + (wide(c.Iz2) * TWO_F + c.Iz1));
  c.WBy = single(wide(c.IBy) / (wide(d.H) * HALF_F));
  c.WBz = single(wide(c.IBz) / ((wide(d.b1) * TWO_F + d.B) * HALF_F));
  return c;
}

}  // namespace korvan
