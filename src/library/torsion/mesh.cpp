// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The mesh of a region: the rings as constraints of a constrained Delaunay
// triangulation, refined by Delaunay refinement to a size and a shape, then
// each triangle given its mid-side nodes, those on arcs moved onto the arc.
#include "torsion/mesh.hpp"
// Before CGAL's headers, which include <iostream>.
#include "torsion/standard_streams.hpp"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <numbers>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace korvan::torsion {

namespace {

constexpr double pi = std::numbers::pi;

// Exact predicates keep the triangulation valid whatever the coordinates;
// the constructed points (the refinement's new corners) need no exactness.
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
constexpr std::size_t no_index = std::numeric_limits<std::size_t>::max();

// A corner of the triangulation: its number in the mesh given out, and the
// longest side the triangles around it may have (none until a refinement
// asks for one; the corners a refinement makes have none).
struct VertexInfo {
  std::size_t index = no_index;
  double size = std::numeric_limits<double>::infinity();
};
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel,
                                                               CGAL::Delaunay_mesh_vertex_base_2<Kernel>>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<
    Kernel, CGAL::Constrained_triangulation_face_base_2<Kernel, CGAL::Triangulation_face_base_with_info_2<int, Kernel>>>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;
using Face = Triangulation::Face_handle;
using KernelPoint = Kernel::Point_2;

// The shape bound of the refinement: the squared sine of the smallest angle
// at least 0.125, the smallest angle above 20.7 degrees.
constexpr double shape_bound = 0.125;
// Towards a corner the size falls from the reach inwards: with the square
// root of the distance at a convex corner, in proportion to it at a
// re-entrant one (whose singular stress needs the finer grading), to no
// less than a 64th of the size.
constexpr double corner_floor = 1.0 / 64;

// The corners near a point, found through a grid of squares as wide as
// the reach.
class CornerGrid {
 public:
  CornerGrid(std::span<const Corner> corners, double reach) : reach_(reach) {
    for (const Corner& corner : corners) cells_[key(cell(corner.point.y), cell(corner.point.z))].push_back(corner);
  }

  // The part of the size at a point, from the corners within the reach.
  [[nodiscard]] double part(SectionPoint p) const {
    double part = 1;
    const std::int64_t cy = cell(p.y), cz = cell(p.z);
    for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
      for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
        const auto found = cells_.find(key(y, z));
        if (found == cells_.end()) continue;
        for (const Corner& c : found->second) {
          const double d = std::hypot(p.y - c.point.y, p.z - c.point.z) / reach_;
          part = std::min(part, c.reentrant ? d : std::sqrt(d));
        }
      }
    }
    return std::max(part, corner_floor);
  }

 private:
  [[nodiscard]] std::int64_t cell(double x) const { return static_cast<std::int64_t>(std::floor(x / reach_)); }
  static std::uint64_t key(std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(y) << 32) ^ static_cast<std::uint64_t>(z);
  }

  double reach_;
  std::unordered_map<std::uint64_t, std::vector<Corner>> cells_;
};

// Delaunay refinement's size criterion with a size that falls towards the
// corners: a triangle is too large when its longest side exceeds the size
// at its centroid, or the size asked for at one of its corners.
class GradedCriteria : public CGAL::Delaunay_mesh_size_criteria_2<Triangulation> {
 public:
  using Base = CGAL::Delaunay_mesh_size_criteria_2<Triangulation>;

  GradedCriteria(double size, const CornerGrid& corners) : Base(shape_bound, size), corners_(&corners) {}

  class Is_bad : public Base::Is_bad {
   public:
    explicit Is_bad(const GradedCriteria& criteria)
        : Base::Is_bad(criteria.bound(), criteria.size_bound(), criteria.traits), criteria_(&criteria) {}

    using Base::Is_bad::operator();

    CGAL::Mesh_2::Face_badness operator()(const Face& face, Quality& quality) const {
      const KernelPoint& a = face->vertex(0)->point();
      const KernelPoint& b = face->vertex(1)->point();
      const KernelPoint& c = face->vertex(2)->point();
      std::array<double, 3> sides = {CGAL::squared_distance(b, c), CGAL::squared_distance(c, a),
                                     CGAL::squared_distance(a, b)};
      std::sort(sides.begin(), sides.end());
      const SectionPoint centroid{(a.x() + b.x() + c.x()) / 3, (a.y() + b.y() + c.y()) / 3};
      const double size = std::min({criteria_->size_at(centroid), face->vertex(0)->info().size,
                                    face->vertex(1)->info().size, face->vertex(2)->info().size});
      quality.second = sides[2] / (size * size);
      if (quality.size() > 1) {
        quality.first = 1;
        return CGAL::Mesh_2::IMPERATIVELY_BAD;
      }
      const double twice_area = 2 * CGAL::area(a, b, c);
      quality.first = twice_area * twice_area / (sides[2] * sides[1]);
      return quality.sine() < this->B ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
    }

   private:
    const GradedCriteria* criteria_;
  };

  [[nodiscard]] Is_bad is_bad_object() const { return Is_bad(*this); }

  [[nodiscard]] double size_at(SectionPoint p) const {
    return size_bound() * corners_->part(p);
  }

 private:
  const CornerGrid* corners_;
};

double cross(SectionPoint a, SectionPoint b) { return a.y * b.z - a.z * b.y; }
double dot(SectionPoint a, SectionPoint b) { return a.y * b.y + a.z * b.z; }
SectionPoint minus(SectionPoint a, SectionPoint b) { return {a.y - b.y, a.z - b.z}; }
SectionPoint rotated(SectionPoint v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * v.y - s * v.z, s * v.y + c * v.z};
}
SectionPoint on_circle(SectionPoint centre, double radius, double angle) {
  return {centre.y + radius * std::cos(angle), centre.z + radius * std::sin(angle)};
}

// The angle an edge turns through (0 for a straight one).
double turn(double bulge) { return 4 * std::atan(bulge); }

// Whether the direction angle lies on the arc's sweep, within slack [rad].
bool on_sweep(const Arc& arc, double angle, double slack) {
  double offset = std::remainder(angle - arc.start, 2 * pi);  // in [-pi, pi]
  if (arc.sweep > 0) {
    if (offset < -slack) offset += 2 * pi;
    return offset <= arc.sweep + slack;
  }
  if (offset > slack) offset -= 2 * pi;
  return offset >= arc.sweep - slack;
}

// The signed area of a ring (positive counter-clockwise): the polygon of its
// corners and the circular segments between its arcs and their chords.
double signed_area(const Ring& ring) {
  double area = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const RingVertex& v = ring[i];
    const SectionPoint b = ring[(i + 1) % ring.size()].point;
    area += cross(v.point, b) / 2;
    if (v.bulge != 0) {
      const Arc arc = arc_of_edge(v.point, b, v.bulge);
      area += arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep)) / 2;
    }
  }
  return area;
}

// The arcs of a region cut into chords no longer than half the size,
// turning through at most 1/32 of a circle and no further from their arc
// than a quarter of its clearance; arcs[k] is the k-th arc edge in the order
// of the rings.
struct Boundary {
  std::vector<std::vector<KernelPoint>> rings;
  std::vector<Arc> arcs;
  std::vector<double> sagitta;  // the largest distance of a chord from its arc
};

// The part of an arc's clearance its chords may stray from it.
constexpr double chord_clearance_part = 0.25;
// No arc is cut into more chords than this: a wall so thin against its arc
// that it needs more gives a first mesh beyond any limit.
constexpr double most_chords = 200'000;

double distance(SectionPoint a, SectionPoint b) { return std::hypot(b.y - a.y, b.z - a.z); }

// The point of the segment from a to b nearest to p.
SectionPoint nearest_on_segment(SectionPoint p, SectionPoint a, SectionPoint b) {
  const SectionPoint d = minus(b, a);
  const double length2 = dot(d, d);
  const double t = length2 > 0 ? std::clamp(dot(minus(p, a), d) / length2, 0.0, 1.0) : 0.0;
  return {a.y + t * d.y, a.z + t * d.z};
}

// An edge of a ring: its ends and, for an arc, the arc.
struct Edge {
  SectionPoint a, b;
  std::optional<Arc> arc;
};

double to_edge(SectionPoint p, const Edge& e) {
  if (!e.arc) return distance(p, nearest_on_segment(p, e.a, e.b));
  const SectionPoint d = minus(p, e.arc->centre);
  if (on_sweep(*e.arc, std::atan2(d.z, d.y), 0)) return std::abs(std::hypot(d.y, d.z) - e.arc->radius);
  return std::min(distance(p, e.a), distance(p, e.b));
}

// The distance between an arc edge and another edge that it does not cross:
// the nearest points are ends, or the point of the segment nearest to the
// arc's centre, or points on the line through both arcs' centres.
double arc_to_edge(const Edge& arc_edge, const Edge& e) {
  const Arc& arc = *arc_edge.arc;
  double d = std::min({to_edge(e.a, arc_edge), to_edge(e.b, arc_edge), to_edge(arc_edge.a, e), to_edge(arc_edge.b, e)});
  if (!e.arc) return std::min(d, to_edge(nearest_on_segment(arc.centre, e.a, e.b), arc_edge));
  const SectionPoint between = minus(e.arc->centre, arc.centre);
  if (between.y == 0 && between.z == 0) return d;
  const double towards = std::atan2(between.z, between.y);
  for (const double angle : {towards, towards + pi}) {
    if (on_sweep(arc, angle, 0)) d = std::min(d, to_edge(on_circle(arc.centre, arc.radius, angle), e));
    if (on_sweep(*e.arc, angle, 0)) d = std::min(d, to_edge(on_circle(e.arc->centre, e.arc->radius, angle), arc_edge));
  }
  return d;
}

Boundary cut_into_chords(const Region& region, double size) {
  std::vector<std::vector<Edge>> edges;
  const auto edges_of = [&](const Ring& ring) {
    std::vector<Edge>& ring_edges = edges.emplace_back();
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const RingVertex& v = ring[i];
      const SectionPoint b = ring[(i + 1) % ring.size()].point;
      ring_edges.push_back({v.point, b, v.bulge == 0 ? std::nullopt : std::optional<Arc>(arc_of_edge(v.point, b, v.bulge))});
    }
  };
  for (const Ring& ring : region.solids) edges_of(ring);
  for (const Ring& ring : region.openings) edges_of(ring);
  // An arc's distance from every edge but itself and its neighbours in its
  // ring, which it meets at its ends.
  const auto clearance = [&](std::size_t r, std::size_t i) {
    double c = std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < edges.size(); ++s) {
      const std::size_t n = edges[s].size();
      for (std::size_t j = 0; j < n; ++j) {
        if (s == r && (j == i || j == (i + 1) % n || (j + 1) % n == i)) continue;
        c = std::min(c, arc_to_edge(edges[r][i], edges[s][j]));
      }
    }
    return c;
  };

  Boundary boundary;
  for (std::size_t r = 0; r < edges.size(); ++r) {
    std::vector<KernelPoint>& corners = boundary.rings.emplace_back();
    for (std::size_t i = 0; i < edges[r].size(); ++i) {
      const Edge& e = edges[r][i];
      corners.emplace_back(e.a.y, e.a.z);
      if (!e.arc) continue;
      const Arc& arc = *e.arc;
      const double length = arc.radius * std::abs(arc.sweep);
      double chords = std::max({1.0, std::ceil(std::abs(arc.sweep) / (pi / 16)), std::ceil(2 * length / size)});
      // A chord turning through theta strays radius * (1 - cos(theta / 2))
      // from its arc.
      const double stray = chord_clearance_part * clearance(r, i) / arc.radius;
      if (stray < 1 - std::cos(std::abs(arc.sweep) / (2 * chords))) {
        chords = std::min(most_chords, std::max(chords, std::ceil(std::abs(arc.sweep) / (2 * std::acos(1 - stray)))));
      }
      const auto count = static_cast<std::size_t>(chords);
      for (std::size_t k = 1; k < count; ++k) {
        const SectionPoint p =
            on_circle(arc.centre, arc.radius, arc.start + arc.sweep * static_cast<double>(k) / chords);
        corners.emplace_back(p.y, p.z);
      }
      boundary.arcs.push_back(arc);
      boundary.sagitta.push_back(arc.radius * (1 - std::cos(arc.sweep / (2 * chords))));
    }
  }
  return boundary;
}

// Marks the triangles inside the region: those separated from the outside
// by an odd number of rings.
void mark_region(Triangulation& triangulation) {
  for (const Face face : triangulation.all_face_handles()) face->info() = -1;
  std::deque<std::pair<Face, int>> borders{{triangulation.infinite_face(), 0}};
  while (!borders.empty()) {
    const auto [start, level] = borders.front();
    borders.pop_front();
    if (start->info() != -1) continue;
    std::deque<Face> queue{start};
    start->info() = level;
    while (!queue.empty()) {
      const Face face = queue.front();
      queue.pop_front();
      for (int i = 0; i < 3; ++i) {
        const Face next = face->neighbor(i);
        if (next->info() != -1) continue;
        if (face->is_constrained(i)) {
          borders.emplace_back(next, level + 1);
        } else {
          next->info() = level;
          queue.push_back(next);
        }
      }
    }
  }
  for (const Face face : triangulation.all_face_handles()) face->set_in_domain(face->info() % 2 == 1);
}

// The arc a side of the boundary lies on: both ends and the middle within
// the chords' distance from the arc and on its sweep.
std::optional<std::size_t> arc_of_side(const Boundary& boundary, SectionPoint a, SectionPoint b) {
  const SectionPoint middle{(a.y + b.y) / 2, (a.z + b.z) / 2};
  for (std::size_t k = 0; k < boundary.arcs.size(); ++k) {
    const Arc& arc = boundary.arcs[k];
    const double slack = 1e-9 * arc.radius;
    const auto on_arc = [&](SectionPoint p) {
      const SectionPoint d = minus(p, arc.centre);
      const double r = std::hypot(d.y, d.z);
      return r <= arc.radius + slack && r >= arc.radius - boundary.sagitta[k] - slack &&
             on_sweep(arc, std::atan2(d.z, d.y), 1e-9);
    };
    if (on_arc(a) && on_arc(b) && on_arc(middle)) return k;
  }
  return std::nullopt;
}

SectionPoint onto_arc(const Arc& arc, SectionPoint p) {
  const SectionPoint d = minus(p, arc.centre);
  return on_circle(arc.centre, arc.radius, std::atan2(d.z, d.y));
}

}  // namespace

Arc arc_of_edge(SectionPoint a, SectionPoint b, double bulge) {
  const double sweep = turn(bulge);
  const SectionPoint chord = minus(b, a);
  const double length = std::hypot(chord.y, chord.z);
  // The centre lies on the chord's perpendicular bisector, cot(sweep / 2)
  // half-chords to the left of it.
  const double offset = (1 - bulge * bulge) / (2 * bulge) / 2;
  const SectionPoint centre{(a.y + b.y) / 2 - offset * chord.z, (a.z + b.z) / 2 + offset * chord.y};
  const double radius = length / (2 * std::abs(std::sin(sweep / 2)));
  return {centre, radius, std::atan2(a.z - centre.z, a.y - centre.y), sweep};
}

Corners sharp_corners(const Region& region) {
  Corners corners;
  const auto add = [&](const Ring& ring, bool opening) {
    // Walking with the material on the left, a turn to the right is a
    // re-entrant corner.
    const double side = (signed_area(ring) > 0) != opening ? 1 : -1;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const RingVertex& before = ring[(i + ring.size() - 1) % ring.size()];
      const RingVertex& here = ring[i];
      const SectionPoint next = ring[(i + 1) % ring.size()].point;
      const SectionPoint in = rotated(minus(here.point, before.point), turn(before.bulge) / 2);
      const SectionPoint out = rotated(minus(next, here.point), -turn(here.bulge) / 2);
      const double into = side * std::atan2(cross(in, out), dot(in, out));
      if (std::abs(into) > visible_turn) corners.sharp.push_back({here.point, into < 0});
      if (into < -visible_turn) corners.reentrant = true;
    }
  };
  for (const Ring& ring : region.solids) add(ring, false);
  for (const Ring& ring : region.openings) add(ring, true);
  return corners;
}

MeshParts mesh_parts(const QuadraticMesh& mesh) {
  // Union-find over the nodes, each triangle joining its six.
  std::vector<std::size_t> root(mesh.nodes.size());
  for (std::size_t i = 0; i < root.size(); ++i) root[i] = i;
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (const Triangle& t : mesh.triangles) {
    for (std::size_t i = 1; i < 6; ++i) {
      const std::size_t a = find(t[0]), b = find(t[i]);
      if (a != b) root[std::max(a, b)] = std::min(a, b);
    }
  }
  MeshParts parts;
  parts.of_node.assign(mesh.nodes.size(), no_index);
  std::vector<std::size_t> number(mesh.nodes.size(), no_index);
  for (std::size_t i = 0; i < root.size(); ++i) {
    const std::size_t r = find(i);
    if (number[r] == no_index) number[r] = parts.count++;
    parts.of_node[i] = number[r];
  }
  return parts;
}

Box bounding_box(const Region& region) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  Box box{{inf, inf}, {-inf, -inf}};
  const auto include = [&](SectionPoint p) {
    box.low = {std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
    box.high = {std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
  };
  const auto add = [&](const Ring& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      include(ring[i].point);
      if (ring[i].bulge == 0) continue;
      const Arc arc = arc_of_edge(ring[i].point, ring[(i + 1) % ring.size()].point, ring[i].bulge);
      for (const double angle : {0.0, pi / 2, pi, -pi / 2}) {
        if (on_sweep(arc, angle, 0)) include(on_circle(arc.centre, arc.radius, angle));
      }
    }
  };
  for (const Ring& ring : region.solids) add(ring);
  for (const Ring& ring : region.openings) add(ring);
  return box;
}

// The triangulation of the region, the corners' grid and the mesher that
// refines it, kept from one size to the next, and the triangles of the last
// mesh given out in its order.
struct RegionMesher::State {
  State(const Region& region, double size, std::span<const Corner> corners, double reach, std::size_t limit)
      : grid(corners, reach), boundary(cut_into_chords(region, size)), limit(limit) {
    for (const std::vector<KernelPoint>& ring : boundary.rings) {
      triangulation.insert_constraint(ring.begin(), ring.end(), true);
    }
    mark_region(triangulation);
  }

  // Refines the triangulation to the size (and the sizes asked for at its
  // corners) and gives out its mesh; nothing where that passes the limit.
  std::optional<QuadraticMesh> refine(double size);

  CornerGrid grid;
  Boundary boundary;
  Triangulation triangulation;
  std::optional<CGAL::Delaunay_mesher_2<Triangulation, GradedCriteria>> mesher;
  double size = 0;
  std::size_t limit;
  std::vector<Face> faces;
};

RegionMesher::RegionMesher(const Region& region, double size, std::span<const Corner> corners, double reach,
                           std::size_t limit)
    : state_((open_standard_streams(), std::make_unique<State>(region, size, corners, reach, limit))) {}

RegionMesher::~RegionMesher() = default;

std::optional<QuadraticMesh> RegionMesher::refine(double size) { return state_->refine(size); }

std::optional<QuadraticMesh> RegionMesher::refine_chosen(std::span<const Choice> chosen) {
  for (const auto vertex : state_->triangulation.finite_vertex_handles()) {
    vertex->info().size = std::numeric_limits<double>::infinity();
  }
  for (const Choice& c : chosen) {
    const Face face = state_->faces.at(c.triangle);
    for (int i = 0; i < 3; ++i) face->vertex(i)->info().size = std::min(face->vertex(i)->info().size, c.size);
  }
  return state_->refine(state_->size);
}

std::optional<QuadraticMesh> RegionMesher::State::refine(double new_size) {
  size = new_size;
  if (!mesher) {
    mesher.emplace(triangulation, GradedCriteria(size, grid));
    mesher->init(true);
  } else {
    mesher->set_criteria(GradedCriteria(size, grid));
  }
  // One point at a time, the same points in the same order as
  // refine_mesh() inserts them, so that a mesh too large for the limit is
  // given up before it takes the memory. The triangles inside are counted
  // whenever all of them, outside and infinite ones too, have grown by what
  // was left to the limit at the last count (at least a slack of 1024: the
  // mesh may pass the limit by that much before it is given up).
  constexpr std::size_t slack = 1024;
  std::size_t count_at = 0;
  while (mesher->try_one_step_refine_mesh()) {
    const std::size_t all = triangulation.tds().number_of_faces();
    if (all < count_at) continue;
    std::size_t inside = 0;
    for (const Face face : triangulation.finite_face_handles()) inside += face->is_in_domain() ? 1 : 0;
    if (inside > limit) return std::nullopt;
    count_at = all + std::max(limit - inside, slack);
  }

  // The triangles and their corners, numbered.
  faces.clear();
  for (const Face face : triangulation.finite_face_handles()) {
    if (face->is_in_domain()) {
      face->info() = static_cast<int>(faces.size());
      faces.push_back(face);
    }
  }
  for (const auto vertex : triangulation.finite_vertex_handles()) vertex->info().index = no_index;
  QuadraticMesh mesh;
  std::vector<std::optional<std::size_t>> corner_arc;
  for (const Face face : faces) {
    for (int i = 0; i < 3; ++i) {
      const auto vertex = face->vertex(i);
      if (vertex->info().index != no_index) continue;
      vertex->info().index = mesh.nodes.size();
      mesh.nodes.push_back({vertex->point().x(), vertex->point().y()});
      corner_arc.emplace_back();
    }
  }

  // The sides: each gets its middle node once, from the first of its two
  // triangles; a side on the boundary may lie on an arc.
  struct Side {
    std::size_t a, b;
    std::optional<std::size_t> arc;
  };
  std::vector<Side> sides;
  std::vector<std::array<std::size_t, 3>> middles(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const Face face = faces[f];
    for (int i = 0; i < 3; ++i) {
      const Face other = face->neighbor(i);
      const bool inside = other->is_in_domain() && !triangulation.is_infinite(other);
      if (inside && static_cast<std::size_t>(other->info()) < f) {
        middles[f][static_cast<std::size_t>(i)] =
            middles[static_cast<std::size_t>(other->info())][static_cast<std::size_t>(other->index(face))];
        continue;
      }
      Side side{face->vertex(Triangulation::ccw(i))->info().index, face->vertex(Triangulation::cw(i))->info().index,
                {}};
      if (!inside) ++mesh.boundary_sides;
      if (!inside && !boundary.arcs.empty()) {
        side.arc = arc_of_side(boundary, mesh.nodes[side.a], mesh.nodes[side.b]);
        if (side.arc) corner_arc[side.a] = corner_arc[side.b] = side.arc;
      }
      middles[f][static_cast<std::size_t>(i)] = mesh.nodes.size() + sides.size();
      sides.push_back(side);
    }
  }
  for (std::size_t v = 0; v < corner_arc.size(); ++v) {
    if (corner_arc[v]) mesh.nodes[v] = onto_arc(boundary.arcs[*corner_arc[v]], mesh.nodes[v]);
  }
  for (const Side& side : sides) {
    const SectionPoint a = mesh.nodes[side.a], b = mesh.nodes[side.b];
    mesh.longest_side = std::max(mesh.longest_side, std::hypot(b.y - a.y, b.z - a.z));
    const SectionPoint middle{(a.y + b.y) / 2, (a.z + b.z) / 2};
    mesh.nodes.push_back(side.arc ? onto_arc(boundary.arcs[*side.arc], middle) : middle);
  }

  mesh.triangles.reserve(faces.size());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const Face face = faces[f];
    // The side between corners 0 and 1 is the one opposite corner 2.
    mesh.triangles.push_back({face->vertex(0)->info().index, face->vertex(1)->info().index,
                              face->vertex(2)->info().index, middles[f][2], middles[f][0], middles[f][1]});
  }
  return mesh;
}

}  // namespace korvan::torsion
