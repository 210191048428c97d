// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What every shape's record is written with: the record types of
// korvan/shapes.hpp, the builder of its outline, and the results of a
// calculation as the table returns them.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "korvan/sections.hpp"
#include "korvan/shapes.hpp"
#include "korvan/outline.hpp"
#include "shapes/outline_parts.hpp"

namespace korvan::shape_records {

using Dims = std::span<const float>;

// The values of one calculation, in the shape's result order.
inline ResultValues result_values(std::initializer_list<float> list) {
  ResultValues v;
  for (const float x : list) v.values[v.count++] = x;
  return v;
}

}  // namespace korvan::shape_records
