// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the command line's argument reader: arbitrary bytes as the
// arguments after the program's name, read in-process.
//
// Input layout: the arguments, separated by NUL bytes (at most 64 of them).
//
// Checks, against rules written here from the manual:
//   - the reader ends, and reads the same arguments the same way twice;
//   - an error is one line of valid UTF-8 without control characters, of
//     bounded length;
//   - --help, --version and --list win as the manual says, where no
//     option that takes a value (-f, --format, --delimiter, --units,
//     --density, --size, --require, --step, --range, --series,
//     --mesh-tolerance, --forces, --poisson, --at) could have taken them as
//     its value;
//   - an accepted mesh tolerance lies above 0 and below 1, and is given
//     with --torsion only;
//   - a computation that is accepted names a shape of the table, gives
//     every required dimension (unless it is a batch), takes each given
//     value from an argument NAME=TEXT of exactly that value under the
//     number rule, and writes text only outside a batch; a batch's table
//     named like a shape was given as --batch=NAME; the delimiter is one
//     ASCII byte;
//   - a sizing that is accepted sizes a dimension of its shape that is not
//     also given, with every other required dimension given, and has a
//     requirement; a series' search has no shape, a series and a
//     requirement.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/arguments.hpp"
#include "fuzz/printable_utf8.hpp"
#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"

namespace {

using korvan::fuzz::printable_utf8;

using korvan::cli::Action;
using korvan::cli::Format;
using korvan::cli::Invocation;
using korvan::cli::Parsed;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_arguments: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the manual says of --help, --version and --list: any of them, before
// "--", wins; -h and -V also inside a cluster of short flags (-h, -V and
// the flag -p).
Action expected_information(const std::vector<std::string_view>& args, bool& any) {
  bool help = false;
  bool version = false;
  bool list = false;
  for (const std::string_view a : args) {
    if (a == "--") break;
    const std::string_view name = a.substr(0, a.find('='));
    if (a == "--help") help = true;
    if (a == "--version") version = true;
    if (a == "--list") list = true;
    if (name != a && (name == "--help" || name == "--version" || name == "--list")) continue;
    if (a.size() > 1 && a[0] == '-' && a[1] != '-') {
      for (std::size_t i = 1; i < a.size() && (a[i] == 'h' || a[i] == 'V' || a[i] == 'p'); ++i) {
        if (a[i] == 'h') help = true;
        if (a[i] == 'V') version = true;
      }
    }
  }
  any = help || version || list;
  if (help) return Action::help;
  if (version) return Action::version;
  return Action::list;
}

bool takes_a_value(std::string_view a) {
  for (const std::string_view option :
       {"--size", "--require", "--step", "--range", "--series", "--forces", "--poisson", "--at"}) {
    if (a.rfind(option, 0) == 0) return true;
  }
  return a.rfind("-f", 0) == 0 || a.rfind("--format", 0) == 0 || a.rfind("--delimiter", 0) == 0 ||
         a.rfind("--units", 0) == 0 || a.rfind("--density", 0) == 0 || a.rfind("--mesh-tolerance", 0) == 0 ||
         (a.size() > 1 && a[0] == '-' && a[1] != '-' && a.find('f') != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size() && args.size() < 64; ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      args.emplace_back(bytes.data() + start, i - start);
      start = i + 1;
    }
  }

  const Parsed parsed = korvan::cli::parse_arguments(args);
  const Parsed again = korvan::cli::parse_arguments(args);
  require(parsed.error == again.error, "the same arguments read differently");
  require(parsed.invocation.action == again.invocation.action, "the same arguments read differently");

  if (!parsed.error.empty()) {
    require(parsed.error.size() < 2048, "an error line is too long");
    require(printable_utf8(parsed.error), "an error line that is not printable UTF-8");
  }

  bool information = false;
  const Action expected = expected_information(args, information);
  bool values_taken = false;
  for (const std::string_view a : args) values_taken = values_taken || takes_a_value(a);
  if (information && !values_taken) {
    require(parsed.error.empty(), "--help, --version or --list with an error");
    require(parsed.invocation.action == expected, "--help, --version or --list did not win");
  }

  const Invocation& inv = parsed.invocation;
  if (parsed.error.empty()) {
    require(inv.mesh_tolerance > 0 && inv.mesh_tolerance < 1, "a mesh tolerance outside (0, 1)");
    require(inv.torsion || inv.mesh_tolerance == korvan::default_mesh_tolerance, "a mesh tolerance without --torsion");
  }
  if (parsed.error.empty() && inv.action == Action::series) {
    require(inv.shape == nullptr, "a series' search with a shape");
    require(!inv.sizing.series.empty(), "a series' search without a series");
    require(!inv.sizing.requirements.empty(), "a series' search without a requirement");
    return 0;
  }
  if (parsed.error.empty() && inv.action == Action::size) {
    require(inv.shape != nullptr, "a sizing without a shape");
    const std::optional<std::size_t> sized = inv.shape->dimension_index(inv.sizing.size);
    require(sized.has_value(), "a sizing of a dimension the shape does not have");
    require(!inv.given[*sized], "a sized dimension that is given too");
    require(!inv.sizing.requirements.empty(), "a sizing without a requirement");
    for (std::size_t i = 0; i < inv.shape->dimensions.size(); ++i) {
      require(i == *sized || inv.given[i] || !inv.shape->dimensions[i].required, "a required dimension missing");
    }
    return 0;
  }
  if (!parsed.error.empty() || (inv.action != Action::calculate && inv.action != Action::batch)) return 0;

  require(inv.shape != nullptr, "a computation without a shape");
  bool known = false;
  for (const korvan::Shape& s : korvan::shapes()) known = known || &s == inv.shape;
  require(known, "a shape that is not in the table");
  const korvan::Shape& shape = *inv.shape;
  const bool batch = inv.action == Action::batch;
  require(batch || inv.table.empty(), "a table without --batch");
  require(!batch || inv.format != Format::text, "a batch that writes text");
  require(inv.delimiter != '"' && inv.delimiter != '\n' && inv.delimiter != '\r', "a delimiter it cannot read");
  require(static_cast<unsigned char>(inv.delimiter) < 0x80, "a delimiter that is not ASCII");
  if (batch && korvan::find_shape(inv.table) != nullptr) {
    bool attached = false;
    for (const std::string_view a : args) attached = attached || a == "--batch=" + std::string(inv.table);
    require(attached, "a table named like a shape that was not given as --batch=NAME");
  }
  for (std::size_t i = 0; i < korvan::max_dimensions; ++i) {
    if (i >= shape.dimensions.size()) {
      require(!inv.given[i], "a value beyond the shape's dimensions");
      continue;
    }
    if (!inv.given[i]) {
      require(batch || !shape.dimensions[i].required, "a required dimension missing");
      require(inv.values[i] == 0.0F, "a dimension not given that is not 0");
      continue;
    }
    const std::string prefix = std::string(shape.dimensions[i].name) + "=";
    bool found = false;
    for (const std::string_view a : args) {
      if (a.rfind(prefix, 0) != 0) continue;
      // With --decimal-comma the comma is the decimal mark and a point no
      // part of a number.
      std::string text(a.substr(prefix.size()));
      if (inv.decimal_comma) {
        if (text.find('.') != std::string::npos) continue;
        for (char& c : text) c = c == ',' ? '.' : c;
      }
      const std::optional<float> v = korvan::parse_dimension(text);
      found = found || (v && same_bits(*v, inv.values[i]));
    }
    require(found, "a value that no argument NAME=TEXT gives");
  }
  return 0;
}
