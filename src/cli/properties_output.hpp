// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The section's properties (korvan/region.hpp) and a rolled section's
// torsion constants as the command line writes them, and the units of every
// value it writes (--units).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"

namespace korvan::cli {

// A unit as written ("mm^4"; with cm "cm^4"; "kg/m" and "deg" as they are).
[[nodiscard]] std::string shown_unit(std::string_view unit, Units units);
// A value of that unit [mm^N] in the units asked for, rounded once to single
// precision: what every format shows.
[[nodiscard]] float shown_value(double value, std::string_view unit, Units units);
// A result of the dialogue's [mm^N] (already in single precision): itself
// in mm, otherwise converted and rounded again.
[[nodiscard]] float shown_result(float value, std::string_view unit, Units units);
// Every result of the shape so.
[[nodiscard]] ResultValues shown_results(const Shape& shape, const ResultValues& results, Units units);

// The properties of a shape's outline at its true size, or nothing where
// the dimensions describe no section (with --no-check).
[[nodiscard]] std::optional<SectionProperties> shape_properties(const Shape& shape,
                                                                std::span<const float> dimensions,
                                                                double density);
// The same, with every property not a number where there is no section, so
// that --properties writes its columns, keys and lines for every section.
[[nodiscard]] SectionProperties shape_properties_or_nan(const Shape& shape, std::span<const float> dimensions,
                                                        double density);

// A property that is not shown as a normal number of single precision in
// the units asked for: inf or nan (beyond), or 0 or subnormal where a
// section of positive size has no 0 (every property but I_yz and alpha).
struct PropertyRangeProblem {
  bool beyond = false;
  std::string message;  // "the property I_p is inf, beyond the single-precision range (largest ...)"
};
// The first one beyond the range, else the first one below it.
[[nodiscard]] std::optional<PropertyRangeProblem> property_range_problem(const SectionProperties& properties,
                                                                         Units units);

// Text: a result line per property in the dialogue's style,
// "A = 2.8260e+03[mm^2]".
void write_property_lines(Output& out, const SectionProperties& properties, Units units);
void write_torsion_lines(Output& out, const TorsionConstants& torsion, Units units);

// CSV: the delimiter and the key of each property, and the delimiter and
// the value of each (empty fields without properties).
void write_csv_property_names(Output& out, char delimiter);
void write_csv_properties(Output& out, const SectionProperties* properties, const CsvStyle& csv, Units units);
void write_csv_torsion_names(Output& out, char delimiter);
void write_csv_torsion(Output& out, const TorsionConstants* torsion, const CsvStyle& csv, Units units);

// JSON: {"A": 2826, ...}.
void write_json_properties(Output& out, const SectionProperties& properties, Units units);
void write_json_torsion(Output& out, const TorsionConstants& torsion, Units units);

}  // namespace korvan::cli
