// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The shortest text of a float by its plain definition, the reference for the
// library's shortest_text: for a normal value, for as many significant digits
// as std::to_chars' shortest text has (fewer never read back by rounding to
// nearest), then one more and on, the decimals of that many digits nearest to
// the value (std::to_chars with that precision, and one unit of the last
// digit either side) read by parse_dimension and by rounding to nearest
// (std::from_chars); the first that both read back to the value, written as
// std::to_chars writes that decimal's double (its digits, fixed where no
// longer than scientific), a whole number with the float's own exact digits.
// Other values: std::to_chars of the float.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "korvan/number_text.hpp"

namespace korvan::testing {

// Whether the decimal whole * 10^power reads back to the magnitude by
// korvan's rule and by rounding to nearest (std::from_chars).
inline bool plain_reads_back(std::uint64_t whole, int power, float magnitude) {
  const std::string text = std::to_string(whole) + "e" + std::to_string(power);
  const std::optional<float> korvan_reads = parse_dimension(text);
  float nearest = 0;
  std::from_chars(text.data(), text.data() + text.size(), nearest);
  return korvan_reads && *korvan_reads == magnitude && nearest == magnitude;
}

// The digits count and the decimal whole * 10^power of the shortest decimal
// that reads back; false where none of that many digits does.
inline bool plain_shortest_decimal(float value, int count, std::uint64_t& whole, int& power) {
  const float magnitude = std::fabs(value);
  char text[32];
  char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1).ptr;
  const std::string s(text, end);
  const std::size_t e = s.find('e');
  std::string digits = s.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  const std::uint64_t nearest = std::stoull(digits);
  power = std::stoi(s.substr(e + 1)) - (count - 1);
  for (const std::uint64_t candidate : {nearest, nearest - 1, nearest + 1}) {
    if (candidate == 0) continue;
    if (plain_reads_back(candidate, power, magnitude)) {
      whole = candidate;
      return true;
    }
  }
  return false;
}

inline char* plain_number_text(char* first, char* last, float value) {
  if (!std::isnormal(value)) return std::to_chars(first, last, value).ptr;
  // Fewer digits than std::to_chars' shortest never read back by rounding
  // to nearest.
  char shortest[32];
  const std::string_view scientific(
      shortest, static_cast<std::size_t>(
                    std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::scientific).ptr -
                    shortest));
  const std::size_t mantissa = scientific.find('e');
  const int fewest = static_cast<int>(mantissa > 1 ? mantissa - 1 : mantissa);
  for (int count = fewest; count <= 9; ++count) {
    std::uint64_t whole = 0;
    int power = 0;
    if (!plain_shortest_decimal(value, count, whole, power)) continue;
    const std::string spelled = std::to_string(whole) + "e" + std::to_string(power);
    double decimal = 0;
    std::from_chars(spelled.data(), spelled.data() + spelled.size(), decimal);
    char* end = std::to_chars(first, last, std::signbit(value) ? -decimal : decimal).ptr;
    if (std::string_view(first, static_cast<std::size_t>(end - first)).find_first_of(".e") == std::string_view::npos) {
      end = std::to_chars(first, last, value, std::chars_format::fixed, 0).ptr;
    }
    return end;
  }
  return std::to_chars(first, last, value).ptr;  // not reached: nine digits read back
}

}  // namespace korvan::testing
