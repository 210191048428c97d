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

// A lower flange's inner face from its toe at y = b to the web's face at
// y_web, in the corners of a ring running counter-clockwise (after the
// outer corner (b, 0)): the flange's face is z = tf + s (y_tf - y) (see
// taper.hpp). The toe radius r2 joins it to the flange's tip y = b (none
// where r2 is 0), the root radius r to the web's face; each arc turns
// through 90 degrees less the slope's angle.
Ring lower_flange(const RolledSection& s, double y_web) {
  const FlangeTaper taper = flange_taper(s);
  const double slope = taper.slope;
  const auto face = [&](double y) { return taper.thickness(s.tf, y); };
  // The face's unit normal into the open side is (slope, 1) / length.
  const double length = std::hypot(1.0, slope);
  const double turn = bulge(std::numbers::pi / 2 - std::atan(slope));

  // The root arc's centre lies r beyond the web's face and r above the
  // flange's face; the toe arc's r2 left of the tip and r2 below the face.
  const SectionPoint root{y_web + s.r, face(y_web + s.r) + s.r * length};
  Ring ring;
  if (s.r2 > 0) {
    const SectionPoint toe{s.b - s.r2, face(s.b - s.r2) - s.r2 * length};
    ring.push_back(corner(s.b, toe.z, turn));
    ring.push_back(corner(toe.y + s.r2 * slope / length, toe.z + s.r2 / length));
  } else {
    ring.push_back(corner(s.b, face(s.b)));
  }
  ring.push_back(corner(root.y - s.r * slope / length, root.z - s.r / length, -turn));
  ring.push_back(corner(y_web, root.z));
  return ring;
}

// The corners of a ring's part mirrored about z = height / 2 (mirror_z) or
// y = width / 2, in reverse order, appended to it. The edge that arrives at
// corner j of the part leaves its mirror image, with the same bulge (the
// mirror and the reversal each flip the turn). first is the first corner of
// the part that is mirrored (the ones before it lie on the mirror's axis).
void append_mirrored(Ring& ring, std::size_t first, bool mirror_z, double size) {
  const Ring part = ring;
  for (std::size_t j = part.size(); j-- > first;) {
    const double arc = j > 0 ? part[j - 1].bulge : 0;
    const SectionPoint p = part[j].point;
    ring.push_back(mirror_z ? corner(p.y, size - p.z, arc) : corner(size - p.y, p.z, arc));
  }
}

// UPN and UPE: the back of the web along the left edge, the flanges to the
// right. The upper flange is the lower one mirrored about half the height.
Ring channel_ring(const RolledSection& s) {
  Ring ring = {corner(0, 0), corner(s.b, 0)};
  for (const RingVertex& v : lower_flange(s, s.tw)) ring.push_back(v);
  append_mirrored(ring, 0, true, s.h);
  return ring;
}

// IPN: the right half from the middle of the lower edge, its lower flange
// sloping towards the web's face at (b + tw) / 2 and the upper one mirrored
// about half the height; the left half the right one mirrored about half the
// width. The middle corners of the lower and upper edge are left out.
Ring tapered_i_ring(const RolledSection& s) {
  Ring ring = {corner(s.b / 2, 0), corner(s.b, 0)};
  for (const RingVertex& v : lower_flange(s, (s.b + s.tw) / 2)) ring.push_back(v);
  append_mirrored(ring, 0, true, s.h);  // up to (b/2, h)
  const std::size_t top = ring.size() - 1;
  append_mirrored(ring, 1, false, s.b);  // (b/2, h) again, then down to (0, 0)
  // The straight lower and upper edges need no corner in their middle.
  ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(top), ring.begin() + static_cast<std::ptrdiff_t>(top) + 2);
  ring.erase(ring.begin());
  return ring;
}

// An angle: the legs along the bottom (b) and the left edge (h), thickness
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

// A rectangle w by h from (y, z), its corners rounded by the radius rc
// (sharp where it is 0), counter-clockwise from the lower edge.
Ring rounded_rectangle(double y, double z, double w, double h, double rc) {
  if (rc <= 0) return {corner(y, z), corner(y + w, z), corner(y + w, z + h), corner(y, z + h)};
  return {corner(y + rc, z),     corner(y + w - rc, z, quarter_turn), corner(y + w, z + rc),
          corner(y + w, z + h - rc, quarter_turn), corner(y + w - rc, z + h), corner(y + rc, z + h, quarter_turn),
          corner(y, z + h - rc), corner(y, z + rc, quarter_turn)};
}

// SHS and RHS: the outer rectangle b by h rounded by r_o (r2), the opening
// the wall t (tf) inside it rounded by r_i (r). CHS: the circles of the
// diameter D (h) and D - 2 t.
Region hollow_region(const RolledSection& s) {
  const double t = s.tf;
  if (s.series == Series::chs_hf || s.series == Series::chs_cf) {
    const SectionPoint centre{s.h / 2, s.h / 2};
    return {{circle_ring(centre, s.h)}, {circle_ring(centre, s.h - 2 * t)}};
  }
  return {{rounded_rectangle(0, 0, s.b, s.h, s.r2)}, {rounded_rectangle(t, t, s.b - 2 * t, s.h - 2 * t, s.r)}};
}

}  // namespace

Region section_region(const RolledSection& section) {
  switch (section.series) {
    case Series::upn:
    case Series::upe:
      return {{channel_ring(section)}, {}};
    case Series::l:
    case Series::lu:
      return {{angle_ring(section)}, {}};
    case Series::ipn:
      return {{tapered_i_ring(section)}, {}};
    case Series::chs_hf:
    case Series::chs_cf:
    case Series::shs_hf:
    case Series::shs_cf:
    case Series::rhs_hf:
    case Series::rhs_cf:
      return hollow_region(section);
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
    case Series::heaa:
      break;
  }
  return {{i_ring(section)}, {}};
}

}  // namespace korvan
