// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/geometry.hpp"

#include <cmath>
#include <stdexcept>

#include "korvan/number_text.hpp"

namespace korvan {

namespace {

using Dims = std::span<const float>;

// The rules of each shape, the dimensions by their index in the table of
// shapes (korvan/shapes.hpp gives the order). A wall thickness of 2*t equal
// to the width would leave no opening, an equal crossbar no web above it, so
// those rules are strict; a web as wide as the flanges (or arms as high as
// the web) still makes a section, a plain rectangle, so those are not.
constexpr GeometryRule TUBE_RULES[] = {
    {"d < D", "the inner diameter must be smaller than the outer diameter", {"d", "D"},
     [](Dims d) { return d[1] < d[0]; }},
};
constexpr GeometryRule BOX_RULES[] = {
    {"2*t < b", "the two side walls together must be thinner than the outer width", {"t", "b"},
     [](Dims d) { return 2.0 * d[2] < d[0]; }},
    {"2*t < h", "the top and bottom walls together must be thinner than the outer height",
     {"t", "h"}, [](Dims d) { return 2.0 * d[2] < d[1]; }},
};
// L profile: B b H h; U and T profile: five dimensions with H and h last.
constexpr GeometryRule L_RULES[] = {
    {"h < H", "the crossbar must be lower than the total height", {"h", "H"},
     [](Dims d) { return d[3] < d[2]; }},
};
constexpr GeometryRule U_T_RULES[] = {
    {"h < H", "the crossbar must be lower than the total height", {"h", "H"},
     [](Dims d) { return d[4] < d[3]; }},
};
// I profile: h2 t2 h1 t1.
constexpr GeometryRule I_RULES[] = {
    {"t2 <= h1", "the web must be no thicker than the flanges are wide", {"t2", "h1"},
     [](Dims d) { return d[1] <= d[2]; }},
};
// Cross profile: H B h1 b1.
constexpr GeometryRule CROSS_RULES[] = {
    {"h1 <= H", "the arms must be no higher than the web", {"h1", "H"},
     [](Dims d) { return d[2] <= d[0]; }},
};
// Thin-walled profiles: h1 t1 h2 t2 (h3 t3).
constexpr GeometryRule WALL_1 = {"t1 < h1", "wall 1 must be thinner than it is long", {"t1", "h1"},
                                 [](Dims d) { return d[1] < d[0]; }};
constexpr GeometryRule WALL_2 = {"t2 < h2", "wall 2 must be thinner than it is long", {"t2", "h2"},
                                 [](Dims d) { return d[3] < d[2]; }};
constexpr GeometryRule WALL_3 = {"t3 < h3", "wall 3 must be thinner than it is long", {"t3", "h3"},
                                 [](Dims d) { return d[5] < d[4]; }};
constexpr GeometryRule TWO_WALL_RULES[] = {WALL_1, WALL_2};
constexpr GeometryRule THREE_WALL_RULES[] = {WALL_1, WALL_2, WALL_3};

struct ShapeRules {
  std::string_view shape;
  std::span<const GeometryRule> rules;
};

constexpr ShapeRules RULES[] = {
    {"rohr", TUBE_RULES},           {"kastenprofil", BOX_RULES},    {"l-profil", L_RULES},
    {"u-profil", U_T_RULES},        {"t-profil", U_T_RULES},        {"i-profil", I_RULES},
    {"kreuz-profil", CROSS_RULES},  {"torsion-l", TWO_WALL_RULES},  {"torsion-u", THREE_WALL_RULES},
    {"torsion-t", TWO_WALL_RULES},  {"torsion-i", THREE_WALL_RULES}, {"torsion-ipb", THREE_WALL_RULES},
    {"torsion-kreuz", TWO_WALL_RULES},
};

// "name=value" with the shortest text that reads back to the value.
void append_assignment(std::string& text, std::string_view name, float value) {
  text += name;
  text += '=';
  text += shortest_text(value);
}

}  // namespace

std::span<const GeometryRule> geometry_rules(const Shape& shape) noexcept {
  for (const ShapeRules& r : RULES) {
    if (r.shape == shape.name) return r.rules;
  }
  return {};
}

std::string_view dimension_rule(const DimensionInfo& dimension) noexcept {
  return dimension.required ? "finite and greater than 0" : "finite and at least 0";
}

bool dimension_allowed(const DimensionInfo& dimension, float value) noexcept {
  if (!std::isfinite(value)) return false;
  return dimension.required ? value > 0.0F : value >= 0.0F;
}

std::optional<GeometryProblem> check_geometry(const Shape& shape, std::span<const float> dimensions) {
  if (dimensions.size() != shape.dimensions.size()) {
    throw std::invalid_argument("korvan::check_geometry: wrong number of dimensions for " +
                                std::string(shape.name));
  }
  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    if (!dimension_allowed(shape.dimensions[i], dimensions[i])) return GeometryProblem{i, nullptr};
  }
  for (const GeometryRule& rule : geometry_rules(shape)) {
    if (!rule.holds(dimensions)) return GeometryProblem{std::nullopt, &rule};
  }
  return std::nullopt;
}

std::string describe_geometry_problem(const Shape& shape, std::span<const float> dimensions,
                                      const GeometryProblem& problem) {
  std::string text;
  if (problem.dimension) {
    const std::size_t i = *problem.dimension;
    const DimensionInfo& d = shape.dimensions[i];
    append_assignment(text, d.name, i < dimensions.size() ? dimensions[i] : 0.0F);
    text += ": ";
    text += d.name;
    text += " must be ";
    text += dimension_rule(d);
    return text;
  }
  if (problem.rule == nullptr) return text;
  for (const std::string_view name : problem.rule->dimensions) {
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
