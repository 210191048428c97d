// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A section given by its corners: a table with the columns y and z [mm]
// (any other column ignored; the header and number rules of a batch), the
// corners of each ring in order, either direction. A blank line, or a
// change in the optional column "ring", starts the next ring; a ring inside
// another is an opening. Every fault is named with the table's line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/tables/table_reader.hpp"
#include "korvan/region.hpp"

namespace korvan::cli {

struct PolygonTable {
  // The rings in the table's order, each of straight edges.
  std::vector<Ring> rings;
  // The table's line of every corner, ring by ring.
  std::vector<std::vector<std::size_t>> lines;
};

// What is wrong, and the table's line it is on (0: the table as a whole).
struct PolygonFault {
  std::size_t line = 0;
  std::string message;
  bool read_error = false;  // the source failed (errno tells why)
};

// Reads the corners. A ring whose last corner repeats its first (as many
// programs close a polygon) loses that repeat. Faults: the header (no
// column y or z, one given twice), a record's quoting, a row with another
// number of fields than the header, a y or z that is empty, not a number
// or beyond single precision, a ring with fewer than 3 corners.
[[nodiscard]] std::optional<PolygonTable> read_polygon(TableReader& reader, bool decimal_comma, PolygonFault& fault);

// The section of the rings, or nothing and the fault: an edge that crosses
// or touches another (both named by their lines: "the edge from line 4 to
// line 5 crosses the edge from line 9 to line 10"), a ring or region of no
// area. progress, where given, is told how far a long check has come.
[[nodiscard]] std::optional<Region> polygon_region(const PolygonTable& table, PolygonFault& fault,
                                                   const CheckProgress& progress = {});

}  // namespace korvan::cli
