// How korvan reads a number: the grammar of a number text and its conversion
// to the single-precision value a dimension is stored as. The dialogue reads
// its prompts by these rules; a program that takes dimensions as text should
// use them too, so that the same text gives the same bits.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvan {

// A number text longer than this many characters is not taken as a number.
inline constexpr std::size_t max_number_text = 80;

// The value of a number text, in the grammar the dialogue reads: an optional
// "+" or "-"; digits with an optional "." and further digits, or "." with
// digits, or a lone "." (value 0); then, after a digit, optionally "e" or "E",
// an optional sign and at least one digit. Only "." is a decimal point; names
// such as "inf" or "nan" and hexadecimal forms are no numbers. The value is
// in double precision, correctly rounded, whatever the locale. Beyond the
// double range: an infinity of the text's sign, or 0.
[[nodiscard]] double number_text_value(std::string_view text);

// Double to single precision, rounding half away from zero; magnitudes below
// the smallest normal single-precision number become +0 (so -0 becomes +0),
// magnitudes beyond the range an infinity of their sign; not-a-number stays.
[[nodiscard]] float to_single_half_away(double x);

// A whole text as one dimension: the text must be a number text of the
// grammar above from its first to its last character, at most
// max_number_text characters long; its value converted by number_text_value
// and to_single_half_away. Nothing when the text is anything else ("", "12,5",
// "10mm", "inf", "0x10", " 1").
[[nodiscard]] std::optional<float> parse_dimension(std::string_view text);

}  // namespace korvan
