// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sizing benchmark: what sizing one dimension costs for every shape and
// dimension, a search over every rolled series, and 100 000 sizing calls in
// a loop, each with other fixed dimensions and required values, as a batch
// of sizing rows would make them.
//
// Prints, per shape and dimension, the calculations of one sizing (with the
// default grid of 1 mm steps up to 10 000 mm) and its median time; then the
// calculations and median time of a search over every series; then the
// total and per-call time of the loop. Exit status 1 when a sizing costs
// more than 64 calculations where it needs no scan, or the series search
// more than one calculation per section.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Median of repeated runs of work, in seconds per run.
template <typename Work>
double median_time(int runs, Work&& work) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    work();
    t.push_back(seconds_since(start));
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// A section that keeps the geometry rules: every dimension 100 mm, walls
// and thicknesses 10 mm, a dimension that may be left out (the trapezoid's
// e) 0, and where a rule of the shape still fails its first dimension half
// the second (the tube's bore 50 mm).
std::vector<float> typical_section(const korvan::Shape& shape) {
  std::vector<float> d(shape.dimensions.size(), 100.0F);
  for (std::size_t i = 0; i < d.size(); ++i) {
    const std::string_view name = shape.dimensions[i].name;
    if (name.starts_with('t') || name == "B" || name == "B1" || name == "B2" || name == "h") d[i] = 10.0F;
    if (!shape.dimensions[i].required) d[i] = 0.0F;
  }
  for (const korvan::GeometryRule& rule : korvan::geometry_rules(shape)) {
    const std::optional<std::size_t> smaller = shape.dimension_index(rule.dimensions[0]);
    const std::optional<std::size_t> larger = shape.dimension_index(rule.dimensions[1]);
    if (!rule.holds(d) && smaller && larger) d[*smaller] = d[*larger] / 2;
  }
  if (korvan::check_geometry(shape, d)) std::fill(d.begin(), d.end(), 100.0F);
  return d;
}

}  // namespace

int main() {
  bool within = true;
  std::printf("Sizing one dimension (default grid, the first result >= its value at 3 x the dimension):\n");
  std::printf("  %-14s %-4s %-6s %12s %8s %12s\n", "shape", "dim", "key", "calculations", "scanned", "median [us]");
  for (const korvan::Shape& shape : korvan::shapes()) {
    const std::vector<float> d = typical_section(shape);
    if (korvan::check_geometry(shape, d)) continue;
    for (std::size_t dim = 0; dim < d.size(); ++dim) {
      // The first result that grows with this dimension.
      const korvan::ShapeResultsEvaluator evaluator(shape);
      std::size_t key = 0;
      while (key + 1 < shape.results.size() && evaluator.growth(key, dim).growth != korvan::Growth::rising) ++key;
      std::vector<float> at = d;
      at[dim] = d[dim] * 3.0F;
      if (korvan::check_geometry(shape, at)) at[dim] = d[dim];
      const float required = korvan::compute(shape, at)[key];
      const korvan::SizingRequest request{
          d, std::string(shape.dimensions[dim].name),
          {{std::string(shape.results[key].key), korvan::Relation::at_least, required}}};
      korvan::SizingResult r;
      const double t = median_time(201, [&] { r = korvan::size_dimension(shape, request, evaluator); });
      std::printf("  %-14s %-4s %-6s %12llu %8s %12.2f  %s\n", std::string(shape.name).c_str(),
                  std::string(shape.dimensions[dim].name).c_str(), std::string(shape.results[key].key).c_str(),
                  static_cast<unsigned long long>(r.calculations), r.scanned ? "yes" : "no", t * 1e6,
                  std::string(korvan::sizing_status_name(r.status)).c_str());
      if (!r.scanned && r.calculations > 64) within = false;
    }
  }

  std::printf("\nA property key (ShapeKeysEvaluator, the outline's properties):\n");
  {
    const korvan::Shape& shape = *korvan::find_shape("i-profil");
    const korvan::ShapeKeysEvaluator evaluator(shape);
    for (const char* key : {"W_pl_y>=5e5", "W_el_y>=4e5"}) {
      const korvan::SizingRequest request{{0, 8, 150, 12}, "h2", {*korvan::parse_requirement(key).requirement}};
      korvan::SizingResult r;
      const double t = median_time(21, [&] { r = korvan::size_dimension(shape, request, evaluator); });
      std::printf("  i-profil h2 %-12s %6llu calculations, scanned %-3s %10.1f us  %s\n", key,
                  static_cast<unsigned long long>(r.calculations), r.scanned ? "yes" : "no", t * 1e6,
                  r.message.c_str());
      if (!r.scanned && r.calculations > 64) within = false;
    }
  }

  std::printf("\nThe lightest section of every series:\n");
  {
    const korvan::SeriesRequest request{{}, {*korvan::parse_requirement("W_pl_y>=5e5").requirement}};
    korvan::SeriesResult r;
    const double t = median_time(21, [&] { r = korvan::size_from_series(request); });
    const std::size_t sections = korvan::catalogue().size();
    std::printf("  W_pl_y>=5e5: %llu calculations for %zu sections, median %.2f ms: %s\n",
                static_cast<unsigned long long>(r.calculations), sections, t * 1e3, r.message.c_str());
    if (r.calculations > sections) within = false;
  }

  std::printf("\n100 000 sizing calls (rechteck h, b and the required WBy from a fixed seed):\n");
  {
    const korvan::Shape& shape = *korvan::find_shape("rechteck");
    const korvan::ShapeResultsEvaluator evaluator(shape);
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> width(10, 500);
    std::uniform_real_distribution<double> modulus(1e3, 1e8);
    std::vector<korvan::SizingRequest> rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
      rows.push_back({{static_cast<float>(std::round(width(rng))), 0},
                      "h",
                      {{"WBy", korvan::Relation::at_least, static_cast<float>(modulus(rng))}}});
    }
    std::uint64_t calculations = 0;
    std::uint64_t found = 0;
    const Clock::time_point start = Clock::now();
    for (const korvan::SizingRequest& row : rows) {
      const korvan::SizingResult r = korvan::size_dimension(shape, row, evaluator);
      calculations += r.calculations;
      found += r.status == korvan::SizingStatus::found;
    }
    const double t = seconds_since(start);
    std::printf("  %.3f s in all, %.2f us per call, %.1f calculations per call, %llu found\n", t, t * 1e6 / 1e5,
                static_cast<double>(calculations) / 1e5, static_cast<unsigned long long>(found));
  }
  std::printf("\n%s\n", within ? "every bound kept" : "A BOUND IS MISSED");
  return within ? 0 : 1;
}
