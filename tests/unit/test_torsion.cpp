// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The finite-element torsion solver against closed forms and series computed
// here: the rectangle's Saint-Venant series, the circle's and the tube's
// polar moment, a published finite-element value, the thin-walled limits of
// open sections and the channel's shear centre; and against itself under
// mirroring and rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"
#include "support/thin_walled_sections.hpp"

namespace korvan {
namespace {

constexpr double pi = std::numbers::pi;

Region polygon(std::vector<SectionPoint> corners) { return Region{{polygon_ring(corners)}, {}}; }

Region rectangle(double b, double h) { return polygon({{0, 0}, {b, 0}, {b, h}, {0, h}}); }

TorsionProperties torsion_of(const Region& region, double tolerance = default_mesh_tolerance) {
  const TorsionOutcome outcome = region_torsion(region, tolerance);
  if (!outcome.properties) throw std::runtime_error("no torsion values: " + outcome.problem->message);
  return *outcome.properties;
}

// Saint-Venant's series for the rectangle b x h, b >= h: the torsion
// constant and the largest stress per unit twist (the middle of a long side).
double rectangle_j(double b, double h) {
  double sum = 0;
  for (int k = 1; k < 400; k += 2) sum += std::tanh(k * pi * b / (2 * h)) / std::pow(k, 5);
  return b * h * h * h / 3 * (1 - 192 / std::pow(pi, 5) * h / b * sum);
}
double rectangle_stress(double b, double h) {
  double sum = 0;
  for (int k = 1; k < 400; k += 2) sum += 1 / (k * k * std::cosh(k * pi * b / (2 * h)));
  return h * (1 - 8 / (pi * pi) * sum);
}

struct RectangleCase {
  double n;  // the sides' ratio
};

class RectangleSeries : public testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleSeries, JAndWtMatchTheSeries) {
  const double h = 10, b = GetParam().n * h;
  const TorsionProperties t = torsion_of(rectangle(b, h));
  const double j = rectangle_j(b, h);
  EXPECT_NEAR(t.J / j - 1, 0, 1e-5);
  ASSERT_TRUE(t.W_t.has_value());
  EXPECT_NEAR(*t.W_t / (j / rectangle_stress(b, h)) - 1, 0, 1e-3);
  EXPECT_TRUE(t.converged);
  EXPECT_LT(t.change, default_mesh_tolerance);
  EXPECT_GT(t.elements, 0U);
  EXPECT_NEAR(t.y_m, b / 2, 1e-6 * b);
  EXPECT_NEAR(t.z_m, h / 2, 1e-6 * b);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RectangleSeries, testing::Values(RectangleCase{1}, RectangleCase{2}, RectangleCase{5},
                                                                  RectangleCase{10}));

TEST(Torsion, RectangleOfThePublishedFiniteElementValue) {
  // 50 x 100 mm: J 2 858 521 mm^4 from a published finite-element tool.
  EXPECT_NEAR(torsion_of(rectangle(50, 100)).J / 2858521 - 1, 0, 1e-3);
}

struct RoundCase {
  std::string name;
  double outer, inner;  // diameters [mm], inner 0 for the circle
};

class Round : public testing::TestWithParam<RoundCase> {};

TEST_P(Round, JIsThePolarMomentAndTheShearCentreTheCentroid) {
  const RoundCase& c = GetParam();
  const SectionPoint centre{30, 40};
  Region region{{circle_ring(centre, c.outer)}, {}};
  if (c.inner > 0) region.openings.push_back(circle_ring(centre, c.inner));
  const TorsionProperties t = torsion_of(region);
  const double polar = pi * (std::pow(c.outer, 4) - std::pow(c.inner, 4)) / 32;
  EXPECT_NEAR(t.J / polar - 1, 0, 1e-5);
  ASSERT_TRUE(t.W_t.has_value());
  EXPECT_NEAR(*t.W_t / (polar / (c.outer / 2)) - 1, 0, 1e-3);
  // The bounding box starts at centre - outer / 2.
  EXPECT_NEAR(t.y_m, c.outer / 2, 1e-6 * c.outer);
  EXPECT_NEAR(t.z_m, c.outer / 2, 1e-6 * c.outer);
  // No warping: the rounding noise of the sums is no warping constant.
  EXPECT_EQ(t.I_w, 0);
}

INSTANTIATE_TEST_SUITE_P(Sections, Round,
                         testing::Values(RoundCase{"circle", 40, 0}, RoundCase{"tube", 40, 30},
                                         RoundCase{"thin_tube", 100, 94}),
                         [](const auto& info) { return info.param.name; });

using thin_walled::thin_angle;
using thin_walled::thin_channel;
using thin_walled::thin_i;
using thin_walled::ThinCase;

class ThinWalled : public testing::TestWithParam<ThinCase> {};

TEST_P(ThinWalled, MatchTheThinWalledTheory) {
  const ThinCase& c = GetParam();
  // The theory's error is far above the mesh's: a coarser tolerance does.
  const TorsionProperties t = torsion_of(c.region, 1e-4);
  EXPECT_NEAR(t.J, thin_walled::theory_j(c), thin_walled::theory_error(c));
  EXPECT_NEAR(t.y_m, c.shear_centre.y, c.t / 2);
  EXPECT_NEAR(t.z_m, c.shear_centre.z, c.t / 2);
  // Sharp re-entrant corners: no torsion section modulus.
  EXPECT_FALSE(t.W_t.has_value());
}

INSTANTIATE_TEST_SUITE_P(Sections, ThinWalled,
                         testing::Values(thin_i(100, 60, 2), thin_channel(100, 50, 2), thin_angle(60, 40, 2)),
                         [](const auto& info) { return info.param.name; });

TEST(Torsion, ThinIWarpingConstantMatchesTheFlanges) {
  // I_w = t b^3 h^2 / 24 for two flanges b x t at h between their centre
  // lines (the web adds nothing about the shear centre); the flanges'
  // thickness changes it by the order of t over half a flange.
  const double h = 100, b = 60, t = 2;
  const TorsionProperties p = torsion_of(thin_i(h, b, t).region, 1e-4);
  EXPECT_NEAR(p.I_w / (t * b * b * b * h * h / 24) - 1, 0, t / (b / 2));
}

// Rotating a section moves its shear centre with it and keeps J; mirroring
// it mirrors the shear centre.
std::vector<SectionPoint> unequal_angle() {
  return {{0, 0}, {50, 0}, {50, 6}, {8, 6}, {8, 80}, {0, 80}};
}

TEST(Torsion, MirroredSectionMirrorsTheShearCentre) {
  std::vector<SectionPoint> mirrored;
  for (const SectionPoint& p : unequal_angle()) mirrored.push_back({-p.y, p.z});
  const TorsionProperties original = torsion_of(polygon(unequal_angle()));
  const TorsionProperties image = torsion_of(polygon(mirrored));
  EXPECT_NEAR(image.J / original.J - 1, 0, 3 * default_mesh_tolerance);
  EXPECT_NEAR(image.y_m, 50 - original.y_m, 1e-6);
  EXPECT_NEAR(image.z_m, original.z_m, 1e-6);
  EXPECT_NEAR(image.I_w / original.I_w - 1, 0, 1e-6);
}

TEST(Torsion, RotatedSectionKeepsJAndTurnsItsShearCentre) {
  const double angle = pi / 6, c = std::cos(angle), s = std::sin(angle);
  std::vector<SectionPoint> rotated;
  for (const SectionPoint& p : unequal_angle()) rotated.push_back({c * p.y - s * p.z, s * p.y + c * p.z});
  const Region original_region = polygon(unequal_angle()), rotated_region = polygon(rotated);
  const TorsionProperties original = torsion_of(original_region);
  const TorsionProperties turned = torsion_of(rotated_region);
  // Two meshes, each within the tolerance of the limit.
  EXPECT_NEAR(turned.J / original.J - 1, 0, 3 * default_mesh_tolerance);
  EXPECT_NEAR(turned.I_w / original.I_w - 1, 0, 1e-3);
  // The shear centre from the centroid, turned by 30 degrees.
  const SectionProperties p = region_properties(original_region), q = region_properties(rotated_region);
  const double dy = original.y_m - p.y_s, dz = original.z_m - p.z_s;
  EXPECT_NEAR(turned.y_m - q.y_s, c * dy - s * dz, 1e-3);
  EXPECT_NEAR(turned.z_m - q.z_s, s * dy + c * dz, 1e-3);
}

TEST(Torsion, DoublySymmetricSectionsHaveTheirShearCentreAtTheCentroid) {
  // A cross and a box with a square opening, neither a rectangle.
  const Region cross = polygon({{20, 0}, {30, 0}, {30, 20}, {50, 20}, {50, 30}, {30, 30}, {30, 50}, {20, 50},
                                {20, 30}, {0, 30}, {0, 20}, {20, 20}});
  const SectionPoint box[] = {{0, 0}, {60, 0}, {60, 40}, {0, 40}};
  const SectionPoint hole[] = {{10, 10}, {10, 30}, {50, 30}, {50, 10}};
  const Region hollow{{polygon_ring(box)}, {polygon_ring(hole)}};
  for (const Region& region : {cross, hollow}) {
    const TorsionProperties t = torsion_of(region);
    const SectionProperties p = region_properties(region);
    EXPECT_NEAR(t.y_m, p.y_s, 1e-6 * p.y_s);
    EXPECT_NEAR(t.z_m, p.z_s, 1e-6 * p.z_s);
  }
}

TEST(Torsion, WtOnlyWithoutSharpReentrantCorners) {
  struct Case {
    std::string name;
    Region region;
    bool has_w_t;
  };
  // A fillet between two walls, tangent to both: no corner.
  const double r = 5, f = -std::tan(pi / 8);
  Ring filleted = polygon_ring(std::vector<SectionPoint>{{0, 0}, {40, 0}, {40, 6}, {6 + r, 6}, {6, 6 + r}, {6, 40}, {0, 40}});
  filleted[3].bulge = f;
  const SectionPoint hole[] = {{10, 10}, {10, 30}, {30, 30}, {30, 10}};
  const SectionPoint box[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  const Case cases[] = {
      {"rectangle", rectangle(30, 10), true},
      {"angle with a fillet", Region{{filleted}, {}}, true},
      {"angle", polygon({{0, 0}, {40, 0}, {40, 6}, {6, 6}, {6, 40}, {0, 40}}), false},
      {"box: the opening's corners are re-entrant", Region{{polygon_ring(box)}, {polygon_ring(hole)}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(torsion_of(c.region, 1e-4).W_t.has_value(), c.has_w_t) << c.name;
  }
}

// A star of 300 corners, every other one re-entrant: refined everywhere it
// would pass the largest mesh before J settles; split where the estimated
// error is, it converges, the same bits every time, on a mesh that covers it.
TEST(Torsion, ManyReentrantCornersConvergeBelowTheLargestMesh) {
  std::vector<SectionPoint> corners;
  for (int i = 0; i < 300; ++i) {
    const double t = 2 * pi * i / 300, r = i % 2 == 0 ? 100 : 97;
    corners.push_back({r * std::cos(t), r * std::sin(t)});
  }
  const Region star = polygon(corners);
  const TorsionProperties t = torsion_of(star);
  EXPECT_TRUE(t.converged);
  EXPECT_LT(t.change, default_mesh_tolerance);
  EXPECT_LE(t.elements, 400'000U);
  const MeshedTorsion again = region_torsion_mesh(star);
  ASSERT_TRUE(again.outcome.properties.has_value());
  EXPECT_EQ(again.outcome.properties->J, t.J);
  EXPECT_EQ(again.outcome.properties->I_w, t.I_w);
  EXPECT_EQ(again.mesh.triangles.size(), t.elements);
  double area = 0;
  for (const auto& triangle : again.mesh.triangles) {
    const SectionPoint a = again.mesh.nodes.at(triangle[0]), b = again.mesh.nodes.at(triangle[1]),
                       c = again.mesh.nodes.at(triangle[2]);
    const double twice = (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y);
    EXPECT_GT(twice, 0);
    area += twice / 2;
  }
  EXPECT_NEAR(area / region_properties(star).A - 1, 0, 1e-12);
}

// A star of 100 corners, its edges short against the first sizes: the first
// levels split only the inside, where the warping is already exact, and
// leave J to the last digit while the corners are coarse (it was taken as
// converged there, 2 % high). Now J is within its tolerance of the value of
// a tolerance of 1e-7 (112 435 287).
TEST(Torsion, ALevelThatSplitsNoBoundarySideEndsNothing) {
  std::vector<SectionPoint> corners;
  for (int i = 0; i < 100; ++i) {
    const double t = 2 * pi * i / 100, r = i % 2 == 0 ? 100 : 90;
    corners.push_back({r * std::cos(t), r * std::sin(t)});
  }
  const TorsionProperties t = torsion_of(polygon(corners), 1e-3);
  EXPECT_TRUE(t.converged);
  EXPECT_NEAR(t.J / 112435287.0, 1, 1e-3);
}

// So tight a tolerance takes the rectangle past 50 000 triangles, where only
// the triangles with the largest estimated errors are split: J still meets
// the series to the tolerance.
TEST(Torsion, LocalRefinementMeetsTheSeries) {
  const TorsionProperties t = torsion_of(rectangle(30, 10), 1e-9);
  EXPECT_TRUE(t.converged);
  EXPECT_GT(t.elements, 100'000U);
  EXPECT_NEAR(t.J / rectangle_j(30, 10) - 1, 0, 1e-9);
}

TEST(Torsion, TheToleranceSetsTheMesh) {
  const TorsionProperties coarse = torsion_of(rectangle(30, 10), 1e-3);
  const TorsionProperties fine = torsion_of(rectangle(30, 10), 1e-6);
  EXPECT_LT(coarse.elements, fine.elements);
  EXPECT_LT(coarse.change, 1e-3);
  EXPECT_LT(fine.change, 1e-6);
  EXPECT_NEAR(fine.J / rectangle_j(30, 10) - 1, 0, 1e-6);
}

TEST(Torsion, ToleranceMustBeAPositiveNumber) {
  for (const double tolerance : {0.0, -1e-5, std::nan(""), HUGE_VAL}) {
    EXPECT_THROW((void)region_torsion(rectangle(2, 1), tolerance), std::invalid_argument) << tolerance;
  }
}

TEST(Torsion, ARegionThatIsNoSectionIsAProblem) {
  struct Case {
    std::string name;
    Region region;
    RegionFault fault;
  };
  const SectionPoint box[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const SectionPoint wide_hole[] = {{-1, 2}, {11, 2}, {11, 8}, {-1, 8}};
  const Case cases[] = {
      {"bow tie", polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), RegionFault::crossing},
      {"flat: its edges overlap", polygon({{0, 0}, {10, 0}, {20, 0}}), RegionFault::crossing},
      {"two corners", polygon({{0, 0}, {10, 0}}), RegionFault::too_few_corners},
      {"hole wider than the section", Region{{polygon_ring(box)}, {polygon_ring(wide_hole)}}, RegionFault::crossing},
  };
  for (const Case& c : cases) {
    const TorsionOutcome outcome = region_torsion(c.region);
    EXPECT_FALSE(outcome.properties.has_value()) << c.name;
    ASSERT_TRUE(outcome.problem.has_value()) << c.name;
    ASSERT_TRUE(outcome.problem->region.has_value()) << c.name;
    EXPECT_EQ(outcome.problem->region->fault, c.fault) << c.name;
    EXPECT_EQ(outcome.problem->message, outcome.problem->region->message) << c.name;
  }
}

TEST(Torsion, ShapesByTheirDimensions) {
  // The tube's exact outline: J is its polar moment with the true pi; a
  // hole wider than the tube is a problem, not a section.
  const Shape& tube = *find_shape("rohr");
  const float dimensions[] = {40, 30};
  const TorsionOutcome outcome = shape_torsion(tube, dimensions);
  ASSERT_TRUE(outcome.properties.has_value());
  EXPECT_NEAR(outcome.properties->J / (pi * (std::pow(40, 4) - std::pow(30, 4)) / 32) - 1, 0, 1e-5);
  const float hole_too_wide[] = {30, 40};
  const TorsionOutcome wrong = shape_torsion(tube, hole_too_wide);
  EXPECT_FALSE(wrong.properties.has_value());
  ASSERT_TRUE(wrong.problem.has_value());
  EXPECT_FALSE(wrong.problem->message.empty());
}

// Thin walls: a tube's chords once crossed those of its other side, and the
// equations had no solution (an exception); every tube and box gets its J,
// the tube its polar moment (of the dimensions in single precision), the
// box Bredt's thin-walled value within the error of that theory.
struct ThinWallCase {
  const char* shape;
  std::vector<float> dimensions;
  double expected_j;
  double within;
};

double tube_j(float d_out, float d_in) {
  const double d = d_out, e = d_in;
  return pi * (d * d * d * d - e * e * e * e) / 32;
}

// Bredt: 4 A_m^2 t / s of the wall's middle line.
double thin_box_j(double b, double h, double t) {
  const double a_m = (b - t) * (h - t), s = 2 * (b - t) + 2 * (h - t);
  return 4 * a_m * a_m * t / s;
}

class ThinWalls : public testing::TestWithParam<ThinWallCase> {};

TEST_P(ThinWalls, GetTheirJ) {
  const ThinWallCase& c = GetParam();
  const TorsionOutcome outcome = shape_torsion(*find_shape(c.shape), c.dimensions);
  ASSERT_TRUE(outcome.properties.has_value()) << outcome.problem->message;
  EXPECT_TRUE(outcome.properties->converged);
  EXPECT_NEAR(outcome.properties->J / c.expected_j - 1, 0, c.within);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, ThinWalls,
    testing::Values(ThinWallCase{"rohr", {1000, 998}, tube_j(1000, 998), 1e-5},
                    ThinWallCase{"rohr", {500, 498}, tube_j(500, 498), 1e-5},
                    ThinWallCase{"rohr", {10, 9.98F}, tube_j(10, 9.98F), 1e-5},
                    ThinWallCase{"kastenprofil", {100, 100, 1}, thin_box_j(100, 100, 1), 0.01},
                    ThinWallCase{"kastenprofil", {100, 50, 0.5F}, thin_box_j(100, 50, 0.5), 0.01}));

// Separate parts warp each on its own: J is the sum of theirs; two equal
// squares side by side twist about the middle between them, each moving
// up or down with the twist and bending about its own axis, so that I_w is
// twice a square's own plus twice its I_y times the lever arm squared (as
// the flanges of an I section give theirs). (The second part's warping was
// left floating: a shear centre off the axis of symmetry.)
TEST(Torsion, SeparatePartsWarpEachOnItsOwn) {
  const SectionPoint left[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const SectionPoint right[] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
  const SectionPoint far[] = {{1020, 0}, {1030, 0}, {1030, 10}, {1020, 10}};
  const TorsionProperties one = torsion_of(Region{{polygon_ring(left)}, {}});
  for (const std::span<const SectionPoint> other : {std::span<const SectionPoint>(right), std::span<const SectionPoint>(far)}) {
    const TorsionProperties two = torsion_of(Region{{polygon_ring(left), polygon_ring(other)}, {}});
    const double width = other[1].y, arm = (width - 10) / 2, i_y = 10.0 * 10 * 10 * 10 / 12;
    EXPECT_NEAR(two.J / (2 * one.J) - 1, 0, 1e-5);
    EXPECT_NEAR(two.y_m, width / 2, 1e-6 * width);
    EXPECT_NEAR(two.z_m, 5, 1e-6);
    EXPECT_NEAR(two.I_w / (2 * one.I_w + 2 * i_y * arm * arm) - 1, 0, 1e-6);
    EXPECT_TRUE(two.W_t.has_value());
  }
}

// W_t is left out only where a corner turns into the material by more than
// a degree: not for a dent of 0.001 mm in a rectangle, nor for a circle of
// many corners whose single-precision coordinates turn some of them
// slightly inwards (far from the origin, 600 corners do it).
TEST(Torsion, RoundingTurnsNoCornerIntoTheMaterial) {
  std::vector<SectionPoint> circle;
  int inwards = 0;
  for (int i = 0; i < 600; ++i) {
    const double t = 2 * pi * i / 600;
    circle.push_back({static_cast<float>(10000 + 10 * std::cos(t)), static_cast<float>(10000 + 10 * std::sin(t))});
  }
  for (std::size_t i = 0; i < circle.size(); ++i) {
    const SectionPoint a = circle[i], b = circle[(i + 1) % circle.size()], c = circle[(i + 2) % circle.size()];
    inwards += (b.y - a.y) * (c.z - b.z) - (b.z - a.z) * (c.y - b.y) < 0 ? 1 : 0;
  }
  ASSERT_GT(inwards, 0);
  const Region cases[] = {polygon({{0, 0}, {50, 0.001}, {100, 0}, {100, 10}, {0, 10}}), polygon(circle)};
  for (const Region& region : cases) EXPECT_TRUE(torsion_of(region, 1e-3).W_t.has_value());
  // A visible dent (2 degrees each side) still has its infinite stress.
  EXPECT_FALSE(torsion_of(polygon({{0, 0}, {50, 0.873}, {100, 0}, {100, 10}, {0, 10}}), 1e-3).W_t.has_value());
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// The mesh that comes with the values is the one they come from: as many
// triangles, each counter-clockwise, covering the region (a tube's chords
// between its corners on the arcs miss a little of it).
TEST(TorsionMesh, IsTheMeshOfTheValues) {
  struct Case {
    std::string name;
    Region region;
    double area;
    double chords;  // the part of the area the chords may miss
  };
  const SectionPoint centre{0, 0};
  const Case cases[] = {
      {"rectangle", rectangle(30, 10), 300, 1e-12},
      {"angle", polygon(unequal_angle()), 50 * 6 + 8 * 74, 1e-12},
      {"tube", Region{{circle_ring(centre, 40)}, {circle_ring(centre, 30)}}, pi * (40 * 40 - 30 * 30) / 4, 1e-2},
  };
  for (const Case& c : cases) {
    const MeshedTorsion meshed = region_torsion_mesh(c.region, 1e-4);
    ASSERT_TRUE(meshed.outcome.properties.has_value()) << c.name;
    EXPECT_EQ(meshed.outcome.properties->J, torsion_of(c.region, 1e-4).J) << c.name;
    EXPECT_EQ(meshed.mesh.triangles.size(), meshed.outcome.properties->elements) << c.name;
    double area = 0;
    for (const auto& t : meshed.mesh.triangles) {
      const SectionPoint a = meshed.mesh.nodes.at(t[0]), b = meshed.mesh.nodes.at(t[1]), d = meshed.mesh.nodes.at(t[2]);
      const double twice = (b.y - a.y) * (d.z - a.z) - (b.z - a.z) * (d.y - a.y);
      EXPECT_GT(twice, 0) << c.name;
      area += twice / 2;
    }
    EXPECT_NEAR(area / c.area - 1, 0, c.chords) << c.name;
  }
  const MeshedTorsion none = region_torsion_mesh(polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
  EXPECT_FALSE(none.outcome.properties.has_value());
  EXPECT_TRUE(none.mesh.triangles.empty());
  EXPECT_TRUE(none.mesh.nodes.empty());
}

}  // namespace
}  // namespace korvan
