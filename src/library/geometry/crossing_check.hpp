// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The checks of region_problem and rings_problem with a choice of how the
// crossing check finds the pairs of edges to compare: by the sweep (what the
// public functions use) or by comparing every pair with every other, the
// slow and plain way that defines the answer. Both report the first pair of
// edges that meet in the order of rings and edges; the tests compare them.
#pragma once

#include <optional>
#include <span>

#include "korvan/region.hpp"

namespace korvan::geometry {

enum class CrossingSearch {
  sweep,       // a sweep line finds whether any edges meet; only then the pairs are searched for the first
  every_pair,  // every pair of edges whose boxes overlap, in order (quadratic)
};

[[nodiscard]] std::optional<RegionProblem> region_problem(const Region& region, CrossingSearch search,
                                                          const CheckProgress* progress = nullptr);
[[nodiscard]] std::optional<RegionProblem> rings_problem(std::span<const Ring> rings, CrossingSearch search,
                                                         const CheckProgress* progress = nullptr);

}  // namespace korvan::geometry
