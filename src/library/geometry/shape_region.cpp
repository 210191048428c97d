// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A shape's region: the outline its record builds at its true size, moved
// so that its bounding box starts at (0, 0), its polygons as rings of
// straight edges and its circles as rings of two arcs.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "korvan/outline.hpp"
#include "korvan/region.hpp"

namespace korvan {

namespace {

class RegionBuilder final : public OutlineBuilder {
 public:
  using OutlineBuilder::OutlineBuilder;

  void solid(std::vector<SectionPoint> polygon) override {
    for (const SectionPoint& p : polygon) take(p.y, p.z);
    solids_.push_back(std::move(polygon));
  }
  void opening(std::vector<SectionPoint> polygon) override { openings_.push_back(std::move(polygon)); }
  void solid_circle(SectionCircle circle) override {
    take(circle.centre.y - circle.diameter / 2, circle.centre.z - circle.diameter / 2);
    take(circle.centre.y + circle.diameter / 2, circle.centre.z + circle.diameter / 2);
    solid_circles_.push_back(circle);
  }
  void opening_circle(SectionCircle circle) override { opening_circles_.push_back(circle); }
  void part(std::string_view /*name*/, const SectionRectangle& area) override {
    take(area.y0, area.z0);
    take(area.y1, area.z1);
  }

  // The rings, moved so that the bounding box starts at (0, 0).
  Region region() const {
    const auto moved = [&](SectionPoint p) {
      if (y0_ != 0 || z0_ != 0) {
        p.y -= y0_;
        p.z -= z0_;
      }
      return p;
    };
    const auto ring = [&](std::vector<SectionPoint> polygon) {
      for (SectionPoint& p : polygon) p = moved(p);
      return polygon_ring(polygon);
    };
    Region region;
    for (const auto& polygon : solids_) region.solids.push_back(ring(polygon));
    for (const SectionCircle& c : solid_circles_) region.solids.push_back(circle_ring(moved(c.centre), c.diameter));
    for (const auto& polygon : openings_) region.openings.push_back(ring(polygon));
    for (const SectionCircle& c : opening_circles_) region.openings.push_back(circle_ring(moved(c.centre), c.diameter));
    return region;
  }

 private:
  void take(double y, double z) {
    y0_ = std::min(y0_, y);
    z0_ = std::min(z0_, z);
  }

  std::vector<std::vector<SectionPoint>> solids_, openings_;
  std::vector<SectionCircle> solid_circles_, opening_circles_;
  double y0_ = std::numeric_limits<double>::infinity();
  double z0_ = std::numeric_limits<double>::infinity();
};

}  // namespace

ShapeRegionOutcome shape_region(const Shape& shape, std::span<const float> dimensions) {
  RegionBuilder builder(shape, dimensions);
  if (std::optional<OutlineProblem> problem = build_outline(shape, dimensions, builder)) {
    return {std::nullopt, std::move(problem)};
  }
  return {builder.region(), std::nullopt};
}

}  // namespace korvan
