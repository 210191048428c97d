// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The text conversions of floating-point numbers the library uses
// (std::to_chars, std::from_chars) and std::bit_cast, from the standard
// library where it has them, otherwise from the exact fallbacks below. A C++
// library without them (the libc++ of the WebAssembly build) gets the
// fallbacks; a native build keeps the standard ones and tests the fallbacks
// against them (tests/unit/test_charconv_fallback.cpp on a sample,
// tests/exhaustive/exhaustive_charconv.cpp on every float).
#pragma once

#include <bit>
#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define KORVAN_STD_FLOAT_CHARCONV 1
#else
#define KORVAN_STD_FLOAT_CHARCONV 0
#endif

namespace korvan::charconv {

namespace fallback {

// The bits of a value as another type of the same size.
template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

// As std::from_chars with std::chars_format::general: an optional '-', then
// digits with an optional point and an optional exponent, or inf, infinity,
// nan, nan(...) in any case; the value nearest to the decimal (ties to
// even), exact for any number of digits; result_out_of_range, the value
// untouched, where it is too large for the type or so small that it reads
// as zero.
// Only the general format is read (others: errc::invalid_argument).
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);
std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format = std::chars_format::general);

// As std::to_chars without a format: the shortest digits that read back
// (the nearest of them), fixed where no longer than scientific.
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, float value);

// As std::to_chars with a format and a precision, the exact value rounded
// ties to even: scientific, precision + 1 significant digits, "d.ddde+XX";
// fixed, precision digits after the point; general, as printf's %g (the
// zeros at the end of a fraction left out). Other formats answer
// errc::invalid_argument.
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision);

}  // namespace fallback

using std::from_chars;
using std::to_chars;
#if KORVAN_STD_FLOAT_CHARCONV
#else
using fallback::from_chars;
using fallback::to_chars;
#endif

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
using fallback::bit_cast;
#endif

}  // namespace korvan::charconv
