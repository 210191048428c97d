// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The batch benchmark's reference: the same table through korvan's library,
// for checking the baseline's formulas (and korvan's batch output) value by
// value.
//
//   reference SHAPE [FILE]
//
// Reads a table of the benchmark (plain fields, split at commas), converts
// each dimension with korvan::parse_dimension, computes with korvan::compute
// and writes the layout the baseline writes: the input's columns, the result
// keys, an error column; every result as the shortest text that reads back
// to the same float. Before that it checks the benchmark's table of shapes
// (bench/batch/shapes.h) against the library's, name for name.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"
#include "shapes.h"

namespace {

int fail(const std::string& what) {
  std::cerr << "reference: " << what << '\n';
  return 2;
}

// Empty when the benchmark's table names every shape, dimension and result
// as the library does; otherwise what differs.
std::string compare_shape_tables() {
  const auto library = korvan::shapes();
  if (library.size() != static_cast<std::size_t>(BENCH_SHAPES)) return "the number of shapes differs";
  for (std::size_t s = 0; s < library.size(); ++s) {
    const korvan::Shape& shape = library[s];
    const bench_shape& bench = bench_shapes[s];
    if (shape.name != bench.name) return "shape " + std::string(shape.name) + " is " + bench.name;
    bool same = shape.dimensions.size() == static_cast<std::size_t>(bench.dims) &&
                shape.results.size() == static_cast<std::size_t>(bench.results);
    for (std::size_t i = 0; same && i < shape.dimensions.size(); ++i) {
      same = shape.dimensions[i].name == bench.dim[i];
    }
    for (std::size_t i = 0; same && i < shape.results.size(); ++i) {
      same = shape.results[i].key == bench.result[i];
    }
    if (!same) return "the dimensions or result keys of " + std::string(shape.name) + " differ";
  }
  return {};
}

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

void chomp(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return fail("usage: reference SHAPE [FILE]");
  if (const std::string difference = compare_shape_tables(); !difference.empty()) {
    return fail("bench/batch/shapes.h is out of date: " + difference);
  }
  const korvan::Shape* shape = korvan::find_shape(argv[1]);
  if (shape == nullptr) return fail(std::string("unknown shape ") + argv[1]);
  std::ifstream file;
  if (argc == 3) {
    file.open(argv[2]);
    if (!file) return fail(std::string("cannot open ") + argv[2]);
  }
  std::istream& in = argc == 3 ? file : std::cin;

  std::string line;
  if (!std::getline(in, line)) return fail("no header line");
  chomp(line);
  std::vector<std::optional<std::size_t>> column_dim;
  for (const std::string_view name : split(line)) column_dim.push_back(shape->dimension_index(name));
  std::string out = line;
  for (const korvan::ResultInfo& r : shape->results) (out += ',') += r.key;
  out += ",error\n";

  std::size_t line_number = 1;
  while (std::getline(in, line)) {
    ++line_number;
    chomp(line);
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = split(line);
    if (fields.size() != column_dim.size()) {
      return fail("line " + std::to_string(line_number) + ": wrong number of fields");
    }
    std::vector<float> dims(shape->dimensions.size(), 0.0F);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!column_dim[i]) continue;
      const std::optional<float> value = korvan::parse_dimension(fields[i]);
      if (!value) return fail("line " + std::to_string(line_number) + ": not a number");
      dims[*column_dim[i]] = *value;
    }
    const korvan::ResultValues results = korvan::compute(*shape, dims);
    out += line;
    for (const float value : results.view()) {
      char text[32];
      const auto [end, error] = std::to_chars(text, text + sizeof text, value);
      (void)error;
      (out += ',').append(text, end);
    }
    out += ",\n";
    if (out.size() > (std::size_t{1} << 16)) {
      std::cout << out;
      out.clear();
    }
  }
  std::cout << out << std::flush;
  return std::cout ? 0 : fail("cannot write");
}
