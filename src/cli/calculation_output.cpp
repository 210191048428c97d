// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/calculation_output.hpp"

#include <string_view>

#include "cli/properties_output.hpp"
#include "cli/torsion_output.hpp"
#include "drawing/section_svg.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

// The result line with its unit in the units asked for: "[mm^4]" becomes
// "[cm^4]" (a line without its unit stays without).
std::string result_line(std::string_view line, std::string_view unit, Units units) {
  std::string text(line);
  // The lines are already written in mm, so there is nothing to replace.
  if (units == Units::mm) return text;
  // Found and replaced inside the brackets: g++ 12 at -O3 warns falsely
  // (-Wrestrict) about "[" + a string made in the same expression.
  for (std::size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at + 1)) {
    // The unit must fill the brackets exactly: "mm" is not taken inside "[mm^4]", where "^"
    // follows it and not "]". The position is tested before each neighbour is read, so a match at
    // either end of the line stays within the text.
    if (at > 0 && text[at - 1] == '[' && at + unit.size() < text.size() && text[at + unit.size()] == ']') {
      text.replace(at, unit.size(), shown_unit(unit, units));
      break;
    }
  }
  return text;
}

// Writes one line for each of the shape's results, then a block for the properties and one for the
// torsion. A null pointer in extras means that block is left out, along with the blank line before
// it.
void write_text(Output& out, const Shape& shape, const ResultValues& results, const CalculationExtras& extras) {
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    std::string_view line = shape.results[i].line;
    // A line may begin with a newline to set it apart from the one before; the first has nothing
    // before it, so the output does not open with a blank line.
    if (i == 0 && !line.empty() && line.front() == '\n') line.remove_prefix(1);
    const ResultInfo& info = shape.results[i];
    // The unit in the line and the number are converted from the same info.unit to the same units;
    // changing one alone would print a value beside the wrong unit.
    out.write(format_result(result_line(line, info.unit, extras.units),
                            static_cast<double>(shown_result(results[i], info.unit, extras.units))));
  }
  if (extras.properties != nullptr) {
    out.put('\n');
    write_property_lines(out, *extras.properties, extras.units);
  }
  if (extras.torsion != nullptr) {
    out.put('\n');
    write_torsion_value_lines(out, *extras.torsion, extras.units);
  }
}

// Writes a line of names and a line of values. Both must go through the same groups in the same
// order (shape, dimensions, results, properties, torsion), or values end up under other names.
void write_csv(Output& out, const Shape& shape, std::span<const float> dimensions,
               const ResultValues& results, const CsvStyle& csv, const CalculationExtras& extras) {
  const char d = csv.delimiter;
  write_csv_field(out, "shape", d);
  for (const DimensionInfo& info : shape.dimensions) {
    out.put(d);
    write_csv_field(out, info.name, d);
  }
  for (const ResultInfo& info : shape.results) {
    out.put(d);
    write_csv_field(out, info.key, d);
  }
  if (extras.properties != nullptr) write_csv_property_names(out, d);
  if (extras.torsion != nullptr) write_csv_torsion_value_names(out, d);
  out.put('\n');

  write_csv_field(out, shape.name, d);
  // The names above come from the shape and the values from this span, so it must hold one value
  // per dimension for the columns to line up.
  for (const float v : dimensions) {
    out.put(d);
    write_csv_number(out, v, csv);
  }
  write_csv_results(out, shape, results, csv, extras.units);
  if (extras.properties != nullptr) write_csv_properties(out, extras.properties, csv, extras.units);
  if (extras.torsion != nullptr) write_csv_torsion_values(out, extras.torsion, csv, extras.units);
  out.put('\n');
}

// Writes one object on one line, ended by a newline. Properties or torsion that are null are left
// out entirely, not written as null.
void write_json(Output& out, const Shape& shape, std::span<const float> dimensions,
                const ResultValues& results, const CalculationExtras& extras) {
  out.write("{\"shape\": ");
  write_json_string(out, shape.name);
  out.write(", \"dimensions\": ");
  write_json_dimensions(out, shape, dimensions);
  out.write(", \"results\": ");
  write_json_results(out, shape, results, extras.units);
  if (extras.properties != nullptr) {
    out.write(", \"properties\": ");
    write_json_properties(out, *extras.properties, extras.units);
  }
  if (extras.torsion != nullptr) {
    out.write(", \"torsion\": ");
    write_json_torsion_values(out, extras.torsion, extras.units);
  }
  out.write("}\n");
}

}  // namespace

// Names and values are paired by position, up to the shorter of the two lists; with no values the
// object is "{}".
void write_json_dimensions(Output& out, const Shape& shape, std::span<const float> dimensions) {
  out.put('{');
  for (std::size_t i = 0; i < shape.dimensions.size() && i < dimensions.size(); ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, shape.dimensions[i].name);
    out.write(": ");
    write_json_number(out, dimensions[i]);
  }
  out.put('}');
}

// Each value has its delimiter in front, so this continues a line that already has a field, as
// write_csv does after the dimensions.
void write_csv_results(Output& out, const Shape& shape, const ResultValues& results, const CsvStyle& csv,
                       Units units) {
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    out.put(csv.delimiter);
    write_csv_number(out, shown_result(results[i], shape.results[i].unit, units), csv);
  }
}

// Stops at results.count, so results the shape names but the values do not reach get no key.
// Numbers are converted to the units asked for, while the keys stay the same.
void write_json_results(Output& out, const Shape& shape, const ResultValues& results, Units units) {
  out.put('{');
  for (std::size_t i = 0; i < shape.results.size() && i < results.count; ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, shape.results[i].key);
    out.write(": ");
    write_json_number(out, shown_result(results[i], shape.results[i].unit, units));
  }
  out.put('}');
}

// Sends the calculation to the writer of its format. The CSV style matters to CSV alone, and the
// drawing takes neither the properties nor the units from extras.
void write_calculation(Output& out, Format format, const Shape& shape,
                       std::span<const float> dimensions, const ResultValues& results,
                       const CsvStyle& csv, const CalculationExtras& extras) {
  switch (format) {
    case Format::text:
      write_text(out, shape, results, extras);
      return;
    case Format::csv:
      write_csv(out, shape, dimensions, results, csv, extras);
      return;
    case Format::json:
      write_json(out, shape, dimensions, results, extras);
      return;
    case Format::svg:
      // The sheet with torsion needs both the values and the mesh; with only one of them the plain
      // section is drawn.
      if (extras.torsion != nullptr && extras.torsion_mesh != nullptr) {
        out.write(drawing::section_svg(shape, dimensions, results, extras.density,
                                       drawing::SheetTorsion{*extras.torsion, *extras.torsion_mesh}));
      } else {
        out.write(drawing::section_svg(shape, dimensions, results, extras.density));
      }
      return;
  }
}

}  // namespace korvan::cli
