// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheets of every shape in several proportions, looked at from outside:
// valid SVG 1.1, the labels and result lines as text, the properties of the
// shape's true outline, no two texts over one another, and, rendered by
// rsvg-convert, the section's fill where the scale written on the sheet puts
// it, the centroid's mark on the library's centroid and the principal axes
// through it where they are turned.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "korvan/drawing/section_svg.hpp"
#include "drawing/sheet_layout.hpp"
#include "korvan/drawing/section_outline.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/sections.hpp"
#include "korvan/shapes.hpp"
#include "sheet_checks.hpp"
#include "sheet_probe.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

namespace sheet = drawing::sheet;

// The shortest decimal that reads back as the same float, so 0.5F gives "0.5" and 10 gives "10".
// The argument has to stay a float: widened to double, 0.1F would need many more digits and no
// longer match the text on the sheet. An infinity or a not-a-number value comes out as "inf" or
// "nan", which the reasons in UndrawableCase count on.
std::string shortest(float v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return {buffer, r.ptr};
}
std::string five_digits(float v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v), std::chars_format::general, 5);
  return {buffer, r.ptr};
}

// The results are in the document as the dialogue shows them.
void expect_results(const std::vector<SheetText>& texts, const Shape& shape, const ResultValues& results) {
  // Labels and units belong to the shape, values to the computation; the index pairs them. The
  // counts are lower bounds because two results may share a unit or a value, and the same text
  // then stands on the sheet more than once.
  for (std::size_t i = 0; i < results.count; ++i) {
    EXPECT_GE(count_text(texts, shape.results[i].label), 1U) << shape.results[i].label;
    EXPECT_GE(count_text(texts, format_e4(static_cast<double>(results[i]))), 1U) << shape.results[i].label;
    EXPECT_GE(count_text(texts, shape.results[i].unit), 1U) << shape.results[i].unit;
  }
}

// A misspelt name in a case table throws here, which GoogleTest reports as a failure of that case,
// instead of a null pointer being dereferenced.
const Shape& shape_named(const char* name) {
  const Shape* s = find_shape(name);
  if (s == nullptr) throw std::invalid_argument(name);
  return *s;
}

// The e1 of the library's composite bending for an L, U or T profile.
std::optional<CompositeBendingResults> composite(const Shape& shape, const std::vector<float>& d) {
  // The dimensions are passed by position, so the caller must give them in the shape's own order
  // and number; nothing here checks the size of d. Any other shape yields nullopt, and the callers
  // then skip the checks on e1 and e2.
  if (shape.name == "l-profil") return compute_l_profile({d[0], d[1], d[2], d[3]});
  if (shape.name == "u-profil") return compute_u_profile({d[0], d[1], d[2], d[3], d[4]});
  if (shape.name == "t-profil") return compute_t_profile({d[0], d[1], d[2], d[3], d[4]});
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Sheets with a drawing

struct SheetCase {
  const char* name;
  const char* shape;
  // In the order of the shape's dimensions, always of the true section, even where the drawing
  // thickens a part.
  std::vector<float> dimensions;
  const char* scale;  // as the sheet writes it
  bool to_scale;      // false: some part drawn at the minimum thickness
  // Includes any thickening. ThinRectangle is 1 x 1000 but is expected 10 x 1000, as its thin side
  // is widened at 1 : 10.
  double width, height;  // the section as drawn [mm of the section]
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// CaseName names the tests themselves.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SectionSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SectionSheet, ShowsTheSectionToItsScale) {
  const SheetCase& c = GetParam();
  const Shape& shape = shape_named(c.shape);
  const ResultValues results = compute(shape, c.dimensions);
  const std::string svg = drawing::section_svg(shape, c.dimensions, results);
  // The case's name makes the file name, so names must be unique within the suite or cases would
  // overwrite each other's sheet. The file has to be written before svg_problems and render, which
  // both take its path.
  const std::string path = scratch_path(std::string(c.name) + ".svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");

  const std::vector<SheetText> texts = sheet_texts(svg);
  // The alias follows in brackets only where it differs from the name.
  EXPECT_EQ(text_with_id(texts, "title").text,
            shape.alias == shape.name ? std::string(shape.name)
                                      : std::string(shape.name) + " (" + std::string(shape.alias) + ")");
  // Every dimension at its dimension line and in the list beside.
  for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
    const std::string label = std::string(shape.dimensions[i].name) + " = " + shortest(c.dimensions[i]);
    // A required dimension is expected twice, at its dimension line and in the list; one that is
    // not required is expected only once.
    EXPECT_EQ(count_text(texts, label), shape.dimensions[i].required ? 2U : 1U) << label;
  }
  if (const auto e = composite(shape, c.dimensions)) {
    EXPECT_EQ(count_text(texts, "e1 = " + five_digits(e->e1)), 1U);
    EXPECT_EQ(count_text(texts, "e2 = " + five_digits(e->e2)), 1U);
  }
  expect_results(texts, shape, results);
  // The region is built from the true dimensions, without a minimum thickness, so the properties
  // expected on the sheet are the real section's even when the drawing is not to scale. The ASSERT
  // ends the test before an empty optional is dereferenced.
  const std::optional<Region> region = shape_region(shape, c.dimensions).region;
  ASSERT_TRUE(region.has_value());
  const SectionProperties properties = region_properties(*region);
  expect_properties(texts, properties);
  if (c.to_scale) {
    EXPECT_EQ(text_with_id(texts, "scale").text, c.scale);
  } else {
    EXPECT_EQ(text_with_id(texts, "scale").text, "Not to scale");
    // rfind with position 0 can match only at the start, so this asks whether the note begins
    // with, for example, "Lengths 1 : 5;". The rest of the note is left open.
    EXPECT_EQ(text_with_id(texts, "scale-note").text.rfind("Lengths " + std::string(c.scale) + ";", 0), 0U)
        << text_with_id(texts, "scale-note").text;
  }
  expect_texts_apart(texts);

  const Picture picture = render(path);
  ASSERT_EQ(picture.width, 1485);
  // The fill: the drawn size at the scale, centred in the drawing area.
  const double s = factor_of(c.scale);
  // Some fill must be there at all before its extent is measured.
  EXPECT_GT(pixels_of(picture, colour(sheet::section_fill)).count, 0U);
  const drawing::Box expected = expect_centred_fill(picture, c.width * s, c.height * s);

  // The centroid's mark: for the L, U and T the library's e1 above the base
  // edge, for the others the centroid of the library's geometry.
  const drawing::SectionOutline drawn = drawing::section_outline(shape, c.dimensions, c.to_scale ? 0 : sheet::minimum_thickness / s).outline.value();
  // The outline is taken as drawn: the minimum thickness is a length on paper, and dividing it by
  // s turns it into mm of the section. At 1 : 5, s is 0.2 and the limit is five times as large in
  // the section.
  double centroid_z = drawn.centroid.z;
  // e1 comes from the true dimensions, so it fits the mark only when nothing was thickened.
  // Otherwise the centroid of the thickened outline stands.
  if (const auto e = composite(shape, c.dimensions); e && c.to_scale) centroid_z = e->e1;
  // Paper y grows downwards while z grows upwards, so z is taken off the lower edge y1. The 20 x
  // 10 rectangle at 5 : 1 has its centroid at (10, 5), which lands 50 mm right of x0 and 25 mm
  // above y1.
  const drawing::Point centroid{expected.x0 + drawn.centroid.y * s, expected.y1 - centroid_z * s};
  expect_centroid_mark(picture, centroid);
  // The angle is the true section's, while the point the axes pass through is the one on the drawn
  // outline.
  expect_principal_axes(svg, texts, properties.alpha, centroid);

  expect_text_within_boxes(picture, texts);
}

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

// The scale times the size gives the paper size: TinyCircle is 1e-30 x 1e32 = 100 mm, HugeCircle
// 3e38 / 2.5e36 = 120 mm. The cases marked false have a part that would be under 1 mm on paper and
// is drawn 1 mm thick. LongUProfile at 1 : 10 has two webs of 1 drawn as 10, hence 10 + 998 + 10 =
// 1018 wide. An opening counts too: BoxWithANarrowOpening leaves 100 - 2 x 49.75 = 0.5.
// SlenderTriangle, exactly 1 mm wide at 1 : 1, is still to scale.
INSTANTIATE_TEST_SUITE_P(
    EveryShape, SectionSheet,
    ::testing::Values(
        SheetCase{"Circle", "kreis", {10}, "10 : 1", true, 10, 10},
        SheetCase{"TinyCircle", "kreis", {1e-30F}, "1e+32 : 1", true, 1e-30, 1e-30},
        SheetCase{"HugeCircle", "kreis", {3e38F}, "1 : 2.5e+36", true, 3e38, 3e38},
        SheetCase{"Tube", "rohr", {20, 10}, "5 : 1", true, 20, 20},
        // A wall of 0.5 on a diameter of 500: drawn 5 thick, the hole gives way.
        SheetCase{"ThinTube", "rohr", {500, 499}, "1 : 5", false, 500, 500},
        SheetCase{"TubeWithATinyHole", "rohr", {100, 1}, "1 : 1", true, 100, 100},
        SheetCase{"Rectangle", "rechteck", {20, 10}, "5 : 1", true, 20, 10},
        SheetCase{"ThinRectangle", "rechteck", {1, 1000}, "1 : 10", false, 10, 1000},
        SheetCase{"FlatRectangle", "rechteck", {1000, 1}, "1 : 10", false, 1000, 10},
        SheetCase{"Box", "kastenprofil", {100, 200, 10}, "1 : 2", true, 100, 200},
        SheetCase{"BoxWithThinWalls", "kastenprofil", {100, 200, 0.5F}, "1 : 2", false, 100, 200},
        SheetCase{"BoxWithANarrowOpening", "kastenprofil", {100, 200, 49.75F}, "1 : 2", false, 100, 200},
        SheetCase{"BoxWithoutOpening", "kastenprofil", {100, 200, 50}, "1 : 2", true, 100, 200},
        SheetCase{"Triangle", "dreieck", {30, 40}, "2 : 1", true, 30, 40},
        SheetCase{"FlatTriangle", "dreieck", {500, 0.5F}, "1 : 5", false, 500, 5},
        SheetCase{"SlenderTriangle", "dreieck", {1, 100}, "1 : 1", true, 1, 100},
        SheetCase{"Trapezoid", "trapez", {60, 30, 40, 0}, "2 : 1", true, 60, 40},
        SheetCase{"TrapezoidWiderAtTheTop", "trapez", {30, 60, 40, 7}, "2 : 1", true, 60, 40},
        SheetCase{"AlmostATriangle", "trapez", {1000, 0.5F, 10, 0}, "1 : 10", false, 1000, 10},
        SheetCase{"LProfile", "l-profil", {10, 20, 100, 10}, "1 : 1", true, 30, 100},
        SheetCase{"ThinLProfile", "l-profil", {0.5F, 500, 500, 0.5F}, "1 : 5", false, 505, 500},
        SheetCase{"LProfileCrossbarAboveTheWeb", "l-profil", {10, 10, 10, 100}, "1 : 1", true, 20, 100},
        SheetCase{"UProfile", "u-profil", {8, 8, 84, 60, 6}, "1 : 1", true, 100, 60},
        SheetCase{"LongUProfile", "u-profil", {1, 1, 998, 20, 1}, "1 : 10", false, 1018, 20},
        SheetCase{"UProfileUnequalWebs", "u-profil", {16, 4, 80, 60, 6}, "1 : 1", true, 100, 60},
        SheetCase{"TProfile", "t-profil", {10, 45, 45, 100, 12}, "1 : 1", true, 100, 100},
        SheetCase{"LopsidedTProfile", "t-profil", {0.5F, 400, 1, 300, 0.5F}, "1 : 5", false, 410, 300},
        SheetCase{"IProfile", "i-profil", {180, 6, 100, 10}, "1 : 2", true, 100, 200},
        SheetCase{"ThinIProfile", "i-profil", {500, 0.5F, 500, 0.5F}, "1 : 5", false, 500, 510},
        SheetCase{"IProfileNarrowFlanges", "i-profil", {180, 20, 10, 10}, "1 : 2", true, 20, 200},
        SheetCase{"CrossProfile", "kreuz-profil", {100, 10, 10, 45}, "1 : 1", true, 100, 100},
        SheetCase{"CrossProfileHighArms", "kreuz-profil", {20, 10, 100, 45}, "1 : 1", true, 100, 100},
        SheetCase{"CrossProfileLongArms", "kreuz-profil", {10, 1, 1, 1000}, "1 : 20", false, 2020, 20},
        SheetCase{"TorsionL", "torsion-l", {100, 10, 90, 8}, "1 : 1", true, 100, 100},
        SheetCase{"ThinTorsionL", "torsion-l", {500, 0.5F, 500, 0.5F}, "1 : 5", false, 505, 500},
        SheetCase{"TorsionU", "torsion-u", {80, 6, 100, 12, 80, 6}, "1 : 1", true, 80, 112},
        SheetCase{"TorsionULongFlanges", "torsion-u", {1000, 5, 50, 5, 1000, 5}, "1 : 10", false, 1000, 70},
        SheetCase{"TorsionT", "torsion-t", {100, 10, 90, 8}, "1 : 1", true, 100, 100},
        SheetCase{"TorsionTTallWeb", "torsion-t", {10, 1, 300, 1}, "1 : 2.5", false, 10, 302.5},
        SheetCase{"TorsionI", "torsion-i", {200, 15, 300, 10, 200, 15}, "1 : 2.5", true, 200, 330},
        SheetCase{"TorsionIpb", "torsion-ipb", {300, 20, 260, 12, 300, 20}, "1 : 2.5", true, 300, 300},
        SheetCase{"ThinTorsionIpb", "torsion-ipb", {500, 0.5F, 500, 0.5F, 500, 0.5F}, "1 : 5", false, 500, 510},
        SheetCase{"TorsionCross", "torsion-kreuz", {100, 10, 80, 8}, "1 : 1", true, 100, 80},
        SheetCase{"TorsionCrossShortLyingWall", "torsion-kreuz", {6, 30, 80, 8}, "1 : 1", true, 8, 80}),
    CaseName{});

// ---------------------------------------------------------------------------
// Sheets without a drawing

struct UndrawableCase {
  const char* name;
  const char* shape;
  // May be of the wrong number on purpose, so code using it must not assume the shape's count.
  std::vector<float> dimensions;
  // The whole line with its full stop; numbers are written as shortest writes them.
  const char* reason;  // the note's line
};
void PrintTo(const UndrawableCase& c, std::ostream* os) { *os << c.name; }

class UndrawableSheet : public ::testing::TestWithParam<UndrawableCase> {};

TEST_P(UndrawableSheet, ShowsTheResultsAndWhy) {
  const UndrawableCase& c = GetParam();
  const Shape& shape = shape_named(c.shape);
  // compute is called only with the right number of dimensions; a wrong count gets
  // value-initialised results, and the sheet must still come out valid.
  const ResultValues results =
      c.dimensions.size() == shape.dimensions.size() ? compute(shape, c.dimensions) : ResultValues{};
  const std::string svg = drawing::section_svg(shape, c.dimensions, results);
  const std::string path = scratch_path(std::string("undrawable-") + c.name + ".svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");

  const std::vector<SheetText> texts = sheet_texts(svg);
  EXPECT_EQ(text_with_id(texts, "note").text, "The section cannot be drawn:");
  EXPECT_EQ(count_text(texts, c.reason), 1U) << c.reason;
  EXPECT_EQ(text_with_id(texts, "scale").text, "No drawing");
  expect_results(texts, shape, results);
  // Without a drawing the results stay on the sheet, but the block of section properties must be
  // missing.
  EXPECT_EQ(count_text(texts, "Properties"), 0U);
  // Bounded by both sizes: WrongCount gives 3 dimensions to a shape of 4, so only the three given
  // are looked for. Each is expected once, in the list, since there are no dimension lines.
  for (std::size_t i = 0; i < c.dimensions.size() && i < shape.dimensions.size(); ++i) {
    EXPECT_EQ(count_text(texts, std::string(shape.dimensions[i].name) + " = " + shortest(c.dimensions[i])), 1U);
  }
  expect_texts_apart(texts);

  const Picture picture = render(path);
  // Neither fill nor centroid mark may be left in the picture.
  EXPECT_EQ(section_pixels(picture).count, 0U);
  EXPECT_EQ(pixels_of(picture, colour(sheet::centroid_fill)).count, 0U);
  expect_text_within_boxes(picture, texts);
}

// Each case breaks one condition, apart from AllZeroUProfile, where every dimension is zero and
// the reason names the first. Two walls of 60 make 120, more than the box's 100; walls of 50 just
// fill it and are drawn in the suite above as BoxWithoutOpening.
INSTANTIATE_TEST_SUITE_P(
    NoCheck, UndrawableSheet,
    ::testing::Values(
        UndrawableCase{"ZeroCircle", "kreis", {0}, "d = 0 is not greater than 0."},
        UndrawableCase{"NegativeRectangle", "rechteck", {-5, 10}, "b = -5 is not greater than 0."},
        UndrawableCase{"InfiniteTube", "rohr", {INF, 10}, "D = inf is not a finite number."},
        UndrawableCase{"TubeHoleWiderThanTheTube", "rohr", {10, 20}, "d = 20 is not less than D = 10."},
        UndrawableCase{"BoxWallsWiderThanTheBox", "kastenprofil", {100, 200, 60},
                       "two walls of t = 60 are more than b = 100."},
        UndrawableCase{"IProfileNotANumber", "i-profil", {180, NAN_F, 100, 10}, "t2 = nan is not a finite number."},
        // All zero: the results are not-a-number values, shown as such.
        UndrawableCase{"AllZeroUProfile", "u-profil", {0, 0, 0, 0, 0}, "B1 = 0 is not greater than 0."},
        UndrawableCase{"TorsionWallOfNoThickness", "torsion-ipb", {300, 20, 260, 0, 300, 20},
                       "t2 = 0 is not greater than 0."},
        UndrawableCase{"WrongCount", "trapez", {60, 30, 40}, "3 dimensions given, trapez has 4."}),
    CaseName{});

}  // namespace
}  // namespace korvan::testing
