// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The edges of a ring as the engine meets them: a straight segment or a
// circular arc with its centre, radius and angles; the arc's circular segment
// (the area between its chord and the arc); bounding boxes; and whether a
// point lies inside a ring. Shared by the properties and the checks.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "korvan/region.hpp"

namespace korvan::geometry {

inline constexpr double pi = std::numbers::pi;

struct Box {
  double y0 = INFINITY, z0 = INFINITY, y1 = -INFINITY, z1 = -INFINITY;
  void add(SectionPoint p) {
    y0 = std::fmin(y0, p.y);
    z0 = std::fmin(z0, p.z);
    y1 = std::fmax(y1, p.y);
    z1 = std::fmax(z1, p.z);
  }
  void add(const Box& b) {
    y0 = std::fmin(y0, b.y0);
    z0 = std::fmin(z0, b.z0);
    y1 = std::fmax(y1, b.y1);
    z1 = std::fmax(z1, b.z1);
  }
  [[nodiscard]] bool overlaps(const Box& b) const { return y0 <= b.y1 && b.y0 <= y1 && z0 <= b.z1 && b.z0 <= z1; }
  [[nodiscard]] bool contains(SectionPoint p) const { return y0 <= p.y && p.y <= y1 && z0 <= p.z && p.z <= z1; }
};

// One edge from p0 to p1. For an arc: the turn theta = 4 atan(bulge)
// (counter-clockwise positive), the radius, the centre and the angle of p0
// seen from the centre; the arc runs through the angles start + s * theta,
// s from 0 to 1.
struct Edge {
  SectionPoint p0, p1;
  bool arc = false;
  double theta = 0;
  double radius = 0;
  SectionPoint centre;
  double start = 0;

  // The point at the angle t of the arc's circle.
  [[nodiscard]] SectionPoint at_angle(double t) const {
    return {centre.y + radius * std::cos(t), centre.z + radius * std::sin(t)};
  }
  [[nodiscard]] double length() const {
    return arc ? radius * std::fabs(theta) : std::hypot(p1.y - p0.y, p1.z - p0.z);
  }
};

// The arc from p0 to p1 that turns through 4 atan(bulge), or the straight
// edge when bulge is 0 or the corners coincide.
inline Edge make_edge(SectionPoint p0, SectionPoint p1, double bulge) {
  Edge e;
  e.p0 = p0;
  e.p1 = p1;
  const double dy = p1.y - p0.y;
  const double dz = p1.z - p0.z;
  const double chord = std::hypot(dy, dz);
  if (bulge == 0 || chord == 0) return e;
  e.arc = true;
  e.theta = 4 * std::atan(bulge);
  e.radius = chord / (2 * std::sin(std::fabs(e.theta) / 2));
  // The arc's middle lies bulge * chord / 2 to the right of the chord's
  // middle (to the left for a negative bulge); the centre is a radius back
  // from it towards the chord.
  const double mid_y = (p0.y + p1.y) / 2 + bulge / 2 * dz;
  const double mid_z = (p0.z + p1.z) / 2 - bulge / 2 * dy;
  const double sign = bulge > 0 ? 1.0 : -1.0;
  const double ny = sign * dz / chord;
  const double nz = -sign * dy / chord;
  e.centre = {mid_y - e.radius * ny, mid_z - e.radius * nz};
  e.start = std::atan2(p0.z - e.centre.z, p0.y - e.centre.y);
  return e;
}

// Edge i of the ring: from corner i to corner i + 1 (the last back to the first).
inline Edge ring_edge(const Ring& ring, std::size_t i) {
  const RingVertex& v = ring[i];
  return make_edge(v.point, ring[(i + 1) % ring.size()].point, v.bulge);
}

// The length of edge i, as ring_edge(ring, i).length() gives it, without
// the arc's centre and angles.
inline double ring_edge_length(const Ring& ring, std::size_t i) {
  const RingVertex& v = ring[i];
  const SectionPoint p1 = ring[(i + 1) % ring.size()].point;
  const double chord = std::hypot(p1.y - v.point.y, p1.z - v.point.z);
  if (v.bulge == 0 || chord == 0) return chord;
  const double turn = std::fabs(4 * std::atan(v.bulge));
  return chord / (2 * std::sin(turn / 2)) * turn;
}

// Whether the angle t (any turn) lies on the arc's sweep.
inline bool on_sweep(const Edge& e, double t) {
  const double turn = std::fabs(e.theta);
  double d = e.theta > 0 ? t - e.start : e.start - t;
  d = std::fmod(d, 2 * pi);
  if (d < 0) d += 2 * pi;
  return d <= turn;
}

// The smallest box around the edge: its ends and, for an arc, the extreme
// points of its circle that lie within its sweep.
inline Box edge_box(const Edge& e) {
  Box b;
  b.add(e.p0);
  b.add(e.p1);
  if (e.arc) {
    // The cosines and sines of the four quarter turns, worked out once.
    static const std::array<SectionPoint, 4> quarters = [] {
      std::array<SectionPoint, 4> q;
      for (std::size_t k = 0; k < q.size(); ++k) {
        const double t = static_cast<double>(k) * pi / 2;
        q[k] = {std::cos(t), std::sin(t)};
      }
      return q;
    }();
    for (std::size_t k = 0; k < quarters.size(); ++k) {
      const double t = static_cast<double>(k) * pi / 2;
      if (on_sweep(e, t)) b.add(SectionPoint{e.centre.y + e.radius * quarters[k].y, e.centre.z + e.radius * quarters[k].z});
    }
  }
  return b;
}

// The smallest box around a ring: a point outside it is outside the ring.
inline Box ring_box(const Ring& ring) {
  Box b;
  for (std::size_t i = 0; i < ring.size(); ++i) b.add(edge_box(ring_edge(ring, i)));
  return b;
}

// The signed value of the cross product (b - a) x (c - a): positive when c
// lies to the left of the line from a to b.
inline double orient(SectionPoint a, SectionPoint b, SectionPoint c) {
  return (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
}

// The circular segment of an arc (the area between its chord and the arc)
// over the half turn phi, for a unit radius, is phi - sin phi cos phi:
// phi^3 times a power series in phi^2. Its first twelve terms, and those of
// the segment's moments (region.cpp), come from the segment's height
// cos t - cos phi above the chord; they leave out less than 1e-18 of each
// for phi below 0.5, where the closed forms lose digits to cancellation
// (all of them for an arc of bulge 1e-10).
inline constexpr double series_phi_limit = 0.5;
inline constexpr std::array<double, 12> segment_area_series{
    2.0 / 3.0,
    -2.0 / 15.0,
    4.0 / 315.0,
    -2.0 / 2835.0,
    4.0 / 155925.0,
    -4.0 / 6081075.0,
    8.0 / 638512875.0,
    -2.0 / 10854718875.0,
    4.0 / 1856156927625.0,
    -4.0 / 194896477400625.0,
    8.0 / 49308808782358125.0,
    -4.0 / 3698160658676859375.0};

// The sum of c[k] x^k.
inline double power_series(const std::array<double, 12>& c, double x) {
  double sum = 0;
  for (std::size_t k = c.size(); k-- > 0;) sum = sum * x + c[k];
  return sum;
}

// The area of the segment of an arc of radius r turning through `turn`
// (0 < turn < 2 pi).
inline double segment_area(double r, double turn) {
  const double phi = turn / 2;
  if (phi < series_phi_limit) return r * r * phi * phi * phi * power_series(segment_area_series, phi * phi);
  return r * r / 2 * (turn - std::sin(turn));
}

// Whether p lies inside the ring (a point on the boundary may count either
// way). The chords' polygon by a ray to the right, then each arc's circular
// segment (inside its circle, on the arc's side of the chord) toggled: the
// ring's inside is the polygon's with the segments added or taken away.
// A point on a chord's line or a corner's height is taken as moved up by a
// tiny amount and right by a tinier one, alike in both tests, so that the
// ties fall the same way (the centre of a circle of two arcs lies on both
// chords).
inline bool inside_ring(const Ring& ring, SectionPoint p) {
  bool inside = false;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const SectionPoint a = ring[i].point;
    const SectionPoint b = ring[(i + 1) % ring.size()].point;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    if ((a.z > p.z) != (b.z > p.z)) {
      const double y = a.y + (p.z - a.z) / dz * dy;
      if (p.y < y || (p.y == y && dy / dz > 0)) inside = !inside;
    }
    if (ring[i].bulge == 0) continue;
    const Edge e = make_edge(a, b, ring[i].bulge);
    if (!e.arc) continue;
    const double cy = p.y - e.centre.y;
    const double cz = p.z - e.centre.z;
    if (cy * cy + cz * cz >= e.radius * e.radius) continue;
    double side = orient(a, b, p);
    if (side == 0) side = dy != 0 ? dy : -dz;
    // A counter-clockwise arc lies to the right of its chord.
    if (e.theta > 0 ? side < 0 : side > 0) inside = !inside;
  }
  return inside;
}

// The ring's signed area, positive when it runs counter-clockwise: the
// chords' polygon (shoelace) and each arc's circular segment.
inline double ring_area(const Ring& ring) {
  double a = 0;
  if (ring.empty()) return a;
  // About the first corner, to keep the cancellation small.
  const SectionPoint o = ring.front().point;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const SectionPoint p = ring[i].point;
    const SectionPoint q = ring[(i + 1) % ring.size()].point;
    a += ((p.y - o.y) * (q.z - o.z) - (q.y - o.y) * (p.z - o.z)) / 2;
    if (ring[i].bulge != 0) {
      const Edge e = make_edge(p, q, ring[i].bulge);
      const double segment = segment_area(e.radius, std::fabs(e.theta));
      a += e.theta > 0 ? segment : -segment;
    }
  }
  return a;
}

}  // namespace korvan::geometry
