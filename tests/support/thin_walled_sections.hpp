// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Thin-walled open sections of one wall thickness t, by their walls' centre
// lines, with what the thin-walled theory says of them: J = sum of h t^3 / 3
// over the walls and the classical shear centres. That theory is exact as
// t / length goes to 0. Its error in J comes from the ends of the walls: a
// free end takes about 0.21 t^4 off (the rectangle's series: 0.63 t / h of
// h t^3 / 3), a junction adds or takes off as much again; thin_walled_error
// allows 0.21 t^4 for every end and every junction. Its shear centre lies on
// the walls' centre lines, which the walls' thickness blurs: half of it.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "korvan/region.hpp"

namespace korvan::thin_walled {

struct ThinCase {
  std::string name;
  std::string label;  // the letter the section is named by
  Region region;
  double walls_length;        // of the walls' centre lines, junctions counted once
  double t;                   // the wall thickness
  int ends_and_junctions;     // free ends and junctions of walls
  SectionPoint shear_centre;  // from the lower left corner of the bounding box
};

inline Region thin_polygon(const std::vector<SectionPoint>& corners) { return Region{{polygon_ring(corners)}, {}}; }

// The thin-walled theory's J.
inline double theory_j(const ThinCase& c) { return c.walls_length * std::pow(c.t, 3) / 3; }
// How far the section's true J may lie from it.
inline double theory_error(const ThinCase& c) { return c.ends_and_junctions * 0.21 * std::pow(c.t, 4); }

// h, b between the flanges' centre lines and the web's ends.
inline ThinCase thin_i(double h, double b, double t) {
  const double web = b / 2;
  return {"i",
          "I",
          thin_polygon({{0, 0},
                        {b, 0},
                        {b, t},
                        {web + t / 2, t},
                        {web + t / 2, h},
                        {b, h},
                        {b, h + t},
                        {0, h + t},
                        {0, h},
                        {web - t / 2, h},
                        {web - t / 2, t},
                        {0, t}}),
          2 * b + h,
          t,
          4 + 2,
          {b / 2, (h + t) / 2}};
}

// Web on the left; h between the flanges' centre lines, b from the web's
// centre line to the flanges' ends. The shear centre lies outside the web:
// e = 3 b^2 t_f / (6 b t_f + h t_w) from its centre line.
inline double channel_shear_centre_offset(double h, double b, double t) { return 3 * b * b * t / (6 * b * t + h * t); }

inline ThinCase thin_channel(double h, double b, double t) {
  const double e = channel_shear_centre_offset(h, b, t);
  return {"channel",
          "U",
          thin_polygon(
              {{0, 0}, {b + t / 2, 0}, {b + t / 2, t}, {t, t}, {t, h}, {b + t / 2, h}, {b + t / 2, h + t}, {0, h + t}}),
          h + 2 * b,
          t,
          2 + 2,
          {t / 2 - e, (h + t) / 2}};
}

// Legs a (up) and b (right) from the corner of the centre lines, where the
// shear centre is.
inline ThinCase thin_angle(double a, double b, double t) {
  return {"angle",
          "L",
          thin_polygon({{0, 0}, {b + t / 2, 0}, {b + t / 2, t}, {t, t}, {t, a + t / 2}, {0, a + t / 2}}),
          a + b,
          t,
          2 + 1,
          {t / 2, t / 2}};
}

}  // namespace korvan::thin_walled
