// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry engine's benchmark: region_problem and region_properties of
// rings of 10 000 corners, the work `korvan polygon` does for such a table.
//
//   region_bench [RUNS]    (default 50)
//
// Four rings: a gear (a circle of 5 000 teeth), a comb (2 500 thin upright
// teeth on a bar, every tooth's edges spanning the comb's height), the gear
// with every edge an arc, and a star of 5 000 spikes from radius 100 to
// 1000: the crossing check's hard case, its long edges crowding the grid's
// cells near the middle. Then a plate of 2 500 square openings (10 004
// corners in 2 501 rings), where the nesting test meets every pair of rings.
// For each: the median and the largest time of the check, of the properties
// and of both, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "korvan/region.hpp"

namespace {

using korvan::Ring;

constexpr std::size_t corners = 10000;

Ring gear(double bulge, double inner = 990) {
  Ring ring;
  for (std::size_t i = 0; i < corners; ++i) {
    const double t = 2 * std::numbers::pi * static_cast<double>(i) / corners;
    const double r = i % 2 == 0 ? 1000 : inner;
    ring.push_back({{r * std::cos(t), r * std::sin(t)}, bulge});
  }
  return ring;
}

Ring comb() {
  // Along the bar's bottom, then back over the teeth from the right.
  Ring ring;
  const std::size_t teeth = (corners - 2) / 4;
  ring.push_back({{0, 0}, 0});
  ring.push_back({{static_cast<double>(teeth) * 2, 0}, 0});
  for (std::size_t k = teeth; k-- > 0;) {
    const double y = static_cast<double>(k) * 2;
    ring.push_back({{y + 1, 10}, 0});
    ring.push_back({{y + 1, 500}, 0});
    ring.push_back({{y, 500}, 0});
    ring.push_back({{y, 10}, 0});
  }
  return ring;
}

// A square plate 1000 mm wide with 50 x 50 square openings of 10 mm.
korvan::Region plate() {
  korvan::Region region;
  region.solids.push_back({{{0, 0}, 0}, {{1000, 0}, 0}, {{1000, 1000}, 0}, {{0, 1000}, 0}});
  for (int i = 0; i < 50; ++i) {
    for (int j = 0; j < 50; ++j) {
      const double y = 5 + 20 * i;
      const double z = 5 + 20 * j;
      region.openings.push_back({{{y, z}, 0}, {{y, z + 10}, 0}, {{y + 10, z + 10}, 0}, {{y + 10, z}, 0}});
    }
  }
  return region;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void measure(const char* name, const korvan::Region& region, int runs) {
  std::vector<double> check, properties, both;
  double sink = 0;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto problem = korvan::region_problem(region);
    const auto t1 = std::chrono::steady_clock::now();
    const korvan::SectionProperties p = korvan::region_properties(region);
    const auto t2 = std::chrono::steady_clock::now();
    if (problem) {
      (void)std::fprintf(stderr, "region_bench: %s: %s\n", name, problem->message.c_str());
      std::exit(1);
    }
    sink += p.A;
    check.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    properties.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    both.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  std::size_t corners_of_region = 0;
  for (const Ring& r : region.solids) corners_of_region += r.size();
  for (const Ring& r : region.openings) corners_of_region += r.size();
  std::printf("%-10s %6zu corners  check %7.3f ms  properties %7.3f ms  both %7.3f ms (largest %7.3f ms)\n", name,
              corners_of_region, median(check), median(properties), median(both), *std::max_element(both.begin(), both.end()));
  if (!(sink > 0)) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? static_cast<int>(std::clamp(std::strtol(argv[1], nullptr, 10), 1L, 100000L)) : 50;
  measure("gear", {{gear(0)}, {}}, runs);
  measure("comb", {{comb()}, {}}, runs);
  measure("arc gear", {{gear(0.01)}, {}}, runs);
  measure("star", {{gear(0, 100)}, {}}, std::max(1, runs / 10));
  measure("plate", plate(), runs);
  return 0;
}
