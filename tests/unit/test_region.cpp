// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry engine: every shape's properties against a computation of the
// test's own (sums of rectangles, the closed forms of the circle, tube and
// trapezoid), polygons in both directions and with openings, a rotated
// section, arcs, the region's checks and the property table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "korvan/number_text.hpp"
#include "korvan/drawing/section_outline.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using korvan::testing::CaseName;
using drawing::section_outline;
using drawing::SectionOutline;
using drawing::SectionPart;
constexpr double PI = std::numbers::pi;

const Shape& shape_named(std::string_view name) {
  const Shape* s = find_shape(name);
  EXPECT_NE(s, nullptr) << name;
  return *s;
}

// Relative agreement of two doubles, with an absolute floor for values that
// are 0 (I_yz, alpha).
void expect_close(double expected, double actual, double scale, const std::string& what, double tolerance = 1e-11) {
  EXPECT_NEAR(expected, actual, tolerance * std::max(std::fabs(expected), scale)) << what;
}

// Every property of `actual` against `expected`.
void expect_same_properties(const SectionProperties& expected, const SectionProperties& actual,
                            double tolerance = 1e-11) {
  const double moment_scale = expected.I_p;
  for (const PropertyInfo& info : property_infos()) {
    const std::string key(info.key);
    const double scale = key.starts_with("I_") ? moment_scale : key == "alpha" ? 90 : 0;
    expect_close(expected.*info.value, actual.*info.value, scale, key, tolerance);
  }
}

// ---------------------------------------------------------------------------
// The test's own computation: rectangles with a sign (an opening or an
// overlap taken away), their plastic axes from the piecewise linear area
// below a line.

struct SignedRectangle {
  SectionRectangle r;
  double sign = 1;
};

// The width of the rectangles at height z, and the area below a line, along
// one direction (z, or y when `across`).
struct Strips {
  std::vector<SignedRectangle> parts;
  bool across = false;

  [[nodiscard]] double low(const SignedRectangle& p) const { return across ? p.r.y0 : p.r.z0; }
  [[nodiscard]] double high(const SignedRectangle& p) const { return across ? p.r.y1 : p.r.z1; }
  [[nodiscard]] double width(const SignedRectangle& p) const {
    return across ? p.r.z1 - p.r.z0 : p.r.y1 - p.r.y0;
  }
  [[nodiscard]] double area_below(double c) const {
    double a = 0;
    for (const SignedRectangle& p : parts) a += p.sign * width(p) * std::clamp(c - low(p), 0.0, high(p) - low(p));
    return a;
  }
  // The line that halves the area: between two breakpoints the area below is
  // linear, so the line is where that line reaches half.
  [[nodiscard]] double halving() const {
    std::vector<double> levels;
    for (const SignedRectangle& p : parts) {
      levels.push_back(low(p));
      levels.push_back(high(p));
    }
    std::sort(levels.begin(), levels.end());
    const double half = area_below(levels.back()) / 2;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
      const double a0 = area_below(levels[i]);
      const double a1 = area_below(levels[i + 1]);
      if (a0 <= half && half <= a1 && a1 > a0) return levels[i] + (half - a0) / (a1 - a0) * (levels[i + 1] - levels[i]);
    }
    return levels.front();
  }
  // ∫|z - c| dA.
  [[nodiscard]] double plastic(double c) const {
    double w = 0;
    for (const SignedRectangle& p : parts) {
      const double u = high(p) - c;
      const double d = low(p) - c;
      w += p.sign * width(p) * (u * std::fabs(u) - d * std::fabs(d)) / 2;
    }
    return w;
  }
};

SectionProperties rectangle_sum(const std::vector<SignedRectangle>& parts, double perimeter) {
  double a = 0, sy = 0, sz = 0, syy = 0, szz = 0, syz = 0;
  SectionRectangle box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const auto& [r, sign] : parts) {
    const double w = r.y1 - r.y0;
    const double h = r.z1 - r.z0;
    const double ay = sign * w * h;
    const double cy = (r.y0 + r.y1) / 2;
    const double cz = (r.z0 + r.z1) / 2;
    a += ay;
    sy += ay * cy;
    sz += ay * cz;
    syy += ay * cy * cy + sign * h * w * w * w / 12;
    szz += ay * cz * cz + sign * w * h * h * h / 12;
    syz += ay * cy * cz;
    if (sign > 0) box = {std::min(box.y0, r.y0), std::min(box.z0, r.z0), std::max(box.y1, r.y1), std::max(box.z1, r.z1)};
  }
  SectionProperties p;
  p.A = a;
  p.U = perimeter;
  p.G = a * 7850e-6;
  const double ys = sy / a;
  const double zs = sz / a;
  p.y_s = ys - box.y0;
  p.z_s = zs - box.z0;
  p.I_y = szz - a * zs * zs;
  p.I_z = syy - a * ys * ys;
  p.I_yz = syz - a * ys * zs;
  p.I_p = p.I_y + p.I_z;
  p.W_el_y = p.I_y / std::max(box.z1 - zs, zs - box.z0);
  p.W_el_z = p.I_z / std::max(box.y1 - ys, ys - box.y0);
  const Strips along{parts, false};
  const Strips across{parts, true};
  p.W_pl_y = along.plastic(along.halving());
  p.W_pl_z = across.plastic(across.halving());
  p.i_y = std::sqrt(p.I_y / a);
  p.i_z = std::sqrt(p.I_z / a);
  return p;
}

// The principal values of a section whose other properties are set.
SectionProperties with_principal_axes(SectionProperties p) {
  const double mean = (p.I_y + p.I_z) / 2;
  const double radius = std::sqrt((p.I_y - p.I_z) * (p.I_y - p.I_z) / 4 + p.I_yz * p.I_yz);
  p.I_1 = mean + radius;
  p.I_2 = mean - radius;
  p.alpha = std::fabs(p.I_yz) <= 1e-12 * p.I_p ? (p.I_y >= p.I_z - 1e-12 * p.I_p ? 0 : 90)
                                                : std::atan2(-2 * p.I_yz, p.I_y - p.I_z) * 90 / PI;
  return p;
}

// The rectangles of a drawn shape with the overlaps and openings taken away.
std::vector<SignedRectangle> shape_rectangles(const SectionOutline& outline) {
  std::vector<SignedRectangle> parts;
  for (const SectionPart& part : outline.parts) parts.push_back({part.area, 1});
  for (std::size_t i = 0; i < outline.parts.size(); ++i) {
    for (std::size_t j = i + 1; j < outline.parts.size(); ++j) {
      const SectionRectangle& a = outline.parts[i].area;
      const SectionRectangle& b = outline.parts[j].area;
      const SectionRectangle o{std::max(a.y0, b.y0), std::max(a.z0, b.z0), std::min(a.y1, b.y1), std::min(a.z1, b.z1)};
      if (o.y0 < o.y1 && o.z0 < o.z1) parts.push_back({o, -1});
    }
  }
  for (const auto& opening : outline.openings) {
    SectionRectangle r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const SectionPoint& p : opening) r = {std::min(r.y0, p.y), std::min(r.z0, p.z), std::max(r.y1, p.y), std::max(r.z1, p.z)};
    parts.push_back({r, -1});
  }
  return parts;
}

// The circle's and the tube's closed forms (true pi), d = 0 for the circle.
SectionProperties tube(double D, double d) {
  SectionProperties p;
  p.A = PI * (D * D - d * d) / 4;
  p.U = PI * D;
  p.G = p.A * 7850e-6;
  p.y_s = p.z_s = D / 2;
  p.I_y = p.I_z = PI * (D * D * D * D - d * d * d * d) / 64;
  p.I_p = 2 * p.I_y;
  p.W_el_y = p.W_el_z = p.I_y / (D / 2);
  p.W_pl_y = p.W_pl_z = (D * D * D - d * d * d) / 6;
  p.i_y = p.i_z = std::sqrt(p.I_y / p.A);
  return with_principal_axes(p);
}

// The symmetric trapezoid (b2 = 0: the isosceles triangle), b1 at the bottom.
SectionProperties trapezoid(double b1, double b2, double h) {
  SectionProperties p;
  p.A = (b1 + b2) * h / 2;
  const double w = std::max(b1, b2);
  p.U = b1 + b2 + 2 * std::hypot((b1 - b2) / 2, h);
  p.G = p.A * 7850e-6;
  p.y_s = w / 2;
  p.z_s = h * (b1 + 2 * b2) / (3 * (b1 + b2));
  p.I_y = h * h * h * (b1 * b1 + 4 * b1 * b2 + b2 * b2) / (36 * (b1 + b2));
  p.I_z = h * (b1 + b2) * (b1 * b1 + b2 * b2) / 48;
  p.I_p = p.I_y + p.I_z;
  p.W_el_y = p.I_y / std::max(p.z_s, h - p.z_s);
  p.W_el_z = p.I_z / (w / 2);
  // The width grows linearly, w(z) = b1 + k z: the area below c is a
  // quadratic, and ∫|z - c| w dz follows from its first moments.
  const double k = (b2 - b1) / h;
  const auto area = [&](double z) { return b1 * z + k * z * z / 2; };
  const auto moment = [&](double z) { return b1 * z * z / 2 + k * z * z * z / 3; };
  const double c = k == 0 ? h / 2 : (-b1 + std::sqrt(b1 * b1 + k * p.A)) / k;
  p.W_pl_y = (moment(h) - moment(c) - c * (area(h) - area(c))) + (c * area(c) - moment(c));
  p.W_pl_z = h * (b1 * b1 + b1 * b2 + b2 * b2) / 12;
  p.i_y = std::sqrt(p.I_y / p.A);
  p.i_z = std::sqrt(p.I_z / p.A);
  return with_principal_axes(p);
}

struct ShapeCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
};

class ShapeProperties : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeProperties, AreTheTestsOwnComputation) {
  const ShapeCase& c = GetParam();
  const Shape& shape = shape_named(c.shape);
  const std::optional<Region> region = shape_region(shape, c.dimensions).region;
  ASSERT_TRUE(region.has_value());
  const std::optional<RegionProblem> problem = region_problem(*region);
  EXPECT_FALSE(problem.has_value()) << problem->message;
  const SectionProperties actual = region_properties(*region);
  const auto d = [&](std::size_t i) { return static_cast<double>(c.dimensions[i]); };
  SectionProperties expected;
  const std::string name = c.shape;
  if (name == "kreis") {
    expected = tube(d(0), 0);
  } else if (name == "rohr") {
    expected = tube(d(0), d(1));
  } else if (name == "dreieck") {
    expected = trapezoid(d(0), 0, d(1));
  } else if (name == "trapez") {
    expected = trapezoid(d(0), d(1), d(2));
  } else {
    const SectionOutline outline = section_outline(shape, c.dimensions, 0).outline.value();
    // The perimeter is the bounding box's but for the notches: each adds
    // twice its depth (the U's one from the top, the I's two from the
    // sides, the cross's above and below its web when the arms are higher).
    double notch = 0;
    if (name == "u-profil") notch = std::max(0.0, d(3) - d(4));
    if (name == "torsion-u") notch = std::max(0.0, std::min(d(0), d(4)) - d(3));
    if (name == "i-profil") notch = std::max(0.0, d(2) - d(1));
    if (name == "torsion-i" || name == "torsion-ipb") notch = std::max(0.0, std::min(d(0), d(4)) - d(3));
    if (name == "kreuz-profil") notch = std::max(0.0, d(2) - d(0));
    const double perimeter = 2 * (outline.bounds.y1 + outline.bounds.z1 + notch);
    expected = with_principal_axes(rectangle_sum(shape_rectangles(outline), perimeter));
  }
  expect_same_properties(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, ShapeProperties,
    ::testing::Values(ShapeCase{"Circle", "kreis", {10}}, ShapeCase{"Tube", "rohr", {20, 10}},
                      ShapeCase{"ThinTube", "rohr", {100, 99.5F}}, ShapeCase{"Rectangle", "rechteck", {20, 10}},
                      ShapeCase{"Box", "kastenprofil", {100, 200, 10}},
                      ShapeCase{"BoxWithoutOpening", "kastenprofil", {100, 200, 50}},
                      ShapeCase{"Triangle", "dreieck", {30, 40}}, ShapeCase{"Trapezoid", "trapez", {60, 30, 40, 0}},
                      ShapeCase{"TrapezoidWiderAtTheTop", "trapez", {30, 60, 40, 7}},
                      ShapeCase{"LProfile", "l-profil", {10, 20, 100, 10}},
                      ShapeCase{"LProfileCrossbarAboveTheWeb", "l-profil", {10, 10, 10, 100}},
                      ShapeCase{"UProfile", "u-profil", {8, 8, 84, 60, 6}},
                      ShapeCase{"UProfileUnequalWebs", "u-profil", {16, 4, 80, 60, 6}},
                      ShapeCase{"TProfile", "t-profil", {10, 45, 45, 100, 12}},
                      ShapeCase{"TProfileUnequalCrossbar", "t-profil", {6.5F, 12.25F, 70.1F, 45.5F, 7.75F}},
                      ShapeCase{"IProfile", "i-profil", {180, 6, 100, 10}},
                      ShapeCase{"IProfileNarrowFlanges", "i-profil", {180, 20, 10, 10}},
                      ShapeCase{"CrossProfile", "kreuz-profil", {100, 10, 10, 45}},
                      ShapeCase{"CrossProfileHighArms", "kreuz-profil", {20, 10, 100, 45}},
                      ShapeCase{"TorsionL", "torsion-l", {100, 10, 90, 8}},
                      ShapeCase{"TorsionU", "torsion-u", {80, 6, 100, 12, 80, 6}},
                      ShapeCase{"TorsionUUnequalFlanges", "torsion-u", {80, 6, 100, 12, 50, 9}},
                      ShapeCase{"TorsionT", "torsion-t", {100, 10, 90, 8}},
                      ShapeCase{"TorsionI", "torsion-i", {200, 15, 300, 10, 200, 15}},
                      ShapeCase{"TorsionIUnequalFlanges", "torsion-i", {200, 10, 300, 10, 100, 20}},
                      ShapeCase{"TorsionIpb", "torsion-ipb", {300, 20, 260, 12, 300, 20}},
                      ShapeCase{"TorsionCross", "torsion-kreuz", {100, 10, 80, 8}},
                      ShapeCase{"TorsionCrossShortLyingWall", "torsion-kreuz", {6, 30, 80, 8}}),
    CaseName());

// Where a property and a result of the dialogue are the same quantity they
// agree to the dialogue's roundings to single precision, but for the circle
// and the tube, whose results take pi as 3.14.
struct SameQuantityCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  const char* result;    // the dialogue's key
  const char* property;  // the engine's
  double factor;         // property / result
};

class DialogueResults : public ::testing::TestWithParam<SameQuantityCase> {};

TEST_P(DialogueResults, AreTheSameQuantitiesAsTheProperties) {
  const SameQuantityCase& c = GetParam();
  const Shape& shape = shape_named(c.shape);
  const ResultValues values = compute(shape, c.dimensions);
  const double dialogue = static_cast<double>(result(shape, values, c.result).value()) * c.factor;
  const SectionProperties p = region_properties(shape_region(shape, c.dimensions).region.value());
  double property = 0;
  for (const PropertyInfo& info : property_infos()) {
    if (info.key == c.property) property = p.*info.value;
  }
  EXPECT_NEAR(dialogue, property, 1e-6 * std::fabs(property)) << c.result << " / " << c.property;
}

const double TRUE_PI = PI / 3.14;

INSTANTIATE_TEST_SUITE_P(
    EveryBendingResult, DialogueResults,
    ::testing::Values(SameQuantityCase{"CircleI", "kreis", {100}, "IBy", "I_y", TRUE_PI},
                      SameQuantityCase{"CircleW", "kreis", {100}, "WBy", "W_el_y", TRUE_PI},
                      SameQuantityCase{"TubeI", "rohr", {100, 80}, "IBy", "I_y", TRUE_PI},
                      SameQuantityCase{"TubeW", "rohr", {100, 80}, "WBy", "W_el_y", TRUE_PI},
                      SameQuantityCase{"RectangleIy", "rechteck", {20, 10}, "IBy", "I_y", 1},
                      SameQuantityCase{"RectangleIz", "rechteck", {20, 10}, "IBz", "I_z", 1},
                      SameQuantityCase{"RectangleWy", "rechteck", {20, 10}, "WBy", "W_el_y", 1},
                      SameQuantityCase{"RectangleWz", "rechteck", {20, 10}, "WBz", "W_el_z", 1},
                      SameQuantityCase{"BoxIy", "kastenprofil", {100, 200, 10}, "Iy", "I_y", 1},
                      SameQuantityCase{"BoxIz", "kastenprofil", {100, 200, 10}, "Iz", "I_z", 1},
                      SameQuantityCase{"BoxWy", "kastenprofil", {100, 200, 10}, "Wy", "W_el_y", 1},
                      SameQuantityCase{"TriangleIy", "dreieck", {30, 40}, "Iy", "I_y", 1},
                      SameQuantityCase{"TriangleIz", "dreieck", {30, 40}, "Iz", "I_z", 1},
                      SameQuantityCase{"TriangleWy", "dreieck", {30, 40}, "Wy", "W_el_y", 1},
                      SameQuantityCase{"TrapezoidIy", "trapez", {60, 30, 40, 0}, "Iy", "I_y", 1},
                      SameQuantityCase{"LIy", "l-profil", {10, 20, 100, 10}, "IBy", "I_y", 1},
                      SameQuantityCase{"LWToTheFreeEnds", "l-profil", {10, 20, 100, 10}, "WB2y", "W_el_y", 1},
                      SameQuantityCase{"UIy", "u-profil", {10, 10, 80, 60, 10}, "IBy", "I_y", 1},
                      SameQuantityCase{"TIy", "t-profil", {10, 25, 25, 100, 10}, "IBy", "I_y", 1},
                      SameQuantityCase{"IIy", "i-profil", {180, 6, 100, 10}, "IBy", "I_y", 1},
                      SameQuantityCase{"IIz", "i-profil", {180, 6, 100, 10}, "IBz", "I_z", 1},
                      SameQuantityCase{"IWy", "i-profil", {180, 6, 100, 10}, "WBy", "W_el_y", 1},
                      SameQuantityCase{"CrossIy", "kreuz-profil", {80, 8, 8, 20}, "IBy", "I_y", 1},
                      SameQuantityCase{"CrossIz", "kreuz-profil", {80, 8, 8, 20}, "IBz", "I_z", 1},
                      SameQuantityCase{"CrossWz", "kreuz-profil", {80, 8, 8, 20}, "WBz", "W_el_z", 1}),
    CaseName());

TEST(ShapeRegion, IsNothingWhenTheSectionCannotBeDrawn) {
  const std::vector<float> hole_too_wide{10, 20};
  EXPECT_FALSE(shape_region(shape_named("rohr"), hole_too_wide).region.has_value());
  const std::vector<float> negative{-1, 5};
  EXPECT_FALSE(shape_region(shape_named("rechteck"), negative).region.has_value());
}

// ---------------------------------------------------------------------------
// Polygons and arcs

std::vector<SectionPoint> reversed(std::vector<SectionPoint> p) {
  std::reverse(p.begin(), p.end());
  return p;
}

Ring reversed(const Ring& ring) {
  // Each edge runs the other way: corner i + 1 to corner i, turning the other way.
  Ring r;
  for (std::size_t i = ring.size(); i-- > 0;) {
    const RingVertex& before = ring[(i + ring.size() - 1) % ring.size()];
    r.push_back({ring[i].point, -before.bulge});
  }
  return r;
}

const std::vector<SectionPoint> SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<SectionPoint> INNER_SQUARE{{3, 3}, {7, 3}, {7, 7}, {3, 7}};

SectionProperties square_less(double b, double a) {
  // A square of side b less a centred square of side a.
  return with_principal_axes(
      rectangle_sum({{{0, 0, b, b}, 1}, {{(b - a) / 2, (b - a) / 2, (b + a) / 2, (b + a) / 2}, -1}}, 4 * b));
}

struct PolygonCase {
  const char* name;
  Region region;
  SectionProperties expected;
};

class PolygonProperties : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonProperties, AreTheClosedForms) {
  const PolygonCase& c = GetParam();
  const std::optional<RegionProblem> problem = region_problem(c.region);
  EXPECT_FALSE(problem.has_value()) << problem->message;
  expect_same_properties(c.expected, region_properties(c.region));
}

// The half disc of radius r on its diameter along the bottom.
Ring half_disc(double r) { return {{{2 * r, 0}, 1}, {{0, 0}, 0}}; }

SectionProperties half_disc_properties(double r) {
  SectionProperties p;
  p.A = PI * r * r / 2;
  p.U = PI * r + 2 * r;
  p.G = p.A * 7850e-6;
  p.y_s = r;
  p.z_s = 4 * r / (3 * PI);
  p.I_y = (PI / 8 - 8 / (9 * PI)) * r * r * r * r;
  p.I_z = PI * r * r * r * r / 8;
  p.I_p = p.I_y + p.I_z;
  p.W_el_y = p.I_y / (r - p.z_s);
  p.W_el_z = p.I_z / r;
  // The line halving the area, z = r sin(phi) with 2 phi + sin 2 phi = pi / 2 (by Newton's steps here).
  double phi = 0.4;
  for (int i = 0; i < 50; ++i) phi -= (2 * phi + std::sin(2 * phi) - PI / 2) / (2 + 2 * std::cos(2 * phi));
  const double c = r * std::sin(phi);
  // ∫ z w(z) dz with w = 2 sqrt(r^2 - z^2): -(2/3)(r^2 - z^2)^(3/2).
  const auto moment = [&](double z) { return -2.0 / 3.0 * std::pow(r * r - z * z, 1.5); };
  const double below = moment(c) - moment(0);
  const double above = moment(r) - moment(c);
  p.W_pl_y = above - below;
  p.W_pl_z = 2 * r * r * r / 3;
  p.i_y = std::sqrt(p.I_y / p.A);
  p.i_z = std::sqrt(p.I_z / p.A);
  return with_principal_axes(p);
}

// The rectangle b x h with its upper right corner rounded by a quarter
// circle of radius r: the rectangle less the corner square plus the quarter
// disc, their moments composed here.
Ring filleted(double b, double h, double r) {
  const double bulge = std::tan(PI / 8);  // a quarter turn
  return {{{0, 0}, 0}, {{b, 0}, 0}, {{b, h - r}, bulge}, {{b - r, h}, 0}, {{0, h}, 0}};
}

SectionProperties filleted_properties(double b, double h, double r) {
  const double qa = PI * r * r / 4;
  const double cy = b - r;
  const double cz = h - r;
  // The quarter disc about its centre: ∫u dA = ∫v dA = r^3/3, ∫u^2 = ∫v^2 = pi r^4/16, ∫uv = r^4/8.
  const double q1 = r * r * r / 3;
  const double q2 = PI * r * r * r * r / 16;
  const double quv = r * r * r * r / 8;
  const double a = b * h - r * r + qa;
  const auto rect = [](double y0, double z0, double y1, double z1) {
    const double area = (y1 - y0) * (z1 - z0);
    struct M {
      double a, sy, sz, syy, szz, syz;
    };
    return M{area,
             area * (y0 + y1) / 2,
             area * (z0 + z1) / 2,
             (z1 - z0) * (y1 * y1 * y1 - y0 * y0 * y0) / 3,
             (y1 - y0) * (z1 * z1 * z1 - z0 * z0 * z0) / 3,
             (y1 * y1 - y0 * y0) * (z1 * z1 - z0 * z0) / 4};
  };
  const auto whole = rect(0, 0, b, h);
  const auto corner = rect(cy, cz, b, h);
  const double sy = whole.sy - corner.sy + qa * cy + q1;
  const double sz = whole.sz - corner.sz + qa * cz + q1;
  const double syy = whole.syy - corner.syy + qa * cy * cy + 2 * cy * q1 + q2;
  const double szz = whole.szz - corner.szz + qa * cz * cz + 2 * cz * q1 + q2;
  const double syz = whole.syz - corner.syz + qa * cy * cz + cy * q1 + cz * q1 + quv;
  SectionProperties p;
  p.A = a;
  p.U = 2 * (b + h) - 2 * r + PI * r / 2;
  p.G = a * 7850e-6;
  p.y_s = sy / a;
  p.z_s = sz / a;
  p.I_y = szz - a * p.z_s * p.z_s;
  p.I_z = syy - a * p.y_s * p.y_s;
  p.I_yz = syz - a * p.y_s * p.z_s;
  p.I_p = p.I_y + p.I_z;
  p.W_el_y = p.I_y / std::max(p.z_s, h - p.z_s);
  p.W_el_z = p.I_z / std::max(p.y_s, b - p.y_s);
  p.i_y = std::sqrt(p.I_y / a);
  p.i_z = std::sqrt(p.I_z / a);
  return with_principal_axes(p);
}

Region with_plastic_moduli_of(Region region, SectionProperties& expected) {
  // For the fillet the plastic moduli have no short closed form: taken from
  // the engine and checked apart (PlasticAxis below).
  const SectionProperties actual = region_properties(region);
  expected.W_pl_y = actual.W_pl_y;
  expected.W_pl_z = actual.W_pl_z;
  return region;
}

PolygonCase filleted_case(const char* name, bool backwards) {
  SectionProperties expected = filleted_properties(40, 60, 15);
  const Ring ring = backwards ? reversed(filleted(40, 60, 15)) : filleted(40, 60, 15);
  Region region = with_plastic_moduli_of(Region{{ring}, {}}, expected);
  return {name, region, expected};
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, PolygonProperties,
    ::testing::Values(PolygonCase{"SquareCounterClockwise", {{polygon_ring(SQUARE)}, {}}, square_less(10, 0)},
                      PolygonCase{"SquareClockwise", {{polygon_ring(reversed(SQUARE))}, {}}, square_less(10, 0)},
                      PolygonCase{"SquareWithASquareOpening",
                                  {{polygon_ring(SQUARE)}, {polygon_ring(INNER_SQUARE)}},
                                  square_less(10, 4)},
                      PolygonCase{"SquareWithAnOpeningTheOtherWayRound",
                                  {{polygon_ring(reversed(SQUARE))}, {polygon_ring(reversed(INNER_SQUARE))}},
                                  square_less(10, 4)},
                      PolygonCase{"SquareFarFromTheOrigin",
                                  {{polygon_ring(std::vector<SectionPoint>{
                                       {1e6, 1e6}, {1e6 + 10, 1e6}, {1e6 + 10, 1e6 + 10}, {1e6, 1e6 + 10}})},
                                   {}},
                                  square_less(10, 0)},
                      PolygonCase{"HalfDisc", {{half_disc(10)}, {}}, half_disc_properties(10)},
                      PolygonCase{"HalfDiscClockwise", {{reversed(half_disc(10))}, {}}, half_disc_properties(10)},
                      filleted_case("RectangleWithAFillet", false),
                      filleted_case("RectangleWithAFilletClockwise", true)),
    CaseName());

// The plastic axis of the filleted rectangle halves its area: the moduli
// from the engine agree with a slow sum over thin strips.
TEST(PlasticAxis, OfTheFilletedRectangleAgreesWithStrips) {
  const double b = 40, h = 60, r = 15;
  const auto width = [&](double z) {
    if (z <= h - r) return b;
    const double dz = z - (h - r);
    return b - r + std::sqrt(r * r - dz * dz);
  };
  const int n = 200000;
  double total = 0;
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) total += (w[static_cast<std::size_t>(i)] = width((i + 0.5) * h / n) * h / n);
  double below = 0;
  double zp = 0;
  for (int i = 0; i < n && below < total / 2; ++i) {
    below += w[static_cast<std::size_t>(i)];
    zp = (i + 1) * h / n;
  }
  double wpl = 0;
  for (int i = 0; i < n; ++i) wpl += w[static_cast<std::size_t>(i)] * std::fabs((i + 0.5) * h / n - zp);
  const SectionProperties p = region_properties({{filleted(b, h, r)}, {}});
  EXPECT_NEAR(wpl, p.W_pl_y, 1e-5 * wpl);
}


// The plastic axis where its search has its hard cases: the area below
// growing quadratically (a triangle), the axis on a corner's height (a
// diamond), an area that stays half over a gap (two squares one above the
// other: any line in the gap gives the same modulus), and arcs whose axis
// lies where two arcs meet (the circle and the tube, here far from the
// origin). Against closed forms.
struct PlasticCase {
  const char* name;
  Region region;
  double W_pl_y, W_pl_z;
};

class PlasticModuli : public ::testing::TestWithParam<PlasticCase> {};

TEST_P(PlasticModuli, AreTheClosedForms) {
  const PlasticCase& c = GetParam();
  const SectionProperties p = region_properties(c.region);
  EXPECT_NEAR(c.W_pl_y, p.W_pl_y, 1e-12 * c.W_pl_y);
  EXPECT_NEAR(c.W_pl_z, p.W_pl_z, 1e-12 * c.W_pl_z);
}

// ∫|s - c| w(s) ds over 0 <= s <= h, the width w = b (1 - s / h) of the
// right triangle with legs b and h, about the line c that halves its area.
double right_triangle_plastic(double b, double h) {
  const double c = h * (1 - 1 / std::sqrt(2.0));
  const double k = b / h;
  const auto g = [&](double s) { return b * s * s / 2 - b * c * s - k * s * s * s / 3 + k * c * s * s / 2; };
  return g(h) - 2 * g(c) + g(0);
}

Ring square_at(double y, double z, double a) { return polygon_ring(std::vector<SectionPoint>{{y, z}, {y + a, z}, {y + a, z + a}, {y, z + a}}); }

Region tube_at(SectionPoint centre, double D, double d) { return {{circle_ring(centre, D)}, {circle_ring(centre, d)}}; }

INSTANTIATE_TEST_SUITE_P(
    Axes, PlasticModuli,
    ::testing::Values(
        PlasticCase{"RightTriangle",
                    {{polygon_ring(std::vector<SectionPoint>{{0, 0}, {30, 0}, {0, 40}})}, {}},
                    right_triangle_plastic(30, 40),
                    right_triangle_plastic(40, 30)},
        PlasticCase{"Diamond",
                    {{polygon_ring(std::vector<SectionPoint>{{7, 0}, {14, 7}, {7, 14}, {0, 7}})}, {}},
                    2 * 7.0 * 7.0 * 7.0 / 3,
                    2 * 7.0 * 7.0 * 7.0 / 3},
        PlasticCase{"SquaresAboveAGap", {{square_at(0, 0, 10), square_at(0, 13, 10)}, {}}, 100 * (10 + 3), 1000.0 / 2},
        PlasticCase{"Circle", {{circle_ring({-250, 4e3}, 60)}, {}}, 60.0 * 60 * 60 / 6, 60.0 * 60 * 60 / 6},
        PlasticCase{"Tube",
                    tube_at({1e3, -2e3}, 60, 40),
                    (60.0 * 60 * 60 - 40.0 * 40 * 40) / 6,
                    (60.0 * 60 * 60 - 40.0 * 40 * 40) / 6},
        PlasticCase{"ThinTube", tube_at({0, 0}, 200, 199), (200.0 * 200 * 200 - 199.0 * 199 * 199) / 6,
                    (200.0 * 200 * 200 - 199.0 * 199 * 199) / 6}),
    CaseName());
// An arc turning clockwise takes its segment away: a half-disc notch.
TEST(Arcs, ThatTurnClockwiseCutIn) {
  // The rectangle 40 x 20 with a half disc of radius 10 taken out of its top middle.
  const Ring notched{{{0, 0}, 0}, {{40, 0}, 0}, {{40, 20}, 0}, {{30, 20}, -1}, {{10, 20}, 0}, {{0, 20}, 0}};
  const Region region{{notched}, {}};
  EXPECT_FALSE(region_problem(region).has_value());
  const SectionProperties p = region_properties(region);
  const double r = 10;
  const double half = PI * r * r / 2;
  EXPECT_NEAR(800 - half, p.A, 1e-10);
  // The half disc's centroid lies 4r/(3 pi) below the top.
  const double zs = (800 * 10 - half * (20 - 4 * r / (3 * PI))) / (800 - half);
  EXPECT_NEAR(zs, p.z_s, 1e-12);
  EXPECT_NEAR(20.0, p.y_s, 1e-12);
  EXPECT_NEAR(2 * 40 + 2 * 20 - 2 * r + PI * r, p.U, 1e-12);
}

// The square 10 x 10 with its top edge an arc of the given bulge, and the
// same square with the arc as many short chords through points of its
// circle, each point placed from the chord's middle so that a flat arc's far
// centre costs no digits. Flat arcs are the hard case: the segment's
// integrals are small differences of large terms.
Ring square_with_arched_top(double bulge) { return {{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, bulge}, {{0, 10}, 0}}; }

std::vector<SectionPoint> square_with_chorded_top(double bulge, int chords) {
  const double phi = 2 * std::atan(bulge);  // half the turn, with its sign
  const double r = 5 / std::sin(phi);       // negative for a negative bulge
  std::vector<SectionPoint> corners{{0, 0}, {10, 0}};
  for (int k = 0; k <= chords; ++k) {
    const double t = phi - 2 * phi * k / chords;
    corners.push_back({5 + r * std::sin(t), 10 + 2 * r * std::sin((phi - t) / 2) * std::sin((phi + t) / 2)});
  }
  corners.back() = {0, 10};
  return corners;
}

struct ArcCase {
  double bulge;
  double tolerance;  // relative
};

class FlatAndRoundArcs : public ::testing::TestWithParam<ArcCase> {};

TEST_P(FlatAndRoundArcs, AgreeWithTheArcAsManyChords) {
  const ArcCase& c = GetParam();
  const Region arc{{square_with_arched_top(c.bulge)}, {}};
  EXPECT_FALSE(region_problem(arc).has_value());
  const Region chords{{polygon_ring(square_with_chorded_top(c.bulge, 200000))}, {}};
  expect_same_properties(region_properties(chords), region_properties(arc), c.tolerance);
}

// Flat arcs of either turn, and arcs either side of where the segment's
// power series gives way to its closed form (bulge tan(1/4) = 0.2553). The
// flattest arcs' centres lie 5e6 and 5e8 mm away, which puts the top point
// (for W_el_y) and the cuts of the plastic axis (W_pl_z) a few 1e-8 mm out:
// far below the single precision of a shown value (6e-8).
INSTANTIATE_TEST_SUITE_P(Bulges, FlatAndRoundArcs,
                         ::testing::Values(ArcCase{1e-3, 1e-11}, ArcCase{1e-4, 1e-11}, ArcCase{1e-5, 1e-11},
                                           ArcCase{-1e-5, 1e-11}, ArcCase{1e-6, 1e-9}, ArcCase{1e-8, 1e-8},
                                           ArcCase{0.05, 1e-11}, ArcCase{0.25, 1e-11}, ArcCase{0.26, 1e-11}));

TEST(Regions, TheLTypedAsAPolygonIsTheLProfile) {
  const std::vector<float> d{10, 20, 100, 10};
  const std::optional<Region> l = shape_region(shape_named("l-profil"), d).region;
  ASSERT_TRUE(l.has_value());
  // Typed clockwise from the top of the web.
  const std::vector<SectionPoint> typed{{0, 100}, {10, 100}, {10, 10}, {30, 10}, {30, 0}, {0, 0}};
  expect_same_properties(region_properties(*l), region_properties({{polygon_ring(typed)}, {}}));
}

SectionPoint rotated(SectionPoint p, double degrees) {
  const double t = degrees * PI / 180;
  return {p.y * std::cos(t) - p.z * std::sin(t), p.y * std::sin(t) + p.z * std::cos(t)};
}

// The principal moments stay and alpha turns with the section.
TEST(Regions, ASectionTurnedBy30DegreesKeepsItsPrincipalMoments) {
  const std::vector<SectionPoint> unequal_l{{0, 0}, {60, 0}, {60, 8}, {8, 8}, {8, 100}, {0, 100}};
  std::vector<SectionPoint> turned(unequal_l.size());
  std::transform(unequal_l.begin(), unequal_l.end(), turned.begin(), [](SectionPoint p) { return rotated(p, 30); });
  const SectionProperties before = region_properties({{polygon_ring(unequal_l)}, {}});
  const SectionProperties after = region_properties({{polygon_ring(turned)}, {}});
  EXPECT_NEAR(before.A, after.A, 1e-10 * before.A);
  EXPECT_NEAR(before.I_1, after.I_1, 1e-10 * before.I_1);
  EXPECT_NEAR(before.I_2, after.I_2, 1e-10 * before.I_1);
  EXPECT_NEAR(before.I_p, after.I_p, 1e-10 * before.I_p);
  double moved = before.alpha + 30;
  if (moved > 90) moved -= 180;
  EXPECT_NEAR(moved, after.alpha, 1e-9);
}

TEST(Regions, SymmetricSectionsHaveAlphaExactly0Or90) {
  const std::vector<float> i{180, 6, 100, 10};
  const SectionProperties upright = region_properties(*shape_region(shape_named("i-profil"), i).region);
  EXPECT_EQ(0.0, upright.I_yz);
  EXPECT_EQ(0.0, upright.alpha);
  const std::vector<float> flat{100, 10};
  const SectionProperties lying = region_properties(*shape_region(shape_named("rechteck"), flat).region);
  EXPECT_EQ(90.0, lying.alpha);
  EXPECT_EQ(lying.I_z, lying.I_1);
  const std::vector<float> circle{10};
  EXPECT_EQ(0.0, region_properties(*shape_region(shape_named("kreis"), circle).region).alpha);
  // Thin square boxes: the outer and inner rings cancel down to the walls,
  // and what rounding leaves of their products of inertia is no I_yz.
  for (const float side : {1e4F, 1e5F, 1e6F}) {
    const std::vector<float> box{side, side, 1};
    const SectionProperties p = region_properties(*shape_region(shape_named("kastenprofil"), box).region);
    EXPECT_EQ(0.0, p.I_yz) << side;
    EXPECT_EQ(0.0, p.alpha) << side;
    EXPECT_FLOAT_EQ(static_cast<float>(p.I_1), static_cast<float>(p.I_2)) << side;
  }
}

TEST(Regions, AlphaShownStaysWithinMinus90To90) {
  // A lying rectangle with one corner raised a little: I_yz is a hair above
  // 0, which turns the axis of I_1 a hair clockwise from 90 degrees (alpha
  // just above -90); raised the other side, a hair anticlockwise.
  for (const double raise : {1e-3, 1e-6, 1e-9}) {
    for (const bool right : {true, false}) {
      const std::vector<SectionPoint> corners{
          {0, 0}, {40, 0}, {40, right ? 10 + raise : 10}, {0, right ? 10 : 10 + raise}};
      const float shown = to_single_half_away(region_properties({{polygon_ring(corners)}, {}}).alpha);
      EXPECT_GT(shown, -90.0F) << raise << (right ? " right" : " left");
      EXPECT_LE(shown, 90.0F) << raise << (right ? " right" : " left");
      EXPECT_GT(std::fabs(shown), 89.99F) << raise << (right ? " right" : " left");
    }
  }
}

TEST(Regions, DensityGivesTheMassPerMetre) {
  const SectionProperties p = region_properties({{polygon_ring(SQUARE)}, {}}, 2700);
  EXPECT_DOUBLE_EQ(100 * 2700e-6, p.G);
}

TEST(RegionFromRings, NestingMakesOpeningsAndIslands) {
  const std::vector<SectionPoint> big{{-10, -10}, {20, -10}, {20, 20}, {-10, 20}};
  const std::vector<SectionPoint> island{{4, 4}, {6, 4}, {6, 6}, {4, 6}};
  const std::vector<SectionPoint> apart{{100, 0}, {101, 0}, {101, 1}};
  const Region r = region_from_rings(
      {polygon_ring(INNER_SQUARE), polygon_ring(big), polygon_ring(island), polygon_ring(SQUARE), polygon_ring(apart)});
  ASSERT_EQ(3U, r.solids.size());
  ASSERT_EQ(2U, r.openings.size());
  // In the order given: the inner square (two rings around it), the big
  // square, the triangle apart; the island (three around it) and the square.
  EXPECT_EQ(3.0, r.solids[0].front().point.y);
  EXPECT_EQ(-10.0, r.solids[1].front().point.y);
  EXPECT_EQ(100.0, r.solids[2].front().point.y);
  EXPECT_EQ(4.0, r.openings[0].front().point.y);
  EXPECT_EQ(0.0, r.openings[1].front().point.y);
  EXPECT_FALSE(region_problem(r).has_value());
  EXPECT_NEAR(900 - 100 + 16 - 4 + 0.5, region_properties(r).A, 1e-10);
  // A circle inside a square is an opening too: arcs count.
  const Region tube = region_from_rings({circle_ring({5, 5}, 4), polygon_ring(SQUARE)});
  EXPECT_EQ(1U, tube.openings.size());
  EXPECT_NEAR(100 - PI * 4, region_properties(tube).A, 1e-10);
}

// ---------------------------------------------------------------------------
// The checks

struct FaultCase {
  const char* name;
  Region region;
  RegionFault fault;
  std::size_t ring, edge, other_ring, other_edge;
  const char* message;
};

class RegionFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RegionFaults, AreFoundAndNamed) {
  const FaultCase& c = GetParam();
  const std::optional<RegionProblem> p = region_problem(c.region);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(c.fault, p->fault);
  EXPECT_EQ(c.ring, p->ring);
  EXPECT_EQ(c.edge, p->edge);
  EXPECT_EQ(c.other_ring, p->other_ring);
  EXPECT_EQ(c.other_edge, p->other_edge);
  EXPECT_EQ(c.message, p->message);
}

Ring ring_of(std::vector<SectionPoint> p) { return polygon_ring(p); }
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Checks, RegionFaults,
    ::testing::Values(
        FaultCase{"NotANumber", {{ring_of({{0, 0}, {1, 0}, {NaN, 1}})}, {}}, RegionFault::not_finite, 0, 2, 0, 2,
                  "ring 1, corner 3 is not a finite number or beyond 1e60"},
        FaultCase{"InfiniteBulge",
                  {{polygon_ring(SQUARE), Ring{{{20, 0}, INFINITY}, {{30, 0}, 1}}}, {}},
                  RegionFault::not_finite, 1, 0, 1, 0, "ring 2, corner 1 is not a finite number or beyond 1e60"},
        FaultCase{"TooLarge", {{ring_of({{0, 0}, {1e61, 0}, {0, 1}})}, {}}, RegionFault::not_finite, 0, 1, 0, 1,
                  "ring 1, corner 2 is not a finite number or beyond 1e60"},
        FaultCase{"TwoStraightCorners", {{ring_of({{0, 0}, {1, 0}})}, {}}, RegionFault::too_few_corners, 0, 0, 0, 0,
                  "ring 1 has 2 corners, fewer than 3"},
        FaultCase{"OneArcCorner", {{polygon_ring(SQUARE)}, {Ring{{{5, 5}, 1}}}}, RegionFault::too_few_corners, 1, 0,
                  1, 0, "ring 2 has 1 corner, fewer than 2"},
        FaultCase{"ABowTie", {{ring_of({{0, 0}, {10, 0}, {0, 10}, {10, 10}})}, {}}, RegionFault::crossing, 0, 1, 0,
                  3, "ring 1, edge 2 crosses ring 1, edge 4"},
        FaultCase{"ACornerOnAnEdge", {{ring_of({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}})}, {}},
                  RegionFault::crossing, 0, 0, 0, 2, "ring 1, edge 1 crosses ring 1, edge 3"},
        FaultCase{"ACornerAHairFromAnEdge", {{ring_of({{0, 0}, {10, 0}, {10, 10}, {5, 1e-13}, {0, 10}})}, {}},
                  RegionFault::crossing, 0, 0, 0, 2, "ring 1, edge 1 crosses ring 1, edge 3"},
        FaultCase{"TwoRingsCloserThanThePrecision",
                  {{polygon_ring(SQUARE), ring_of({{10 + 1e-12, 0}, {20, 0}, {20, 10}})}, {}}, RegionFault::crossing,
                  0, 0, 1, 0, "ring 1, edge 1 crosses ring 2, edge 1"},
        FaultCase{"AnEdgeBackAlongTheLast", {{ring_of({{0, 0}, {10, 0}, {10, 10}, {10, 5}})}, {}},
                  RegionFault::crossing, 0, 1, 0, 2, "ring 1, edge 2 crosses ring 1, edge 3"},
        FaultCase{"ARepeatedCorner", {{ring_of({{0, 0}, {10, 0}, {10, 0}, {0, 10}})}, {}}, RegionFault::crossing, 0,
                  1, 0, 2, "ring 1, edge 2 has no length"},
        FaultCase{"OverlappingSquares",
                  {{polygon_ring(SQUARE), ring_of({{5, 5}, {15, 5}, {15, 15}, {5, 15}})}, {}},
                  RegionFault::crossing, 0, 1, 1, 0, "ring 1, edge 2 crosses ring 2, edge 1"},
        FaultCase{"AnOpeningTouchingTheSolid",
                  {{polygon_ring(SQUARE)}, {ring_of({{0, 3}, {5, 3}, {5, 6}})}},
                  RegionFault::crossing, 0, 3, 1, 0, "ring 1, edge 4 crosses ring 2, edge 1"},
        FaultCase{"ACircleCuttingTheSquare", {{polygon_ring(SQUARE)}, {circle_ring({10, 5}, 4)}},
                  RegionFault::crossing, 0, 1, 1, 0, "ring 1, edge 2 crosses ring 2, edge 1"},
        FaultCase{"TwoCirclesCrossing", {{circle_ring({0, 0}, 10), circle_ring({8, 0}, 10)}, {}},
                  RegionFault::crossing, 0, 0, 1, 0, "ring 1, edge 1 crosses ring 2, edge 1"},
        FaultCase{"AnArcBackOverItself", {{Ring{{{0, 0}, 1}, {{10, 0}, -1}}}, {}}, RegionFault::crossing, 0, 0, 0, 1,
                  "ring 1, edge 1 crosses ring 1, edge 2"},
        FaultCase{"AHairThinTriangle", {{ring_of({{0, 0}, {10, 0}, {5, 1e-20}})}, {}}, RegionFault::zero_area, 0, 0,
                  0, 0, "ring 1 encloses no area"},
        FaultCase{"NoRings", {{}, {}}, RegionFault::zero_area, 0, 0, 0, 0, "the region encloses no area"},
        FaultCase{"AnOpeningOutside",
                  {{polygon_ring(SQUARE)}, {ring_of({{20, 0}, {30, 0}, {30, 10}})}},
                  RegionFault::outside, 1, 0, 1, 0, "ring 2, an opening, is not inside a solid"},
        FaultCase{"AnOpeningInAnOpening",
                  {{ring_of({{-10, -10}, {20, -10}, {20, 20}, {-10, 20}})},
                   {polygon_ring(SQUARE), polygon_ring(INNER_SQUARE)}},
                  RegionFault::outside, 2, 0, 2, 0, "ring 3, an opening, is not inside a solid"},
        FaultCase{"ASolidInASolid", {{polygon_ring(SQUARE), polygon_ring(INNER_SQUARE)}, {}}, RegionFault::outside,
                  1, 0, 0, 0, "ring 2, a solid, overlaps ring 1"}),
    CaseName());

TEST(RegionFaults, NoneForRingsThatMeetOnlyAtTheirCorners) {
  // A half disc, a circle, the fillet and a triangle all accepted; a ring of
  // 3 corners has every edge next to the others.
  for (const Ring& ring : {half_disc(3), circle_ring({0, 0}, 2), filleted(40, 60, 15), polygon_ring(INNER_SQUARE),
                           ring_of({{0, 0}, {1, 0}, {0, 1}})}) {
    const std::optional<RegionProblem> p = region_problem({{ring}, {}});
    EXPECT_FALSE(p.has_value()) << p->message;
  }
}

// Far from the origin the corners carry the rounding of their large
// coordinates, more than the precision the region's own size asks for; an
// arc still meets its neighbours only at their corners.
TEST(RegionFaults, NoneForSmallRingsFarFromTheOrigin) {
  for (const double offset : {3e5, 1e8}) {
    for (const double size : {2.0, 0.07}) {
      Ring ring = polygon_ring(std::vector<SectionPoint>{
          {offset, offset}, {offset + size, offset}, {offset + size, offset + size}, {offset, offset + size}});
      ring[1].bulge = 0.3;
      ring[3].bulge = -0.2;
      const std::optional<RegionProblem> p = region_problem({{ring}, {}});
      EXPECT_FALSE(p.has_value()) << "offset " << offset << ", size " << size << ": " << p->message;
    }
  }
}

TEST(RegionFaults, NoneWhereAFlatArcMeetsItsStraightNeighbours) {
  // A flat arc's centre lies far away (5e8 mm for bulge 1e-8 on a 10 mm
  // chord): its shared corners with the straight edges next to it are no
  // crossing, nor is the chord of a lens of one arc and one straight edge.
  for (const double bulge : {3e-6, 1e-6, -1e-6, 3e-7, 1e-8, 1e-10}) {
    for (const double side : {10.0, 1000.0}) {
      const Ring top{{{0, 0}, 0}, {{side, 0}, 0}, {{side, side}, bulge}, {{0, side}, 0}};
      const Ring lens{{{0, 0}, bulge}, {{side, 0}, 0}};
      for (const Ring& ring : {top, lens}) {
        const std::optional<RegionProblem> p = region_problem({{ring}, {}});
        EXPECT_FALSE(p.has_value()) << p->message << " bulge " << bulge << ", side " << side;
      }
    }
  }
}

TEST(RingsProblem, CountsTheRingsInTheirOrder) {
  const std::vector<Ring> rings{polygon_ring(INNER_SQUARE), polygon_ring(SQUARE),
                                ring_of({{20, 0}, {30, 0}, {20, 10}, {30, 10}})};
  const std::optional<RegionProblem> p = rings_problem(rings);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(RegionFault::crossing, p->fault);
  EXPECT_EQ(2U, p->ring);
  EXPECT_EQ(2U, p->other_ring);
  EXPECT_EQ("ring 3, edge 2 crosses ring 3, edge 4", p->message);
  const std::vector<Ring> good{polygon_ring(INNER_SQUARE), polygon_ring(SQUARE)};
  EXPECT_FALSE(rings_problem(good).has_value());
}

TEST(PropertyInfos, AreInTheOrderShownWithTheirUnits) {
  std::string keys;
  for (const PropertyInfo& info : property_infos()) keys += std::string(info.key) + "[" + std::string(info.unit) + "] ";
  EXPECT_EQ(
      "A[mm^2] U[mm] G[kg/m] y_s[mm] z_s[mm] I_y[mm^4] I_z[mm^4] I_yz[mm^4] I_1[mm^4] I_2[mm^4] alpha[deg] "
      "I_p[mm^4] W_el_y[mm^3] W_el_z[mm^3] W_pl_y[mm^3] W_pl_z[mm^3] i_y[mm] i_z[mm] ",
      keys);
  SectionProperties p;
  p.W_pl_z = 7;
  EXPECT_EQ(7.0, p.*property_infos()[15].value);
}

}  // namespace
}  // namespace korvan
