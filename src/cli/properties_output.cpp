// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/properties_output.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "korvan/result_text.hpp"
#include "korvan/single_range.hpp"

namespace korvan::cli {

namespace {

// 10^N for a unit of mm^N (mm: N = 1), 1 for any other unit.
double centimetre_divisor(std::string_view unit) {
  if (unit == "mm") return 10;
  // Only a single digit from 2 to 9 is taken as the exponent, which the exact length of four
  // ensures; units such as "kg/m" fall through to 1.
  if (unit.size() == 4 && unit.substr(0, 3) == "mm^" && unit[3] >= '2' && unit[3] <= '9') {
    double divisor = 1;
    // Counts from '0' up to the digit, one factor of 10 each: "mm^4" runs four times and gives
    // 10000.
    for (char n = '0'; n < unit[3]; ++n) divisor *= 10;
    return divisor;
  }
  return 1;
}

// "A = 2.8260e+03[mm^2]"
template <typename Info, typename Values>
void write_lines(Output& out, std::span<const Info> infos, const Values& values, Units units) {
  for (const Info& info : infos) {
    out.write(info.key);
    out.write(" = ");
    out.write(format_e4(static_cast<double>(shown_value(values.*info.value, info.unit, units))));
    out.put('[');
    out.write(shown_unit(info.unit, units));
    out.write("]\n");
  }
}

// The delimiter comes before each name, so the caller must already have written at least one field
// of the row. write_csv_values does the same, which keeps names and values in the same columns.
template <typename Info>
void write_csv_names(Output& out, std::span<const Info> infos, char delimiter) {
  for (const Info& info : infos) {
    out.put(delimiter);
    write_csv_field(out, info.key, delimiter);
  }
}

template <typename Info, typename Values>
void write_csv_values(Output& out, std::span<const Info> infos, const Values* values, const CsvStyle& csv,
                      Units units) {
  for (const Info& info : infos) {
    out.put(csv.delimiter);
    // Without values the delimiter is still written, so the row keeps as many fields as the header
    // has names.
    if (values != nullptr) write_csv_number(out, shown_value(values->*info.value, info.unit, units), csv);
  }
}

// Keys and values come from the same infos entry, so they cannot get out of step. A value that is
// not finite is written as null by write_json_number, which keeps the object valid JSON.
template <typename Info, typename Values>
void write_json_values(Output& out, std::span<const Info> infos, const Values& values, Units units) {
  out.put('{');
  bool first = true;
  for (const Info& info : infos) {
    if (!first) out.write(", ");
    first = false;
    write_json_string(out, info.key);
    out.write(": ");
    write_json_number(out, shown_value(values.*info.value, info.unit, units));
  }
  out.put('}');
}

}  // namespace

std::string shown_unit(std::string_view unit, Units units) {
  std::string text(unit);
  // The divisor also decides whether the unit is a length at all, so label and value change
  // together: "mm^4" becomes "cm^4" where shown_value divides by 10000, and "deg" keeps both. A
  // divisor other than 1 also means the text is not empty, so text[0] exists.
  if (units == Units::cm && centimetre_divisor(unit) != 1) text[0] = 'c';
  return text;
}

// The division is done in double and rounded afterwards; 2826 mm^2 becomes 28.26 cm^2 with one
// rounding.
float shown_value(double value, std::string_view unit, Units units) {
  if (units == Units::mm) return static_cast<float>(value);
  return static_cast<float>(value / centimetre_divisor(unit));
}

float shown_result(float value, std::string_view unit, Units units) {
  if (units == Units::mm) return value;
  return static_cast<float>(static_cast<double>(value) / centimetre_divisor(unit));
}

ResultValues shown_results(const Shape& shape, const ResultValues& results, Units units) {
  ResultValues shown = results;
  // Bounded by both counts, as each value needs its unit from the shape; a value without one keeps
  // what was copied from results.
  for (std::size_t i = 0; i < results.count && i < shape.results.size(); ++i) {
    shown.values[i] = shown_result(results[i], shape.results[i].unit, units);
  }
  return shown;
}

std::optional<SectionProperties> shape_properties(const Shape& shape, std::span<const float> dimensions,
                                                  double density) {
  const std::optional<Region> region = shape_region(shape, dimensions);
  if (!region) return std::nullopt;
  return region_properties(*region, density);
}

std::optional<PropertyRangeProblem> property_range_problem(const SectionProperties& properties, Units units) {
  const std::span<const PropertyInfo> infos = property_infos();
  std::array<float, 32> shown{};
  const std::size_t count = std::min(infos.size(), shown.size());
  // The range is tested on the values as shown, so the units matter: 1e39 mm^4 is inf in single
  // precision, but as 1e35 cm^4 it fits. The other way round, 1e-36 mm^4 is a normal number and
  // 1e-40 cm^4 is subnormal.
  for (std::size_t i = 0; i < count; ++i) shown[i] = shown_value(properties.*infos[i].value, infos[i].unit, units);
  // The index that comes back counts in shown, which follows the order of infos, so it finds both
  // the key and the value for the message.
  const std::optional<OutOfRange> first =
      first_out_of_range(std::span(shown.data(), count), [&](std::size_t i) { return infos[i].may_be_zero; });
  if (!first) return std::nullopt;
  return PropertyRangeProblem{first->beyond,
                              out_of_range_text("the property", infos[first->index].key, shown[first->index])};
}

SectionProperties shape_properties_or_nan(const Shape& shape, std::span<const float> dimensions, double density) {
  if (std::optional<SectionProperties> p = shape_properties(shape, dimensions, density)) return *p;
  SectionProperties none;
  // Sets the properties through the same list the writers go through, so each one they write is
  // nan here, or null in JSON.
  for (const PropertyInfo& info : property_infos()) none.*info.value = std::numeric_limits<double>::quiet_NaN();
  return none;
}

void write_property_lines(Output& out, const SectionProperties& properties, Units units) {
  write_lines(out, property_infos(), properties, units);
}

void write_torsion_lines(Output& out, const TorsionConstants& torsion, Units units) {
  write_lines(out, torsion_infos(), torsion, units);
}

void write_csv_property_names(Output& out, char delimiter) { write_csv_names(out, property_infos(), delimiter); }

// A null pointer is allowed and gives empty fields, for a row that has no properties to show.
void write_csv_properties(Output& out, const SectionProperties* properties, const CsvStyle& csv, Units units) {
  write_csv_values(out, property_infos(), properties, csv, units);
}

void write_csv_torsion_names(Output& out, char delimiter) { write_csv_names(out, torsion_infos(), delimiter); }

void write_csv_torsion(Output& out, const TorsionConstants* torsion, const CsvStyle& csv, Units units) {
  write_csv_values(out, torsion_infos(), torsion, csv, units);
}

void write_json_properties(Output& out, const SectionProperties& properties, Units units) {
  write_json_values(out, property_infos(), properties, units);
}

void write_json_torsion(Output& out, const TorsionConstants& torsion, Units units) {
  write_json_values(out, torsion_infos(), torsion, units);
}

}  // namespace korvan::cli
