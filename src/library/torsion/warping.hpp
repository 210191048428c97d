// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Saint-Venant's warping function on a mesh of quadratic triangles (the
// solver's side of the torsion solver; only warping.cpp knows the solver).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "korvan/outline.hpp"
#include "torsion/mesh.hpp"

namespace korvan::torsion {

// The mesh's stiffness matrix as the warping function was solved with it
// (one node held at 0), factorised, kept to solve for further loads.
class Stiffness {
 public:
  struct Factors;
  explicit Stiffness(std::unique_ptr<Factors> factors);
  Stiffness(const Stiffness&) = delete;
  Stiffness& operator=(const Stiffness&) = delete;
  ~Stiffness();

  // The values at the nodes for a load at the nodes that sums to 0.
  [[nodiscard]] std::vector<double> solve(std::span<const double> load) const;

 private:
  std::unique_ptr<Factors> factors_;
};

// The warping function at the nodes, for rotation about the origin, and J.
struct WarpingField {
  SectionPoint origin;
  std::vector<double> omega;
  double J = 0;  // torsion constant [mm^4]
  std::shared_ptr<const Stiffness> stiffness;  // where solve_warping was asked to keep it
};

// Solves for the warping function with coordinates from origin (any point:
// J does not depend on it; one near the region keeps the sums exact). The
// mesh has at least one triangle.
[[nodiscard]] WarpingField solve_warping(const QuadraticMesh& mesh, SectionPoint origin, bool keep_stiffness = false);

// What else the warping function gives, in the mesh's coordinates.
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
