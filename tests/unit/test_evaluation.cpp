// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The one checked evaluation of korvan/evaluation.hpp: each kind of problem,
// the dimension at fault and the message in the caller's words, and what
// passes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/evaluation.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using korvan::testing::CaseName;

// Words no client uses, so that a text of a client's own shows.
const CallerWords WORDS{"NO-CHECK", "TORSION", "DENSITY", "TOLERANCE", "CATALOGUE", {}, nullptr};

// One request that evaluate must refuse, and the problem it must give. The fields from shape to
// tolerance are copied into an EvaluationRequest; kind, dimension and message are what the outcome
// is compared with.
struct ProblemCase {
  const char* name;
  const char* shape;  // empty: the designation
  std::vector<float> dimensions;
  // The texts as typed, one for each dimension. A message quotes them where they are given, so
  // "-0" shows as d=-0; without them the value itself is written, as 1e30F shows as d=1e+30.
  std::vector<std::string_view> typed;
  const char* designation;
  Answers answers;
  bool check;
  // Whether a message may end with the words that name the option turning the checks off.
  bool hint;
  double density;
  double tolerance;
  ProblemKind kind;
  // The index of the one dimension at fault. It is empty where no single one is to blame, as for d
  // < D, which takes two.
  std::optional<std::size_t> dimension;
  const char* message;
};

// The flags are given by position, so these three lines depend on the order of the members of
// Answers.
constexpr Answers RESULTS{true, false, false, false};
constexpr Answers PROPERTIES{false, true, false, false};
constexpr Answers TORSION{false, false, true, false};

class Problems : public ::testing::TestWithParam<ProblemCase> {};

// The request is built from the case alone and evaluated once. The message is compared as a whole,
// so a changed word, number format or hint shows here.
TEST_P(Problems, OneProblemOfItsKindInTheCallersWords) {
  const ProblemCase& c = GetParam();
  EvaluationRequest request;
  // A case without a shape leaves request.shape as it was constructed, so that the designation
  // alone says what to evaluate.
  if (*c.shape != '\0') {
    request.shape = find_shape(c.shape);
    ASSERT_NE(request.shape, nullptr);
  }
  request.dimensions = c.dimensions;
  request.typed = c.typed;
  request.designation = c.designation;
  request.answers = c.answers;
  request.check = c.check;
  request.no_check_hint = c.hint;
  request.density = c.density;
  request.mesh_tolerance = c.tolerance;
  request.words = &WORDS;
  const EvaluationOutcome outcome = evaluate(request);
  // An outcome holds either an evaluation or a problem. The second check is an ASSERT because the
  // lines after it read through the optional.
  ASSERT_FALSE(outcome.evaluation.has_value());
  ASSERT_TRUE(outcome.problem.has_value());
  EXPECT_EQ(outcome.problem->kind, c.kind);
  EXPECT_EQ(outcome.problem->dimension, c.dimension);
  EXPECT_EQ(outcome.problem->message, c.message);
}

// The ordinary values, so that a case about something else does not fail for its density or
// tolerance.
constexpr double STEEL = steel_density;
constexpr double TOL = default_mesh_tolerance;

INSTANTIATE_TEST_SUITE_P(
    Evaluation, Problems,
    ::testing::Values(
        ProblemCase{"AGeometryRuleWithTheHint", "rohr", {100, 120}, {}, "", RESULTS, true, true, STEEL, TOL,
                    ProblemKind::geometry, std::nullopt,
                    "d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D); NO-CHECK "
                    "computes it anyway"},
        ProblemCase{"ADimensionAsTypedWithoutTheHint", "kreis", {-0.0F}, {"-0"}, "", RESULTS, true, false, STEEL,
                    TOL, ProblemKind::geometry, 0, "d=-0: d must be finite and greater than 0"},
        ProblemCase{"AResultBeyondTheRange", "kreis", {1e30F}, {}, "", RESULTS, true, false, STEEL, TOL,
                    ProblemKind::result_range, 0,
                    "d=1e+30: the result IBy is inf, beyond the single-precision range (largest 3.4028235e+38)"},
        ProblemCase{"APropertyBeyondTheRange", "trapez", {2e13F, 2e13F, 1, 0}, {}, "", PROPERTIES, true, true,
                    STEEL, TOL, ProblemKind::property_range, 0,
                    "b1=2e+13: the property I_z is inf, beyond the single-precision range (largest "
                    "3.4028235e+38); NO-CHECK computes it anyway"},
        // The torsion needs a real section, the checks on or not.
        ProblemCase{"NoRealSectionForTheTorsion", "l-profil", {10, 20, 10, 20}, {}, "", TORSION, false, true,
                    STEEL, TOL, ProblemKind::torsion, std::nullopt,
                    "TORSION: h=20, H=10: the crossbar must be lower than the total height (h < H)"
                    "; the torsion is solved for a real section only, NO-CHECK or not"},
        ProblemCase{"ADensityNotTaken", "kreis", {10}, {}, "", PROPERTIES, true, true, -1, TOL,
                    ProblemKind::option_value, std::nullopt,
                    "DENSITY=-1: the density is a number of kg/m^3 above 0 and up to 1e6, such as 7850"},
        ProblemCase{"AToleranceNotTaken", "kreis", {10}, {}, "", TORSION, true, true, STEEL, 1,
                    ProblemKind::option_value, std::nullopt,
                    "TOLERANCE=1: the tolerance is the relative change of J that ends the refinement, a number "
                    "above 0 and below 1, such as 1e-5"},
        ProblemCase{"AnUnknownDesignationAndTheNearest", "", {}, {}, "IPE210", PROPERTIES, true, true, STEEL, TOL,
                    ProblemKind::unknown_designation, std::nullopt,
                    "unknown section \"IPE210\"; the nearest: IPE 200, IPE 220 (CATALOGUE lists the sections)"},
        ProblemCase{"AnUnknownDesignationWithoutNearOnes", "", {}, {}, "XYZ 1", PROPERTIES, true, true, STEEL, TOL,
                    ProblemKind::unknown_designation, std::nullopt,
                    "unknown section \"XYZ 1\" (CATALOGUE lists the sections)"}),
    CaseName{});

// The same tube as in the first refused case, D=100 and d=120, now with the checks off: numbers
// come back instead of a problem.
TEST(Evaluation, ChecksOffComputeWhatTheRulesRefuse) {
  EvaluationRequest request;
  request.shape = find_shape("rohr");
  const std::vector<float> dims = {100, 120};
  request.dimensions = dims;
  request.answers.properties = true;
  request.check = false;
  request.words = &WORDS;
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.evaluation.has_value());
  EXPECT_FALSE(outcome.problem.has_value());
  // The first result of the tube is IBy, which goes with D^4 - d^4. Here that is 1e8 - 2.07e8, so
  // a negative value shows that the formula was computed as it stands.
  EXPECT_LT(outcome.evaluation->results[0], 0);
  EXPECT_TRUE(std::isnan(outcome.evaluation->properties->A));  // no outline
}

// The designation is found without its blank and in lower case. Comparing the section pointers
// shows that it is the same catalogue entry, and the torsion constants come along although only
// the properties were asked for.
TEST(Evaluation, ARolledSectionsPropertiesAndTorsionConstants) {
  EvaluationRequest request;
  request.designation = "ipe200";
  request.answers = PROPERTIES;
  request.words = &WORDS;
  const EvaluationOutcome outcome = evaluate(request);
  ASSERT_TRUE(outcome.evaluation.has_value());
  EXPECT_EQ(outcome.evaluation->section, find_section("IPE 200"));
  const RolledProperties p = rolled_properties(*find_section("IPE 200"));
  EXPECT_EQ(outcome.evaluation->properties->A, p.section.A);
  EXPECT_EQ(outcome.evaluation->rolled_torsion->I_t, p.torsion.I_t);
}

// A request that a program put together wrongly throws, while bad input of a user comes back as a
// problem. Each step mends the fault before it and leaves the next one, so the order of the lines
// matters.
TEST(Evaluation, ABrokenRequestIsTheCallersFault) {
  EvaluationRequest request;
  request.designation = "IPE 200";
  EXPECT_THROW((void)evaluate(request), std::invalid_argument);  // no words
  request.words = &WORDS;
  request.shape = find_shape("kreis");
  EXPECT_THROW((void)evaluate(request), std::invalid_argument);  // two things
  // Without the designation only the circle is left, and its diameter was never set.
  request.designation = {};
  EXPECT_THROW((void)evaluate(request), std::invalid_argument);  // no dimensions for the circle
}

}  // namespace
}  // namespace korvan
