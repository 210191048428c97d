// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How each result of korvan's shapes changes as one of its dimensions grows,
// the others fixed and within the geometry rules: the growth texts of the
// shape's record. Every entry was derived from the formula and is held
// against the computed values by the tests.
#include <optional>
#include <cstddef>
#include <span>
#include <string_view>

#include "korvan/sizing.hpp"

namespace korvan {

namespace {

// A letter of a record's growth texts (korvan/shapes.hpp: Shape::growth).
KeyGrowth growth_of(char letter) noexcept {
  switch (letter) {
    case '+': return {Growth::rising, 0};
    case '-': return {Growth::falling, 0};
    case 'r': return {Growth::rising, sizing_tolerance};
    case 'f': return {Growth::falling, sizing_tolerance};
    case '=': return {Growth::constant, 0};
    default: return {Growth::unknown, 0};
  }
}

}  // namespace

std::optional<std::size_t> KeyEvaluator::key_index(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < key_count(); ++i) {
    if (key(i) == name) return i;
  }
  return std::nullopt;
}

std::size_t ShapeResultsEvaluator::key_count() const noexcept { return shape_->results.size(); }

std::string_view ShapeResultsEvaluator::key(std::size_t index) const noexcept {
  return shape_->results[index].key;
}

KeyGrowth ShapeResultsEvaluator::growth(std::size_t index, std::size_t dimension) const noexcept {
  const std::span<const std::string_view> g = shape_->growth;
  if (index >= g.size() || dimension >= g[index].size()) return {};
  return growth_of(g[index][dimension]);
}

void ShapeResultsEvaluator::evaluate(std::span<const float> dimensions, std::span<float> values) const {
  const ResultValues r = compute(*shape_, dimensions);
  for (std::size_t i = 0; i < r.count && i < values.size(); ++i) values[i] = r[i];
}

}  // namespace korvan
