// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/dimension_rules.hpp"

#include <cmath>
#include <stdexcept>

#include "korvan/number_text.hpp"

namespace korvan {

namespace {

using Dims = std::span<const float>;

// "name=value" with the shortest text that reads back to the value.
void append_assignment(std::string& text, std::string_view name, float value) {
  text += name;
  text += '=';
  text += shortest_text(value);
}

}  // namespace

std::span<const GeometryRule> geometry_rules(const Shape& shape) noexcept { return shape.rules; }

std::string_view dimension_rule(const DimensionInfo& dimension) noexcept {
  return dimension.required ? "finite and greater than 0" : "finite and at least 0";
}

// The finite test comes first because an infinity would pass either comparison. A required
// dimension of 0 fails, an optional one of 0 passes, and so does an optional -0, which compares
// equal to 0.
bool dimension_allowed(const DimensionInfo& dimension, float value) noexcept {
  if (!std::isfinite(value)) return false;
  return dimension.required ? value > 0.0F : value >= 0.0F;
}

// Each dimension is tested alone before the first rule runs, so the rules are given finite values
// only, none of them negative. The first problem found is the one returned. A wrong count throws
// instead, being a mistake of the caller and not of the section.
std::optional<GeometryProblem> check_geometry(const Shape& shape, std::span<const float> dimensions) {
  if (dimensions.size() != shape.dimensions.size()) {
    throw std::invalid_argument("korvan::check_geometry: wrong number of dimensions for " +
                                std::string(shape.name));
  }
  // The message is built from the index or the rule already set in the problem, so those come
  // first.
  const auto described = [&](GeometryProblem problem) {
    problem.message = describe_geometry_problem(shape, dimensions, problem);
    return problem;
  };
  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    if (!dimension_allowed(shape.dimensions[i], dimensions[i])) return described(GeometryProblem{i, nullptr, {}});
  }
  for (const GeometryRule& rule : geometry_rules(shape)) {
    if (!rule.holds(dimensions)) return described(GeometryProblem{std::nullopt, &rule, {}});
  }
  return std::nullopt;
}

std::string describe_geometry_problem(const Shape& shape, std::span<const float> dimensions,
                                      const GeometryProblem& problem) {
  std::string text;
  if (problem.dimension) {
    const std::size_t i = *problem.dimension;
    const DimensionInfo& d = shape.dimensions[i];
    // A span too short for the index shows the dimension as 0 instead of reading past its end.
    append_assignment(text, d.name, i < dimensions.size() ? dimensions[i] : 0.0F);
    text += ": ";
    text += d.name;
    text += " must be ";
    text += dimension_rule(d);
    return text;
  }
  // A problem with neither a dimension nor a rule gives an empty text.
  if (problem.rule == nullptr) return text;
  for (const std::string_view name : problem.rule->dimensions) {
    // Empty names in a rule's list are skipped, as are names the shape does not have.
    if (name.empty()) continue;
    const std::optional<std::size_t> i = shape.dimension_index(name);
    if (!i || *i >= dimensions.size()) continue;
    if (!text.empty()) text += ", ";
    append_assignment(text, name, dimensions[*i]);
  }
  text += ": ";
  text += problem.rule->meaning;
  text += " (";
  text += problem.rule->formula;
  text += ')';
  return text;
}

}  // namespace korvan
