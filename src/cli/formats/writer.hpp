// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What the command line writes, piece by piece, and one writer per format
// (text.cpp, csv.cpp, json.cpp, svg.cpp) that writes every piece it can.
// The writer of an invocation's format is chosen in one place,
// make_writer; nothing else looks at the format to decide how to write.
//
// The pieces take plain values (a shape and its dimensions, the results,
// the properties, the torsion values), so that whoever computes them can
// hand them over. A piece a format does not write (a batch in text, a
// sizing as a drawing) is refused by the arguments before anything is
// computed; a writer asked for one anyway throws std::logic_error.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace korvan::cli {

// One calculation of a shape: its dimensions in the shape's order, its
// results, and what --properties and --torsion add (none: not written).
// The mesh of the torsion values is drawn by svg.
struct Calculation {
  const Shape& shape;
  std::span<const float> dimensions;
  const ResultValues& results;
  const SectionProperties* properties = nullptr;
  const TorsionProperties* torsion = nullptr;
  double density = steel_density;
  const TorsionMesh* torsion_mesh = nullptr;
  const Stresses* stresses = nullptr;  // with --forces
};

// One rolled section by its designation: dimensions, the steel tables' I_t
// and I_w, the properties, and with --torsion the finite elements' values.
struct RolledSectionValues {
  const RolledSection& section;
  const RolledProperties& properties;
  const TorsionProperties* torsion = nullptr;
  const TorsionMesh* torsion_mesh = nullptr;
  double density = steel_density;
  const Stresses* stresses = nullptr;
};

// A section by its corners.
struct PolygonValues {
  const Region& region;
  const SectionProperties& properties;
  const TorsionProperties* torsion = nullptr;
  const TorsionMesh* torsion_mesh = nullptr;
  double density = steel_density;
  const Stresses* stresses = nullptr;
};

// A dimension sized (--size): the answer's dimensions, its results and its
// properties (in the order of property_infos), and the sizing's message.
struct SizedSection {
  const Shape& shape;
  std::string_view size;  // the dimension sized
  std::span<const Requirement> requirements;
  std::span<const float> dimensions;
  const ResultValues& results;
  std::span<const float> properties;
  std::string_view message;
};

// The lightest rolled section of a series, or with --all every one that
// meets the requirements, lightest first.
struct SeriesAnswer {
  std::span<const RolledMatch> sections;
  std::span<const Requirement> requirements;
  bool all = false;
  std::string_view message;
};

// A batch of a shape: the table's header and what the output adds to it.
struct BatchTable {
  const Shape& shape;
  std::span<const std::string> names;     // the header's names, as read
  std::span<const int> dimension_of;      // per column: its dimension, or -1 (passed through)
  std::span<const int> column_of;         // per dimension: its column, or -1
  std::optional<std::size_t> sized;       // --size: the dimension sized
  bool properties = false;
  bool torsion = false;
  bool byte_order_mark = false;           // the table began with one
  bool stresses = false;                  // --forces or force columns
  std::size_t points = 0;                 // the points of --at
};

// How a row gave a dimension.
enum class DimensionGiven { value, bad_text, missing };

// One row of a batch: its fields as read and what was computed, or why
// not (ok false: error says why).
struct BatchRow {
  std::size_t line = 0;
  std::span<const std::string_view> fields;
  bool ok = true;
  std::span<const float> dimensions;
  std::span<const DimensionGiven> given;
  const ResultValues& results;
  const SectionProperties* properties = nullptr;  // none: no properties for the row
  const TorsionProperties* torsion = nullptr;     // none: no torsion values for the row
  std::string_view error;
  const Stresses* stresses = nullptr;             // none: no stresses for the row
};

// A batch of rolled sections: the header, its column of designations, and
// the torsion constants of its columns (those of its first row's section).
struct SectionTable {
  std::span<const std::string> names;
  std::size_t column = 0;
  bool torsion = false;
  std::span<const TorsionInfo> constants;
  bool stresses = false;
  std::size_t points = 0;
};

struct SectionRow {
  std::size_t line = 0;
  std::span<const std::string_view> fields;
  const RolledSection* section = nullptr;         // none: the row failed
  const RolledProperties* properties = nullptr;   // with section
  const TorsionProperties* torsion = nullptr;     // with section and --torsion
  std::string_view error;
  const Stresses* stresses = nullptr;             // with section and stresses
};

class FormatWriter {
 public:
  FormatWriter() = default;
  FormatWriter(const FormatWriter&) = delete;
  FormatWriter& operator=(const FormatWriter&) = delete;
  virtual ~FormatWriter() = default;

  virtual void calculation(const Calculation& c) = 0;
  virtual void rolled_section(const RolledSectionValues& s) = 0;
  virtual void polygon(const PolygonValues& p) = 0;
  virtual void sized_section(const SizedSection& s) = 0;
  virtual void series(const SeriesAnswer& a) = 0;
  // --catalogue: the designations with their dimensions.
  virtual void catalogue(std::span<const RolledSection> sections) = 0;

  virtual void batch_header(const BatchTable& table) = 0;
  virtual void batch_row(const BatchTable& table, const BatchRow& row) = 0;
  virtual void section_batch_header(const SectionTable& table) = 0;
  virtual void section_batch_row(const SectionTable& table, const SectionRow& row) = 0;
};

// The writer of the format, into out, in these units; csv's delimiter and
// decimal mark.
[[nodiscard]] std::unique_ptr<FormatWriter> make_writer(Format format, Output& out, Units units,
                                                        const CsvStyle& csv);
// The same with the invocation's format, units and csv style.
[[nodiscard]] std::unique_ptr<FormatWriter> make_writer(const Invocation& invocation, Output& out);

}  // namespace korvan::cli
