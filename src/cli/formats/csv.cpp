// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The csv format: a header naming the columns, then a row per section.
#include <string>
#include <string_view>
#include <vector>

#include "cli/formats/pieces.hpp"
#include "korvan/evaluation.hpp"

namespace korvan::cli::formats {

namespace {

// Writes sections as delimited text, a header line first and then the rows. Header and row are
// produced by separate helpers that walk the same key tables, so a change to the order or number
// of columns in one must be made in the other. The next_ helpers put the delimiter before their
// value, so a line has to start with field, names or fields. Values that are absent still get
// their delimiters, which keeps the later columns in place.
class CsvWriter final : public FormatWriter {
 public:
  CsvWriter(Output& out, Units units, const CsvStyle& csv) : out_(out), units_(units), csv_(csv) {}

  void calculation(const Calculation& c) override {
    field("shape");
    for (const DimensionInfo& info : c.shape.dimensions) next_field(info.name);
    result_names(c.shape);
    if (c.properties != nullptr) info_names(property_infos());
    // The keys of the columns already in the header go in as taken names, so the flag has to agree
    // with whether the property columns were written above.
    if (c.torsion != nullptr) torsion_names(shape_keys(c.shape, c.properties != nullptr));
    if (c.stresses != nullptr) stress_names(c.stresses->points.size());
    out_.put('\n');

    field(c.shape.name);
    for (const float v : c.dimensions) next_number(v);
    results(c.shape, &c.results);
    if (c.properties != nullptr) info_values(property_infos(), c.properties);
    if (c.torsion != nullptr) torsion_values(c.torsion);
    if (c.stresses != nullptr) stress_values(c.stresses, c.stresses->points.size());
    out_.put('\n');
  }

  void rolled_section(const RolledSectionValues& s) override {
    // The constants are those of this section's own series, used for header and row alike; a batch
    // takes the list from its table instead, where some may not apply to a row.
    const std::span<const TorsionInfo> constants = torsion_infos(s.section.series);
    field(SECTION_COLUMN);
    section_names(constants);
    if (s.torsion != nullptr) torsion_names(rolled_torsion_keys(constants));
    if (s.stresses != nullptr) stress_names(s.stresses->points.size());
    out_.put('\n');
    field(s.section.designation);
    section_values(constants, &s.section, &s.properties);
    if (s.torsion != nullptr) torsion_values(s.torsion);
    if (s.stresses != nullptr) stress_values(s.stresses, s.stresses->points.size());
    out_.put('\n');
  }

  void polygon(const PolygonValues& p) override {
    field("shape");
    info_names(property_infos());
    // No names are passed as taken here, unlike for a shape, which passes its own keys.
    if (p.torsion != nullptr) torsion_names({});
    if (p.stresses != nullptr) stress_names(p.stresses->points.size());
    out_.put('\n');
    field(POLYGON);
    info_values(property_infos(), &p.properties);
    if (p.torsion != nullptr) torsion_values(p.torsion);
    if (p.stresses != nullptr) stress_values(p.stresses, p.stresses->points.size());
    out_.put('\n');
  }

  void sized_section(const SizedSection& s) override {
    field("shape");
    // This column holds the name of the dimension that was sized; its value stands in that
    // dimension's own column further on.
    next_field("size");
    for (const DimensionInfo& info : s.shape.dimensions) next_field(info.name);
    for (const ResultInfo& info : s.shape.results) next_field(info.key);
    info_names(property_infos());
    out_.put('\n');
    field(s.shape.name);
    next_field(s.size);
    for (const float v : s.dimensions) next_number(v);
    // Results and properties go out as they are, without the conversion that results() and
    // info_values() make, so units_ has no effect on a sizing answer.
    for (std::size_t i = 0; i < s.shape.results.size(); ++i) next_number(s.results[i]);
    for (const float v : s.properties) next_number(v);
    out_.put('\n');
  }

  void series(const SeriesAnswer& a) override {
    field("designation");
    next_field("series");
    for (const std::string_view key : rolled_keys()) next_field(key);
    out_.put('\n');
    for (const RolledMatch& m : a.sections) {
      field(m.section->designation);
      next_field(series_info(m.section->series).name);
      // The values have no names of their own and must come in the order of rolled_keys(), which
      // wrote the header.
      for (const float v : m.values) next_number(v);
      out_.put('\n');
    }
  }

  void catalogue(std::span<const RolledSection> sections) override {
    field(SECTION_COLUMN);
    dimension_names();
    out_.put('\n');
    for (const RolledSection& s : sections) {
      field(s.designation);
      dimension_values(&s);
      out_.put('\n');
    }
  }

  void batch_header(const BatchTable& t) override {
    // The mark goes back where it was: a spreadsheet that wrote it reads
    // the output's UTF-8 by it.
    if (t.byte_order_mark) out_.write("\xEF\xBB\xBF");
    names(t.names);
    // t.sized is an index into the shape's dimensions, not into the table's columns. The sized
    // dimension gets a column of its own right after those passed through, and batch_row writes
    // its value at the same place.
    if (t.sized) next_field(t.shape.dimensions[*t.sized].name);
    result_names(t.shape);
    if (t.properties) info_names(property_infos());
    if (t.torsion) torsion_names(shape_keys(t.shape, t.properties));
    if (t.stresses) stress_names(t.points);
    error_name();
  }

  void batch_row(const BatchTable& t, const BatchRow& r) override {
    fields(t.names.size(), r.fields);
    if (t.sized) {
      // The delimiter is written for a failed row too; without it the results and the error
      // message would move one column to the left.
      out_.put(csv_.delimiter);
      if (r.ok) write_csv_number(out_, r.dimensions[*t.sized], csv_);
    }
    results(t.shape, r.ok ? &r.results : nullptr);
    if (t.properties) info_values(property_infos(), r.properties);
    if (t.torsion) torsion_values(r.ok ? r.torsion : nullptr);
    if (t.stresses) stress_values(r.ok ? r.stresses : nullptr, t.points);
    next_field(r.ok ? std::string_view() : r.error);
    out_.put('\n');
  }

  void section_batch_header(const SectionTable& t) override {
    names(t.names);
    section_names(t.constants);
    if (t.torsion) torsion_names(rolled_torsion_keys(t.constants));
    if (t.stresses) stress_names(t.points);
    error_name();
  }

  void section_batch_row(const SectionTable& t, const SectionRow& r) override {
    fields(t.names.size(), r.fields);
    // section_values reads the section's series whenever it has properties, so the properties are
    // withheld when there is no section.
    section_values(t.constants, r.section, r.section != nullptr ? r.properties : nullptr);
    if (t.torsion) torsion_values(r.section != nullptr ? r.torsion : nullptr);
    if (t.stresses) stress_values(r.section != nullptr ? r.stresses : nullptr, t.points);
    next_field(r.error);
    out_.put('\n');
  }

 private:
  // The last column's name, as it is whatever the delimiter.
  void error_name() {
    out_.put(csv_.delimiter);
    // This ends the header line as well, so the batch headers add no line break of their own.
    out_.write("error\n");
  }
  void field(std::string_view text) { write_csv_field(out_, text, csv_.delimiter); }
  void next_field(std::string_view text) {
    out_.put(csv_.delimiter);
    field(text);
  }
  void next_number(float value) {
    out_.put(csv_.delimiter);
    write_csv_number(out_, value, csv_);
  }

  // A table's header, and a row's fields as read (as many as the header).
  void names(std::span<const std::string> header) {
    for (std::size_t j = 0; j < header.size(); ++j) {
      if (j > 0) out_.put(csv_.delimiter);
      field(header[j]);
    }
  }
  void fields(std::size_t count, std::span<const std::string_view> row) {
    for (std::size_t j = 0; j < count; ++j) {
      if (j > 0) out_.put(csv_.delimiter);
      // With a header of 4 names and a row of 2 fields a and b, this writes a,b,, and the computed
      // columns still line up. Fields beyond count are dropped.
      if (j < row.size()) field(row[j]);
    }
  }

  void result_names(const Shape& shape) {
    for (const ResultInfo& info : shape.results) next_field(info.key);
  }
  // The results in the units asked for; empty fields without.
  void results(const Shape& shape, const ResultValues* values) {
    // The loop runs over the shape's results rather than the values, so a null pointer gives the
    // same number of columns as a full row.
    for (std::size_t i = 0; i < shape.results.size(); ++i) {
      out_.put(csv_.delimiter);
      if (values != nullptr) write_csv_number(out_, shown_result((*values)[i], shape.results[i].unit, units_), csv_);
    }
  }

  template <typename Info>
  void info_names(std::span<const Info> infos) {
    for (const Info& info : infos) next_field(info.key);
  }
  // Empty fields without values.
  template <typename Info, typename Values>
  void info_values(std::span<const Info> infos, const Values* values) {
    // Each info carries a pointer to the member it describes, so one loop serves both the section
    // properties and the torsion constants.
    for (const Info& info : infos) {
      out_.put(csv_.delimiter);
      if (values != nullptr) write_csv_number(out_, shown_value(values->*info.value, info.unit, units_), csv_);
    }
  }

  void dimension_names() {
    for (const RolledDimension& d : ROLLED_DIMENSIONS) next_field(d.name);
  }
  void dimension_values(const RolledSection* section) {
    for (const RolledDimension& d : ROLLED_DIMENSIONS) {
      out_.put(csv_.delimiter);
      if (section != nullptr) write_csv_number(out_, static_cast<float>(section->*d.value), csv_);
    }
  }

  // The columns after a rolled section's name, with the torsion constants
  // given, and their values; a constant that the section does not have (an
  // open section's W_t in a table of hollow ones) is empty.
  void section_names(std::span<const TorsionInfo> constants) {
    dimension_names();
    info_names(constants);
    info_names(property_infos());
  }
  void section_values(std::span<const TorsionInfo> constants, const RolledSection* section, const RolledProperties* p) {
    dimension_values(section);
    for (const TorsionInfo& info : constants) {
      out_.put(csv_.delimiter);
      // The section is dereferenced only when p is set, so p must be null whenever the section is.
      // The delimiter is already out, and a constant that does not apply leaves an empty field.
      if (p != nullptr && info.applies(section->series)) {
        write_csv_number(out_, shown_value(p->torsion.*info.value, info.unit, units_), csv_);
      }
    }
    info_values(property_infos(), p != nullptr ? &p->section : nullptr);
  }

  // The --torsion columns; a value that is not defined (W_t) is empty, and
  // so is every one without values.
  void torsion_names(std::span<const std::string_view> taken) {
    // A torsion key can share its name with an earlier column, so the name is worked out against
    // the taken ones rather than written directly.
    for (const TorsionKey& k : TORSION_KEYS) next_field(torsion_value_name(k.key, taken));
    next_field(ELEMENTS);
  }
  void torsion_values(const TorsionProperties* torsion) {
    for (const TorsionKey& k : TORSION_KEYS) {
      out_.put(csv_.delimiter);
      // Skipping only after the delimiter leaves an empty field instead of losing the column.
      if (torsion == nullptr) continue;
      if (const std::optional<double> v = k.value(*torsion)) write_csv_number(out_, shown_value(*v, k.unit, units_), csv_);
    }
    out_.put(csv_.delimiter);
    // A count is written as a plain integer, past the number style and the units that the other
    // columns go through.
    if (torsion != nullptr) out_.write(std::to_string(torsion->elements));
  }

  // The stresses' columns: sigma_max, sigma_max.y, sigma_max.z, ..., then
  // points.1.y, points.1.z, points.1.sigma, ... for each point; empty
  // fields without stresses.
  void stress_names(std::size_t points) {
    for (const PeakKey& k : PEAK_KEYS) {
      next_field(k.key);
      for (const std::string_view c : {".y", ".z"}) next_field(std::string(k.key) + std::string(c));
    }
    for (std::size_t i = 0; i < points; ++i) {
      // The index starts at 0, while the column names count the points from 1.
      next_field(point_column(i, "y"));
      next_field(point_column(i, "z"));
      for (const PointStressKey& k : POINT_STRESS_KEYS) next_field(point_column(i, k.key));
    }
  }
  void coordinate(double value) { next_number(shown_value(value, "mm", units_)); }
  // The points argument matters only without stresses. With them the loop follows s->points, so
  // its size must equal the count given to stress_names or the row will not fit its header.
  void stress_values(const Stresses* s, std::size_t points) {
    if (s == nullptr) {
      // Three columns for each peak, and two coordinates plus the stresses for each point. If
      // there were 4 peaks and 5 point stresses, 2 points would need 4 * 3 + 2 * (2 + 5) = 26
      // delimiters.
      for (std::size_t i = 0; i < PEAK_KEYS.size() * 3 + points * (2 + POINT_STRESS_KEYS.size()); ++i) {
        out_.put(csv_.delimiter);
      }
      return;
    }
    for (const PeakKey& k : PEAK_KEYS) {
      const StressPeak& peak = s->*k.peak;
      // Stress values are only narrowed to float; of the stress columns, the coordinates alone
      // follow units_.
      next_number(static_cast<float>(peak.value));
      coordinate(peak.point.y);
      coordinate(peak.point.z);
    }
    for (const PointStress& p : s->points) {
      coordinate(p.point.y);
      coordinate(p.point.z);
      for (const PointStressKey& k : POINT_STRESS_KEYS) next_number(static_cast<float>(p.*k.value));
    }
  }

  // Held by reference, so the output must outlive the writer; the units and the style are copies.
  Output& out_;
  Units units_;
  CsvStyle csv_;
};

}  // namespace

std::unique_ptr<FormatWriter> csv_writer(Output& out, Units units, const CsvStyle& csv) {
  return std::make_unique<CsvWriter>(out, units, csv);
}

}  // namespace korvan::cli::formats
