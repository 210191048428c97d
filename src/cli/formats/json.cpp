// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The json format: one object a line (JSON Lines in a batch), written by
// JsonWriter.
#include <string>
#include <string_view>

#include "cli/formats/json_writer.hpp"
#include "cli/formats/pieces.hpp"
#include "korvan/evaluation.hpp"

namespace korvan::cli::formats {

namespace {

// Writes each section as one JSON object on a line of its own, through a single JsonWriter that
// the helpers share. A method that writes a section opens the object, lets the helpers add members
// and closes it last, with end or, for a batch row, with error. Since members are named, a missing
// value becomes null or an empty object where the csv format would leave a field blank. Rows of a
// batch keep the same outer keys whether they succeeded or failed, apart from the points of their
// stresses.
class JsonFormatWriter final : public FormatWriter {
 public:
  JsonFormatWriter(Output& out, Units units) : json_(out), units_(units) {}

  void calculation(const Calculation& c) override {
    json_.begin_object();
    json_.member("shape", c.shape.name);
    // A key must be followed by exactly one value, here the object that dimensions() writes.
    json_.key("dimensions");
    dimensions(c.shape, c.dimensions);
    json_.key("results");
    results(c.shape, c.results, units_);
    if (c.properties != nullptr) {
      json_.key("properties");
      info_values(property_infos(), *c.properties);
    }
    if (c.torsion != nullptr) {
      json_.key("torsion");
      torsion_values(c.torsion);
    }
    // No key is written first, because stresses() writes its own and may add a second member after
    // it.
    if (c.stresses != nullptr) stresses(*c.stresses);
    end();
  }

  void rolled_section(const RolledSectionValues& s) override {
    json_.begin_object();
    json_.member("section", s.section.designation);
    json_.member("series", series_info(s.section.series).name);
    section_values(s.section, s.properties);
    if (s.torsion != nullptr) {
      json_.key("torsion");
      torsion_values(s.torsion);
    }
    if (s.stresses != nullptr) stresses(*s.stresses);
    end();
  }

  void polygon(const PolygonValues& p) override {
    json_.begin_object();
    json_.member("shape", POLYGON);
    json_.key("rings");
    json_.integer(p.region.solids.size());
    json_.key("openings");
    json_.integer(p.region.openings.size());
    json_.key("corners");
    json_.integer(corner_count(p.region));
    json_.key("properties");
    info_values(property_infos(), p.properties);
    if (p.torsion != nullptr) {
      json_.key("torsion");
      torsion_values(p.torsion);
    }
    if (p.stresses != nullptr) stresses(*p.stresses);
    end();
  }

  void sized_section(const SizedSection& s) override {
    json_.begin_object();
    json_.member("shape", s.shape.name);
    json_.member("size", s.size);
    requirements(s.requirements);
    json_.key("dimensions");
    dimensions(s.shape, s.dimensions);
    json_.key("results");
    // The fixed Units::mm, together with the unconverted dimensions and properties, keeps units_
    // out of a sizing answer.
    results(s.shape, s.results, Units::mm);
    json_.key("properties");
    json_.begin_object();
    // Names and values are matched by position only, so s.properties must follow the order of
    // property_infos() and be at least as long.
    for (std::size_t j = 0; j < property_infos().size(); ++j) json_.member(property_infos()[j].key, s.properties[j]);
    json_.end_object();
    end();
  }

  void series(const SeriesAnswer& a) override {
    const std::span<const std::string_view> keys = rolled_keys();
    for (const RolledMatch& m : a.sections) {
      json_.begin_object();
      json_.member("designation", m.section->designation);
      json_.member("series", series_info(m.section->series).name);
      // The requirements are repeated in each object, so a line can be read without the others. An
      // answer with no sections writes no line at all.
      requirements(a.requirements);
      json_.key("values");
      json_.begin_object();
      for (std::size_t k = 0; k < keys.size(); ++k) json_.member(keys[k], m.values[k]);
      json_.end_object();
      end();
    }
  }

  void catalogue(std::span<const RolledSection>) override { not_written("json", "catalogue"); }

  void batch_header(const BatchTable&) override {}  // JSON Lines have none

  void batch_row(const BatchTable& t, const BatchRow& r) override {
    json_.begin_object();
    json_.key("line");
    json_.integer(r.line);
    json_.member("shape", t.shape.name);
    json_.key("columns");
    // A negative dimension_of marks a column that is not a dimension. In a table with the columns
    // Pos and d, Pos is passed through here, while d appears only under "dimensions".
    columns(t.names, r.fields, [&](std::size_t j) { return t.dimension_of[j] < 0; });
    json_.key("dimensions");
    if (r.ok) {
      dimensions(t.shape, r.dimensions);
    } else {
      // A value that is no number is kept as its text, a missing one is null.
      json_.begin_object();
      for (std::size_t d = 0; d < t.shape.dimensions.size(); ++d) {
        json_.key(t.shape.dimensions[d].name);
        if (r.given[d] == DimensionGiven::value) {
          json_.number(r.dimensions[d]);
        } else if (r.given[d] == DimensionGiven::bad_text) {
          // column_of is looked up only in this case, where the text came from a column of the
          // row; a missing dimension may have no column to index.
          json_.string(r.fields[static_cast<std::size_t>(t.column_of[d])]);
        } else {
          json_.null();
        }
      }
      json_.end_object();
    }
    json_.key("results");
    if (r.ok) {
      results(t.shape, r.results, units_);
    } else {
      // An empty object rather than no member, so a reader can look into "results" without first
      // testing whether the row failed.
      empty_object();
    }
    if (t.properties) {
      json_.key("properties");
      if (r.ok && r.properties != nullptr) {
        info_values(property_infos(), *r.properties);
      } else {
        empty_object();
      }
    }
    if (t.torsion) {
      json_.key("torsion");
      torsion_values(r.ok ? r.torsion : nullptr);
    }
    if (t.stresses) row_stresses(r.ok ? r.stresses : nullptr);
    error(r.ok ? nullptr : &r.error);
  }

  void section_batch_header(const SectionTable&) override {}

  void section_batch_row(const SectionTable& t, const SectionRow& r) override {
    json_.begin_object();
    json_.key("line");
    json_.integer(r.line);
    json_.key("section");
    // A section that was found is named by its catalogue designation, one that was not by the text
    // of the row, and a row too short to reach the column gives null.
    if (r.section != nullptr) {
      json_.string(r.section->designation);
    } else if (t.column < r.fields.size()) {
      json_.string(r.fields[t.column]);
    } else {
      json_.null();
    }
    json_.key("columns");
    // The designation's column is left out because its content already stands under "section".
    columns(t.names, r.fields, [&](std::size_t j) { return j != t.column; });
    if (r.section != nullptr) {
      // A row with a section must also have its properties, since the pointer is followed without
      // a test.
      section_values(*r.section, *r.properties);
    } else {
      // The same three keys that section_values writes, so the two lists have to be changed
      // together.
      for (const std::string_view key : {"dimensions", "results", "properties"}) {
        json_.key(key);
        empty_object();
      }
    }
    if (t.torsion) {
      json_.key("torsion");
      torsion_values(r.section != nullptr ? r.torsion : nullptr);
    }
    if (t.stresses) row_stresses(r.section != nullptr ? r.stresses : nullptr);
    error(r.section != nullptr ? nullptr : &r.error);
  }

 private:
  void end() {
    json_.end_object();
    json_.end_line();
  }

  void empty_object() {
    json_.begin_object();
    json_.end_object();
  }

  // "error": null, or the message; the row's end.
  void error(const std::string_view* message) {
    json_.key("error");
    if (message != nullptr) {
      json_.string(*message);
    } else {
      json_.null();
    }
    // The object is closed here, so error must be the last call for a row and end must not follow
    // it.
    end();
  }

  // {"d": 10, ...}
  void dimensions(const Shape& shape, std::span<const float> values) {
    json_.begin_object();
    // The shorter of the two lists decides: with 3 dimensions and 2 values, two members are
    // written and the third name is absent.
    for (std::size_t i = 0; i < shape.dimensions.size() && i < values.size(); ++i) {
      json_.member(shape.dimensions[i].name, values[i]);
    }
    json_.end_object();
  }

  // {"IBy": 490.625, ...}
  void results(const Shape& shape, const ResultValues& values, Units units) {
    // The units are a parameter, not units_, because a sizing answer asks for millimetres whatever
    // the output's units are.
    json_.begin_object();
    for (std::size_t i = 0; i < shape.results.size() && i < values.count; ++i) {
      json_.member(shape.results[i].key, shown_result(values[i], shape.results[i].unit, units));
    }
    json_.end_object();
  }

  // {"A": 2826, ...}
  template <typename Info, typename Values>
  void info_values(std::span<const Info> infos, const Values& values) {
    json_.begin_object();
    for (const Info& info : infos) json_.member(info.key, shown_value(values.*info.value, info.unit, units_));
    json_.end_object();
  }

  // "requirements": ["WBy>=1000", ...]
  void requirements(std::span<const Requirement> list) {
    json_.key("requirements");
    json_.begin_array();
    for (const Requirement& q : list) json_.string(requirement_text(q));
    json_.end_array();
  }

  // "dimensions": {...}, "results": {"I_t": ..., "I_w": ...}, "properties":
  // {...}; a hollow section's results with its "W_t" after "I_w".
  void section_values(const RolledSection& section, const RolledProperties& p) {
    json_.key("dimensions");
    json_.begin_object();
    for (const RolledDimension& d : ROLLED_DIMENSIONS) json_.member(d.name, static_cast<float>(section.*d.value));
    json_.end_object();
    json_.key("results");
    // Only the constants of the section's own series are listed, so one that does not apply is
    // absent here, where a csv table would have an empty field.
    info_values(torsion_infos(section.series), p.torsion);
    json_.key("properties");
    info_values(property_infos(), p.section);
  }

  // "stresses": {"sigma_max": {"value": 12.5, "y": 50, "z": 200}, ...} and,
  // with points, "points": [{"y": 50, "z": 150, "sigma": 6.25, ...}, ...].
  void stresses(const Stresses& s) {
    json_.key("stresses");
    json_.begin_object();
    for (const PeakKey& k : PEAK_KEYS) {
      const StressPeak& peak = s.*k.peak;
      json_.key(k.key);
      json_.begin_object();
      // The stress itself is not converted; only the coordinates of the point follow units_.
      json_.member("value", static_cast<float>(peak.value));
      json_.member("y", shown_value(peak.point.y, "mm", units_));
      json_.member("z", shown_value(peak.point.z, "mm", units_));
      json_.end_object();
    }
    json_.end_object();
    if (s.points.empty()) return;
    // The "stresses" object is already closed, so "points" becomes its neighbour in the section's
    // object, not a member of it. Without points the key is left out, not written as an empty
    // array.
    json_.key(POINTS);
    json_.begin_array();
    for (const PointStress& p : s.points) {
      json_.begin_object();
      json_.member("y", shown_value(p.point.y, "mm", units_));
      json_.member("z", shown_value(p.point.z, "mm", units_));
      for (const PointStressKey& k : POINT_STRESS_KEYS) json_.member(k.key, static_cast<float>(p.*k.value));
      json_.end_object();
    }
    json_.end_array();
  }

  // A row's stresses; a row without has "stresses": {}.
  void row_stresses(const Stresses* s) {
    if (s != nullptr) {
      stresses(*s);
      return;
    }
    json_.key("stresses");
    empty_object();
  }

  // {"J": 2858529, "W_t": 61466.383, ..., "elements": 1336}, a W_t that is
  // not defined null, and "converged": false after the elements where the
  // mesh reached its largest size first; without values {}.
  void torsion_values(const TorsionProperties* torsion) {
    json_.begin_object();
    if (torsion != nullptr) {
      for (const TorsionKey& k : TORSION_KEYS) {
        // The plain key is enough, because these values have an object of their own; in csv they
        // share one header with the other columns and may need another name.
        json_.key(k.key);
        if (const std::optional<double> v = k.value(*torsion)) {
          json_.number(shown_value(*v, k.unit, units_));
        } else {
          // The key is already written and needs a value, so an undefined one becomes null instead
          // of being skipped.
          json_.null();
        }
      }
      json_.key(ELEMENTS);
      json_.integer(torsion->elements);
      // Written only when false, so in an object with values the absence of "converged" means that
      // the mesh did converge.
      if (!torsion->converged) {
        json_.key("converged");
        json_.boolean(false);
      }
    }
    json_.end_object();
  }

  // The columns a batch passes through: {"Pos": "7", ...}, every column j
  // of the header for which passes(j) holds, with the row's field as a
  // string, or null where the row is shorter than the header.
  template <class Passes>
  void columns(std::span<const std::string> names, std::span<const std::string_view> fields, Passes passes) {
    json_.begin_object();
    for (std::size_t j = 0; j < names.size(); ++j) {
      // The test gets the position in the header, the same index that picks the row's field below,
      // so skipped columns do not shift the others.
      if (!passes(j)) continue;
      json_.key(names[j]);
      if (j < fields.size()) {
        json_.string(fields[j]);
      } else {
        json_.null();
      }
    }
    json_.end_object();
  }

  JsonWriter json_;
  Units units_;
};

}  // namespace

// The writer works on the caller's output, which has to outlive it.
std::unique_ptr<FormatWriter> json_writer(Output& out, Units units) {
  return std::make_unique<JsonFormatWriter>(out, units);
}

}  // namespace korvan::cli::formats
