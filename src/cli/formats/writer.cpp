// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/formats/writer.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "cli/formats/pieces.hpp"

namespace korvan::cli {

// Turns a format into its writer, handed to the caller as an owned FormatWriter, and holds helpers
// the writers share. The overload for an Invocation unpacks its fields and calls this one. The key
// lists gather names written ahead of the torsion values, and torsion_value_name checks against
// such a list.
std::unique_ptr<FormatWriter> make_writer(Format format, Output& out, Units units, const CsvStyle& csv) {
  // No default: a new format is named here by the compiler.
  switch (format) {
    case Format::text:
      return formats::text_writer(out, units);
    case Format::csv:
      return formats::csv_writer(out, units, csv);
    case Format::json:
      return formats::json_writer(out, units);
    case Format::svg:
      return formats::svg_writer(out);
  }
  // Reached by a value that no case names, such as a number cast to Format.
  throw std::logic_error("a format without a writer");
}

std::unique_ptr<FormatWriter> make_writer(const Invocation& invocation, Output& out) {
  return make_writer(invocation.format, out, invocation.units, {invocation.delimiter, invocation.decimal_comma});
}

namespace formats {

std::vector<std::string_view> rolled_torsion_keys(std::span<const TorsionInfo> constants) {
  std::vector<std::string_view> keys;
  // The result holds views, so the text of the keys must outlive it.
  for (const TorsionInfo& t : constants) keys.push_back(t.key);
  return keys;
}

std::vector<std::string_view> shape_keys(const Shape& shape, bool properties) {
  std::vector<std::string_view> keys;
  for (const ResultInfo& r : shape.results) keys.push_back(r.key);
  if (properties) {
    for (const PropertyInfo& p : property_infos()) keys.push_back(p.key);
  }
  return keys;
}

std::string torsion_value_name(std::string_view key, std::span<const std::string_view> taken) {
  std::string name;
  // Whole keys are compared: with I_t and I_w taken, "I_w" becomes "torsion.I_w" and "J" stays
  // "J".
  if (std::find(taken.begin(), taken.end(), key) != taken.end()) name = "torsion.";
  name += key;
  return name;
}

void not_written(std::string_view format, std::string_view piece) {
  throw std::logic_error("--format=" + std::string(format) + " writes no " + std::string(piece));
}

}  // namespace formats

}  // namespace korvan::cli
