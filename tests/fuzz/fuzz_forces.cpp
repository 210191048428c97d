// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the values of --forces and --at: arbitrary bytes as the text of
// either, read in-process, and what is read handed to the stresses of a
// rectangle.
//
// Input layout: the first byte picks the decimal comma (bit 0) and whether
// the rest is the text of --forces or of --at (bit 1); the rest is the text.
//
// Checks, against rules written here from the manual:
//   - the reader ends, and reads the same text the same way twice;
//   - an error is one line of valid UTF-8 without control characters, of
//     bounded length;
//   - accepted forces are KEY=VALUE pairs separated by ',' (';' with a
//     decimal comma), each key one of N, V_y, V_z, M_x, M_y, M_z at most
//     once, each value that of its text under the number rule read in double
//     precision (the comma its decimal mark where asked), the forces not
//     named 0; written back with their shortest texts they read the same;
//   - an accepted point is two such numbers around one separator;
//   - the stresses of the rectangle 10 x 20 under the forces read (its
//     normal stress, nothing meshed) are finite where every force is, a
//     problem naming the first force that is not otherwise; and a point is
//     refused as outside exactly where it lies outside the rectangle (those
//     within a millionth of the edge left out).
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/force_arguments.hpp"
#include "fuzz/printable_utf8.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/stress.hpp"

namespace {

using korvan::fuzz::printable_utf8;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_forces: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check_error(const std::string& error) {
  require(error.size() < 2048, "an error line is too long");
  require(printable_utf8(error), "an error line that is not printable UTF-8");
}

// The number rule's value of a text, the comma its decimal mark where asked
// (then a point is no part of a number).
std::optional<double> model_value(std::string_view text, bool decimal_comma) {
  std::string digits(text);
  if (decimal_comma) {
    if (digits.find('.') != std::string::npos) return std::nullopt;
    for (char& c : digits) c = c == ',' ? '.' : c;
  }
  if (!korvan::parse_dimension(digits)) return std::nullopt;
  return korvan::number_text_value(digits);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The shortest text of a finite double, with a comma where asked.
std::string number_text(double value, bool decimal_comma) {
  std::array<char, 40> buffer{};
  char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (decimal_comma) {
    for (char& c : text) c = c == '.' ? ',' : c;
  }
  return text;
}

const korvan::StressSection& rectangle() {
  static const korvan::StressSection section = [] {
    const std::vector<korvan::SectionPoint> corners = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    korvan::StressSectionOutcome outcome =
        korvan::stress_section(korvan::Region{{korvan::polygon_ring(corners)}, {}}, false);
    if (!outcome.section) fail("the rectangle is no section");
    return *outcome.section;
  }();
  return section;
}

void check_forces(std::string_view text, bool decimal_comma) {
  const korvan::cli::ForcesText read = korvan::cli::parse_forces(text, decimal_comma);
  const korvan::cli::ForcesText again = korvan::cli::parse_forces(text, decimal_comma);
  require(read.error == again.error, "the same forces read differently");
  if (!read.error.empty()) {
    check_error(read.error);
    return;
  }
  const std::span<const korvan::ForceInfo> infos = korvan::force_infos();
  std::array<bool, 6> given{};
  korvan::InternalForces model;
  for (const std::string_view pair : split(text, korvan::cli::list_separator(decimal_comma))) {
    const std::size_t equals = pair.find('=');
    require(equals != std::string_view::npos, "a pair without '=' accepted");
    const std::string_view key = pair.substr(0, equals);
    std::size_t k = 0;
    while (k < infos.size() && infos[k].key != key) ++k;
    require(k < infos.size(), "an unknown force accepted");
    require(!given[k], "a force given twice accepted");
    given[k] = true;
    const std::optional<double> v = model_value(pair.substr(equals + 1), decimal_comma);
    require(v.has_value(), "a value that is no number accepted");
    model.*infos[k].value = *v;
  }
  require(given == read.given, "the forces given are not the text's");
  std::string written;
  for (std::size_t k = 0; k < infos.size(); ++k) {
    const double got = read.forces.*infos[k].value;
    require(same_bits(got, model.*infos[k].value), "a force that is not its text's value");
    if (!std::isfinite(got)) continue;
    if (!written.empty()) written += korvan::cli::list_separator(decimal_comma);
    written += std::string(infos[k].key) + "=" + number_text(got, decimal_comma);
  }
  if (!written.empty()) {
    const korvan::cli::ForcesText back = korvan::cli::parse_forces(written, decimal_comma);
    require(back.error.empty(), "the forces written back are refused");
    for (const korvan::ForceInfo& f : infos) {
      const double got = read.forces.*f.value;
      if (std::isfinite(got)) require(same_bits(back.forces.*f.value, got), "a force written back reads otherwise");
    }
  }

  // The normal stress of the rectangle: nothing meshed.
  korvan::InternalForces plane = read.forces;
  plane.V_y = plane.V_z = plane.M_x = 0;
  const korvan::StressOutcome outcome = rectangle().stresses(plane);
  std::optional<std::size_t> first;
  for (std::size_t k = 0; k < infos.size() && !first; ++k) {
    if (!std::isfinite(plane.*infos[k].value)) first = k;
  }
  if (first) {
    require(outcome.problem.has_value() && outcome.problem->fault == korvan::StressFault::force,
            "a force that is not finite taken");
    require(outcome.problem->index == *first, "not the first force that is not finite named");
    check_error(outcome.problem->message);
    return;
  }
  require(outcome.stresses.has_value(), "finite forces refused");
  const korvan::Stresses& s = *outcome.stresses;
  // Their sum may overflow to an infinity, never to not a number where
  // the forces are of one kind.
  require(!std::isnan(s.sigma_max.value) || (plane.N != 0 && (plane.M_y != 0 || plane.M_z != 0)) ||
              (plane.M_y != 0 && plane.M_z != 0),
          "not a number from one force");
  require(s.tau_max.value == 0, "a shear stress without shear");
}

void check_point(std::string_view text, bool decimal_comma) {
  const korvan::cli::PointText read = korvan::cli::parse_point(text, decimal_comma);
  const korvan::cli::PointText again = korvan::cli::parse_point(text, decimal_comma);
  require(read.error == again.error, "the same point read differently");
  if (!read.error.empty()) {
    check_error(read.error);
    return;
  }
  const std::vector<std::string_view> parts = split(text, korvan::cli::list_separator(decimal_comma));
  require(parts.size() == 2, "a point of other than two coordinates accepted");
  const std::optional<double> y = model_value(parts[0], decimal_comma);
  const std::optional<double> z = model_value(parts[1], decimal_comma);
  require(y && z, "a coordinate that is no number accepted");
  require(same_bits(read.point.y, *y) && same_bits(read.point.z, *z), "a coordinate that is not its text's value");

  const korvan::SectionPoint p = read.point;
  const korvan::SectionPoint at[] = {p};
  const korvan::StressOutcome outcome = rectangle().stresses({.N = 1}, at);
  const double margin = 1e-6;
  const bool inside = p.y > margin && p.y < 10 - margin && p.z > margin && p.z < 20 - margin;
  const bool outside = !(p.y >= -margin && p.y <= 10 + margin && p.z >= -margin && p.z <= 20 + margin);
  if (inside) require(outcome.stresses.has_value(), "a point inside refused");
  if (outside) {
    require(outcome.problem.has_value() && outcome.problem->fault == korvan::StressFault::point,
            "a point outside taken");
    check_error(outcome.problem->message);
  }
  if (outcome.stresses) {
    require(outcome.stresses->points.size() == 1, "not one point's stresses");
    require(outcome.stresses->points[0].sigma == 1.0 / 200, "the point's stress is not N/A");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool decimal_comma = (data[0] & 1U) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 2U) != 0) {
    check_point(text, decimal_comma);
  } else {
    check_forces(text, decimal_comma);
  }
  return 0;
}
