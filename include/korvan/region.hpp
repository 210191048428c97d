// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry engine: a section as a region bounded by straight edges and
// circular arcs, and every geometric property of it, each an exact integral
// over the boundary (Green's theorem) evaluated in double precision. No mesh
// and no numerical quadrature: a polygon's and a circle's values are their
// closed forms.
//
// Coordinates are millimetres [mm] in the orientation of the manual's
// sketches: y to the right, z upward (as in korvan/outline.hpp). A region may
// lie anywhere; the centroid is given from the lower left corner of its
// bounding box.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/outline.hpp"
#include "korvan/shapes.hpp"

namespace korvan {

// One corner of a ring and the edge that leaves it for the next corner (the
// last corner's edge returns to the first). The edge is straight when bulge
// is 0, otherwise a circular arc: bulge = tan(theta / 4), theta the angle the
// arc turns through, positive when it turns counter-clockwise (to the left
// going from this corner to the next). A half circle has bulge +1 or -1; an
// arc turns through less than a full circle, so a whole circle is two arcs.
struct RingVertex {
  SectionPoint point;
  double bulge = 0;
};

// A closed boundary: its corners in order, either direction, the last not
// repeated.
using Ring = std::vector<RingVertex>;

// Solid rings less the opening rings cut out of them. Every ring is simple
// (no edge crosses another edge of any ring), the solids do not overlap, and
// every opening lies inside a solid; region_problem checks this.
struct Region {
  std::vector<Ring> solids;
  std::vector<Ring> openings;
};

// A ring of straight edges through these corners.
[[nodiscard]] Ring polygon_ring(std::span<const SectionPoint> corners);
// A whole circle by its centre and diameter (two half-circle arcs).
[[nodiscard]] Ring circle_ring(SectionPoint centre, double diameter);

// A region from rings given without saying which are openings: a ring that
// lies inside an odd number of the other rings is an opening, every other
// ring a solid (rings must not cross; see region_problem).
[[nodiscard]] Region region_from_rings(std::vector<Ring> rings);

// A shape's region, or why its dimensions describe none: exactly one is set.
struct ShapeRegionOutcome {
  std::optional<Region> region;
  std::optional<OutlineProblem> problem;
};

// The exact outline of a shape at its true size (section_outline with no
// minimum part thickness), or the problem that keeps the section from being
// drawn.
[[nodiscard]] ShapeRegionOutcome shape_region(const Shape& shape, std::span<const float> dimensions);

// Why a region is not a section.
enum class RegionFault {
  not_finite,       // a coordinate or bulge is an infinity or not a number
  too_few_corners,  // a ring of straight edges with fewer than 3 corners, or any ring with fewer than 2
  crossing,         // an edge crosses or touches another edge not next to it
  zero_area,        // a ring, or the whole region, encloses no area
  outside,          // an opening that is not inside a solid, or solids that overlap
};

struct RegionProblem {
  RegionFault fault = RegionFault::zero_area;
  // Which rings and edges: rings are counted in the order given, solids
  // first, then openings (for region_from_rings: the order of its rings);
  // edge i runs from corner i to corner i + 1. For crossing, the second pair
  // is the other edge; otherwise it repeats the first.
  std::size_t ring = 0, edge = 0;
  std::size_t other_ring = 0, other_edge = 0;
  // One line in English, rings, edges and corners counted from 1 there:
  // "ring 1, edge 3 crosses ring 2, edge 1". Two corners in a row at the same
  // point make an edge of no length, a crossing of that edge and the next.
  std::string message;
};

// The first problem of a region, or nothing when it is a section. The checks
// run in the order of RegionFault, each over every ring before the next; for
// not_finite, edge is the corner at fault; for too_few_corners, zero_area and
// outside, edge is 0. Positions closer than 1e-12 of the region's size count
// as one; a coordinate beyond 1e60 counts as not finite (its moments would
// overflow). Whether any edges cross takes O(n log n) for n edges (a sweep
// line); only where some do, the search for the first pair compares the
// edges that share the cells of a uniform grid, up to the first edge of a
// pair the sweep found: slower where many long edges crowd the same place.
[[nodiscard]] std::optional<RegionProblem> region_problem(const Region& region);
// The first problem of rings given as for region_from_rings, counted in their
// order: the same checks except the nesting, which cannot go wrong there.
[[nodiscard]] std::optional<RegionProblem> rings_problem(std::span<const Ring> rings);
// Told now and then, during the search for the first crossing, what share of
// it is done (0 to 1), for a client that shows the progress of a long check.
using CheckProgress = std::function<void(double share)>;
// rings_problem, telling the progress of a long search.
[[nodiscard]] std::optional<RegionProblem> rings_problem(std::span<const Ring> rings, const CheckProgress& progress);

// Steel [kg/m^3], the density unless another is given.
inline constexpr double steel_density = 7850;
// The densities korvan takes: korvan/evaluation.hpp's check_density.

// Every geometric property of a region, in double precision; every moment is
// about the centroid. Shown values are rounded once to single precision.
struct SectionProperties {
  double A = 0;       // area [mm^2]
  double U = 0;       // perimeter of the solids' boundaries, openings left out [mm]
  double G = 0;       // mass per metre [kg/m]: A * density
  double y_s = 0;     // the centroid from the left edge of the bounding box [mm]
  double z_s = 0;     // the centroid from the bottom edge of the bounding box [mm]
  double I_y = 0;     // integral of z^2 dA [mm^4]
  double I_z = 0;     // integral of y^2 dA [mm^4]
  double I_yz = 0;    // integral of y*z dA [mm^4]; 0 when at most 1e-12 (I_y + I_z) in magnitude
  double I_1 = 0;     // the larger principal moment [mm^4]
  double I_2 = 0;     // the smaller principal moment [mm^4]
  // Degrees from the y axis to the axis of I_1, counter-clockwise, in
  // (-90, 90]; where I_yz is 0: 0 when I_y >= I_z (or they differ by at most
  // 1e-12 (I_y + I_z)), else 90.
  double alpha = 0;
  double I_p = 0;     // I_y + I_z [mm^4]
  double W_el_y = 0;  // I_y / the largest distance of a point from the y axis [mm^3]
  double W_el_z = 0;  // I_z / the largest distance of a point from the z axis [mm^3]
  double W_pl_y = 0;  // integral of |z - z_p| dA, z_p halving the area [mm^3]
  double W_pl_z = 0;  // integral of |y - y_p| dA, y_p halving the area [mm^3]
  double i_y = 0;     // sqrt(I_y / A) [mm]
  double i_z = 0;     // sqrt(I_z / A) [mm]
};

// The properties of a region that region_problem accepts (otherwise the
// values are whatever the integrals give). density [kg/m^3].
[[nodiscard]] SectionProperties region_properties(const Region& region, double density = steel_density);

// One property: its key for machine output and result lines, its unit, a
// line of description, and where it is in SectionProperties.
struct PropertyInfo {
  std::string_view key;   // "A", "W_pl_y"
  std::string_view unit;  // "mm^2", "kg/m", "deg"
  std::string_view description;
  double SectionProperties::*value;
  // 0 for every symmetric section (I_yz, alpha); any other property of a
  // section of positive size is not.
  bool may_be_zero = false;
};

// Every property in the order korvan shows them: A, U, G, y_s, z_s, I_y,
// I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z.
[[nodiscard]] std::span<const PropertyInfo> property_infos() noexcept;

}  // namespace korvan
