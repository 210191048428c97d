// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/information.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/options.hpp"
#include "cli/formats/pieces.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"

#ifndef KORVAN_VERSION
#error "KORVAN_VERSION is set by the build from project()"
#endif

namespace korvan::cli {

namespace {

// --help: the usage, the options of the table (cli/options.hpp), and the
// exit status.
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
    "Options:\n";

// After the options.
constexpr std::string_view USAGE_END =
    "\n"
    "Exit status: 0 success, 1 the output could not be written or a row of\n"
    "a batch failed, 2 a usage or input error. More in man korvan.\n";

// The keys of --properties, of a rolled section's torsion constants and of
// --torsion, one a line: the key, its unit and what it is.
std::string key_list_text() {
  // One row of a block. The unit owns its text because the brackets are added in this function;
  // key and description only view the tables' text.
  struct Line {
    std::string_view key;
    std::string unit;
    std::string_view description;
  };
  std::vector<Line> properties;
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict)
  // about "[" + a string made in the same expression.
  const auto bracketed = [](std::string_view unit) {
    std::string text;
    text += '[';
    text += unit;
    text += ']';
    return text;
  };
  for (const PropertyInfo& p : property_infos()) properties.push_back({p.key, bracketed(p.unit), p.description});
  std::vector<Line> constants;
  for (const TorsionInfo& t : torsion_infos()) constants.push_back({t.key, bracketed(t.unit), t.description});
  std::vector<Line> torsion;
  // One more than the table's keys, for the row of ELEMENTS added after the loop.
  torsion.reserve(formats::TORSION_KEYS.size() + 1);
  for (const formats::TorsionKey& k : formats::TORSION_KEYS) {
    torsion.push_back({k.key, bracketed(k.unit), k.description});
  }
  // Has no unit, so the text stays empty without brackets; the padding below still fills its
  // column.
  torsion.push_back({formats::ELEMENTS, "", formats::ELEMENTS_DESCRIPTION});
  std::size_t key_width = 0;
  std::size_t unit_width = 0;
  // The widths are taken over all three blocks before a line is written, so that the columns keep
  // their places from one block to the next.
  for (const std::vector<Line>* block : {&properties, &constants, &torsion}) {
    for (const Line& l : *block) {
      key_width = std::max(key_width, l.key.size());
      unit_width = std::max(unit_width, l.unit.size());
    }
  }
  std::string text;
  const auto lines = [&](std::string_view heading, const std::vector<Line>& block) {
    text += heading;
    for (const Line& l : block) {
      text += l.key;
      // Two spaces part the columns: with a longest key of 6 characters, a key of 3 gets 6 - 3 + 2
      // = 5. The difference is unsigned and cannot wrap, since key_width is the largest size of
      // all the lines; the same holds for the unit.
      text.append(key_width - l.key.size() + 2, ' ');
      text += l.unit;
      text.append(unit_width - l.unit.size() + 2, ' ');
      text += l.description;
      text += '\n';
    }
  };
  lines("\nProperties (-p, --properties; a rolled section and a polygon always have them):\n", properties);
  lines("\nA rolled section's torsion constants, by its series' formulas, after its dimensions:\n", constants);
  lines("\nTorsion by finite elements (--torsion), after everything else:\n", torsion);
  return text;
}

// Goes through the shapes twice: first to measure the columns and build the dimension texts, then
// to write the rows, since the first row already needs the widths of the longest entries. The
// keys, the rolled sections and the polygon follow, each block with its own column widths.
std::string shape_list_text() {
  std::size_t widths[4] = {};
  // One text per shape, in the order of shapes(); kept from the first pass so that the second need
  // not build it again.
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
  // Steps on with each shape written. Both loops must go through shapes() in the same order and
  // skip none, or a row would show another shape's dimensions.
  std::size_t k = 0;
  for (const Shape& s : shapes()) {
    // Pads to the widest entry and two spaces more. The dimensions are padded as well, so that the
    // arrows after them stand in one column.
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
      // The space goes before each key, so no row ends in a blank after its last result.
      text += ' ';
      text += r.key;
    }
    text += '\n';
  }
  text += key_list_text();
  text += "\nRolled sections (korvan DESIGNATION, korvan --catalogue SERIES):\n";
  std::size_t width = 0;
  // Measured apart from the shapes' names: this list lines up only within itself.
  for (const SeriesInfo& s : catalogue_series()) width = std::max(width, s.name.size());
  for (const SeriesInfo& s : catalogue_series()) {
    const std::span<const RolledSection> sections = catalogue(s.series);
    text += s.name;
    text.append(width - s.name.size() + 2, ' ');
    // The first and last sections in the catalogue's order stand for the whole series. Every
    // series listed must hold at least one section, since front() and back() of an empty span are
    // undefined; a series of one would show the same designation twice.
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

}  // namespace

// The order matters: USAGE ends with the heading of the options, and USAGE_END opens with the
// empty line that closes them.
void write_help(Output& out) {
  out.write(USAGE);
  out.write(options_help());
  out.write(USAGE_END);
}

// After the version: the copyright and the licence, as GNU programs say it.
constexpr std::string_view LICENCE_TEXT =
    "Copyright (C) 2027 The KORVAN developers.\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

void write_version(Output& out) {
  // The literals are joined at compile time, so KORVAN_VERSION must be defined as a quoted string,
  // not as bare digits.
  out.write("korvan " KORVAN_VERSION "\n");
  out.write(LICENCE_TEXT);
}

// The whole list is built in memory before its single write.
void write_list(Output& out) { out.write(shape_list_text()); }

}  // namespace korvan::cli
