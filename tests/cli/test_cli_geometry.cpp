// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry rules of each shape at their borders: a section just inside
// a rule is computed, one on or beyond it is refused with the rule; with
// --no-check every one of them is computed exactly as the dialogue would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// Checks the size rules of the shapes from both sides by running the program and comparing exit
// status, standard output and standard error in full. One table of cases feeds two tests: the
// first expects either the results or a refusal, and the second adds --no-check and expects
// results for the same arguments, refused or not. Expected results are not written down here; they
// come from dialogue_results, which is given the values rearranged by typed() into the shape's own
// dimension order. A case therefore needs a known shape as its first argument and NAME=VALUE in
// the others.
struct RuleCase {
  const char* name;
  std::vector<std::string> args;  // the shape, then every dimension in its order
  // Holds the middle of the message alone; the test adds the program's prefix and the hint about
  // --no-check, so neither belongs in a case.
  std::string refusal;            // empty: computed
};

// GoogleTest finds this overload by argument-dependent lookup and prints a case by its name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rules : public ::testing::TestWithParam<RuleCase> {
 protected:
  // What is typed at the dialogue's prompts: the values given, 0 for a
  // dimension left out.
  std::vector<std::string> typed() const {
    // Filling with "0" first is what gives an omitted dimension its value: trapez with b1=60 b2=30
    // h=40 becomes 60, 30, 40, 0.
    std::vector<std::string> values(shape().dimensions.size(), "0");
    // Starts at 1 because the first argument is the shape's name, not a dimension.
    for (std::size_t i = 1; i < GetParam().args.size(); ++i) {
      const std::string& a = GetParam().args[i];
      const std::size_t equals = a.find('=');
      // The position comes from the shape, not from the argument's place, so a case may list its
      // dimensions in a different order. The index is dereferenced unchecked, so a name the shape
      // does not have must not appear in a case.
      values.at(*shape().dimension_index(a.substr(0, equals))) = a.substr(equals + 1);
    }
    return values;
  }
  const Shape& shape() const { return *find_shape(GetParam().args.front()); }
};

TEST_P(Rules, RefusedOrComputed) {
  const RuleCase& c = GetParam();
  const Outcome o = korvan(c.args);
  if (c.refusal.empty()) {
    // Streaming the error text into the status check shows the refusal when a case that should
    // compute is turned down.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, dialogue_results(shape(), typed()));
  } else {
    EXPECT_EQ(o.status, 2);
    // The whole of standard error is compared, so a second message or a changed hint fails the
    // test as well as a wrong rule.
    EXPECT_EQ(o.err, "korvan: " + c.refusal + "; --no-check computes it anyway\n");
    EXPECT_EQ(o.out, "");
  }
}

TEST_P(Rules, NoCheckComputesAsTheDialogue) {
  std::vector<std::string> args = GetParam().args;
  // Appended behind the dimensions, and run for the accepted cases too: there the option must
  // leave the results as they are.
  args.emplace_back("--no-check");
  const Outcome o = korvan(args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, dialogue_results(shape(), typed()));
}

// The cases come mostly in pairs around a border. For the box with b=20, t=9.999 gives 2*t =
// 19.998 and is computed, while t=10 gives 20 and is refused. 99.99999 still differs from 100 in
// single precision, where neighbours below 100 are about 0.0000076 apart. For the circle, IBy is
// 490.625 at d=10 and grows with d^4, so d=1e-9 gives about 4.9e-38, just above the smallest
// normal number, and d=1e-30 underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Rules,
    ::testing::Values(
        RuleCase{"CircleSmall", {"kreis", "d=1e-9"}, ""},
        RuleCase{"CircleTiny", {"kreis", "d=1e-30"},
                 "d=1e-30: the result IBy is 0, below the normal single-precision range (smallest 1.1754944e-38)"},
        RuleCase{"TubeBoreJustSmaller", {"rohr", "D=100", "d=99.99999"}, ""},
        RuleCase{"TubeBoreEqual", {"rohr", "D=100", "d=100"},
                 "d=100, D=100: the inner diameter must be smaller than the outer diameter (d < D)"},
        RuleCase{"TubeWithoutBore", {"rohr", "D=100", "d=0"}, "d=0: d must be finite and greater than 0"},
        RuleCase{"BoxJustOpen", {"kastenprofil", "b=20", "h=30", "t=9.999"}, ""},
        RuleCase{"BoxSideWallsFill", {"kastenprofil", "b=20", "h=30", "t=10"},
                 "t=10, b=20: the two side walls together must be thinner than the outer width (2*t < b)"},
        RuleCase{"BoxTopWallsFill", {"kastenprofil", "b=30", "h=20", "t=10"},
                 "t=10, h=20: the top and bottom walls together must be thinner than the outer height (2*t < h)"},
        RuleCase{"TriangleFlat", {"dreieck", "b=100", "h=0.001"}, ""},
        RuleCase{"TrapezoidWithoutE", {"trapez", "b1=60", "b2=30", "h=40"}, ""},
        RuleCase{"TrapezoidEZero", {"trapez", "b1=60", "b2=30", "h=40", "e=0"}, ""},
        RuleCase{"TrapezoidNarrowSideZero", {"trapez", "b1=60", "b2=0", "h=40", "e=0"},
                 "b2=0: b2 must be finite and greater than 0"},
        RuleCase{"LCrossbarBelow", {"l-profil", "B=10", "b=40", "H=50", "h=49.99"}, ""},
        RuleCase{"LCrossbarFull", {"l-profil", "B=10", "b=40", "H=50", "h=50"},
                 "h=50, H=50: the crossbar must be lower than the total height (h < H)"},
        RuleCase{"UCrossbarBelow", {"u-profil", "B1=10", "B2=12", "b=40", "H=50", "h=8"}, ""},
        RuleCase{"UCrossbarAbove", {"u-profil", "B1=10", "B2=12", "b=40", "H=50", "h=60"},
                 "h=60, H=50: the crossbar must be lower than the total height (h < H)"},
        RuleCase{"TCrossbarBelow", {"t-profil", "B=10", "b1=45", "b2=45", "H=100", "h=12"}, ""},
        RuleCase{"TCrossbarFull", {"t-profil", "B=10", "b1=45", "b2=45", "H=100", "h=100"},
                 "h=100, H=100: the crossbar must be lower than the total height (h < H)"},
        RuleCase{"IWebAsWideAsTheFlanges", {"i-profil", "h2=200", "t2=100", "h1=100", "t1=10"}, ""},
        RuleCase{"IWebWiderThanTheFlanges", {"i-profil", "h2=200", "t2=100.01", "h1=100", "t1=10"},
                 "t2=100.01, h1=100: the web must be no thicker than the flanges are wide (t2 <= h1)"},
        RuleCase{"CrossArmsAsHighAsTheWeb", {"kreuz-profil", "H=100", "B=10", "h1=100", "b1=40"}, ""},
        RuleCase{"CrossArmsHigherThanTheWeb", {"kreuz-profil", "H=100", "B=10", "h1=101", "b1=40"},
                 "h1=101, H=100: the arms must be no higher than the web (h1 <= H)"},
        RuleCase{"TorsionLThinWalls", {"torsion-l", "h1=100", "t1=99", "h2=50", "t2=49"}, ""},
        RuleCase{"TorsionLWall1Square", {"torsion-l", "h1=10", "t1=10", "h2=50", "t2=5"},
                 "t1=10, h1=10: wall 1 must be thinner than it is long (t1 < h1)"},
        RuleCase{"TorsionCrossWall2Thick", {"torsion-kreuz", "h1=100", "t1=10", "h2=50", "t2=60"},
                 "t2=60, h2=50: wall 2 must be thinner than it is long (t2 < h2)"},
        RuleCase{"TorsionTWall2Thick", {"torsion-t", "h1=100", "t1=10", "h2=5", "t2=6"},
                 "t2=6, h2=5: wall 2 must be thinner than it is long (t2 < h2)"},
        RuleCase{"TorsionUThinWalls", {"torsion-u", "h1=60", "t1=8", "h2=200", "t2=6", "h3=60", "t3=8"}, ""},
        RuleCase{"TorsionUWall3Thick", {"torsion-u", "h1=60", "t1=8", "h2=200", "t2=6", "h3=8", "t3=8"},
                 "t3=8, h3=8: wall 3 must be thinner than it is long (t3 < h3)"},
        RuleCase{"TorsionIWall1Thick", {"torsion-i", "h1=10", "t1=15", "h2=300", "t2=10", "h3=200", "t3=15"},
                 "t1=15, h1=10: wall 1 must be thinner than it is long (t1 < h1)"},
        RuleCase{"TorsionIpbWall2Thick", {"torsion-ipb", "h1=200", "t1=15", "h2=9", "t2=10", "h3=200", "t3=15"},
                 "t2=10, h2=9: wall 2 must be thinner than it is long (t2 < h2)"}),
    CaseName{});

}  // namespace
}  // namespace korvan::testing
