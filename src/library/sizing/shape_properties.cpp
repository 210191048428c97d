// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The shape's results and the geometric properties of its outline as the
// keys of sizing.
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "korvan/region.hpp"
#include "korvan/sizing.hpp"

namespace korvan {

namespace {

// The properties that grow with material.
constexpr std::string_view WITH_MATERIAL[] = {"A", "G", "I_y", "I_z", "I_p", "I_1", "I_2", "W_pl_y", "W_pl_z"};

// Keys are compared exactly; for a property outside the list, growth() makes no promise.
bool grows_with_material(std::string_view key) noexcept {
  for (const std::string_view k : WITH_MATERIAL) {
    if (k == key) return true;
  }
  return false;
}

}  // namespace

// The shape is kept by pointer, so it must outlive the evaluator. The density matters only in
// evaluate.
ShapeKeysEvaluator::ShapeKeysEvaluator(const Shape& shape, double density) noexcept
    : results_(shape), shape_(&shape), density_(density) {}

std::size_t ShapeKeysEvaluator::key_count() const noexcept {
  return results_.key_count() + property_infos().size();
}

std::string_view ShapeKeysEvaluator::key(std::size_t index) const noexcept {
  const std::size_t n = results_.key_count();
  // The shape's own results come first and the outline's properties follow. With 5 results, index
  // 7 is property 2. growth and evaluate split the index the same way.
  return index < n ? results_.key(index) : property_infos()[index - n].key;
}

KeyGrowth ShapeKeysEvaluator::growth(std::size_t index, std::size_t dimension) const noexcept {
  const std::size_t n = results_.key_count();
  if (index < n) return results_.growth(index, dimension);
  if (!grows_with_material(property_infos()[index - n].key)) return {};
  // The record's material letters (korvan/shapes.hpp: Shape::material).
  if (dimension >= shape_->material.size()) return {};
  switch (shape_->material[dimension]) {
    case '+': return {Growth::rising, sizing_tolerance};
    case '-': return {Growth::falling, sizing_tolerance};
    case '=': return {Growth::constant, 0};
    default: return {};
  }
}

// The values span must hold at least key_count() floats: the first n go to the shape's results and
// the rest are written without a bounds check.
void ShapeKeysEvaluator::evaluate(std::span<const float> dimensions, std::span<float> values) const {
  const std::size_t n = results_.key_count();
  results_.evaluate(dimensions, values.first(n));
  const std::span<const PropertyInfo> infos = property_infos();
  const std::optional<Region> region = shape_region(*shape_, dimensions).region;
  // Dimensions that give no region leave the results already written in place and set each
  // property to not-a-number, which shortfall turns into an infinite miss.
  if (!region) {
    for (std::size_t i = 0; i < infos.size(); ++i) values[n + i] = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  const SectionProperties p = region_properties(*region, density_);
  // Each PropertyInfo holds a pointer to a member of SectionProperties, so the table alone decides
  // which value goes with which key.
  for (std::size_t i = 0; i < infos.size(); ++i) values[n + i] = static_cast<float>(p.*(infos[i].value));
}

}  // namespace korvan
