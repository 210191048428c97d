// What a shape's record builds its outline with (the record's outline
// function): the given dimensions, the rule of the least thickness a part is
// drawn with, and the SectionOutline it fills; and the pieces of outline
// the shapes share (rectangles side by side, stacked, centred on one line).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvan/outline.hpp"
#include "korvan/shapes.hpp"

namespace korvan {

namespace outline_parts {

using Polygon = std::vector<SectionPoint>;
using Side = MeasureSide;
inline constexpr MeasureDirection ALONG_Y = MeasureDirection::along_y;
inline constexpr MeasureDirection ALONG_Z = MeasureDirection::along_z;

// The outline of rectangles standing side by side from left to right, each
// starting where the one before ends, whose z ranges overlap one another:
// along the bottoms from left to right, back along the tops.
[[nodiscard]] Polygon columns_outline(std::span<const SectionRectangle> boxes);
// The same for rectangles stacked from the bottom up.
[[nodiscard]] Polygon rows_outline(std::span<const SectionRectangle> boxes);
// The union of rectangles that share one horizontal centre line, as columns
// between the distinct y of their sides.
[[nodiscard]] Polygon centred_union(std::span<const SectionRectangle> rects);
[[nodiscard]] Polygon rectangle_polygon(const SectionRectangle& r);

// The area of a polygon (signed) and its first moments about z = 0 and y = 0.
struct Moments {
  double area = 0, y = 0, z = 0;
};
[[nodiscard]] Moments polygon_moments(const Polygon& p);
[[nodiscard]] Moments circle_moments(const SectionCircle& c);

// Rectangles of the given widths stacked from the bottom up, centred on one
// upright line; the lower edge of each and the outline.
struct Stack {
  std::vector<SectionRectangle> rows;
  double width = 0;
  double height = 0;
};
[[nodiscard]] Stack centred_rows(std::initializer_list<std::pair<double, double>> width_and_height);

}  // namespace outline_parts

// The drawn size of the parts: at least the minimum thickness.
class Thickness {
 public:
  explicit Thickness(double minimum) : minimum_(minimum) {}

  double at_least(double x) { return at_least_value(x, minimum_); }

  // An outer size that holds this many parts of at least the minimum.
  double holding(double x, int parts) { return at_least_value(x, parts * minimum_); }

  // An inner part: at least the minimum, at most what the parts around it
  // leave (high, never below the minimum).
  double inner(double x, double high);

  // The heights of the webs (H) and of the crossbar (h) on one base edge:
  // the lower one at least the minimum, the higher one at least the minimum
  // above it, and otherwise as given.
  std::pair<double, double> web_and_crossbar(double H, double h);

  [[nodiscard]] bool thickened() const { return thickened_; }
  [[nodiscard]] double minimum() const { return minimum_; }

 private:
  double at_least_value(double x, double least);

  double minimum_;
  bool thickened_ = false;
};

class OutlineBuilder {
 public:
  OutlineBuilder(const Shape& shape, std::span<const float> given, double minimum, SectionOutline& out)
      : shape_(shape), given_(given), thickness_(minimum), out_(out) {}

  // The given dimension i, in double precision.
  [[nodiscard]] double given(std::size_t i) const { return given_[i]; }
  [[nodiscard]] float given_single(std::size_t i) const { return given_[i]; }
  // Dimension i as drawn.
  double drawn(std::size_t i) { return thickness_.at_least(given(i)); }
  Thickness& thickness() { return thickness_; }
  SectionOutline& out() { return out_; }

  void measure(std::size_t i, SectionPoint from, SectionPoint to, MeasureDirection direction, MeasureSide side) {
    out_.measures.push_back({shape_.dimensions[i].name, given_[i], i, from, to, direction, side});
  }
  void fibre_distance(std::string_view name, float value, SectionPoint from, SectionPoint to) {
    out_.measures.push_back({name, value, std::nullopt, from, to, outline_parts::ALONG_Z, MeasureSide::left});
  }
  void part(std::string_view name, const SectionRectangle& r) { out_.parts.push_back({name, r}); }
  void solid(outline_parts::Polygon p) { out_.solids.push_back(std::move(p)); }
  // A centroid height of the library's own, which the finish keeps.
  void centroid_z(double z) {
    out_.centroid.z = z;
    centroid_z_set_ = true;
  }
  [[nodiscard]] bool centroid_z_set() const { return centroid_z_set_; }

  // "h = -5": dimension i by its name and given value (the shortest text).
  [[nodiscard]] std::string named(std::size_t i) const;
  // The dimensions describe no section, for this reason (one line); the
  // builder then returns without building.
  void refuse(std::string reason) { refusal_ = std::move(reason); }
  [[nodiscard]] const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  const Shape& shape_;
  std::span<const float> given_;
  Thickness thickness_;
  SectionOutline& out_;
  bool centroid_z_set_ = false;
  std::optional<std::string> refusal_;
};

}  // namespace korvan
