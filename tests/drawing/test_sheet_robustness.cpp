// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Any dimensions give a whole, valid sheet: zero, negative, infinite,
// not-a-number, the smallest and the largest single-precision values, and
// wild proportions, for every shape; and so does any region, a section or
// not, of any size and anywhere. Its texts never overlap, and the same input
// gives the same bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "korvan/drawing/section_svg.hpp"
#include "drawing/sheet_layout.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "sheet_checks.hpp"
#include "sheet_probe.hpp"

namespace korvan::testing {
namespace {

constexpr float SPECIAL[] = {0.0F,
                             -0.0F,
                             -1.0F,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             1e-30F,
                             0.5F,
                             1.0F,
                             7.25F,
                             100.0F,
                             1e6F,
                             1e30F,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};

// A small generator of its own, so that the cases are the same everywhere.
class Dice {
 public:
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // From 0 to 1.
  double unit() { return (next() % 1000000) / 1e6; }
  // Mostly positive sizes from 0.001 to 10000, now and then a special value.
  float dimension() {
    if (next() % 4 == 0) return SPECIAL[next() % std::size(SPECIAL)];
    const double exponent = -3.0 + 7.0 * (next() % 10000) / 10000.0;
    return static_cast<float>(std::pow(10.0, exponent));
  }

 private:
  std::uint32_t state_ = 2463534242U;
};

TEST(SheetRobustness, AnyDimensionsGiveAValidSheet) {
  Dice dice;
  std::vector<std::string> paths;
  for (const Shape& shape : shapes()) {
    for (int round = 0; round < 24; ++round) {
      std::vector<float> d;
      for (std::size_t i = 0; i < shape.dimensions.size(); ++i) d.push_back(dice.dimension());
      const ResultValues results = compute(shape, d);
      const std::string svg = drawing::section_svg(shape, d, results);
      SCOPED_TRACE(std::string(shape.name) + " round " + std::to_string(round));
      EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U);
      EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
      EXPECT_EQ(drawing::section_svg(shape, d, results), svg);
      expect_texts_apart(sheet_texts(svg));
      paths.push_back(scratch_path("robust-" + std::string(shape.name) + "-" + std::to_string(round) + ".svg"));
      write_file(paths.back(), svg);
    }
  }
  EXPECT_EQ(svg_problems(paths), "");
}

// A ring of corners round a centre, each at its own distance, some edges
// arcs: star-shaped, so its straight edges never cross, but an arc may cross
// its neighbours.
Ring star(Dice& dice, SectionPoint centre, double size, std::size_t corners) {
  Ring ring;
  for (std::size_t i = 0; i < corners; ++i) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(corners);
    const double r = size * (0.2 + dice.unit());
    const double bulge = dice.next() % 3 == 0 ? (dice.unit() - 0.5) / 5 : 0;
    ring.push_back({{centre.y + r * std::cos(angle), centre.z + r * std::sin(angle)}, bulge});
  }
  return ring;
}

TEST(SheetRobustness, AnyRegionGivesAValidSheet) {
  Dice dice;
  std::vector<std::string> paths;
  for (int round = 0; round < 40; ++round) {
    const double size = std::pow(10.0, -20.0 + 40.0 * dice.unit());
    const SectionPoint centre{size * 1e3 * (dice.unit() - 0.5), size * 1e3 * (dice.unit() - 0.5)};
    drawing::RegionSheet s;
    s.title = "round " + std::to_string(round);
    s.region.solids.push_back(star(dice, centre, size, 3 + dice.next() % 40));
    // Now and then an opening round the centre, small enough to lie inside.
    if (dice.next() % 2 == 0) s.region.openings.push_back(circle_ring(centre, size * 0.1));
    // Now and then a corner that is no number.
    if (dice.next() % 8 == 0) s.region.solids.front().front().point.y = std::numeric_limits<double>::quiet_NaN();
    s.measures = drawing::overall_measures(s.region);
    s.results = {{"I_t", size, "mm^4"}};
    const std::string svg = drawing::region_svg(s);
    SCOPED_TRACE(s.title);
    EXPECT_EQ(drawing::region_svg(s), svg);
    expect_texts_apart(sheet_texts(svg));
    paths.push_back(scratch_path("robust-region-" + std::to_string(round) + ".svg"));
    write_file(paths.back(), svg);
  }
  EXPECT_EQ(svg_problems(paths), "");
}

// A polygon of 10 000 corners is drawn in well under a second.
TEST(SheetRobustness, ManyCornersAreQuick) {
  std::vector<SectionPoint> corners;
  for (int i = 0; i < 10000; ++i) {
    const double angle = 2 * std::numbers::pi * i / 10000;
    corners.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
  }
  drawing::RegionSheet s;
  s.title = "polygon";
  s.region.solids.push_back(polygon_ring(corners));
  s.measures = drawing::overall_measures(s.region);
  const auto start = std::chrono::steady_clock::now();
  const std::string svg = drawing::region_svg(s);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.0);
  const std::string path = scratch_path("region-many-corners.svg");
  write_file(path, svg);
  EXPECT_EQ(svg_problems({path}), "");
  expect_texts_apart(sheet_texts(svg));
}

}  // namespace
}  // namespace korvan::testing
