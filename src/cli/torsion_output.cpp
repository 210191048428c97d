// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/torsion_output.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/float_text.hpp"
#include "cli/messages.hpp"
#include "cli/properties_output.hpp"
#include "korvan/geometry.hpp"
#include "korvan/number_text.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

// The values in the order every format writes them, each with its unit
// [mm^N] before --units.
struct TorsionKey {
  std::string_view key;
  std::string_view unit;
  std::optional<double> (*value)(const TorsionProperties&);
};

constexpr std::array<TorsionKey, 5> KEYS = {{
    {"J", "mm^4", [](const TorsionProperties& t) -> std::optional<double> { return t.J; }},
    {"W_t", "mm^3", [](const TorsionProperties& t) { return t.W_t; }},
    {"y_m", "mm", [](const TorsionProperties& t) -> std::optional<double> { return t.y_m; }},
    {"z_m", "mm", [](const TorsionProperties& t) -> std::optional<double> { return t.z_m; }},
    {"I_w", "mm^6", [](const TorsionProperties& t) -> std::optional<double> { return t.I_w; }},
}};

constexpr std::string_view ELEMENTS = "elements";

TorsionResult result_of(const TorsionOutcome& outcome, double tolerance) {
  TorsionResult result;
  if (!outcome.properties) {
    result.problem = "--torsion: " + (outcome.problem ? outcome.problem->message : std::string("no section"));
    return result;
  }
  const TorsionProperties& t = *outcome.properties;
  if (!t.converged) {
    result.warning = "--torsion: the mesh reached its largest size, " + std::to_string(t.elements) +
                     " elements, with J still changing by " + shortest_text(static_cast<float>(t.change)) +
                     " (--mesh-tolerance=" + shortest_text(static_cast<float>(tolerance)) + "); the values are those of that mesh";
  }
  result.values = outcome.properties;
  return result;
}

}  // namespace

TorsionResult region_torsion_values(const Region& region, const Invocation& invocation) {
  if (invocation.format != Format::svg) {
    return result_of(region_torsion(region, invocation.mesh_tolerance), invocation.mesh_tolerance);
  }
  MeshedTorsion meshed = region_torsion_mesh(region, invocation.mesh_tolerance);
  TorsionResult result = result_of(meshed.outcome, invocation.mesh_tolerance);
  result.mesh = std::move(meshed.mesh);
  return result;
}

TorsionResult shape_torsion_values(const Shape& shape, std::span<const float> dimensions,
                                   std::span<const std::string_view> typed, const Invocation& invocation) {
  if (const std::optional<GeometryProblem> p = check_geometry(shape, dimensions)) {
    TorsionResult result;
    result.problem = "--torsion: " + geometry_message(shape, dimensions, *p, typed) +
                     "; the torsion is solved for a real section only, --no-check or not";
    return result;
  }
  // The outline shape_torsion meshes.
  const std::optional<Region> region = shape_region(shape, dimensions);
  if (!region) {
    TorsionResult result;
    result.problem = "--torsion: " + std::string(shape.name) + ": the dimensions give no section";
    return result;
  }
  return region_torsion_values(*region, invocation);
}

bool reported(const TorsionResult& result) {
  if (!result.problem.empty()) report(result.problem);
  if (!result.warning.empty()) report(result.warning);
  return result.values.has_value();
}

void write_torsion_value_lines(Output& out, const TorsionProperties& torsion, Units units) {
  for (const TorsionKey& k : KEYS) {
    out.write(k.key);
    const std::optional<double> v = k.value(torsion);
    if (!v) {
      out.write(" = none (a sharp re-entrant corner)\n");
      continue;
    }
    out.write(" = ");
    out.write(format_e4(static_cast<double>(shown_value(*v, k.unit, units))));
    out.put('[');
    out.write(shown_unit(k.unit, units));
    out.write("]\n");
  }
  out.write(ELEMENTS);
  out.write(" = ");
  out.write(std::to_string(torsion.elements));
  out.put('\n');
}

void write_csv_torsion_value_names(Output& out, char delimiter, std::span<const std::string_view> taken) {
  for (const TorsionKey& k : KEYS) {
    out.put(delimiter);
    if (std::find(taken.begin(), taken.end(), k.key) != taken.end()) out.write("torsion.");
    write_csv_field(out, k.key, delimiter);
  }
  out.put(delimiter);
  write_csv_field(out, ELEMENTS, delimiter);
}

void write_csv_torsion_values(Output& out, const TorsionProperties* torsion, const CsvStyle& csv, Units units) {
  for (const TorsionKey& k : KEYS) {
    out.put(csv.delimiter);
    if (torsion == nullptr) continue;
    if (const std::optional<double> v = k.value(*torsion)) write_csv_number(out, shown_value(*v, k.unit, units), csv);
  }
  out.put(csv.delimiter);
  if (torsion != nullptr) out.write(std::to_string(torsion->elements));
}

void write_json_torsion_values(Output& out, const TorsionProperties* torsion, Units units) {
  if (torsion == nullptr) {
    out.write("{}");
    return;
  }
  out.put('{');
  for (const TorsionKey& k : KEYS) {
    write_json_string(out, k.key);
    out.write(": ");
    if (const std::optional<double> v = k.value(*torsion)) {
      write_json_number(out, shown_value(*v, k.unit, units));
    } else {
      out.write("null");
    }
    out.write(", ");
  }
  write_json_string(out, ELEMENTS);
  out.write(": ");
  out.write(std::to_string(torsion->elements));
  out.put('}');
}

}  // namespace korvan::cli
