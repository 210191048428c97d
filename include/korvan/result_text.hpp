// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The number format of every result korvan shows: "%.4e", written without the
// C library, so that ties round away from zero and no locale takes part.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// A value as korvan shows a result: five significant digits in exponent form.
// In: any double; a single-precision result is passed widened to double,
// exactly. Out: "-" for a negative value, one digit, ".", four digits, "e",
// the exponent's sign and at least two exponent digits ("4.9063e+02",
// "-1.0000e-05", "1.0000e+100"). The digits come from the value's exact
// decimal expansion, cut after the sixth significant digit: 5 or more there
// rounds the magnitude up, so an exact tie goes away from zero, and a carry
// raises the exponent (99999.5 gives "1.0000e+05"). Zero of either sign is
// "0.0000e+00"; infinities "inf"/"-inf"; not-a-number "nan", or "-nan" when
// its sign bit is set. Independent of the locale, the rounding mode and the
// C library.
[[nodiscard]] std::string format_e4(double value);

// A result line. In: a fixed text with one "%.4e" (a ResultInfo::line of
// korvan/shapes.hpp) and the value. Out: the text with its first "%.4e"
// replaced by format_e4(value); nothing else in it is interpreted ("%%" stays
// as it is), and a format without "%.4e" is returned unchanged.
[[nodiscard]] std::string format_result(std::string_view format, double value);

}  // namespace korvan
