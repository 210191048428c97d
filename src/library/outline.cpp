// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/outline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "korvan/sections.hpp"
#include "korvan/number_text.hpp"

namespace korvan {

namespace {

using Polygon = std::vector<SectionPoint>;
using Side = MeasureSide;
constexpr MeasureDirection ALONG_Y = MeasureDirection::along_y;
constexpr MeasureDirection ALONG_Z = MeasureDirection::along_z;

// Drops repeated points and points that lie on a straight axis-parallel line
// between their neighbours, all round the closed polygon.
Polygon simplified(Polygon p) {
  bool changed = true;
  while (changed && p.size() > 2) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() > 2; ++i) {
      const SectionPoint& prev = p[(i + p.size() - 1) % p.size()];
      const SectionPoint& cur = p[i];
      const SectionPoint& next = p[(i + 1) % p.size()];
      const bool repeated = cur.y == next.y && cur.z == next.z;
      const bool straight = (prev.y == cur.y && cur.y == next.y) || (prev.z == cur.z && cur.z == next.z);
      if (repeated || straight) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// The outline of rectangles standing side by side from left to right, each
// starting where the one before ends, whose z ranges overlap one another:
// along the bottoms from left to right, back along the tops.
Polygon columns_outline(std::span<const SectionRectangle> boxes) {
  Polygon p;
  for (const SectionRectangle& b : boxes) {
    p.push_back({b.y0, b.z0});
    p.push_back({b.y1, b.z0});
  }
  for (auto b = boxes.rbegin(); b != boxes.rend(); ++b) {
    p.push_back({b->y1, b->z1});
    p.push_back({b->y0, b->z1});
  }
  return simplified(std::move(p));
}

SectionRectangle transposed(const SectionRectangle& r) { return {r.z0, r.y0, r.z1, r.y1}; }

// The same for rectangles stacked from the bottom up.
Polygon rows_outline(std::span<const SectionRectangle> boxes) {
  std::vector<SectionRectangle> columns;
  for (const SectionRectangle& b : boxes) columns.push_back(transposed(b));
  Polygon p = columns_outline(columns);
  for (SectionPoint& q : p) std::swap(q.y, q.z);
  return p;
}

// The union of rectangles that share one horizontal centre line, as columns
// between the distinct y of their sides.
Polygon centred_union(std::span<const SectionRectangle> rects) {
  std::vector<double> ys;
  for (const SectionRectangle& r : rects) {
    ys.push_back(r.y0);
    ys.push_back(r.y1);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<SectionRectangle> columns;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    SectionRectangle c{ys[i], 0, ys[i + 1], 0};
    bool covered = false;
    for (const SectionRectangle& r : rects) {
      if (r.y0 > c.y0 || r.y1 < c.y1) continue;
      c.z0 = covered ? std::min(c.z0, r.z0) : r.z0;
      c.z1 = covered ? std::max(c.z1, r.z1) : r.z1;
      covered = true;
    }
    if (covered) columns.push_back(c);
  }
  return columns_outline(columns);
}

Polygon rectangle_polygon(const SectionRectangle& r) {
  return {{r.y0, r.z0}, {r.y1, r.z0}, {r.y1, r.z1}, {r.y0, r.z1}};
}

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

// What a shape's builder works with: the given dimensions, the thickness
// rule, and the outline it fills.
class Builder {
 public:
  Builder(const Shape& shape, std::span<const float> given, double minimum, SectionOutline& out)
      : shape_(shape), given_(given), thickness_(minimum), out_(out) {}

  // The given dimension i, in double precision.
  [[nodiscard]] double given(std::size_t i) const { return given_[i]; }
  [[nodiscard]] float given_single(std::size_t i) const { return given_[i]; }
  // Dimension i as drawn.
  double drawn(std::size_t i) { return thickness_.at_least(given(i)); }
  Thickness& thickness() { return thickness_; }
  SectionOutline& out() { return out_; }

  void measure(std::size_t i, SectionPoint from, SectionPoint to, MeasureDirection direction, Side side) {
    out_.measures.push_back({shape_.dimensions[i].name, given_[i], i, from, to, direction, side});
  }
  void fibre_distance(std::string_view name, float value, SectionPoint from, SectionPoint to) {
    out_.measures.push_back({name, value, std::nullopt, from, to, ALONG_Z, Side::left});
  }
  void part(std::string_view name, const SectionRectangle& r) { out_.parts.push_back({name, r}); }
  void solid(Polygon p) { out_.solids.push_back(std::move(p)); }
  // A centroid height of the library's own, which the finish keeps.
  void centroid_z(double z) {
    out_.centroid.z = z;
    centroid_z_set_ = true;
  }
  [[nodiscard]] bool centroid_z_set() const { return centroid_z_set_; }

 private:
  const Shape& shape_;
  std::span<const float> given_;
  Thickness thickness_;
  SectionOutline& out_;
  bool centroid_z_set_ = false;
};

// ---------------------------------------------------------------------------
// Circle and tube

void build_circle(Builder& c) {
  const double d = c.drawn(0);
  c.out().solid_circles.push_back({{d / 2, d / 2}, d});
  c.measure(0, {0, d / 2}, {d, d / 2}, ALONG_Y, Side::below);
}

// The outer diameter as given where it can be; the hole and the wall each at
// least the minimum, the hole giving way.
void build_tube(Builder& c) {
  Thickness& th = c.thickness();
  const double D = th.holding(c.given(0), 3);
  const double d = th.inner(c.given(1), D - 2 * th.minimum());
  const double r = D / 2;
  c.out().solid_circles.push_back({{r, r}, D});
  c.out().opening_circles.push_back({{r, r}, d});
  c.measure(0, {0, r}, {D, r}, ALONG_Y, Side::below);
  c.measure(1, {r - d / 2, r}, {r + d / 2, r}, ALONG_Y, Side::below);
}

// ---------------------------------------------------------------------------
// Rectangle and box

void build_rectangle(Builder& c) {
  const double b = c.drawn(0);
  const double h = c.drawn(1);
  const SectionRectangle r{0, 0, b, h};
  c.part("rectangle", r);
  c.solid(rectangle_polygon(r));
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b, h}, ALONG_Z, Side::right);
}

// The outer sizes as given where they can be; the walls and the opening each
// at least the minimum, the walls giving way.
void build_box(Builder& c) {
  Thickness& th = c.thickness();
  const bool open = c.given(0) > 2 * c.given(2) && c.given(1) > 2 * c.given(2);
  // Walls that meet in the middle leave no opening: a solid rectangle.
  const double b = open ? th.holding(c.given(0), 3) : c.drawn(0);
  const double h = open ? th.holding(c.given(1), 3) : c.drawn(1);
  const double t = open ? th.inner(c.given(2), (std::min(b, h) - th.minimum()) / 2)
                        : th.inner(c.given(2), std::min(b, h) / 2);
  const SectionRectangle outer{0, 0, b, h};
  c.part("outer rectangle", outer);
  c.solid(rectangle_polygon(outer));
  if (open) c.out().openings.push_back(rectangle_polygon({t, t, b - t, h - t}));
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b, h}, ALONG_Z, Side::right);
  c.measure(2, {0, h}, {t, h}, ALONG_Y, Side::above);
}

// ---------------------------------------------------------------------------
// Triangle and trapezoid

void build_triangle(Builder& c) {
  const double b = c.drawn(0);
  const double h = c.drawn(1);
  c.solid({{0, 0}, {b, 0}, {b / 2, h}});
  c.measure(0, {0, 0}, {b, 0}, ALONG_Y, Side::below);
  c.measure(1, {b, 0}, {b / 2, h}, ALONG_Z, Side::right);
}

void build_trapezoid(Builder& c) {
  const double b1 = c.drawn(0);
  const double b2 = c.drawn(1);
  const double h = c.drawn(2);
  const double w = std::max(b1, b2);
  const SectionPoint low_left{(w - b1) / 2, 0};
  const SectionPoint low_right{(w + b1) / 2, 0};
  const SectionPoint high_right{(w + b2) / 2, h};
  const SectionPoint high_left{(w - b2) / 2, h};
  c.solid({low_left, low_right, high_right, high_left});
  c.measure(0, low_left, low_right, ALONG_Y, Side::below);
  c.measure(1, high_left, high_right, ALONG_Y, Side::above);
  c.measure(2, low_right, high_right, ALONG_Z, Side::right);
}

// ---------------------------------------------------------------------------
// L, U and T profiles in bending: rectangles side by side on the base edge.

// The centroid height and the fibre distances. The values written are the
// e1 and e2 of the library's composite bending for the given dimensions;
// the centroid is that e1 too, unless a part was drawn thicker, when it is
// the centroid of the drawn outline.
template <class Dimensions, CompositeBendingResults (*compute)(const Dimensions&) noexcept>
void composite_centroid(Builder& c, const Dimensions& given, double H) {
  const CompositeBendingResults results = compute(given);
  double e1 = results.e1;
  if (c.thickness().thickened()) {
    const Moments m = polygon_moments(c.out().solids.front());
    if (m.area > 0 && std::isfinite(m.z)) e1 = m.z / m.area;
  }
  c.centroid_z(e1);
  c.fibre_distance("e1", results.e1, {0, 0}, {0, e1});
  c.fibre_distance("e2", results.e2, {0, e1}, {0, H});
}

void build_l_profile(Builder& c) {
  const double B = c.drawn(0);
  const double b = c.drawn(1);
  const auto [H, h] = c.thickness().web_and_crossbar(c.given(2), c.given(3));
  const double w = B + b;
  const SectionRectangle web{0, 0, B, H};
  const SectionRectangle crossbar{B, 0, w, h};
  c.part("web", web);
  c.part("crossbar", crossbar);
  c.solid(columns_outline(std::vector{web, crossbar}));
  c.measure(0, {0, 0}, {B, 0}, ALONG_Y, Side::below);
  c.measure(1, {B, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(2, {w, 0}, {B, H}, ALONG_Z, Side::right);
  c.measure(3, {w, 0}, {w, h}, ALONG_Z, Side::right);
  composite_centroid<LProfileDimensions, compute_l_profile>(
      c, {c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3)}, H);
}

void build_u_profile(Builder& c) {
  const double B1 = c.drawn(0);
  const double B2 = c.drawn(1);
  const double b = c.drawn(2);
  const auto [H, h] = c.thickness().web_and_crossbar(c.given(3), c.given(4));
  const double w = B1 + b + B2;
  const SectionRectangle left{0, 0, B1, H};
  const SectionRectangle crossbar{B1, 0, B1 + b, h};
  const SectionRectangle right{B1 + b, 0, w, H};
  c.part("left web", left);
  c.part("crossbar", crossbar);
  c.part("right web", right);
  c.solid(columns_outline(std::vector{left, crossbar, right}));
  c.measure(0, {0, 0}, {B1, 0}, ALONG_Y, Side::below);
  c.measure(1, {B1 + b, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(2, {B1, 0}, {B1 + b, 0}, ALONG_Y, Side::below);
  c.measure(3, {w, 0}, {w, H}, ALONG_Z, Side::right);
  c.measure(4, {w, 0}, {B1 + b, h}, ALONG_Z, Side::right);
  composite_centroid<UProfileDimensions, compute_u_profile>(
      c, {c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3), c.given_single(4)}, H);
}

void build_t_profile(Builder& c) {
  const double B = c.drawn(0);
  const double b1 = c.drawn(1);
  const double b2 = c.drawn(2);
  const auto [H, h] = c.thickness().web_and_crossbar(c.given(3), c.given(4));
  const double w = b1 + B + b2;
  const SectionRectangle left{0, 0, b1, h};
  const SectionRectangle web{b1, 0, b1 + B, H};
  const SectionRectangle right{b1 + B, 0, w, h};
  c.part("left crossbar", left);
  c.part("web", web);
  c.part("right crossbar", right);
  c.solid(columns_outline(std::vector{left, web, right}));
  c.measure(0, {b1, 0}, {b1 + B, 0}, ALONG_Y, Side::below);
  c.measure(1, {0, 0}, {b1, 0}, ALONG_Y, Side::below);
  c.measure(2, {b1 + B, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(3, {w, 0}, {b1 + B, H}, ALONG_Z, Side::right);
  c.measure(4, {w, 0}, {w, h}, ALONG_Z, Side::right);
  composite_centroid<TProfileDimensions, compute_t_profile>(
      c, {c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3), c.given_single(4)}, H);
}

// ---------------------------------------------------------------------------
// I and cross profiles in bending

// Rectangles of the given widths stacked from the bottom up, centred on one
// upright line; the lower edge of each and the outline.
struct Stack {
  std::vector<SectionRectangle> rows;
  double width = 0;
  double height = 0;
};
Stack centred_rows(std::initializer_list<std::pair<double, double>> width_and_height) {
  Stack s;
  for (const auto& [w, h] : width_and_height) s.width = std::max(s.width, w);
  for (const auto& [w, h] : width_and_height) {
    s.rows.push_back({(s.width - w) / 2, s.height, (s.width + w) / 2, s.height + h});
    s.height += h;
  }
  return s;
}

void build_i_profile(Builder& c) {
  const double h2 = c.drawn(0);
  const double t2 = c.drawn(1);
  const double h1 = c.drawn(2);
  const double t1 = c.drawn(3);
  const Stack s = centred_rows({{h1, t1}, {t2, h2}, {h1, t1}});
  const SectionRectangle& web = s.rows[1];
  const SectionRectangle& upper = s.rows[2];
  c.part("lower flange", s.rows[0]);
  c.part("web", web);
  c.part("upper flange", upper);
  c.solid(rows_outline(s.rows));
  c.measure(0, {web.y1, web.z0}, {web.y1, web.z1}, ALONG_Z, Side::right);
  c.measure(1, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  c.measure(2, {upper.y0, upper.z1}, {upper.y1, upper.z1}, ALONG_Y, Side::above);
  c.measure(3, {upper.y1, upper.z0}, {upper.y1, upper.z1}, ALONG_Z, Side::right);
}

void build_cross_profile(Builder& c) {
  const double H = c.drawn(0);
  const double B = c.drawn(1);
  const double h1 = c.drawn(2);
  const double b1 = c.drawn(3);
  const double w = b1 + B + b1;
  const double height = std::max(H, h1);
  const SectionRectangle left{0, (height - h1) / 2, b1, (height + h1) / 2};
  const SectionRectangle web{b1, (height - H) / 2, b1 + B, (height + H) / 2};
  const SectionRectangle right{b1 + B, left.z0, w, left.z1};
  c.part("left arm", left);
  c.part("web", web);
  c.part("right arm", right);
  c.solid(columns_outline(std::vector{left, web, right}));
  c.measure(0, {web.y1, web.z0}, {web.y1, web.z1}, ALONG_Z, Side::right);
  c.measure(1, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  c.measure(2, {w, right.z0}, {w, right.z1}, ALONG_Z, Side::right);
  c.measure(3, {0, left.z0}, {b1, left.z0}, ALONG_Y, Side::below);
}

// ---------------------------------------------------------------------------
// Thin-walled profiles in torsion: wall i is drawn hi long and ti thick.

void build_torsion_l(Builder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const SectionRectangle upright{0, 0, t1, h1};
  const SectionRectangle base{t1, 0, t1 + h2, t2};
  c.part("wall 1 (upright leg)", upright);
  c.part("wall 2 (leg along the base)", base);
  c.solid(columns_outline(std::vector{upright, base}));
  c.measure(0, {0, 0}, {0, h1}, ALONG_Z, Side::left);
  c.measure(1, {0, h1}, {t1, h1}, ALONG_Y, Side::above);
  c.measure(2, {t1, 0}, {base.y1, 0}, ALONG_Y, Side::below);
  c.measure(3, {base.y1, 0}, {base.y1, t2}, ALONG_Z, Side::right);
}

void build_torsion_u(Builder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double h3 = c.drawn(4);
  const double t3 = c.drawn(5);
  const SectionRectangle lower{0, 0, h3, t3};
  const SectionRectangle web{0, t3, t2, t3 + h2};
  const SectionRectangle upper{0, t3 + h2, h1, t3 + h2 + t1};
  c.part("wall 1 (upper flange)", upper);
  c.part("wall 2 (web)", web);
  c.part("wall 3 (lower flange)", lower);
  c.solid(rows_outline(std::vector{lower, web, upper}));
  c.measure(0, {0, upper.z1}, {h1, upper.z1}, ALONG_Y, Side::above);
  c.measure(1, {h1, upper.z0}, {h1, upper.z1}, ALONG_Z, Side::right);
  c.measure(2, {0, web.z0}, {0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {0, web.z1}, {t2, web.z1}, ALONG_Y, Side::above);
  c.measure(4, {0, 0}, {h3, 0}, ALONG_Y, Side::below);
  c.measure(5, {h3, 0}, {h3, t3}, ALONG_Z, Side::right);
}

void build_torsion_t(Builder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const Stack s = centred_rows({{t2, h2}, {h1, t1}});
  const SectionRectangle& web = s.rows[0];
  const SectionRectangle& flange = s.rows[1];
  c.part("wall 1 (flange)", flange);
  c.part("wall 2 (web)", web);
  c.solid(rows_outline(s.rows));
  c.measure(0, {flange.y0, flange.z1}, {flange.y1, flange.z1}, ALONG_Y, Side::above);
  c.measure(1, {flange.y1, flange.z0}, {flange.y1, flange.z1}, ALONG_Z, Side::right);
  c.measure(2, {web.y0, web.z0}, {web.y0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
}

// I and IPB profiles alike.
void build_torsion_i(Builder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double h3 = c.drawn(4);
  const double t3 = c.drawn(5);
  const Stack s = centred_rows({{h3, t3}, {t2, h2}, {h1, t1}});
  const SectionRectangle& lower = s.rows[0];
  const SectionRectangle& web = s.rows[1];
  const SectionRectangle& upper = s.rows[2];
  c.part("wall 1 (upper flange)", upper);
  c.part("wall 2 (web)", web);
  c.part("wall 3 (lower flange)", lower);
  c.solid(rows_outline(s.rows));
  c.measure(0, {upper.y0, upper.z1}, {upper.y1, upper.z1}, ALONG_Y, Side::above);
  c.measure(1, {upper.y1, upper.z0}, {upper.y1, upper.z1}, ALONG_Z, Side::right);
  c.measure(2, {web.y0, web.z0}, {web.y0, web.z1}, ALONG_Z, Side::left);
  c.measure(3, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  c.measure(4, {lower.y0, 0}, {lower.y1, 0}, ALONG_Y, Side::below);
  c.measure(5, {lower.y1, 0}, {lower.y1, lower.z1}, ALONG_Z, Side::right);
}

void build_torsion_cross(Builder& c) {
  const double h1 = c.drawn(0);
  const double t1 = c.drawn(1);
  const double h2 = c.drawn(2);
  const double t2 = c.drawn(3);
  const double w = std::max(h1, t2);
  const double height = std::max(t1, h2);
  const SectionRectangle lying{(w - h1) / 2, (height - t1) / 2, (w + h1) / 2, (height + t1) / 2};
  const SectionRectangle upright{(w - t2) / 2, (height - h2) / 2, (w + t2) / 2, (height + h2) / 2};
  c.part("wall 1 (lying bar)", lying);
  c.part("wall 2 (upright bar)", upright);
  c.solid(centred_union(std::vector{lying, upright}));
  c.measure(0, {lying.y0, lying.z0}, {lying.y1, lying.z0}, ALONG_Y, Side::below);
  c.measure(1, {lying.y1, lying.z0}, {lying.y1, lying.z1}, ALONG_Z, Side::right);
  c.measure(2, {upright.y1, upright.z0}, {upright.y1, upright.z1}, ALONG_Z, Side::right);
  c.measure(3, {upright.y0, upright.z0}, {upright.y1, upright.z0}, ALONG_Y, Side::below);
}

// ---------------------------------------------------------------------------

struct ShapeGeometry {
  std::string_view name;
  void (*build)(Builder&);
};

constexpr ShapeGeometry GEOMETRIES[] = {
    {"kreis", build_circle},
    {"rohr", build_tube},
    {"rechteck", build_rectangle},
    {"kastenprofil", build_box},
    {"dreieck", build_triangle},
    {"trapez", build_trapezoid},
    {"l-profil", build_l_profile},
    {"u-profil", build_u_profile},
    {"t-profil", build_t_profile},
    {"i-profil", build_i_profile},
    {"kreuz-profil", build_cross_profile},
    {"torsion-l", build_torsion_l},
    {"torsion-u", build_torsion_u},
    {"torsion-t", build_torsion_t},
    {"torsion-i", build_torsion_i},
    {"torsion-ipb", build_torsion_i},
    {"torsion-kreuz", build_torsion_cross},
};

// Why the dimensions describe no section, or nothing when they describe one.
std::optional<std::pair<OutlineStatus, std::string>> problem(const Shape& shape,
                                                             std::span<const float> d) {
  if (d.size() != shape.dimensions.size()) {
    return std::pair{OutlineStatus::wrong_count, std::to_string(d.size()) + " dimensions given, " +
                                                     std::string(shape.name) + " has " +
                                                     std::to_string(shape.dimensions.size())};
  }
  const auto named = [&](std::size_t i) {
    return std::string(shape.dimensions[i].name) + " = " + shortest_text(d[i]);
  };
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (!shape.dimensions[i].required) continue;
    if (!std::isfinite(d[i])) return std::pair{OutlineStatus::not_finite, named(i) + " is not a finite number"};
    if (!(d[i] > 0)) return std::pair{OutlineStatus::not_positive, named(i) + " is not greater than 0"};
  }
  if (shape.name == "rohr" && !(d[1] < d[0])) {
    return std::pair{OutlineStatus::inconsistent, named(1) + " is not less than " + named(0)};
  }
  if (shape.name == "kastenprofil") {
    for (const std::size_t side : {std::size_t{0}, std::size_t{1}}) {
      if (2.0 * d[2] > d[side]) {
        return std::pair{OutlineStatus::inconsistent,
                         "two walls of " + named(2) + " are more than " + named(side)};
      }
    }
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

SectionOutline section_outline(const Shape& shape, std::span<const float> dimensions,
                               double minimum_part) {
  SectionOutline out;
  if (const auto p = problem(shape, dimensions)) {
    out.status = p->first;
    out.reason = p->second;
    return out;
  }
  const auto* geometry = std::find_if(std::begin(GEOMETRIES), std::end(GEOMETRIES),
                                      [&](const ShapeGeometry& g) { return g.name == shape.name; });
  if (geometry == std::end(GEOMETRIES)) {
    out.status = OutlineStatus::inconsistent;
    out.reason = "no drawing is known for " + std::string(shape.name);
    return out;
  }
  Builder builder(shape, dimensions, minimum_part, out);
  geometry->build(builder);
  out.thickened = builder.thickness().thickened();
  finish(out, builder.centroid_z_set());
  return out;
}

}  // namespace korvan
