// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How korvan reads a number: the grammar of a number text and its conversion
// to the single-precision value a dimension is stored as. The dialogue reads
// its prompts by these rules; a program that takes dimensions as text should
// use them too, so that the same text gives the same bits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// A number text longer than this many characters (sign, digits, point and
// exponent counted) is not taken as a number.
inline constexpr std::size_t max_number_text = 80;

// The value of a number text, in the grammar the dialogue reads: an optional
// "+" or "-"; digits with an optional "." and further digits, or "." with
// digits, or a lone "." (value 0); then, after a digit, optionally "e" or "E",
// an optional sign and at least one digit. Only "." is a decimal point; names
// such as "inf" or "nan" and hexadecimal forms are no numbers.
// In: the whole text, which must be a number text of this grammar
// (parse_dimension checks that; for any other text the value is unspecified).
// Out: its value in double precision, correctly rounded to nearest (ties to
// even), whatever the locale; the sign applies to zero too ("-0" gives -0).
// Beyond the double range: an infinity of the text's sign, or a zero of it.
[[nodiscard]] double number_text_value(std::string_view text);

// Double to single precision, rounding to nearest with ties away from zero
// (not to even). Magnitudes below the smallest normal single-precision number
// (1.17549435e-38) become +0, so -0 becomes +0 and no subnormal is made;
// magnitudes from the midpoint between the largest single (3.40282347e38) and
// 2^128 on become an infinity of their sign, those below it stay finite;
// infinities keep their sign; not-a-number stays not-a-number.
[[nodiscard]] float to_single_half_away(double x);

// A whole text as one dimension, as the dialogue reads it at a prompt.
// In: the text, which must be a number text of the grammar above from its
// first to its last character (nothing before or after it, not even a blank)
// and at most max_number_text characters long. Out: number_text_value of it
// rounded by to_single_half_away, the single-precision dimension in the
// text's unit (korvan's dimensions are in millimetres). So the value is
// rounded twice, first to double, then to single precision; -0 and tiny
// values give +0, values beyond the single range an infinity. Nothing when
// the text is anything else ("", "12,5", "10mm", "inf", "nan", "0x10", " 1",
// "1e").
[[nodiscard]] std::optional<float> parse_dimension(std::string_view text);

// The shortest text that reads back to the same float when rounded to
// nearest (std::to_chars): "12.5", "1e-05", "893178560". In messages korvan
// names a stored value so. Infinities are "inf" and "-inf", any not-a-number
// "nan".
[[nodiscard]] std::string shortest_text(float value);

}  // namespace korvan
