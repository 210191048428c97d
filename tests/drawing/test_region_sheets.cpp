// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheets of regions: polygons (an unequal and an equal L, a square with
// an opening), regions with arcs (a rectangle with rounded corners, both
// ways round, an I with four root fillets), looked at from outside as the
// shapes' sheets are: valid SVG 1.1, the texts apart, the properties, the
// fill where the scale puts it with the arcs bulging the right way, the
// centroid's mark on the centroid computed here by hand, and the principal
// axes where they are turned. A region that is no section gets a note. The
// rolled sections of the catalogue the same way, and every one of them valid.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "korvan/drawing/section_svg.hpp"
#include "drawing/sheet_layout.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "sheet_checks.hpp"
#include "sheet_probe.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

namespace sheet = drawing::sheet;

// The bulge of a quarter circle, counter-clockwise.
const double QUARTER = std::tan(std::numbers::pi / 8);

std::string shortest(float v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return {buffer, r.ptr};
}

Ring ring_of(const std::vector<SectionPoint>& corners) { return polygon_ring(corners); }

// The section's centroid and moments by hand: axis-parallel rectangles, an
// opening's with the sign -1.
struct Rectangles {
  struct Part {
    SectionRectangle r;
    double sign;
  };
  std::vector<Part> parts;

  [[nodiscard]] double area() const {
    double a = 0;
    for (const Part& p : parts) a += p.sign * (p.r.y1 - p.r.y0) * (p.r.z1 - p.r.z0);
    return a;
  }
  [[nodiscard]] SectionPoint centroid() const {
    double sy = 0;
    double sz = 0;
    for (const Part& p : parts) {
      const double a = p.sign * (p.r.y1 - p.r.y0) * (p.r.z1 - p.r.z0);
      sy += a * (p.r.y0 + p.r.y1) / 2;
      sz += a * (p.r.z0 + p.r.z1) / 2;
    }
    return {sy / area(), sz / area()};
  }
  // The angle of the principal axis 1 from y [degrees]: 0.5 atan2(-2 I_yz, I_y - I_z).
  [[nodiscard]] double alpha() const {
    const SectionPoint c = centroid();
    double iy = 0;
    double iz = 0;
    double iyz = 0;
    for (const Part& p : parts) {
      const double b = p.r.y1 - p.r.y0;
      const double h = p.r.z1 - p.r.z0;
      const double dy = (p.r.y0 + p.r.y1) / 2 - c.y;
      const double dz = (p.r.z0 + p.r.z1) / 2 - c.z;
      iy += p.sign * (b * h * h * h / 12 + b * h * dz * dz);
      iz += p.sign * (h * b * b * b / 12 + b * h * dy * dy);
      iyz += p.sign * b * h * dy * dz;
    }
    return std::atan2(-2 * iyz, iy - iz) / 2 * 180 / std::numbers::pi;
  }
};

struct RegionCase {
  const char* name;
  drawing::RegionSheet sheet;
  const char* scale;          // as the sheet writes it
  SectionRectangle bounds;    // the region's [mm]
  double area;                // [mm^2]
  SectionPoint centroid;      // [mm], in the region's coordinates
  double alpha;               // the principal axis 1 from y [degrees]; 0 or 90: not turned
  std::vector<SectionPoint> filled;  // points of the section, off its edges and axes
  std::vector<SectionPoint> empty;   // points of its box outside it
};
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

drawing::RegionSheet polygon_sheet(std::string title, std::vector<Ring> rings) {
  drawing::RegionSheet s;
  s.title = std::move(title);
  s.description = "a section by its corners";
  s.region = region_from_rings(std::move(rings));
  s.measures = drawing::overall_measures(s.region);
  return s;
}

// An unequal L: the leg 150 high at the left, the leg 100 wide along the
// bottom, both 10 thick, its corner at (y0, z0).
RegionCase unequal_l(double y0, double z0) {
  const auto at = [&](double y, double z) { return SectionPoint{y0 + y, z0 + z}; };
  const Rectangles hand{{{{y0, z0, y0 + 10, z0 + 150}, 1}, {{y0 + 10, z0, y0 + 100, z0 + 10}, 1}}};
  return {"UnequalLAwayFromTheOrigin",
          polygon_sheet("polygon", {ring_of({at(0, 0), at(100, 0), at(100, 10), at(10, 10), at(10, 150), at(0, 150)})}),
          "1 : 2",
          {y0, z0, y0 + 100, z0 + 150},
          hand.area(),
          hand.centroid(),
          hand.alpha(),
          {at(5, 140), at(90, 5)},
          {at(50, 80), at(90, 140)}};
}

RegionCase equal_l() {
  const Rectangles hand{{{{0, 0, 10, 80}, 1}, {{10, 0, 80, 10}, 1}}};
  return {"EqualL",
          polygon_sheet("polygon", {ring_of({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 80}, {0, 80}})}),
          "1 : 1",
          {0, 0, 80, 80},
          hand.area(),
          hand.centroid(),
          hand.alpha(),
          {{5, 70}, {70, 5}},
          {{60, 40}, {40, 60}}};
}

// A square 100 x 100 typed clockwise, with an opening 40 x 40 off its middle.
RegionCase square_with_opening() {
  const Rectangles hand{{{{0, 0, 100, 100}, 1}, {{20, 30, 60, 70}, -1}}};
  return {"SquareWithAnOpening",
          polygon_sheet("polygon", {ring_of({{0, 0}, {0, 100}, {100, 100}, {100, 0}}),
                                    ring_of({{20, 30}, {60, 30}, {60, 70}, {20, 70}})}),
          "1 : 1",
          {0, 0, 100, 100},
          hand.area(),
          hand.centroid(),
          0,
          {{10, 10}, {80, 90}},
          {{30, 40}, {40, 65}}};
}

// A rectangle 80 x 50 with corners rounded to a radius of 10; clockwise its
// arcs turn the other way.
RegionCase rounded_rectangle(bool clockwise) {
  Ring ring{{{10, 0}, 0},  {{70, 0}, QUARTER},  {{80, 10}, 0}, {{80, 40}, QUARTER},
            {{70, 50}, 0}, {{10, 50}, QUARTER}, {{0, 40}, 0},  {{0, 10}, QUARTER}};
  if (clockwise) {
    // The same corners backwards: each edge now leaves the other corner and turns the other way.
    Ring backwards;
    for (std::size_t i = ring.size(); i-- > 0;) {
      backwards.push_back({ring[(i + 1) % ring.size()].point, -ring[i].bulge});
    }
    ring = backwards;
  }
  drawing::RegionSheet s;
  s.title = "rounded rectangle";
  s.description = "80 x 50, corners of radius 10";
  s.region.solids.push_back(ring);
  s.measures = drawing::overall_measures(s.region);
  s.dimensions = {{"r", 10, "radius of the corners"}};
  return {clockwise ? "RoundedRectangleClockwise" : "RoundedRectangle",
          s,
          "1 : 1",
          {0, 0, 80, 50},
          80 * 50 - (4 - std::numbers::pi) * 100,
          {40, 25},
          0,
          {{4, 6}, {76, 44}, {4, 44}, {76, 6}},
          {{1, 1}, {79, 49}, {1, 49}, {79, 1}}};
}

// An I 200 high and 100 wide, web 6 and flanges 10 thick, with root fillets
// of radius 12, its torsion constants as results.
RegionCase i_with_fillets() {
  constexpr float H = 200, B = 100, TW = 6, TF = 10, R = 12;
  constexpr double WEB_RIGHT = (B + TW) / 2.0;
  constexpr double WEB_LEFT = (B - TW) / 2.0;
  const double fillet = -QUARTER;  // each fillet turns clockwise as the boundary runs counter-clockwise
  Ring ring{{{0, 0}, 0},
            {{B, 0}, 0},
            {{B, TF}, 0},
            {{WEB_RIGHT + R, TF}, fillet},
            {{WEB_RIGHT, TF + R}, 0},
            {{WEB_RIGHT, H - TF - R}, fillet},
            {{WEB_RIGHT + R, H - TF}, 0},
            {{B, H - TF}, 0},
            {{B, H}, 0},
            {{0, H}, 0},
            {{0, H - TF}, 0},
            {{WEB_LEFT - R, H - TF}, fillet},
            {{WEB_LEFT, H - TF - R}, 0},
            {{WEB_LEFT, TF + R}, fillet},
            {{WEB_LEFT - R, TF}, 0},
            {{0, TF}, 0}};
  drawing::RegionSheet s;
  s.title = "I 200";
  s.description = "I section with parallel flanges and root fillets";
  s.region.solids.push_back(ring);
  s.measures = {{"h", H, 0, {B, 0}, {B, H}, MeasureDirection::along_z, MeasureSide::right},
                {"b", B, 1, {0, H}, {B, H}, MeasureDirection::along_y, MeasureSide::above},
                {"tw", TW, 2, {WEB_LEFT, H / 4}, {WEB_RIGHT, H / 4}, MeasureDirection::along_y, MeasureSide::below},
                {"tf", TF, 3, {0, 0}, {0, TF}, MeasureDirection::along_z, MeasureSide::left}};
  s.dimensions = {{"h", H, "depth"}, {"b", B, "flange width"}, {"tw", TW, "web thickness"},
                  {"tf", TF, "flange thickness"}, {"r", R, "root radius"}};
  s.results = {{"I_t", 69500.5, "mm^4"}, {"I_w", 1.2345678e10, "mm^6"}};
  const double fillets = 4 * (1 - std::numbers::pi / 4) * R * R;
  return {"IWithRootFillets",
          s,
          "1 : 2",
          {0, 0, B, H},
          2 * B * TF + (H - 2 * TF) * TW + fillets,
          {B / 2, H / 2},
          0,
          // Each fillet's corner, 2 from both faces; the flanges' far ends.
          {{WEB_RIGHT + 2, TF + 2}, {WEB_LEFT - 2, TF + 2}, {WEB_RIGHT + 2, H - TF - 2}, {WEB_LEFT - 2, H - TF - 2},
           {5, 5}, {95, 195}},
          {{WEB_RIGHT + 10, TF + 30}, {WEB_LEFT - 10, H - TF - 30}}};
}

class RegionSheetTest : public ::testing::TestWithParam<RegionCase> {};

bool bluish(const Picture& p, drawing::Point at_mm) {
  const int x = static_cast<int>(at_mm.x * pixels_per_mm);
  const int y = static_cast<int>(at_mm.y * pixels_per_mm);
  const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return px[2] > px[0];
}

bool white(const Picture& p, drawing::Point at_mm) {
  const int x = static_cast<int>(at_mm.x * pixels_per_mm);
  const int y = static_cast<int>(at_mm.y * pixels_per_mm);
  const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
  return px[0] == 255 && px[1] == 255 && px[2] == 255;
}

TEST_P(RegionSheetTest, ShowsTheRegionToItsScale) {
  const RegionCase& c = GetParam();
  ASSERT_FALSE(region_problem(c.sheet.region).has_value()) << region_problem(c.sheet.region)->message;
  const std::string svg = drawing::region_svg(c.sheet);
  EXPECT_EQ(drawing::region_svg(c.sheet), svg);
  // The same sheet from the properties the caller computed.
  drawing::RegionSheet with_properties = c.sheet;
  with_properties.properties = region_properties(c.sheet.region);
  EXPECT_EQ(drawing::region_svg(with_properties), svg);
  const std::string path = scratch_path(std::string("region-") + c.name + ".svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");

  const std::vector<SheetText> texts = sheet_texts(svg);
  EXPECT_EQ(text_with_id(texts, "title").text, c.sheet.title);
  EXPECT_EQ(count_text(texts, c.sheet.description), 1U);
  EXPECT_EQ(text_with_id(texts, "scale").text, c.scale);
  const SectionProperties properties = region_properties(c.sheet.region);
  EXPECT_NEAR(properties.A, c.area, 1e-9 * c.area);
  expect_properties(texts, properties);
  for (const drawing::SheetResult& r : c.sheet.results) {
    EXPECT_EQ(count_text(texts, r.key), 1U) << r.key;
    EXPECT_EQ(count_text(texts, format_e4(static_cast<double>(static_cast<float>(r.value)))), 1U) << r.key;
  }
  for (const drawing::SheetDimension& d : c.sheet.dimensions) {
    EXPECT_EQ(count_text(texts, d.description), 1U) << d.description;
  }
  // A measure of a dimension at its line and in the list, the overall ones
  // at their lines (whole numbers here, the same in either format).
  for (const drawing::SectionMeasure& m : c.sheet.measures) {
    const std::string label = std::string(m.name) + " = " + shortest(m.value);
    EXPECT_EQ(count_text(texts, label), m.dimension ? 2U : 1U) << label;
  }
  expect_texts_apart(texts);

  const Picture picture = render(path);
  const double s = factor_of(c.scale);
  const drawing::Box expected =
      expect_centred_fill(picture, (c.bounds.y1 - c.bounds.y0) * s, (c.bounds.z1 - c.bounds.z0) * s);
  const auto on_paper = [&](SectionPoint p) {
    return drawing::Point{expected.x0 + (p.y - c.bounds.y0) * s, expected.y1 - (p.z - c.bounds.z0) * s};
  };
  for (const SectionPoint& p : c.filled) EXPECT_TRUE(bluish(picture, on_paper(p))) << p.y << ", " << p.z;
  for (const SectionPoint& p : c.empty) EXPECT_TRUE(white(picture, on_paper(p))) << p.y << ", " << p.z;

  const drawing::Point centroid = on_paper(c.centroid);
  expect_centroid_mark(picture, centroid);
  if (c.alpha == 0 || c.alpha == 90) {
    EXPECT_TRUE(properties.alpha == 0 || properties.alpha == 90) << properties.alpha;
  } else {
    EXPECT_NEAR(properties.alpha, c.alpha, 1e-9);
  }
  expect_principal_axes(svg, texts, properties.alpha, centroid);
  expect_text_within_boxes(picture, texts);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionSheetTest,
                         ::testing::Values(unequal_l(-40, 25), equal_l(), square_with_opening(),
                                           rounded_rectangle(false), rounded_rectangle(true), i_with_fillets()),
                         CaseName{});

// A region the engine refuses is not drawn: the note says why, and there
// are no properties.
TEST(RegionSheet, ThatIsNoSectionSaysWhy) {
  drawing::RegionSheet s = polygon_sheet("polygon", {ring_of({{0, 0}, {10, 10}, {10, 0}, {0, 10}})});
  s.results = {{"I_t", 1, "mm^4"}};
  const std::optional<RegionProblem> problem = region_problem(s.region);
  ASSERT_TRUE(problem.has_value());
  const std::string svg = drawing::region_svg(s);
  const std::string path = scratch_path("region-crossing.svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");
  const std::vector<SheetText> texts = sheet_texts(svg);
  EXPECT_EQ(text_with_id(texts, "note").text, "The section cannot be drawn:");
  EXPECT_EQ(count_text(texts, problem->message + "."), 1U) << problem->message;
  EXPECT_EQ(text_with_id(texts, "scale").text, "No drawing");
  EXPECT_EQ(count_text(texts, "Properties"), 0U);
  EXPECT_EQ(count_text(texts, "I_t"), 1U);
  expect_texts_apart(texts);
  const Picture picture = render(path);
  EXPECT_EQ(section_pixels(picture).count, 0U);
  EXPECT_EQ(pixels_of(picture, colour(sheet::centroid_fill)).count, 0U);
}

// G follows the density given, and the sheet says which.
TEST(RegionSheet, TakesTheDensityForG) {
  drawing::RegionSheet s = polygon_sheet("polygon", {ring_of({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
  s.density = 2700;
  const std::vector<SheetText> texts = sheet_texts(drawing::region_svg(s));
  expect_properties(texts, region_properties(s.region, 2700));
  EXPECT_EQ(count_text(texts, "2.7000e+01"), 1U);  // 10^4 mm^2 of aluminium: 27 kg/m
  EXPECT_EQ(count_text(texts, "G for a density of 2700 kg/m^3."), 1U);
}

// ---------------------------------------------------------------------------
// Rolled sections

struct RolledCase {
  const char* name;
  const char* designation;
};
void PrintTo(const RolledCase& c, std::ostream* os) { *os << c.name; }

class RolledSheet : public ::testing::TestWithParam<RolledCase> {};

TEST_P(RolledSheet, ShowsTheSectionWithItsFillets) {
  const RolledSection* section = find_section(GetParam().designation);
  ASSERT_NE(section, nullptr);
  const drawing::RegionSheet sheet = drawing::rolled_section_sheet(*section);
  const std::string svg = drawing::region_svg(sheet);
  const std::string path = scratch_path(std::string("rolled-") + GetParam().name + ".svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");

  const std::vector<SheetText> texts = sheet_texts(svg);
  EXPECT_EQ(text_with_id(texts, "title").text, section->designation);
  EXPECT_EQ(count_text(texts, series_info(section->series).description), 1U);
  const bool angle = section->series == Series::l;
  // Every dimension in the list; all but r2 at a dimension line as well.
  const std::vector<std::pair<const char*, double>> dimensions =
      angle ? std::vector<std::pair<const char*, double>>{{"h", section->h}, {"b", section->b}, {"t", section->tf},
                                                          {"r", section->r}}
            : std::vector<std::pair<const char*, double>>{
                  {"h", section->h}, {"b", section->b}, {"tw", section->tw}, {"tf", section->tf}, {"r", section->r}};
  for (const auto& [name, value] : dimensions) {
    const std::string label = std::string(name) + " = " + shortest(static_cast<float>(value));
    EXPECT_EQ(count_text(texts, label), 2U) << label;
  }
  if (section->r2 > 0) {
    EXPECT_EQ(count_text(texts, "r2 = " + shortest(static_cast<float>(section->r2))), 1U);
  }
  const RolledProperties rolled = rolled_properties(*section);
  EXPECT_EQ(count_text(texts, format_e4(static_cast<double>(static_cast<float>(rolled.torsion.I_t)))), 1U);
  EXPECT_EQ(count_text(texts, format_e4(static_cast<double>(static_cast<float>(rolled.torsion.I_w)))), 1U);
  expect_properties(texts, rolled.section);
  expect_texts_apart(texts);

  // The fill: b x h at the sheet's scale, centred in the drawing area.
  const Picture picture = render(path);
  const double s = factor_of(text_with_id(texts, "scale").text);
  const drawing::Box expected = expect_centred_fill(picture, section->b * s, section->h * s);
  const auto on_paper = [&](SectionPoint p) { return drawing::Point{expected.x0 + p.y * s, expected.y1 - p.z * s}; };
  // Inside a root fillet, by its corner; in the air beside the section.
  const double r = section->r;
  if (angle) {
    EXPECT_TRUE(bluish(picture, on_paper({section->tf + 0.1 * r, section->tf + 0.25 * r})));
    EXPECT_TRUE(white(picture, on_paper({0.8 * section->b, 0.5 * section->h})));
  } else if (section->series != Series::upn) {
    EXPECT_TRUE(bluish(picture, on_paper({(section->b + section->tw) / 2 + 0.1 * r, section->tf + 0.1 * r})));
    EXPECT_TRUE(white(picture, on_paper({section->b / 4, section->h / 4})));
  } else {
    EXPECT_TRUE(white(picture, on_paper({0.75 * section->b, section->h / 4})));
  }

  // The centroid: the engine's, and the middle of an I or H; an angle's
  // principal axes at 45 degrees.
  const SectionPoint centroid{rolled.section.y_s, rolled.section.z_s};
  if (!angle && section->series != Series::upn) {
    EXPECT_NEAR(centroid.y, section->b / 2, 1e-9 * section->b);
    EXPECT_NEAR(centroid.z, section->h / 2, 1e-9 * section->h);
  }
  expect_centroid_mark(picture, on_paper(centroid));
  if (angle) {
    EXPECT_NEAR(rolled.section.alpha, 45, 1e-9);
  }
  expect_principal_axes(svg, texts, rolled.section.alpha, on_paper(centroid));
  expect_text_within_boxes(picture, texts);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RolledSheet,
                         ::testing::Values(RolledCase{"Ipe80", "IPE 80"}, RolledCase{"Ipe200", "IPE 200"},
                                           RolledCase{"Heb300", "HEB 300"}, RolledCase{"Hem1000", "HEM 1000"},
                                           RolledCase{"Upn200", "UPN 200"}, RolledCase{"Upn400", "UPN 400"},
                                           RolledCase{"L20x20x3", "L 20x20x3"},
                                           RolledCase{"L100x100x10", "L 100x100x10"},
                                           RolledCase{"L250x250x35", "L 250x250x35"},
                                           RolledCase{"Ipn200", "IPN 200"}, RolledCase{"Heaa300", "HEAA 300"}),
                         CaseName{});

// The hollow sections drawn: the wall filled and the opening empty, the
// corners rounded outside by r_o and inside by r_i (a sharp corner would be
// filled just outside the outer arc and empty just inside the inner one),
// their measures at dimension lines and in the list.
class HollowSheet : public ::testing::TestWithParam<RolledCase> {};

TEST_P(HollowSheet, ShowsTheWallWithItsCornerArcs) {
  const RolledSection* section = find_section(GetParam().designation);
  ASSERT_NE(section, nullptr);
  const std::string svg = drawing::region_svg(drawing::rolled_section_sheet(*section));
  const std::string path = scratch_path(std::string("hollow-") + GetParam().name + ".svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");
  const std::vector<SheetText> texts = sheet_texts(svg);
  EXPECT_EQ(text_with_id(texts, "title").text, section->designation);
  const bool circular = section->series == Series::chs_hf || section->series == Series::chs_cf;
  const double h = section->h;
  const double b = section->b;
  const double t = section->tf;
  const double r_o = section->r2;
  const double r_i = section->r;
  const auto label = [](const char* name, double value) { return std::string(name) + " = " + shortest(static_cast<float>(value)); };
  if (circular) {
    EXPECT_EQ(count_text(texts, label("D", h)), 2U);
    EXPECT_EQ(count_text(texts, label("t", t)), 2U);
  } else {
    for (const auto& [name, value] : {std::pair{"h", h}, std::pair{"b", b}, std::pair{"t", t}, std::pair{"r_o", r_o}}) {
      EXPECT_EQ(count_text(texts, label(name, value)), 2U) << name;
    }
    EXPECT_EQ(count_text(texts, label("r_i", r_i)), 1U);
  }
  const RolledProperties rolled = rolled_properties(*section);
  expect_properties(texts, rolled.section);
  expect_texts_apart(texts);

  const Picture picture = render(path);
  const double s = factor_of(text_with_id(texts, "scale").text);
  const drawing::Box box = expect_centred_fill(picture, b * s, h * s);
  const auto on_paper = [&](SectionPoint p) { return drawing::Point{box.x0 + p.y * s, box.y1 - p.z * s}; };
  std::vector<SectionPoint> filled;
  std::vector<SectionPoint> empty;
  if (circular) {
    // Lower left, away from the measures: the middle of the wall, and the
    // opening a third of the way in.
    const double c = h / 2;
    const double d = std::numbers::sqrt2 / 2;
    filled = {{c - (c - t / 2) * d, c - (c - t / 2) * d}};
    empty = {{c - (c - t) * d * 0.7, c - (c - t) * d * 0.7}, {0.1 * h, 0.1 * h}};
  } else {
    // The lower left corner: the points on its diagonal a quarter of the
    // radius beyond each arc, between it and the sharp corner; the left
    // wall's middle and the opening.
    const double outside = r_o * (1 - 1.25 / std::numbers::sqrt2);
    const double inside = t + r_i * (1 - 1.25 / std::numbers::sqrt2);
    filled = {{t / 2, 0.3 * h}, {inside, inside}};
    empty = {{outside, outside}, {0.3 * b, 0.3 * h}};
    EXPECT_GT(0.25 * r_i * s * pixels_per_mm, 2.0) << "the inner arc too small to see at this scale";
  }
  for (const SectionPoint& p : filled) EXPECT_TRUE(bluish(picture, on_paper(p))) << p.y << ", " << p.z;
  for (const SectionPoint& p : empty) EXPECT_TRUE(white(picture, on_paper(p))) << p.y << ", " << p.z;
  expect_centroid_mark(picture, on_paper({rolled.section.y_s, rolled.section.z_s}));
  expect_text_within_boxes(picture, texts);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HollowSheet,
                         ::testing::Values(RolledCase{"Shs100x100x5Cf", "SHS 100x100x5 CF"},
                                           RolledCase{"Shs100x100x5Hf", "SHS 100x100x5 HF"},
                                           RolledCase{"Rhs200x100x8Hf", "RHS 200x100x8 HF"},
                                           RolledCase{"Rhs500x300Cf", "RHS 500x300x12.5 CF"},
                                           RolledCase{"Chs168x5Hf", "CHS 168.3x5 HF"},
                                           RolledCase{"Chs508x16Cf", "CHS 508x16 CF"}),
                         CaseName{});

// Every section of the catalogue gives a valid sheet with its texts apart,
// the same bytes each time.
TEST(RolledSheets, EverySectionIsDrawn) {
  std::vector<std::string> paths;
  for (const RolledSection& section : catalogue()) {
    SCOPED_TRACE(std::string(section.designation));
    const drawing::RegionSheet sheet = drawing::rolled_section_sheet(section);
    const std::string svg = drawing::region_svg(sheet);
    EXPECT_EQ(drawing::region_svg(drawing::rolled_section_sheet(section)), svg);
    const std::vector<SheetText> texts = sheet_texts(svg);
    EXPECT_EQ(count_text(texts, "Properties"), 1U);
    // The radius at a dimension line and in the list: a hollow section's
    // outer corner radius, a CHS's diameter instead.
    const bool circular = section.series == Series::chs_hf || section.series == Series::chs_cf;
    const std::string_view name = series_info(section.series).name;
    const bool hollow = name.starts_with("CHS") || name.starts_with("SHS") || name.starts_with("RHS");
    const std::string label = circular ? "D = " + shortest(static_cast<float>(section.h))
                              : hollow ? "r_o = " + shortest(static_cast<float>(section.r2))
                                       : "r = " + shortest(static_cast<float>(section.r));
    EXPECT_EQ(count_text(texts, label), 2U) << label;
    if (hollow) {
      EXPECT_EQ(count_text(texts, "t = " + shortest(static_cast<float>(section.tf))), 2U);
    }
    expect_texts_apart(texts);
    paths.push_back(scratch_path("catalogue-" + std::to_string(paths.size()) + ".svg"));
    write_file(paths.back(), svg);
  }
  EXPECT_EQ(svg_problems(paths), "");
}

}  // namespace
}  // namespace korvan::testing
