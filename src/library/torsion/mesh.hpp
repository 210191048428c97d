// The region as a mesh of quadratic triangles (the mesher's side of the
// torsion solver; only mesh.cpp knows the mesher).
#pragma once

#include <array>
#include <cstddef>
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

// The corners where the boundary turns by more than a rounding error
// (straight edges and arcs alike; a tangent fillet is no corner), and
// whether one of them turns into the material, a re-entrant corner where
// the stress is infinite.
struct Corner {
  SectionPoint point;
  bool reentrant = false;
};
struct Corners {
  std::vector<Corner> sharp;
  bool reentrant = false;
};
[[nodiscard]] Corners sharp_corners(const Region& region);

// The lower left and upper right corners of the region's bounding box, arcs
// included.
struct Box {
  SectionPoint low, high;
};
[[nodiscard]] Box bounding_box(const Region& region);

// A mesh of the region whose triangles have no side longer than size, and
// shorter ones within the reach of the corners given (size times the square
// root of the distance over the reach at a convex corner, times the
// distance over the reach at a re-entrant one, down to size / 64), every
// angle above about 20 degrees where the region's own corners allow it. Arcs are cut into chords
// that follow them closely enough for the chords' corners and middles to
// lie on the arc.
[[nodiscard]] QuadraticMesh mesh_region(const Region& region, double size,
                                        std::span<const Corner> corners, double reach);

}  // namespace korvan::torsion
