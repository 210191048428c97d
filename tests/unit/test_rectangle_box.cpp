// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rectangle and box profile: the calculations, the torsion coefficients of
// the solid rectangle and the family's dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/families/rectangle_box.hpp"
#include "dialogue/session.hpp"
#include "support/case_name.hpp"
#include "support/expected_texts.hpp"
#include "support/expected_transcripts.hpp"
#include "support/family_dialogue.hpp"
#include "support/scripted_console.hpp"
#include "support/shown_results.hpp"

namespace korvan {
namespace {

using testing::FamilyCase;
using testing::ScriptedConsole;
using testing::expect_shown;
using testing::expect_family_transcript;
namespace texts = testing::texts;
namespace transcripts = testing::transcripts;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
// beta divides the alpha cell, so its bound is 1/3 as a single-precision cell.
constexpr double beta_limit = static_cast<double>(static_cast<float>(1.0 / 3.0));

RectangleBoxCells rectangle(float b, float h) {
  RectangleBoxCells c;
  c.b = b;
  c.h = h;
  compute_rectangle(c);
  return c;
}

RectangleBoxCells box(float b, float h, float t) {
  RectangleBoxCells c;
  c.b = b;
  c.h = h;
  c.t = t;
  compute_box(c);
  return c;
}

// ---------------------------------------------------------------------------
// Rectangle: every result as shown.

struct RectangleCase {
  float b, h;
  const char* Iy;
  const char* Iz;
  const char* Wy;
  const char* Wz;
  const char* n;
  const char* It;
  const char* Wt;
};

class RectangleResults : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleResults, ShowsFiveDigits) {
  const RectangleCase& k = GetParam();
  const RectangleBoxCells c = rectangle(k.b, k.h);
  expect_shown({{"Iy", c.Iy, k.Iy}, {"Iz", c.Iz, k.Iz}, {"Wy", c.Wy, k.Wy}, {"Wz", c.Wz, k.Wz},
                {"n", c.n, k.n}, {"It", c.It, k.It}, {"Wt", c.Wt, k.Wt}});
}

INSTANTIATE_TEST_SUITE_P(
    Rectangle, RectangleResults,
    ::testing::Values(
        // Square: alpha 0.1406, beta 0.2082.
        RectangleCase{10, 10, "8.3333e+02", "8.3333e+02", "1.6667e+02", "1.6667e+02", "1.0000e+00",
                      "1.4058e+03", "2.0817e+02"},
        RectangleCase{10, 20, "6.6667e+03", "1.6667e+03", "6.6667e+02", "3.3333e+02", "2.0000e+00",
                      "4.5736e+03", "4.9176e+02"},
        // Wider than high: the same torsion values, bending about the other axis.
        RectangleCase{20, 10, "1.6667e+03", "6.6667e+03", "3.3333e+02", "6.6667e+02", "2.0000e+00",
                      "4.5736e+03", "4.9176e+02"},
        RectangleCase{10, 30, "2.2500e+04", "2.5000e+03", "1.5000e+03", "5.0000e+02", "3.0000e+00",
                      "7.8995e+03", "8.0162e+02"},
        // n = 4, where a piecewise fit would jump or have a pole.
        RectangleCase{10, 40, "5.3333e+04", "3.3333e+03", "2.6667e+03", "6.6667e+02", "4.0000e+00",
                      "1.1233e+04", "1.1267e+03"},
        RectangleCase{40, 10, "3.3333e+03", "5.3333e+04", "6.6667e+02", "2.6667e+03", "4.0000e+00",
                      "1.1233e+04", "1.1267e+03"},
        RectangleCase{10, 50, "1.0417e+05", "4.1667e+03", "4.1667e+03", "8.3333e+02", "5.0000e+00",
                      "1.4566e+04", "1.4575e+03"},
        RectangleCase{7, 20, "4.6667e+03", "5.7167e+02", "4.6667e+02", "1.6333e+02", "2.8571e+00",
                      "1.7824e+03", "2.5935e+02"},
        // A side of 0: n = +inf, It = Wt = 0; the lever arm of 0 divides 0 by 0.
        RectangleCase{0, 10, "0.0000e+00", "0.0000e+00", "0.0000e+00", "-nan", "inf", "0.0000e+00",
                      "0.0000e+00"},
        RectangleCase{10, 0, "0.0000e+00", "0.0000e+00", "-nan", "0.0000e+00", "inf", "0.0000e+00",
                      "0.0000e+00"},
        // Both sides 0: the ratio 0/0 and everything after it is not-a-number.
        RectangleCase{0, 0, "0.0000e+00", "0.0000e+00", "-nan", "-nan", "-nan", "-nan", "-nan"},
        // An infinite side (a number beyond the single-precision range).
        RectangleCase{inf, 10, "inf", "inf", "inf", "-nan", "inf", "inf", "inf"},
        RectangleCase{inf, 0, "-nan", "-nan", "-nan", "-nan", "inf", "-nan", "-nan"},
        // Negative sides are used as typed; n is a ratio of magnitudes.
        RectangleCase{-10, 20, "-6.6667e+03", "-1.6667e+03", "-6.6667e+02", "3.3333e+02",
                      "2.0000e+00", "-4.5736e+03", "4.9176e+02"}));

TEST(Rectangle, AlphaAndBetaCellsHoldTheRoundedCoefficients) {
  const RectangleBoxCells c = rectangle(10, 20);
  EXPECT_EQ(c.n, 2.0F);
  EXPECT_EQ(c.alpha, static_cast<float>(rectangle_it_coefficient(2.0F)));
  EXPECT_EQ(c.beta, static_cast<float>(rectangle_wt_coefficient(2.0F)));
  // It = s^3 (alpha L) and Wt = s^2 (beta L) from the rounded cells.
  EXPECT_EQ(c.It, static_cast<float>(1000.0 * (static_cast<double>(c.alpha) * 20.0)));
  EXPECT_EQ(c.Wt, static_cast<float>(100.0 * (static_cast<double>(c.beta) * 20.0)));
}

TEST(Rectangle, ZeroSideGivesOneThirdCoefficients) {
  const RectangleBoxCells c = rectangle(0, 10);
  EXPECT_EQ(c.n, inf);
  EXPECT_EQ(c.alpha, static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(c.beta, static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(c.It, 0.0F);
  EXPECT_EQ(c.Wt, 0.0F);
}

// b x h and h x b are the same bar: identical torsion cells, bending cells
// exchanged between the axes.
class RectangleSymmetry : public ::testing::TestWithParam<std::pair<float, float>> {};

TEST_P(RectangleSymmetry, SwappingSidesKeepsTorsion) {
  const auto [b, h] = GetParam();
  const RectangleBoxCells a = rectangle(b, h);
  const RectangleBoxCells s = rectangle(h, b);
  EXPECT_EQ(a.n, s.n);
  EXPECT_EQ(a.alpha, s.alpha);
  EXPECT_EQ(a.beta, s.beta);
  EXPECT_EQ(a.It, s.It);
  EXPECT_EQ(a.Wt, s.Wt);
  EXPECT_EQ(a.Iy, s.Iz);
  EXPECT_EQ(a.Iz, s.Iy);
  EXPECT_EQ(a.Wy, s.Wz);
  EXPECT_EQ(a.Wz, s.Wy);
  EXPECT_GE(a.n, 1.0F);
}

INSTANTIATE_TEST_SUITE_P(Rectangle, RectangleSymmetry,
                         ::testing::Values(std::pair{10.0F, 20.0F}, std::pair{10.0F, 10.0F},
                                           std::pair{3.5F, 14.0F}, std::pair{10.0F, 31.0F},
                                           std::pair{0.1F, 1000.0F}, std::pair{7.0F, 43.0F},
                                           std::pair{-10.0F, 20.0F}, std::pair{-10.0F, 10.0F},
                                           std::pair{1e-20F, 1e20F}));

// ---------------------------------------------------------------------------
// The torsion coefficients.

// The published table (three decimals) of the elastic rectangle.
struct PublishedCoefficients {
  float n;
  double alpha, beta;
};

class PublishedTable : public ::testing::TestWithParam<PublishedCoefficients> {};

TEST_P(PublishedTable, MatchesToThreeDecimals) {
  const PublishedCoefficients& k = GetParam();
  // Half a unit of the third decimal, and a hair for the table's own rounding.
  constexpr double tolerance = 0.0006;
  EXPECT_NEAR(rectangle_it_coefficient(k.n), k.alpha, tolerance);
  EXPECT_NEAR(rectangle_wt_coefficient(k.n), k.beta, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Coefficients, PublishedTable,
                         ::testing::Values(PublishedCoefficients{1.0F, 0.141, 0.208},
                                           PublishedCoefficients{1.5F, 0.196, 0.231},
                                           PublishedCoefficients{2.0F, 0.229, 0.246},
                                           PublishedCoefficients{3.0F, 0.263, 0.267},
                                           PublishedCoefficients{4.0F, 0.281, 0.282},
                                           PublishedCoefficients{5.0F, 0.291, 0.291},
                                           PublishedCoefficients{10.0F, 0.312, 0.312},
                                           PublishedCoefficients{inf, 1.0 / 3.0, 1.0 / 3.0}));

TEST(Coefficients, LongBarsFollowTheAsymptote) {
  // For a long bar every tanh is 1 to double precision and the sum is
  // (31/32) zeta(5): alpha = 1/3 - (64/pi^5) (31/32) zeta(5) / n.
  constexpr double zeta5 = 1.0369277551433699263;
  constexpr double pi = 3.14159265358979323846;
  const double c = 64.0 / (pi * pi * pi * pi * pi) * (31.0 / 32.0) * zeta5;
  for (const float n : {12.0F, 20.0F, 50.0F, 1000.0F, 1e6F, 1e30F}) {
    const double expected = 1.0 / 3.0 - c / static_cast<double>(n);
    EXPECT_NEAR(rectangle_it_coefficient(n), expected, 1e-12) << "n = " << n;
    // The shear stress at the middle of the long side is then that of an
    // endless strip: beta equals alpha.
    EXPECT_NEAR(rectangle_wt_coefficient(n), expected, 1e-6) << "n = " << n;
  }
}

TEST(Coefficients, SquareKnownValues) {
  // The square bar: It = 0.1406 a^4, tau_max = T / (0.2082 a^3).
  EXPECT_NEAR(rectangle_it_coefficient(1.0F), 0.140577, 1e-6);
  EXPECT_NEAR(rectangle_wt_coefficient(1.0F), 0.208165, 1e-6);
}

// Over the whole range of the ratio: finite, positive, at most 1/3, beta not
// below alpha, and the rounded cells never falling as the bar gets longer.
TEST(Coefficients, NoPoleAndMonotoneOverTheWholeRange) {
  float previous_alpha = 0;
  float previous_beta = 0;
  std::vector<float> ratios;
  // 1 to 100 in steps of 0.1 %.
  for (int i = 0; i <= 4610; ++i) ratios.push_back(static_cast<float>(std::pow(1.001, i)));
  // Densely around 3 and 4, where piecewise fits break down.
  for (int i = 0; i <= 3200; ++i) ratios.push_back(static_cast<float>(2.9 + 0.0005 * i));
  // On to the end of the single-precision range.
  for (int i = 0; i <= 156; ++i) ratios.push_back(static_cast<float>(100.0 * std::pow(1.7, i)));
  ratios.push_back(std::numeric_limits<float>::max());
  ratios.push_back(inf);
  std::sort(ratios.begin(), ratios.end());
  for (const float n : ratios) {
    const double alpha = rectangle_it_coefficient(n);
    const double beta = rectangle_wt_coefficient(n);
    ASSERT_TRUE(std::isfinite(alpha)) << "n = " << n;
    ASSERT_TRUE(std::isfinite(beta)) << "n = " << n;
    ASSERT_GT(alpha, 0.0) << "n = " << n;
    ASSERT_LE(alpha, 1.0 / 3.0) << "n = " << n;
    ASSERT_LE(beta, beta_limit) << "n = " << n;
    ASSERT_GE(beta, static_cast<double>(static_cast<float>(alpha))) << "n = " << n;
    const auto alpha_cell = static_cast<float>(alpha);
    const auto beta_cell = static_cast<float>(beta);
    ASSERT_GE(alpha_cell, previous_alpha) << "n = " << n;
    ASSERT_GE(beta_cell, previous_beta) << "n = " << n;
    previous_alpha = alpha_cell;
    previous_beta = beta_cell;
  }
}

// A ratio below 1 (or negative) names the same shape turned about: finite,
// positive, the value of its reciprocal.
TEST(Coefficients, RatioBelowOneIsTheShapeTurnedAbout) {
  for (const float n : {1.0F, 2.0F, 4.0F, 1024.0F, 0x1p100F}) {
    const float reciprocal = 1.0F / n;
    EXPECT_EQ(rectangle_it_coefficient(reciprocal), rectangle_it_coefficient(n)) << n;
    EXPECT_EQ(rectangle_wt_coefficient(reciprocal), rectangle_wt_coefficient(n)) << n;
    EXPECT_EQ(rectangle_it_coefficient(-n), rectangle_it_coefficient(n)) << n;
    EXPECT_EQ(rectangle_wt_coefficient(-reciprocal), rectangle_wt_coefficient(n)) << n;
  }
  for (int i = 0; i < 63; ++i) {
    const auto n = static_cast<float>(1e-30 * std::pow(3.0, i));
    EXPECT_GT(rectangle_it_coefficient(n), 0.0) << n;
    EXPECT_LE(rectangle_it_coefficient(n), 1.0 / 3.0) << n;
    EXPECT_GT(rectangle_wt_coefficient(n), 0.0) << n;
    EXPECT_LE(rectangle_wt_coefficient(n), beta_limit) << n;
  }
  EXPECT_EQ(rectangle_it_coefficient(0.0F), 1.0 / 3.0);
  EXPECT_EQ(rectangle_wt_coefficient(0.0F), beta_limit);
}

TEST(Coefficients, NotANumberStaysNotANumber) {
  EXPECT_TRUE(std::isnan(rectangle_it_coefficient(nan_value)));
  EXPECT_TRUE(std::isnan(rectangle_wt_coefficient(nan_value)));
  EXPECT_TRUE(std::isnan(rectangle_it_coefficient(-nan_value)));
  EXPECT_TRUE(std::isnan(rectangle_wt_coefficient(-nan_value)));
}

// ---------------------------------------------------------------------------
// Box profile.

struct BoxCase {
  float b, h, t;
  const char* Iy;
  const char* Iz;
  const char* Wy;
  const char* Wz;
  const char* It;
  const char* Wt;
};

class BoxResults : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxResults, ShowsFiveDigits) {
  const BoxCase& k = GetParam();
  const RectangleBoxCells c = box(k.b, k.h, k.t);
  expect_shown({{"Iy", c.Iy, k.Iy}, {"Iz", c.Iz, k.Iz}, {"Wy", c.Wy, k.Wy}, {"Wz", c.Wz, k.Wz},
                {"It", c.It, k.It}, {"Wt", c.Wt, k.Wt}});
}

INSTANTIATE_TEST_SUITE_P(
    Box, BoxResults,
    ::testing::Values(BoxCase{100, 200, 10, "2.7787e+07", "8.9867e+06", "2.7787e+05", "1.7973e+05",
                              "1.9494e+07", "3.4200e+05"},
                      // 2t = b: no opening left in the bending terms.
                      BoxCase{100, 200, 50, "6.6667e+07", "1.6667e+07", "6.6667e+05", "3.3333e+05",
                              "1.8750e+07", "7.5000e+05"},
                      BoxCase{100, 200, 12, "3.2139e+07", "1.0228e+07", "3.2139e+05", "2.0457e+05",
                              "2.1896e+07", "3.9706e+05"},
                      BoxCase{60, 40, 5, "2.0750e+05", "4.0750e+05", "1.0375e+04", "1.3583e+04",
                              "3.7056e+05", "1.9250e+04"},
                      BoxCase{100, 200, 0, "0.0000e+00", "0.0000e+00", "0.0000e+00", "0.0000e+00",
                              "0.0000e+00", "0.0000e+00"},
                      // h = 0: the lever arm of Wy is 0.
                      BoxCase{100, 0, 10, "5.3333e+04", "8.5333e+05", "inf", "1.7067e+04",
                              "1.6200e+05", "-1.8000e+04"},
                      // b + h = 0: the perimeter of It is 0.
                      BoxCase{0, 0, 1, "-1.3333e+00", "-1.3333e+00", "-inf", "-inf", "inf",
                              "2.0000e+00"}));

TEST(Box, ExactValues) {
  const RectangleBoxCells c = box(100, 200, 10);
  EXPECT_EQ(c.It, 19494000.0F);  // 4 (90 190)^2 10 / 600
  EXPECT_EQ(c.Wt, 342000.0F);    // 2 (90 190) 10
  const RectangleBoxCells full = box(100, 200, 50);
  EXPECT_EQ(full.Iy, rectangle(100, 200).Iy);
  EXPECT_EQ(full.Iz, rectangle(100, 200).Iz);
  EXPECT_EQ(full.It, 18750000.0F);
  EXPECT_EQ(full.Wt, 750000.0F);
  const RectangleBoxCells none = box(100, 200, 0);
  for (const float v : {none.Iy, none.Iz, none.Wy, none.Wz, none.It, none.Wt}) EXPECT_EQ(v, 0.0F);
}

TEST(Box, LeavesTheRectangleTorsionCellsAlone) {
  RectangleBoxCells c;
  c.n = 7.0F;
  c.alpha = 8.0F;
  c.beta = 9.0F;
  c.b = 100;
  c.h = 200;
  c.t = 10;
  compute_box(c);
  EXPECT_EQ(c.n, 7.0F);
  EXPECT_EQ(c.alpha, 8.0F);
  EXPECT_EQ(c.beta, 9.0F);
}

// ---------------------------------------------------------------------------
// The family's dialogue.

class RectangleFamilyDialogue : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(RectangleFamilyDialogue, Transcript) {
  expect_family_transcript(run_rectangle_and_box, texts::rectangle_menu, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Family, RectangleFamilyDialogue,
    ::testing::Values(FamilyCase{"rectangle", 'r', "10\n20\n", transcripts::rectangle_10_20},
                      // Both numbers on one line: the second prompt is answered at once.
                      FamilyCase{"rectangle_one_line", 'r', "10 10\n",
                                 "Parametereingabe\n"
                                 "Breite b      [mm]: 10 10\n"
                                 "\nHoehe h       [mm]: "
                                 "\nIBy = 8.3333e+02[mm^4]\n"
                                 "IBz = 8.3333e+02[mm^4]\n"
                                 "WBy = 1.6667e+02[mm^3]\n"
                                 "WBz = 1.6667e+02[mm^3]\n"
                                 "\nIt = 1.4058e+03[mm^4]\n"
                                 "Wt = 2.0817e+02[mm^3]\n"},
                      // Degenerate input shows infinities and not-a-number, no message.
                      FamilyCase{"rectangle_zero", 'r', "0\n0\n",
                                 "Parametereingabe\n"
                                 "Breite b      [mm]: 0\n"
                                 "\nHoehe h       [mm]: 0\n"
                                 "\nIBy = 0.0000e+00[mm^4]\n"
                                 "IBz = 0.0000e+00[mm^4]\n"
                                 "WBy = -nan[mm^3]\n"
                                 "WBz = -nan[mm^3]\n"
                                 "\nIt = -nan[mm^4]\n"
                                 "Wt = -nan[mm^3]\n"},
                      FamilyCase{"rectangle_overflow", 'r', "1e39\n10\n",
                                 "Parametereingabe\n"
                                 "Breite b      [mm]: 1e39\n"
                                 "\nHoehe h       [mm]: 10\n"
                                 "\nIBy = inf[mm^4]\n"
                                 "IBz = inf[mm^4]\n"
                                 "WBy = inf[mm^3]\n"
                                 "WBz = -nan[mm^3]\n"
                                 "\nIt = inf[mm^4]\n"
                                 "Wt = inf[mm^3]\n"},
                      FamilyCase{"box", 'k', "100\n200\n10\n", transcripts::box_100_200_10},
                      // The wall thickness reads "%f, ": after "12," it waits past the
                      // blank line for the 7, which stays for the next prompt.
                      FamilyCase{"box_comma", 'k', "100\n200\n12,\n\n7\n", transcripts::box_comma_12},
                      FamilyCase{"box_zero_perimeter", 'k', "0\n0\n1\n",
                                 "Parametereingabe\n"
                                 "Breite   b[mm]: 0\n"
                                 "\n"
                                 "Hoehe   h[mm]: 0\n"
                                 "\n"
                                 "Profildicke [mm]: 1\n"
                                 "\nIy = -1.3333e+00[mm^4]\n"
                                 "Iz = -1.3333e+00[mm^4]\n"
                                 "W um y = -inf[mm^3]\n"
                                 "W um z = -inf[mm^3]\n"
                                 "It = inf[mm^4]\n"
                                 "Wt = 2.0000e+00[mm^3]\n"},
                      // Keys that choose nothing: the menu alone, no input read.
                      FamilyCase{"back", 'z', "10\n", ""},
                      FamilyCase{"end", 'q', "10\n", ""},
                      FamilyCase{"upper_r", 'R', "10\n", ""},
                      FamilyCase{"upper_k", 'K', "10\n", ""},
                      FamilyCase{"other", 'x', "10\n", ""},
                      FamilyCase{"profile_key", 'd', "10\n", ""}),
    testing::CaseName());

TEST(RectangleFamily, KeysWithoutACharacterChooseNothing) {
  for (const int key : {0, -1, 3, 27, 'r' + 128}) {
    ScriptedConsole console(std::vector<int>{key}, "10\n20\n");
    Session s(console);
    s.cells.rectangle_box.Iy = 5.0F;
    run_rectangle_and_box(s);
    EXPECT_EQ(console.transcript(), texts::rectangle_menu) << key;
    EXPECT_EQ(s.last_key, key);
    EXPECT_EQ(s.cells.rectangle_box.Iy, 5.0F) << key;
  }
}

TEST(RectangleFamily, CellsHoldTheLastCalculation) {
  ScriptedConsole console("r", "10\n20\n");
  Session s(console);
  run_rectangle_and_box(s);
  const RectangleBoxCells& c = s.cells.rectangle_box;
  EXPECT_EQ(c.b, 10.0F);
  EXPECT_EQ(c.h, 20.0F);
  EXPECT_EQ(c.n, 2.0F);
  EXPECT_EQ(c.It, rectangle(10, 20).It);
  EXPECT_EQ(c.Wt, rectangle(10, 20).Wt);
}

// Whole sessions: a box whose wall thickness line leaves a number for the
// rectangle that follows; then "z" and the end.
TEST(RectangleFamily, WholeSessionCarriesTheCommaRest) {
  ScriptedConsole console("bkkxkrxkzq", "100\n200\n12,\n\n7\n20\n");
  EXPECT_EQ(run_dialogue(console), 0);
  const std::string expected = texts::title + texts::profile_menu + texts::rectangle_menu +
                               transcripts::box_comma_12 + texts::again + texts::profile_menu +
                               texts::rectangle_menu + transcripts::rectangle_rest_7_20 + texts::again +
                               texts::profile_menu + texts::rectangle_menu + texts::profile_menu;
  EXPECT_EQ(console.transcript(), expected);
  EXPECT_EQ(console.keys_left(), 0U);
}

TEST(RectangleFamily, WholeSessionEndsAtTheSubmenu) {
  ScriptedConsole console("bkq", "");
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_EQ(console.transcript(), texts::title + texts::profile_menu + texts::rectangle_menu);
}

TEST(RectangleFamily, WholeSessionOtherKeyLeadsToTheContinuePrompt) {
  ScriptedConsole console("bkRqq", "");
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_EQ(console.transcript(), texts::title + texts::profile_menu + texts::rectangle_menu +
                                      texts::again + texts::profile_menu);
}

// The series written the plain way: every term tanh(k pi n / 2) / k^5 until
// one no longer changes the sum. The program takes shortcuts (no tanh once it
// is 1, the reciprocals of k^5 from a table) that must give the very same
// double.
double plain_alpha(double n) {
  const double pi = 3.141592653589793;
  const auto pow4 = [](double x) { return (x * x) * (x * x); };
  double sum = 0;
  for (long i = 1;; i += 2) {
    const auto k = static_cast<double>(i);
    const double next = sum + std::tanh(k * pi * n / 2.0) / (pow4(k) * k);
    if (next == sum) break;
    sum = next;
  }
  return (1.0 / 3.0) * (1.0 - 192.0 / (pow4(pi) * pi * n) * sum);
}

TEST(RectangleSeries, ShortcutsGiveTheSameDoublesAsThePlainSum) {
  std::vector<float> ratios = {1.0F, 1.5F, 2.0F, 3.0F, 4.0F, 10.0F, 1e3F, 1e7F, 3e38F};
  float n = 1.0F;
  for (int i = 0; i < 400 && n < 200.0F; ++i) {
    ratios.push_back(n);
    n *= 1.0137F;
  }
  for (const float n : ratios) {
    EXPECT_EQ(rectangle_it_coefficient(n), plain_alpha(n)) << n;
  }
}

}  // namespace
}  // namespace korvan
