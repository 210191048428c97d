// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry of the sections as drawn: size, area and centroid of every
// shape from formulas of their own, the L, U and T profiles' centroid from
// the library's composite bending, the measures, the thickening of thin parts
// and the sections that cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "korvan/drawing/section_outline.hpp"
#include "korvan/outline.hpp"
#include "korvan/sections.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using korvan::testing::CaseName;
using namespace korvan::drawing;

const Shape& shape_named(std::string_view name) {
  const Shape* s = find_shape(name);
  EXPECT_NE(s, nullptr) << name;
  return *s;
}

// The area of the solids less the openings, by the shoelace formula.
double signed_area(const std::vector<SectionPoint>& p) {
  // The sign follows the direction in which the points run, so callers take the absolute value.
  // The modulo joins the last point to the first. For the corners (0,0), (20,0), (20,10), (0,10)
  // the four edges add 0, 100, 100 and 0, which makes 200.
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const SectionPoint& u = p[i];
    const SectionPoint& v = p[(i + 1) % p.size()];
    a += (u.y * v.z - v.y * u.z) / 2;
  }
  return a;
}
// Circles are counted by their exact formula, so curved shapes need no allowance for a polygon's
// error: a tube of 20 and 10 gives 100 pi - 25 pi = 75 pi. Solids that overlap would be counted
// twice, which makes this a check that they do not.
double area_of(const SectionOutline& o) {
  double a = 0;
  for (const auto& p : o.solids) a += std::abs(signed_area(p));
  for (const auto& p : o.openings) a -= std::abs(signed_area(p));
  for (const auto& c : o.solid_circles) a += std::numbers::pi * c.diameter * c.diameter / 4;
  for (const auto& c : o.opening_circles) a -= std::numbers::pi * c.diameter * c.diameter / 4;
  return a;
}

// Stricter than ==: 0 and -0 differ here, while a NaN equals a NaN with the same bits.
bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// ---------------------------------------------------------------------------
// Every shape: the bounding box, the area and the centroid.

struct GeometryCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  // Expected values of the drawn section, measured from the lower left corner of its bounding box.
  double width, height, area, centroid_y, centroid_z;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class SectionGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(SectionGeometry, HasItsSizeAreaAndCentroid) {
  const GeometryCase& c = GetParam();
  const OutlineOutcome outcome = section_outline(shape_named(c.shape), c.dimensions);
  // The message is read just when the assertion fails, which is when a problem is expected to be
  // present. The assertion must come before the outline is dereferenced.
  ASSERT_TRUE(outcome.outline) << outcome.problem->message;
  EXPECT_FALSE(outcome.problem);
  const SectionOutline& o = *outcome.outline;
  EXPECT_FALSE(o.thickened);
  // Tolerances grow with the section, so small and large shapes are held to the same relative
  // accuracy.
  const double tolerance = 1e-9 * std::max(c.width, c.height);
  EXPECT_EQ(o.bounds.y0, 0);
  EXPECT_EQ(o.bounds.z0, 0);
  EXPECT_NEAR(o.bounds.y1, c.width, tolerance);
  EXPECT_NEAR(o.bounds.z1, c.height, tolerance);
  EXPECT_NEAR(area_of(o), c.area, 1e-9 * c.area);
  // The centroid gets a wider tolerance than the size because for the L, U and T profiles its
  // height is a float result widened to double, good to about seven digits.
  EXPECT_NEAR(o.centroid.y, c.centroid_y, 1e-6 * std::max(c.width, c.height));
  EXPECT_NEAR(o.centroid.z, c.centroid_z, 1e-6 * std::max(c.width, c.height));
  // A polygon needs three points to enclose an area, and no vertex may lie outside the bounds, not
  // even by a rounding error.
  for (const auto& p : o.solids) {
    EXPECT_GE(p.size(), 3U);
    for (const SectionPoint& q : p) {
      EXPECT_GE(q.y, 0);
      EXPECT_GE(q.z, 0);
      EXPECT_LE(q.y, o.bounds.y1);
      EXPECT_LE(q.z, o.bounds.z1);
    }
  }
}

constexpr double PI = std::numbers::pi;

// Composite cases add the rectangles' first moments. The L of {10, 20, 100, 10} is a web of 1000
// centred at (5, 50) and a crossbar of 200 centred at (20, 5): y = (5000 + 4000) / 1200 = 7.5 and
// z = (50000 + 1000) / 1200 = 42.5. In the last cross the lying wall, 6 long, disappears within
// the upright one, 8 thick, so it adds neither area nor width.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, SectionGeometry,
    ::testing::Values(
        GeometryCase{"Circle", "kreis", {10}, 10, 10, PI * 25, 5, 5},
        GeometryCase{"Tube", "rohr", {20, 10}, 20, 20, PI * 75, 10, 10},
        GeometryCase{"Rectangle", "rechteck", {20, 10}, 20, 10, 200, 10, 5},
        GeometryCase{"Box", "kastenprofil", {100, 200, 10}, 100, 200, 20000 - 80 * 180, 50, 100},
        // Walls that meet in the middle: a solid rectangle.
        GeometryCase{"BoxWithoutOpening", "kastenprofil", {100, 200, 50}, 100, 200, 20000, 50, 100},
        GeometryCase{"Triangle", "dreieck", {30, 40}, 30, 40, 600, 15, 40.0 / 3},
        // The centroid of a trapezoid: h (b1 + 2 b2) / (3 (b1 + b2)) above b1.
        GeometryCase{"Trapezoid", "trapez", {60, 30, 40, 0}, 60, 40, 1800, 30, 40.0 * 120 / 270},
        GeometryCase{"TrapezoidWiderAtTheTop", "trapez", {30, 60, 40, 7}, 60, 40, 1800, 30,
                     40.0 * 150 / 270},
        GeometryCase{"LProfile", "l-profil", {10, 20, 100, 10}, 30, 100, 1200, 7.5, 42.5},
        GeometryCase{"UProfile", "u-profil", {8, 8, 84, 60, 6}, 100, 60, 1464, 50,
                     (16.0 * 3600 + 84 * 36) / (2 * 1464)},
        GeometryCase{"UProfileUnequalWebs", "u-profil", {16, 4, 80, 60, 6}, 100, 60, 1200 + 480,
                     (960 * 8 + 480 * 56 + 240 * 98) / 1680.0, (20.0 * 3600 + 80 * 36) / (2 * 1680)},
        GeometryCase{"TProfile", "t-profil", {10, 45, 45, 100, 12}, 100, 100, 2080, 50,
                     (10.0 * 10000 + 90 * 144) / (2 * 2080)},
        // A crossbar higher than the webs is still a section.
        GeometryCase{"LProfileCrossbarAboveTheWeb", "l-profil", {10, 10, 10, 100}, 20, 100, 1100,
                     (100 * 5 + 1000 * 15) / 1100.0, (10.0 * 100 + 10 * 10000) / (2 * 1100)},
        GeometryCase{"IProfile", "i-profil", {180, 6, 100, 10}, 100, 200, 3080, 50, 100},
        // Flanges narrower than the web.
        GeometryCase{"IProfileNarrowFlanges", "i-profil", {180, 20, 10, 10}, 20, 200, 3600 + 200, 10, 100},
        GeometryCase{"CrossProfile", "kreuz-profil", {100, 10, 10, 45}, 100, 100, 1900, 50, 50},
        // Arms higher than the web: an H lying on its side.
        GeometryCase{"CrossProfileHighArms", "kreuz-profil", {20, 10, 100, 45}, 100, 100, 200 + 9000, 50, 50},
        GeometryCase{"TorsionL", "torsion-l", {100, 10, 90, 8}, 100, 100, 1720, (5000 + 720 * 55) / 1720.0,
                     (50000 + 720 * 4) / 1720.0},
        GeometryCase{"TorsionU", "torsion-u", {80, 6, 100, 12, 80, 6}, 80, 112, 2160,
                     (480.0 * 40 * 2 + 1200 * 6) / 2160, 56},
        GeometryCase{"TorsionT", "torsion-t", {100, 10, 90, 8}, 100, 100, 1720, 50,
                     (1000.0 * 95 + 720 * 45) / 1720},
        GeometryCase{"TorsionI", "torsion-i", {200, 15, 300, 10, 200, 15}, 200, 330, 9000, 100, 165},
        GeometryCase{"TorsionIUnequalFlanges", "torsion-i", {200, 10, 300, 10, 100, 20}, 200, 330,
                     2000 + 3000 + 2000, 100, (2000.0 * 325 + 3000 * 170 + 2000 * 10) / 7000},
        GeometryCase{"TorsionIpb", "torsion-ipb", {300, 20, 260, 12, 300, 20}, 300, 300, 6000 + 3120 + 6000,
                     150, 150},
        // The two walls cross at their middles: their common square counts once.
        GeometryCase{"TorsionCross", "torsion-kreuz", {100, 10, 80, 8}, 100, 80, 1000 + 640 - 80, 50, 40},
        // A lying wall shorter than the upright one is thick.
        GeometryCase{"TorsionCrossShortLyingWall", "torsion-kreuz", {6, 30, 80, 8}, 8, 80, 640 + 0, 4, 40}),
    CaseName{});

// The T's wall 1 is the flange on top, the U's wall 1 the upper flange: the
// parts say which rectangle each wall is.
TEST(SectionOutline, NamesEachWallOfTheTorsionProfiles) {
  // value() throws when there is no outline, which ends the test. The result is taken by value
  // because the outcome it comes from is a temporary.
  const SectionOutline t = section_outline(shape_named("torsion-t"), std::vector<float>{100, 10, 90, 8}).outline.value();
  ASSERT_EQ(t.parts.size(), 2U);
  EXPECT_EQ(t.parts[0].name, "wall 1 (flange)");
  // The web of 90 stands below the flange of 10, so the flange's upper edge lies at 100.
  EXPECT_DOUBLE_EQ(t.parts[0].area.z1, 100);
  EXPECT_DOUBLE_EQ(t.parts[0].area.y1 - t.parts[0].area.y0, 100);
  EXPECT_DOUBLE_EQ(t.parts[0].area.z1 - t.parts[0].area.z0, 10);
  EXPECT_EQ(t.parts[1].name, "wall 2 (web)");
  EXPECT_DOUBLE_EQ(t.parts[1].area.z0, 0);
  for (const char* name : {"torsion-l", "torsion-u", "torsion-t", "torsion-i", "torsion-ipb", "torsion-kreuz"}) {
    const Shape& shape = shape_named(name);
    std::vector<float> walls;
    // The dimensions come in pairs of length and thickness, so i moves by two. The walls get 100 x
    // 5, 102 x 7 and 104 x 9; as no two numbers agree, a part with another wall's size or name
    // cannot pass.
    for (std::size_t i = 0; i < shape.dimensions.size(); i += 2) {
      walls.push_back(100.0F + static_cast<float>(i));  // length
      walls.push_back(5.0F + static_cast<float>(i));    // thickness
    }
    const SectionOutline o = section_outline(shape, walls).outline.value();
    ASSERT_EQ(o.parts.size(), shape.dimensions.size() / 2) << name;
    for (const SectionPart& p : o.parts) {
      // "wall N (...)": wall N is hN long and tN thick, one way or the other.
      ASSERT_EQ(p.name.substr(0, 5), "wall ") << name;
      // The digit after "wall " counts from 1 and the index from 0. This reads a single digit, so
      // it works for up to nine walls.
      const std::size_t wall = static_cast<std::size_t>(p.name[5] - '1');
      const double along_y = p.area.y1 - p.area.y0;
      const double along_z = p.area.z1 - p.area.z0;
      const double length = walls[2 * wall];
      const double thickness = walls[2 * wall + 1];
      // Either orientation is accepted, since a wall may lie or stand. The sizes are small whole
      // numbers, which lets them be compared exactly.
      EXPECT_TRUE((along_y == length && along_z == thickness) || (along_y == thickness && along_z == length))
          << name << " " << p.name << ": " << along_y << " x " << along_z;
    }
  }
}

// ---------------------------------------------------------------------------
// The L, U and T profiles: the library's own centroid and fibre distances.

struct CompositeCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  // Computed by the library from the same dimensions when the table is built, so the test compares
  // two paths through the library and not a number worked out by hand.
  CompositeBendingResults expected;
};
void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class CompositeCentroid : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeCentroid, IsTheLibrarysE1) {
  const CompositeCase& c = GetParam();
  const OutlineOutcome outcome = section_outline(shape_named(c.shape), c.dimensions);
  ASSERT_TRUE(outcome.outline);
  const SectionOutline& o = *outcome.outline;
  // Widening a float to double loses nothing, so equality holds just when the outline uses the
  // library's e1 itself. A centroid recalculated in double would differ in the last digits.
  EXPECT_EQ(o.centroid.z, static_cast<double>(c.expected.e1));
  // The subtraction below is unsigned and would wrap round with fewer than two measures.
  ASSERT_GE(o.measures.size(), 2U);
  const SectionMeasure& e1 = o.measures[o.measures.size() - 2];
  const SectionMeasure& e2 = o.measures.back();
  EXPECT_EQ(e1.name, "e1");
  EXPECT_EQ(e2.name, "e2");
  // e1 and e2 are results, not given sizes, so they refer to no dimension. They come last, after
  // the measures of the dimensions.
  EXPECT_FALSE(e1.dimension.has_value());
  EXPECT_TRUE(same_bits(e1.value, c.expected.e1));
  EXPECT_TRUE(same_bits(e2.value, c.expected.e2));
  // e1 from the base edge up to the centroid, e2 from there up to the webs' ends.
  EXPECT_EQ(e1.from.z, 0);
  EXPECT_EQ(e1.to.z, o.centroid.z);
  // e2 starts at the very height where e1 ends, so the two dimension lines meet at the centroid
  // without a gap.
  EXPECT_EQ(e2.from.z, o.centroid.z);
  EXPECT_EQ(e2.side, MeasureSide::left);
}

// Sizes such as 3.3F and 77.7F have no exact binary form, so a different order of calculation
// would show in the last bits. The round sizes alone could hide that.
INSTANTIATE_TEST_SUITE_P(
    LUAndT, CompositeCentroid,
    ::testing::Values(
        CompositeCase{"L", "l-profil", {10, 20, 100, 10}, compute_l_profile({10, 20, 100, 10})},
        CompositeCase{"LOddSizes", "l-profil", {3.3F, 17.1F, 77.7F, 4.9F},
                      compute_l_profile({3.3F, 17.1F, 77.7F, 4.9F})},
        CompositeCase{"U", "u-profil", {8, 8, 84, 60, 6}, compute_u_profile({8, 8, 84, 60, 6})},
        CompositeCase{"UOddSizes", "u-profil", {0.7F, 1.3F, 99.9F, 33.3F, 0.9F},
                      compute_u_profile({0.7F, 1.3F, 99.9F, 33.3F, 0.9F})},
        CompositeCase{"T", "t-profil", {10, 45, 45, 100, 12}, compute_t_profile({10, 45, 45, 100, 12})},
        CompositeCase{"TUnequalCrossbar", "t-profil", {6.5F, 12.25F, 70.1F, 45.5F, 7.75F},
                      compute_t_profile({6.5F, 12.25F, 70.1F, 45.5F, 7.75F})}),
    CaseName{});

// ---------------------------------------------------------------------------
// The measures: one for every dimension that takes part, spanning it.

TEST(SectionOutline, MeasuresEveryDimensionItsOwnLength) {
  // Every shape takes as many leading values as it has dimensions, so a shape with more than six
  // would need longer sets.
  const std::vector<std::vector<float>> proportions = {
      {10, 4, 8, 3, 6, 2}, {100, 30, 70, 20, 50, 10}, {5, 1, 4, 0.5F, 2, 0.25F}, {30, 20, 4, 3, 2, 1}};
  for (const Shape& shape : shapes()) {
    for (const std::vector<float>& p : proportions) {
      std::vector<float> d(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(shape.dimensions.size()));
      const OutlineOutcome outcome = section_outline(shape, d);
      // The box meets its rule here: {10, 4, 8} would need two walls of 8 within a width of 10,
      // while {30, 20, 4} can be drawn.
      if (!outcome.outline) {
        // Only the tube and the box have rules beyond a positive size.
        EXPECT_TRUE(shape.name == "rohr" || shape.name == "kastenprofil") << shape.name << ": " << outcome.problem->message;
        continue;
      }
      const SectionOutline& o = *outcome.outline;
      // Index of the dimension the next measure has to carry. Measures must follow the order of
      // the dimensions; those not required are stepped over, and measures without a dimension,
      // such as e1 and e2, leave the index alone.
      std::size_t next = 0;
      for (const SectionMeasure& m : o.measures) {
        if (!m.dimension) continue;
        while (next < shape.dimensions.size() && !shape.dimensions[next].required) ++next;
        // A missing, repeated or misplaced measure stops the test here, before the index is used
        // on the names and values.
        ASSERT_EQ(m.dimension, next) << shape.name;
        EXPECT_EQ(m.name, shape.dimensions[next].name);
        EXPECT_TRUE(same_bits(m.value, d[next]));
        // The direction picks the axis to compare. The absolute value lets a measure run either
        // way between its ends.
        const double spanned = m.direction == MeasureDirection::along_y ? std::abs(m.to.y - m.from.y)
                                                                        : std::abs(m.to.z - m.from.z);
        // The span is a difference of coordinates and may carry rounding, unlike the value above,
        // which must be the given one bit for bit.
        EXPECT_NEAR(spanned, d[next], 1e-12 * d[next]) << shape.name << " " << m.name;
        // The dimension line goes beside the section, across the measured direction.
        const bool across = m.direction == MeasureDirection::along_y
                                ? (m.side == MeasureSide::below || m.side == MeasureSide::above)
                                : (m.side == MeasureSide::left || m.side == MeasureSide::right);
        EXPECT_TRUE(across) << shape.name << " " << m.name;
        ++next;
      }
      // Catches measures missing at the end of the list, which the loop cannot notice. The index
      // equals the count as long as the dimensions not required come after the required ones, as
      // the trapezoid's e does: three measures, index 3.
      std::size_t required = 0;
      for (const DimensionInfo& i : shape.dimensions) required += i.required ? 1 : 0;
      EXPECT_EQ(next, required) << shape.name;
    }
  }
}

// ---------------------------------------------------------------------------
// Sections that cannot be drawn.

struct ProblemCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  OutlineFault fault;
  const char* reason;
};
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class UndrawableSection : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(UndrawableSection, SaysWhy) {
  const ProblemCase& c = GetParam();
  const OutlineOutcome o = section_outline(shape_named(c.shape), c.dimensions);
  // An outcome holds either an outline or a problem; the drawable sections above are checked for
  // the reverse.
  EXPECT_FALSE(o.outline);
  ASSERT_TRUE(o.problem);
  EXPECT_EQ(o.problem->fault, c.fault);
  // The whole text is compared, so the dimension's name, the number format and the wording are all
  // fixed by the table.
  EXPECT_EQ(o.problem->message, c.reason);
}

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

// Dimensions are checked in order and the first bad one is named: {8, 0, 84, -60, 6} reports B2 =
// 0 and not the -60 after it. The rules between dimensions differ at equality. A hole as wide as
// its tube is refused, but two box walls that just fill the width are drawn, so the box cases go
// slightly over: 2 x 50.5 = 101 against 100. In the 300 x 200 box the walls add up to 200.5, which
// breaks the rule for the height alone.
INSTANTIATE_TEST_SUITE_P(
    Problems, UndrawableSection,
    ::testing::Values(
        ProblemCase{"Zero", "kreis", {0}, OutlineFault::not_positive, "d = 0 is not greater than 0"},
        ProblemCase{"NegativeZero", "rechteck", {20, -0.0F}, OutlineFault::not_positive,
                    "h = -0 is not greater than 0"},
        ProblemCase{"Negative", "i-profil", {180, -6, 100, 10}, OutlineFault::not_positive,
                    "t2 = -6 is not greater than 0"},
        ProblemCase{"Infinite", "rohr", {INF, 10}, OutlineFault::not_finite, "D = inf is not a finite number"},
        ProblemCase{"NotANumber", "torsion-u", {1, 1, 1, 1, 1, NAN_F}, OutlineFault::not_finite,
                    "t3 = nan is not a finite number"},
        ProblemCase{"TheFirstInOrder", "u-profil", {8, 0, 84, -60, 6}, OutlineFault::not_positive,
                    "B2 = 0 is not greater than 0"},
        ProblemCase{"TubeHoleAsWideAsTheTube", "rohr", {20, 20}, OutlineFault::inconsistent,
                    "d = 20 is not less than D = 20"},
        ProblemCase{"TubeHoleWiderThanTheTube", "rohr", {10, 20.5F}, OutlineFault::inconsistent,
                    "d = 20.5 is not less than D = 10"},
        ProblemCase{"BoxWallsWiderThanTheBox", "kastenprofil", {100, 200, 50.5F}, OutlineFault::inconsistent,
                    "two walls of t = 50.5 are more than b = 100"},
        ProblemCase{"BoxWallsHigherThanTheBox", "kastenprofil", {300, 200, 100.25F},
                    OutlineFault::inconsistent, "two walls of t = 100.25 are more than h = 200"},
        ProblemCase{"TooFewDimensions", "trapez", {60, 30, 40}, OutlineFault::wrong_count,
                    "3 dimensions given, trapez has 4"}),
    CaseName{});

// The trapezoid's e takes no part: any value of it draws the same.
TEST(SectionOutline, TheTrapezoidsDistanceTakesNoPart) {
  const Shape& trapez = shape_named("trapez");
  const SectionOutline plain = section_outline(trapez, std::vector<float>{60, 30, 40, 0}).outline.value();
  // Negative, infinite and NaN values are faults in a dimension that takes part; here none of them
  // may stop the drawing.
  for (const float e : {-5.0F, INF, NAN_F, 12.0F}) {
    const OutlineOutcome outcome = section_outline(trapez, std::vector<float>{60, 30, 40, e});
    ASSERT_TRUE(outcome.outline) << e;
    const SectionOutline& o = *outcome.outline;
    // One each for the two widths and the height, none for e.
    EXPECT_EQ(o.measures.size(), 3U);
    EXPECT_EQ(o.centroid.z, plain.centroid.z);
  }
}

// ---------------------------------------------------------------------------
// Thin parts drawn at a minimum thickness.

struct ThickeningCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  // In the same unit as the dimensions.
  double minimum;
  double width, height;  // drawn
};
void PrintTo(const ThickeningCase& c, std::ostream* os) { *os << c.name; }

class ThinParts : public ::testing::TestWithParam<ThickeningCase> {};

TEST_P(ThinParts, AreDrawnAtTheMinimum) {
  const ThickeningCase& c = GetParam();
  const Shape& shape = shape_named(c.shape);
  // The third argument is the least thickness to draw; the calls without it draw the section as
  // given.
  const OutlineOutcome outcome = section_outline(shape, c.dimensions, c.minimum);
  ASSERT_TRUE(outcome.outline);
  const SectionOutline& o = *outcome.outline;
  EXPECT_TRUE(o.thickened);
  EXPECT_NEAR(o.bounds.y1, c.width, 1e-9 * c.width);
  EXPECT_NEAR(o.bounds.z1, c.height, 1e-9 * c.height);
  // The measures still carry the given values.
  for (const SectionMeasure& m : o.measures) {
    // e1 and e2 have no given value to compare with, so they are passed over.
    if (m.dimension) {
      EXPECT_TRUE(same_bits(m.value, c.dimensions[*m.dimension])) << m.name;
    }
  }
  // Every part is at least the minimum in both directions.
  for (const SectionPart& p : o.parts) {
    // The small factor allows for rounding when a thickness is recovered as the difference of two
    // coordinates.
    EXPECT_GE(p.area.y1 - p.area.y0, c.minimum * (1 - 1e-12)) << p.name;
    EXPECT_GE(p.area.z1 - p.area.z0, c.minimum * (1 - 1e-12)) << p.name;
  }
  // So are the openings and the walls round them.
  for (const auto& opening : o.openings) {
    // The limits start the wrong way round, at the far edges of the section, so that the first
    // point replaces them. This relies on the points lying within the bounds.
    double y0 = o.bounds.y1, z0 = o.bounds.z1, y1 = 0, z1 = 0;
    for (const SectionPoint& q : opening) {
      y0 = std::min(y0, q.y);
      z0 = std::min(z0, q.z);
      y1 = std::max(y1, q.y);
      z1 = std::max(z1, q.z);
    }
    EXPECT_GE(std::min(y1 - y0, z1 - z0), c.minimum * (1 - 1e-12));
    // The four distances are the walls to the left, below, to the right and above.
    EXPECT_GE(std::min({y0, z0, o.bounds.y1 - y1, o.bounds.z1 - z1}), c.minimum * (1 - 1e-12));
  }
  for (const SectionCircle& hole : o.opening_circles) {
    EXPECT_GE(hole.diameter, c.minimum * (1 - 1e-12));
    // Half the difference of the diameters is the wall thickness, given that hole and tube share a
    // centre. The outer circle is the first solid one.
    EXPECT_GE((o.solid_circles.front().diameter - hole.diameter) / 2, c.minimum * (1 - 1e-12));
  }
  // With a minimum below every part nothing changes, bit for bit.
  const SectionOutline as_given = section_outline(shape, c.dimensions).outline.value();
  // A millionth of the minimum lies below every thickness in the table, so this call goes through
  // the thickening path without changing anything. The comparisons are exact for that reason.
  const SectionOutline barely = section_outline(shape, c.dimensions, c.minimum / 1e6).outline.value();
  EXPECT_FALSE(barely.thickened);
  EXPECT_EQ(barely.bounds.y1, as_given.bounds.y1);
  EXPECT_EQ(barely.bounds.z1, as_given.bounds.z1);
  EXPECT_EQ(barely.centroid.y, as_given.centroid.y);
  EXPECT_EQ(barely.centroid.z, as_given.centroid.z);
}

// Growth in one part may push the outer size out or be taken from a neighbour. The tiny tube needs
// a hole of 5 between two walls of 5 and grows to 15, while the thin tube stays at 500 and its
// hole shrinks to 490. In the L, the web rises 0.5 above a crossbar of 10; that step is drawn as
// 2, which gives a height of 12, and the web of 1 becomes 2, which gives a width of 102.
INSTANTIATE_TEST_SUITE_P(
    Minimum, ThinParts,
    ::testing::Values(ThickeningCase{"ThinRectangle", "rechteck", {1, 1000}, 10, 10, 1000},
                      ThickeningCase{"FlatRectangle", "rechteck", {1000, 1}, 10, 1000, 10},
                      // The wall of (500 - 499)/2 drawn 5 thick: the hole gives way.
                      ThickeningCase{"ThinTube", "rohr", {500, 499}, 5, 500, 500},
                      ThickeningCase{"TinyHole", "rohr", {500, 1}, 5, 500, 500},
                      ThickeningCase{"TinyTube", "rohr", {1, 0.5F}, 5, 15, 15},
                      ThickeningCase{"ThinBoxWall", "kastenprofil", {100, 200, 0.5F}, 2, 100, 200},
                      // An opening of 0.5 drawn 2 wide: the walls give way.
                      ThickeningCase{"NarrowBoxOpening", "kastenprofil", {100, 200, 49.75F}, 2, 100, 200},
                      ThickeningCase{"FlatBox", "kastenprofil", {1000, 1, 0.25F}, 4, 1000, 12},
                      ThickeningCase{"FlatTriangle", "dreieck", {500, 0.5F}, 5, 500, 5},
                      ThickeningCase{"ThinWebOnWideFlanges", "i-profil", {500, 0.5F, 500, 0.5F}, 5, 500, 510},
                      ThickeningCase{"WebBarelyAboveTheCrossbar", "l-profil", {1, 100, 10.5F, 10}, 2, 102, 12},
                      // The total height stays: only the thin crossbar grows.
                      ThickeningCase{"ThinCrossbar", "u-profil", {1, 1, 998, 20, 1}, 10, 1018, 20},
                      ThickeningCase{"CrossbarBarelyAboveTheWeb", "t-profil", {2, 5, 5, 10, 10.5F}, 3, 13, 13},
                      ThickeningCase{"ThinTorsionWalls", "torsion-u", {500, 0.5F, 500, 0.5F, 500, 0.5F}, 4,
                                     500, 508}),
    CaseName{});

// The largest and smallest sizes, thickened by a large or a tiny minimum,
// still give a finite centroid within the section's box.
TEST(SectionOutline, ExtremeSizesGiveAFiniteCentroid) {
  constexpr float MAX = std::numeric_limits<float>::max();
  constexpr float MIN = std::numeric_limits<float>::min();
  // Sums and products of these sizes overflow or vanish in float. The mixed sets put huge and tiny
  // sizes side by side, where a small part can be lost in the rounding of a large one.
  const std::vector<std::vector<float>> sets = {
      {MAX, MAX, MAX, MAX, MAX, MAX}, {MIN, MIN, MIN, MIN, MIN, MIN}, {0.075F, 7776.8F, 2.8F, 875.6F, MAX, MAX},
      {MAX, 1, MAX, 1e-30F, MAX, 1}, {1e-30F, MAX, 1e-30F, MAX, 1e-30F, MAX}};
  for (const Shape& shape : shapes()) {
    for (const std::vector<float>& set : sets) {
      const std::vector<float> d(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(shape.dimensions.size()));
      // No minimum, one below the smallest size used as MIN, an ordinary one, and one that dwarfs
      // everything except MAX.
      for (const double minimum : {0.0, 1e-40, 1.0, 1e36}) {
        const OutlineOutcome outcome = section_outline(shape, d, minimum);
        // Some sets break a shape's own rules and are passed over: a tube with both diameters at
        // MAX has no wall.
        if (!outcome.outline) continue;
        const SectionOutline& o = *outcome.outline;
        EXPECT_TRUE(std::isfinite(o.bounds.y1) && std::isfinite(o.bounds.z1)) << shape.name;
        EXPECT_TRUE(std::isfinite(o.centroid.y) && std::isfinite(o.centroid.z)) << shape.name << " " << minimum;
        // No tolerance here: a centroid outside the box by a single rounding step fails.
        EXPECT_GE(o.centroid.y, 0) << shape.name;
        EXPECT_LE(o.centroid.y, o.bounds.y1) << shape.name;
        EXPECT_GE(o.centroid.z, 0) << shape.name;
        EXPECT_LE(o.centroid.z, o.bounds.z1) << shape.name;
      }
    }
  }
}

}  // namespace
}  // namespace korvan
