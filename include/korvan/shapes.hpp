// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table of korvan's 17 calculations: for each shape its names, family,
// dimensions and results, and its calculation, for programs that take a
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

// One of korvan's calculations: its names, dimensions, results and function.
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

  // The index of the dimension with this name in dimensions (exact, case
  // matters: the tube's "D" and "d"), or nothing.
  [[nodiscard]] std::optional<std::size_t> dimension_index(std::string_view dimension) const noexcept;
  // The index of the result with this key in results (exact; the key, not the
  // label: "Wy", not "W um y"), or nothing.
  [[nodiscard]] std::optional<std::size_t> result_index(std::string_view key) const noexcept;
};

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
