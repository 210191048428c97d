// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table of shapes: every shape's record, in the order of the dialogue's
// menus, checked complete when korvan is compiled.
//
// A new shape is one record and this table:
//   1. its formula in korvan/sections.hpp (dimensions and results structs,
//      one compute_ function) and in shapes/<family>.cpp;
//   2. in shapes/<family>.cpp the calculation over an array of dimensions
//      and the outline builder (korvan/outline.hpp: solids, openings, the
//      parts, where each dimension is measured, which parts give way when
//      thin parts are drawn thicker, and a refusal for dimensions that
//      describe no section);
//   3. in shapes/<family>.hpp the record: names, family, description,
//      dimensions, results with their lines, the calculation, the geometry
//      rules, the outline, the growth texts and the material letters;
//   4. the record in SHAPES below, at its place in the menu order.
// The compiler then checks the record complete; the command line, the
// drawing, the Python module and the manual's tables take the shape from
// the table.
#include "korvan/shapes.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

#include "shapes/bending_profiles.hpp"
#include "shapes/circle_tube.hpp"
#include "shapes/rectangle_box.hpp"
#include "shapes/thin_walled_torsion.hpp"
#include "shapes/triangle_trapezoid.hpp"

namespace korvan {

namespace {

using namespace shape_records;

// Every shape, in the order of the dialogue's menus: the one table of
// shapes. A shape is its record (shapes/<family>.hpp); nothing else in
// korvan lists shapes.
constexpr Shape SHAPES[] = {
    CIRCLE,    TUBE,      RECTANGLE, BOX,       TRIANGLE,  TRAPEZOID,   L_PROFILE,    U_PROFILE, T_PROFILE,
    I_PROFILE, CROSS_PROFILE, TORSION_L, TORSION_U, TORSION_T, TORSION_I, TORSION_IPB, TORSION_CROSS,
};

// Every record complete, every name and alias found once, the families in
// the order of the menu.
constexpr bool table_complete() {
  for (std::size_t i = 0; i < std::size(SHAPES); ++i) {
    const Shape& s = SHAPES[i];
    if (shape_record_problem(s)) return false;
    if (i > 0 && s.family < SHAPES[i - 1].family) return false;
    for (std::size_t j = 0; j < i; ++j) {
      for (const std::string_view name : {SHAPES[j].name, SHAPES[j].alias}) {
        if (name == s.name || name == s.alias) return false;
      }
    }
  }
  return true;
}
static_assert(table_complete(), "a shape's record is incomplete, or two shapes share a name");

}  // namespace

std::string_view family_name(Family family) noexcept {
  switch (family) {
    case Family::circle_and_tube: return "circle-and-tube";
    case Family::rectangle_and_box: return "rectangle-and-box";
    case Family::triangle_and_trapezoid: return "triangle-and-trapezoid";
    case Family::bending_profiles: return "bending-profiles";
    case Family::thin_walled_torsion: return "thin-walled-torsion";
  }
  return {};
}

std::span<const Shape> shapes() noexcept { return SHAPES; }

const Shape* find_shape(std::string_view name_or_alias) noexcept {
  for (const Shape& s : SHAPES) {
    if (s.name == name_or_alias || s.alias == name_or_alias) return &s;
  }
  return nullptr;
}

ResultValues compute(const Shape& shape, std::span<const float> dimensions) {
  if (dimensions.size() != shape.dimensions.size()) {
    throw std::invalid_argument("korvan::compute: wrong number of dimensions for " +
                                std::string(shape.name));
  }
  return shape.calculate(dimensions);
}

std::optional<float> result(const Shape& shape, const ResultValues& values,
                            std::string_view key) noexcept {
  const std::optional<std::size_t> i = shape.result_index(key);
  if (!i || *i >= values.count) return std::nullopt;
  return values[*i];
}

std::string dimension_names(const Shape& shape) {
  std::string text;
  for (const DimensionInfo& d : shape.dimensions) {
    if (!text.empty()) text += ' ';
    text += d.name;
  }
  return text;
}

}  // namespace korvan
