// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The crossing check's sweep against the plain comparison of every pair of
// edges: the same first problem, pair of edges and message for random rings
// of straight edges and arcs (small whole numbers, so that corners touch,
// edges run along each other and rings share corners), rings far from the
// origin, spiky stars that just miss or just touch themselves, and the
// time of a star of many long spikes, the case that a grid cannot sort out;
// and the fuzzers' corpora.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/commands/polygon_reader.hpp"
#include "cli/tables/table_reader.hpp"
#include "fuzz/region_input.hpp"
#include "korvan/region.hpp"
#include "library/geometry/crossing_check.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using geometry::CrossingSearch;
using korvan::testing::CaseName;

std::string describe(const std::optional<RegionProblem>& p) {
  if (!p) return "no problem";
  return std::to_string(static_cast<int>(p->fault)) + " " + std::to_string(p->ring) + "/" + std::to_string(p->edge) +
         " " + std::to_string(p->other_ring) + "/" + std::to_string(p->other_edge) + " " + p->message;
}

// The rings' corners and bulges, for a failure's message.
std::string rings_text(const std::vector<Ring>& rings) {
  std::string text;
  for (const Ring& ring : rings) {
    text += "\n ";
    for (const RingVertex& v : ring) {
      char corner[96];
      (void)std::snprintf(corner, sizeof corner, " (%.17g, %.17g, %.17g)", v.point.y, v.point.z, v.bulge);
      text += corner;
    }
  }
  return text;
}

// Both checks of the rings, as a region (the first rings solids, the rest
// openings) and as rings whose nesting tells.
void expect_same(const std::vector<Ring>& rings, std::size_t solids, const std::string& what) {
  Region region;
  for (std::size_t r = 0; r < rings.size(); ++r) (r < solids ? region.solids : region.openings).push_back(rings[r]);
  EXPECT_EQ(describe(geometry::region_problem(region, CrossingSearch::every_pair)), describe(region_problem(region)))
      << what << rings_text(rings);
  EXPECT_EQ(describe(geometry::rings_problem(rings, CrossingSearch::every_pair)), describe(rings_problem(rings)))
      << what << rings_text(rings);
}

struct RandomCase {
  const char* name;
  int span;            // corners on the whole numbers from 0 to span
  double divisor;      // each coordinate divided by this
  double offset;       // and moved this far from the origin
  bool arcs;
  int regions;
  int most_corners = 9;  // of a ring
};

class RandomRings : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomRings, TheSweepFindsWhatEveryPairFinds) {
  const RandomCase& c = GetParam();
  std::mt19937 random(20270104);
  constexpr std::array<double, 8> bulges{0, 0, 0, 1, -1, 0.41421356237309503, -0.41421356237309503, 3};
  std::uniform_int_distribution<int> coordinate(0, c.span);
  std::uniform_int_distribution<int> ring_count(1, 3);
  std::uniform_int_distribution<int> corner_count(2, c.most_corners);
  std::uniform_int_distribution<std::size_t> bulge(0, bulges.size() - 1);
  int crossed = 0;
  for (int k = 0; k < c.regions; ++k) {
    std::vector<Ring> rings(static_cast<std::size_t>(ring_count(random)));
    for (Ring& ring : rings) {
      const int corners = corner_count(random);
      for (int i = 0; i < corners; ++i) {
        const double y = coordinate(random) / c.divisor + c.offset;
        const double z = coordinate(random) / c.divisor - c.offset;
        ring.push_back({{y, z}, c.arcs ? bulges[bulge(random)] : 0});
      }
    }
    const std::optional<RegionProblem> p = rings_problem(rings);
    if (p && p->fault == RegionFault::crossing) ++crossed;
    expect_same(rings, 1, std::string(c.name) + " region " + std::to_string(k));
  }
  // The cases are worth their time only if both answers come up often.
  EXPECT_GT(crossed, c.regions / 10);
  if (c.most_corners < 100) {
    EXPECT_LT(crossed, c.regions);
  }
}

INSTANTIATE_TEST_SUITE_P(Rings, RandomRings,
                         ::testing::Values(RandomCase{"SmallWholeNumbers", 4, 1, 0, false, 4000},
                                           RandomCase{"WholeNumbers", 40, 1, 0, false, 4000},
                                           RandomCase{"Sevenths", 20, 7, 0, false, 2000},
                                           RandomCase{"FarFromTheOrigin", 20, 1, 1e6, false, 2000},
                                           RandomCase{"ArcsOnSmallWholeNumbers", 4, 1, 0, true, 4000},
                                           RandomCase{"Arcs", 40, 1, 0, true, 4000},
                                           RandomCase{"ArcsOfSevenths", 20, 7, 0, true, 2000},
                                           // Rings that cross themselves many times over, and a few times.
                                           RandomCase{"ManyCorners", 1000, 1, 0, false, 40, 400},
                                           RandomCase{"ManyCornersWithArcs", 1000, 1, 0, true, 40, 400}),
                         CaseName());

// A star of `corners` corners alternately at radius 1000 and `inner`, its
// last corner (or every `every`th) moved by `shift` turns of a spike.
Ring star(std::size_t corners, double inner, double shift = 0, double bulge = 0, std::size_t every = 0) {
  Ring ring;
  for (std::size_t i = 0; i < corners; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(corners);
    if (every == 0 ? i + 1 == corners : i % every == every / 2) t += shift / static_cast<double>(corners);
    const double r = i % 2 == 0 ? 1000 : inner;
    ring.push_back({{r * std::cos(2 * std::numbers::pi * t), r * std::sin(2 * std::numbers::pi * t)}, bulge});
  }
  return ring;
}

struct StarCase {
  const char* name;
  Ring ring;
};

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, TheSweepFindsWhatEveryPairFinds) { expect_same({GetParam().ring}, 1, GetParam().name); }

// Two squares whose corners touch, or whose edges come closer than the
// check's tolerance, after a spiky star.
std::vector<StarCase> star_cases() {
  std::vector<StarCase> cases{
      {"APlainStar", star(400, 100)},
      {"AStarCrossingItself", star(400, 100, 3)},
      {"AStarWhoseLastSpikeTouchesTheFirst", star(400, 100, 1)},
      {"AStarWhoseLastSpikeJustMisses", star(400, 100, 1 - 1e-9)},
      {"AStarOfArcs", star(400, 100, 0, 0.01)},
      {"AStarOfArcsCrossingItself", star(400, 100, 3, 0.01)},
      {"AStarOfBulgingArcs", star(40, 100, 0, 0.3)},
      {"AStarCrossingItselfInTheMiddle", star(4000, 100, 3, 0, 4000)},
      {"AStarCrossingItselfAtTwentySpikes", star(4000, 100, 3, 0, 200)},
      {"AStarCrossingItselfAtFiveHundredSpikes", star(4000, 100, 3, 0, 8)},
      {"AStarOfArcsCrossingItselfAtTwentySpikes", star(4000, 100, 3, 0.01, 200)},
  };
  Ring comb;
  // Teeth that come within the tolerance of the bar across from them.
  for (int i = 0; i < 50; ++i) {
    comb.push_back({{2.0 * i, 0}, 0});
    comb.push_back({{2.0 * i + 1, 10 - 1e-13 * (i == 37 ? 1 : 1e3)}, 0});
  }
  comb.push_back({{100, 0}, 0});
  comb.push_back({{100, 10}, 0});
  comb.push_back({{-1, 10}, 0});
  cases.push_back({"ACombThatTouchesItsBack", comb});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Stars, ::testing::ValuesIn(star_cases()),
                         [](const ::testing::TestParamInfo<StarCase>& info) { return std::string(info.param.name); });

std::vector<std::string> corpus(const char* fuzzer) {
  std::vector<std::string> inputs;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KORVAN_SOURCE_DIR) / "tests/fuzz/corpus" / fuzzer)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

TEST(FuzzCorpus, RegionsAsTheRegionFuzzerReadsThem) {
  const std::vector<std::string> inputs = corpus("fuzz_region");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& bytes : inputs) {
    const korvan::testing::Input in =
        korvan::testing::read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::size_t solids = 0;
    std::vector<Ring> ordered;
    for (const bool openings : {false, true}) {
      for (std::size_t r = 0; r < in.rings.size(); ++r) {
        if (in.opening[r] == openings) ordered.push_back(in.rings[r]);
      }
      if (!openings) solids = ordered.size();
    }
    expect_same(ordered, solids, "an input of fuzz_region");
  }
}

TEST(FuzzCorpus, PolygonsAsThePolygonReaderReadsThem) {
  const std::vector<std::string> inputs = corpus("fuzz_polygon_reader");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& bytes : inputs) {
    ASSERT_FALSE(bytes.empty());
    // The fuzzer's first byte: the decimal comma and the delimiter.
    const bool decimal_comma = (bytes[0] & 1) != 0;
    const char delimiter = (bytes[0] & 2) != 0 ? '\t' : decimal_comma ? ';' : ',';
    cli::MemorySource source(std::string_view(bytes).substr(1));
    cli::TableReader reader(source, delimiter);
    cli::PolygonFault fault;
    if (const std::optional<cli::PolygonTable> table = cli::read_polygon(reader, decimal_comma, fault)) {
      expect_same(table->rings, table->rings.size(), "an input of fuzz_polygon_reader");
    }
  }
}

// A star of long spikes crowds the middle with edges: comparing the edges
// that share places took about 18 s for 40 000 corners; the sweep takes a
// fraction of a second (a Debug build with sanitizers included).
TEST(CrossingCheckTime, AStarOfManyLongSpikesIsCheckedQuickly) {
  const std::vector<Ring> rings{star(40000, 100)};
  const auto start = std::chrono::steady_clock::now();
  const std::optional<RegionProblem> p = rings_problem(rings);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(p.has_value()) << describe(p);
  EXPECT_LT(seconds, 4.0);
}

}  // namespace
}  // namespace korvan
