// One calculation written in each of the command line's formats.
#pragma once

#include <span>

#include "cli/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/shapes.hpp"

namespace korvan::cli {

// The one place where a single calculation is written, for every format:
//   text: the dialogue's result lines, without the empty line that opens them;
//   csv:  "shape,<dimension names>,<result keys>" and one row;
//   json: {"shape": ..., "dimensions": {...}, "results": {...}} on one line;
//   svg:  the sheet of the section: drawing, dimensions and results.
// The dimensions are given in the shape's order.
void write_calculation(Output& out, Format format, const Shape& shape,
                       std::span<const float> dimensions, const ResultValues& results,
                       const CsvStyle& csv);

// The pieces that a batch's JSON Lines share with it: {"d": 10, ...} and
// {"IBy": 490.625, ...}.
void write_json_dimensions(Output& out, const Shape& shape, std::span<const float> dimensions);
void write_json_results(Output& out, const Shape& shape, const ResultValues& results);

}  // namespace korvan::cli
