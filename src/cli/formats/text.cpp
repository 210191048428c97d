// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The text format: the dialogue's result lines, "IBy = 4.9063e+02[mm^4]".
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands/sizing_output.hpp"
#include "cli/formats/pieces.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/number_text.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli::formats {

namespace {

// The result line with its unit in the units asked for: "[mm^4]" becomes
// "[cm^4]" (a line without its unit stays without).
std::string result_line(std::string_view line, std::string_view unit, Units units) {
  std::string text(line);
  // The lines already carry their units in mm, so there is nothing to replace.
  if (units == Units::mm) return text;
  // Found and replaced inside the brackets: g++ 12 at -O3 warns falsely
  // (-Wrestrict) about "[" + a string made in the same expression.
  for (std::size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at + 1)) {
    // Both brackets must enclose the match: "mm" is found inside "[mm^4]" too, but the '^' behind
    // it rules it out. The tests on at and the size come first, so that neither neighbour is read
    // outside the text.
    if (at > 0 && text[at - 1] == '[' && at + unit.size() < text.size() && text[at + unit.size()] == ']') {
      // Only the first bracketed unit is replaced; the search must not go on with a position from
      // before the replacement.
      text.replace(at, unit.size(), shown_unit(unit, units));
      break;
    }
  }
  return text;
}

// "KEY = 1.2345e+02[unit]", as the dialogue writes a result.
void write_value_line(Output& out, std::string_view key, float value, std::string_view unit) {
  out.write(key);
  out.write(" = ");
  out.write(format_e4(static_cast<double>(value)));
  out.put('[');
  out.write(unit);
  out.write("]\n");
}

// Writes each piece as blocks of lines with an empty line between them. The caller puts that empty
// line, except before the stresses, where write_stresses puts its own. A block whose pointer is
// null leaves out its empty line as well.
class TextWriter final : public FormatWriter {
 public:
  TextWriter(Output& out, Units units) : out_(out), units_(units) {}

  void calculation(const Calculation& c) override {
    write_results(c.shape, c.results);
    if (c.properties != nullptr) {
      out_.put('\n');
      write_info_lines(property_infos(), *c.properties);
    }
    if (c.torsion != nullptr) {
      out_.put('\n');
      // The flag passed to shape_keys is the condition of the block above, so the list of taken
      // names matches the lines really written.
      write_torsion_values(*c.torsion, shape_keys(c.shape, c.properties != nullptr));
    }
    if (c.stresses != nullptr) write_stresses(*c.stresses);
  }

  void rolled_section(const RolledSectionValues& s) override {
    out_.write(s.section.designation);
    out_.write(": ");
    out_.write(series_info(s.section.series).description);
    out_.put('\n');
    for (const RolledDimension& d : ROLLED_DIMENSIONS) {
      out_.write(d.name);
      out_.write(" = ");
      // Narrowed to float before the shortest text is taken, as catalogue() does, so a dimension
      // reads the same in both. The unit is [mm] whatever units_ says.
      out_.write(shortest_text(static_cast<float>(s.section.*d.value)));
      out_.write("[mm]\n");
    }
    out_.put('\n');
    write_info_lines(torsion_infos(s.section.series), s.properties.torsion);
    out_.put('\n');
    write_info_lines(property_infos(), s.properties.section);
    if (s.torsion != nullptr) {
      out_.put('\n');
      // Built from the same infos as the constants' block above: an I_w written there makes the
      // finite elements' value "torsion.I_w".
      write_torsion_values(*s.torsion, rolled_torsion_keys(torsion_infos(s.section.series)));
    }
    if (s.stresses != nullptr) write_stresses(*s.stresses);
  }

  void polygon(const PolygonValues& p) override {
    write_info_lines(property_infos(), p.properties);
    if (p.torsion != nullptr) {
      out_.put('\n');
      // Nothing is taken, so each torsion value keeps its plain key.
      write_torsion_values(*p.torsion, {});
    }
    if (p.stresses != nullptr) write_stresses(*p.stresses);
  }

  void sized_section(const SizedSection& s) override {
    out_.write(s.message);
    out_.put('\n');
    write_results(s.shape, s.results);
    out_.put('\n');
    // s.properties is a plain span parallel to property_infos(): entry j of one belongs to entry j
    // of the other, so it must be at least as long.
    for (std::size_t j = 0; j < property_infos().size(); ++j) {
      write_value_line(out_, property_infos()[j].key, s.properties[j], property_infos()[j].unit);
    }
  }

  void series(const SeriesAnswer& a) override {
    const std::span<const std::string_view> keys = rolled_keys();
    // With --all the message is not written, and an empty list of sections gives no output.
    if (a.all) {
      for (const RolledMatch& m : a.sections) write_section_line(m, a.requirements);
      return;
    }
    out_.write(a.message);
    out_.put('\n');
    // Without --all there must be at least one section, since front() of an empty span is
    // undefined. Only this first one is written.
    const RolledMatch& match = a.sections.front();
    // match.values follows the order of rolled_keys(), so k indexes both.
    for (std::size_t k = 0; k < keys.size(); ++k) write_value_line(out_, keys[k], match.values[k], rolled_unit(keys[k]));
  }

  void catalogue(std::span<const RolledSection> sections) override {
    // Aligned columns: the designation left, the dimensions [mm] right.
    constexpr std::size_t columns = ROLLED_DIMENSIONS.size() + 1;
    // The whole table is kept before anything is written, because a column's width is known only
    // after its last row.
    std::vector<std::array<std::string, columns>> rows;
    std::array<std::size_t, columns> widths{};
    // The heading is an ordinary row, so its names count towards the widths too.
    rows.push_back({});
    rows.back()[0] = SECTION_COLUMN;
    for (std::size_t i = 0; i < ROLLED_DIMENSIONS.size(); ++i) rows.back()[i + 1] = ROLLED_DIMENSIONS[i].name;
    for (const RolledSection& s : sections) {
      rows.push_back({});
      rows.back()[0] = s.designation;
      for (std::size_t i = 0; i < ROLLED_DIMENSIONS.size(); ++i) {
        rows.back()[i + 1] = shortest_text(static_cast<float>(s.*ROLLED_DIMENSIONS[i].value));
      }
    }
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const auto& row : rows) {
      std::string line = row[0];
      // No underflow here or below: widths[i] is the maximum over the same rows, so it is at least
      // the size of each cell.
      line.append(widths[0] - row[0].size(), ' ');
      for (std::size_t i = 1; i < row.size(); ++i) {
        // The padding goes before the cell, with 2 spaces as the gap: in a column 5 wide, "100"
        // gets 5 - 3 + 2 = 4 spaces.
        line.append(widths[i] - row[i].size() + 2, ' ');
        line += row[i];
      }
      out_.write(line);
      out_.put('\n');
    }
  }

  // Batches have no text form; these four throw std::logic_error through not_written.
  void batch_header(const BatchTable&) override { not_written("text", "batch"); }
  void batch_row(const BatchTable&, const BatchRow&) override { not_written("text", "batch"); }
  void section_batch_header(const SectionTable&) override { not_written("text", "batch"); }
  void section_batch_row(const SectionTable&, const SectionRow&) override { not_written("text", "batch"); }

 private:
  // The dialogue's result lines, without the empty line that opens them.
  void write_results(const Shape& shape, const ResultValues& results) {
    // results runs parallel to shape.results, so i picks both the line and its value.
    for (std::size_t i = 0; i < shape.results.size(); ++i) {
      std::string_view line = shape.results[i].line;
      // Only the first line loses its newline; a later line keeps one that it begins with.
      // Shortening the view leaves the shape's own text unchanged.
      if (i == 0 && !line.empty() && line.front() == '\n') line.remove_prefix(1);
      const ResultInfo& info = shape.results[i];
      // The line's unit and the value are converted from the same info.unit and units_, which
      // keeps the number and its unit in step.
      out_.write(format_result(result_line(line, info.unit, units_),
                               static_cast<double>(shown_result(results[i], info.unit, units_))));
    }
  }

  // "A = 2.8260e+03[mm^2]" for each of the infos.
  template <typename Info, typename Values>
  void write_info_lines(std::span<const Info> infos, const Values& values) {
    // info.value is a pointer to member, so the one template serves the properties and the steel
    // tables' torsion constants alike.
    for (const Info& info : infos) {
      write_value_line(out_, info.key, shown_value(values.*info.value, info.unit, units_), shown_unit(info.unit, units_));
    }
  }

  // "J = 2.8585e+06[mm^4]", a W_t that is not defined as "W_t = none (a
  // sharp re-entrant corner)", then "elements = N".
  void write_torsion_values(const TorsionProperties& torsion, std::span<const std::string_view> taken) {
    for (const TorsionKey& k : TORSION_KEYS) {
      const std::string name = torsion_value_name(k.key, taken);
      const std::optional<double> v = k.value(torsion);
      // Of the TORSION_KEYS only W_t, A_s_y and A_s_z can come back empty. The reason is chosen by
      // k.key, since name may carry the "torsion." prefix.
      if (!v) {
        out_.write(name);
        // W_t has none at a sharp re-entrant corner, the shear areas for
        // separate parts.
        out_.write(k.key == "W_t" ? " = none (a sharp re-entrant corner)\n" : " = none (separate parts)\n");
        continue;
      }
      write_value_line(out_, name, shown_value(*v, k.unit, units_), shown_unit(k.unit, units_));
    }
    out_.write(ELEMENTS);
    out_.write(" = ");
    // A count: written as a whole number, without unit or exponent.
    out_.write(std::to_string(torsion.elements));
    out_.put('\n');
  }

  // "y = 5.0000e+01[mm], z = 2.0000e+02[mm]" in the units asked for.
  void write_point(SectionPoint p) {
    const std::string unit = shown_unit("mm", units_);
    for (const auto& [name, value] : {std::pair{"y", p.y}, std::pair{"z", p.z}}) {
      // The separator goes before z only, so the pair ends without a trailing comma and the caller
      // decides what follows.
      if (*name == 'z') out_.write(", ");
      out_.write(name);
      out_.write(" = ");
      out_.write(format_e4(static_cast<double>(shown_value(value, "mm", units_))));
      out_.put('[');
      out_.write(unit);
      out_.put(']');
    }
  }

  // After an empty line: "sigma_max = 1.2345e+02[N/mm^2] at y = ..., z =
  // ..." for each peak, then "point 1: y = ..., z = ..., sigma = ...[N/mm^2],
  // tau_y = ..." for each point of --at.
  void write_stresses(const Stresses& s) {
    out_.put('\n');
    for (const PeakKey& k : PEAK_KEYS) {
      const StressPeak& peak = s.*k.peak;
      out_.write(k.key);
      out_.write(" = ");
      // Rounded to float first, like the values that pass through write_value_line. STRESS_UNIT is
      // written as it stands, with no conversion by units_.
      out_.write(format_e4(static_cast<double>(static_cast<float>(peak.value))));
      out_.put('[');
      out_.write(STRESS_UNIT);
      out_.write("] at ");
      write_point(peak.point);
      out_.put('\n');
    }
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const PointStress& p = s.points[i];
      out_.write("point ");
      // Points are counted from 1, as point_column does for csv.
      out_.write(std::to_string(i + 1));
      out_.write(": ");
      write_point(p.point);
      for (const PointStressKey& k : POINT_STRESS_KEYS) {
        out_.write(", ");
        out_.write(k.key);
        out_.write(" = ");
        out_.write(format_e4(static_cast<double>(static_cast<float>(p.*k.value))));
        out_.put('[');
        out_.write(STRESS_UNIT);
        out_.put(']');
      }
      out_.put('\n');
    }
  }

  // A section of --all: its mass per metre and the keys required.
  void write_section_line(const RolledMatch& match, std::span<const Requirement> requirements) {
    const std::span<const std::string_view> keys = rolled_keys();
    std::vector<std::string_view> shown_keys = {"G"};
    for (const Requirement& q : requirements) {
      // Keeps the order of the requirements and shows each key once: a requirement on G, or a
      // second one on the same key, adds no column.
      if (std::find(shown_keys.begin(), shown_keys.end(), q.key) == shown_keys.end()) shown_keys.push_back(q.key);
    }
    out_.write(match.section->designation);
    for (const std::string_view key : shown_keys) {
      // Finds the key's place in rolled_keys(), which is also its place in match.values. Each
      // required key must be in that list; otherwise k would be keys.size(), which belongs to no
      // key.
      const auto k = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
      out_.write("  ");
      out_.write(key);
      out_.write(" = ");
      out_.write(format_e4(static_cast<double>(match.values[k])));
      out_.put('[');
      out_.write(rolled_unit(key));
      out_.put(']');
    }
    out_.put('\n');
  }

  // Held by reference: the Output must outlive the writer.
  Output& out_;
  Units units_;
};

}  // namespace

// The caller owns the writer, but out stays the caller's own and is only referred to.
std::unique_ptr<FormatWriter> text_writer(Output& out, Units units) {
  return std::make_unique<TextWriter>(out, units);
}

}  // namespace korvan::cli::formats
