// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The expected text of the "%.4e" result format, taken from the C library's
// printf, so that it shares nothing with the program's own digit arithmetic.
//
// glibc's printf prints the exact decimal value of a double rounded in the
// current rounding mode.  For a magnitude a > 0:
//
// * "%.5e" rounded toward zero is the largest six-digit decimal <= a, rounded
//   upward the smallest one >= a.  The two texts are equal exactly when a has
//   no more than six significant digits; otherwise the upward one is one unit
//   in the sixth digit higher, which always changes the text.
// * a is an exact tie for five digits when its expansion is d.dddd5000...,
//   that is when it has exactly six significant digits and the sixth is 5.
// * Away from ties, "a sixth digit of 5 or more rounds up" is the same as
//   rounding to nearest: the part after the fifth digit is then either below
//   or above half a unit.  glibc's "%.4e" in round-to-nearest is the expected
//   text.
// * At a tie the magnitude rounds up, which glibc's "%.4e" rounded upward
//   gives.
//
// The sign is handled apart, on |x| (exact), because the directed modes are
// mirrored for negative values.  Zero of either sign is "0.0000e+00";
// infinities and not-a-number are glibc's own "inf", "-inf", "nan", "-nan".
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>

namespace korvan::format_reference {

struct Expected {
  std::string text;
  bool tie = false;  // an exact tie for five significant digits
};

// printf of one double in the given rounding mode; round-to-nearest after.
inline std::string print_rounded(const char* format, double value, int mode) {
  if (mode != FE_TONEAREST) {
    std::fesetround(mode);
  }
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  if (mode != FE_TONEAREST) {
    std::fesetround(FE_TONEAREST);
  }
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// True when the magnitude a > 0 has exactly six significant digits, the last
// of them 5.  The texts look like "1.23455e+02": the sixth digit is at 6.
inline bool is_exact_tie(double magnitude) {
  const std::string down = print_rounded("%.5e", magnitude, FE_TOWARDZERO);
  if (down[6] != '5') {
    return false;
  }
  return down == print_rounded("%.5e", magnitude, FE_UPWARD);
}

inline Expected expected_e4(double value) {
  if (std::isnan(value) || std::isinf(value)) {
    return {print_rounded("%.4e", value, FE_TONEAREST), false};
  }
  if (value == 0.0) {
    return {"0.0000e+00", false};
  }
  const double magnitude = std::fabs(value);
  Expected expected;
  expected.tie = is_exact_tie(magnitude);
  if (std::signbit(value)) {
    expected.text.push_back('-');
  }
  expected.text += print_rounded("%.4e", magnitude, expected.tie ? FE_UPWARD : FE_TONEAREST);
  return expected;
}

}  // namespace korvan::format_reference
