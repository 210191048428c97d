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

// Room enough for any text of shortest_text: "-1.17549435e-38" and the like.
inline constexpr std::size_t max_shortest_text = 24;

// The shortest text that parse_dimension reads back to the same float, as
// korvan names a stored value in messages, tables and drawings: "12.5",
// "1e-05", "893178560". Of the decimals that korvan's rule (number_text_value,
// then to_single_half_away) and rounding to nearest (ties to even, as other
// programs read a table) both read as the float, those with the fewest
// significant digits, and of these the one nearest to the float; laid out as
// std::to_chars lays out its shortest text: fixed notation where that is no
// longer than scientific, a whole number with all its exact digits. That is
// std::to_chars' text except where its digits lie on (or round in double
// precision to) a midpoint between two floats, which korvan's rule, halves
// away from zero, reads as the other float: 1080999936 is "1080999936", not
// "1.081e+09" (read as 1081000064). (A decimal that only korvan's rule reads
// as the float, one on the midpoint below it such as 9e+09 for 9000000512,
// is not taken: other programs would read the neighbour.) Subnormal values
// and -0 (korvan reads them as +0 in any spelling) are written as
// std::to_chars writes them: "1e-45", "-0". Infinities are "inf" and "-inf",
// any not-a-number "nan".
[[nodiscard]] std::string shortest_text(float value);

// The same text into the room from first to last, which must hold
// max_shortest_text characters; returns its end. Not-a-number is written as
// std::to_chars writes it, "nan" or "-nan".
char* shortest_text(char* first, char* last, float value);

}  // namespace korvan
