// The pieces the sheet is made of: the series of scales, the numbers and
// texts it writes, the room a text takes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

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
  EXPECT_EQ(value_text(20), "20");
  EXPECT_EQ(value_text(12.5F), "12.5");
  EXPECT_EQ(value_text(0.1F), "0.1");
  EXPECT_EQ(value_text(1e-30F), "1e-30");
  EXPECT_EQ(value_text(std::numeric_limits<float>::infinity()), "inf");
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

}  // namespace
}  // namespace korvan::drawing
