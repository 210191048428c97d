// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Torsion of thin-walled open profiles: It, tmax and Wt, the six profiles of
// the submenu and whole sessions through the dialogue.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/families/thin_walled_torsion.hpp"
#include "dialogue/session.hpp"
#include "support/case_name.hpp"
#include "support/expected_texts.hpp"
#include "support/family_dialogue.hpp"
#include "support/scripted_console.hpp"
#include "support/shown_results.hpp"

namespace korvan {
namespace {

using korvan::testing::FamilyCase;
using korvan::testing::ScriptedConsole;
using korvan::testing::expect_shown;
using korvan::testing::SessionCase;
using korvan::testing::expect_family_transcript;
using korvan::testing::expect_session_transcript;
namespace texts = korvan::testing::texts;

// Stricter than ==: it tells 0.0 from -0.0, and it accepts a not-a-number that has the very same
// bits, which == would reject.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Fills just the inputs. The third wall defaults to zero, so two-wall cases can leave it out.
TorsionCells walls(float h1, float t1, float h2, float t2, float h3 = 0, float t3 = 0) {
  TorsionCells c;
  c.h1 = h1;
  c.t1 = t1;
  c.h2 = h2;
  c.t2 = t2;
  c.h3 = h3;
  c.t3 = t3;
  return c;
}

// ---------------------------------------------------------------------------
// The pure computation.

struct TorsionCase {
  const char* name;
  // The factor applied to the sum of h * t^3 / 3 over the walls. For the T case that is 1.12 *
  // (100 * 1000 + 90 * 512) / 3 = 54536.53, and divided by the largest thickness, 10, it gives the
  // expected Wt of 5453.65.
  float eta;
  int walls;
  TorsionCells in;
  float It, tmax, Wt;  // exact single-precision results
  // The same three results as they are shown to the user, with four decimals and an exponent.
  const char* It_text;
  const char* tmax_text;
  const char* Wt_text;
};

// Makes gtest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const TorsionCase& c, std::ostream* os) { *os << c.name; }

class TorsionComputeTest : public ::testing::TestWithParam<TorsionCase> {};

TEST_P(TorsionComputeTest, GivesTheExactResults) {
  const TorsionCase& p = GetParam();
  // A copy, because the computation writes its results, and for two walls also the zeroed third
  // wall, into the cells it is given.
  TorsionCells c = p.in;
  compute_thin_walled_torsion(c, p.eta, p.walls);
  EXPECT_TRUE(same_bits(c.It, p.It)) << c.It;
  EXPECT_TRUE(same_bits(c.tmax, p.tmax)) << c.tmax;
  // Two not-a-number values can differ in sign and payload bits, so same_bits would be too strict
  // against NAN. The sign is expected in the shown text instead, "-nan".
  if (std::isnan(p.Wt)) {
    EXPECT_TRUE(std::isnan(c.Wt)) << c.Wt;
  } else {
    EXPECT_TRUE(same_bits(c.Wt, p.Wt)) << c.Wt;
  }
  expect_shown({{"It", c.It, p.It_text}, {"tmax", c.tmax, p.tmax_text}, {"Wt", c.Wt, p.Wt_text}});
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TorsionComputeTest,
    ::testing::Values(
        TorsionCase{"T", 1.12F, 2, walls(100, 10, 90, 8), 54536.53515625F, 10.0F, 5453.6533203125F,
                    "5.4537e+04", "1.0000e+01", "5.4537e+03"},
        // Just below 720500: eta is 1.31 as held in single precision.
        TorsionCase{"I", 1.31F, 3, walls(200, 15, 300, 10, 200, 15), 720499.9375F, 15.0F,
                    48033.328125F, "7.2050e+05", "1.5000e+01", "4.8033e+04"},
        TorsionCase{"U", 1.12F, 3, walls(80, 6, 100, 12, 80, 6), 77414.3984375F, 12.0F,
                    6451.19970703125F, "7.7414e+04", "1.2000e+01", "6.4512e+03"},
        // Wall 3 strictly the thickest.
        TorsionCase{"UThickThirdWall", 1.12F, 3, walls(80, 6, 100, 8, 80, 9), 47338.66796875F, 9.0F,
                    5259.85205078125F, "4.7339e+04", "9.0000e+00", "5.2599e+03"},
        // Two walls: old values of wall 3 take no part.
        TorsionCase{"TWithStaleThirdWall", 1.12F, 2, walls(100, 10, 90, 8, 500, 50),
                    54536.53515625F, 10.0F, 5453.6533203125F, "5.4537e+04", "1.0000e+01",
                    "5.4537e+03"},
        TorsionCase{"AllZero", 1.17F, 2, walls(0, 0, 0, 0), 0.0F, 0.0F, NAN, "0.0000e+00",
                    "0.0000e+00", "-nan"},
        // Negative thicknesses: negative cubes, and the zero t3 of a two-wall
        // profile is the largest thickness, so Wt is infinite.
        TorsionCase{"NegativeThicknesses", 0.99F, 2, walls(100, -10, 90, -8), -48206.40234375F,
                    0.0F, -INFINITY, "-4.8206e+04", "0.0000e+00", "-inf"}),
    testing::CaseName());

// The same cells are computed twice with just the wall count changed. A count of 2 overwrites h3
// and t3 with zero, while a count of 3 keeps them and lets t3 = 50 become tmax.
TEST(TorsionCompute, TwoWallsSetTheThirdWallToZero) {
  TorsionCells c = walls(100, 10, 90, 8, 500, 50);
  compute_thin_walled_torsion(c, 1.12F, 2);
  EXPECT_EQ(c.h3, 0.0F);
  EXPECT_EQ(c.t3, 0.0F);
  TorsionCells three = walls(100, 10, 90, 8, 500, 50);
  compute_thin_walled_torsion(three, 1.12F, 3);
  EXPECT_EQ(three.h3, 500.0F);
  EXPECT_EQ(three.t3, 50.0F);
  EXPECT_EQ(three.tmax, 50.0F);
}

TEST(TorsionCompute, RunningSumStaysInDoublePrecision) {
  // Walls 1 and 2 each exceed the single-precision range and cancel exactly;
  // wall 3 is what remains: S = 3.
  TorsionCells c = walls(3e9F, 1e10F, -3e9F, 1e10F, 3, 1);
  // Each of the first two walls contributes 3e39 in size, above the float limit of about 3.4e38;
  // in single precision they would become infinities and their sum not-a-number. They also have to
  // cancel before wall 3 is added, since even a double cannot hold 3e39 + 3 and the 3 would be
  // lost. What remains is 1.12 * 3 / 3 = 1.12, and 1.12 / 1e10 for Wt.
  compute_thin_walled_torsion(c, 1.12F, 3);
  EXPECT_FLOAT_EQ(c.It, 1.12F);
  EXPECT_EQ(c.tmax, 1e10F);
  EXPECT_FLOAT_EQ(c.Wt, 1.12e-10F);
}

// tmax by the three comparisons, not by a plain maximum: for equal values the
// first wins (visible on the sign of zero), and a comparison with not-a-number
// is false.
struct ThicknessCase {
  float t1, t2, t3;
  int wall;  // 1, 2 or 3: which thickness becomes tmax
};

class LargestThicknessTest : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(LargestThicknessTest, PicksTheWallOfTheComparisons) {
  const ThicknessCase& p = GetParam();
  // The heights and the factor play no part in choosing tmax, so any values would do. The count of
  // 3 matters, because a count of 2 would zero t3 first.
  TorsionCells c = walls(1, p.t1, 1, p.t2, 1, p.t3);
  compute_thin_walled_torsion(c, 1.31F, 3);
  const float expected = p.wall == 1 ? p.t1 : p.wall == 2 ? p.t2 : p.t3;
  // Bits are compared so that picking the wrong one of two zeros with different signs fails. When
  // the chosen thickness is not-a-number, any not-a-number is accepted.
  EXPECT_TRUE(same_bits(c.tmax, expected) || (std::isnan(c.tmax) && std::isnan(expected)))
      << p.t1 << " " << p.t2 << " " << p.t3 << " gave " << c.tmax;
}

// Ties go to the earlier wall: 2, 1, 2 picks wall 1 and 1, 2, 2 picks wall 2. With a not-a-number
// among the thicknesses these cases end at wall 3, whichever wall holds it: NAN, 5, 1 gives 1
// although 5 is larger, which neither std::max nor std::fmax over the three would give.
INSTANTIATE_TEST_SUITE_P(
    Orders, LargestThicknessTest,
    ::testing::Values(ThicknessCase{3, 2, 1, 1}, ThicknessCase{3, 1, 2, 1},
                      ThicknessCase{1, 3, 2, 2}, ThicknessCase{2, 3, 1, 2},
                      ThicknessCase{1, 2, 3, 3}, ThicknessCase{2, 1, 3, 3},
                      ThicknessCase{2, 2, 1, 1}, ThicknessCase{2, 1, 2, 1},
                      ThicknessCase{1, 2, 2, 2}, ThicknessCase{2, 2, 2, 1},
                      ThicknessCase{-0.0F, 0.0F, 0.0F, 1}, ThicknessCase{0.0F, -0.0F, -0.0F, 1},
                      ThicknessCase{-1, 0.0F, -0.0F, 2}, ThicknessCase{-3, -2, -1, 3},
                      ThicknessCase{NAN, 5, 1, 3}, ThicknessCase{1, NAN, 0.5F, 3},
                      ThicknessCase{5, 1, NAN, 3}, ThicknessCase{1, 5, NAN, 3},
                      ThicknessCase{INFINITY, 5, 1, 1}));

// ---------------------------------------------------------------------------
// The six profiles of the submenu: shape factor and wall count per key.

struct ProfileCase {
  // An int, as the scripted console takes its keys as a vector of int.
  int key;
  bool three_walls;
  float It;  // walls 100 x 10, 90 x 8 and (for three walls) 50 x 4
  float Wt;
};

class TorsionProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(TorsionProfileTest, UsesItsShapeFactorAndWalls) {
  const ProfileCase& p = GetParam();
  // The script offers six numbers for every profile. A two-wall profile must ask for four and
  // leave 50 and 4 unread, which the missing h3 prompt and the zeroed third wall confirm.
  ScriptedConsole console(std::vector<int>{p.key}, "100\n10\n90\n8\n50\n4\n", false);
  Session s(console);
  run_thin_walled_torsion(s);
  EXPECT_EQ(s.last_key, p.key);
  EXPECT_EQ(s.cells.torsion.It, p.It);
  EXPECT_EQ(s.cells.torsion.tmax, 10.0F);
  EXPECT_EQ(s.cells.torsion.Wt, p.Wt);
  EXPECT_EQ(console.transcript().find("Parameter h3") != std::string::npos, p.three_walls);
  EXPECT_EQ(s.cells.torsion.h3, p.three_walls ? 50.0F : 0.0F);
  EXPECT_EQ(s.cells.torsion.t3, p.three_walls ? 4.0F : 0.0F);
}

// All profiles share the same walls, so the results differ just by factor and wall count. Two
// walls sum to 146080 / 3 and three to 149280 / 3 = 49760; key u gives 1.12 * 49760 = 55731.2 and
// key i gives 1.31 * 49760 = 65185.6. A swapped factor or wall count therefore shows up in It.
INSTANTIATE_TEST_SUITE_P(
    Keys, TorsionProfileTest,
    ::testing::Values(ProfileCase{'l', false, 48206.40234375F, 4820.64013671875F},
                      ProfileCase{'u', true, 55731.19921875F, 5573.1201171875F},
                      ProfileCase{'t', false, 54536.53515625F, 5453.6533203125F},
                      ProfileCase{'i', true, 65185.59765625F, 6518.5595703125F},
                      ProfileCase{'p', true, 64190.3984375F, 6419.0400390625F},
                      ProfileCase{'k', false, 56971.19921875F, 5697.1201171875F}));

// ---------------------------------------------------------------------------
// Transcripts of the family.

// The worked T after the menu: prompts, echo and results.
const std::string kTorsionT =
    "Parametereingabe\n"
    "Parameter h1 [mm]: 100\n"
    "\nParameter t1 [mm]: 10\n"
    "\nParameter h2 [mm]: 90\n"
    "\nParameter t2 [mm]: 8\n"
    "\nIt =  5.4537e+04[mm^4]\n"
    "tmax = 1.0000e+01[mm]\n"
    "Wt =  5.4537e+03[mm^3]\n";

class TorsionFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(TorsionFamilyTest, TranscriptIsExact) {
  // No calculation changes the last key.
  expect_family_transcript(run_thin_walled_torsion, texts::torsion_menu, GetParam());
}

// The answers follow the order of the prompts: height then thickness, wall by wall. The first
// prompt comes straight after the heading, while each later one starts with a line end. A two-wall
// profile goes from t2 to the results with no prompt for wall 3, and all-zero input still prints
// its results, with Wt as -nan.
INSTANTIATE_TEST_SUITE_P(
    Profiles, TorsionFamilyTest,
    ::testing::Values(
        FamilyCase{"T", 't', "100\n10\n90\n8\n", kTorsionT},
        FamilyCase{"I", 'i', "200\n15\n300\n10\n200\n15\n",
                   "Parametereingabe\n"
                   "Parameter h1 [mm]: 200\n"
                   "\nParameter t1 [mm]: 15\n"
                   "\nParameter h2 [mm]: 300\n"
                   "\nParameter t2 [mm]: 10\n"
                   "\nParameter h3 [mm]: 200\n"
                   "\nParameter t3 [mm]: 15\n"
                   "\nIt =  7.2050e+05[mm^4]\n"
                   "tmax = 1.5000e+01[mm]\n"
                   "Wt =  4.8033e+04[mm^3]\n"},
        FamilyCase{"U", 'u', "80\n6\n100\n12\n80\n6\n",
                   "Parametereingabe\n"
                   "Parameter h1 [mm]: 80\n"
                   "\nParameter t1 [mm]: 6\n"
                   "\nParameter h2 [mm]: 100\n"
                   "\nParameter t2 [mm]: 12\n"
                   "\nParameter h3 [mm]: 80\n"
                   "\nParameter t3 [mm]: 6\n"
                   "\nIt =  7.7414e+04[mm^4]\n"
                   "tmax = 1.2000e+01[mm]\n"
                   "Wt =  6.4512e+03[mm^3]\n"},
        FamilyCase{"CrossAllZero", 'k', "0\n0\n0\n0\n",
                   "Parametereingabe\n"
                   "Parameter h1 [mm]: 0\n"
                   "\nParameter t1 [mm]: 0\n"
                   "\nParameter h2 [mm]: 0\n"
                   "\nParameter t2 [mm]: 0\n"
                   "\nIt =  0.0000e+00[mm^4]\n"
                   "tmax = 0.0000e+00[mm]\n"
                   "Wt =  -nan[mm^3]\n"}),
    testing::CaseName());

class TorsionNoChoiceTest : public ::testing::TestWithParam<int> {};

TEST_P(TorsionNoChoiceTest, ShowsOnlyTheMenu) {
  const int key = GetParam();
  // The key 59 and the numbers are bait: a menu that read on after a key it does not know would
  // consume them.
  ScriptedConsole console(std::vector<int>{key, 59}, "10\n20\n30\n40\n");
  Session s(console);
  // The 7s are markers. If the unknown key led to input or to a computation, at least one of them
  // would be overwritten.
  s.cells.torsion.h1 = 7;
  s.cells.torsion.h3 = 7;
  s.cells.torsion.It = 7;
  run_thin_walled_torsion(s);
  EXPECT_EQ(console.transcript(), texts::torsion_menu);
  EXPECT_EQ(s.last_key, key);
  // One read, even when the key is 0: the code that follows it stays queued for whoever reads
  // next.
  EXPECT_EQ(console.key_reads(), 1U);
  EXPECT_EQ(s.cells.torsion.h1, 7.0F);
  EXPECT_EQ(s.cells.torsion.h3, 7.0F);
  EXPECT_EQ(s.cells.torsion.It, 7.0F);
}

// The capitals of all six profile keys are here because the menu takes lower case letters only.
INSTANTIATE_TEST_SUITE_P(Keys, TorsionNoChoiceTest,
                         ::testing::Values('z', 'q', 'L', 'U', 'T', 'I', 'P', 'K', 'x', 'c', 's',
                                           'r', ' ', 0, 3, 27, -1));

TEST(TorsionFamily, TwoWallsAfterThreeWallsIgnoreTheOldThirdWall) {
  // U with a thick third wall, then T with the worked example's walls.
  ScriptedConsole console(std::vector<int>{'u', 't'}, "80 6 100 12 500 50\n100 10 90 8\n", false);
  // Both runs share one session, so the cells of the first are still there when the second begins.
  // The keys and the numbers are also taken from one script, six numbers by U and then four by T.
  Session s(console);
  run_thin_walled_torsion(s);
  // Proves that the thick third wall really was stored; without this the zeros checked below would
  // show nothing.
  EXPECT_EQ(s.cells.torsion.tmax, 50.0F);
  run_thin_walled_torsion(s);
  EXPECT_EQ(s.cells.torsion.h3, 0.0F);
  EXPECT_EQ(s.cells.torsion.t3, 0.0F);
  // The same values as for a T computed on its own, so nothing of the U is left in the results.
  EXPECT_EQ(s.cells.torsion.It, 54536.53515625F);
  EXPECT_EQ(s.cells.torsion.tmax, 10.0F);
  EXPECT_EQ(s.cells.torsion.Wt, 5453.6533203125F);
}

// ---------------------------------------------------------------------------
// Whole sessions.

class TorsionSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(TorsionSessionTest, TranscriptIsExact) { expect_session_transcript(GetParam()); }

// The keys are used up one at a time across the menus. After a calculation or an unknown key the
// "again" text comes first and takes a key of its own, whereas z goes straight back to the profile
// menu. In the last case 0 ends the torsion menu as an unknown key, and the 63 left in the queue
// then answers "again", so the q reaches the profile menu.
INSTANTIATE_TEST_SUITE_P(
    Frames, TorsionSessionTest,
    ::testing::Values(
        SessionCase{"TThenContinue", {'b', 's', 't', 'z', 'q'}, "100\n10\n90\n8\n",
                    texts::title + texts::profile_menu + texts::torsion_menu +
                        kTorsionT + texts::again + texts::profile_menu},
        SessionCase{"BackThenQuit", {'b', 's', 'z', 's', 'q'}, "",
                    texts::title + texts::profile_menu + texts::torsion_menu + texts::profile_menu +
                        texts::torsion_menu},
        SessionCase{"UpperCaseAndFunctionKey", {'b', 's', 'T', 'x', 's', 0, 63, 'q'}, "",
                    texts::title + texts::profile_menu + texts::torsion_menu + texts::again +
                        texts::profile_menu + texts::torsion_menu + texts::again + texts::profile_menu}),
    testing::CaseName());

}  // namespace
}  // namespace korvan
