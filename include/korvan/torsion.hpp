// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Saint-Venant torsion and warping of any region by finite elements: the
// torsion constant, the torsion section modulus, the shear centre and the
// warping constant about it.
//
// The warping function omega solves Laplace's equation in the region with
// d(omega)/dn = z*n_y - y*n_z on every boundary, openings included. It is
// found on a mesh of quadratic (6-node) triangles whose edges on arcs follow
// the arc, refined until the torsion constant changes by less than the
// tolerance between two meshes: everywhere while the mesh is small, beyond
// 50 000 triangles only where the estimated error of the stress is. No mesh
// has more than 400 000 triangles (a run stays well below 1 GB of memory).
//
// A region of separate parts: each part warps on its own and J is the sum
// of the parts' J. Each part's warping has a mean of 0 over it (no part
// carries an axial force of its own), the shear centre is the pole about
// which the parts twist together whose warping, measured in each part from
// that part's centroid, is orthogonal to y and z (the pole of the least
// I_w), and I_w the integral of its square over all parts: each part's own
// and its bending as it moves with the twist about that pole (two flanges
// without their web give 2 * I_flange * (h/2)^2). Of one part these are the
// usual values.
//
// Coordinates and orientation as in korvan/region.hpp: millimetres, y to the
// right, z upward; the shear centre from the lower left corner of the
// region's bounding box, as the centroid of SectionProperties.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/region.hpp"
#include "korvan/shapes.hpp"

namespace korvan {

// The relative change of J between two refinements below which the mesh is
// fine enough, unless another is given.
inline constexpr double default_mesh_tolerance = 1e-5;
// The tolerances the clients take (the solver itself takes any finite one
// above 0): korvan/evaluation.hpp's check_mesh_tolerance.

struct TorsionProperties {
  double J = 0;  // torsion constant [mm^4]: integral of y^2 + z^2 + y*d(omega)/dz - z*d(omega)/dy dA
  // Torsion section modulus [mm^3], tau_max = T / W_t: J over the largest
  // shear-stress factor |grad(omega) + (-z, y)|. Nothing where the boundary
  // has a sharp re-entrant corner, one that turns into the material by more
  // than 1 degree: the stress there is infinite. (A smaller turn, the
  // rounding of a reading or a dent, leaves a stress that is finite in
  // practice.)
  std::optional<double> W_t;
  double y_m = 0;  // the shear centre from the left edge of the bounding box [mm]
  double z_m = 0;  // the shear centre from the bottom edge of the bounding box [mm]
  double I_w = 0;  // warping constant about the shear centre [mm^6]: integral of omega^2 dA,
                   // omega orthogonal to 1, y and z
  // The shear areas [mm^2] of the flexure functions on the same mesh
  // (korvan/stress.hpp's ShearAreas), where they were solved for: the
  // evaluation (korvan/evaluation.hpp) does; region_torsion does not.
  std::optional<double> A_s_y, A_s_z;
  std::size_t elements = 0;  // triangles of the finest mesh, the one the values come from
  std::size_t nodes = 0;     // its nodes (corners and mid-sides)
  // The relative change of J from the mesh before it; not converged, the
  // last change at a level that refined the boundary too (infinity when
  // there was none: J may still move by any amount).
  double change = 0;
  bool converged = false;  // change is below the tolerance (false: the largest mesh was reached)
};

// Why there are no torsion values.
struct TorsionProblem {
  // The region's first problem, when region_problem found one.
  std::optional<RegionProblem> region;
  // One line in English: region's message, or why there is no region.
  std::string message;
};

// Either the values or the problem.
struct TorsionOutcome {
  std::optional<TorsionProperties> properties;
  std::optional<TorsionProblem> problem;  // set exactly when properties is not
};

// The torsion values of a region. A region that region_problem rejects is a
// problem, never repaired; so is one too thin for its size (the first mesh
// that resolves its thinnest part passes 400 000 triangles: a tube of D/t
// in the tens of thousands, a sliver triangle 1000 long and 0.001 high) or
// one whose equations fail, with a message that says so; nothing throws
// but for the tolerance. tolerance: the relative change of J that ends the
// refinement, finite and above 0 (otherwise std::invalid_argument is thrown).
[[nodiscard]] TorsionOutcome region_torsion(const Region& region, double tolerance = default_mesh_tolerance);

// The finest mesh, the one the values come from, as a drawing shows it: its
// triangles' corners [mm, in the region's coordinates; those on an arc lie
// on it] and the triangles by their corners, counter-clockwise. (The
// quadratic triangles' mid-side nodes are left out.)
struct TorsionMesh {
  std::vector<SectionPoint> nodes;
  std::vector<std::array<std::size_t, 3>> triangles;
};

// region_torsion's outcome and, where there are values, the mesh they come
// from (empty with a problem).
struct MeshedTorsion {
  TorsionOutcome outcome;
  TorsionMesh mesh;
};
[[nodiscard]] MeshedTorsion region_torsion_mesh(const Region& region, double tolerance = default_mesh_tolerance);

// The torsion values of a shape's exact outline (shape_region); a problem
// when the dimensions give no section. The solver's own problems start with
// the shape's name ("rohr: the section is too thin ...").
[[nodiscard]] TorsionOutcome shape_torsion(const Shape& shape, std::span<const float> dimensions,
                                           double tolerance = default_mesh_tolerance);

}  // namespace korvan
