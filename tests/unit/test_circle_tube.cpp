// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/result_format.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/families/circle_tube.hpp"
#include "dialogue/session.hpp"
#include "support/case_name.hpp"
#include "support/expected_texts.hpp"
#include "support/family_dialogue.hpp"
#include "support/scripted_console.hpp"
#include "support/shown_results.hpp"

namespace korvan {
namespace {

using testing::FamilyCase;
using testing::ScriptedConsole;
using testing::expect_shown;
using testing::expect_family_transcript;

// These tests pin the circle and tube calculation at two levels. The table and the single-value
// tests fill a CircleTubeCells, call compute_circle or compute_tube, and read the results from the
// same cells; the dialogue tests drive the calculation with scripted keys and typed lines and
// compare the transcript. The cells are shared state: compute_tube overwrites the diameters with
// radii, and a Session keeps them from one run to the next, so the order of calculations can
// change a result.
struct RoundCase {
  const char* name;
  bool tube;
  float outer;
  float inner;
  const char* I;
  const char* W;
  const char* It;
  const char* Wt;
};

class RoundSections : public ::testing::TestWithParam<RoundCase> {};

// The expected results are texts, so rounding to five digits, infinities and the sign of a NaN are
// all part of the check.
TEST_P(RoundSections, ShowFiveDigits) {
  const RoundCase& c = GetParam();
  CircleTubeCells cells;
  cells.diameter = c.outer;
  cells.inner_diameter = c.inner;
  if (c.tube) {
    compute_tube(cells);
  } else {
    compute_circle(cells);
  }
  expect_shown({{"I", cells.I, c.I}, {"W", cells.W, c.W}, {"It", cells.It, c.It}, {"Wt", cells.Wt, c.Wt}});
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoundSections,
    ::testing::Values(
        RoundCase{"Circle10", false, 10, 0, "4.9063e+02", "9.8125e+01", "9.8125e+02", "1.9625e+02"},
        // pi is 3.14: 7850, not the 7854 of a better pi.
        RoundCase{"Circle20", false, 20, 0, "7.8500e+03", "7.8500e+02", "1.5700e+04", "1.5700e+03"},
        RoundCase{"Tube20x10", true, 20, 10, "7.3594e+03", "7.3594e+02", "1.4719e+04", "1.4719e+03"},
        RoundCase{"TubeWithoutBoreIsTheCircle", true, 20, 0, "7.8500e+03", "7.8500e+02",
                  "1.5700e+04", "1.5700e+03"},
        RoundCase{"CircleZero", false, 0, 0, "0.0000e+00", "-nan", "0.0000e+00", "-nan"},
        RoundCase{"NegativeCircle", false, -10, 0, "4.9063e+02", "-9.8125e+01", "9.8125e+02",
                  "-1.9625e+02"},
        RoundCase{"TubeZeroOuter", true, 0, 10, "-4.9063e+02", "-inf", "-9.8125e+02", "-inf"},
        RoundCase{"TubeAllZero", true, 0, 0, "0.0000e+00", "-nan", "0.0000e+00", "-nan"},
        RoundCase{"TubeInnerLarger", true, 10, 20, "-7.3594e+03", "-1.4719e+03", "-1.4719e+04",
                  "-2.9438e+03"},
        RoundCase{"HugeCircleOverflows", false, 1e10F, 0, "inf", "inf", "inf", "inf"}),
    testing::CaseName());

TEST(Circle, ExactSinglePrecisionValues) {
  CircleTubeCells c;
  c.diameter = 10;
  compute_circle(c);
  // 10^4 * 3.140000104904175 / 64, rounded once.
  EXPECT_EQ(c.I, static_cast<float>(10000.0 * static_cast<double>(3.14F) * 0.015625));
  EXPECT_EQ(c.W, static_cast<float>(static_cast<double>(c.I) / 5.0));
  EXPECT_EQ(c.It, 2 * c.I);
  EXPECT_EQ(c.Wt, 2 * c.W);
  EXPECT_EQ(PI_APPROX, 3.14F);
}

// Diameters must be entered again before each calculation: a second compute_tube on these cells
// would take 10 and 5 as diameters.
TEST(Tube, LeavesTheRadiiInTheDiameterCells) {
  CircleTubeCells c;
  c.diameter = 20;
  c.inner_diameter = 10;
  compute_tube(c);
  EXPECT_EQ(c.diameter, 10.0F);
  EXPECT_EQ(c.inner_diameter, 5.0F);
}

// The block opens with a line break. After an echoed input line this shows as an empty line, but
// after a prompt that got no echo it merely ends the prompt's line.
const std::string results_circle10 =
    "\nIBy = 4.9063e+02[mm^4]\nWBy = 9.8125e+01[mm^3]\ngleiches fuer z\n"
    "\nIt = 9.8125e+02[mm^4]\nWt = 1.9625e+02[mm^3]\n";
const std::string results_tube =
    "\nIBy = 7.3594e+03[mm^4]\nWBy = 7.3594e+02[mm^3]\ngleiches fuer z\n"
    "\nIt = 1.4719e+04[mm^4]\nWt = 1.4719e+03[mm^3]\n";
const std::string& submenu = testing::texts::circle_menu;

class CircleTubeFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(CircleTubeFamily, Transcript) {
  expect_family_transcript(run_circle_and_tube, submenu, GetParam());
}

// In TubeTypeAhead both numbers arrive on the first line, so the second prompt is answered without
// an echo. A word that is no number repeats the prompt. Back, Quit and UpperCase expect no text
// although a number is waiting, so K does not count as k.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, CircleTubeFamily,
    ::testing::Values(
        FamilyCase{"Circle", 'k', "10\n",
                   "Parametereingabe\nDurchmesser d [mm]: 10\n" + results_circle10},
        FamilyCase{"Tube", 'r', "20\n10\n",
                   "Parametereingabe\nDurchmesser D   [mm]: 20\n\nDurchmesser d [mm]: 10\n" +
                       results_tube},
        FamilyCase{"TubeTypeAhead", 'r', "20 10\n",
                   "Parametereingabe\nDurchmesser D   [mm]: 20 10\n\nDurchmesser d [mm]: " +
                       results_tube},
        FamilyCase{"WordAsksAgain", 'k', "zehn\n10\n",
                   "Parametereingabe\nDurchmesser d [mm]: zehn\nDurchmesser d [mm]: 10\n" +
                       results_circle10},
        FamilyCase{"Back", 'z', "10\n", ""},
        FamilyCase{"Quit", 'q', "10\n", ""},
        FamilyCase{"UpperCase", 'K', "10\n", ""}),
    testing::CaseName());

TEST(CircleTubeFamily, AtTheEndOfInputTheCircleUsesTheLastTubesOuterRadius) {
  ScriptedConsole console("rk", "20\n10\n");
  Session s(console);
  run_circle_and_tube(s);
  run_circle_and_tube(s);  // no input left: the diameter cell still holds R = 10
  EXPECT_EQ(s.cells.circle_tube.diameter, 10.0F);
  EXPECT_EQ(format_e4(s.cells.circle_tube.I), "4.9063e+02");
}

// The keys lead from the title (b) to the circle menu (r) and the circle (k), then x answers the
// continue prompt and q ends the profile menu. No key may be left over, which shows that the
// number was not taken from the keys.
TEST(CircleTubeFamily, TheRoadOfOneCalculation) {
  ScriptedConsole console("brkxq", "10\n");
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_NE(console.transcript().find("Durchmesser d [mm]: 10\n\nIBy = 4.9063e+02[mm^4]\n"),
            std::string::npos);
  EXPECT_EQ(console.keys_left(), 0U);
}

}  // namespace
}  // namespace korvan
