// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing korvan polygon's reader: arbitrary bytes as a table of corners,
// read into rings and checked as a section, in-process.
//
// Input layout:
//   byte 0   bit 0: the numbers with a decimal comma (then ';' separates
//            the fields); bit 1: a tab separates them instead
//   rest     the table
//
// Checks, from the rules of the manual's POLYGONS:
//   - the reader ends;
//   - a fault is one line of text, not empty, on a line of the table (or
//     0: the table as a whole), never beyond its last line;
//   - accepted rings have 3 corners at least, each corner finite and on a
//     line of its own, the lines rising through the table;
//   - the crossing check finds the problem that comparing every pair of
//     edges finds;
//   - accepted as a section, the region has a positive, finite area and
//     finite properties, I_1 >= I_2, and as many rings as were read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "cli/commands/polygon_reader.hpp"
#include "cli/tables/table_reader.hpp"
#include "korvan/region.hpp"
#include "library/geometry/crossing_check.hpp"

namespace {

using korvan::cli::MemorySource;
using korvan::cli::PolygonFault;
using korvan::cli::PolygonTable;
using korvan::cli::TableReader;

[[noreturn]] void fail(const char* what) {
  (void)std::fprintf(stderr, "fuzz_polygon_reader: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

void check_fault(const PolygonFault& fault, std::size_t last_line) {
  require(!fault.read_error, "a read error from memory");
  require(!fault.message.empty(), "a fault without a message");
  require(fault.message.find('\n') == std::string::npos, "a fault of more than one line");
  require(fault.line <= last_line, "a fault beyond the table's last line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool decimal_comma = (data[0] & 1U) != 0;
  const char delimiter = (data[0] & 2U) != 0 ? '\t' : decimal_comma ? ';' : ',';
  const std::string_view table(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t last_line = 1;
  for (const char c : table) last_line += c == '\n' ? 1 : 0;

  MemorySource source(table);
  TableReader reader(source, delimiter);
  PolygonFault fault;
  const std::optional<PolygonTable> rings = korvan::cli::read_polygon(reader, decimal_comma, fault);
  if (!rings) {
    check_fault(fault, last_line);
    return 0;
  }
  require(!rings->rings.empty() && rings->rings.size() == rings->lines.size(), "rings and their lines differ");
  std::size_t previous = 1;  // the header's line at least
  for (std::size_t r = 0; r < rings->rings.size(); ++r) {
    require(rings->rings[r].size() >= 3, "a ring of fewer than 3 corners");
    require(rings->rings[r].size() == rings->lines[r].size(), "a corner without its line");
    for (std::size_t i = 0; i < rings->rings[r].size(); ++i) {
      const korvan::RingVertex& v = rings->rings[r][i];
      require(std::isfinite(v.point.y) && std::isfinite(v.point.z) && v.bulge == 0, "a corner not finite");
      require(rings->lines[r][i] > previous && rings->lines[r][i] <= last_line, "corners' lines out of order");
      previous = rings->lines[r][i];
    }
  }

  // The crossing check's sweep finds the problem that comparing every pair
  // of edges finds.
  const std::optional<korvan::RegionProblem> fast = korvan::rings_problem(rings->rings);
  const std::optional<korvan::RegionProblem> slow =
      korvan::geometry::rings_problem(rings->rings, korvan::geometry::CrossingSearch::every_pair);
  require(fast.has_value() == slow.has_value() && (!fast || fast->message == slow->message),
          "the sweep and every pair find another problem");
  const std::optional<korvan::Region> region = korvan::cli::polygon_region(*rings, fault);
  if (!region) {
    check_fault(fault, last_line);
    return 0;
  }
  require(region->solids.size() + region->openings.size() == rings->rings.size(), "rings lost or gained");
  const korvan::SectionProperties p = korvan::region_properties(*region);
  for (const korvan::PropertyInfo& info : korvan::property_infos()) {
    require(std::isfinite(p.*info.value), "a property not finite");
  }
  require(p.A > 0, "a section of no area");
  require(p.I_1 >= p.I_2, "I_1 below I_2");
  return 0;
}
