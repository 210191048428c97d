// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The exact outlines of the rolled sections, from their dimensions alone.
//
// Every ring runs counter-clockwise from the lower left corner (0, 0). A
// root radius joins two faces around the inside of a corner, so its arc
// turns clockwise (a negative bulge); a toe radius rounds an outside corner
// and turns counter-clockwise. Either arc is tangent to both faces: its
// centre lies the radius away from each.
#include <cmath>
#include <cstddef>
#include <numbers>

#include "korvan/catalogue.hpp"
#include "taper.hpp"

namespace korvan {
namespace {

// The bulge of an arc turning through theta (radians, counter-clockwise
// positive): tan(theta / 4).
double bulge(double theta) { return std::tan(theta / 4); }

const double quarter_turn = bulge(std::numbers::pi / 2);

RingVertex corner(double y, double z, double arc_bulge = 0) { return {{y, z}, arc_bulge}; }

// I and H sections: two flanges b by tf, the web tw between them centred on
// the width, and a root radius r in each of the four corners between them.
Ring i_ring(const RolledSection& s) {
  const double web_left = (s.b - s.tw) / 2;
  const double web_right = (s.b + s.tw) / 2;
  const double lower = s.tf;        // the lower flange's inner face
  const double upper = s.h - s.tf;  // the upper flange's inner face
  return {corner(0, 0),
          corner(s.b, 0),
          corner(s.b, lower),
          corner(web_right + s.r, lower, -quarter_turn),
          corner(web_right, lower + s.r),
          corner(web_right, upper - s.r, -quarter_turn),
          corner(web_right + s.r, upper),
          corner(s.b, upper),
          corner(s.b, s.h),
          corner(0, s.h),
          corner(0, upper),
          corner(web_left - s.r, upper, -quarter_turn),
          corner(web_left, upper - s.r),
          corner(web_left, lower + s.r, -quarter_turn),
          corner(web_left - s.r, lower),
          corner(0, lower)};
}

// UPN: the back of the web along the left edge, the flanges to the right.
// The lower flange's inner face is z = tf + s (y_tf - y) (see taper.hpp).
// The root radius r joins it to the web's
// inner face y = tw, the toe radius r2 to the flange's tip y = b; each arc
// turns through 90 degrees less the slope's angle. The upper flange is the
// lower one mirrored about half the height.
Ring channel_ring(const RolledSection& s) {
  const FlangeTaper taper = flange_taper(s);
  const double slope = taper.slope;
  const auto face = [&](double y) { return taper.thickness(s.tf, y); };
  // The face's unit normal into the open side is (slope, 1) / length.
  const double length = std::hypot(1.0, slope);
  const double turn = bulge(std::numbers::pi / 2 - std::atan(slope));

  // The root arc's centre lies r to the right of the web's face and r above
  // the flange's face; the toe arc's r2 left of the tip and r2 below the face.
  const SectionPoint root{s.tw + s.r, face(s.tw + s.r) + s.r * length};
  const SectionPoint toe{s.b - s.r2, face(s.b - s.r2) - s.r2 * length};
  const Ring lower = {
      corner(0, 0),
      corner(s.b, 0),
      corner(s.b, toe.z, turn),
      corner(toe.y + s.r2 * slope / length, toe.z + s.r2 / length),
      corner(root.y - s.r * slope / length, root.z - s.r / length, -turn),
      corner(s.tw, root.z),
  };
  // The upper half: the lower one's corners mirrored in reverse order. The
  // edge that arrives at corner j of the lower half leaves its mirror image,
  // with the same bulge (the mirror and the reversal each flip the turn).
  Ring ring = lower;
  for (std::size_t j = lower.size(); j-- > 0;) {
    const double arc = j > 0 ? lower[j - 1].bulge : 0;
    ring.push_back(corner(lower[j].point.y, s.h - lower[j].point.z, arc));
  }
  return ring;
}

// An equal angle: the legs along the bottom and the left edge, thickness
// tf; the root radius r between their inner faces, a toe radius r2 at the
// inner corner of each leg's end.
Ring angle_ring(const RolledSection& s) {
  const double t = s.tf;
  return {corner(0, 0),
          corner(s.b, 0),
          corner(s.b, t - s.r2, quarter_turn),
          corner(s.b - s.r2, t),
          corner(t + s.r, t, -quarter_turn),
          corner(t, t + s.r),
          corner(t, s.h - s.r2, quarter_turn),
          corner(t - s.r2, s.h),
          corner(0, s.h)};
}

}  // namespace

Region section_region(const RolledSection& section) {
  switch (section.series) {
    case Series::upn:
      return {{channel_ring(section)}, {}};
    case Series::l:
      return {{angle_ring(section)}, {}};
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
      break;
  }
  return {{i_ring(section)}, {}};
}

}  // namespace korvan
