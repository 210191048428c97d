// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A shape's region: the outline section_outline draws at its true size, its
// polygons as rings of straight edges and its circles as rings of two arcs.
#include <optional>

#include "korvan/region.hpp"

namespace korvan {

std::optional<Region> shape_region(const Shape& shape, std::span<const float> dimensions) {
  const SectionOutline outline = section_outline(shape, dimensions, 0);
  if (outline.status != OutlineStatus::drawable) return std::nullopt;
  Region region;
  for (const auto& polygon : outline.solids) region.solids.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.solid_circles) region.solids.push_back(circle_ring(c.centre, c.diameter));
  for (const auto& polygon : outline.openings) region.openings.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.opening_circles) {
    region.openings.push_back(circle_ring(c.centre, c.diameter));
  }
  return region;
}

}  // namespace korvan
