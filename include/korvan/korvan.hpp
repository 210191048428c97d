// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan's library, every public header in one.
//
// How every public header of korvan reports what it cannot do:
//   - A lookup by name returns a pointer to a static record, nullptr when
//     there is none (find_shape, find_section).
//   - A check returns std::optional<SomethingProblem>: nothing when the input
//     passes, otherwise the first problem, which carries its message
//     (check_geometry, region_problem, shape_record_problem).
//   - A computation that may find no answer for its input returns a small
//     struct holding either the value or the problem: two std::optionals,
//     exactly one of them set (TorsionOutcome, OutlineOutcome,
//     ShapeRegionOutcome); never a status field inside the value, never a
//     bare optional without a reason.
//   - Exceptions (std::invalid_argument) only for a caller's broken
//     precondition, such as a wrong number of dimensions, said at the
//     function.
//   - A calculation that cannot fail returns a plain value, with infinities
//     and not-a-number where IEEE arithmetic gives them, as documented at the
//     function (compute, region_properties).
#pragma once

#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/sections.hpp"
#include "korvan/shapes.hpp"
#include "korvan/single_range.hpp"
#include "korvan/sizing.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"
