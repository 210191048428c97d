// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/evaluation.hpp"

namespace korvan {

namespace {

// 10^N for a unit of mm^N (mm: N = 1), 1 for any other unit.
double centimetre_divisor(std::string_view unit) {
  if (unit == "mm") return 10;
  // The size test comes first so that unit[3] exists; one digit from 2 to 9 is accepted, so
  // "mm^10" gets 1.
  if (unit.size() == 4 && unit.substr(0, 3) == "mm^" && unit[3] >= '2' && unit[3] <= '9') {
    double divisor = 1;
    // Counting from '0' multiplies N times: "mm^4" gives 10000.
    for (char n = '0'; n < unit[3]; ++n) divisor *= 10;
    return divisor;
  }
  return 1;
}

}  // namespace

std::string shown_unit(std::string_view unit, Units units) {
  std::string text(unit);
  // A divisor other than 1 means the text starts with "mm", so text[0] exists and "mm^3" becomes
  // "cm^3".
  if (units == Units::cm && centimetre_divisor(unit) != 1) text[0] = 'c';
  return text;
}

float shown_value(double value, std::string_view unit, Units units) {
  if (units == Units::mm) return static_cast<float>(value);
  // Divided in double, so rounding to float happens once, at the end.
  return static_cast<float>(value / centimetre_divisor(unit));
}

float shown_result(float value, std::string_view unit, Units units) {
  if (units == Units::mm) return value;
  return static_cast<float>(static_cast<double>(value) / centimetre_divisor(unit));
}

ResultValues shown_results(const Shape& shape, const ResultValues& results, Units units) {
  ResultValues shown = results;
  // Values past either bound stay as copied, since they have no unit to convert by.
  for (std::size_t i = 0; i < results.count && i < shape.results.size(); ++i) {
    shown.values[i] = shown_result(results[i], shape.results[i].unit, units);
  }
  return shown;
}

}  // namespace korvan
