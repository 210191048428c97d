// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Where a value lies against the range of normal single-precision numbers,
// which every korvan result and property is shown in (korvan/evaluation.hpp
// words a value outside it).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvan/shapes.hpp"

namespace korvan {

enum class SingleRange {
  inside,  // a normal number
  beyond,  // an infinity or not a number
  below,   // 0 or subnormal
};

[[nodiscard]] SingleRange single_range(float value) noexcept;

// The required dimension that takes a value out of the range: the largest
// one for a value beyond it, the smallest for one below; the first of
// equals. Nothing for a shape without required dimensions.
[[nodiscard]] std::optional<std::size_t> range_culprit(const Shape& shape, std::span<const float> dimensions,
                                                       bool beyond) noexcept;

// The first value beyond the range or, failing that, the first below it
// that may not be 0 (may_be_zero(i) false); nothing when every value is
// inside.
struct OutOfRange {
  std::size_t index = 0;
  bool beyond = false;
};
template <typename MayBeZero>
[[nodiscard]] std::optional<OutOfRange> first_out_of_range(std::span<const float> values, MayBeZero may_be_zero) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (single_range(values[i]) == SingleRange::beyond) return OutOfRange{i, true};
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (single_range(values[i]) == SingleRange::below && !may_be_zero(i)) return OutOfRange{i, false};
  }
  return std::nullopt;
}

}  // namespace korvan
