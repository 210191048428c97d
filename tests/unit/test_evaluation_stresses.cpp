// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The stresses through the one evaluation: each of their problems in the
// caller's words, the stresses of a shape, a designation and a region, the
// shear areas with the torsion values, and a section made ready once serving
// further load cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "korvan/evaluation.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using korvan::testing::CaseName;

const CallerWords WORDS{"NO-CHECK", "TORSION", "DENSITY", "TOLERANCE", "CATALOGUE", {}, nullptr,
                        "FORCES",   "POISSON", "AT"};

constexpr double inf = std::numeric_limits<double>::infinity();

struct StressProblemCase {
  const char* name;
  std::vector<float> dimensions;  // of a rectangle b, h
  InternalForces forces;
  double poisson;
  std::vector<SectionPoint> at;
  bool torsion;
  ProblemKind kind;
  std::optional<StressFault> fault;
  const char* message;
};

class StressProblems : public ::testing::TestWithParam<StressProblemCase> {};

TEST_P(StressProblems, NamesTheCauseInTheCallersWords) {
  const StressProblemCase& c = GetParam();
  EvaluationRequest request;
  request.shape = find_shape("rectangle");
  request.dimensions = c.dimensions;
  request.answers.torsion = c.torsion;
  request.words = &WORDS;
  request.stresses = StressRequest{c.forces, c.at, nullptr};
  request.poisson = c.poisson;
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.problem.has_value());
  EXPECT_FALSE(outcome.evaluation.has_value());
  EXPECT_EQ(outcome.problem->kind, c.kind);
  EXPECT_EQ(outcome.problem->message, c.message);
  ASSERT_EQ(outcome.problem->stress.has_value(), c.fault.has_value());
  if (c.fault) {
    EXPECT_EQ(outcome.problem->stress->fault, *c.fault);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangle, StressProblems,
    ::testing::Values(
        StressProblemCase{"PoissonHalf", {10, 20}, {.N = 1}, 0.5, {}, false, ProblemKind::stresses,
                          StressFault::poisson, "POISSON: Poisson's ratio is a number from 0 up to below 0.5: 0.5"},
        StressProblemCase{"PoissonNegative", {10, 20}, {.V_z = 1}, -0.1, {}, false, ProblemKind::stresses,
                          StressFault::poisson, "POISSON: Poisson's ratio is a number from 0 up to below 0.5: -0.1"},
        // Poisson's ratio is checked before the torsion is solved with it.
        StressProblemCase{"PoissonNotANumberWithTorsion", {10, 20}, {}, std::nan(""), {}, true,
                          ProblemKind::stresses, StressFault::poisson,
                          "POISSON: Poisson's ratio is a number from 0 up to below 0.5: nan"},
        StressProblemCase{"ForceInfinite", {10, 20}, {.M_y = inf}, 0.3, {}, false, ProblemKind::stresses,
                          StressFault::force, "FORCES: the force M_y is not a finite number: inf"},
        StressProblemCase{"ForceNotANumber", {10, 20}, {.V_y = std::nan("")}, 0.3, {}, false,
                          ProblemKind::stresses, StressFault::force,
                          "FORCES: the force V_y is not a finite number: nan"},
        StressProblemCase{"PointOutside", {10, 20}, {.N = 1}, 0.3, {{5, 10}, {5, 20.5}}, false,
                          ProblemKind::stresses, StressFault::point,
                          "AT: point 2 (y=5, z=20.5) lies outside the section"},
        StressProblemCase{"PointOutsideWithShear", {10, 20}, {.V_z = 1}, 0.3, {{-1, 0}}, false,
                          ProblemKind::stresses, StressFault::point,
                          "AT: point 1 (y=-1, z=0) lies outside the section"},
        // The geometry check comes first; the stresses need a real section
        // (with the checks on, the geometry problem is the shape's own).
        StressProblemCase{"NoSection", {0, 20}, {.N = 1}, 0.3, {}, false, ProblemKind::geometry, std::nullopt,
                          "b=0: b must be finite and greater than 0; NO-CHECK computes it anyway"}),
    CaseName{});

TEST(EvaluationStresses, ChecksOffStillNeedARealSection) {
  EvaluationRequest request;
  request.shape = find_shape("rectangle");
  const std::vector<float> dims{0, 20};
  request.dimensions = dims;
  request.check = false;
  request.words = &WORDS;
  request.stresses = StressRequest{{.N = 1}, {}, nullptr};
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.problem.has_value());
  EXPECT_EQ(outcome.problem->kind, ProblemKind::stresses);
  EXPECT_EQ(outcome.problem->message,
            "FORCES: b=0: b must be finite and greater than 0; the stresses are found for a real section only, NO-CHECK or not");
}

TEST(EvaluationStresses, ARegionThatIsNoSection) {
  // A bow tie: its sides cross.
  const Region region{{polygon_ring(std::vector<SectionPoint>{{0, 0}, {10, 10}, {10, 0}, {0, 10}})}, {}};
  EvaluationRequest request;
  request.region = &region;
  request.words = &WORDS;
  request.stresses = StressRequest{{.N = 1}, {}, nullptr};
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.problem.has_value());
  EXPECT_EQ(outcome.problem->kind, ProblemKind::region);
  EXPECT_EQ(outcome.problem->message, region_problem(region)->message);
}

// M_y alone on a rectangle b x h: sigma_max = M_y / (b h^2 / 6) along the
// top, sigma_min its opposite along the bottom; nothing is meshed.
TEST(EvaluationStresses, ARectangleBentAboutY) {
  EvaluationRequest request;
  request.shape = find_shape("rectangle");
  const std::vector<float> dims{100, 200};
  request.dimensions = dims;
  request.words = &WORDS;
  const std::vector<SectionPoint> at{{50, 150}};
  request.stresses = StressRequest{{.M_y = 1e8}, at, nullptr};
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.evaluation.has_value()) << outcome.problem->message;
  const Stresses& s = *outcome.evaluation->stresses;
  const double w = 100.0 * 200 * 200 / 6;
  EXPECT_NEAR(s.sigma_max.value, 1e8 / w, 1e-12);
  EXPECT_NEAR(s.sigma_min.value, -1e8 / w, 1e-12);
  EXPECT_DOUBLE_EQ(s.sigma_max.point.z, 200);
  EXPECT_DOUBLE_EQ(s.sigma_min.point.z, 0);
  ASSERT_EQ(s.points.size(), 1U);
  EXPECT_NEAR(s.points[0].sigma, 1e8 / w / 2, 1e-12);
  EXPECT_EQ(s.tau_max.value, 0);
  ASSERT_NE(outcome.evaluation->stress_section, nullptr);
  EXPECT_FALSE(outcome.evaluation->stress_section->shear());
  EXPECT_FALSE(outcome.evaluation->torsion.has_value());
}

// With the torsion values the shear areas come along; a section made ready
// with shear serves the next load case without another mesh and gives the
// same stresses as one made afresh.
TEST(EvaluationStresses, TorsionHasTheShearAreasAndASectionServesAgain) {
  EvaluationRequest request;
  request.designation = "IPE 200";
  request.answers.properties = true;
  request.answers.torsion = true;
  request.mesh_tolerance = 1e-4;
  request.words = &WORDS;
  request.stresses = StressRequest{{.V_z = 1e5}, {}, nullptr};
  const EvaluationOutcome first = evaluate(request);
  ASSERT_TRUE(first.evaluation.has_value()) << first.problem->message;
  const Evaluation& e = *first.evaluation;
  ASSERT_TRUE(e.torsion && e.torsion->A_s_y && e.torsion->A_s_z);
  // The web carries V_z: its shear area is about the web's, h * tw.
  EXPECT_NEAR(*e.torsion->A_s_z / (200 * 5.6), 1, 0.25);
  EXPECT_LT(*e.torsion->A_s_y, e.properties->A);
  EXPECT_GT(e.stresses->tau_max.value, 0);

  request.answers.torsion = false;
  request.stresses = StressRequest{{.N = 1e4, .V_z = 2e5, .M_y = 1e6}, {}, e.stress_section};
  const EvaluationOutcome again = evaluate(request);
  ASSERT_TRUE(again.evaluation.has_value());
  EXPECT_EQ(again.evaluation->stress_section, e.stress_section);
  request.stresses->prepared = nullptr;
  const EvaluationOutcome fresh = evaluate(request);
  ASSERT_TRUE(fresh.evaluation.has_value());
  EXPECT_NE(fresh.evaluation->stress_section, e.stress_section);
  EXPECT_EQ(again.evaluation->stresses->tau_max.value, fresh.evaluation->stresses->tau_max.value);
  EXPECT_EQ(again.evaluation->stresses->sigma_v_max.value, fresh.evaluation->stresses->sigma_v_max.value);
  EXPECT_NEAR(again.evaluation->stresses->tau_max.value / e.stresses->tau_max.value, 2, 1e-12);
}

}  // namespace
}  // namespace korvan
