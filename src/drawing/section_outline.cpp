// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/drawing/section_outline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace korvan::drawing {

namespace {

using Polygon = std::vector<SectionPoint>;

// The area of a polygon (signed) and its first moments about z = 0 and y = 0.
struct Moments {
  double area = 0, y = 0, z = 0;
};
Moments polygon_moments(const Polygon& p) {
  Moments m;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const SectionPoint& a = p[i];
    const SectionPoint& b = p[(i + 1) % p.size()];
    const double cross = a.y * b.z - b.y * a.z;
    m.area += cross / 2;
    m.y += (a.y + b.y) * cross / 6;
    m.z += (a.z + b.z) * cross / 6;
  }
  if (m.area < 0) m = {-m.area, -m.y, -m.z};
  return m;
}
Moments circle_moments(const SectionCircle& c) {
  const double area = std::numbers::pi * c.diameter * c.diameter / 4;
  return {area, area * c.centre.y, area * c.centre.z};
}

// The drawn size of the parts: at least the minimum thickness.
class Thickness {
 public:
  explicit Thickness(double minimum) : minimum_(minimum) {}

  double at_least(double x) { return at_least_value(x, minimum_); }

  // An outer size that holds this many parts of at least the minimum.
  double holding(double x, int parts) { return at_least_value(x, parts * minimum_); }

  // An inner part: at least the minimum, at most what the parts around it
  // leave (high, never below the minimum).
  double inner(double x, double high) {
    const double drawn = std::min(std::max(x, minimum_), high);
    if (drawn != x) thickened_ = true;
    return drawn;
  }

  // The heights of the webs (H) and of the crossbar (h) on one base edge:
  // the lower one at least the minimum, the higher one at least the minimum
  // above it, and otherwise as given.
  std::pair<double, double> web_and_crossbar(double H, double h) {
    if (H == h) {
      const double both = at_least(H);
      return {both, both};
    }
    const double low = at_least(std::min(H, h));
    const double high = std::max(H, h);
    const double high_drawn = std::max(high, low + minimum_);
    if (high_drawn != high) thickened_ = true;
    return H > h ? std::pair{high_drawn, low} : std::pair{low, high_drawn};
  }

  [[nodiscard]] bool thickened() const { return thickened_; }
  [[nodiscard]] double minimum() const { return minimum_; }

 private:
  double at_least_value(double x, double least) {
    if (x >= least) return x;
    thickened_ = true;
    return least;
  }

  double minimum_;
  bool thickened_ = false;
};

// The outline as the sheet draws it: every part at least the minimum thick,
// with the parts, the measures and the fibre distances.
class SheetBuilder final : public OutlineBuilder {
 public:
  SheetBuilder(const Shape& shape, std::span<const float> given, double minimum, SectionOutline& out)
      : OutlineBuilder(shape, given), shape_(shape), given_(given), thickness_(minimum), out_(out) {}

  double at_least(double x) override { return thickness_.at_least(x); }
  double holding(double x, int parts) override { return thickness_.holding(x, parts); }
  double inner(double x, double high) override { return thickness_.inner(x, high); }
  std::pair<double, double> web_and_crossbar(double H, double h) override {
    return thickness_.web_and_crossbar(H, h);
  }
  [[nodiscard]] double minimum() const override { return thickness_.minimum(); }

  void solid(Polygon polygon) override { out_.solids.push_back(std::move(polygon)); }
  void opening(Polygon polygon) override { out_.openings.push_back(std::move(polygon)); }
  void solid_circle(SectionCircle circle) override { out_.solid_circles.push_back(circle); }
  void opening_circle(SectionCircle circle) override { out_.opening_circles.push_back(circle); }
  void part(std::string_view name, const SectionRectangle& area) override { out_.parts.push_back({name, area}); }
  void measure(std::size_t i, SectionPoint from, SectionPoint to, MeasureDirection direction,
               MeasureSide side) override {
    out_.measures.push_back({shape_.dimensions[i].name, given_[i], i, from, to, direction, side});
  }

  // The centroid height and the fibre distances. The values written are
  // the e1 and e2 of the library's composite bending for the given
  // dimensions; the centroid is that e1 too, unless a part was drawn
  // thicker, when it is the centroid of the drawn outline.
  void fibre_distances(float e1_given, float e2_given, double H) override {
    double e1 = e1_given;
    if (thickness_.thickened()) {
      const Moments m = polygon_moments(out_.solids.front());
      if (m.area > 0 && std::isfinite(m.z)) e1 = m.z / m.area;
    }
    out_.centroid.z = e1;
    centroid_z_set_ = true;
    fibre_distance("e1", e1_given, {0, 0}, {0, e1});
    fibre_distance("e2", e2_given, {0, e1}, {0, H});
  }

  [[nodiscard]] bool centroid_z_set() const { return centroid_z_set_; }
  [[nodiscard]] bool thickened() const { return thickness_.thickened(); }

 private:
  void fibre_distance(std::string_view name, float value, SectionPoint from, SectionPoint to) {
    out_.measures.push_back({name, value, std::nullopt, from, to, MeasureDirection::along_z, MeasureSide::left});
  }

  const Shape& shape_;
  std::span<const float> given_;
  Thickness thickness_;
  SectionOutline& out_;
  bool centroid_z_set_ = false;
};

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
  SectionOutline out;
  SheetBuilder builder(shape, dimensions, minimum_part, out);
  if (std::optional<OutlineProblem> problem = build_outline(shape, dimensions, builder)) {
    return {std::nullopt, std::move(problem)};
  }
  out.thickened = builder.thickened();
  finish(out, builder.centroid_z_set());
  return {std::move(out), std::nullopt};
}

}  // namespace korvan::drawing
