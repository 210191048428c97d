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
#include <numbers>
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
// HEAA as the other H sections; IPN and unequal angles 1 % (I_t 4 %); UPE
// 0.6 %, W_pl 2.5 % (its table's W_pl_z runs 2.5 % above the exact value at
// UPE 80), I_t 4 %, I_w and the shear centre 10 % (the table's method there
// is not the thin-walled one); hollow sections 0.6 %, I_t and W_t by the
// norms' formulas 0.6 %.
inline double tables_accuracy(Series series, Accuracy accuracy) {
  const bool torsion = accuracy == Accuracy::thin_walled;
  switch (series) {
    case Series::l:
      return accuracy == Accuracy::principal ? 0.012 : 0.006;
    case Series::upn:
      if (torsion) return 0.07;
      return accuracy == Accuracy::outline ? 0.01 : 0.025;
    case Series::ipn:
    case Series::lu:
      return torsion ? 0.04 : 0.01;
    case Series::upe:
      if (torsion) return 0.04;
      return accuracy == Accuracy::plastic ? 0.025 : 0.006;
    case Series::chs_hf:
    case Series::chs_cf:
    case Series::shs_hf:
    case Series::shs_cf:
    case Series::rhs_hf:
    case Series::rhs_cf:
      return 0.006;
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
    case Series::heaa:
      break;
  }
  return torsion ? 0.04 : 0.005;
}

// A column of published.csv: its key in korvan, the factor from the table's
// unit to korvan's, and korvan's value: the property or torsion constant of
// that key as korvan shows it, unless another function is given.
struct PublishedColumn {
  std::string_view column;
  std::string_view key;
  double to_korvan;
  Accuracy accuracy;
  double (*value)(const RolledSection&, const RolledProperties&);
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
     [](const RolledSection&, const RolledProperties& p) { return p.section.y_s - p.torsion.y_m; }},
    {"Iu_cm4", "I_1", 1e4, Accuracy::principal, nullptr},
    {"Iv_cm4", "I_2", 1e4, Accuracy::principal, nullptr},
    {"Wt_cm3", "W_t", 1e3, Accuracy::thin_walled,
     [](const RolledSection&, const RolledProperties& p) { return p.torsion.W_t; }},
    {"iu_cm", "i_1", 10, Accuracy::principal,
     [](const RolledSection&, const RolledProperties& p) { return std::sqrt(p.section.I_1 / p.section.A); }},
    {"iv_cm", "i_2", 10, Accuracy::principal,
     [](const RolledSection&, const RolledProperties& p) { return std::sqrt(p.section.I_2 / p.section.A); }},
    // An unequal angle's centroid from the back of the long leg (y) and of
    // the short one (z).
    {"ey_cm", "y_s", 10, Accuracy::centroid, nullptr},
    {"ez_cm", "z_s", 10, Accuracy::centroid, nullptr},
    // The major axis' slope against the short leg.
    {"tan_alpha", "tan_alpha", 1, Accuracy::principal,
     [](const RolledSection&, const RolledProperties& p) {
       return std::abs(std::tan(p.section.alpha * std::numbers::pi / 180));
     }},
    // A UPE's shear centre from the web's centre line.
    {"e0_cm", "e_0", 10, Accuracy::thin_walled,
     [](const RolledSection& s, const RolledProperties& p) { return s.tw / 2 - p.torsion.y_m; }},
};

// A column's accuracy in a series: the series' for the column's kind, but
// 10 % for the UPE's I_w and shear centre (its table's method there is not
// the thin-walled one).
inline double column_accuracy(Series series, const PublishedColumn& column) {
  if (series == Series::upe && (column.key == "I_w" || column.key == "e_0")) return 0.10;
  return tables_accuracy(series, column.accuracy);
}

// The printed values that contradict their own section's dimensions (the
// data's notes): held apart from the margins, each with the reason.
struct Contradiction {
  std::string_view designation;
  std::string_view column;
  std::string_view reason;
  double difference;  // korvan / printed - 1, as the notes give it
};
inline const Contradiction contradictions[] = {
    {"UPE 360", "Wpl_z_cm3", "its table's W_pl_z above UPE 300 not from its dimensions", 0.063},
};

inline const Contradiction* contradiction(std::string_view designation, std::string_view column) {
  for (const Contradiction& c : contradictions) {
    if (c.designation == designation && c.column == column) return &c;
  }
  return nullptr;
}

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
  // Why the printed value contradicts the section's own dimensions, where
  // it does (then the margin does not hold it).
  const Contradiction* contradicted = nullptr;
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
      const double korvan =
          column.value != nullptr ? column.value(*section, properties) : shown_value(properties, column.key);
      const double accuracy = column_accuracy(section->series, column);
      values.push_back({section, &column, fields[i], printed * column.to_korvan, korvan,
                        accuracy + printed_rounding(fields[i], printed),
                        contradiction(section->designation, column.column)});
    }
  }
  return values;
}

}  // namespace korvan::testing
