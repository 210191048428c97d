// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Whether a shape's dimensions describe a section that exists. The
// calculations (korvan/sections.hpp, korvan/shapes.hpp) check nothing and
// compute whatever they are given; korvan's command line checks these rules
// before it computes, and so can any other program that takes dimensions
// from people or files.
//
// Two kinds of rule, checked in this order:
//   - each dimension on its own: a required dimension is finite and greater
//     than 0; one that is not required (the trapezoid's e, which no result
//     uses) is finite and at least 0;
//   - the shape's own rules between its dimensions, such as the tube's d < D.
// Every rule is a strict or non-strict comparison of single-precision
// dimensions, evaluated exactly (in double precision where a dimension is
// doubled); no tolerance is added.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "korvan/shapes.hpp"

namespace korvan {

// GeometryRule (korvan/shapes.hpp): a rule between dimensions of one shape,
// held in the shape's record.

// The shape's own rules (its record's rules), in the order they are checked;
// empty for a shape that has none (circle, rectangle, triangle, trapezoid).
[[nodiscard]] std::span<const GeometryRule> geometry_rules(const Shape& shape) noexcept;

// The rule for one dimension on its own, in words: "finite and greater than
// 0" for a required dimension, "finite and at least 0" for one that is not.
[[nodiscard]] std::string_view dimension_rule(const DimensionInfo& dimension) noexcept;
// Whether the value keeps that rule (not-a-number never does).
[[nodiscard]] bool dimension_allowed(const DimensionInfo& dimension, float value) noexcept;

// The first rule a set of dimensions breaks.
struct GeometryProblem {
  // The first dimension, in the shape's order, that breaks its own rule;
  // empty when every dimension keeps it.
  std::optional<std::size_t> dimension;
  // Otherwise the first of the shape's rules that is broken.
  const GeometryRule* rule = nullptr;
  // What describe_geometry_problem says of it.
  std::string message;
};

// Nothing when the dimensions, in the shape's order, keep every rule;
// otherwise the first rule broken, with its message: each dimension on its own first, in the
// shape's order, then the shape's rules in their order. Throws
// std::invalid_argument when the number of values is not the shape's number
// of dimensions.
[[nodiscard]] std::optional<GeometryProblem> check_geometry(const Shape& shape,
                                                            std::span<const float> dimensions);

// One line that says what is wrong, naming each dimension concerned with its
// value (the shortest text that reads back to the same single-precision
// value), for example "b=-5: every dimension must be finite and greater than
// 0" or "d=120, D=100: the inner diameter must be smaller than the outer
// diameter (d < D)".
[[nodiscard]] std::string describe_geometry_problem(const Shape& shape,
                                                    std::span<const float> dimensions,
                                                    const GeometryProblem& problem);

}  // namespace korvan
