// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Numbers and texts as the sheet writes them: without the C library's
// locale, the same bytes on every machine.
#pragma once

#include <string>
#include <string_view>

#include "drawing/paper.hpp"

namespace korvan::drawing {

// A coordinate or length on the sheet [mm]: fixed point with at most three
// decimals, trailing zeros dropped ("12.5", "0.125", "-3"); never "-0".
[[nodiscard]] std::string paper_number(double value);

// A point on the sheet as SVG's path data and lists of points take it:
// "x,y", each a paper_number.
[[nodiscard]] std::string point_text(Point p);

// A value with this many significant digits, trailing zeros dropped, as
// std::to_chars writes it in its general format: "42.5", "64.337",
// "1.2346e+05".
[[nodiscard]] std::string significant_text(double value, int digits);

// The text with &, <, > and " written as XML entities.
[[nodiscard]] std::string xml_escaped(std::string_view text);

}  // namespace korvan::drawing
