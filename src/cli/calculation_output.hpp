// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// One calculation written in each of the command line's formats.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"

namespace korvan::cli {

// What a calculation may write besides its results: the units (--units),
// the properties (--properties; none: not written), the torsion values
// (--torsion; none: not written), and the density of the drawing's G.
struct CalculationExtras {
  Units units = Units::mm;
  const SectionProperties* properties = nullptr;
  const TorsionProperties* torsion = nullptr;
  double density = steel_density;
  const TorsionMesh* torsion_mesh = nullptr;  // with torsion, for the drawing: the mesh of the values
};

// The one place where a single calculation is written, for every format:
//   text: the dialogue's result lines, without the empty line that opens them;
//   csv:  "shape,<dimension names>,<result keys>" and one row;
//   json: {"shape": ..., "dimensions": {...}, "results": {...}} on one line;
//   svg:  the sheet of the section: drawing, dimensions and results.
// With properties: in text an empty line and a result line per property, in
// csv a column per property after the results, in json an object
// "properties" after "results". With torsion values the same after them,
// the object "torsion"; in svg the sheet marks the shear centre, draws the
// mesh and lists the values.
// The dimensions are given in the shape's order.
void write_calculation(Output& out, Format format, const Shape& shape,
                       std::span<const float> dimensions, const ResultValues& results,
                       const CsvStyle& csv, const CalculationExtras& extras = {});

// The pieces that a batch's JSON Lines share with it: {"d": 10, ...} and
// {"IBy": 490.625, ...}.
void write_json_dimensions(Output& out, const Shape& shape, std::span<const float> dimensions);
void write_json_results(Output& out, const Shape& shape, const ResultValues& results, Units units = Units::mm);

// The columns a batch passes through, as JSON: {"Pos": "7", ...}, every
// column j of the header for which passes(j) holds, with the row's field as
// a string, or null where the row is shorter than the header.
template <class Passes>
void write_json_columns(Output& out, std::span<const std::string> names, std::span<const std::string_view> fields,
                        Passes passes) {
  out.put('{');
  bool first = true;
  for (std::size_t j = 0; j < names.size(); ++j) {
    if (!passes(j)) continue;
    if (!first) out.write(", ");
    first = false;
    write_json_string(out, names[j]);
    out.write(": ");
    if (j < fields.size()) {
      write_json_string(out, fields[j]);
    } else {
      out.write("null");
    }
  }
  out.put('}');
}
// The results' header names of csv and a row's results, in these units.
void write_csv_results(Output& out, const Shape& shape, const ResultValues& results, const CsvStyle& csv,
                       Units units);

}  // namespace korvan::cli
