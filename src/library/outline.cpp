#include "korvan/outline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "korvan/number_text.hpp"
#include "shapes/outline_builder.hpp"

namespace korvan {

namespace {

using namespace outline_parts;

// Why the dimensions describe no section, or nothing when they describe one.
std::optional<OutlineProblem> problem(const Shape& shape, std::span<const float> d) {
  if (d.size() != shape.dimensions.size()) {
    return OutlineProblem{OutlineFault::wrong_count, std::to_string(d.size()) + " dimensions given, " +
                                                         std::string(shape.name) + " has " +
                                                         std::to_string(shape.dimensions.size())};
  }
  const auto named = [&](std::size_t i) {
    return std::string(shape.dimensions[i].name) + " = " + shortest_text(d[i]);
  };
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (!shape.dimensions[i].required) continue;
    if (!std::isfinite(d[i])) return OutlineProblem{OutlineFault::not_finite, named(i) + " is not a finite number"};
    if (!(d[i] > 0)) return OutlineProblem{OutlineFault::not_positive, named(i) + " is not greater than 0"};
  }
  return std::nullopt;
}

void shift(SectionPoint& p, double dy, double dz) {
  p.y -= dy;
  p.z -= dz;
}
void shift(SectionRectangle& r, double dy, double dz) {
  r = {r.y0 - dy, r.z0 - dz, r.y1 - dy, r.z1 - dz};
}

// The bounding box, the section moved so that it starts at (0, 0), and the
// centroid (its z kept where a builder set it).
void finish(SectionOutline& out, bool centroid_z_set) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  double y0 = INF, z0 = INF, y1 = -INF, z1 = -INF;
  const auto take = [&](double y, double z) {
    y0 = std::min(y0, y);
    z0 = std::min(z0, z);
    y1 = std::max(y1, y);
    z1 = std::max(z1, z);
  };
  for (const Polygon& p : out.solids) {
    for (const SectionPoint& q : p) take(q.y, q.z);
  }
  for (const SectionCircle& c : out.solid_circles) {
    take(c.centre.y - c.diameter / 2, c.centre.z - c.diameter / 2);
    take(c.centre.y + c.diameter / 2, c.centre.z + c.diameter / 2);
  }
  // A part can vanish from the outline where double precision cannot hold
  // it beside a part some 1e16 times larger; its size still counts.
  for (const SectionPart& part : out.parts) {
    take(part.area.y0, part.area.z0);
    take(part.area.y1, part.area.z1);
  }
  if (y0 != 0 || z0 != 0) {
    for (auto* polygons : {&out.solids, &out.openings}) {
      for (Polygon& p : *polygons) {
        for (SectionPoint& q : p) shift(q, y0, z0);
      }
    }
    for (auto* circles : {&out.solid_circles, &out.opening_circles}) {
      for (SectionCircle& c : *circles) shift(c.centre, y0, z0);
    }
    for (SectionPart& part : out.parts) shift(part.area, y0, z0);
    for (SectionMeasure& m : out.measures) {
      shift(m.from, y0, z0);
      shift(m.to, y0, z0);
    }
    out.centroid.z -= z0;
  }
  out.bounds = {0, 0, y1 - y0, z1 - z0};

  Moments total;
  const auto add = [&](const Moments& m, double sign) {
    total.area += sign * m.area;
    total.y += sign * m.y;
    total.z += sign * m.z;
  };
  for (const Polygon& p : out.solids) add(polygon_moments(p), 1);
  for (const Polygon& p : out.openings) add(polygon_moments(p), -1);
  for (const SectionCircle& c : out.solid_circles) add(circle_moments(c), 1);
  for (const SectionCircle& c : out.opening_circles) add(circle_moments(c), -1);
  const SectionPoint centre{out.bounds.y1 / 2, out.bounds.z1 / 2};
  const bool has_area = total.area > 0 && std::isfinite(total.y) && std::isfinite(total.z);
  out.centroid.y = has_area ? total.y / total.area : centre.y;
  if (!centroid_z_set) out.centroid.z = has_area ? total.z / total.area : centre.z;
}

}  // namespace

OutlineOutcome section_outline(const Shape& shape, std::span<const float> dimensions, double minimum_part) {
  if (std::optional<OutlineProblem> p = problem(shape, dimensions)) return {std::nullopt, std::move(p)};
  SectionOutline out;
  OutlineBuilder builder(shape, dimensions, minimum_part, out);
  shape.outline(builder);
  if (builder.refusal()) return {std::nullopt, OutlineProblem{OutlineFault::inconsistent, *builder.refusal()}};
  out.thickened = builder.thickness().thickened();
  finish(out, builder.centroid_z_set());
  return {std::move(out), std::nullopt};
}

}  // namespace korvan
