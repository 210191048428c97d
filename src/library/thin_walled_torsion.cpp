// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <array>
#include <cstddef>

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

// Turns a section's wall lengths and thicknesses into It, tmax and Wt. A profile selects its shape
// factor and wall count from one table, and both feed the overload that does the arithmetic.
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

const ProfileConstants& constants(TorsionProfile p) noexcept {
  // The index is unchecked, so the enum's values must run from 0 to 5 in the table's order.
  return PROFILES[static_cast<std::size_t>(p)];
}

}  // namespace

float torsion_shape_factor(TorsionProfile profile) noexcept { return constants(profile).eta; }

int torsion_wall_count(TorsionProfile profile) noexcept { return constants(profile).walls; }

TorsionResults compute_thin_walled_torsion(const WallDimensions& w, float eta,
                                           int walls_count) noexcept {
  // With any count but 3, whatever w holds for the third wall affects neither the sum nor tmax.
  const float h3 = walls_count == 3 ? w.h3 : 0.0F;
  const float t3 = walls_count == 3 ? w.t3 : 0.0F;
  double sum = w.h1 * pow3(w.t1);
  sum = w.h2 * pow3(w.t2) + sum;
  sum = h3 * pow3(t3) + sum;
  const double f = static_cast<double>(eta) / static_cast<double>(THREE_F);
  TorsionResults c;
  c.It = single(sum * f);

  c.tmax = t3;
  // Thicknesses 8, 10, 10 fail this test and pass the next, giving 10; if t3 alone is largest,
  // both fail and t3 stays.
  if (w.t1 >= w.t2 && w.t1 >= t3) c.tmax = w.t1;
  if (w.t1 < w.t2 && w.t2 >= t3) c.tmax = w.t2;

  // Divides the It already stored, so Wt agrees with the It returned.
  c.Wt = single(static_cast<double>(c.It) / static_cast<double>(c.tmax));
  return c;
}

TorsionResults compute_thin_walled_torsion(TorsionProfile profile,
                                           const WallDimensions& walls) noexcept {
  const ProfileConstants& p = constants(profile);
  return compute_thin_walled_torsion(walls, p.eta, p.walls);
}

}  // namespace korvan
