// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "drawing/region_outline.hpp"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "drawing/svg_text.hpp"

namespace korvan::drawing {

namespace {

constexpr double PI = std::numbers::pi;

// The circular arc from p0 to p1 that turns through 4 atan(bulge): its
// centre lies (1 - bulge^2) / (4 bulge) chords to the left of the chord's
// middle (to the right when that is negative), its radius is
// chord (1 + bulge^2) / (4 |bulge|).
struct Arc {
  SectionPoint centre;
  double radius = 0;
  double start = 0;  // the angle of p0 seen from the centre
  double turn = 0;   // counter-clockwise positive
};

// Needs a nonzero bulge, since it divides by it. From (1, 0) to (0, 1) with bulge 0.4142, across
// is 0.5, so the centre is (0, 0), the radius 1, the start 0 and the turn a quarter circle.
Arc arc_of(SectionPoint p0, SectionPoint p1, double bulge) {
  const double dy = p1.y - p0.y;
  const double dz = p1.z - p0.z;
  const double across = (1 - bulge * bulge) / (4 * bulge);
  Arc a;
  a.centre = {(p0.y + p1.y) / 2 - dz * across, (p0.z + p1.z) / 2 + dy * across};
  a.radius = std::hypot(dy, dz) * (1 + bulge * bulge) / (4 * std::fabs(bulge));
  a.start = std::atan2(p0.z - a.centre.z, p0.y - a.centre.y);
  a.turn = 4 * std::atan(bulge);
  return a;
}

// Whether the arc passes the angle t of its circle.
bool passes(const Arc& a, double t) {
  // Measured in the arc's own direction, so one comparison serves both senses. fmod keeps the sign
  // of its first argument, hence the lift into one full turn below.
  double from_start = std::fmod(a.turn > 0 ? t - a.start : a.start - t, 2 * PI);
  if (from_start < 0) from_start += 2 * PI;
  return from_start <= std::fabs(a.turn);
}

// A bulged edge whose ends coincide exactly counts as straight: its chord has no length, so no
// circle follows from it.
bool is_arc(const RingVertex& v, SectionPoint next) {
  return v.bulge != 0 && (v.point.y != next.y || v.point.z != next.z);
}

// Calls each(corner, next corner) for every edge of every ring, the solids
// first.
template <class Each>
void for_each_edge(const Region& region, Each each) {
  for (const std::vector<Ring>* rings : {&region.solids, &region.openings}) {
    for (const Ring& ring : *rings) {
      // The remainder joins the last corner back to the first; a ring of one corner yields an edge
      // to itself.
      for (std::size_t i = 0; i < ring.size(); ++i) each(ring[i], ring[(i + 1) % ring.size()].point);
    }
  }
}

}  // namespace

std::vector<SectionPoint> boundary_extremes(const Region& region) {
  std::vector<SectionPoint> points;
  for_each_edge(region, [&](const RingVertex& v, SectionPoint next) {
    // Added whatever the edge is, so an arc's ends are covered even if rounding makes passes miss
    // a quarter point there.
    points.push_back(v.point);
    if (!is_arc(v, next)) return;
    const Arc a = arc_of(v.point, next, v.bulge);
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double t = quarter * PI / 2;
      if (passes(a, t)) points.push_back({a.centre.y + a.radius * std::cos(t), a.centre.z + a.radius * std::sin(t)});
    }
  });
  return points;
}

std::vector<BoundaryArc> boundary_arcs(const Region& region) {
  std::vector<BoundaryArc> arcs;
  for_each_edge(region, [&](const RingVertex& v, SectionPoint next) {
    if (is_arc(v, next)) arcs.push_back({v.point, next, arc_of(v.point, next, v.bulge).radius});
  });
  return arcs;
}

SectionRectangle region_bounds(const Region& region) {
  const std::vector<SectionPoint> points = boundary_extremes(region);
  if (points.empty()) return {};
  // Starts from a real point, as a zero box would wrongly pull in the origin.
  SectionRectangle b{points.front().y, points.front().z, points.front().y, points.front().z};
  for (const SectionPoint& p : points) {
    b = {std::fmin(b.y0, p.y), std::fmin(b.z0, p.z), std::fmax(b.y1, p.y), std::fmax(b.z1, p.z)};
  }
  return b;
}

std::string region_path(const Region& region, const SectionOnPaper& paper) {
  std::string path;
  for (const std::vector<Ring>* rings : {&region.solids, &region.openings}) {
    for (const Ring& ring : *rings) {
      if (ring.empty()) continue;
      if (!path.empty()) path += ' ';
      path += 'M';
      path += point_text(paper.at(ring.front().point));
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const RingVertex& v = ring[i];
        // A closing arc must be written out, because "Z" alone would draw its chord.
        const bool last = i + 1 == ring.size();
        const SectionPoint next = ring[last ? 0 : i + 1].point;
        if (is_arc(v, next)) {
          const Arc a = arc_of(v.point, next, v.bulge);
          const std::string r = paper_number(a.radius * paper.scale);
          path += " A";
          path += r;
          path += ',';
          path += r;
          path += std::fabs(v.bulge) > 1 ? " 0 1 " : " 0 0 ";
          path += v.bulge > 0 ? '0' : '1';
          path += ' ';
          path += point_text(paper.at(next));
        } else if (!last) {
          path += " L";
          path += point_text(paper.at(next));
        }
      }
      path += " Z";
    }
  }
  return path;
}

}  // namespace korvan::drawing
