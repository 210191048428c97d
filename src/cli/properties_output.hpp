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
#include "korvan/evaluation.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"

namespace korvan::cli {

// The units of every value (shown_unit, shown_value, shown_result,
// shown_results) are korvan/evaluation.hpp's.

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
