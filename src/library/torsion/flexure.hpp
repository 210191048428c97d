// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Saint-Venant's flexure problem on the torsion solver's mesh: the shear
// stresses of the shear forces, solved with the warping function's
// factorised stiffness matrix, and the shear stresses at any point of the
// mesh.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "korvan/outline.hpp"
#include "torsion/mesh.hpp"
#include "torsion/warping.hpp"

namespace korvan::torsion {

// The shear stresses (tau_y, tau_z) [N/mm^2] at each node of the mesh, the
// mean of the triangles that meet there, for a unit of each load: V_y = 1 N
// and V_z = 1 N through the shear centre, M_x = 1 N*mm; and the shear areas
// [mm^2] of the energy of the first two.
struct UnitShearStresses {
  std::vector<SectionPoint> V_y, V_z, M_x;
  double A_s_y = 0, A_s_z = 0;
};

// Solves the flexure problem for both shear forces on the mesh the field was
// solved on (its stiffness kept). shear_centre [mm, in the mesh's
// coordinates]: the shear forces' stresses are those with no moment about
// it. poisson: Poisson's ratio.
[[nodiscard]] UnitShearStresses unit_shear_stresses(const QuadraticMesh& mesh, const WarpingField& field,
                                                    SectionPoint shear_centre, double poisson);

// Finds the triangle of a point and interpolates the nodes' values there
// with the quadratic shape functions.
class MeshLocator {
 public:
  explicit MeshLocator(const QuadraticMesh& mesh);

  // The triangle a point lies in and its coordinates on the reference
  // triangle; for a point just outside the mesh (between an arc and its
  // triangles' sides), the nearest triangle's, pulled onto it.
  struct Place {
    std::size_t triangle = 0;
    double xi = 0, eta = 0;
  };
  [[nodiscard]] Place locate(SectionPoint p) const;

  [[nodiscard]] SectionPoint interpolate(const Place& place, std::span<const SectionPoint> values) const;

 private:
  [[nodiscard]] std::vector<std::size_t> candidates(SectionPoint p) const;

  const QuadraticMesh* mesh_;
  double y0_ = 0, z0_ = 0, cell_ = 1;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

}  // namespace korvan::torsion
