// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How far a value misses a requirement, to tell the best of the values that
// fail.
#pragma once

#include <cmath>
#include <limits>

#include "korvan/sizing.hpp"

namespace korvan::sizing_detail {

// The logarithm of the ratio of the value and the required value where
// both are positive (a value 10 times too small misses as much as one 10
// times too large), otherwise the difference relative to the required
// value; 0 where the requirement holds, an infinity for not-a-number.
[[nodiscard]] inline double shortfall(const Requirement& requirement, float value) noexcept {
  if (std::isnan(value)) return std::numeric_limits<double>::infinity();
  if (requirement.holds(value)) return 0;
  const double f = value;
  const double limit = requirement.value;
  if (f > 0 && limit > 0) return std::fabs(std::log(f / limit));
  const double scale = limit != 0 ? std::fabs(limit) : 1.0;
  return std::fabs(f - limit) / scale;
}

}  // namespace korvan::sizing_detail
