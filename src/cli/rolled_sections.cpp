// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/rolled_sections.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculation_output.hpp"
#include "cli/float_text.hpp"
#include "cli/messages.hpp"
#include "cli/properties_output.hpp"
#include "cli/table_file.hpp"
#include "cli/table_reader.hpp"
#include "cli/torsion_output.hpp"
#include "drawing/section_svg.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

struct DimensionField {
  std::string_view name;
  double RolledSection::*value;
};

// The dimensions as the steel tables list them [mm].
constexpr std::array<DimensionField, 6> DIMENSIONS = {{
    {"h", &RolledSection::h},
    {"b", &RolledSection::b},
    {"tw", &RolledSection::tw},
    {"tf", &RolledSection::tf},
    {"r", &RolledSection::r},
    {"r2", &RolledSection::r2},
}};

constexpr std::string_view SECTION_COLUMN = "section";

// "the nearest: IPE 200, IPE 220" or a pointer to the catalogue.
std::string unknown_section(std::string_view text) {
  std::string message = "unknown section \"" + shown(text) + "\"";
  const std::vector<const RolledSection*> nearest = nearest_sections(text);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    message += i == 0 ? "; the nearest: " : ", ";
    message += nearest[i]->designation;
  }
  if (nearest.empty()) message += " (korvan --catalogue lists the sections)";
  return message;
}

void write_csv_dimension_names(Output& out, char delimiter) {
  for (const DimensionField& d : DIMENSIONS) {
    out.put(delimiter);
    write_csv_field(out, d.name, delimiter);
  }
}

void write_csv_dimensions(Output& out, const RolledSection* section, const CsvStyle& csv) {
  for (const DimensionField& d : DIMENSIONS) {
    out.put(csv.delimiter);
    if (section != nullptr) write_csv_number(out, static_cast<float>(section->*d.value), csv);
  }
}

void write_json_dimensions(Output& out, const RolledSection& section) {
  out.put('{');
  for (std::size_t i = 0; i < DIMENSIONS.size(); ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, DIMENSIONS[i].name);
    out.write(": ");
    write_json_number(out, static_cast<float>(section.*DIMENSIONS[i].value));
  }
  out.put('}');
}

// The csv columns after a section's name and their values.
void write_csv_section_names(Output& out, char delimiter) {
  write_csv_dimension_names(out, delimiter);
  write_csv_torsion_names(out, delimiter);
  write_csv_property_names(out, delimiter);
}

void write_csv_section_values(Output& out, const RolledSection* section, const RolledProperties* p,
                              const CsvStyle& csv, Units units) {
  write_csv_dimensions(out, section, csv);
  write_csv_torsion(out, p != nullptr ? &p->torsion : nullptr, csv, units);
  write_csv_properties(out, p != nullptr ? &p->section : nullptr, csv, units);
}

// "dimensions": {...}, "results": {"I_t": ..., "I_w": ...}, "properties": {...}
void write_json_section_values(Output& out, const RolledSection& section, const RolledProperties& p, Units units) {
  out.write("\"dimensions\": ");
  write_json_dimensions(out, section);
  out.write(", \"results\": ");
  write_json_torsion(out, p.torsion, units);
  out.write(", \"properties\": ");
  write_json_properties(out, p.section, units);
}

// The drawing's sheet of the section (the Python module draws the same),
// with --torsion its values and mesh.
std::string section_svg(const RolledSection& section, const Invocation& inv, const TorsionResult* torsion) {
  drawing::RegionSheet sheet = drawing::rolled_section_sheet(section, inv.density);
  if (torsion != nullptr && torsion->values) sheet.torsion = drawing::SheetTorsion{*torsion->values, torsion->mesh};
  return drawing::region_svg(sheet);
}

// The keys of the steel tables' torsion constants, columns before those of
// --torsion.
std::span<const std::string_view> table_torsion_keys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k;
    for (const TorsionInfo& t : torsion_infos()) k.push_back(t.key);
    return k;
  }();
  return keys;
}

// The designations of the table a batch reads, one output row each.
class SectionBatch {
 public:
  SectionBatch(const Invocation& inv, Output& out, TableReader& reader, const std::string& source)
      : inv_(inv), out_(out), reader_(reader), source_(source), csv_{inv.delimiter, inv.decimal_comma} {}

  int run() {
    const TableReader::Status s = reader_.next();
    if (s == TableReader::Status::read_error) return read_failed();
    if (s == TableReader::Status::end) {
      report(source_ + ": no header line (the table is empty)");
      return 2;
    }
    if (const std::string e = read_header(); !e.empty()) {
      report_line(e);
      return 2;
    }
    if (inv_.format == Format::csv) write_csv_header();
    std::size_t rows = 0;
    std::size_t failed = 0;
    for (;;) {
      if (out_.failed()) return 1;
      const TableReader::Status r = reader_.next();
      if (r == TableReader::Status::end) break;
      if (r == TableReader::Status::read_error) return read_failed();
      const std::string error = compute_row();
      if (!error.empty()) {
        ++failed;
        report_line(error);
      }
      if (inv_.format == Format::json) {
        write_json_row(error);
      } else {
        write_csv_row(error);
      }
      if (out_.terminal()) out_.flush();
      ++rows;
    }
    if (out_.failed()) return 1;
    if (failed == 0) return 0;
    report(std::to_string(failed) + " of " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " failed");
    return 1;
  }

 private:
  int read_failed() {
    report(read_error(source_, errno));
    return 2;
  }

  void report_line(const std::string& message) {
    report(source_ + ":" + std::to_string(reader_.line()) + ": " + message);
  }

  std::string read_header() {
    if (!reader_.problem().empty()) return "the header: " + std::string(reader_.problem());
    for (const std::string_view f : reader_.fields()) names_.emplace_back(f);
    for (std::size_t j = 0; j < names_.size(); ++j) {
      const std::string_view name = names_[j];
      const std::size_t first = name.find_first_not_of(" \t");
      const std::string_view trimmed =
          first == std::string_view::npos ? std::string_view() : name.substr(first, name.find_last_not_of(" \t") + 1 - first);
      if (trimmed != SECTION_COLUMN) continue;
      if (column_) return "the column section appears twice";
      column_ = j;
    }
    if (!column_) return "no column section naming the sections (such as IPE 200, HEB 300, L 100x100x10)";
    if (inv_.format == Format::json) {
      for (std::size_t j = 0; j < names_.size(); ++j) {
        for (std::size_t k = 0; k < j; ++k) {
          if (j != *column_ && names_[j] == names_[k]) {
            return "the column \"" + shown(names_[j]) + "\" appears twice, and JSON needs names that differ";
          }
        }
      }
    }
    return {};
  }

  void write_csv_header() {
    const char d = csv_.delimiter;
    for (std::size_t j = 0; j < names_.size(); ++j) {
      if (j > 0) out_.put(d);
      write_csv_field(out_, names_[j], d);
    }
    write_csv_section_names(out_, d);
    if (inv_.torsion) write_csv_torsion_value_names(out_, d, table_torsion_keys());
    out_.put(d);
    out_.write("error\n");
  }

  // The row's section and properties, or what is wrong with it.
  std::string compute_row() {
    section_ = nullptr;
    const std::span<const std::string_view> fields = reader_.fields();
    if (!reader_.problem().empty()) return std::string(reader_.problem());
    if (fields.size() != names_.size()) {
      return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") + ", the header has " +
             std::to_string(names_.size());
    }
    const std::string_view text = fields[*column_];
    if (text.find_first_not_of(" \t") == std::string_view::npos) return "section: no designation";
    section_ = find_section(text);
    if (section_ == nullptr) return unknown_section(text);
    properties_ = rolled_properties(*section_, inv_.density);
    if (inv_.torsion) {
      TorsionResult t = region_torsion_values(section_region(*section_), inv_);
      if (!t.warning.empty()) report_line(t.warning);
      torsion_ = t.values;
      if (!torsion_) {
        section_ = nullptr;
        return t.problem;
      }
    }
    return {};
  }

  void write_csv_row(const std::string& error) {
    const char d = csv_.delimiter;
    const std::span<const std::string_view> fields = reader_.fields();
    for (std::size_t j = 0; j < names_.size(); ++j) {
      if (j > 0) out_.put(d);
      if (j < fields.size()) write_csv_field(out_, fields[j], d);
    }
    write_csv_section_values(out_, section_, section_ != nullptr ? &properties_ : nullptr, csv_, inv_.units);
    if (inv_.torsion) write_csv_torsion_values(out_, section_ != nullptr ? &*torsion_ : nullptr, csv_, inv_.units);
    out_.put(d);
    write_csv_field(out_, error, d);
    out_.put('\n');
  }

  void write_json_row(const std::string& error) {
    const std::span<const std::string_view> fields = reader_.fields();
    out_.write("{\"line\": ");
    out_.write(std::to_string(reader_.line()));
    out_.write(", \"section\": ");
    if (section_ != nullptr) {
      write_json_string(out_, section_->designation);
    } else if (*column_ < fields.size()) {
      write_json_string(out_, fields[*column_]);
    } else {
      out_.write("null");
    }
    out_.write(", \"columns\": ");
    write_json_columns(out_, names_, fields, [&](std::size_t j) { return j != *column_; });
    out_.write(", ");
    if (section_ != nullptr) {
      write_json_section_values(out_, *section_, properties_, inv_.units);
      if (inv_.torsion) {
        out_.write(", \"torsion\": ");
        write_json_torsion_values(out_, &*torsion_, inv_.units);
      }
      out_.write(", \"error\": null}\n");
    } else {
      out_.write("\"dimensions\": {}, \"results\": {}, \"properties\": {}, ");
      if (inv_.torsion) out_.write("\"torsion\": {}, ");
      out_.write("\"error\": ");
      write_json_string(out_, error);
      out_.write("}\n");
    }
  }

  const Invocation& inv_;
  Output& out_;
  TableReader& reader_;
  const std::string& source_;
  CsvStyle csv_;
  std::vector<std::string> names_;
  std::optional<std::size_t> column_;
  const RolledSection* section_ = nullptr;
  RolledProperties properties_{};
  std::optional<TorsionProperties> torsion_;  // with --torsion
};

}  // namespace

int write_section(Output& out, const Invocation& inv) {
  const RolledSection& section = *inv.section;
  std::optional<TorsionResult> meshed;
  if (inv.torsion) {
    meshed = region_torsion_values(section_region(section), inv);
    if (!reported(*meshed)) return 2;
  }
  const std::optional<TorsionProperties> torsion = meshed ? meshed->values : std::nullopt;
  const RolledProperties p = rolled_properties(section, inv.density);
  const CsvStyle csv{inv.delimiter, inv.decimal_comma};
  switch (inv.format) {
    case Format::text:
      out.write(section.designation);
      out.write(": ");
      out.write(series_info(section.series).description);
      out.put('\n');
      for (const DimensionField& d : DIMENSIONS) {
        out.write(d.name);
        out.write(" = ");
        out.write(shortest_text(static_cast<float>(section.*d.value)));
        out.write("[mm]\n");
      }
      out.put('\n');
      write_torsion_lines(out, p.torsion, inv.units);
      out.put('\n');
      write_property_lines(out, p.section, inv.units);
      if (torsion) {
        out.put('\n');
        write_torsion_value_lines(out, *torsion, inv.units);
      }
      return 0;
    case Format::csv:
      write_csv_field(out, SECTION_COLUMN, csv.delimiter);
      write_csv_section_names(out, csv.delimiter);
      if (torsion) write_csv_torsion_value_names(out, csv.delimiter, table_torsion_keys());
      out.put('\n');
      write_csv_field(out, section.designation, csv.delimiter);
      write_csv_section_values(out, &section, &p, csv, inv.units);
      if (torsion) write_csv_torsion_values(out, &*torsion, csv, inv.units);
      out.put('\n');
      return 0;
    case Format::json:
      out.write("{\"section\": ");
      write_json_string(out, section.designation);
      out.write(", \"series\": ");
      write_json_string(out, series_info(section.series).name);
      out.write(", ");
      write_json_section_values(out, section, p, inv.units);
      if (torsion) {
        out.write(", \"torsion\": ");
        write_json_torsion_values(out, &*torsion, inv.units);
      }
      out.write("}\n");
      return 0;
    case Format::svg:
      out.write(section_svg(section, inv, meshed ? &*meshed : nullptr));
      return 0;
  }
  return 2;
}

void write_catalogue(Output& out, const Invocation& inv) {
  const std::span<const RolledSection> sections = inv.series ? catalogue(*inv.series) : catalogue();
  if (inv.format == Format::csv) {
    const CsvStyle csv{inv.delimiter, inv.decimal_comma};
    write_csv_field(out, SECTION_COLUMN, csv.delimiter);
    write_csv_dimension_names(out, csv.delimiter);
    out.put('\n');
    for (const RolledSection& s : sections) {
      write_csv_field(out, s.designation, csv.delimiter);
      write_csv_dimensions(out, &s, csv);
      out.put('\n');
    }
    return;
  }
  // Aligned columns: the designation left, the dimensions [mm] right.
  std::vector<std::array<std::string, DIMENSIONS.size() + 1>> rows;
  std::array<std::size_t, DIMENSIONS.size() + 1> widths{};
  rows.push_back({});
  rows.back()[0] = SECTION_COLUMN;
  for (std::size_t i = 0; i < DIMENSIONS.size(); ++i) rows.back()[i + 1] = DIMENSIONS[i].name;
  for (const RolledSection& s : sections) {
    rows.push_back({});
    rows.back()[0] = s.designation;
    for (std::size_t i = 0; i < DIMENSIONS.size(); ++i) rows.back()[i + 1] = shortest_text(static_cast<float>(s.*DIMENSIONS[i].value));
  }
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line = row[0];
    line.append(widths[0] - row[0].size(), ' ');
    for (std::size_t i = 1; i < row.size(); ++i) {
      line.append(widths[i] - row[i].size() + 2, ' ');
      line += row[i];
    }
    out.write(line);
    out.put('\n');
  }
}

int run_section_batch(const Invocation& inv, Output& out) {
  std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  FdSource source(file->fd());
  TableReader reader(source, inv.delimiter);
  SectionBatch batch(inv, out, reader, file->name());
  return batch.run();
}

}  // namespace korvan::cli
