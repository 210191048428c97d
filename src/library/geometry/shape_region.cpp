// A shape's region: the outline section_outline draws at its true size, its
// polygons as rings of straight edges and its circles as rings of two arcs.
#include <optional>
#include <utility>

#include "korvan/region.hpp"

namespace korvan {

ShapeRegionOutcome shape_region(const Shape& shape, std::span<const float> dimensions) {
  OutlineOutcome drawn = section_outline(shape, dimensions, 0);
  if (!drawn.outline) return {std::nullopt, std::move(drawn.problem)};
  const SectionOutline& outline = *drawn.outline;
  Region region;
  for (const auto& polygon : outline.solids) region.solids.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.solid_circles) region.solids.push_back(circle_ring(c.centre, c.diameter));
  for (const auto& polygon : outline.openings) region.openings.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.opening_circles) {
    region.openings.push_back(circle_ring(c.centre, c.diameter));
  }
  return {std::move(region), std::nullopt};
}

}  // namespace korvan
