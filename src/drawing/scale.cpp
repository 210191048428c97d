// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "drawing/scale.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace korvan::drawing {

namespace {

// The number n of "n : 1" or "1 : n" as a mantissa in tenths and a power of
// ten: n = tenths / 10 * 10^power.
struct Ratio {
  int tenths = 10;
  int power = 0;
};

constexpr int ENLARGEMENT_TENTHS[] = {20, 50, 100};
constexpr int REDUCTION_TENTHS[] = {20, 25, 50, 100};

Ratio ratio_of(int step) {
  if (step == 0) return {};
  const int q = std::abs(step) - 1;
  if (step > 0) return {ENLARGEMENT_TENTHS[q % 3], q / 3};
  return {REDUCTION_TENTHS[q % 4], q / 4};
}

double value_of(Ratio r) { return r.tenths / 10.0 * std::pow(10.0, r.power); }

std::string text_of(Ratio r) {
  // Up to a million as a plain number; beyond, mantissa and exponent.
  if (r.power <= 6) {
    long long n = r.tenths;
    for (int i = 0; i < r.power; ++i) n *= 10;
    if (n % 10 != 0) return std::to_string(n / 10) + "." + std::to_string(n % 10);
    return std::to_string(n / 10);
  }
  std::string_view mantissa = r.tenths == 20 ? "2" : r.tenths == 25 ? "2.5" : r.tenths == 50 ? "5" : "1";
  // The exponent with at least two digits, as std::to_chars writes it.
  const int exponent = r.power + (r.tenths == 100 ? 1 : 0);
  return std::string(mantissa) + (exponent < 10 ? "e+0" : "e+") + std::to_string(exponent);
}

}  // namespace

Scale Scale::at_most(double factor) {
  // The series spans the whole double range in fewer steps than this.
  constexpr int LIMIT = 5000;
  int step = 0;
  while (step > -LIMIT && Scale(step).factor() > factor) --step;
  while (step < LIMIT && Scale(step + 1).factor() <= factor) ++step;
  return Scale(step);
}

double Scale::factor() const {
  const double n = value_of(ratio_of(step_));
  return step_ >= 0 ? n : 1 / n;
}

std::string Scale::text() const {
  const std::string n = text_of(ratio_of(step_));
  return step_ >= 0 ? n + " : 1" : "1 : " + n;
}

}  // namespace korvan::drawing
