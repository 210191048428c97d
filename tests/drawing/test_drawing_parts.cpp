// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The pieces the sheet is made of: the series of scales, the numbers and
// texts it writes, the room a text takes, a region's box and path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/region_outline.hpp"
#include "drawing/scale.hpp"
#include "drawing/svg_text.hpp"
#include "drawing/text_metrics.hpp"

namespace korvan::drawing {
namespace {

struct ScaleCase {
  double fit;  // the largest factor that fits
  const char* text;
  double factor;
};

TEST(Scale, IsTheLargestOfTheSeriesThatFits) {
  const std::vector<ScaleCase> cases = {
      {1, "1 : 1", 1},          {1.99, "1 : 1", 1},         {2, "2 : 1", 2},
      {13.2, "10 : 1", 10},     {49, "20 : 1", 20},         {2e6, "2000000 : 1", 2e6},
      {2.1e7, "2e+07 : 1", 2e7}, {1.32e31, "1e+31 : 1", 1e31}, {0.99, "1 : 2", 0.5},
      {0.4, "1 : 2.5", 0.4},    {0.3999, "1 : 5", 0.2},      {0.264, "1 : 5", 0.2},
      {0.148, "1 : 10", 0.1},   {0.074, "1 : 20", 0.05},     {0.04, "1 : 25", 0.04},
      {0.039, "1 : 50", 0.02},  {4.4e-37, "1 : 2.5e+36", 1 / 2.5e36},
  };
  for (const ScaleCase& c : cases) {
    const Scale s = Scale::at_most(c.fit);
    EXPECT_EQ(s.text(), c.text) << c.fit;
    EXPECT_DOUBLE_EQ(s.factor(), c.factor) << c.fit;
  }
}

TEST(Scale, StepsDownTheSeries) {
  std::vector<std::string> steps;
  Scale s = Scale::at_most(10);
  for (int i = 0; i < 10; ++i, s = s.smaller()) steps.push_back(s.text());
  EXPECT_EQ(steps, (std::vector<std::string>{"10 : 1", "5 : 1", "2 : 1", "1 : 1", "1 : 2", "1 : 2.5", "1 : 5",
                                              "1 : 10", "1 : 20", "1 : 25"}));
}

TEST(SvgText, WritesNumbersWithoutALocale) {
  const std::vector<std::pair<double, const char*>> paper = {
      {12.5, "12.5"}, {2, "2"}, {1.0 / 3, "0.333"}, {-3.14159, "-3.142"}, {-0.0001, "0"}, {0.0005, "0.001"},
      {148.5, "148.5"}, {-0.0, "0"}};
  for (const auto& [value, text] : paper) EXPECT_EQ(paper_number(value), text) << value;
  EXPECT_EQ(significant_text(42.5, 5), "42.5");
  EXPECT_EQ(significant_text(20.704917907714844, 5), "20.705");
  EXPECT_EQ(significant_text(123456.0, 5), "1.2346e+05");
  EXPECT_EQ(xml_escaped("a < b & \"c\" > d"), "a &lt; b &amp; &quot;c&quot; &gt; d");
}

TEST(TextMetrics, BoundsTheRoomOfALine) {
  // "b = 20": 0.66 + 0.35 + 0.90 + 0.35 + 0.66 + 0.66 em.
  EXPECT_DOUBLE_EQ(text_width_bound("b = 20", 10), 35.8);
  EXPECT_DOUBLE_EQ(text_width_bound("mW", 1), 2.0);
  EXPECT_DOUBLE_EQ(text_width_bound("il.", 1), 1.05);
  // Lying, anchored in the middle: as wide each way, 0.8 em up, 0.25 em down.
  const Box lying = text_box("b = 20", {100, 50}, 10, Anchor::middle, false);
  EXPECT_DOUBLE_EQ(lying.x0, 100 - 17.9);
  EXPECT_DOUBLE_EQ(lying.x1, 100 + 17.9);
  EXPECT_DOUBLE_EQ(lying.y0, 42);
  EXPECT_DOUBLE_EQ(lying.y1, 52.5);
  // Upright, anchored at its start: it runs upward, its glyphs reach left.
  const Box upright = text_box("b = 20", {100, 50}, 10, Anchor::start, true);
  EXPECT_DOUBLE_EQ(upright.x0, 92);
  EXPECT_DOUBLE_EQ(upright.x1, 102.5);
  EXPECT_DOUBLE_EQ(upright.y0, 50 - 35.8);
  EXPECT_DOUBLE_EQ(upright.y1, 50);
  const Box ending = text_box("b = 20", {100, 50}, 10, Anchor::end, false);
  EXPECT_DOUBLE_EQ(ending.x0, 100 - 35.8);
  EXPECT_DOUBLE_EQ(ending.x1, 100);
}

// A ring along the bottom from (0, 0) to (20, 0), back to the start over an
// arc that turns through the given angle.
Region arc_over(double turn_degrees) {
  const double bulge = std::tan(turn_degrees * std::numbers::pi / 180 / 4);
  return Region{{Ring{{{0, 0}, 0}, {{20, 0}, bulge}}}, {}};
}

struct BoundsCase {
  const char* name;
  Region region;
  SectionRectangle bounds;
};

TEST(RegionOutline, BoundsTakeTheArcsFarthestPoints) {
  const double r_large = 10 / std::sin(std::numbers::pi / 3);  // a chord of 20 under 240 degrees
  const std::vector<BoundsCase> cases = {
      {"half circle above", arc_over(180), {0, 0, 20, 10}},
      {"half circle below, turning clockwise", arc_over(-180), {0, -10, 20, 0}},
      {"a flat arc over the chord", arc_over(90), {0, 0, 20, 10 * (std::sqrt(2.0) - 1)}},
      {"more than a half circle, wider than its chord",
       arc_over(240),
       {10 - r_large, 0, 10 + r_large, r_large + r_large / 2}},
      {"a whole circle of two half circles", Region{{circle_ring({5, 7}, 4)}, {}}, {3, 5, 7, 9}},
      {"straight edges only", Region{{polygon_ring(std::vector<SectionPoint>{{1, 2}, {4, -1}, {3, 6}})}, {}},
       {1, -1, 4, 6}},
      {"nothing", Region{}, {0, 0, 0, 0}},
  };
  for (const BoundsCase& c : cases) {
    const SectionRectangle b = region_bounds(c.region);
    EXPECT_NEAR(b.y0, c.bounds.y0, 1e-12) << c.name;
    EXPECT_NEAR(b.z0, c.bounds.z0, 1e-12) << c.name;
    EXPECT_NEAR(b.y1, c.bounds.y1, 1e-12) << c.name;
    EXPECT_NEAR(b.z1, c.bounds.z1, 1e-12) << c.name;
  }
}

TEST(RegionOutline, PathHasTheArcsAsSvgArcs) {
  // Section (y, z) to paper (10 + 2 y, 100 - 2 z).
  const SectionOnPaper paper{2, 10, 100};
  const std::vector<std::pair<Region, std::string>> cases = {
      // The last straight edge is left to Z; an opening follows as a subpath.
      {Region{{polygon_ring(std::vector<SectionPoint>{{0, 0}, {10, 0}, {0, 10}})},
              {polygon_ring(std::vector<SectionPoint>{{1, 1}, {2, 1}, {1, 2}})}},
       "M10,100 L30,100 L10,80 Z M12,98 L14,98 L12,96 Z"},
      // Counter-clockwise in the section is counter-clockwise on paper: sweep 0.
      {arc_over(180), "M10,100 L50,100 A20,20 0 0 0 10,100 Z"},
      {arc_over(-180), "M10,100 L50,100 A20,20 0 0 1 10,100 Z"},
      // Beyond a half circle: the large arc.
      {arc_over(240), "M10,100 L50,100 A23.094,23.094 0 1 0 10,100 Z"},
      {Region{}, ""},
  };
  for (const auto& [region, path] : cases) EXPECT_EQ(region_path(region, paper), path);
}

}  // namespace
}  // namespace korvan::drawing
