// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The finite-element torsion values (--torsion, korvan/torsion.hpp) as the
// command line computes and writes them for a shape, a rolled section or a
// polygon: J, W_t, y_m, z_m, I_w and the number of elements of the mesh they
// come from.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"

namespace korvan::cli {

// The values of a region to the invocation's --mesh-tolerance, or why there
// are none.
struct TorsionResult {
  std::optional<TorsionProperties> values;
  // Without values: the message, "--torsion: " and why the region is no
  // section (a geometry rule the dimensions break, or region_problem's
  // message); it is never repaired.
  std::string problem;
  // With values from a mesh that reached the solver's largest size before J
  // changed by less than the tolerance: the message that says so (the
  // values are kept); otherwise empty.
  std::string warning;
  // With values for --format=svg: the mesh they come from, for the sheet;
  // otherwise empty.
  TorsionMesh mesh;
};
[[nodiscard]] TorsionResult region_torsion_values(const Region& region, const Invocation& invocation);
// A shape's dimensions give a section only where they keep every geometry
// rule, --no-check or not: a shape they break (a wall thicker than it is
// long, walls that overlap) is a problem, worded as geometry_message words
// it with the dimensions as typed (in the shape's order).
[[nodiscard]] TorsionResult shape_torsion_values(const Shape& shape, std::span<const float> dimensions,
                                                 std::span<const std::string_view> typed,
                                                 const Invocation& invocation);

// For one calculation: the warning or the problem reported on standard
// error; whether there are values.
[[nodiscard]] bool reported(const TorsionResult& result);

// Text: a result line per value in the dialogue's style, "J = 2.8585e+06[mm^4]";
// a W_t that is not defined as "W_t = none (a sharp re-entrant corner)";
// then "elements = N".
void write_torsion_value_lines(Output& out, const TorsionProperties& torsion, Units units);

// CSV: the delimiter and the key of each value, and the delimiter and each
// value (empty fields without values, and for a W_t that is not defined).
// A key among taken, the columns written before (a rolled section's I_w of
// the steel tables), is written as "torsion.KEY", so that no two columns
// have the same name.
void write_csv_torsion_value_names(Output& out, char delimiter, std::span<const std::string_view> taken = {});
void write_csv_torsion_values(Output& out, const TorsionProperties* torsion, const CsvStyle& csv, Units units);

// JSON: {"J": 2858529, "W_t": 61466.383, ..., "elements": 1336}, a W_t that
// is not defined null; without values {}.
void write_json_torsion_values(Output& out, const TorsionProperties* torsion, Units units);

}  // namespace korvan::cli
