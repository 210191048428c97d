// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The region as a mesh of quadratic triangles (the mesher's side of the
// torsion solver; only mesh.cpp knows the mesher).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "korvan/region.hpp"

namespace korvan::torsion {

// Six nodes of a triangle: the corners counter-clockwise, then the middles
// of the sides 0-1, 1-2 and 2-0. A side on an arc has its middle node on the
// arc, and its corners too.
using Triangle = std::array<std::size_t, 6>;

struct QuadraticMesh {
  std::vector<SectionPoint> nodes;
  std::vector<Triangle> triangles;
  double longest_side = 0;  // between two corners [mm]
  std::size_t boundary_sides = 0;  // sides on the rings
};

// A circular arc of a ring: its centre and radius, the angle at its first
// corner and the angle it turns through (positive counter-clockwise).
struct Arc {
  SectionPoint centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

// The arc of the edge from a to b with this bulge (not 0).
[[nodiscard]] Arc arc_of_edge(SectionPoint a, SectionPoint b, double bulge);

// The corners where the boundary turns by a visible angle, more than
// visible_turn (straight edges and arcs alike; a tangent fillet is no
// corner), each re-entrant where it turns into the material (the mesh is
// graded towards them, the finer at a re-entrant one), and whether one of
// them is re-entrant: there the stress is infinite. A smaller turn is left
// to the reading's rounding (a circle of many corners read in single
// precision turns a little inwards at thousands of them) or is a dent so
// shallow that its stress stays finite in practice; grading towards the
// hundred thousand corners of such a circle took minutes, for nothing.
inline constexpr double visible_turn = 0.017453292519943295;  // 1 degree [rad]
struct Corner {
  SectionPoint point;
  bool reentrant = false;
};
struct Corners {
  std::vector<Corner> sharp;
  bool reentrant = false;
};
[[nodiscard]] Corners sharp_corners(const Region& region);

// The number of separate parts of the mesh (triangles joined by a side or a
// corner belong to one part) and each node's part, numbered from 0 in the
// order of the nodes.
struct MeshParts {
  std::size_t count = 0;
  std::vector<std::size_t> of_node;
};
[[nodiscard]] MeshParts mesh_parts(const QuadraticMesh& mesh);

// The lower left and upper right corners of the region's bounding box, arcs
// included.
struct Box {
  SectionPoint low, high;
};
[[nodiscard]] Box bounding_box(const Region& region);

// Meshes of the region whose triangles have no side longer than a size, and
// shorter ones within the reach of the corners given (the size times the
// square root of the distance over the reach at a convex corner, times the
// distance over the reach at a re-entrant one, down to a 64th of it), every
// angle above about 20 degrees where the region's own corners allow it. Each
// mesh refines the one before: the triangulation is kept and only split
// further. A refinement that would give more triangles than the limit
// (passing it by at most a thousand or so) stops there and gives no mesh;
// the mesher is of no further use then. Arcs are cut into chords no longer than half the first
// size, whose corners lie on the arc and which stay within a quarter of the
// arc's clearance (its distance from the rest of the boundary: the chords of
// a thin tube's outside must not cross those of its inside); the corners and
// middles of the triangles' sides on an arc are put onto it.
class RegionMesher {
 public:
  RegionMesher(const Region& region, double first_size, std::span<const Corner> corners, double reach,
               std::size_t limit);
  RegionMesher(const RegionMesher&) = delete;
  RegionMesher& operator=(const RegionMesher&) = delete;
  ~RegionMesher();

  // The mesh for this size, no larger than the sizes before.
  [[nodiscard]] std::optional<QuadraticMesh> refine(double size);

  // The mesh with chosen triangles of the last one split: every triangle at
  // a corner of a chosen one gets sides no longer than the size asked for
  // it; the rest stays as it is unless the shape bound splits it. The size
  // of the last refine() still holds everywhere.
  struct Choice {
    std::size_t triangle;  // its place in the last mesh
    double size;           // [mm]
  };
  [[nodiscard]] std::optional<QuadraticMesh> refine_chosen(std::span<const Choice> chosen);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvan::torsion
