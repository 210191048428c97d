// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The C++ side of the Python module's benchmark: korvan's library computing
// N sections of one shape in a plain loop, as a C++ program would, each
// section checked against the geometry rules (check_geometry), computed
// (compute) and its results checked against the single-precision range, as
// the command line and the module check them, the results stored in new
// arrays, one per result key; from doubles
// rounded to single precision in the loop, and from floats.
//
//   compute_loop SHAPE N RUNS NAME=VALUE...
//
// Section i has every dimension of NAME=VALUE scaled by the same factor
// (1 + (i mod 1000) / 10000), so that every section keeps the rules; the
// factors are those of bench.py's arrays. Prints the best time of RUNS runs
// per section in nanoseconds for each.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"

namespace {

double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: compute_loop SHAPE N RUNS NAME=VALUE...\n");
    return 2;
  }
  const korvan::Shape* shape = korvan::find_shape(argv[1]);
  if (shape == nullptr) return 2;
  const auto n = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  const int runs = std::atoi(argv[3]);
  const std::size_t dims = shape->dimensions.size();
  std::vector<double> base(dims, 0);
  for (int a = 4; a < argc; ++a) {
    const std::string_view arg = argv[a];
    const std::size_t eq = arg.find('=');
    const auto i = shape->dimension_index(arg.substr(0, eq));
    if (!i) return 2;
    base[*i] = korvan::number_text_value(arg.substr(eq + 1));
  }
  // The dimensions row by row, as doubles (which the loop rounds by
  // korvan's number rule, as the module rounds a float64 array) and as the
  // single-precision values the library takes (a float32 array).
  std::vector<double> doubles(n * dims);
  std::vector<float> floats(n * dims);
  for (std::size_t i = 0; i < n; ++i) {
    const double factor = 1 + static_cast<double>(i % 1000) / 10000;
    for (std::size_t k = 0; k < dims; ++k) {
      doubles[i * dims + k] = base[k] * factor;
      floats[i * dims + k] = korvan::to_single_half_away(base[k] * factor);
    }
  }
  const std::size_t keys = shape->results.size();
  std::vector<std::vector<float>> output;
  std::vector<float> row(dims);

  for (const bool from_doubles : {true, false}) {
    std::vector<double> times;
    std::size_t refused = 0;
    for (int r = 0; r < runs; ++r) {
      const auto start = std::chrono::steady_clock::now();
      // Fresh arrays for the results, as the module returns new arrays.
      output.assign(keys, std::vector<float>(n));
      for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < dims; ++k) {
          row[k] = from_doubles ? korvan::to_single_half_away(doubles[i * dims + k]) : floats[i * dims + k];
        }
        if (korvan::check_geometry(*shape, row)) {
          ++refused;
          continue;
        }
        const korvan::ResultValues v = korvan::compute(*shape, row);
        // The results' range, checked as the command line checks it.
        for (std::size_t k = 0; k < keys; ++k) {
          if (!std::isnormal(v[k])) ++refused;
          output[k][i] = v[k];
        }
      }
      const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - start;
      times.push_back(t.count() / static_cast<double>(n));
    }
    double sum = 0;  // the results are used, so that the loop stays
    for (const auto& column : output) sum += static_cast<double>(column[n / 2]);
    std::printf("%s %.3f %zu %g\n", from_doubles ? "doubles" : "floats", best(times), refused, sum);
  }
  return 0;
}
