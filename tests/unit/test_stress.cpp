// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The stresses under internal forces against closed forms: the normal stress
// of the shapes against their section moduli, an unequal angle bent about
// one axis alone, the torsion stress of the circle and the rectangle, the
// flexure of the rectangle, the circle and thin-walled I and channel
// sections, von Mises of an axial force with a shear force, and the
// problems.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "support/thin_walled_sections.hpp"

namespace korvan {
namespace {

constexpr double pi = std::numbers::pi;
// The meshes of these tests: coarser than the default, as fine as the
// comparisons need.
constexpr double tolerance = 1e-4;

Region polygon(std::vector<SectionPoint> corners) { return Region{{polygon_ring(corners)}, {}}; }
Region rectangle(double b, double h) { return polygon({{0, 0}, {b, 0}, {b, h}, {0, h}}); }
Region circle(double d) { return Region{{circle_ring({0, 0}, d)}, {}}; }

StressSection section_of(const Region& region, bool shear, double poisson = default_poisson) {
  StressSectionOutcome outcome = stress_section(region, shear, poisson, tolerance);
  if (!outcome.section) throw std::runtime_error("no section: " + outcome.problem->message);
  return *outcome.section;
}

Stresses stresses_of(const StressSection& section, const InternalForces& forces,
                     const std::vector<SectionPoint>& at = {}) {
  StressOutcome outcome = section.stresses(forces, at);
  if (!outcome.stresses) throw std::runtime_error("no stresses: " + outcome.problem->message);
  return *outcome.stresses;
}

double relative(double got, double expected) { return std::abs(got / expected - 1); }

// ---------------------------------------------------------------------------
// Normal stresses

struct ShapeCase {
  std::string name;
  std::vector<float> dimensions;
};

class ShapeNormalStress : public testing::TestWithParam<ShapeCase> {};

// N alone is N/A everywhere; M_y alone peaks at M_y / W_el_y and M_z alone
// at M_z / W_el_z where the section is symmetric (I_yz = 0), at the
// furthest fibre. Nothing is meshed.
TEST_P(ShapeNormalStress, PeaksAreTheSectionModuli) {
  const Shape* shape = find_shape(GetParam().name);
  ASSERT_NE(shape, nullptr);
  const ShapeRegionOutcome region = shape_region(*shape, GetParam().dimensions);
  ASSERT_TRUE(region.region.has_value());
  const StressSection section = section_of(*region.region, false);
  EXPECT_FALSE(section.shear());
  const SectionProperties& p = section.properties();

  const Stresses n = stresses_of(section, {.N = 1e5});
  EXPECT_NEAR(relative(n.sigma_max.value, 1e5 / p.A), 0, 1e-14);
  EXPECT_NEAR(relative(n.sigma_min.value, 1e5 / p.A), 0, 1e-14);
  EXPECT_EQ(n.tau_max.value, 0);

  const Stresses m_y = stresses_of(section, {.M_y = 1e7});
  const Stresses m_z = stresses_of(section, {.M_z = -1e7});
  EXPECT_GT(m_y.sigma_max.value, 0);
  EXPECT_LT(m_y.sigma_min.value, 0);
  // Tension at the top under M_y > 0, at the left under M_z < 0.
  EXPECT_GT(m_y.sigma_max.point.z, p.z_s);
  EXPECT_LT(m_z.sigma_max.point.y, p.y_s);
  if (p.I_yz == 0) {
    const double top = std::max(m_y.sigma_max.value, -m_y.sigma_min.value);
    const double side = std::max(m_z.sigma_max.value, -m_z.sigma_min.value);
    EXPECT_NEAR(relative(top, 1e7 / p.W_el_y), 0, 1e-12);
    EXPECT_NEAR(relative(side, 1e7 / p.W_el_z), 0, 1e-12);
    EXPECT_NEAR(relative(m_y.sigma_v_max.value, top), 0, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeNormalStress,
                         testing::Values(ShapeCase{"kreis", {100}}, ShapeCase{"rohr", {100, 80}},
                                         ShapeCase{"rechteck", {60, 100}}, ShapeCase{"kastenprofil", {60, 100, 5}},
                                         ShapeCase{"dreieck", {60, 90}}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// An unequal angle, legs 100 up and 60 right, 10 thick, under M_y alone:
// sigma = M_y (I_z z - I_yz y) / (I_y I_z - I_yz^2) from the moments of its
// two rectangles, so the neutral axis is not horizontal and M_z of the
// stresses is 0.
TEST(UnequalAngle, BentAboutYAloneTiltsTheNeutralAxis) {
  const double t = 10, a = 100, b = 60;
  const Region angle = polygon({{0, 0}, {b, 0}, {b, t}, {t, t}, {t, a}, {0, a}});
  // The rectangles t x a (the upright leg) and (b - t) x t.
  const double a1 = t * a, a2 = (b - t) * t, area = a1 + a2;
  const double y1 = t / 2, z1 = a / 2, y2 = t + (b - t) / 2, z2 = t / 2;
  const double ys = (a1 * y1 + a2 * y2) / area, zs = (a1 * z1 + a2 * z2) / area;
  const double i_y = t * a * a * a / 12 + a1 * (z1 - zs) * (z1 - zs) + (b - t) * t * t * t / 12 + a2 * (z2 - zs) * (z2 - zs);
  const double i_z = a * t * t * t / 12 + a1 * (y1 - ys) * (y1 - ys) + t * std::pow(b - t, 3) / 12 + a2 * (y2 - ys) * (y2 - ys);
  const double i_yz = a1 * (y1 - ys) * (z1 - zs) + a2 * (y2 - ys) * (z2 - zs);
  const double m = 5e6;
  const auto sigma = [&](double y, double z) {
    return m * (i_z * (z - zs) - i_yz * (y - ys)) / (i_y * i_z - i_yz * i_yz);
  };

  const StressSection section = section_of(angle, false);
  ASSERT_NE(section.properties().I_yz, 0);
  const std::vector<SectionPoint> corners = {{0, 0}, {b, 0}, {b, t}, {t, t}, {t, a}, {0, a}};
  const Stresses s = stresses_of(section, {.M_y = m}, corners);
  double largest = -INFINITY, smallest = INFINITY;
  for (const PointStress& p : s.points) {
    EXPECT_NEAR(p.sigma, sigma(p.point.y, p.point.z), 1e-12 * std::abs(sigma(0, a)));
    largest = std::max(largest, p.sigma);
    smallest = std::min(smallest, p.sigma);
  }
  EXPECT_NEAR(relative(s.sigma_max.value, largest), 0, 1e-12);
  EXPECT_NEAR(relative(s.sigma_min.value, smallest), 0, 1e-12);
  // The top of the upright leg is the most stretched, at its inner corner
  // (I_yz < 0); the neutral axis tilts: the two lower corners of the
  // horizontal leg differ.
  EXPECT_LT(i_yz, 0);
  EXPECT_EQ(s.sigma_max.point.y, t);
  EXPECT_EQ(s.sigma_max.point.z, a);
  EXPECT_GT(std::abs(sigma(b, 0) - sigma(0, 0)), 0.1 * std::abs(sigma(0, 0)));
  EXPECT_NEAR(s.plane.a * i_z + s.plane.b * i_yz, 0, 1e-9 * m);  // M_z of the stresses
}

// ---------------------------------------------------------------------------
// Torsion

TEST(TorsionStress, CircleMatchesTheClosedForm) {
  const double d = 40, m_x = 1e6;
  const StressSection section = section_of(circle(d), true);
  const Stresses s = stresses_of(section, {.M_x = m_x});
  EXPECT_NEAR(relative(s.tau_max.value, 16 * m_x / (pi * d * d * d)), 0, 1e-3);
  EXPECT_NEAR(relative(s.sigma_v_max.value, std::sqrt(3.0) * s.tau_max.value), 0, 1e-12);
  // At the edge, counter-clockwise: at the right, upward.
  const Stresses right = stresses_of(section, {.M_x = m_x}, {{d, d / 2}});
  EXPECT_NEAR(right.points[0].tau_y, 0, 1e-3 * s.tau_max.value);
  EXPECT_NEAR(relative(right.points[0].tau_z, 16 * m_x / (pi * d * d * d)), 0, 2e-3);
}

// The rectangle's largest torsion stress is M_x / W_t, W_t as the torsion
// values give it, at the middle of a long side.
TEST(TorsionStress, RectangleMatchesTheTorsionModulus) {
  const double b = 60, h = 20, m_x = 1e6;
  const StressSection section = section_of(rectangle(b, h), true);
  const Stresses s = stresses_of(section, {.M_x = m_x});
  ASSERT_TRUE(section.torsion()->W_t.has_value());
  EXPECT_NEAR(relative(s.tau_max.value, m_x / *section.torsion()->W_t), 0, 1e-12);
  // Saint-Venant's series for the largest stress per unit twist.
  double sum = 0;
  for (int k = 1; k < 400; k += 2) sum += 1 / (k * k * std::cosh(k * pi * b / (2 * h)));
  const double factor = h * (1 - 8 / (pi * pi) * sum);
  EXPECT_NEAR(relative(s.tau_max.value, m_x * factor / section.torsion()->J), 0, 2e-3);
  EXPECT_NEAR(s.tau_max.point.y, b / 2, 0.05 * b);
}

// ---------------------------------------------------------------------------
// Flexure

// At nu = 0 the rectangle's shear stress is the beam theory's parabola,
// uniform across the width, and A_s = 5/6 A.
TEST(Flexure, RectangleAtZeroPoissonIsTheParabola) {
  const double b = 30, h = 60, v = 1e4, area = b * h;
  const StressSection section = section_of(rectangle(b, h), true, 0);
  std::vector<SectionPoint> at;
  for (const double y : {0.0, b / 4, b / 2, b}) {
    for (const double z : {0.0, h / 8, h / 4, h / 2, 0.8 * h, h}) at.push_back({y, z});
  }
  const Stresses s = stresses_of(section, {.V_z = v}, at);
  for (const PointStress& p : s.points) {
    const double u = 2 * (p.point.z - h / 2) / h;
    const double expected = 1.5 * v / area * (1 - u * u);
    EXPECT_NEAR(p.tau_z, expected, 1e-5 * v / area) << p.point.y << ", " << p.point.z;
    EXPECT_NEAR(p.tau_y, 0, 1e-5 * v / area);
  }
  EXPECT_NEAR(relative(s.tau_max.value, 1.5 * v / area), 0, 1e-5);
  EXPECT_NEAR(s.tau_max.point.z, h / 2, 1e-9 * h);
  EXPECT_NEAR(relative(section.shear_areas()->A_s_z, 5 * area / 6), 0, 1e-5);
  EXPECT_NEAR(relative(section.shear_areas()->A_s_y, 5 * area / 6), 0, 1e-5);
}

struct CircleCase {
  double poisson;
};

class CircleFlexure : public testing::TestWithParam<CircleCase> {};

// The elasticity solution: tau at the centre is (3 + 2 nu) / (2 (1 + nu)) V/A,
// in the direction of the force.
TEST_P(CircleFlexure, CentreMatchesTheElasticitySolution) {
  const double d = 50, v = 1e4, area = pi * d * d / 4, nu = GetParam().poisson;
  const StressSection section = section_of(circle(d), true, nu);
  const double expected = (3 + 2 * nu) / (2 * (1 + nu)) * v / area;
  const Stresses z = stresses_of(section, {.V_z = v}, {{d / 2, d / 2}});
  EXPECT_NEAR(relative(z.points[0].tau_z, expected), 0, 2e-3);
  EXPECT_NEAR(z.points[0].tau_y, 0, 1e-3 * expected);
  const Stresses y = stresses_of(section, {.V_y = v}, {{d / 2, d / 2}});
  EXPECT_NEAR(relative(y.points[0].tau_y, expected), 0, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Poisson, CircleFlexure, testing::Values(CircleCase{0}, CircleCase{0.3}, CircleCase{0.49}));

// A thin I's web at the neutral axis carries V * S / (I * t).
TEST(Flexure, ThinIWebMatchesTheShearFlow) {
  const double h = 200, b = 100, t = 5, v = 1e5;
  const thin_walled::ThinCase i = thin_walled::thin_i(h, b, t);
  const StressSection section = section_of(i.region, true);
  const SectionProperties& p = section.properties();
  // The first moment of the area above the neutral axis: the flange and
  // the upper half of the web.
  const double half = (h + t) / 2;
  const double s_first = b * t * (half - t / 2) + t * (half - t) * (half - t) / 2;
  const double expected = v * s_first / (p.I_y * t);
  const Stresses s = stresses_of(section, {.V_z = v}, {{b / 2, half}});
  EXPECT_NEAR(relative(s.points[0].tau_z, expected), 0, 5e-3);
}

// Loaded through its shear centre, a thin channel shows no torsion stress:
// the flexure stress is the same on both faces of the web and of the
// flanges, V * S / (I * t) in the web, and loaded at the web's centre line
// instead (a torsion moment V * e) the faces differ.
TEST(Flexure, ThinChannelThroughTheShearCentreHasNoTorsion) {
  const double h = 200, b = 80, t = 4, v = 1e4;
  const thin_walled::ThinCase channel = thin_walled::thin_channel(h, b, t);
  const StressSection section = section_of(channel.region, true);
  const double middle = (h + t) / 2;
  const std::vector<SectionPoint> faces = {{0, middle}, {t, middle}, {b / 2, 0}, {b / 2, t}};
  const Stresses s = stresses_of(section, {.V_z = v}, faces);
  const double web = s.points[0].tau_z;
  EXPECT_NEAR(s.points[1].tau_z, web, 0.02 * web);
  EXPECT_NEAR(s.points[3].tau_y, s.points[2].tau_y, 0.02 * std::abs(s.points[2].tau_y));
  const SectionProperties& p = section.properties();
  const double s_first = b * t * (middle - t / 2) + t * (middle - t) * (middle - t) / 2;
  EXPECT_NEAR(relative(web, v * s_first / (p.I_y * t)), 0, 0.02);

  // The same force at the web's centre line: V_z plus the moment of V_z
  // about the shear centre.
  const double e = t / 2 - (section.torsion()->y_m);
  const Stresses twisted = stresses_of(section, {.V_z = v, .M_x = v * e}, faces);
  EXPECT_GT(std::abs(twisted.points[1].tau_z - twisted.points[0].tau_z), 0.5 * web);
}

// ---------------------------------------------------------------------------
// Combinations

// N with V_z on a rectangle at nu = 0: sigma = N/A everywhere, tau the
// parabola; sigma_v peaks at the neutral axis with sqrt(sigma^2 + 3 tau^2).
TEST(VonMises, AxialAndShearOnARectangle) {
  const double b = 20, h = 40, n = 5e4, v = 2e4, area = b * h;
  const StressSection section = section_of(rectangle(b, h), true, 0);
  const Stresses s = stresses_of(section, {.N = n, .V_z = v}, {{b / 2, h / 2}, {b / 2, h}});
  const double sigma = n / area, tau = 1.5 * v / area;
  EXPECT_NEAR(relative(s.points[0].sigma_v, std::sqrt(sigma * sigma + 3 * tau * tau)), 0, 1e-5);
  EXPECT_NEAR(relative(s.points[1].sigma_v, sigma), 0, 1e-5);
  EXPECT_NEAR(relative(s.sigma_v_max.value, std::sqrt(sigma * sigma + 3 * tau * tau)), 0, 1e-5);
  EXPECT_NEAR(s.sigma_v_max.point.z, h / 2, 1e-9 * h);
}

// One mesh serves every load case: the stresses add.
TEST(StressSection, LoadCasesAdd) {
  const StressSection section = section_of(thin_walled::thin_channel(100, 50, 5).region, true);
  const std::vector<SectionPoint> at = {{2, 50}, {30, 3}, {1, 104}};
  const Stresses a = stresses_of(section, {.V_y = 3e3, .M_y = 1e5});
  const Stresses one = stresses_of(section, {.V_y = 3e3, .M_y = 1e5}, at);
  const Stresses two = stresses_of(section, {.V_z = -2e3, .M_x = 4e4}, at);
  const Stresses both = stresses_of(section, {.V_y = 3e3, .V_z = -2e3, .M_x = 4e4, .M_y = 1e5}, at);
  for (std::size_t k = 0; k < at.size(); ++k) {
    EXPECT_NEAR(both.points[k].tau_y, one.points[k].tau_y + two.points[k].tau_y, 1e-9);
    EXPECT_NEAR(both.points[k].tau_z, one.points[k].tau_z + two.points[k].tau_z, 1e-9);
    EXPECT_EQ(both.points[k].sigma, one.points[k].sigma);
  }
  EXPECT_GT(a.tau_max.value, 0);
}

// ---------------------------------------------------------------------------
// Problems

TEST(StressProblems, EachNamesItsCause) {
  const Region square = rectangle(10, 10);
  const StressOutcome force = region_stresses(square, {.M_y = INFINITY});
  ASSERT_TRUE(force.problem.has_value());
  EXPECT_EQ(force.problem->fault, StressFault::force);
  EXPECT_EQ(force.problem->index, 4U);
  EXPECT_EQ(force.problem->message, "the force M_y is not a finite number: inf");

  const StressOutcome nan = region_stresses(square, {.V_z = NAN});
  ASSERT_TRUE(nan.problem.has_value());
  EXPECT_EQ(nan.problem->index, 2U);

  for (const double nu : {-0.1, 0.5, 1.0, std::nan("")}) {
    const StressOutcome poisson = region_stresses(square, {.V_z = 1}, {}, nu);
    ASSERT_TRUE(poisson.problem.has_value());
    EXPECT_EQ(poisson.problem->fault, StressFault::poisson);
  }
  EXPECT_EQ(region_stresses(square, {}, {}, 0.5).problem->message,
            "Poisson's ratio is a number from 0 up to below 0.5: 0.5");

  const std::vector<SectionPoint> points = {{5, 5}, {10, 10}, {10.5, 5}};
  const StressOutcome outside = region_stresses(square, {.N = 1}, points);
  ASSERT_TRUE(outside.problem.has_value());
  EXPECT_EQ(outside.problem->fault, StressFault::point);
  EXPECT_EQ(outside.problem->index, 2U);
  EXPECT_EQ(outside.problem->message, "point 3 (y=10.5, z=5) lies outside the section");

  // In the opening of a tube.
  const Region tube{{circle_ring({0, 0}, 20)}, {circle_ring({0, 0}, 10)}};
  EXPECT_EQ(region_stresses(tube, {.N = 1}, std::vector<SectionPoint>{{10, 10}}).problem->fault, StressFault::point);
  EXPECT_FALSE(region_stresses(tube, {.N = 1}, std::vector<SectionPoint>{{10, 15}, {0, 10}}).problem.has_value());

  const Region crossing = polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  const StressOutcome region = region_stresses(crossing, {.N = 1});
  ASSERT_TRUE(region.problem.has_value());
  EXPECT_EQ(region.problem->fault, StressFault::region);
  ASSERT_TRUE(region.problem->region.has_value());
  EXPECT_EQ(region.problem->message, region.problem->region->message);

  const StressSection plain = section_of(square, false);
  EXPECT_THROW((void)plain.stresses({.V_y = 1}), std::invalid_argument);
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// Separate parts share no shear flow: their shear stresses and shear areas
// are not found, their normal stress and torsion values are.
TEST(StressSection, SeparatePartsHaveNoShearStresses) {
  const Region parts{{polygon_ring(std::vector<SectionPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}),
                      polygon_ring(std::vector<SectionPoint>{{20, 0}, {30, 0}, {30, 10}, {20, 10}})},
                     {}};
  const StressSection section = section_of(parts, true);
  EXPECT_TRUE(section.torsion().has_value());
  EXPECT_FALSE(section.shear_areas().has_value());
  EXPECT_FALSE(section.torsion()->A_s_y.has_value());
  for (const InternalForces& f : {InternalForces{.V_y = 1}, InternalForces{.V_z = 1}, InternalForces{.M_x = 1}}) {
    const StressOutcome outcome = section.stresses(f);
    ASSERT_TRUE(outcome.problem.has_value());
    EXPECT_EQ(outcome.problem->fault, StressFault::separate_parts);
  }
  const Stresses bent = stresses_of(section, {.M_y = 1e4});
  EXPECT_NEAR(bent.sigma_max.value, 1e4 / (2 * 10 * 1000 / 12.0) * 5, 1e-12);
}

}  // namespace
}  // namespace korvan
