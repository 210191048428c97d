// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The steel tables' published values of the rolled sections
// (data/catalogue/published.csv, in the tables' cm units) beside korvan's,
// each with the margin the tables' own accuracy allows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"

namespace korvan::testing {

// How a value comes about, which sets how close the tables hold it.
enum class Accuracy {
  outline,      // A, G, I, W_el, i: exact integrals over the outline
  plastic,      // W_pl
  centroid,     // e, the centroid from the back of the web or the legs
  principal,    // an angle's I_1, I_2: the tables' product of inertia is not the exact one
  thin_walled,  // I_t, I_w, the shear centre: approximate formulas
};

// The tables' accuracy, relative: I and H sections 0.5 % and I_t, I_w 4 %
// (two makers' tables differ by about as much); angles 0.6 %, their principal
// moments 1.2 %; UPN 1 %, W_pl and the centroid 2.5 %, I_t, I_w and the shear
// centre 7 % (a few printed UPN values contradict the same table's others).
inline double tables_accuracy(Series series, Accuracy accuracy) {
  switch (series) {
    case Series::l:
      return accuracy == Accuracy::principal ? 0.012 : 0.006;
    case Series::upn:
      if (accuracy == Accuracy::thin_walled) return 0.07;
      return accuracy == Accuracy::outline ? 0.01 : 0.025;
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
      break;
  }
  return accuracy == Accuracy::thin_walled ? 0.04 : 0.005;
}

// A column of published.csv: its key in korvan, the factor from the table's
// unit to korvan's, and korvan's value: the property or torsion constant of
// that key as korvan shows it, unless another function is given.
struct PublishedColumn {
  std::string_view column;
  std::string_view key;
  double to_korvan;
  Accuracy accuracy;
  double (*value)(const RolledProperties&);
};

inline double shown_value(const RolledProperties& p, std::string_view key) {
  for (const PropertyInfo& info : property_infos()) {
    if (info.key == key) return p.section.*info.value;
  }
  for (const TorsionInfo& info : torsion_infos()) {
    if (info.key == key) return p.torsion.*info.value;
  }
  throw std::invalid_argument("korvan shows no " + std::string(key));
}

inline const PublishedColumn published_columns[] = {
    {"A_cm2", "A", 1e2, Accuracy::outline, nullptr},
    {"G_kg_m", "G", 1, Accuracy::outline, nullptr},
    {"Iy_cm4", "I_y", 1e4, Accuracy::outline, nullptr},
    {"Wel_y_cm3", "W_el_y", 1e3, Accuracy::outline, nullptr},
    {"Wpl_y_cm3", "W_pl_y", 1e3, Accuracy::plastic, nullptr},
    {"iy_cm", "i_y", 10, Accuracy::outline, nullptr},
    {"Iz_cm4", "I_z", 1e4, Accuracy::outline, nullptr},
    {"Wel_z_cm3", "W_el_z", 1e3, Accuracy::outline, nullptr},
    {"Wpl_z_cm3", "W_pl_z", 1e3, Accuracy::plastic, nullptr},
    {"iz_cm", "i_z", 10, Accuracy::outline, nullptr},
    {"It_cm4", "I_t", 1e4, Accuracy::thin_walled, nullptr},
    {"Iw_cm6", "I_w", 1e6, Accuracy::thin_walled, nullptr},
    {"e_cm", "y_s", 10, Accuracy::centroid, nullptr},
    // The tables' ym fits the shear centre's distance from the centroid.
    {"ym_cm", "y_s - y_m", 10, Accuracy::thin_walled,
     [](const RolledProperties& p) { return p.section.y_s - p.torsion.y_m; }},
    {"Iu_cm4", "I_1", 1e4, Accuracy::principal, nullptr},
    {"Iv_cm4", "I_2", 1e4, Accuracy::principal, nullptr},
};

// One published value beside korvan's.
struct PublishedValue {
  const RolledSection* section = nullptr;
  const PublishedColumn* column = nullptr;
  std::string text;      // as printed, in the table's unit
  double published = 0;  // in korvan's unit
  double korvan = 0;
  // The tables' accuracy and half a unit of the printed value's last digit,
  // relative: a printed value holds no more than its digits.
  double margin = 0;
  [[nodiscard]] double difference() const { return korvan / published - 1; }
};

// Half a unit of the last digit of a printed number, relative to it.
inline double printed_rounding(std::string_view text, double value) {
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return 0.5 * std::pow(10.0, -static_cast<double>(decimals)) / value;
}

inline std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// Every value of published.csv with korvan's beside it. Throws when the file
// cannot be read, or names a column or section korvan does not know.
inline std::vector<PublishedValue> published_values(const std::filesystem::path& csv) {
  std::ifstream in(csv);
  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("cannot read " + csv.string());
  const std::vector<std::string> header = csv_fields(line);
  std::vector<const PublishedColumn*> columns;
  for (std::size_t i = 1; i < header.size(); ++i) {
    const auto* column = std::find_if(std::begin(published_columns), std::end(published_columns),
                                      [&](const PublishedColumn& c) { return c.column == header[i]; });
    if (column == std::end(published_columns)) throw std::runtime_error("no column " + header[i]);
    columns.push_back(column);
  }
  std::vector<PublishedValue> values;
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> fields = csv_fields(line);
    const RolledSection* section = find_section(fields.at(0));
    if (section == nullptr || fields.size() != header.size()) throw std::runtime_error("bad row " + line);
    const RolledProperties properties = rolled_properties(*section);
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      const PublishedColumn& column = *columns[i - 1];
      const double printed = number_text_value(fields[i]);
      const double korvan = column.value != nullptr ? column.value(properties) : shown_value(properties, column.key);
      values.push_back({section, &column, fields[i], printed * column.to_korvan, korvan,
                        tables_accuracy(section->series, column.accuracy) + printed_rounding(fields[i], printed)});
    }
  }
  return values;
}

}  // namespace korvan::testing
