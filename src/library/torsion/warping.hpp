// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Saint-Venant's warping function on a mesh of quadratic triangles (the
// solver's side of the torsion solver; only warping.cpp knows the solver).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "korvan/outline.hpp"
#include "torsion/mesh.hpp"

namespace korvan::torsion {

// The mesh's stiffness matrix as the warping function was solved with it
// (the first node of each part held at 0), factorised, kept to solve for
// further loads.
class Stiffness {
 public:
  struct Factors;
  explicit Stiffness(std::unique_ptr<Factors> factors);
  Stiffness(const Stiffness&) = delete;
  Stiffness& operator=(const Stiffness&) = delete;
  ~Stiffness();

  // The values at the nodes for a load at the nodes that sums to 0 over
  // each part.
  [[nodiscard]] std::vector<double> solve(std::span<const double> load) const;

 private:
  std::unique_ptr<Factors> factors_;
};

// The warping function at the nodes, for rotation about the origin, and J;
// each separate part of the mesh warps on its own, and J is the sum of
// theirs.
struct WarpingField {
  SectionPoint origin;
  std::vector<double> omega;
  double J = 0;  // torsion constant [mm^4]
  MeshParts parts;
  std::shared_ptr<const Stiffness> stiffness;  // where solve_warping was asked to keep it
};

// Solves for the warping function with coordinates from origin (any point:
// J does not depend on it; one near the region keeps the sums exact), or
// nothing where the equations cannot be solved on this mesh (a pivot of 0,
// or a J that is not a finite number). The mesh has at least one triangle.
// keep_stiffness: keep the factorised matrix with the field.
[[nodiscard]] std::optional<WarpingField> solve_warping(const QuadraticMesh& mesh, SectionPoint origin,
                                                        bool keep_stiffness = false);

// What else the warping function gives, in the mesh's coordinates. Of
// separate parts, each warps with a mean of 0 over itself (no part carries
// an axial force of its own); the shear centre is the pole about which
// they twist together, the one whose warping is orthogonal to y and z
// measured in each part from that part's centroid, and I_w the sum of the
// parts' integrals of the square of that warping (each part's own and its
// bending as it moves with the twist). Of one part these are the usual
// shear centre and warping constant.
struct Warping {
  double A = 0;                  // the mesh's area [mm^2]
  SectionPoint centroid;         // [mm]
  SectionPoint shear_centre;     // [mm]
  double I_w = 0;                // warping constant about the shear centre [mm^6]
  double max_stress_factor = 0;  // the largest |grad(omega) + (-z, y)| over the nodes [mm]
};

[[nodiscard]] Warping integrate_warping(const QuadraticMesh& mesh, const WarpingField& field);

// Each triangle's estimated error, squared: its area times the mean square
// of the difference between its own shear stress at its six nodes and the
// mean stress of all triangles at each of them (the stress jumps from one
// triangle to the next where the mesh is too coarse for it). They add up to
// about the square of the error of grad(omega) over the region, which is
// the error of J.
[[nodiscard]] std::vector<double> stress_errors(const QuadraticMesh& mesh, const WarpingField& field);

}  // namespace korvan::torsion
