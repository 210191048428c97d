// The finite-element torsion values (--torsion, korvan/torsion.hpp) as the
// command line computes them for a shape, a rolled section or a polygon:
// J, W_t, y_m, z_m, I_w and the number of elements of the mesh they come
// from; the formats (cli/formats) write them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"

namespace korvan::cli {

// The values of a region to the invocation's --mesh-tolerance, or why there
// are none.
struct TorsionResult {
  std::optional<TorsionProperties> values;
  // Without values: the message, "--torsion: " and why the region is no
  // section (a geometry rule the dimensions break, or region_problem's
  // message); it is never repaired.
  std::string problem;
  // With values from a mesh that reached the solver's largest size before J
  // changed by less than the tolerance: the message that says so (the
  // values are kept); otherwise empty.
  std::string warning;
  // With values for --format=svg: the mesh they come from, for the sheet;
  // otherwise empty.
  TorsionMesh mesh;
};
[[nodiscard]] TorsionResult region_torsion_values(const Region& region, const Invocation& invocation);
// A shape's dimensions give a section only where they keep every geometry
// rule, --no-check or not: a shape they break (a wall thicker than it is
// long, walls that overlap) is a problem, worded as geometry_message words
// it with the dimensions as typed (in the shape's order).
[[nodiscard]] TorsionResult shape_torsion_values(const Shape& shape, std::span<const float> dimensions,
                                                 std::span<const std::string_view> typed,
                                                 const Invocation& invocation);

// For one calculation: the warning or the problem reported on standard
// error; whether there are values.
[[nodiscard]] bool reported(const TorsionResult& result);

}  // namespace korvan::cli
