// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The bending family: L, U and T profiles on their common computation, the I
// and cross profiles, the submenu and whole sessions through the dialogue.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/result_format.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/families/bending_profiles.hpp"
#include "dialogue/families/rectangle_box.hpp"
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

// Checks the bending profiles at three levels: the compute functions called directly, the family
// run with scripted keys and numbers, and whole sessions compared as transcripts. Parameterized
// cases compare results as five-digit texts, while the single tests compare exact floats and so
// pin down where a value is rounded to single precision. The helpers run_profile, i_profile and
// cross_profile fill the cells, compute and hand back the results, which lets the tests of sums,
// signs and degenerate shapes do without a transcript.
std::string e4(float v) { return format_e4(static_cast<double>(v)); }

// Compares the bit patterns, not the values: two NaNs with the same bits count as equal, which ==
// denies, and 0 and -0 count as different, which == does not see.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// EXPECT, not ASSERT, so one run reports each field that differs. A caller that loops over inputs
// has to add a SCOPED_TRACE, because the messages here name only the two values.
void expect_same(const CompositeBending& a, const CompositeBending& b) {
  EXPECT_TRUE(same_bits(a.e1, b.e1)) << a.e1 << " vs " << b.e1;
  EXPECT_TRUE(same_bits(a.e2, b.e2)) << a.e2 << " vs " << b.e2;
  EXPECT_TRUE(same_bits(a.IBy, b.IBy)) << a.IBy << " vs " << b.IBy;
  EXPECT_TRUE(same_bits(a.WB1y, b.WB1y)) << a.WB1y << " vs " << b.WB1y;
  EXPECT_TRUE(same_bits(a.WB2y, b.WB2y)) << a.WB2y << " vs " << b.WB2y;
}

// ---------------------------------------------------------------------------
// composite_bending: worked examples and the shapes it degenerates to.

struct CompositeCase {
  const char* name;
  // The summed widths, as double because composite_bending takes the sums unrounded: the U case
  // has Bs = 16 for two webs of 8, the T case bs = 90 for two crossbar parts of 45.
  double Bs, bs;
  float H, h;
  // Expected values are texts, so that a NaN can be compared too; as floats it would equal
  // nothing.
  const char* e1;
  const char* e2;
  const char* IBy;
  const char* WB1y;
  const char* WB2y;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class CompositeBendingTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeBendingTest, ShowsTheExpectedFiveDigits) {
  const CompositeCase& c = GetParam();
  const CompositeBending r = composite_bending(c.Bs, c.bs, c.H, c.h);
  expect_shown({{"e1", r.e1, c.e1}, {"e2", r.e2, c.e2}, {"IBy", r.IBy, c.IBy}, {"WB1y", r.WB1y, c.WB1y},
                {"WB2y", r.WB2y, c.WB2y}});
}

// The L by hand, with the crossbar at the base edge: the areas are 10*100 = 1000 and 20*10 = 200,
// so e1 = (1000*50 + 200*5) / 1200 = 42.5 and e2 = 100 - 42.5 = 57.5. IBy = 833333.3 + 1000*7.5^2
// + 1666.7 + 200*37.5^2 = 1172500, and dividing by e1 and e2 gives WB1y = 27588 and WB2y = 20391.
INSTANTIATE_TEST_SUITE_P(
    Profiles, CompositeBendingTest,
    ::testing::Values(
        CompositeCase{"L", 10, 20, 100, 10, "4.2500e+01", "5.7500e+01", "1.1725e+06", "2.7588e+04",
                      "2.0391e+04"},
        CompositeCase{"U", 16, 84, 60, 6, "2.0705e+01", "3.9295e+01", "5.3044e+05", "2.5619e+04",
                      "1.3499e+04"},
        CompositeCase{"T", 10, 90, 100, 12, "2.7154e+01", "7.2846e+01", "1.8515e+06", "6.8186e+04",
                      "2.5417e+04"},
        // Without crossbar width or height: the rectangle B x H.
        CompositeCase{"NoCrossbarWidth", 10, 0, 100, 10, "5.0000e+01", "5.0000e+01", "8.3333e+05",
                      "1.6667e+04", "1.6667e+04"},
        CompositeCase{"NoCrossbarHeight", 10, 20, 100, 0, "5.0000e+01", "5.0000e+01",
                      "8.3333e+05", "1.6667e+04", "1.6667e+04"},
        // Crossbar as high as the webs: the rectangle (B + b) x H.
        CompositeCase{"CrossbarFullHeight", 10, 20, 100, 100, "5.0000e+01", "5.0000e+01",
                      "2.5000e+06", "5.0000e+04", "5.0000e+04"},
        // Crossbar higher than the webs: the centroid lies beyond fibre 2.
        CompositeCase{"CrossbarAboveWebs", 10, 10, 10, 100, "4.5909e+01", "-3.5909e+01",
                      "1.0183e+06", "2.2180e+04", "-2.8357e+04"},
        // No area at all.
        CompositeCase{"ZeroWidths", 0, 0, 100, 10, "-nan", "-nan", "-nan", "-nan", "-nan"}),
    testing::CaseName());

// The crossbar vanishes by its width, by its height or by both, and its parts must then add
// exactly nothing: a stray rounding in any of the three would show in the last bit.
TEST(CompositeBending, RectangleCasesAreExactlyTheRectangle) {
  // B = 10, H = 100: e1 = e2 = H/2, IBy = B*H^3/12, WB = B*H^2/6, each rounded once.
  for (const CompositeBending& r :
       {composite_bending(10, 0, 100, 10), composite_bending(10, 20, 100, 0),
        composite_bending(10, 0, 100, 0)}) {
    EXPECT_EQ(r.e1, 50.0F);
    EXPECT_EQ(r.e2, 50.0F);
    // The float nearest to 833333.33...; floats of this size are 0.0625 apart, so the fraction
    // .3125 is as close as single precision gets.
    EXPECT_EQ(r.IBy, 833333.3125F);
    EXPECT_EQ(r.WB1y, 16666.666015625F);
    EXPECT_EQ(r.WB2y, 16666.666015625F);
  }
  // The worked L: e1 and e2 are exact.
  const CompositeBending l = composite_bending(10, 20, 100, 10);
  EXPECT_EQ(l.e1, 42.5F);
  EXPECT_EQ(l.e2, 57.5F);
  EXPECT_EQ(l.IBy, 1172500.0F);
}

// The division by zero goes through to the results as NaN or infinity, without an exception or a
// substitute value. Code that starts to catch these cases changes what is shown and fails here.
TEST(CompositeBending, ZeroAreaOrZeroFibreDistanceIsNotCaught) {
  // No area: 0/0 everywhere.
  const CompositeBending flat = composite_bending(10, 10, 0, 0);
  EXPECT_TRUE(std::isnan(flat.e1));
  EXPECT_TRUE(std::isnan(flat.IBy));
  EXPECT_TRUE(std::isnan(flat.WB2y));
  // A negative web width that balances the crossbar's first moment about the
  // base edge: e1 = 0 with a nonzero IBy, so WB1y is infinite.
  const CompositeBending balanced = composite_bending(-1, 100, 10, 1);
  // Web and crossbar cancel: -10*5 + 100*0.5 = 0, while the area stays -10 + 100 = 90, so the
  // centroid is a true 0 and not 0/0.
  EXPECT_EQ(balanced.e1, 0.0F);
  EXPECT_EQ(balanced.e2, 10.0F);
  // About the base edge, which is also the centroid here: -1*10^3/3 + 100*1^3/3 = -333.33 + 33.33
  // = -300. Over e2 = 10 this gives WB2y = -30.
  EXPECT_EQ(balanced.IBy, -300.0F);
  // The sign of the infinity also settles the sign of e1: -300 / +0 is -infinity, -300 / -0 would
  // be +infinity, and the comparison of e1 with 0 above cannot tell the two zeros apart.
  EXPECT_EQ(balanced.WB1y, -INFINITY);
  EXPECT_EQ(balanced.WB2y, -30.0F);
}

TEST(CompositeBending, SecondFibreDistanceIsFormedFromTheRoundedFirst) {
  // e2 = H - e1 with e1 already rounded; from the unrounded e1 it would be
  // 86.2443618774414 and WB2y 303774.46875.
  const CompositeBending r = composite_bending(74, 300, 134, 16);
  EXPECT_EQ(r.e1, 47.75564193725586F);
  // 134 - 47.75564193725586 = 86.24435806274414 lies exactly halfway between two floats and rounds
  // to the even one, the lower. The dimensions are chosen for this tie: the slightest change in e1
  // tips e2 to the upper neighbour.
  EXPECT_EQ(r.e2, 86.24435424804688F);
  EXPECT_EQ(r.IBy, 26198836.0F);
  EXPECT_EQ(r.WB1y, 548601.875F);
  EXPECT_EQ(r.WB2y, 303774.5F);
}

// ---------------------------------------------------------------------------
// The family through its submenu: prompts, echo and result lines byte for byte.

// The worked L after the menu: prompts, echo and results.
const std::string kLDialogue =
    "Breite Steg B [mm]: 10\n"
    "\nBreite b [mm]: 20\n"
    "\nGesamth\xF6"
    "he H [mm]: 100\n"
    "\nH\xF6"
    "he Quersteg h [mm]: 10\n"
    "\nIBy = 1.1725e+06[mm^4]\n"
    "WB1y = 2.7588e+04[mm^3]\n"
    "WB2y = 2.0391e+04[mm^3]\n";

class BendingFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// The menu text is passed in once for the suite, so the expected text of a case starts at its
// first prompt.
TEST_P(BendingFamilyTest, TranscriptIsExact) {
  // No calculation changes the last key.
  expect_family_transcript(run_bending_profiles, texts::bending_menu, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, BendingFamilyTest,
    ::testing::Values(
        FamilyCase{"L", 'l', "10\n20\n100\n10\n", kLDialogue},
        FamilyCase{"U", 'u', "8\n8\n84\n60\n6\n",
                   "Breite Steg B1 [mm]: 8\n"
                   "\nBreite Steg B2 [mm]: 8\n"
                   "\nBreite b [mm]: 84\n"
                   "\nGesamth\xF6"
                   "he H [mm]: 60\n"
                   "\nH\xF6"
                   "he Quersteg h [mm]: 6\n"
                   "\nIBy = 5.3044e+05[mm^4]\n"
                   "WB1y = 2.5619e+04[mm^3]\n"
                   "WB2y = 1.3499e+04[mm^3]\n"},
        FamilyCase{"T", 't', "10\n45\n45\n100\n12\n",
                   "Breite Steg B [mm]:10\n"
                   "\nBreite b1 [mm]: 45\n"
                   "\nBreite b2 [mm]: 45\n"
                   "\nGesamth\xF6"
                   "he H [mm]:   100\n"
                   "\nH\xF6"
                   "he Quersteg h [mm]:    12\n"
                   "\nIBy = 1.8515e+06[mm^4]\n"
                   "WB1y = 6.8186e+04[mm^3]\n"
                   "WB2y = 2.5417e+04[mm^3]\n"},
        FamilyCase{"LZeroWidths", 'l', "0\n0\n100\n10\n",
                   "Breite Steg B [mm]: 0\n"
                   "\nBreite b [mm]: 0\n"
                   "\nGesamth\xF6"
                   "he H [mm]: 100\n"
                   "\nH\xF6"
                   "he Quersteg h [mm]: 10\n"
                   "\nIBy = -nan[mm^4]\n"
                   "WB1y = -nan[mm^3]\n"
                   "WB2y = -nan[mm^3]\n"},
        FamilyCase{"I", 'i', "180\n6\n100\n10\n",
                   "\nHoehe Steg h2 [mm]: 180\n"
                   "\nDicke Steg t2 [mm]: 6\n"
                   "\nBreite Gurt h1;3 [mm]: 100\n"
                   "\nDicke Gurte t1;3 [mm]: 10\n"
                   "\nIBy = 2.0983e+07[mm^4]\n"
                   "IBz = 1.6699e+06[mm^4]\n"
                   "WBy = 2.0983e+05[mm^3]\n"
                   "WBz = 3.3398e+04[mm^3]\n"},
        FamilyCase{"IZero", 'i', "0\n0\n0\n0\n",
                   "\nHoehe Steg h2 [mm]: 0\n"
                   "\nDicke Steg t2 [mm]: 0\n"
                   "\nBreite Gurt h1;3 [mm]: 0\n"
                   "\nDicke Gurte t1;3 [mm]: 0\n"
                   "\nIBy = 0.0000e+00[mm^4]\n"
                   "IBz = 0.0000e+00[mm^4]\n"
                   "WBy = -nan[mm^3]\n"
                   "WBz = -nan[mm^3]\n"},
        FamilyCase{"Cross", 'k', "80\n8\n8\n20\n",
                   "\nHoehe  Steg H [mm]: 80\n"
                   "\nDicke Steg B [mm]: 8\n"
                   "\nHoehe Steg h1 [mm]: 8\n"
                   "\nBreite Steg b1 [mm]: 20\n"
                   "\nIBy = 3.4304e+05[mm^4]\n"
                   "IBz = 7.6800e+04[mm^4]\n"
                   "WBy = 8.5760e+03[mm^3]\n"
                   "WBz = 3.2000e+03[mm^3]\n"},
        // Several numbers on one line answer the following prompts.
        FamilyCase{"CrossOneLine", 'k', "100 10 10 45\n",
                   "\nHoehe  Steg H [mm]: 100 10 10 45\n"
                   "\nDicke Steg B [mm]: "
                   "\nHoehe Steg h1 [mm]: "
                   "\nBreite Steg b1 [mm]: "
                   "\nIBy = 8.4083e+05[mm^4]\n"
                   "IBz = 8.4083e+05[mm^4]\n"
                   "WBy = 1.6817e+04[mm^3]\n"
                   "WBz = 1.6817e+04[mm^3]\n"}),
    testing::CaseName());

// The two web widths stay in their own cells as typed; only the computation sees their sum, 16.
// The result is compared to the bit with a direct call, so the dialogue may not round or rearrange
// anything on the way.
TEST(BendingFamily, StoresDimensionsAndResultsInItsCells) {
  ScriptedConsole console("u", "8\n8\n84\n60\n6\n");
  Session s(console);
  run_bending_profiles(s);
  const BendingCells& c = s.cells.bending;
  EXPECT_EQ(c.B1, 8.0F);
  EXPECT_EQ(c.B2, 8.0F);
  EXPECT_EQ(c.b, 84.0F);
  EXPECT_EQ(c.H, 60.0F);
  EXPECT_EQ(c.h, 6.0F);
  expect_same(c.result, composite_bending(16, 84, 60, 6));
}

// Keys that choose no calculation: the menu and nothing else, no input read.
class BendingNoChoiceTest : public ::testing::TestWithParam<int> {};

// Five numbers wait on standard input, so a key that wrongly starts a calculation finds its
// answers, and shows itself in the transcript and the cells instead of stopping for lack of input.
TEST_P(BendingNoChoiceTest, ShowsOnlyTheMenu) {
  const int key = GetParam();
  ScriptedConsole console(std::vector<int>{key, 59}, "10\n20\n30\n40\n50\n");
  Session s(console);
  s.cells.bending.B = 7;
  s.cells.bending.i_profile.h2 = 7;
  s.cells.bending.cross.H = 7;
  run_bending_profiles(s);
  EXPECT_EQ(console.transcript(), texts::bending_menu);
  EXPECT_EQ(s.last_key, key);
  EXPECT_EQ(console.key_reads(), 1U);  // a function key's second code is the frame's
  EXPECT_EQ(s.cells.bending.B, 7.0F);
  EXPECT_EQ(s.cells.bending.i_profile.h2, 7.0F);
  EXPECT_EQ(s.cells.bending.cross.H, 7.0F);
}

// The capitals of the five profile letters check that the choice depends on case. 0 is the first
// code of a function key, 0xF6 a code beyond ASCII, and -1 what the scripted console also returns
// when its keys are used up.
INSTANTIATE_TEST_SUITE_P(Keys, BendingNoChoiceTest,
                         ::testing::Values('z', 'q', 'L', 'U', 'T', 'I', 'K', 'x', 'p', 's',
                                           'c', ' ', '\n', 0, 3, 27, 0xF6, -1));

// ---------------------------------------------------------------------------
// Only the summed widths enter; the sums are not rounded to single precision.

CompositeBending run_profile(int key, const std::string& input) {
  // Echo is off because only the result counts here. The key picks the profile, and the input may
  // hold all its numbers on one line, in prompt order.
  ScriptedConsole console(std::vector<int>{key}, input, false);
  Session s(console);
  run_bending_profiles(s);
  return s.cells.bending.result;
}

// Every pair adds up to exactly 16, and 12.5 and 3.5 have exact binary forms, so the results must
// agree to the bit and not just closely.
TEST(BendingSums, USplitOfTheWebsDoesNotMatter) {
  const CompositeBending even = run_profile('u', "8 8 84 60 6\n");
  expect_same(run_profile('u', "16 0 84 60 6\n"), even);
  expect_same(run_profile('u', "0 16 84 60 6\n"), even);
  expect_same(run_profile('u', "12.5 3.5 84 60 6\n"), even);
  EXPECT_EQ(e4(even.IBy), "5.3044e+05");
}

TEST(BendingSums, TSplitOfTheCrossbarDoesNotMatter) {
  const CompositeBending even = run_profile('t', "10 45 45 100 12\n");
  // 89.75 and 0.25 are exact in binary, so this uneven split also gives exactly 90.
  for (const char* split : {"10 90 0 100 12\n", "10 0 90 100 12\n", "10 30 60 100 12\n",
                            "10 89.75 0.25 100 12\n"}) {
    SCOPED_TRACE(split);
    expect_same(run_profile('t', split), even);
  }
}

// What remains is one web of 10 x 100. The crossbar heights 6 and 12 are still entered but must
// have no effect, since a crossbar of width 0 has no area; that is why the U and the T agree to
// the bit.
TEST(BendingSums, UWithoutSecondWebAndCrossbarIsARectangle) {
  const CompositeBending r = run_profile('u', "10 0 0 100 6\n");
  EXPECT_EQ(r.IBy, 833333.3125F);
  EXPECT_EQ(r.WB1y, 16666.666015625F);
  EXPECT_EQ(r.WB2y, 16666.666015625F);
  const CompositeBending t = run_profile('t', "10 0 0 100 12\n");
  expect_same(t, r);
}

TEST(BendingSums, SumsAreFormedInDoublePrecision) {
  // 16777216 + 1 is not a single-precision number; the sum must keep it.
  const CompositeBending t = run_profile('t', "10 16777216 1 100 12\n");
  expect_same(t, composite_bending(10, 16777217.0, 100, 12));
  // Shows that the case can tell the difference: if both widths gave the same IBy, the comparison
  // above would pass with a rounded sum too.
  EXPECT_NE(t.IBy, composite_bending(10, 16777216.0, 100, 12).IBy);

  const CompositeBending u = run_profile('u', "16777216 1 84 60 6\n");
  expect_same(u, composite_bending(16777217.0, 84, 60, 6));
  EXPECT_NE(u.IBy, composite_bending(16777216.0, 84, 60, 6).IBy);
}

// ---------------------------------------------------------------------------
// I and cross profiles.

// The I profile: web height and thickness, flange width and thickness.
IProfileCells i_profile(float h2, float t2, float h1, float t1) {
  // The cells serve as input and output: compute_i_profile reads the four dimensions and stores
  // the partial terms and results beside them, so the caller gets both from the returned copy.
  IProfileCells c;
  c.h2 = h2;
  c.t2 = t2;
  c.h1 = h1;
  c.t1 = t1;
  compute_i_profile(c);
  return c;
}

// The cross profile: web height and thickness, arm height and width.
CrossProfileCells cross_profile(float H, float B, float h1, float b1) {
  CrossProfileCells c;
  c.H = H;
  c.B = B;
  c.h1 = h1;
  c.b1 = b1;
  compute_cross_profile(c);
  return c;
}

// The four results of an I or a cross profile, each to the bit.
template <class Cells>
void expect_moments(const Cells& c, float IBy, float IBz, float WBy, float WBz) {
  // Compared with ==, which a NaN never satisfies; cases that expect a NaN go through
  // expect_four_shown and its texts.
  EXPECT_EQ(c.IBy, IBy);
  EXPECT_EQ(c.IBz, IBz);
  EXPECT_EQ(c.WBy, WBy);
  EXPECT_EQ(c.WBz, WBz);
}

struct DoublySymmetricCase {
  const char* name;
  float a, b, c, d;  // the four dimensions in prompt order
  const char* IBy;
  const char* IBz;
  const char* WBy;
  const char* WBz;
};

void PrintTo(const DoublySymmetricCase& c, std::ostream* os) { *os << c.name; }

// The four results of an I or a cross profile as shown.
template <class Cells>
void expect_four_shown(const Cells& c, const DoublySymmetricCase& p) {
  expect_shown({{"IBy", c.IBy, p.IBy}, {"IBz", c.IBz, p.IBz}, {"WBy", c.WBy, p.WBy},
                {"WBz", c.WBz, p.WBz}});
}

class IProfileTest : public ::testing::TestWithParam<DoublySymmetricCase> {};

TEST_P(IProfileTest, ShowsTheExpectedFiveDigits) {
  const DoublySymmetricCase& p = GetParam();
  expect_four_shown(i_profile(p.a, p.b, p.c, p.d), p);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, IProfileTest,
    ::testing::Values(
        DoublySymmetricCase{"Wide", 180, 6, 100, 10, "2.0983e+07", "1.6699e+06", "2.0983e+05",
                            "3.3398e+04"},
        DoublySymmetricCase{"FlangesAsWideAsWeb", 180, 6, 6, 10, "4.0000e+06", "3.6000e+03",
                            "4.0000e+04", "1.2000e+03"},
        DoublySymmetricCase{"AllZero", 0, 0, 0, 0, "0.0000e+00", "0.0000e+00", "-nan", "-nan"},
        // Flange width 0: WBz divides a nonzero moment by 0.
        DoublySymmetricCase{"NoFlangeWidth", 180, 6, 0, 10, "2.9160e+06", "3.2400e+03",
                            "2.9160e+04", "inf"}),
    testing::CaseName());

class CrossProfileTest : public ::testing::TestWithParam<DoublySymmetricCase> {};

TEST_P(CrossProfileTest, ShowsTheExpectedFiveDigits) {
  const DoublySymmetricCase& p = GetParam();
  expect_four_shown(cross_profile(p.a, p.b, p.c, p.d), p);
}

// b1 is the width of one arm, so the narrow cross is 8 + 2*20 = 48 wide. Its IBz is 80*8^3/12 =
// 3413.3 for the web plus 2*(8*20^3/12 + 160*14^2) = 73386.7 for the arms, whose centres lie 14
// from the axis: together 76800, and WBz = 76800 / 24 = 3200.
INSTANTIATE_TEST_SUITE_P(
    Examples, CrossProfileTest,
    ::testing::Values(
        DoublySymmetricCase{"Square", 100, 10, 10, 45, "8.4083e+05", "8.4083e+05", "1.6817e+04",
                            "1.6817e+04"},
        DoublySymmetricCase{"Narrow", 80, 8, 8, 20, "3.4304e+05", "7.6800e+04", "8.5760e+03",
                            "3.2000e+03"},
        DoublySymmetricCase{"NoArms", 100, 10, 10, 0, "8.3333e+05", "8.3333e+03", "1.6667e+04",
                            "1.6667e+03"},
        DoublySymmetricCase{"AllZero", 0, 0, 0, 0, "0.0000e+00", "0.0000e+00", "-nan", "-nan"},
        // Web height 0 with arms: WBy divides a nonzero moment by 0.
        DoublySymmetricCase{"NoWebHeight", 0, 10, 10, 45, "7.5000e+03", "8.3250e+05", "inf",
                            "1.6650e+04"}),
    testing::CaseName());

TEST(IProfile, FlangesAsWideAsWebAreExactlyTheRectangle) {
  // 6 x 200: IBy = 6*200^3/12, IBz = 200*6^3/12, WBy = IBy/100, WBz = IBz/3.
  const IProfileCells c = i_profile(180, 6, 6, 10);
  expect_moments(c, 4000000.0F, 3600.0F, 40000.0F, 1200.0F);
}

// A second way to the same moment, independent of the partial terms. For the first profile it is
// (100*200^3 - 94*180^3) / 12 = 20982667.
TEST(IProfile, MomentAboutYMatchesOuterRectangleLessOpenings) {
  struct Dims {
    float h2, t2, h1, t1;
  };
  for (const Dims d : {Dims{180, 6, 100, 10}, Dims{300, 7.1F, 150, 10.7F}, Dims{12, 3, 50, 4},
                       Dims{500, 12, 300, 28}}) {
    const IProfileCells c = i_profile(d.h2, d.t2, d.h1, d.t1);
    // Worked out in double so that the reference adds no single-precision error of its own.
    const double h = static_cast<double>(d.h2) + 2.0 * d.t1;
    const double closed =
        (d.h1 * h * h * h - (static_cast<double>(d.h1) - d.t2) * std::pow(d.h2, 3.0)) / 12.0;
    // The tolerance is relative, one part in a million: above the rounding of a float, about 6e-8,
    // yet far below the effect of a wrong term.
    EXPECT_NEAR(c.IBy, closed, closed * 1e-6) << d.h2 << " " << d.t2 << " " << d.h1 << " " << d.t1;
  }
}

// The web's own moment is linear in its thickness, so it changes sign with t2: 20982667 -
// 2*2916000 = 15150667. Taking the absolute value or rejecting the input would lose this.
TEST(IProfile, KeepsTheSignOfANegativeWeb) {
  const IProfileCells pos = i_profile(180, 6, 100, 10);
  const IProfileCells neg = i_profile(180, -6, 100, 10);
  EXPECT_LT(neg.Iy1, 0.0F);
  EXPECT_EQ(neg.Iy1, -pos.Iy1);
  EXPECT_LT(neg.IBy, pos.IBy);
  EXPECT_EQ(e4(neg.IBy), "1.5151e+07");
}

// 2 * 3e38 = 6e38 is above the largest float, about 3.4e38, but 6e38 * 1e-39 / 3 = 0.2. In single
// precision the product would already be infinite.
TEST(IProfile, TwiceTheFlangeWidthIsFormedInDoublePrecision) {
  // 2 * h1 exceeds the single-precision range, t1^3 brings it back.
  const IProfileCells c = i_profile(0, 0, 3e38F, 1e-13F);
  EXPECT_NEAR(c.Iy2, 0.2F, 1e-4F);
  // With h2 and t2 zero the other terms vanish, so the sum must be Iy2 unchanged.
  EXPECT_EQ(c.IBy, c.Iy2);
}

// The three flange terms fit the integral of (h2/2 + s)^2 over the thickness of both flanges:
// 2*100*10^3/3 = 66666.67, 2*100*10*90^2 = 16200000 and 2*100*10^2*90 = 1800000. Iy2 alone is
// therefore not the flanges' moment about their own centroids.
TEST(IProfile, PartialTermsAreStoredRounded) {
  const IProfileCells c = i_profile(180, 6, 100, 10);
  EXPECT_EQ(c.Iy1, 2916000.0F);
  EXPECT_EQ(c.Iy2, 66666.6640625F);  // 200000/3 rounded
  EXPECT_EQ(c.Iy3, 16200000.0F);
  EXPECT_EQ(c.Iy4, 1800000.0F);
  EXPECT_EQ(c.Iz1, 3240.0F);
  EXPECT_EQ(c.Iz2, 1666666.625F);  // 2e7/12 rounded
  // The terms add up to 20982666.66; above 2^24 floats are 2 apart, and 20982666 is the nearest.
  EXPECT_EQ(c.IBy, 20982666.0F);
  EXPECT_EQ(c.IBz, 1669906.625F);
}

TEST(IProfile, MomentAboutYAddsTheRoundedTermsInDoublePrecision) {
  // Adding the four single-precision terms in single precision would give
  // 23934872 and WBy 285789.53125.
  const IProfileCells c = i_profile(120.1F, 18.5F, 86, 23.7F);
  // 23934870 and 23934872 are neighbouring floats, so this case turns on the last bit. WBy divides
  // by half the outer height, 60.05 + 23.7 = 83.75, and WBz by half the flange width, 43.
  expect_moments(c, 23934870.0F, 2575790.25F, 285789.5F, 59902.09765625F);
}

TEST(CrossProfile, ParallelAxisTermOfTheArmsIsNotRounded) {
  // A single-precision Sz would give IBz 308787.9375 and WBz 22873.181640625.
  const CrossProfileCells c = cross_profile(129, 19.4F, 223.2F, 3.8F);
  // Only one float step, 0.03125, separates this IBz from the one with a rounded Sz, so a
  // tolerance here would defeat the test.
  expect_moments(c, 10512786.0F, 308787.90625F, 162988.9375F, 22873.177734375F);
}

TEST(CrossProfile, WithoutArmsIsExactlyTheRectangle) {
  const CrossProfileCells c = cross_profile(100, 10, 10, 0);
  expect_moments(c, 833333.3125F, 8333.3330078125F, 16666.666015625F, 1666.6666259765625F);
}

// Both overall dimensions are 10 + 2*45 = 100. The two moments come about differently: about y the
// arms lie centred on the axis, 833333.3 + 7500, about z they are moved out by 27.5, 8333.3 +
// 832500. Both sums are 840833.3 and must also round alike.
TEST(CrossProfile, SquareCrossIsTheSameAboutBothAxes) {
  const CrossProfileCells c = cross_profile(100, 10, 10, 45);
  EXPECT_EQ(c.IBy, c.IBz);
  EXPECT_EQ(c.WBy, c.WBz);
  EXPECT_EQ(c.IBy, 840833.3125F);
}

TEST(CrossProfile, SumOfPartialTermsIsFormedInDoublePrecision) {
  // Iy2 * 2 alone exceeds the single-precision range; with the negative
  // web term the sum is back inside it.
  const CrossProfileCells c = cross_profile(1e10F, -2.4e9F, 1e10F, 2.4e9F);
  // ASSERT guards the premise: Iy2 itself fits a float, at 2.4e9 * 1e30 / 12 = 2e38, and twice
  // that, 4e38, does not. If a changed input broke this, the checks below would prove nothing.
  ASSERT_TRUE(std::isfinite(c.Iy2));
  ASSERT_GT(static_cast<double>(c.Iy2) * 2.0, static_cast<double>(FLT_MAX));
  EXPECT_TRUE(std::isfinite(c.IBy));
  // The web term is -2e38, so -2e38 + 2 * 2e38 leaves 2e38, which is Iy2 again.
  EXPECT_NEAR(c.IBy, c.Iy2, c.Iy2 * 1e-6F);
}

// ---------------------------------------------------------------------------
// Profiles that are rectangles give what the rectangle family gives.

RectangleBoxCells rectangle(float b, float h) {
  // The reference comes from another family's computation, so the tests below tie the two families
  // together to the bit: a change of rounding in either one alone can fail them.
  RectangleBoxCells r;
  r.b = b;
  r.h = h;
  compute_rectangle(r);
  return r;
}

TEST(DegenerateProfiles, LUTWithoutCrossbarAreTheRectangleFamilysRectangle) {
  const RectangleBoxCells r = rectangle(10, 100);
  // The second L keeps a crossbar width of 20 and loses its crossbar through the height 0; the
  // others lose it through the width.
  for (const auto& [key, input] : std::vector<std::pair<int, std::string>>{
           {'l', "10 0 100 10\n"},
           {'l', "10 20 100 0\n"},
           {'u', "10 0 0 100 6\n"},
           {'t', "10 0 0 100 12\n"}}) {
    SCOPED_TRACE(input);
    const CompositeBending c = run_profile(key, input);
    EXPECT_EQ(c.IBy, r.Iy);
    EXPECT_EQ(c.WB1y, r.Wy);
    EXPECT_EQ(c.WB2y, r.Wy);
  }
}

TEST(DegenerateProfiles, IAndCrossAreTheRectangleFamilysRectangle) {
  {
    SCOPED_TRACE("I with flanges as wide as the web: 6 x 200");
    const RectangleBoxCells r = rectangle(6, 200);
    expect_moments(i_profile(180, 6, 6, 10), r.Iy, r.Iz, r.Wy, r.Wz);
  }
  {
    SCOPED_TRACE("cross without arms: the web 10 x 100");
    const RectangleBoxCells r = rectangle(10, 100);
    expect_moments(cross_profile(100, 10, 10, 0), r.Iy, r.Iz, r.Wy, r.Wz);
  }
}

// ---------------------------------------------------------------------------
// Whole sessions through the dialogue.

class BendingSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(BendingSessionTest, TranscriptIsExact) { expect_session_transcript(GetParam()); }

// The keys "b" and "c" lead through the title and the profile menu to the bending menu. What "q"
// or "z" does depends on where it is read: at the bending menu "q" ends the session and "z" goes
// back, but at the continue prompt either one just returns to the profile menu. In the last case
// the 59 after the 0 is used up before the profile menu appears again, so it does not count as a
// choice there.
INSTANTIATE_TEST_SUITE_P(
    Frames, BendingSessionTest,
    ::testing::Values(
        // A calculation, the continue prompt (answered with "q", which only
        // leads back), then "q" at the profile menu.
        SessionCase{"LThenContinue", {'b', 'c', 'l', 'q', 'q'}, "10\n20\n100\n10\n",
                    texts::title + texts::profile_menu + texts::bending_menu + kLDialogue + texts::again +
                        texts::profile_menu},
        SessionCase{"IThenCross",
                    {'b', 'c', 'i', 'x', 'c', 'k', 'z', 'q'},
                    "180\n6\n6\n10\n100\n10\n10\n0\n",
                    texts::title + texts::profile_menu + texts::bending_menu +
                        "\nHoehe Steg h2 [mm]: 180\n"
                        "\nDicke Steg t2 [mm]: 6\n"
                        "\nBreite Gurt h1;3 [mm]: 6\n"
                        "\nDicke Gurte t1;3 [mm]: 10\n"
                        "\nIBy = 4.0000e+06[mm^4]\n"
                        "IBz = 3.6000e+03[mm^4]\n"
                        "WBy = 4.0000e+04[mm^3]\n"
                        "WBz = 1.2000e+03[mm^3]\n" +
                        texts::again + texts::profile_menu + texts::bending_menu +
                        "\nHoehe  Steg H [mm]: 100\n"
                        "\nDicke Steg B [mm]: 10\n"
                        "\nHoehe Steg h1 [mm]: 10\n"
                        "\nBreite Steg b1 [mm]: 0\n"
                        "\nIBy = 8.3333e+05[mm^4]\n"
                        "IBz = 8.3333e+03[mm^4]\n"
                        "WBy = 1.6667e+04[mm^3]\n"
                        "WBz = 1.6667e+03[mm^3]\n" +
                        texts::again + texts::profile_menu},
        // "z" goes back at once, "q" ends at once.
        SessionCase{"BackThenQuit", {'b', 'c', 'z', 'c', 'q'}, "",
                    texts::title + texts::profile_menu + texts::bending_menu + texts::profile_menu +
                        texts::bending_menu},
        // Upper case and a function key choose nothing: continue prompt, any key.
        SessionCase{"UpperCaseAndFunctionKey", {'b', 'c', 'L', 'l', 'c', 0, 59, 'q'}, "",
                    texts::title + texts::profile_menu + texts::bending_menu + texts::again +
                        texts::profile_menu + texts::bending_menu + texts::again + texts::profile_menu}),
    testing::CaseName());

}  // namespace
}  // namespace korvan
