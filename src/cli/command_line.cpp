// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/command_line.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/batch.hpp"
#include "cli/calculation_output.hpp"
#include "cli/messages.hpp"
#include "cli/output.hpp"
#include "cli/polygon.hpp"
#include "cli/properties_output.hpp"
#include "cli/rolled_sections.hpp"
#include "cli/torsion_output.hpp"
#include "korvan/catalogue.hpp"
#include "cli/sizing_output.hpp"
#include "korvan/geometry.hpp"
#include "korvan/shapes.hpp"

#ifndef KORVAN_VERSION
#error "KORVAN_VERSION is set by the build from project()"
#endif

namespace korvan::cli {

namespace {

// After the version: the copyright and the licence, as GNU programs say it.
constexpr std::string_view LICENCE_TEXT =
    "Copyright (C) 2027 The KORVAN developers.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The options here are those of the manual's OPTIONS; a test holds the two
// together.
constexpr std::string_view USAGE =
    "Usage: korvan                                   the dialogue\n"
    "       korvan [OPTION]... SHAPE NAME=VALUE...   one calculation\n"
    "       korvan [OPTION]... SHAPE --batch [FILE] [NAME=VALUE]...\n"
    "                                                a table of calculations\n"
    "       korvan [OPTION]... DESIGNATION           a rolled section: IPE200,\n"
    "                                                \"HEB 300\", L100x10\n"
    "       korvan [OPTION]... section --batch [FILE]\n"
    "                                                a table of rolled sections\n"
    "       korvan [OPTION]... polygon [FILE]        a section by its corners\n"
    "       korvan [OPTION]... SHAPE NAME=VALUE... --size=NAME --require=REQ...\n"
    "                                                the smallest NAME meeting REQ\n"
    "       korvan [OPTION]... SERIES --require=REQ... [--all]\n"
    "                                                the lightest rolled section\n"
    "Cross-section properties of beams: SHAPE is a name or alias of --list,\n"
    "each NAME=VALUE one of its dimensions in mm (every one once).\n"
    "\n"
    "Options:\n"
    "  -f, --format=FORMAT  text (the default), csv, json or svg (a drawing of\n"
    "                       the section); in a batch csv (the default) or json\n"
    "                       (JSON Lines)\n"
    "      --no-check       compute without checking the geometry or the results\n"
    "      --batch [FILE]   a table from FILE, or from standard input without\n"
    "                       FILE or with -: a header naming the columns, then\n"
    "                       one section a line\n"
    "      --delimiter=C    the field delimiter of the table and of csv\n"
    "                       output (default , and ; with --decimal-comma)\n"
    "      --decimal-comma  numbers of the table, of NAME=VALUE and of csv\n"
    "                       output with a decimal comma\n"
    "      --quiet          no progress line during a long batch\n"
    "  -p, --properties     every property of the section after the results\n"
    "                       (area, centroid, moments, moduli, radii of gyration)\n"
    "      --density=KG_PER_M3  the density of the mass per metre G (7850)\n"
    "      --torsion        the torsion by finite elements after the rest: J,\n"
    "                       W_t, shear centre y_m, z_m, I_w, the mesh's elements\n"
    "      --mesh-tolerance=REL  the change of J between two meshes that ends\n"
    "                       the refinement, relative (1e-5)\n"
    "      --units=UNITS    mm (the default) or cm: results in cm, cm^2, cm^3,\n"
    "                       cm^4, cm^6 as steel tables print them\n"
    "      --catalogue [SERIES]  every rolled section (of one series) with its\n"
    "                       dimensions, in text or csv\n"
    "      --size=NAME      size the dimension NAME: its smallest value on the\n"
    "                       grid for which every --require holds\n"
    "      --require=REQ    KEY>=VALUE or KEY<=VALUE on a result or property key\n"
    "                       (WBy, G, W_pl_y, ...); several must all hold\n"
    "      --step=S         the grid's step in mm (default 1)\n"
    "      --range=LO:HI    the grid from LO to HI in mm (default S:10000)\n"
    "      --series=LIST    the rolled series searched, such as IPE,HEA,HEB\n"
    "                       (SERIES: IPE, HEA, HEB, HEM, UPN or L)\n"
    "      --all            every section that meets REQ, lightest first\n"
    "      --list           every shape: name, alias, family, dimensions ->\n"
    "                       results; the series of rolled sections\n"
    "  -h, --help           this help\n"
    "  -V, --version        the version\n"
    "\n"
    "Exit status: 0 success, 1 the output could not be written or a row of\n"
    "a batch failed, 2 a usage or input error. More in man korvan.\n";

std::string shape_list_text() {
  std::size_t widths[4] = {};
  std::vector<std::string> dims;
  for (const Shape& s : shapes()) {
    std::string d;
    for (const DimensionInfo& info : s.dimensions) {
      if (!d.empty()) d += ' ';
      // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict)
      // about "[" + a string made in the same expression.
      if (!info.required) d += '[';
      d += info.name;
      if (!info.required) d += ']';
    }
    widths[0] = std::max(widths[0], s.name.size());
    widths[1] = std::max(widths[1], s.alias.size());
    widths[2] = std::max(widths[2], family_name(s.family).size());
    widths[3] = std::max(widths[3], d.size());
    dims.push_back(std::move(d));
  }
  std::string text;
  std::size_t k = 0;
  for (const Shape& s : shapes()) {
    const auto column = [&](std::string_view v, std::size_t width) {
      text += v;
      text.append(width - v.size() + 2, ' ');
    };
    column(s.name, widths[0]);
    column(s.alias, widths[1]);
    column(family_name(s.family), widths[2]);
    column(dims[k++], widths[3]);
    text += "->";
    for (const ResultInfo& r : s.results) {
      text += ' ';
      text += r.key;
    }
    text += '\n';
  }
  text += "\nRolled sections (korvan DESIGNATION, korvan --catalogue SERIES):\n";
  std::size_t width = 0;
  for (const SeriesInfo& s : catalogue_series()) width = std::max(width, s.name.size());
  for (const SeriesInfo& s : catalogue_series()) {
    const std::span<const RolledSection> sections = catalogue(s.series);
    text += s.name;
    text.append(width - s.name.size() + 2, ' ');
    text += sections.front().designation;
    text += " to ";
    text += sections.back().designation;
    text += ": ";
    text += s.description;
    text += '\n';
  }
  text += "polygon  a section by its corners (korvan polygon FILE)\n";
  return text;
}

int calculate(const Invocation& inv, Output& out) {
  const Shape& shape = *inv.shape;
  const std::span<const float> dims = inv.dimensions();
  if (inv.check) {
    if (const std::optional<GeometryProblem> p = check_geometry(shape, dims)) {
      report(geometry_message(shape, dims, *p, inv.texts) + "; --no-check computes it anyway");
      return 2;
    }
  }
  const ResultValues results = compute(shape, dims);
  if (inv.check) {
    // In the units written: in cm a tiny section's results can fall below
    // the range where their mm did not.
    const ResultValues shown = shown_results(shape, results, inv.units);
    if (const std::string p = result_range_message(shape, dims, shown, inv.texts); !p.empty()) {
      report(p + "; --no-check computes it anyway");
      return 2;
    }
  }
  std::optional<SectionProperties> properties;
  if (inv.properties) properties = shape_properties_or_nan(shape, dims, inv.density);
  if (inv.check && properties) {
    if (const std::optional<PropertyRangeProblem> p = property_range_problem(*properties, inv.units)) {
      report(culprit_text(shape, dims, p->beyond, inv.texts) + p->message + "; --no-check computes it anyway");
      return 2;
    }
  }
  std::optional<TorsionResult> torsion;
  if (inv.torsion) {
    torsion = shape_torsion_values(shape, dims, std::span(inv.texts.data(), dims.size()), inv);
    if (!reported(*torsion)) return 2;
  }
  const CalculationExtras extras{inv.units, properties ? &*properties : nullptr,
                                 torsion ? &*torsion->values : nullptr, inv.density,
                                 torsion ? &torsion->mesh : nullptr};
  write_calculation(out, inv.format, shape, dims, results, {inv.delimiter, inv.decimal_comma}, extras);
  return 0;
}

int run_invocation(const Invocation& inv, Output& out) {
  switch (inv.action) {
    case Action::help:
      out.write(USAGE);
      return 0;
    case Action::version:
      out.write("korvan " KORVAN_VERSION "\n");
      out.write(LICENCE_TEXT);
      return 0;
    case Action::list:
      out.write(shape_list_text());
      return 0;
    case Action::calculate:
      return calculate(inv, out);
    case Action::batch:
      return run_batch(inv, out);
    case Action::section:
      return write_section(out, inv);
    case Action::section_batch:
      return run_section_batch(inv, out);
    case Action::catalogue:
      write_catalogue(out, inv);
      return 0;
    case Action::polygon:
      return run_polygon(inv, out);
    case Action::size:
      return run_size(inv, out);
    case Action::series:
      return run_series(inv, out);
  }
  return 2;
}

}  // namespace

int run(int argc, const char* const* argv) {
  // A reader of the output that has gone is seen as a failed write (EPIPE),
  // which ends korvan quietly, rather than as a signal.
  (void)std::signal(SIGPIPE, SIG_IGN);
  try {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Parsed parsed = parse_arguments(arguments);
    if (!parsed.error.empty()) {
      report(parsed.error);
      return 2;
    }
    Output out(STDOUT_FILENO);
    int status = run_invocation(parsed.invocation, out);
    if (!out.flush()) {
      if (out.error() != EPIPE) report(std::string("cannot write the output: ") + std::strerror(out.error()));
      if (status == 0) status = 1;
    }
    return status;
  } catch (const std::exception& e) {
    report(e.what());
    return 1;
  }
}

}  // namespace korvan::cli
