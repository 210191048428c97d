// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/polygon.hpp"

#include <cerrno>
#include <optional>
#include <string>

#include "cli/messages.hpp"
#include "cli/polygon_reader.hpp"
#include "cli/properties_output.hpp"
#include "cli/table_file.hpp"
#include "cli/torsion_output.hpp"
#include "drawing/section_svg.hpp"

namespace korvan::cli {

namespace {

constexpr std::string_view POLYGON = "polygon";

std::size_t corner_count(const Region& region) {
  std::size_t n = 0;
  for (const Ring& r : region.solids) n += r.size();
  for (const Ring& r : region.openings) n += r.size();
  return n;
}

std::string description(const Region& region) {
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text = count(region.solids.size(), "ring", "rings");
  if (!region.openings.empty()) text += " and " + count(region.openings.size(), "opening", "openings");
  return text + ", " + count(corner_count(region), "corner", "corners");
}

// torsion: the torsion values with --torsion, otherwise none.
void write_polygon(Output& out, const Invocation& inv, const Region& region, const TorsionResult* torsion_result) {
  const TorsionProperties* torsion =
      torsion_result != nullptr && torsion_result->values ? &*torsion_result->values : nullptr;
  const CsvStyle csv{inv.delimiter, inv.decimal_comma};
  switch (inv.format) {
    case Format::text:
      write_property_lines(out, region_properties(region, inv.density), inv.units);
      if (torsion != nullptr) {
        out.put('\n');
        write_torsion_value_lines(out, *torsion, inv.units);
      }
      return;
    case Format::csv: {
      const SectionProperties p = region_properties(region, inv.density);
      write_csv_field(out, "shape", csv.delimiter);
      write_csv_property_names(out, csv.delimiter);
      if (torsion != nullptr) write_csv_torsion_value_names(out, csv.delimiter);
      out.put('\n');
      write_csv_field(out, POLYGON, csv.delimiter);
      write_csv_properties(out, &p, csv, inv.units);
      if (torsion != nullptr) write_csv_torsion_values(out, torsion, csv, inv.units);
      out.put('\n');
      return;
    }
    case Format::json:
      out.write("{\"shape\": \"polygon\", \"rings\": ");
      out.write(std::to_string(region.solids.size()));
      out.write(", \"openings\": ");
      out.write(std::to_string(region.openings.size()));
      out.write(", \"corners\": ");
      out.write(std::to_string(corner_count(region)));
      out.write(", \"properties\": ");
      write_json_properties(out, region_properties(region, inv.density), inv.units);
      if (torsion != nullptr) {
        out.write(", \"torsion\": ");
        write_json_torsion_values(out, torsion, inv.units);
      }
      out.write("}\n");
      return;
    case Format::svg: {
      drawing::RegionSheet sheet;
      sheet.title = POLYGON;
      sheet.description = description(region);
      sheet.region = region;
      sheet.measures = drawing::overall_measures(region);
      sheet.density = inv.density;
      if (torsion != nullptr) sheet.torsion = drawing::SheetTorsion{*torsion, torsion_result->mesh};
      out.write(drawing::region_svg(sheet));
      return;
    }
  }
}

}  // namespace

int run_polygon(const Invocation& inv, Output& out) {
  std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  FdSource source(file->fd());
  TableReader reader(source, inv.delimiter);
  PolygonFault fault;
  std::optional<Region> region;
  if (const std::optional<PolygonTable> table = read_polygon(reader, inv.decimal_comma, fault)) {
    region = polygon_region(*table, fault);
  }
  if (!region) {
    if (fault.read_error) {
      report(read_error(file->name(), errno));
    } else if (fault.line == 0) {
      report(file->name() + ": " + fault.message);
    } else {
      report(file->name() + ":" + std::to_string(fault.line) + ": " + fault.message);
    }
    return 2;
  }
  if (inv.check) {
    const SectionProperties properties = region_properties(*region, inv.density);
    if (const std::optional<PropertyRangeProblem> p = property_range_problem(properties, inv.units)) {
      report(file->name() + ": " + p->message + "; --no-check computes it anyway");
      return 2;
    }
  }
  std::optional<TorsionResult> torsion;
  if (inv.torsion) {
    torsion = region_torsion_values(*region, inv);
    if (!reported(*torsion)) return 2;
  }
  write_polygon(out, inv, *region, torsion ? &*torsion : nullptr);
  return 0;
}

}  // namespace korvan::cli
