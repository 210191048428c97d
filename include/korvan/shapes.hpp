// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table of korvan's 17 calculations: for each shape one record of its
// names, family, dimensions and results, its calculation, its geometry rules,
// its outline and its growth for sizing, for programs that take a
// shape by name (korvan's command line, a script, a spreadsheet import).
//
// The values are those of korvan/sections.hpp, bit for bit: the same
// single-precision dimensions, the same double-precision evaluation, each
// result rounded once to single precision.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvan {

// The five families of the dialogue's profile menu, in its order.
enum class Family {
  circle_and_tube,
  rectangle_and_box,
  triangle_and_trapezoid,
  bending_profiles,
  thin_walled_torsion,
};

// The family's name for machine output: "circle-and-tube",
// "rectangle-and-box", "triangle-and-trapezoid", "bending-profiles",
// "thin-walled-torsion".
[[nodiscard]] std::string_view family_name(Family family) noexcept;

// The most dimensions and results any shape has: the sizes of the arrays below.
inline constexpr std::size_t max_dimensions = 6;
inline constexpr std::size_t max_results = 6;

// One dimension of a shape; every dimension is a length in millimetres.
struct DimensionInfo {
  std::string_view name;         // the letter of its prompt, case matters ("D", "d", "b1")
  std::string_view description;  // one line, English ("outer diameter")
  bool required = true;          // false: may be left out and is then 0
};

// One result of a shape.
struct ResultInfo {
  std::string_view key;    // for machine output: the label, but "Wy"/"Wz" for "W um y"/"W um z"
  std::string_view label;  // as the dialogue shows it ("IBy", "W um y", "tmax")
  std::string_view unit;   // "mm^4", "mm^3" or "mm"
  // The dialogue's result line: fixed text around one "%.4e" (see
  // korvan/result_text.hpp); a line that starts a block begins with "\n".
  std::string_view line;
};

// The results of one calculation, in the shape's result order: count
// single-precision values, each in the unit of its ResultInfo, as the dialogue
// shows them (an infinity or not-a-number where the arithmetic gives one).
struct ResultValues {
  std::array<float, max_results> values{};  // the first count are the results
  std::size_t count = 0;

  // The i-th result; i below count (not checked).
  [[nodiscard]] float operator[](std::size_t i) const noexcept { return values[i]; }
  // The count results.
  [[nodiscard]] std::span<const float> view() const noexcept { return {values.data(), count}; }
};

// A rule between dimensions of one shape (korvan/dimension_rules.hpp checks
// them).
struct GeometryRule {
  // The rule over the dimension names, as the manual shows it: "d < D",
  // "2*t < b", "t2 <= h1".
  std::string_view formula;
  // The rule in words, one line: "the inner diameter must be smaller than
  // the outer diameter".
  std::string_view meaning;
  // The dimensions the rule compares, by name; the second may be empty.
  std::array<std::string_view, 2> dimensions;
  // Whether the dimensions, given in the shape's order, keep the rule.
  bool (*holds)(std::span<const float> dimensions);
};

// What builds a shape's outline (korvan/outline.hpp): the library's own.
class OutlineBuilder;

// One of korvan's calculations, everything the library knows of it in one
// record: its names, dimensions, results and calculation, the rules between
// its dimensions, its outline, and how its keys grow for sizing.
struct Shape {
  std::string_view name;         // German, lower-case ASCII ("rechteck")
  std::string_view alias;        // English ("rectangle")
  Family family;
  std::string_view description;  // one line, English
  std::span<const DimensionInfo> dimensions;  // in the order the dialogue asks for them
  std::span<const ResultInfo> results;        // in the order the dialogue shows them
  // The calculation: exactly dimensions.size() values [mm] in the order
  // above (not checked here; compute checks it); one value per result.
  ResultValues (*calculate)(std::span<const float> dimensions);
  // The shape's own rules between its dimensions, in the order they are
  // checked; empty for a shape that has none (korvan/dimension_rules.hpp).
  std::span<const GeometryRule> rules;
  // The outline: the solids and openings of the section from dimensions that
  // are finite and greater than 0 (the required ones), in the orientation
  // korvan/outline.hpp describes; it refuses dimensions that describe no
  // section (the tube's d >= D).
  void (*outline)(OutlineBuilder& builder);
  // How each result grows for sizing (korvan/sizing.hpp): one text per
  // result, in the result order, with one letter per dimension, in the
  // dimension order: '+' rising, '-' falling, exactly (every operation moves
  // the same way); 'r' rising, 'f' falling, up to the wobble of
  // sizing_tolerance; '=' constant; '~' may rise and fall.
  std::span<const std::string_view> growth;
  // One letter per dimension: '+' the dimension adds material to the outline
  // as it grows, '-' it takes material away, '=' the outline does not depend
  // on it (the trapezoid's e).
  std::string_view material;

  // The index of the dimension with this name in dimensions (exact, case
  // matters: the tube's "D" and "d"), or nothing.
  [[nodiscard]] constexpr std::optional<std::size_t> dimension_index(std::string_view dimension) const noexcept {
    for (std::size_t i = 0; i < dimensions.size(); ++i) {
      if (dimensions[i].name == dimension) return i;
    }
    return std::nullopt;
  }
  // The index of the result with this key in results (exact; the key, not the
  // label: "Wy", not "W um y"), or nothing.
  [[nodiscard]] constexpr std::optional<std::size_t> result_index(std::string_view key) const noexcept {
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i].key == key) return i;
    }
    return std::nullopt;
  }
};

// Why a record is not a complete shape.
struct ShapeRecordProblem {
  std::string_view message;  // one line in English: "a growth text has not one letter per dimension"
};

// The first thing missing from a shape's record, or nothing when it is
// complete: every name, description, function and text present, no more
// dimensions and results than the arrays hold, every dimension a rule
// names is the shape's, one growth text per result and one growth and one
// material letter per dimension, each a letter of its kind; a rule between
// two dimensions tests those two. The table of
// shapes is checked when korvan is compiled.
[[nodiscard]] constexpr std::optional<ShapeRecordProblem> shape_record_problem(const Shape& shape) noexcept {
  const auto problem = [](std::string_view message) { return std::optional<ShapeRecordProblem>{{message}}; };
  if (shape.name.empty() || shape.alias.empty() || shape.description.empty()) {
    return problem("a name, the alias or the description is empty");
  }
  if (shape.calculate == nullptr || shape.outline == nullptr) return problem("the calculation or the outline is missing");
  if (shape.dimensions.empty() || shape.dimensions.size() > max_dimensions) {
    return problem("no dimensions, or more than max_dimensions");
  }
  if (shape.results.empty() || shape.results.size() > max_results) return problem("no results, or more than max_results");
  for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
    const DimensionInfo& d = shape.dimensions[i];
    if (d.name.empty() || d.description.empty()) return problem("a dimension has no name or no description");
    if (shape.dimension_index(d.name) != i) return problem("two dimensions have the same name");
  }
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    const ResultInfo& r = shape.results[i];
    if (r.key.empty() || r.label.empty() || r.unit.empty() || r.line.empty()) {
      return problem("a result has no key, label, unit or line");
    }
    if (shape.result_index(r.key) != i) return problem("two results have the same key");
  }
  for (const GeometryRule& rule : shape.rules) {
    if (rule.formula.empty() || rule.meaning.empty() || rule.holds == nullptr) {
      return problem("a rule has no formula, meaning or test");
    }
    const std::optional<std::size_t> first = shape.dimension_index(rule.dimensions[0]);
    const std::optional<std::size_t> second = shape.dimension_index(rule.dimensions[1]);
    if (!first || (!rule.dimensions[1].empty() && !second)) {
      return problem("a rule names a dimension the shape does not have");
    }
    // A rule between two dimensions holds with the first well below the
    // second, every other dimension far above both, and fails the other way
    // round: its test reads the dimensions it names.
    if (second) {
      std::array<float, max_dimensions> probe{};
      for (float& x : probe) x = 100;
      const std::span<const float> dimensions(probe.data(), shape.dimensions.size());
      probe[*first] = 1;
      probe[*second] = 3;
      const bool holds_below = rule.holds(dimensions);
      probe[*first] = 3;
      probe[*second] = 1;
      if (!holds_below || rule.holds(dimensions)) return problem("a rule's test does not compare the dimensions it names");
    }
  }
  if (shape.growth.size() != shape.results.size()) return problem("not one growth text per result");
  for (const std::string_view g : shape.growth) {
    if (g.size() != shape.dimensions.size()) return problem("a growth text has not one letter per dimension");
    if (g.find_first_not_of("+-rf=~") != std::string_view::npos) return problem("a growth letter is not one of +-rf=~");
  }
  if (shape.material.size() != shape.dimensions.size()) return problem("the material has not one letter per dimension");
  if (shape.material.find_first_not_of("+-=") != std::string_view::npos) {
    return problem("a material letter is not one of +-=");
  }
  return std::nullopt;
}

// Every shape, in the order of the dialogue's menus: kreis, rohr, rechteck,
// kastenprofil, dreieck, trapez, l-profil, u-profil, t-profil, i-profil,
// kreuz-profil, torsion-l, torsion-u, torsion-t, torsion-i, torsion-ipb,
// torsion-kreuz.
[[nodiscard]] std::span<const Shape> shapes() noexcept;

// The shape with this name or alias, or nullptr. The match is exact: names
// are lower case, and "Kreis" or " kreis" finds nothing.
[[nodiscard]] const Shape* find_shape(std::string_view name_or_alias) noexcept;

// The shape's dimension names in its order, between blanks: "D d".
[[nodiscard]] std::string dimension_names(const Shape& shape);

// The shape's results from its dimensions [mm], single-precision values given
// in the shape's order; a dimension that is not required may be passed as 0.
// The values are the typed function's of korvan/sections.hpp, bit for bit, in
// the shape's result order. Throws std::invalid_argument when the number of
// values is not the shape's number of dimensions.
[[nodiscard]] ResultValues compute(const Shape& shape, std::span<const float> dimensions);

// One result of values, computed for this shape, by its key; nothing when the
// shape has no result with this key or values holds fewer results.
[[nodiscard]] std::optional<float> result(const Shape& shape, const ResultValues& values,
                                          std::string_view key) noexcept;

}  // namespace korvan
