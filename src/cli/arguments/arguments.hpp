// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan's command line: the arguments, read in-process into what to do or
// into the one line that says what is wrong with them. Nothing here reads a
// file, writes or ends the program.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/sizing_arguments.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace korvan::cli {

// How the results are written. A new format gets its name in format_names()
// and its writer (cli/formats/writer.hpp, chosen in make_writer); a batch
// takes csv and json only, svg draws one section.
enum class Format { text, csv, json, svg };

struct FormatName {
  std::string_view name;  // as --format takes it
  Format format;
};
// Every format, in the order --help lists them.
[[nodiscard]] std::span<const FormatName> format_names() noexcept;

enum class Action {
  calculate,  // one calculation from NAME=VALUE arguments
  batch,      // a table of calculations (or of sizings, with --size)
  size,       // one dimension sized: --size=NAME --require=...
  series,     // the lightest rolled section: SERIES --require=... or --series
  help,
  version,
  list,
  section,        // one rolled section by its designation
  section_batch,  // a table of designations
  polygon,        // a section given by its corners
  catalogue,      // the designations of the rolled series
};

// The units results are written in: korvan/evaluation.hpp's Units.

struct Invocation {
  // The members are ordered by size, the small ones last, so that the
  // struct packs without holes.
  const Shape* shape = nullptr;  // null when a series is searched
  std::string_view table;        // the batch's or the polygon's file; empty or "-": standard input
  double density = steel_density;   // --density [kg/m^3], for G
  double mesh_tolerance = default_mesh_tolerance;  // --mesh-tolerance, the relative change of J
  // --forces: the stresses under these internal forces; --poisson; --at,
  // the points [mm] where the stresses are wanted besides their peaks.
  std::optional<InternalForces> forces;
  double poisson = default_poisson;
  std::vector<SectionPoint> at;
  const RolledSection* section = nullptr;  // Action::section
  // The dimensions given as NAME=VALUE, in the shape's order; a dimension
  // not given is 0.
  std::array<float, max_dimensions> values{};
  // The values as typed (views into the arguments), for the messages.
  std::array<std::string_view, max_dimensions> texts{};
  // --size, --require, --step, --range; the series searched.
  SizingOptions sizing;
  Action action = Action::calculate;
  Format format = Format::text;  // csv when a batch is not told otherwise
  Units units = Units::mm;       // --units
  // Action::catalogue: the series asked for, or none for every series.
  std::optional<Series> series;
  std::array<bool, max_dimensions> given{};
  std::array<bool, 6> forces_given{};  // per force of force_infos(): in --forces
  char delimiter = ',';          // ';' with --decimal-comma when not given
  bool check = true;             // false: --no-check
  bool decimal_comma = false;
  bool quiet = false;
  bool properties = false;       // -p, --properties: the section's properties after the results
  bool torsion = false;          // --torsion: the finite-element torsion values after the rest
  bool poisson_given = false;

  // The shape's dimensions, in its order (the shape must be set).
  [[nodiscard]] std::span<const float> dimensions() const noexcept {
    return {values.data(), shape->dimensions.size()};
  }
};

struct Parsed {
  Invocation invocation;
  // Empty when the arguments are right; otherwise what is wrong, one line
  // without the leading "korvan: " (a usage error, exit status 2).
  std::string error;
};

// A dimension's number, of a table or of NAME=VALUE: the number rule over
// the whole text; with a decimal comma the comma is the decimal mark and a
// point is no part of a number.
[[nodiscard]] std::optional<float> parse_number(std::string_view text, bool decimal_comma);

// Reads the arguments after the program's name. --help, --version and
// --list win over anything else given with them (in that order); otherwise
// the first fault found is reported. Options may stand anywhere; "--" ends
// them (NAME=VALUE is still a dimension after it).
[[nodiscard]] Parsed parse_arguments(std::span<const std::string_view> arguments);

}  // namespace korvan::cli
