// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The library's side of the stresses that the evaluation shares: a section
// made ready for them together with its torsion values (one mesh, one
// factorisation for both), and the checks of the forces and of Poisson's
// ratio.
#pragma once

#include <optional>

#include "korvan/region.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace korvan::stress {

struct Prepared {
  // With shear: the torsion solver's outcome, its values with the shear
  // areas; without, empty.
  TorsionOutcome torsion;
  // Unless the solver found no values.
  std::optional<StressSection> section;
};

// A region that region_problem passed, made ready at a Poisson's ratio
// that poisson_problem passed; with shear meshed (the mesh as a drawing
// shows it into mesh_out where that is given), the solver's exceptions
// passed on.
[[nodiscard]] Prepared prepare(const Region& region, bool shear, double poisson, double tolerance,
                               TorsionMesh* mesh_out = nullptr);

[[nodiscard]] std::optional<StressProblem> poisson_problem(double poisson);
[[nodiscard]] std::optional<StressProblem> force_problem(const InternalForces& forces);
// Whether V_y, V_z or M_x is not 0: the section must be meshed.
[[nodiscard]] bool has_shear(const InternalForces& forces) noexcept;

}  // namespace korvan::stress
