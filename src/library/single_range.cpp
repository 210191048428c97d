// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/single_range.hpp"

#include <cmath>
#include <limits>

#include "korvan/number_text.hpp"

namespace korvan {

// Sorts a float by magnitude, with infinities and NaN as beyond and zero and subnormals as below,
// and finds the dimension to name for such a result.
SingleRange single_range(float value) noexcept {
  if (!std::isfinite(value)) return SingleRange::beyond;
  return std::isnormal(value) ? SingleRange::inside : SingleRange::below;
}

// Takes the largest required magnitude when beyond, otherwise the smallest. The strict comparison
// keeps the earlier of equals: 3, -8, 8 give index 1 when beyond.
std::optional<std::size_t> range_culprit(const Shape& shape, std::span<const float> dimensions,
                                         bool beyond) noexcept {
  std::optional<std::size_t> culprit;
  for (std::size_t i = 0; i < shape.dimensions.size() && i < dimensions.size(); ++i) {
    if (!shape.dimensions[i].required) continue;
    const float size = std::fabs(dimensions[i]);
    const bool more = culprit && (beyond ? size > std::fabs(dimensions[*culprit])
                                         : size < std::fabs(dimensions[*culprit]));
    if (!culprit || more) culprit = i;
  }
  return culprit;
}

}  // namespace korvan
