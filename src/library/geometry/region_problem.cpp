// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Whether a region is a section: finite corners, enough of them, no edge that
// crosses or touches another, an area, and solids and openings nested as
// they should be. The crossing check first sweeps a line across the region
// (the edges it crosses kept in their order along it, each edge compared
// with its neighbours there when it comes and when one goes), which tells in
// O(n log n) whether any two edges meet. Only then are the pairs searched
// for the first in the order of rings and edges: every edge is put into the
// cells of a uniform grid that its box covers and only edges sharing a cell
// are compared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "crossing_check.hpp"
#include "korvan/region.hpp"
#include "ring_edges.hpp"

namespace korvan {

using geometry::Box;
using geometry::CrossingSearch;
using geometry::Edge;
using geometry::orient;
using geometry::pi;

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

using Pair = std::pair<std::size_t, std::size_t>;

// The first pair of edges that meet, in order, among those that share a cell
// of a uniform grid over all, the first edge of the pair no later than
// `last`: about linear in the edges where they are short, slower where many
// long edges crowd the same cells.
std::optional<Pair> first_by_grid(const std::vector<Item>& items, const Box& all, const Tolerance& tol,
                                  std::size_t last, const CheckProgress* progress) {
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

  // Edge by edge in order, each against the later edges in its cells, up to
  // the last edge that can be the first of the pair.
  for (std::size_t i = 0; i <= last && i < items.size(); ++i) {
    std::size_t best = items.size();
    for (std::size_t c = cells_start[i]; c < cells_start[i + 1]; ++c) {
      const std::size_t cell = cells_of[c];
      for (std::size_t m = start[cell]; m < start[cell + 1]; ++m) {
        const std::size_t j = members[m];
        if (j >= best) break;  // a cell's edges are in order
        if (j <= i || !items[i].box.overlaps(items[j].box)) continue;
        // Each pair once: in the first cell they share.
        if (first_shared(i, j) != cell) continue;
        if (edges_meet(items[i], items[j], tol)) best = j;
      }
    }
    if (best < items.size()) return Pair{i, best};
    if (progress && (i & 1023U) == 1023U) (*progress)(static_cast<double>(i) / static_cast<double>(last + 1));
  }
  return std::nullopt;
}

// The first pair of edges that meet, in order, by comparing every pair whose
// boxes overlap: what defines the answer.
std::optional<Pair> first_by_every_pair(const std::vector<Item>& items, const Tolerance& tol) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].box.overlaps(items[j].box) && edges_meet(items[i], items[j], tol)) return Pair{i, j};
    }
  }
  return std::nullopt;
}

// A piece of an edge that runs one way across the sweep line: a straight
// edge, or the part of an arc above or below its centre. The line sweeps
// from low y to high y; a piece's left end comes first (the lower z where
// both ends have the same y: such a piece lies along the line).
struct Piece {
  SectionPoint left, right;
  SectionPoint centre;
  double radius = 0;
  std::uint32_t item = 0;
  bool arc = false;
  bool upper = false;  // an arc's piece above its centre

  // Where the piece meets the line at y: for a piece along the line, the
  // point of the sweep held within its ends.
  [[nodiscard]] double z_at(double y, double event_z) const {
    if (left.y == right.y) return std::clamp(event_z, left.z, right.z);
    if (y <= left.y) return left.z;
    if (y >= right.y) return right.z;
    if (!arc) return left.z + (y - left.y) * (right.z - left.z) / (right.y - left.y);
    const double dy = y - centre.y;
    const double h = std::sqrt(std::fmax(0.0, radius * radius - dy * dy));
    return upper ? centre.z + h : centre.z - h;
  }
  // How steeply the piece leaves its left end, for pieces that meet the line
  // at the same point.
  [[nodiscard]] double slope() const {
    if (left.y == right.y) return INFINITY;
    return (right.z - left.z) / (right.y - left.y);
  }
};

bool before(SectionPoint a, SectionPoint b) { return a.y < b.y || (a.y == b.y && a.z < b.z); }

void add_piece(std::vector<Piece>& pieces, SectionPoint a, SectionPoint b, const Edge& e, std::uint32_t item,
               bool upper) {
  Piece p;
  p.left = before(b, a) ? b : a;
  p.right = before(b, a) ? a : b;
  p.centre = e.centre;
  p.radius = e.radius;
  p.item = item;
  p.arc = e.arc;
  p.upper = upper;
  pieces.push_back(p);
}

// The pieces of edge `item`: a straight edge is one; an arc is cut where its
// circle is furthest left and right (the angles 0 and pi).
void add_pieces(std::vector<Piece>& pieces, const Edge& e, std::uint32_t item) {
  if (!e.arc) {
    add_piece(pieces, e.p0, e.p1, e, item, false);
    return;
  }
  const double turn = std::fabs(e.theta);
  // The angles along the arc from its start at which it is cut.
  std::array<double, 3> cuts{};
  std::size_t n = 0;
  for (const double at : {0.0, pi}) {
    double d = e.theta > 0 ? at - e.start : e.start - at;
    d = std::fmod(d, 2 * pi);
    if (d < 0) d += 2 * pi;
    if (d > 0 && d < turn) cuts[n++] = d;
  }
  if (n == 2 && cuts[1] < cuts[0]) std::swap(cuts[0], cuts[1]);
  cuts[n] = turn;
  SectionPoint from = e.p0;
  double from_d = 0;
  for (std::size_t k = 0; k <= n; ++k) {
    const double d = cuts[k];
    SectionPoint to = e.p1;
    if (k < n) {
      const double angle = e.theta > 0 ? e.start + d : e.start - d;
      // The cut is at the circle's leftmost or rightmost point.
      to = {std::cos(angle) > 0 ? e.centre.y + e.radius : e.centre.y - e.radius, e.centre.z};
    }
    const double middle = e.theta > 0 ? e.start + (from_d + d) / 2 : e.start - (from_d + d) / 2;
    add_piece(pieces, from, to, e, item, std::sin(middle) > 0);
    from = to;
    from_d = d;
  }
}

// The edges that the sweep found meeting another: every pair of edges that
// meet has one of them among these. `bound`: the first edge of the first
// pair found that meets with the check's own tolerance (not only the wider
// one), where there is one.
struct Suspects {
  std::vector<std::uint32_t> items;
  std::optional<std::size_t> bound;
};

// A line swept across the region holds the pieces of edges it crosses in
// their order along it; when a piece comes it is compared with its
// neighbours there, and when one goes its two neighbours are compared with
// each other (Shamos and Hoey). While no two pieces on the line have met,
// they keep their order along it, and two that meet further on are
// neighbours before they meet. Two that meet are taken off the line (and
// their edges' later pieces never come), their new neighbours compared in
// turn, and the sweep goes on: the pieces that stay keep their order, so
// any two edges that meet include one taken off. Neighbours are also
// compared with a wider tolerance, so that a near miss that the rounding
// of the order might hide makes its edges suspects as well; the search for
// the first pair decides exactly.
Suspects sweep_suspects(const std::vector<Item>& items, const Tolerance& tol) {
  std::vector<Piece> pieces;
  pieces.reserve(items.size() + items.size() / 2);
  std::vector<std::size_t> first_piece(items.size() + 1, 0);
  for (std::size_t k = 0; k < items.size(); ++k) {
    first_piece[k] = pieces.size();
    add_pieces(pieces, items[k].edge, static_cast<std::uint32_t>(k));
  }
  first_piece[items.size()] = pieces.size();
  struct Event {
    SectionPoint at;
    std::uint32_t piece;
    bool comes;
  };
  std::vector<Event> events;
  events.reserve(2 * pieces.size());
  // Each piece is on the line from a little before its left end to a little
  // after its right end, so that pieces whose ends come within the
  // tolerance of each other along the sweep are on it together.
  const Tolerance wide{1024 * tol.length};
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    events.push_back({{p.left.y - wide.length, p.left.z}, static_cast<std::uint32_t>(k), true});
    events.push_back({{p.right.y + wide.length, p.right.z}, static_cast<std::uint32_t>(k), false});
  }
  // By position; at one point the pieces that come before those that go,
  // so that every piece through a point is on the line together.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.at.y != b.at.y) return a.at.y < b.at.y;
    if (a.at.z != b.at.z) return a.at.z < b.at.z;
    if (a.comes != b.comes) return a.comes;
    return a.piece < b.piece;
  });
  SectionPoint sweep{};
  const auto below = [&](std::uint32_t a, std::uint32_t b) {
    const Piece& p = pieces[a];
    const Piece& q = pieces[b];
    const double za = p.z_at(sweep.y, sweep.z);
    const double zb = q.z_at(sweep.y, sweep.z);
    if (za != zb) return za < zb;
    // Through one point: their order just after it, half way to the nearer
    // right end (an arc's chord may run the other side of another edge).
    const double ahead = std::fmin(p.right.y, q.right.y);
    if (ahead > sweep.y) {
      const double y = sweep.y + (ahead - sweep.y) / 2;
      const double ya = p.z_at(y, sweep.z);
      const double yb = q.z_at(y, sweep.z);
      if (ya != yb) return ya < yb;
    }
    const double sa = p.slope();
    const double sb = q.slope();
    if (sa != sb) return sa < sb;
    return a < b;
  };
  using Line = std::set<std::uint32_t, decltype(below)>;
  using Place = Line::iterator;
  Line line(below);
  std::vector<Place> where(pieces.size(), line.end());
  Suspects suspects;
  std::vector<char> suspect(items.size(), 0);
  std::vector<std::uint32_t> leaving;  // suspects whose pieces are still on the line
  const auto meet = [&](std::uint32_t a, std::uint32_t b) {
    std::uint32_t i = pieces[a].item;
    std::uint32_t j = pieces[b].item;
    if (i == j) return false;
    if (j < i) std::swap(i, j);
    const bool sure = edges_meet(items[i], items[j], tol);
    if (!sure && !edges_meet(items[i], items[j], wide)) return false;
    if (sure && (!suspects.bound || i < *suspects.bound)) suspects.bound = i;
    for (const std::uint32_t k : {i, j}) {
      if (suspect[k] != 0) continue;
      suspect[k] = 1;
      suspects.items.push_back(k);
      leaving.push_back(k);
    }
    return true;
  };
  // Pieces of one edge, or of edges next to each other on a ring, meet at
  // their shared corner without counting; lying between two others on the
  // line they would hide a meeting of those two. So the comparison goes on
  // past a piece next to the one compared, or next to the piece beyond it,
  // a few pieces at most.
  const auto next_to = [&](std::uint32_t a, std::uint32_t b) {
    const Item& x = items[pieces[a].item];
    const Item& y = items[pieces[b].item];
    if (&x == &y) return true;
    return x.ring == y.ring && ((x.index + 1) % x.corners == y.index || (y.index + 1) % y.corners == x.index);
  };
  constexpr int reach = 8;
  // Compares piece a with the pieces from `from` on upward (up) or downward.
  const auto scan = [&](std::uint32_t a, Place from, bool up) {
    Place it = from;
    for (int step = 0; step < reach && it != line.end(); ++step) {
      if (meet(a, *it)) return;
      Place beyond = line.end();
      if (up) {
        beyond = std::next(it);
      } else if (it != line.begin()) {
        beyond = std::prev(it);
      }
      if (!next_to(a, *it) && (beyond == line.end() || !next_to(*it, *beyond))) return;
      it = beyond;
    }
  };
  // Takes a piece off the line and compares the neighbours it leaves.
  const auto take_off = [&](std::uint32_t piece) {
    const Place next = line.erase(where[piece]);
    where[piece] = line.end();
    if (next == line.begin() || next == line.end()) return;
    const Place prev = std::prev(next);
    scan(*prev, next, true);
    scan(*next, prev, false);
  };
  for (const Event& event : events) {
    sweep = event.at;
    if (suspect[pieces[event.piece].item] != 0) continue;
    if (event.comes) {
      const Place it = line.insert(event.piece).first;
      where[event.piece] = it;
      if (it != line.begin()) scan(event.piece, std::prev(it), false);
      if (suspect[pieces[event.piece].item] == 0) scan(event.piece, std::next(it), true);
    } else {
      take_off(event.piece);
    }
    while (!leaving.empty()) {
      const std::uint32_t k = leaving.back();
      leaving.pop_back();
      for (std::size_t p = first_piece[k]; p < first_piece[k + 1]; ++p) {
        if (where[p] != line.end()) take_off(static_cast<std::uint32_t>(p));
      }
    }
  }
  return suspects;
}


// Up to this many suspects, each is compared with every edge.
constexpr std::size_t few_suspects = 256;

// The first pair of edges that meet, in order, where every pair that meets
// has an edge among the suspects.
std::optional<Pair> first_with_suspects(const std::vector<Item>& items, const std::vector<std::uint32_t>& suspects,
                                        const Tolerance& tol) {
  std::optional<Pair> first;
  for (const std::size_t k : suspects) {
    for (std::size_t other = 0; other < items.size(); ++other) {
      const Pair pair = std::minmax(k, other);
      if (other == k || (first && pair >= *first)) continue;
      if (items[k].box.overlaps(items[other].box) && edges_meet(items[pair.first], items[pair.second], tol)) {
        first = pair;
      }
    }
  }
  return first;
}

// The first pair of edges that meet, in the order of rings and edges.
std::optional<RegionProblem> crossing(std::span<const RingRef> rings, double scale, CrossingSearch search,
                                      const CheckProgress* progress) {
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
  std::optional<Pair> first;
  if (search == CrossingSearch::every_pair) {
    first = first_by_every_pair(items, tol);
  } else {
    const Suspects suspects = sweep_suspects(items, tol);
    if (suspects.items.empty()) {
      // No two edges meet.
    } else if (suspects.items.size() <= few_suspects) {
      first = first_with_suspects(items, suspects.items, tol);
    } else {
      // The first pair begins no later than a pair known to meet.
      first = first_by_grid(items, all, tol, suspects.bound.value_or(items.size() - 1), progress);
    }
  }
  if (!first) return std::nullopt;
  const Item& x = items[first->first];
  const Item& y = items[first->second];
  return RegionProblem{RegionFault::crossing, x.ring, x.index, y.ring, y.index,
                       "ring " + number(x.ring) + ", edge " + number(x.index) + " crosses ring " + number(y.ring) +
                           ", edge " + number(y.index)};
}

std::optional<RegionProblem> check(std::span<const RingRef> rings, bool nesting, CrossingSearch search,
                                   const CheckProgress* progress) {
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
  if (auto crossed = crossing(rings, scale, search, progress)) return crossed;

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

namespace geometry {

std::optional<RegionProblem> region_problem(const Region& region, CrossingSearch search,
                                            const CheckProgress* progress) {
  std::vector<RingRef> rings;
  for (const Ring& r : region.solids) rings.push_back({&r, false});
  for (const Ring& r : region.openings) rings.push_back({&r, true});
  return check(rings, true, search, progress);
}

std::optional<RegionProblem> rings_problem(std::span<const Ring> rings, CrossingSearch search,
                                           const CheckProgress* progress) {
  // Nested rings alternate between solid and opening by themselves, so only
  // the rings themselves are checked.
  std::vector<RingRef> refs;
  for (const Ring& r : rings) refs.push_back({&r, false});
  return check(refs, false, search, progress);
}

}  // namespace geometry

std::optional<RegionProblem> region_problem(const Region& region) {
  return geometry::region_problem(region, CrossingSearch::sweep);
}

std::optional<RegionProblem> rings_problem(std::span<const Ring> rings) {
  return geometry::rings_problem(rings, CrossingSearch::sweep);
}

std::optional<RegionProblem> rings_problem(std::span<const Ring> rings, const CheckProgress& progress) {
  return geometry::rings_problem(rings, CrossingSearch::sweep, progress ? &progress : nullptr);
}

}  // namespace korvan
