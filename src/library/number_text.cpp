// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/number_text.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korvan {

namespace {
constexpr bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

namespace {

// Whether the whole text is one number text: an optional sign; digits with an
// optional "." and further digits, or "." with digits, or a lone "."; an
// exponent only after a digit, and then with at least one digit of its own.
bool is_whole_number_text(std::string_view text) noexcept {
  std::size_t i = 0;
  std::size_t mantissa_digits = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && is_decimal_digit(text[i])) ++i, ++mantissa_digits;
  bool point = false;
  if (i < text.size() && text[i] == '.') {
    point = true;
    ++i;
    while (i < text.size() && is_decimal_digit(text[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0 && !point) return false;
  if (mantissa_digits > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size() || !is_decimal_digit(text[i])) return false;
    while (i < text.size() && is_decimal_digit(text[i])) ++i;
  }
  return i == text.size();
}

}  // namespace

float to_single_half_away(double x) {
  if (std::isnan(x)) return static_cast<float>(x);
  const double magnitude = std::fabs(x);
  if (magnitude < static_cast<double>(FLT_MIN)) return 0.0F;
  if (magnitude >= static_cast<double>(FLT_MAX)) {
    // From FLT_MAX on, only the midpoint to the next power of two stays finite.
    const double overflow_midpoint = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (magnitude < overflow_midpoint) return std::copysign(FLT_MAX, static_cast<float>(x));
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(x));
  }
  // The two floats around x: near (round to nearest) and its neighbour on the
  // other side of x. Their midpoint is exact in double precision.
  const float near = static_cast<float>(x);
  const double near_d = static_cast<double>(near);
  if (near_d == x) return near;
  const float other = near_d < x ? std::nextafter(near, std::numeric_limits<float>::infinity())
                                 : std::nextafter(near, -std::numeric_limits<float>::infinity());
  const double midpoint = (near_d + static_cast<double>(other)) / 2.0;
  if (x != midpoint) return near;
  return std::fabs(near) > std::fabs(other) ? near : other;
}

double number_text_value(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  double value = 0.0;
  if (text != "." && !text.empty()) {
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
      // Too large or too small for a double: the decimal order of magnitude
      // tells which. It is that of the leading nonzero digit plus the exponent.
      std::size_t i = 0;
      long order = 0;
      while (i < text.size() && text[i] == '0') ++i;
      while (i < text.size() && is_decimal_digit(text[i])) {
        ++order;
        ++i;
      }
      if (order == 0 && i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] == '0'; ++i) --order;
      }
      while (i < text.size() && text[i] != 'e' && text[i] != 'E') ++i;
      long exponent = 0;
      if (i < text.size()) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        // At most 80 characters: saturating keeps the sign right.
        for (; i < text.size(); ++i) {
          if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
      }
      value = order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  }
  return negative ? -value : value;
}

std::optional<float> parse_dimension(std::string_view text) {
  if (text.empty() || text.size() > max_number_text) return std::nullopt;
  if (!is_whole_number_text(text)) return std::nullopt;
  return to_single_half_away(number_text_value(text));
}

}  // namespace korvan
