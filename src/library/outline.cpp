// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The checks every outline starts with, and then the shape's record.
#include "korvan/outline.hpp"

#include <cmath>
#include <string>

#include "korvan/number_text.hpp"

namespace korvan {

// Vets the given dimensions, lets the shape draw itself, then turns a refusal left in the builder
// into the returned problem. build_outline quotes offending values through named, which reads the
// builder's own given_ by index, so the builder must hold the same shape and dimensions as the
// call.
std::string OutlineBuilder::named(std::size_t i) const {
  return std::string(shape_->dimensions[i].name) + " = " + shortest_text(given_[i]);
}

std::optional<OutlineProblem> build_outline(const Shape& shape, std::span<const float> d, OutlineBuilder& builder) {
  if (d.size() != shape.dimensions.size()) {
    return OutlineProblem{OutlineFault::wrong_count, std::to_string(d.size()) + " dimensions given, " +
                                                         std::string(shape.name) + " has " +
                                                         std::to_string(shape.dimensions.size())};
  }
  const auto named = [&](std::size_t i) { return builder.named(i); };
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (!shape.dimensions[i].required) continue;
    // Tested before the sign, since positive infinity would pass the check for greater than 0.
    if (!std::isfinite(d[i])) return OutlineProblem{OutlineFault::not_finite, named(i) + " is not a finite number"};
    if (!(d[i] > 0)) return OutlineProblem{OutlineFault::not_positive, named(i) + " is not greater than 0"};
  }
  // The shape reports a contradiction by leaving a refusal in the builder, so that is read only
  // afterwards.
  shape.outline(builder);
  if (builder.refusal()) return OutlineProblem{OutlineFault::inconsistent, *builder.refusal()};
  return std::nullopt;
}

}  // namespace korvan
