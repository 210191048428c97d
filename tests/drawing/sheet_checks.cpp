// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "sheet_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "drawing/sheet_layout.hpp"
#include "korvan/result_text.hpp"

namespace korvan::testing {

namespace sheet = drawing::sheet;

// Reads a written scale back as a number and compares a sheet with what it should show, reporting
// through gtest instead of returning a verdict. Some checks work on the texts parsed from the SVG,
// some on the pixels of its rendered picture, and the axes check also reads line coordinates
// straight from the SVG source. Expected positions are in millimetres of paper and are multiplied
// by pixels_per_mm where they meet pixels.
double factor_of(const std::string& scale) {
  const std::size_t colon = scale.find(" : ");
  double a = 0;
  double b = 0;
  std::from_chars(scale.data(), scale.data() + colon, a);
  // The second number starts after the three characters of the separator: in "1 : 2.5" colon is 1,
  // so parsing starts at index 4 and the factor is 1 / 2.5 = 0.4.
  std::from_chars(scale.data() + colon + 3, scale.data() + scale.size(), b);
  return a / b;
}

void expect_texts_apart(const std::vector<SheetText>& texts) {
  const drawing::Box paper{0, 0, sheet::width, sheet::height};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(drawing::within(texts[i].box(), paper)) << "off the sheet: " << texts[i].text;
    // Starting at i + 1 compares each pair once and never a text with itself.
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(drawing::touch(texts[i].box(), texts[j].box(), -0.01))
          << "\"" << texts[i].text << "\" and \"" << texts[j].text << "\" overlap";
    }
  }
}

drawing::Box expect_centred_fill(const Picture& picture, double w, double h) {
  const drawing::Box expected{sheet::drawing_centre.x - w / 2, sheet::drawing_centre.y - h / 2,
                              sheet::drawing_centre.x + w / 2, sheet::drawing_centre.y + h / 2};
  const PixelSet fill = section_pixels(picture);
  // This cannot be an ASSERT, which returns without a value and so only compiles in a void
  // function.
  EXPECT_GT(fill.count, 0U);
  constexpr double PX = pixels_per_mm;
  // Two pixels are 0.4 mm on paper at 5 pixels per millimetre.
  EXPECT_NEAR(fill.box.x0, expected.x0 * PX, 2.0);
  EXPECT_NEAR(fill.box.x1, expected.x1 * PX, 2.0);
  EXPECT_NEAR(fill.box.y0, expected.y0 * PX, 2.0);
  EXPECT_NEAR(fill.box.y1, expected.y1 * PX, 2.0);
  return expected;
}

void expect_centroid_mark(const Picture& picture, drawing::Point centroid) {
  const PixelSet mark = pixels_of(picture, colour(sheet::centroid_fill));
  // Stops here if the mark is missing, since the mean of no pixels says nothing about its place.
  ASSERT_GT(mark.count, 20U);
  EXPECT_NEAR(mark.mean.x, centroid.x * pixels_per_mm, 1.0);
  EXPECT_NEAR(mark.mean.y, centroid.y * pixels_per_mm, 1.0);
}

void expect_text_within_boxes(const Picture& picture, const std::vector<SheetText>& texts) {
  std::vector<drawing::Box> boxes;
  boxes.reserve(texts.size());
  for (const SheetText& t : texts) boxes.push_back(t.box());
  // Listing at most five strays keeps one misplaced text from flooding the log with a failure per
  // pixel.
  const std::vector<drawing::Point> stray = pixels_outside(picture, colour(sheet::text_colour), boxes, 1.0, 5);
  for (const drawing::Point& p : stray) ADD_FAILURE() << "text pixel outside every text box at " << p.x << ", " << p.y;
}

void expect_properties(const std::vector<SheetText>& texts, const SectionProperties& properties) {
  // Judged by the anchor point alone, so an equal text in the drawing area is not taken for one in
  // the panel.
  const auto in_panel = [](const SheetText& t) { return t.at.x >= sheet::panel.x0; };
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [&](const SheetText& t) { return in_panel(t) && t.text == "Properties"; }),
            1);
  for (const PropertyInfo& info : property_infos()) {
    const auto key = std::find_if(texts.begin(), texts.end(),
                                  [&](const SheetText& t) { return in_panel(t) && t.text == info.key; });
    ASSERT_NE(key, texts.end()) << info.key;
    // The texts on the key's line to its right, from left to right.
    std::vector<SheetText> line;
    // The same line means exactly the same y. The key drops out by itself, as its box does not
    // start right of its own end.
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(line), [&](const SheetText& t) {
      return in_panel(t) && t.at.y == key->at.y && t.box().x0 > key->box().x1;
    });
    // The texts come in document order, which need not be their order on paper.
    std::sort(line.begin(), line.end(), [](const SheetText& a, const SheetText& b) { return a.box().x0 < b.box().x0; });
    ASSERT_GE(line.size(), 2U) << info.key;
    // Rounds to float before formatting, so that the expected digits are those of the
    // single-precision value.
    const float shown = static_cast<float>(properties.*info.value);
    EXPECT_EQ(line[0].text, format_e4(static_cast<double>(shown))) << info.key;
    EXPECT_EQ(line[1].text, info.unit) << info.key;
  }
}

namespace {

struct Line {
  drawing::Point from, to;
};

// Gives NaN for a missing or unreadable attribute; every later comparison with NaN is false, so
// the check fails instead of passing on a made-up 0. The space in the key keeps a name from
// matching the tail of a longer one.
double attribute_value(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return NAN;
  double value = NAN;
  std::from_chars(tag.data() + at + key.size(), tag.data() + tag.size(), value);
  return value;
}

// The <line> elements of the group with this id.
std::vector<Line> lines_of_group(std::string_view svg, std::string_view id) {
  std::vector<Line> lines;
  // Matches only a group whose id is its first attribute. A missing group gives no lines, the same
  // as an empty one.
  const std::size_t start = svg.find("<g id=\"" + std::string(id) + "\"");
  if (start == std::string_view::npos) return lines;
  const std::size_t end = svg.find("</g>", start);
  for (std::size_t at = svg.find("<line", start); at < end; at = svg.find("<line", at + 1)) {
    const std::string_view tag = svg.substr(at, svg.find('>', at) - at);
    lines.push_back({{attribute_value(tag, "x1"), attribute_value(tag, "y1")},
                     {attribute_value(tag, "x2"), attribute_value(tag, "y2")}});
  }
  return lines;
}

// The angle of a line from the paper's x axis, counter-clockwise as the
// section's are (paper y runs down) [degrees, within (-90, 90]].
double angle_of(const Line& l) {
  // The minus turns paper y upward. A line from (0, 0) to (10, -10) gives 45; drawn the other way
  // it gives -135, which the loops bring back to 45.
  double a = std::atan2(-(l.to.y - l.from.y), l.to.x - l.from.x) * 180 / std::numbers::pi;
  while (a > 90) a -= 180;
  while (a <= -90) a += 180;
  return a;
}

// The distance of a point from the line through l.
double distance(const Line& l, drawing::Point p) {
  const double dx = l.to.x - l.from.x;
  const double dy = l.to.y - l.from.y;
  // The cross product is the distance times the line's length. For (0, 0) to (10, 0) and the point
  // (3, 4) it is 40, and 40 / 10 = 4.
  return std::fabs(dx * (p.y - l.from.y) - dy * (p.x - l.from.x)) / std::hypot(dx, dy);
}

// How far apart two angles of lines are, a half turn being no turn.
double turn_between(double a, double b) {
  // Lines at 89 and -89 degrees differ by 178, but are only min(178, 2) = 2 degrees apart.
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180 - d);
}

}  // namespace

void expect_principal_axes(std::string_view svg, const std::vector<SheetText>& texts, double alpha,
                           drawing::Point centroid) {
  const std::vector<Line> axes = lines_of_group(svg, "principal-axes");
  if (alpha == 0 || alpha == 90) {
    EXPECT_TRUE(axes.empty());
    EXPECT_EQ(count_text(texts, "1"), 0U);
    EXPECT_EQ(count_text(texts, "2"), 0U);
    return;
  }
  ASSERT_EQ(axes.size(), 2U);
  EXPECT_LT(turn_between(angle_of(axes[0]), alpha), 0.05) << angle_of(axes[0]) << " for alpha " << alpha;
  // The sum may pass 90 while angle_of stays within its range: for alpha 30 the axis reads -60
  // against 120, and the difference of 180 counts as no turn.
  EXPECT_LT(turn_between(angle_of(axes[1]), alpha + 90), 0.05) << angle_of(axes[1]) << " for alpha " << alpha;
  for (const Line& axis : axes) EXPECT_LT(distance(axis, centroid), 0.01);
  EXPECT_EQ(count_text(texts, "1"), 1U);
  EXPECT_EQ(count_text(texts, "2"), 1U);
}

}  // namespace korvan::testing
