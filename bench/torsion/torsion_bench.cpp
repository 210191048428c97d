// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The torsion solver's benchmark: region_torsion at the default tolerance.
//
//   torsion_bench [RUNS]    (default 20)
//
// Three loads: an IPE 200 with its four root fillets (h 200, b 100, tw 5.6,
// tf 8.5, r 12, built here from its dimensions), a polygon of 1 000 corners
// (a star of 500 points, every other corner re-entrant) and a batch of
// 1 000 rectangles of different sides. For each: the median and the largest
// time in milliseconds over the runs, the elements of the last mesh and J;
// for the batch also the resident set after its first 100 and after all
// 1 000 rectangles (flat when the solver keeps nothing between calls).
//
//   torsion_bench LOAD      (tube-500, sliver-0.001 or star-2000)
//
// One of the heavy loads, once, in a process of its own: a thin tube of
// D/t = 500 (D 500, d 498), the sliver triangle (0,0), (1000,0), (0,0.001)
// and a spiky star of 2 000 corners (radii 100 and 50); its time, its
// outcome and the process's peak resident set.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"

namespace {

using korvan::Region;
using korvan::Ring;
using korvan::SectionPoint;

Region ipe_200() {
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, r = 12;
  // Each fillet turns a quarter circle clockwise going round the outline
  // counter-clockwise.
  const double fillet = -std::tan(std::numbers::pi / 8);
  const double left = b / 2 - tw / 2, right = b / 2 + tw / 2;
  Ring ring = {{{0, 0}, 0},
               {{b, 0}, 0},
               {{b, tf}, 0},
               {{right + r, tf}, fillet},
               {{right, tf + r}, 0},
               {{right, h - tf - r}, fillet},
               {{right + r, h - tf}, 0},
               {{b, h - tf}, 0},
               {{b, h}, 0},
               {{0, h}, 0},
               {{0, h - tf}, 0},
               {{left - r, h - tf}, fillet},
               {{left, h - tf - r}, 0},
               {{left, tf + r}, fillet},
               {{left - r, tf}, 0},
               {{0, tf}, 0}};
  return Region{{ring}, {}};
}

Region star(std::size_t corners, double inner = 97) {
  std::vector<SectionPoint> points;
  for (std::size_t i = 0; i < corners; ++i) {
    const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(corners);
    const double r = i % 2 == 0 ? 100 : inner;
    points.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return Region{{korvan::polygon_ring(points)}, {}};
}

std::vector<Region> rectangles(std::size_t count) {
  std::vector<Region> regions;
  for (std::size_t i = 0; i < count; ++i) {
    const double b = 20 + static_cast<double>(i % 37) * 2.5, h = 10 + static_cast<double>(i % 23) * 3;
    const SectionPoint corners[] = {{0, 0}, {b, 0}, {b, h}, {0, h}};
    regions.push_back(Region{{korvan::polygon_ring(corners)}, {}});
  }
  return regions;
}

korvan::TorsionProperties solve(const Region& region) {
  const korvan::TorsionOutcome outcome = korvan::region_torsion(region);
  if (!outcome.properties) {
    (void)std::fprintf(stderr, "torsion_bench: %s\n", outcome.problem->message.c_str());
    std::exit(1);
  }
  return *outcome.properties;
}

double resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  }
  return 0;
}

template <class Work>
void measure(const char* name, int runs, Work work) {
  std::vector<double> times;
  korvan::TorsionProperties last;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    last = work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s median %9.2f ms  largest %9.2f ms  elements %7zu  J %.7g\n", name, times[times.size() / 2],
              times.back(), last.elements, last.J);
}

}  // namespace

// One heavy load: its time, outcome and peak resident set.
int heavy(const std::string& load) {
  Region region;
  if (load == "tube-500") {
    const float dimensions[] = {500, 498};
    region = *korvan::shape_region(*korvan::find_shape("rohr"), dimensions).region;
  } else if (load == "sliver-0.001") {
    const SectionPoint corners[] = {{0, 0}, {1000, 0}, {0, 0.001}};
    region = Region{{korvan::polygon_ring(corners)}, {}};
  } else if (load == "star-2000") {
    region = star(2000, 50);
  } else {
    (void)std::fprintf(stderr, "torsion_bench: no load %s\n", load.c_str());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const korvan::TorsionOutcome outcome = korvan::region_torsion(region);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  (void)getrusage(RUSAGE_SELF, &usage);
  if (outcome.properties) {
    std::printf("%-14s %9.0f ms  peak %8ld KiB  elements %7zu  J %.7g  converged %d\n", load.c_str(), ms,
                usage.ru_maxrss, outcome.properties->elements, outcome.properties->J, outcome.properties->converged);
  } else {
    std::printf("%-14s %9.0f ms  peak %8ld KiB  problem: %s\n", load.c_str(), ms, usage.ru_maxrss,
                outcome.problem->message.c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]).find('-') != std::string::npos) return heavy(argv[1]);
  const int runs = argc > 1 ? static_cast<int>(std::clamp(std::strtol(argv[1], nullptr, 10), 1L, 1000L)) : 20;
  const Region ipe = ipe_200(), polygon = star(1000);
  const std::vector<Region> batch = rectangles(1000);
  measure("IPE 200 with fillets", runs, [&] { return solve(ipe); });
  measure("polygon of 1000 corners", std::max(1, runs / 4), [&] { return solve(polygon); });
  double after_100 = 0;
  measure("1000 rectangles (the batch)", std::max(1, runs / 10), [&] {
    korvan::TorsionProperties last;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      last = solve(batch[i]);
      if (i == 99 && after_100 == 0) after_100 = resident_kib();
    }
    return last;
  });
  std::printf("resident set: %.0f KiB after 100 rectangles, %.0f KiB after the batches\n", after_100, resident_kib());
  return 0;
}
