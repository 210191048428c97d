// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/sizing_output.hpp"

#include <algorithm>
#include <vector>

#include "cli/calculation_output.hpp"
#include "cli/messages.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

// "KEY = 1.2345e+02[unit]", as the dialogue writes a result.
void write_value_line(Output& out, std::string_view key, float value, std::string_view unit) {
  // A result is a float, widened to double only for format_e4. The brackets are written whatever
  // the unit, so an empty unit leaves "[]".
  out.write(key);
  out.write(" = ");
  out.write(format_e4(static_cast<double>(value)));
  out.put('[');
  out.write(unit);
  out.write("]\n");
}

// Each requirement becomes one JSON string, its text from requirement_text, rather than an object
// with key and bound. No requirements give "[]", so the member that holds the list stays valid
// JSON.
void write_json_requirements(Output& out, std::span<const Requirement> requirements) {
  out.put('[');
  for (std::size_t i = 0; i < requirements.size(); ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, requirement_text(requirements[i]));
  }
  out.put(']');
}

// A sized section: its results (computed again for the answer's
// dimensions, as a calculation writes them) and the properties of its
// outline.
class SizedSection {
 public:
  // Keeps a reference to the shape and a view of the dimensions, not copies, so both must outlive
  // the object. run_size meets this by holding the sizing result in a local declared before the
  // section.
  SizedSection(const Shape& shape, std::span<const float> dimensions, double density)
      : shape_(shape), dimensions_(dimensions), results_(compute(shape, dimensions)) {
    // The evaluator fills one buffer with the values of all its keys, so values_ gets its size
    // from key_count() first. Only the property part is read back, through property(); the writers
    // take the results from results_.
    const ShapeKeysEvaluator keys(shape, density);
    values_.resize(keys.key_count());
    keys.evaluate(dimensions, values_);
  }

  // The sizing message comes first, then the calculation as the text format writes it, then after
  // a blank line one line for each property.
  void write_text(Output& out, std::string_view message) const {
    out.write(message);
    out.put('\n');
    write_calculation(out, Format::text, shape_, dimensions_, results_, {});
    out.put('\n');
    for (std::size_t j = 0; j < property_infos().size(); ++j) {
      write_value_line(out, property_infos()[j].key, property(j), property_infos()[j].unit);
    }
  }

  // Writes a header and exactly one row. Both run through shape, size, dimensions, results and
  // properties in that order, so a column added to one half must be added at the same place in the
  // other. A shape with 4 dimensions and 2 results gives 8 columns before the properties.
  void write_csv(Output& out, std::string_view size, const CsvStyle& csv) const {
    const char d = csv.delimiter;
    write_csv_field(out, "shape", d);
    out.put(d);
    write_csv_field(out, "size", d);
    for (const DimensionInfo& info : shape_.dimensions) {
      out.put(d);
      write_csv_field(out, info.name, d);
    }
    for (const ResultInfo& info : shape_.results) {
      out.put(d);
      write_csv_field(out, info.key, d);
    }
    for (const PropertyInfo& info : property_infos()) {
      out.put(d);
      write_csv_field(out, info.key, d);
    }
    out.put('\n');
    write_csv_field(out, shape_.name, d);
    out.put(d);
    write_csv_field(out, size, d);
    for (const float v : dimensions_) {
      out.put(d);
      write_csv_number(out, v, csv);
    }
    // Counts by the shape's results, as the header did, so that the cells and the headings stay
    // equal in number.
    for (std::size_t i = 0; i < shape_.results.size(); ++i) {
      out.put(d);
      write_csv_number(out, results_[i], csv);
    }
    for (std::size_t j = 0; j < property_infos().size(); ++j) {
      out.put(d);
      write_csv_number(out, property(j), csv);
    }
    out.put('\n');
  }

  // One object on one line. The properties go out under their keys without units, and the
  // requirements are repeated so that the answer can be read without the command that asked for
  // it.
  void write_json(Output& out, std::string_view size, std::span<const Requirement> requirements) const {
    out.write("{\"shape\": ");
    write_json_string(out, shape_.name);
    out.write(", \"size\": ");
    write_json_string(out, size);
    out.write(", \"requirements\": ");
    write_json_requirements(out, requirements);
    out.write(", \"dimensions\": ");
    write_json_dimensions(out, shape_, dimensions_);
    out.write(", \"results\": ");
    write_json_results(out, shape_, results_);
    out.write(", \"properties\": {");
    for (std::size_t j = 0; j < property_infos().size(); ++j) {
      if (j > 0) out.write(", ");
      write_json_string(out, property_infos()[j].key);
      out.write(": ");
      write_json_number(out, property(j));
    }
    // The first brace closes "properties", the second the whole object.
    out.write("}}\n");
  }

 private:
  // The properties follow the results among the evaluator's keys.
  [[nodiscard]] float property(std::size_t j) const { return values_[shape_.results.size() + j]; }

  const Shape& shape_;
  std::span<const float> dimensions_;
  ResultValues results_;
  std::vector<float> values_;
};

// A section of the series: every key of rolled_keys, or in a list of --all
// its mass per metre and the keys required.
void write_section_text(Output& out, const RolledMatch& match) {
  // match.values runs parallel to rolled_keys(): one index serves for the key and its value.
  const std::span<const std::string_view> keys = rolled_keys();
  for (std::size_t k = 0; k < keys.size(); ++k) write_value_line(out, keys[k], match.values[k], rolled_unit(keys[k]));
}

void write_section_line(Output& out, const RolledMatch& match, std::span<const Requirement> requirements) {
  const std::span<const std::string_view> keys = rolled_keys();
  // The mass leads every line, and the required keys follow in the order they were first given. A
  // key is shown once even when several requirements bound it: requirements on X, G and X again
  // show G, X.
  std::vector<std::string_view> shown_keys = {"G"};
  for (const Requirement& q : requirements) {
    if (std::find(shown_keys.begin(), shown_keys.end(), q.key) == shown_keys.end()) shown_keys.push_back(q.key);
  }
  out.write(match.section->designation);
  for (const std::string_view key : shown_keys) {
    // The position of the key in rolled_keys() is also the position of its value in match.values.
    const auto k = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    out.write("  ");
    out.write(key);
    out.write(" = ");
    out.write(format_e4(static_cast<double>(match.values[k])));
    out.put('[');
    out.write(rolled_unit(key));
    out.put(']');
  }
  out.put('\n');
}

// The headings come from rolled_keys() and the cells from the match's values, so the two must
// agree in order and length. Unlike the text list, the table carries every key, whatever was
// required.
void write_sections_csv(Output& out, std::span<const RolledMatch> matches, const CsvStyle& csv) {
  const char d = csv.delimiter;
  write_csv_field(out, "designation", d);
  out.put(d);
  write_csv_field(out, "series", d);
  for (const std::string_view key : rolled_keys()) {
    out.put(d);
    write_csv_field(out, key, d);
  }
  out.put('\n');
  for (const RolledMatch& m : matches) {
    write_csv_field(out, m.section->designation, d);
    out.put(d);
    write_csv_field(out, series_info(m.section->series).name, d);
    for (const float v : m.values) {
      out.put(d);
      write_csv_number(out, v, csv);
    }
    out.put('\n');
  }
}

// Writes one complete object and a line end, so that several matches can follow each other, one to
// a line. "values" holds every key, not only the required ones.
void write_section_json(Output& out, const RolledMatch& match, std::span<const Requirement> requirements) {
  out.write("{\"designation\": ");
  write_json_string(out, match.section->designation);
  out.write(", \"series\": ");
  write_json_string(out, series_info(match.section->series).name);
  out.write(", \"requirements\": ");
  write_json_requirements(out, requirements);
  out.write(", \"values\": {");
  const std::span<const std::string_view> keys = rolled_keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (k > 0) out.write(", ");
    write_json_string(out, keys[k]);
    out.write(": ");
    write_json_number(out, match.values[k]);
  }
  out.write("}}\n");
}

}  // namespace

// The dimensions and the size are copied into the request, and the requirements, taken by value,
// are moved in, so a caller passing its own list keeps it unchanged.
SizingRequest sizing_request(const SizingOptions& options, double density, std::span<const float> dimensions,
                             std::vector<Requirement> requirements) {
  SizingRequest request;
  request.density = density;
  request.dimensions.assign(dimensions.begin(), dimensions.end());
  request.size = std::string(options.size);
  request.requirements = std::move(requirements);
  request.step = options.step;
  request.low = options.low;
  request.high = options.high;
  return request;
}

// Looks among the properties first, then the torsion constants. A key found in neither is taken
// for a length, so a new key with another unit must stand in one of those two tables or it is
// shown in mm.
std::string_view rolled_unit(std::string_view key) noexcept {
  for (const PropertyInfo& info : property_infos()) {
    if (info.key == key) return info.unit;
  }
  for (const TorsionInfo& info : torsion_infos()) {
    if (info.key == key) return info.unit;
  }
  return "mm";  // the dimensions h, b, tw, tf, r, r2
}

int run_size(const Invocation& inv, Output& out) {
  const Shape& shape = *inv.shape;
  const SizingOptions& options = inv.sizing;
  const SizingResult r = size_dimension(shape, sizing_request(options, inv.density, inv.dimensions(), options.requirements));
  // Without a found size the reason goes to report, nothing is written to out, and the exit status
  // is 2.
  if (r.status != SizingStatus::found) {
    report(r.message);
    return 2;
  }
  const SizedSection section(shape, r.dimensions, inv.density);
  switch (inv.format) {
    case Format::csv:
      section.write_csv(out, options.size, {inv.delimiter, inv.decimal_comma});
      break;
    case Format::json:
      section.write_json(out, options.size, options.requirements);
      break;
    // Only the text form carries the sizing message; csv and json hold data alone.
    default:
      section.write_text(out, r.message);
      break;
  }
  return 0;
}

int run_series(const Invocation& inv, Output& out) {
  SeriesRequest request;
  request.series = inv.sizing.series;
  request.requirements = inv.sizing.requirements;
  request.all = inv.sizing.all;
  request.density = inv.density;
  const SeriesResult r = size_from_series(request);
  if (r.status != SizingStatus::found) {
    report(r.message);
    return 2;
  }
  // A view into the local request, which lives until the function returns.
  const std::span<const Requirement> requirements = request.requirements;
  switch (inv.format) {
    case Format::csv:
      write_sections_csv(out, r.sections, {inv.delimiter, inv.decimal_comma});
      break;
    case Format::json:
      // The objects are not wrapped in an array: three matches give three lines, each a JSON
      // document of its own.
      for (const RolledMatch& m : r.sections) write_section_json(out, m, requirements);
      break;
    default:
      // With --all each section takes one short line and the message is left out; otherwise the
      // message is followed by every key of the first section, which relies on a found result
      // having at least one.
      if (inv.sizing.all) {
        for (const RolledMatch& m : r.sections) write_section_line(out, m, requirements);
      } else {
        out.write(r.message);
        out.put('\n');
        write_section_text(out, r.sections.front());
      }
      break;
  }
  return 0;
}

}  // namespace korvan::cli
