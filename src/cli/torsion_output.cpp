/*
 * Solves the torsion of a region or a shape and turns the solver's outcome into values, a warning
 * or a problem text. A shape is first checked against its geometry rules and made into a region,
 * then takes the same path as a bare region. Failures travel as text in the result, and nothing is
 * written until the result is handed to the reporting function at the end.
 */
#include "cli/torsion_output.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "cli/float_text.hpp"
#include "cli/messages.hpp"
#include "cli/properties_output.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

// The tolerance only words the warning here; the solver has already applied it. An outcome with
// neither values nor a problem still gets a text, so a result without values is never silent.
TorsionResult result_of(const TorsionOutcome& outcome, double tolerance) {
  TorsionResult result;
  if (!outcome.properties) {
    result.problem = "--torsion: " + (outcome.problem ? outcome.problem->message : std::string("no section"));
    return result;
  }
  const TorsionProperties& t = *outcome.properties;
  if (!t.converged) {
    const std::string changing = std::isfinite(t.change)
                                     ? "with J still changing by " + shortest_text(static_cast<float>(t.change))
                                     : "before a refinement of its boundary showed how much J still changes";
    result.warning = "--torsion: the mesh reached its largest size, " + std::to_string(t.elements) + " elements, " +
                     changing + " (--mesh-tolerance=" + shortest_text(static_cast<float>(tolerance)) +
                     "); the values are those of that mesh";
  }
  result.values = outcome.properties;
  return result;
}

}  // namespace

TorsionResult region_torsion_values(const Region& region, const Invocation& invocation) {
  // Only the SVG sheet draws the mesh, so other formats call the solver variant that returns none.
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
  // Runs before the region is built and without consulting the invocation, so no option can bypass
  // it.
  if (const std::optional<GeometryProblem> p = check_geometry(shape, dimensions)) {
    TorsionResult result;
    result.problem = "--torsion: " + geometry_message(shape, dimensions, *p, typed) +
                     "; the torsion is solved for a real section only, --no-check or not";
    return result;
  }
  // The outline shape_torsion meshes.
  const std::optional<Region> region = shape_region(shape, dimensions).region;
  if (!region) {
    TorsionResult result;
    result.problem = "--torsion: " + std::string(shape.name) + ": the dimensions give no section";
    return result;
  }
  // The solver's problems (a wall too thin for the mesh) name the shape.
  TorsionResult result = region_torsion_values(*region, invocation);
  // Relies on result_of starting each problem with the same 11-character prefix: "--torsion: X"
  // becomes "--torsion: NAME: X". A warning stays without the name.
  if (!result.problem.empty()) result.problem.insert(std::string_view("--torsion: ").size(), std::string(shape.name) + ": ");
  return result;
}

// An unconverged mesh is reported yet gives true, since its values are kept.
bool reported(const TorsionResult& result) {
  if (!result.problem.empty()) report(result.problem);
  if (!result.warning.empty()) report(result.warning);
  return result.values.has_value();
}

}  // namespace korvan::cli
