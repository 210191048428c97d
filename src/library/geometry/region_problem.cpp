// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Whether a region is a section: finite corners, enough of them, no edge that
// crosses or touches another, an area, and solids and openings nested as
// they should be. The crossing check puts every edge into the cells of a
// uniform grid that its box covers and compares only edges sharing a cell,
// so a ring of many short edges is checked in about linear time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "korvan/region.hpp"
#include "ring_edges.hpp"

namespace korvan {

using geometry::Box;
using geometry::Edge;
using geometry::orient;

namespace {

// Coordinates beyond this would overflow the fourth powers of the moments.
constexpr double largest_coordinate = 1e60;

struct RingRef {
  const Ring* ring;
  bool opening;
};

std::string number(std::size_t i) { return std::to_string(i + 1); }

RegionProblem problem(RegionFault fault, std::size_t ring, std::size_t edge, std::string message) {
  return {fault, ring, edge, ring, edge, std::move(message)};
}

// One edge in the grid.
struct Item {
  Edge edge;
  Box box;
  std::uint32_t ring = 0;
  std::uint32_t index = 0;
  std::uint32_t corners = 0;  // of its ring
};

// The precision of positions: differences below this count as none.
struct Tolerance {
  double length = 0;
  [[nodiscard]] bool same(SectionPoint a, SectionPoint b) const {
    return std::hypot(a.y - b.y, a.z - b.z) <= length;
  }
};

// Whether p lies within the tolerance of the straight edge s, given o, the
// orientation of s's ends and p (twice the area of their triangle).
bool near_segment(const Edge& s, SectionPoint p, double o, const Tolerance& tol) {
  const double dy = s.p1.y - s.p0.y;
  const double dz = s.p1.z - s.p0.z;
  const double length = std::hypot(dy, dz);
  if (!(std::fabs(o) <= tol.length * length)) return false;
  // Along the edge: between its ends, or within the tolerance of one.
  const double along = (p.y - s.p0.y) * dy + (p.z - s.p0.z) * dz;
  return along >= -tol.length * length && along <= length * length + tol.length * length;
}

// Whether the point of the arc's circle lies on the arc (its ends included).
bool on_arc(const Edge& e, SectionPoint p, const Tolerance& tol) {
  if (tol.same(p, e.p0) || tol.same(p, e.p1)) return true;
  return geometry::on_sweep(e, std::atan2(p.z - e.centre.z, p.y - e.centre.y));
}

// Where the straight edge s meets the circle of the arc a, as parameters
// along s (0 at its start, 1 at its end), up to two.
int line_circle(const Edge& s, const Edge& a, std::array<double, 2>& t) {
  const double dy = s.p1.y - s.p0.y;
  const double dz = s.p1.z - s.p0.z;
  const double fy = s.p0.y - a.centre.y;
  const double fz = s.p0.z - a.centre.z;
  const double qa = dy * dy + dz * dz;
  const double qb = 2 * (fy * dy + fz * dz);
  const double qc = fy * fy + fz * fz - a.radius * a.radius;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return 0;
  const double root = std::sqrt(disc);
  // The root of the larger magnitude first, the other from their product.
  const double q = -(qb + (qb >= 0 ? root : -root)) / 2;
  if (q == 0) {
    t[0] = 0;
    return 1;
  }
  t[0] = q / qa;
  t[1] = qc / q;
  return 2;
}

// Where the circles of two arcs meet, up to two points; -1 when they are one
// circle.
int circle_circle(const Edge& a, const Edge& b, std::array<SectionPoint, 2>& p, const Tolerance& tol) {
  const double dy = b.centre.y - a.centre.y;
  const double dz = b.centre.z - a.centre.z;
  const double d = std::hypot(dy, dz);
  if (d <= tol.length && std::fabs(a.radius - b.radius) <= tol.length) return -1;
  if (d > a.radius + b.radius || d < std::fabs(a.radius - b.radius) || d == 0) return 0;
  const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
  const double across = std::sqrt(std::fmax(0.0, a.radius * a.radius - along * along));
  const double my = a.centre.y + along * dy / d;
  const double mz = a.centre.z + along * dz / d;
  p[0] = {my - across * dz / d, mz + across * dy / d};
  p[1] = {my + across * dz / d, mz - across * dy / d};
  return 2;
}

// Whether two edges meet anywhere but at the corners they share.
bool edges_meet(const Item& x, const Item& y, const Tolerance& tol) {
  // The corners the two share when they follow one another on their ring.
  std::array<SectionPoint, 2> shared{};
  int shares = 0;
  if (x.ring == y.ring) {
    if ((x.index + 1) % x.corners == y.index) shared[shares++] = x.edge.p1;
    if ((y.index + 1) % y.corners == x.index) shared[shares++] = x.edge.p0;
  }
  const auto counts = [&](SectionPoint p) {
    for (int i = 0; i < shares; ++i) {
      if (tol.same(p, shared[static_cast<std::size_t>(i)])) return false;
    }
    return true;
  };
  const Edge& e = x.edge;
  const Edge& f = y.edge;
  if (!e.arc && !f.arc) {
    const double o1 = orient(e.p0, e.p1, f.p0);
    const double o2 = orient(e.p0, e.p1, f.p1);
    const double o3 = orient(f.p0, f.p1, e.p0);
    const double o4 = orient(f.p0, f.p1, e.p1);
    const auto on_segment = [](const Edge& s, SectionPoint p) {
      return std::fmin(s.p0.y, s.p1.y) <= p.y && p.y <= std::fmax(s.p0.y, s.p1.y) &&
             std::fmin(s.p0.z, s.p1.z) <= p.z && p.z <= std::fmax(s.p0.z, s.p1.z);
    };
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    // A corner of one on the other: counts unless it is the shared corner,
    // and a shared corner with the other ends running back along the same
    // line is an overlap.
    const std::array<std::pair<double, std::pair<const Edge*, SectionPoint>>, 4> touches{{
        {o1, {&e, f.p0}},
        {o2, {&e, f.p1}},
        {o3, {&f, e.p0}},
        {o4, {&f, e.p1}},
    }};
    for (const auto& [o, at] : touches) {
      if (o == 0 && on_segment(*at.first, at.second) && counts(at.second)) return true;
    }
    // A corner closer to an edge not next to it than the tolerance is on it
    // too: a gap or a sliver thinner than that is no part of a section, and
    // its moments would be lost in the rounding of the rest. Edges next to
    // each other are left to the exact tests: the spike between them holds
    // next to no area, and a ring that is nothing else is the area check's.
    for (const auto& [o, at] : touches) {
      if (shares > 0) break;
      if (near_segment(*at.first, at.second, o, tol) && counts(at.second)) return true;
    }
    return false;
  }
  if (e.arc != f.arc) {
    const Edge& s = e.arc ? f : e;
    const Edge& a = e.arc ? e : f;
    const double slack = tol.length / std::fmax(s.length(), tol.length);
    // Both ends shared: the line is the arc's chord, which meets its circle
    // at its ends alone.
    if (shares == 2) return false;
    if (shares == 1) {
      // The shared corner lies on the circle, so the line run from it meets
      // the circle there (t = 0) and at t = -qb / qa. Solving the quadratic
      // instead would take its constant term as the difference of two squares
      // of the radius, which for a flat arc's far centre leaves the shared
      // corner itself as a crossing a long way beyond the tolerance.
      const bool from_start = shared[0].y == s.p0.y && shared[0].z == s.p0.z;
      const SectionPoint from = from_start ? s.p0 : s.p1;
      const SectionPoint to = from_start ? s.p1 : s.p0;
      const double dy = to.y - from.y;
      const double dz = to.z - from.z;
      const double ti = -2 * ((from.y - a.centre.y) * dy + (from.z - a.centre.z) * dz) / (dy * dy + dz * dz);
      if (ti <= slack || ti > 1 + slack) return false;
      const SectionPoint p{from.y + ti * dy, from.z + ti * dz};
      return counts(p) && on_arc(a, p, tol);
    }
    std::array<double, 2> t{};
    const int n = line_circle(s, a, t);
    for (int i = 0; i < n; ++i) {
      const double ti = t[static_cast<std::size_t>(i)];
      if (ti < -slack || ti > 1 + slack) continue;
      const SectionPoint p{s.p0.y + ti * (s.p1.y - s.p0.y), s.p0.z + ti * (s.p1.z - s.p0.z)};
      if (counts(p) && on_arc(a, p, tol)) return true;
    }
    return false;
  }
  std::array<SectionPoint, 2> p{};
  const int n = circle_circle(e, f, p, tol);
  if (n < 0) {
    // One circle: they overlap when a point of one lies within the other
    // away from the shared corners.
    const auto mid = [](const Edge& a) { return a.at_angle(a.start + a.theta / 2); };
    const std::array<std::pair<const Edge*, SectionPoint>, 6> probes{{
        {&e, f.p0}, {&e, f.p1}, {&e, mid(f)}, {&f, e.p0}, {&f, e.p1}, {&f, mid(e)}}};
    for (const auto& [arc, q] : probes) {
      if (counts(q) && !tol.same(q, arc->p0) && !tol.same(q, arc->p1) && on_arc(*arc, q, tol)) return true;
    }
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const SectionPoint q = p[static_cast<std::size_t>(i)];
    if (counts(q) && on_arc(e, q, tol) && on_arc(f, q, tol)) return true;
  }
  return false;
}

// A uniform grid over the box with about one cell per edge.
struct Grid {
  Box box;
  std::size_t columns = 1, rows = 1;
  double width = 1, height = 1;  // of a cell

  Grid(const Box& b, std::size_t items) : box(b) {
    const double w = b.y1 - b.y0;
    const double h = b.z1 - b.z0;
    const double cells = static_cast<double>(std::max<std::size_t>(items, 1));
    const double side = w > 0 && h > 0 ? std::sqrt(w * h / cells) : std::fmax(w, h) / cells;
    if (side > 0) {
      columns = static_cast<std::size_t>(std::clamp(std::ceil(w / side), 1.0, 4096.0));
      rows = static_cast<std::size_t>(std::clamp(std::ceil(h / side), 1.0, 4096.0));
    }
    width = w > 0 ? w / static_cast<double>(columns) : 1;
    height = h > 0 ? h / static_cast<double>(rows) : 1;
  }
  [[nodiscard]] std::size_t column(double y) const {
    const double c = std::floor((y - box.y0) / width);
    return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(columns - 1)));
  }
  [[nodiscard]] std::size_t row(double z) const {
    const double r = std::floor((z - box.z0) / height);
    return static_cast<std::size_t>(std::clamp(r, 0.0, static_cast<double>(rows - 1)));
  }
};

// The first pair of edges that meet, in the order of rings and edges.
std::optional<RegionProblem> crossing(std::span<const RingRef> rings, double scale) {
  std::vector<Item> items;
  Box all;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = *rings[r].ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      Item item{geometry::ring_edge(ring, i), {}, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(i),
                static_cast<std::uint32_t>(ring.size())};
      item.box = geometry::edge_box(item.edge);
      all.add(item.box);
      items.push_back(item);
    }
  }
  // Positions closer than a millionth of a millionth of the region's size
  // are one point; far from the origin the rounding of the coordinates
  // themselves (arc centres are computed from them) can be larger than that.
  const double magnitude = std::fmax(std::fmax(std::fabs(all.y0), std::fabs(all.y1)),
                                     std::fmax(std::fabs(all.z0), std::fabs(all.z1)));
  const Tolerance tol{std::fmax(1e-12 * scale, 64 * std::numeric_limits<double>::epsilon() * magnitude)};
  // Each edge's box grown by the tolerance, so that edges that come closer
  // than it overlap in their boxes and share a cell.
  for (Item& item : items) {
    item.box.y0 -= tol.length;
    item.box.z0 -= tol.length;
    item.box.y1 += tol.length;
    item.box.z1 += tol.length;
  }
  const Grid grid(all, items.size());
  // The cells of each edge: an arc's box; a straight edge's cells column by
  // column, where the edge runs within the column (a little more, for the
  // rounding), so that a long slanting edge takes a band of cells, not its
  // whole box. Two edges that meet share the cell of their common point.
  const double slack = tol.length + 1e-9 * std::fmax(grid.width, grid.height);
  std::vector<std::uint32_t> cells_of;
  std::vector<std::size_t> cells_start{0};
  std::vector<std::uint32_t> scratch;
  for (const Item& item : items) {
    scratch.clear();
    const Box& b = item.box;
    for (std::size_t col = grid.column(b.y0); col <= grid.column(b.y1); ++col) {
      double z0 = b.z0;
      double z1 = b.z1;
      const Edge& e = item.edge;
      if (!e.arc && e.p1.y != e.p0.y) {
        const double left = std::fmax(b.y0, grid.box.y0 + static_cast<double>(col) * grid.width);
        const double right = std::fmin(b.y1, grid.box.y0 + static_cast<double>(col + 1) * grid.width);
        const double slope = (e.p1.z - e.p0.z) / (e.p1.y - e.p0.y);
        const double za = e.p0.z + (left - e.p0.y) * slope;
        const double zb = e.p0.z + (right - e.p0.y) * slope;
        z0 = std::fmax(b.z0, std::fmin(za, zb) - slack);
        z1 = std::fmin(b.z1, std::fmax(za, zb) + slack);
      }
      for (std::size_t row = grid.row(z0); row <= grid.row(z1); ++row) {
        scratch.push_back(static_cast<std::uint32_t>(row * grid.columns + col));
      }
    }
    std::sort(scratch.begin(), scratch.end());
    cells_of.insert(cells_of.end(), scratch.begin(), scratch.end());
    cells_start.push_back(cells_of.size());
  }
  // The edges of every cell, as one array in the order of the cells, each
  // cell's edges in their order.
  std::vector<std::size_t> start(grid.columns * grid.rows + 1, 0);
  for (const std::uint32_t cell : cells_of) ++start[cell + 1];
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  std::vector<std::uint32_t> members(start.back());
  for (std::size_t k = 0; k < items.size(); ++k) {
    for (std::size_t c = cells_start[k]; c < cells_start[k + 1]; ++c) {
      members[fill[cells_of[c]]++] = static_cast<std::uint32_t>(k);
    }
  }
  // The first cell that two edges share.
  const auto first_shared = [&](std::size_t i, std::size_t j) {
    std::size_t a = cells_start[i];
    std::size_t b = cells_start[j];
    while (a < cells_start[i + 1] && b < cells_start[j + 1]) {
      if (cells_of[a] == cells_of[b]) return static_cast<std::size_t>(cells_of[a]);
      (cells_of[a] < cells_of[b] ? a : b)++;
    }
    return start.size();
  };

  std::optional<std::pair<std::size_t, std::size_t>> first;
  for (std::size_t cell = 0; cell + 1 < start.size(); ++cell) {
    for (std::size_t a = start[cell]; a < start[cell + 1]; ++a) {
      for (std::size_t b = a + 1; b < start[cell + 1]; ++b) {
        const std::size_t i = members[a];
        const std::size_t j = members[b];
        const Item& x = items[i];
        const Item& y = items[j];
        if (!x.box.overlaps(y.box)) continue;
        if (first && std::pair{i, j} >= *first) continue;
        // Each pair once: in the first cell they share.
        if (first_shared(i, j) != cell) continue;
        if (edges_meet(x, y, tol)) first = std::pair{i, j};
      }
    }
  }
  if (!first) return std::nullopt;
  const Item& x = items[first->first];
  const Item& y = items[first->second];
  return RegionProblem{RegionFault::crossing, x.ring, x.index, y.ring, y.index,
                       "ring " + number(x.ring) + ", edge " + number(x.index) + " crosses ring " + number(y.ring) +
                           ", edge " + number(y.index)};
}

std::optional<RegionProblem> check(std::span<const RingRef> rings, bool nesting) {
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = *rings[r].ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const RingVertex& v = ring[i];
      const bool finite = std::isfinite(v.bulge) && std::fabs(v.point.y) <= largest_coordinate &&
                          std::fabs(v.point.z) <= largest_coordinate;
      if (!finite) {
        return problem(RegionFault::not_finite, r, i,
                       "ring " + number(r) + ", corner " + number(i) + " is not a finite number or beyond 1e60");
      }
    }
  }
  Box all;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = *rings[r].ring;
    const bool straight = std::all_of(ring.begin(), ring.end(), [](const RingVertex& v) { return v.bulge == 0; });
    const std::size_t least = straight ? 3 : 2;
    if (ring.size() < least) {
      return problem(RegionFault::too_few_corners, r, 0,
                     "ring " + number(r) + " has " + std::to_string(ring.size()) +
                         (ring.size() == 1 ? " corner" : " corners") + ", fewer than " +
                         std::to_string(least));
    }
    for (std::size_t i = 0; i < ring.size(); ++i) all.add(geometry::edge_box(geometry::ring_edge(ring, i)));
  }
  const double scale = std::fmax(all.y1 - all.y0, all.z1 - all.z0);
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = *rings[r].ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const SectionPoint p = ring[i].point;
      const SectionPoint q = ring[(i + 1) % ring.size()].point;
      if (p.y == q.y && p.z == q.z) {
        const std::size_t next = (i + 1) % ring.size();
        return RegionProblem{RegionFault::crossing, r, i, r, next,
                             "ring " + number(r) + ", edge " + number(i) + " has no length"};
      }
    }
  }
  if (auto crossed = crossing(rings, scale)) return crossed;

  const double tiny = 1e-14 * scale * scale;
  double total = 0;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const double a = geometry::ring_area(*rings[r].ring);
    if (!(std::fabs(a) > tiny)) return problem(RegionFault::zero_area, r, 0, "ring " + number(r) + " encloses no area");
    total += rings[r].opening ? -std::fabs(a) : std::fabs(a);
  }

  if (nesting) {
    // Which rings hold each ring (rings do not cross, so one corner tells),
    // and the innermost of them.
    // A ring's box tells most rings apart before the test along its edges.
    std::vector<std::vector<std::size_t>> holders(rings.size());
    std::vector<Box> boxes;
    boxes.reserve(rings.size());
    for (const RingRef& ref : rings) boxes.push_back(geometry::ring_box(*ref.ring));
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const SectionPoint p = rings[r].ring->front().point;
      for (std::size_t s = 0; s < rings.size(); ++s) {
        if (s != r && boxes[s].contains(p) && geometry::inside_ring(*rings[s].ring, p)) holders[r].push_back(s);
      }
    }
    for (std::size_t r = 0; r < rings.size(); ++r) {
      std::optional<std::size_t> parent;
      for (const std::size_t s : holders[r]) {
        if (!parent || holders[s].size() > holders[*parent].size()) parent = s;
      }
      if (rings[r].opening && (!parent || rings[*parent].opening)) {
        return problem(RegionFault::outside, r, 0, "ring " + number(r) + ", an opening, is not inside a solid");
      }
      if (!rings[r].opening && parent && !rings[*parent].opening) {
        return RegionProblem{RegionFault::outside, r, 0, *parent, 0,
                             "ring " + number(r) + ", a solid, overlaps ring " + number(*parent)};
      }
    }
  }
  if (!(total > tiny)) return problem(RegionFault::zero_area, 0, 0, "the region encloses no area");
  return std::nullopt;
}

}  // namespace

std::optional<RegionProblem> region_problem(const Region& region) {
  std::vector<RingRef> rings;
  for (const Ring& r : region.solids) rings.push_back({&r, false});
  for (const Ring& r : region.openings) rings.push_back({&r, true});
  return check(rings, true);
}

std::optional<RegionProblem> rings_problem(std::span<const Ring> rings) {
  // Nested rings alternate between solid and opening by themselves, so only
  // the rings themselves are checked.
  std::vector<RingRef> refs;
  for (const Ring& r : rings) refs.push_back({&r, false});
  return check(refs, false);
}

}  // namespace korvan
