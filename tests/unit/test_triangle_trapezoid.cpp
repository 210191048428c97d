// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Triangle and trapezoid: the calculations and the family's dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/result_format.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/families/rectangle_box.hpp"
#include "dialogue/families/triangle_trapezoid.hpp"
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

// As a dimension, infinity shows which factors take part in a result: multiplied by 0 or divided
// by infinity it becomes NaN, and a result that stays finite did not use it.
constexpr float inf = std::numeric_limits<float>::infinity();

// Widening a float to double is exact, so the text shows the single-precision result itself and
// adds no rounding before the digits are cut.
std::string shown(float value) { return format_e4(static_cast<double>(value)); }

// The calculation works in place on the cells: the inputs have to be set before the call, and the
// results come back in the same struct. Each call starts from fresh cells, so nothing carries over
// from one case to the next.
TriangleTrapezoidCells triangle(float b, float h) {
  TriangleTrapezoidCells c;
  c.b = b;
  c.h = h;
  compute_triangle(c);
  return c;
}

// The trapezoid's height has its own cell, trapezoid_h; the triangle's h is not set here. e is
// stored with the other inputs, although no result depends on it.
TriangleTrapezoidCells trapezoid(float b1, float b2, float h, float e = 0) {
  TriangleTrapezoidCells c;
  c.b1 = b1;
  c.b2 = b2;
  c.trapezoid_h = h;
  c.e = e;
  compute_trapezoid(c);
  return c;
}

// ---------------------------------------------------------------------------
// Triangle.

struct TriangleCase {
  // Widths and heights are numbers, the expected results texts with four decimals and an exponent.
  // As texts, NaN and infinity can be listed like any other result, whereas a NaN compared as a
  // number equals nothing, not even itself.
  float b, h;
  const char* Iy;
  const char* Iz;
  const char* Wy;
  const char* Wz;
  const char* It;
  const char* Wt;
};

class TriangleResults : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleResults, ShowsFiveDigits) {
  const TriangleCase& k = GetParam();
  const TriangleTrapezoidCells c = triangle(k.b, k.h);
  expect_shown({{"Iy", c.Iy, k.Iy}, {"Iz", c.Iz, k.Iz}, {"Wy", c.Wy, k.Wy}, {"Wz", c.Wz, k.Wz},
                {"It", c.It, k.It}, {"Wt", c.Wt, k.Wt}});
}

// The first row agrees with b h^3 / 36, h b^3 / 48, b h^2 / 24, h b^2 / 24, b^4 / 46.19 and b^3 /
// 20; for 30 x 40 the torsion constant is 810000 / 46.19 = 17536.26. With b = -30 the odd powers
// of b turn negative while Wz (b^2) and It (b^4) stay positive. Infinite b with h = 0 gives
// infinity times 0, hence NaN, in the four results that contain h; It and Wt have no h and stay
// infinite. The expected "-nan" fixes the sign of the NaN too.
INSTANTIATE_TEST_SUITE_P(
    Triangle, TriangleResults,
    ::testing::Values(
        // 46.19 as the divisor of It shows 1.7536e+04; 80/sqrt(3) would show 1.7537e+04.
        TriangleCase{30, 40, "5.3333e+04", "2.2500e+04", "2.0000e+03", "1.5000e+03", "1.7536e+04",
                     "1.3500e+03"},
        // Only the height changed: It and Wt stay.
        TriangleCase{30, 10, "8.3333e+02", "5.6250e+03", "1.2500e+02", "3.7500e+02", "1.7536e+04",
                     "1.3500e+03"},
        TriangleCase{0, 0, "0.0000e+00", "0.0000e+00", "0.0000e+00", "0.0000e+00", "0.0000e+00",
                     "0.0000e+00"},
        TriangleCase{-30, 40, "-5.3333e+04", "-2.2500e+04", "-2.0000e+03", "1.5000e+03",
                     "1.7536e+04", "-1.3500e+03"},
        TriangleCase{inf, 1, "inf", "inf", "inf", "inf", "inf", "inf"},
        TriangleCase{inf, 0, "-nan", "-nan", "-nan", "-nan", "inf", "inf"}));

// Exact equality of floats, stricter than the five shown digits: a change in the order of
// operations or in the precision of an intermediate value can pass the table above and still fail
// here. 53333.332F is the single-precision value nearest to 160000 / 3.
TEST(Triangle, StatedValues) {
  const TriangleTrapezoidCells c = triangle(30, 40);
  EXPECT_EQ(c.Iy, 53333.332F);
  EXPECT_EQ(c.Iz, 22500.0F);
  EXPECT_EQ(c.Wy, 2000.0F);
  EXPECT_EQ(c.Wz, 1500.0F);
  EXPECT_EQ(c.It, 17536.264F);
  EXPECT_EQ(c.Wt, 1350.0F);
}

TEST(Triangle, TorsionDoesNotDependOnTheHeight) {
  const TriangleTrapezoidCells reference = triangle(30, 40);
  // Zero and infinity are the telling heights: even a factor h that cancels, such as h / h, would
  // turn the result into NaN, and NaN fails the comparison.
  for (const float h : {0.0F, 1.0F, 25.98F, 1000.0F, -5.0F, inf}) {
    const TriangleTrapezoidCells c = triangle(30, h);
    EXPECT_EQ(c.It, reference.It) << h;
    EXPECT_EQ(c.Wt, reference.Wt) << h;
  }
}

// The moduli are the moments over the fibre distances: 2h/3 to the apex, b/2
// to the corners of the base.
TEST(Triangle, ModuliAreMomentsOverFibreDistances) {
  // For 30 x 40 the distances are 26.67 and 15, so 53333.33 / 26.67 = 2000 and 22500 / 15 = 1500.
  // The quotient is formed in double and rounded once to float; EXPECT_FLOAT_EQ then allows four
  // units in the last place, since Iy and Iz were already rounded.
  for (const auto& [b, h] :
       std::vector<std::pair<float, float>>{{30, 40}, {7, 3}, {12.5F, 80}, {100, 0.5F}}) {
    const TriangleTrapezoidCells c = triangle(b, h);
    EXPECT_FLOAT_EQ(c.Wy, static_cast<float>(static_cast<double>(c.Iy) / (2.0 * h / 3.0)))
        << b << " " << h;
    EXPECT_FLOAT_EQ(c.Wz, static_cast<float>(static_cast<double>(c.Iz) / (b / 2.0)))
        << b << " " << h;
  }
}

// ---------------------------------------------------------------------------
// Trapezoid.

struct TrapezoidCase {
  // Only Iy and Wy are listed, because the trapezoid's calculation leaves the other result cells
  // untouched.
  float b1, b2, h;
  const char* Iy;
  const char* Wy;
};

class TrapezoidResults : public ::testing::TestWithParam<TrapezoidCase> {};

TEST_P(TrapezoidResults, ShowsFiveDigits) {
  const TrapezoidCase& k = GetParam();
  const TriangleTrapezoidCells c = trapezoid(k.b1, k.b2, k.h);
  expect_shown({{"Iy", c.Iy, k.Iy}, {"Wy", c.Wy, k.Wy}});
}

// The rows agree with Iy = h^3 / 36 * q / (b1 + b2) and Wy = h^2 / 12 * q / (2 * wide + narrow),
// where q = b1^2 + 4 b1 b2 + b2^2. For 60, 30, 40, q is 11700: 1777.78 * 130 = 231111 and 133.33 *
// 78 = 10400. For 50 and -50, q is -5000: Iy divides it by 0, but Wy divides by 2 * 50 - 50 = 50
// and stays finite, 75 * -100 = -7500. Two sides of 0 give 0 / 0, and an infinite side gives
// infinity over infinity, both NaN.
INSTANTIATE_TEST_SUITE_P(Trapezoid, TrapezoidResults,
                         ::testing::Values(TrapezoidCase{60, 30, 40, "2.3111e+05", "1.0400e+04"},
                                           TrapezoidCase{30, 60, 40, "2.3111e+05", "1.0400e+04"},
                                           // A side of 0 is the triangle.
                                           TrapezoidCase{50, 0, 30, "3.7500e+04", "1.8750e+03"},
                                           TrapezoidCase{0, 50, 30, "3.7500e+04", "1.8750e+03"},
                                           // Equal sides are the rectangle: b h^2 / 6.
                                           TrapezoidCase{50, 50, 30, "1.1250e+05", "7.5000e+03"},
                                           TrapezoidCase{40, 20, 30, "6.5000e+04", "3.9000e+03"},
                                           TrapezoidCase{0, 0, 30, "-nan", "-nan"},
                                           TrapezoidCase{50, 30, 0, "0.0000e+00", "0.0000e+00"},
                                           // b1 + b2 = 0 divides Iy by 0.
                                           TrapezoidCase{50, -50, 30, "-inf", "-7.5000e+03"},
                                           TrapezoidCase{inf, 1, 1, "-nan", "-nan"}));

TEST(Trapezoid, StatedValues) {
  // Both orders of the sides must give the same bits, not just the same shown digits: the section
  // is only turned upside down, and Wy belongs to the farther fibre either way.
  for (const auto& [b1, b2] : std::vector<std::pair<float, float>>{{60, 30}, {30, 60}}) {
    const TriangleTrapezoidCells c = trapezoid(b1, b2, 40);
    EXPECT_EQ(c.Iy, 231111.11F);
    EXPECT_EQ(c.Wy, 10400.0F);
  }
  EXPECT_EQ(trapezoid(50, 0, 30).Iy, 37500.0F);
  EXPECT_EQ(trapezoid(50, 0, 30).Wy, 1875.0F);
  EXPECT_EQ(trapezoid(50, 50, 30).Iy, 112500.0F);
  EXPECT_EQ(trapezoid(50, 50, 30).Wy, 7500.0F);
}

// Iy and W um y against the section built up from the base: the moment about
// the wide side, the centroid, and the modulus of the fibre farther from it.
TEST(Trapezoid, MatchesTheSectionBuiltUpFromItsBase) {
  const std::vector<std::vector<float>> cases{{60, 30, 40}, {30, 60, 40}, {100, 1, 10},
                                              {10, 9, 200}, {1, 100, 3},  {25.4F, 12.7F, 50.8F}};
  for (const auto& k : cases) {
    const double b1 = k[0];
    const double b2 = k[1];
    const double h = k[2];
    // Sorting the sides puts the wide one at the base whichever way round they were given, so one
    // derivation serves both orders.
    const double wide = std::max(b1, b2);
    const double narrow = std::min(b1, b2);
    const double area = (wide + narrow) * h / 2.0;
    const double centroid =
        h * (wide + 2.0 * narrow) / (3.0 * (wide + narrow));  // from the wide side
    // At height z the width is wide + (narrow - wide) * z / h; integrating it times z^2 from 0 to
    // h gives these two terms. For 60, 30, 40 they are 1280000 - 480000 = 800000. The
    // parallel-axis step below takes off 1800 * 17.78^2, about 568889, and leaves 231111.
    const double about_wide_side = wide * h * h * h / 3.0 + (narrow - wide) * h * h * h / 4.0;
    const double iy = about_wide_side - area * centroid * centroid;
    // With the wide side as base the centroid lies at half the height or below, so the farther
    // fibre is the one on the narrow side: 40 - 17.78 = 22.22, and 231111 / 22.22 = 10400.
    const double farther = std::max(centroid, h - centroid);
    const TriangleTrapezoidCells c = trapezoid(k[0], k[1], k[2]);
    // The tolerance is relative because the moments of these cases run from about 77 to over 6
    // million. One part in a million leaves room for a few single-precision roundings, but not for
    // a wrong term.
    EXPECT_NEAR(c.Iy, iy, 1e-6 * iy) << b1 << " " << b2 << " " << h;
    EXPECT_NEAR(c.Wy, iy / farther, 1e-6 * iy / farther) << b1 << " " << b2 << " " << h;
  }
}

// Two separate calculations are compared by their shown digits, as their formulas may round
// differently in the last bits. For 50 x 30 both come to 50 * 30^3 / 12 = 112500.
TEST(Trapezoid, EqualSidesAgreeWithTheRectangle) {
  for (const auto& [b, h] :
       std::vector<std::pair<float, float>>{{50, 30}, {10, 20}, {7, 3}, {1000, 0.25F}}) {
    RectangleBoxCells r;
    r.b = b;
    r.h = h;
    compute_rectangle(r);
    const TriangleTrapezoidCells t = trapezoid(b, b, h);
    EXPECT_EQ(shown(t.Iy), shown(r.Iy)) << b << " " << h;
    EXPECT_EQ(shown(t.Wy), shown(r.Wy)) << b << " " << h;
  }
}

// With b2 = 0 the trapezoid's formulas reduce to b h^3 / 36 and b h^2 / 24, so 50 x 30 gives 37500
// and 1875 by either calculation. The comparison stops at the shown digits, because the last bits
// may differ.
TEST(Trapezoid, NoSecondSideIsTheTriangle) {
  for (const auto& [b, h] :
       std::vector<std::pair<float, float>>{{50, 30}, {30, 40}, {7, 3}, {12.5F, 80}}) {
    const TriangleTrapezoidCells tri = triangle(b, h);
    const TriangleTrapezoidCells trap = trapezoid(b, 0, h);
    EXPECT_EQ(shown(trap.Iy), shown(tri.Iy)) << b << " " << h;
    EXPECT_EQ(shown(trap.Wy), shown(tri.Wy)) << b << " " << h;
  }
}

TEST(Trapezoid, DistanceETakesNoPart) {
  const TriangleTrapezoidCells a = trapezoid(60, 30, 40, 0);
  // Infinity would spoil a result even through a term multiplied by 0. The last check in the loop
  // makes sure that e is ignored rather than cleared or altered.
  for (const float e : {5.0F, -3.0F, 1e30F, inf}) {
    const TriangleTrapezoidCells c = trapezoid(60, 30, 40, e);
    EXPECT_EQ(c.Iy, a.Iy);
    EXPECT_EQ(c.Wy, a.Wy);
    EXPECT_EQ(c.e, e);
  }
}

TEST(Trapezoid, LeavesTheTriangleOnlyCellsAlone) {
  // Every cell gets a different value, so that a swap between two of them shows as well as an
  // overwrite. h = 6 beside trapezoid_h = 40 also shows that the two heights are kept apart.
  TriangleTrapezoidCells c;
  c.Iz = 1;
  c.Wz = 2;
  c.It = 3;
  c.Wt = 4;
  c.b = 5;
  c.h = 6;
  c.b1 = 60;
  c.b2 = 30;
  c.trapezoid_h = 40;
  compute_trapezoid(c);
  EXPECT_EQ(c.Iz, 1.0F);
  EXPECT_EQ(c.Wz, 2.0F);
  EXPECT_EQ(c.It, 3.0F);
  EXPECT_EQ(c.Wt, 4.0F);
  EXPECT_EQ(c.b, 5.0F);
  EXPECT_EQ(c.h, 6.0F);
}

// ---------------------------------------------------------------------------
// The family's dialogue.

class TriangleFamilyDialogue : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(TriangleFamilyDialogue, Transcript) {
  expect_family_transcript(run_triangle_and_trapezoid, texts::triangle_menu, GetParam());
}

// The last text of a case is what follows the menu; it is empty where the key starts no
// calculation, which includes the capitals D and T. In "triangle_overflow" -1e39 is beyond the
// range of a float and acts as minus infinity: results with an odd power of b show -inf, those
// with b^2 or b^4 show inf. In "trapezoid_comma" the 9 only ends the wait after the comma and does
// not become part of e.
INSTANTIATE_TEST_SUITE_P(
    Family, TriangleFamilyDialogue,
    ::testing::Values(FamilyCase{"triangle", 'd', "30\n40\n", transcripts::triangle_30_40},
                      FamilyCase{"trapezoid", 't', "60\n30\n40\n5\n",
                                 "Parametereingabe\n"
                                 "Breite b1 [mm]: 60\n"
                                 "\n"
                                 "Breite b2 [mm]: 30\n"
                                 "\n"
                                 "Hoehe h   [mm]: 40\n"
                                 "\n"
                                 "Abstand e [mm]: 5\n"
                                 "\nIy = 2.3111e+05[mm^4]\n"
                                 "W um y = 1.0400e+04[mm^3]\n"},
                      // e reads "%f, ": after "5," it waits past the blank line.
                      FamilyCase{"trapezoid_comma", 't', "50\n50\n30\n5,\n\n9\n",
                                 "Parametereingabe\n"
                                 "Breite b1 [mm]: 50\n"
                                 "\n"
                                 "Breite b2 [mm]: 50\n"
                                 "\n"
                                 "Hoehe h   [mm]: 30\n"
                                 "\n"
                                 "Abstand e [mm]: 5,\n"
                                 "\n"
                                 "9\n"
                                 "\nIy = 1.1250e+05[mm^4]\n"
                                 "W um y = 7.5000e+03[mm^3]\n"},
                      FamilyCase{"trapezoid_zero", 't', "0\n0\n30\n1\n",
                                 "Parametereingabe\n"
                                 "Breite b1 [mm]: 0\n"
                                 "\n"
                                 "Breite b2 [mm]: 0\n"
                                 "\n"
                                 "Hoehe h   [mm]: 30\n"
                                 "\n"
                                 "Abstand e [mm]: 1\n"
                                 "\nIy = -nan[mm^4]\n"
                                 "W um y = -nan[mm^3]\n"},
                      FamilyCase{"triangle_overflow", 'd', "-1e39\n1\n",
                                 "Parametereingabe\n"
                                 "Breite b        [mm]: -1e39\n"
                                 "\n"
                                 "Hoehe h         [mm]: 1\n"
                                 "\n"
                                 "\nIy = -inf[mm^4]\n"
                                 "Iz = -inf[mm^4]\n"
                                 "W um y = -inf[mm^3]\n"
                                 "W um z = inf\n"
                                 "It = inf[mm^4]\n"
                                 "Wt = -inf[mm^3]\n"},
                      FamilyCase{"back", 'z', "1\n", ""},
                      FamilyCase{"end", 'q', "1\n", ""},
                      FamilyCase{"upper_d", 'D', "1\n", ""},
                      FamilyCase{"upper_t", 'T', "1\n", ""},
                      FamilyCase{"other", 'x', "1\n", ""},
                      FamilyCase{"profile_key", 'k', "1\n", ""}),
    testing::CaseName());

TEST(TriangleFamily, KeysWithoutACharacterChooseNothing) {
  // Such keys must be compared as whole ints: 'd' + 128 would become 'd' if it were cut to seven
  // bits. They are passed as a vector of ints because -1 and 228 are no plain characters.
  for (const int key : {0, -1, 3, 27, 'd' + 128}) {
    ScriptedConsole console(std::vector<int>{key}, "30\n40\n");
    Session s(console);
    // A marker value: the console has 30 and 40 ready, so a key wrongly taken for the triangle
    // would replace the 5 with 53333.
    s.cells.triangle_trapezoid.Iy = 5.0F;
    run_triangle_and_trapezoid(s);
    EXPECT_EQ(console.transcript(), texts::triangle_menu) << key;
    // The key is remembered even when it chooses nothing, in full and unchanged.
    EXPECT_EQ(s.last_key, key);
    EXPECT_EQ(s.cells.triangle_trapezoid.Iy, 5.0F) << key;
  }
}

TEST(TriangleFamily, TrapezoidKeepsE) {
  // The height typed here lands in trapezoid_h, and e stays in the session's cells after the run
  // although it affects no result.
  ScriptedConsole console("t", "60\n30\n40\n2.5\n");
  Session s(console);
  run_triangle_and_trapezoid(s);
  EXPECT_EQ(s.cells.triangle_trapezoid.e, 2.5F);
  EXPECT_EQ(s.cells.triangle_trapezoid.trapezoid_h, 40.0F);
}

// A whole session: the rest of the trapezoid's e line ("5, 30") answers the
// triangle's first prompt; "D" computes nothing; "z" goes straight back.
TEST(TriangleFamily, WholeSession) {
  // One key answers each screen: b the title, d the profile menu, then t, d, D or z the submenu,
  // and x the question that follows a choice. D still leads to that question, while z skips it and
  // shows the profile menu again, where q ends the run.
  ScriptedConsole console("bdtxddxdDxdzq", "60\n30\n40\n5, 30\n40\n");
  EXPECT_EQ(run_dialogue(console), 0);
  const std::string expected = texts::title + texts::profile_menu + texts::triangle_menu +
                               transcripts::trapezoid_rest_30 + texts::again + texts::profile_menu +
                               texts::triangle_menu + transcripts::triangle_rest_30_40 + texts::again +
                               texts::profile_menu + texts::triangle_menu + texts::again +
                               texts::profile_menu + texts::triangle_menu + texts::profile_menu;
  EXPECT_EQ(console.transcript(), expected);
  // Equal texts alone would not show a key left unread at the end.
  EXPECT_EQ(console.keys_left(), 0U);
}

TEST(TriangleFamily, WholeSessionEndsAtTheSubmenu) {
  // q at the submenu ends the whole dialogue with result 0: neither the question about another run
  // nor the profile menu appears after it, unlike with z.
  ScriptedConsole console("bdq", "");
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_EQ(console.transcript(), texts::title + texts::profile_menu + texts::triangle_menu);
}

}  // namespace
}  // namespace korvan
