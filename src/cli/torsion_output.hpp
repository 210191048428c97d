// The finite-element torsion values (--torsion, korvan/torsion.hpp) as the
// command line writes them for a shape, a rolled section or a polygon: J,
// W_t, y_m, z_m, I_w and the number of elements of the mesh they come from.
// korvan/evaluation.hpp computes them.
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
