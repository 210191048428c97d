// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheets with a section's torsion by finite elements: a rolled I, a
// channel whose shear centre lies outside it, a polygon with sharp re-entrant
// corners (no W_t), a shape by its dimensions and a thin-walled shape drawn
// thicker than it is. Each is valid SVG 1.1 with its texts apart; the block
// "Torsion (finite elements)" lists J, W_t, y_m, z_m and I_w as korvan shows
// results; the shear centre's mark lies where y_m, z_m put it, labelled M
// once; the mesh is drawn with each side of its triangles once, unless a
// part is drawn thicker than it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "korvan/drawing/section_svg.hpp"
#include "drawing/sheet_layout.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"
#include "sheet_checks.hpp"
#include "sheet_probe.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

namespace sheet = drawing::sheet;

drawing::SheetTorsion torsion_of(const Region& region) {
  MeshedTorsion meshed = region_torsion_mesh(region, 1e-4);
  if (!meshed.outcome.properties) throw std::runtime_error(meshed.outcome.problem->message);
  return {*meshed.outcome.properties, std::move(meshed.mesh)};
}

struct TorsionSheetCase {
  const char* name;
  std::string svg;
  drawing::SheetTorsion torsion;
  bool mesh_drawn;
};
void PrintTo(const TorsionSheetCase& c, std::ostream* os) { *os << c.name; }

TorsionSheetCase rolled(const char* name, const char* designation) {
  drawing::RegionSheet s = drawing::rolled_section_sheet(*find_section(designation));
  s.torsion = torsion_of(s.region);
  return {name, drawing::region_svg(s), *s.torsion, true};
}

TorsionSheetCase polygon_t() {
  // A T: a flange 120 x 12 on a web 10 x 100, sharp re-entrant corners.
  drawing::RegionSheet s;
  s.title = "polygon";
  s.description = "a section by its corners";
  const SectionPoint corners[] = {{55, 0}, {65, 0}, {65, 100}, {120, 100}, {120, 112}, {0, 112}, {0, 100}, {55, 100}};
  s.region = Region{{polygon_ring(corners)}, {}};
  s.measures = drawing::overall_measures(s.region);
  s.torsion = torsion_of(s.region);
  return {"PolygonT", drawing::region_svg(s), *s.torsion, true};
}

TorsionSheetCase shape(const char* name, const char* shape_name, std::vector<float> dimensions, bool mesh_drawn) {
  const Shape& shape = *find_shape(shape_name);
  const std::optional<Region> region = shape_region(shape, dimensions).region;
  drawing::SheetTorsion torsion = torsion_of(*region);
  std::string svg = drawing::section_svg(shape, dimensions, compute(shape, dimensions), steel_density, torsion);
  return {name, std::move(svg), std::move(torsion), mesh_drawn};
}

class TorsionSheet : public ::testing::TestWithParam<TorsionSheetCase> {};

TEST_P(TorsionSheet, MarksTheShearCentreAndListsTheValues) {
  const TorsionSheetCase& c = GetParam();
  const std::string path = scratch_path(std::string("torsion-") + c.name + ".svg");
  write_file(path, c.svg);
  EXPECT_EQ(svg_problems({path}), "");
  const std::vector<SheetText> texts = sheet_texts(c.svg);
  expect_texts_apart(texts);

  // The block: each key after its heading (W_t "none" without a value), its
  // value beside it, as korvan shows results.
  const TorsionProperties& t = c.torsion.values;
  EXPECT_EQ(count_text(texts, "Torsion (finite elements)"), 1U);
  const auto block = std::find_if(texts.begin(), texts.end(),
                                  [](const SheetText& x) { return x.text == "Torsion (finite elements)"; });
  ASSERT_NE(block, texts.end());
  const std::pair<const char*, std::optional<double>> rows[] = {
      {"J", t.J}, {"W_t", t.W_t}, {"y_m", t.y_m}, {"z_m", t.z_m}, {"I_w", t.I_w}};
  for (const auto& row : rows) {
    const std::string key = row.first;
    const std::optional<double> value = row.second;
    const auto at = std::find_if(block, texts.end(), [&](const SheetText& x) { return x.text == key; });
    ASSERT_NE(at, texts.end()) << key;
    ASSERT_NE(at + 1, texts.end()) << key;
    EXPECT_EQ((at + 1)->text, value ? format_e4(static_cast<double>(static_cast<float>(*value))) : "none") << key;
    EXPECT_EQ((at + 1)->at.y, at->at.y) << key;
  }
  // The note's first line (it may go on in a second).
  const std::string note = "M the shear centre; from " + std::to_string(t.elements) + " quadratic triangles";
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const SheetText& x) { return x.text.rfind(note, 0) == 0; }),
            1)
      << note;
  EXPECT_EQ(count_text(texts, "M"), 1U);

  // The mesh: one line per side of its triangles, or none.
  std::vector<std::pair<std::size_t, std::size_t>> sides;
  for (const auto& tri : c.torsion.mesh.triangles) {
    for (std::size_t i = 0; i < 3; ++i) sides.emplace_back(std::minmax(tri[i], tri[(i + 1) % 3]));
  }
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  const std::size_t mesh = c.svg.find("<path id=\"mesh\" d=\"");
  if (c.mesh_drawn) {
    ASSERT_NE(mesh, std::string::npos);
    const std::string d = c.svg.substr(mesh, c.svg.find('"', mesh + 19) - mesh);
    EXPECT_EQ(static_cast<std::size_t>(std::count(d.begin(), d.end(), 'M')), sides.size());
    EXPECT_EQ(static_cast<std::size_t>(std::count(d.begin(), d.end(), 'L')), sides.size());
  } else {
    EXPECT_EQ(mesh, std::string::npos);
  }

  // The mark's pixels centred on the shear centre, which the sheet puts
  // y_m, z_m from the lower left corner of the section's box.
  const Picture picture = render(path);
  const PixelSet fill = section_pixels(picture);
  ASSERT_GT(fill.count, 0U);
  const PixelSet mark = pixels_of(picture, colour(sheet::shear_centre_colour));
  ASSERT_GT(mark.count, 0U);
  if (c.mesh_drawn) {
    // At the true scale: the fill's box is the section's.
    const double s = factor_of(text_with_id(texts, "scale").text);
    const double left = fill.box.x0 / pixels_per_mm, bottom = fill.box.y1 / pixels_per_mm;
    EXPECT_NEAR(mark.mean.x / pixels_per_mm, left + t.y_m * s, 0.3);
    EXPECT_NEAR(mark.mean.y / pixels_per_mm, bottom - t.z_m * s, 0.3);
  }
  expect_text_within_boxes(picture, texts);
}

INSTANTIATE_TEST_SUITE_P(Sheets, TorsionSheet,
                         ::testing::Values(rolled("Ipe200", "IPE 200"), rolled("Upn200", "UPN 200"), polygon_t(),
                                           shape("Rectangle", "rechteck", {60, 30}, true),
                                           shape("ThinChannel", "torsion-u", {80, 1, 160, 1, 80, 1}, false)),
                         CaseName{});

// A rectangle's sheet with its torsion and a mesh of its own: a regular grid
// of columns x rows cells, each two triangles.
std::string grid_mesh_sheet(std::size_t columns, std::size_t rows) {
  const Shape& shape = *find_shape("rechteck");
  const std::vector<float> dimensions{60, 30};
  drawing::SheetTorsion torsion = torsion_of(*shape_region(shape, dimensions).region);
  TorsionMesh& mesh = torsion.mesh;
  mesh = {};
  for (std::size_t j = 0; j <= rows; ++j) {
    for (std::size_t i = 0; i <= columns; ++i) {
      mesh.nodes.push_back({60.0 * static_cast<double>(i) / static_cast<double>(columns),
                            30.0 * static_cast<double>(j) / static_cast<double>(rows)});
    }
  }
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t i = 0; i < columns; ++i) {
      const std::size_t a = j * (columns + 1) + i;
      const std::size_t b = a + columns + 1;
      mesh.triangles.push_back({a, a + 1, b + 1});
      mesh.triangles.push_back({a, b + 1, b});
    }
  }
  torsion.values.elements = mesh.triangles.size();
  return drawing::section_svg(shape, dimensions, compute(shape, dimensions), steel_density, torsion);
}

// The longest attribute value of the document [bytes].
std::size_t longest_attribute(const std::string& svg) {
  std::size_t longest = 0;
  for (std::size_t at = svg.find("=\""); at != std::string::npos; at = svg.find("=\"", at)) {
    const std::size_t end = svg.find('"', at + 2);
    if (end == std::string::npos) break;
    longest = std::max(longest, end - at - 2);
    at = end + 1;
  }
  return longest;
}

struct FineMeshCase {
  const char* name;
  std::size_t columns, rows;
  bool drawn;
};

class FineMesh : public ::testing::TestWithParam<FineMeshCase> {};

// A mesh finer than the sheet shows is left out, with a note, so that the
// sheet stays small enough for SVG readers (xmllint without --huge and
// rsvg-convert refuse a path of 10 MB); the finest has about as many
// triangles as the solver's largest mesh.
TEST_P(FineMesh, IsDrawnOnlyWhereItCanBeSeen) {
  const FineMeshCase& c = GetParam();
  const std::string svg = grid_mesh_sheet(c.columns, c.rows);
  const std::string path = scratch_path(std::string("fine-mesh-") + c.name + ".svg");
  write_file(path, svg);
  EXPECT_LT(svg.size(), 2000000U);
  EXPECT_LT(longest_attribute(svg), 1000000U);
  EXPECT_EQ(svg_problems({path}), "");
  EXPECT_EQ(svg.find("<path id=\"mesh\"") != std::string::npos, c.drawn);
  const std::vector<SheetText> texts = sheet_texts(svg);
  const std::string note = "M the shear centre; from " + std::to_string(2 * c.columns * c.rows) + " quadratic triangles";
  const auto line = std::find_if(texts.begin(), texts.end(), [&](const SheetText& x) { return x.text.rfind(note, 0) == 0; });
  ASSERT_NE(line, texts.end());
  ASSERT_NE(line + 1, texts.end());
  // The note goes on in a second line.
  EXPECT_EQ(line->text + " " + (line + 1)->text,
            note + (c.drawn ? ", drawn in thin lines." : ", too fine to be drawn."));
  // rsvg-convert draws it: the section's fill is there.
  EXPECT_GT(section_pixels(render(path)).count, 0U);
}

INSTANTIATE_TEST_SUITE_P(Grids, FineMesh,
                         ::testing::Values(FineMeshCase{"Coarse", 60, 30, true},
                                           FineMeshCase{"FinerThanItsLines", 400, 200, false},
                                           FineMeshCase{"AsFineAsTheLargestMesh", 640, 310, false}),
                         [](const ::testing::TestParamInfo<FineMeshCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan::testing
