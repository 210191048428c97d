// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The torsion solver's finest mesh and its warping function, the stiffness
// matrix's factorisation kept with it, for what else is solved on that mesh
// (the flexure functions).
#pragma once

#include "korvan/region.hpp"
#include "korvan/torsion.hpp"
#include "torsion/mesh.hpp"
#include "torsion/warping.hpp"

namespace korvan::torsion {

struct TorsionSolution {
  TorsionOutcome outcome;
  QuadraticMesh mesh;   // empty with a problem
  WarpingField field;   // its stiffness set where there are values
  Box box;              // the region's bounding box
};

// region_torsion's outcome with the finest mesh and its field; the mesh as
// a drawing shows it into mesh_out where that is given.
[[nodiscard]] TorsionSolution solve_torsion(const Region& region, double tolerance, TorsionMesh* mesh_out = nullptr);

}  // namespace korvan::torsion
