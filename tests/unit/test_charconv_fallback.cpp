// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The exact fallbacks of src/library/charconv.hpp (what the WebAssembly
// build's C++ library lacks) against the standard library's conversions:
// on a large sample of doubles and floats here, on every float in
// tests/exhaustive/exhaustive_charconv.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "library/charconv.hpp"

namespace {

namespace fallback = korvan::charconv::fallback;

// Each check sends one value or text through two parallel helpers, one calling the standard
// library and one calling the fallback, and demands equal results, so the standard library at hand
// is the reference and almost no expected output is written out. Writing is compared as strings,
// and reading as a Reading that holds position, error and bits. expect_same_texts joins both
// directions, because it also feeds the standard's own output back to the two readers. The tests
// supply the inputs: fixed-seed random bit patterns, ties, sheet numbers and malformed texts.
template <typename T>
std::string standard_shortest(T value) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}
// to_chars writes no terminating zero, so the string is built from the range up to the returned
// pointer. A shortest double needs at most 24 characters, as in -1.7976931348623157e+308, so 64
// are enough.
template <typename T>
std::string fallback_shortest(T value) {
  char text[64];
  return {text, fallback::to_chars(text, text + sizeof text, value).ptr};
}
template <typename T>
std::string standard_text(T value, std::chars_format format, int precision) {
  // Must hold the longest text asked for: fixed notation of the largest double with 30 decimals
  // takes 341 characters with its sign, and the 800-digit scientific midpoints below take a little
  // over 800.
  char text[1200];
  return {text, std::to_chars(text, text + sizeof text, value, format, precision).ptr};
}
template <typename T>
std::string fallback_text(T value, std::chars_format format, int precision) {
  char text[1200];
  return {text, fallback::to_chars(text, text + sizeof text, value, format, precision).ptr};
}
template <typename T>
std::string standard_scientific(T value, int precision) {
  return standard_text(value, std::chars_format::scientific, precision);
}

// What a reading gives: the characters taken, the error, and the value's
// bits (the value is set to a marker first, so an untouched value shows).
struct Reading {
  std::ptrdiff_t taken = 0;
  std::errc error{};
  std::uint64_t bits = 0;
  bool operator==(const Reading&) const = default;
};

template <typename T, typename Read>
Reading reading(const std::string& text, Read read) {
  // The marker is exact in binary, so it has the same value as float and as double. Both readers
  // start from it, so a reader that writes the value on an error differs in bits from one that
  // leaves it alone.
  T value = static_cast<T>(-123.25);
  const std::from_chars_result r = read(text.data(), text.data() + text.size(), value);
  Reading out;
  out.taken = r.ptr - text.data();
  out.error = r.ec;
  // Bits rather than values are compared: == would take -0.0 for 0.0 and would call a NaN
  // different from itself. A float fills only the low 32 bits.
  if constexpr (sizeof(T) == 8) {
    out.bits = std::bit_cast<std::uint64_t>(value);
  } else {
    out.bits = std::bit_cast<std::uint32_t>(value);
  }
  return out;
}

template <typename T>
void expect_same_reading(const std::string& text) {
  const auto standard = reading<T>(text, [](const char* f, const char* l, T& v) {
    return std::from_chars(f, l, v, std::chars_format::general);
  });
  const auto fallback_read = reading<T>(text, [](const char* f, const char* l, T& v) {
    return fallback::from_chars(f, l, v, std::chars_format::general);
  });
  EXPECT_EQ(fallback_read, standard) << '"' << text << '"' << (sizeof(T) == 8 ? " as double" : " as float");
}

// ASSERT_EQ leaves only this function, so after the first mismatch the remaining formats and both
// readings of this value are skipped, while the caller's loop goes on to the next value.
template <typename T>
void expect_same_texts(T value) {
  ASSERT_EQ(fallback_shortest(value), standard_shortest(value));
  for (const std::chars_format format :
       {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
    for (const int precision : {0, 1, 2, 3, 5, 8, 16, 30}) {
      ASSERT_EQ(fallback_text(value, format, precision), standard_text(value, format, precision))
          << "format " << static_cast<int>(format) << ", precision " << precision;
    }
  }
  expect_same_reading<T>(standard_shortest(value));
  // This gives 21 significant digits, more than the 17 that identify a double, so the readers also
  // meet a decimal longer than the shortest one.
  expect_same_reading<T>(standard_scientific(value, 20));
}

// Doubles of every exponent: random bit patterns, plus the ends of the range.
std::vector<double> sample_doubles(std::size_t count) {
  std::mt19937_64 random(20270104);
  // The literal 9007199254740993.0 is 2^53 + 1, which lies halfway between two doubles and is
  // stored as 9007199254740992.
  std::vector<double> values{0.0,
                             -0.0,
                             1.0,
                             0.1,
                             1e23,
                             9007199254740993.0,
                             0x1p60,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // Both ends step outside the range: 1e-325 rounds to 0 and 1e309 to infinity.
  for (int e = -325; e <= 309; ++e) values.push_back(std::pow(10.0, e));
  // The 13 listed values and 635 powers of ten come first, so a count of 1000 leaves room for 352
  // random ones, and a count below 648 would add none.
  while (values.size() < count) {
    const double value = std::bit_cast<double>(random());
    if (!std::isnan(value)) values.push_back(value);
  }
  return values;
}

TEST(CharconvFallback, DoublesWriteAndReadAsTheStandardLibrary) {
  for (const double value : sample_doubles(5000)) expect_same_texts(value);
}

TEST(CharconvFallback, FloatsWriteAndReadAsTheStandardLibrary) {
  std::mt19937 random(4093);
  for (int i = 0; i < 50000; ++i) {
    // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes, hence
    // the cast.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isnan(value)) expect_same_texts(value);
  }
}

// The decimals exactly halfway between two neighbouring floats and doubles
// (ties to even), and a hair above and below them.
TEST(CharconvFallback, HalfwayDecimalsRoundToEven) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const float low = std::fabs(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    // The largest float is left out because its upper neighbour is infinity, so there is no
    // midpoint to test.
    if (!std::isfinite(low) || low == std::numeric_limits<float>::max()) continue;
    // INFINITY is a float, so nextafter steps by one float, not one double. For low = 1 the
    // midpoint is 1 + 2^-24 = 1.000000059604644775390625, a tie that goes to 1, whose last bit is
    // even.
    const double midpoint = (double{low} + double{std::nextafter(low, INFINITY)}) / 2;  // exact
    // A float midpoint is a multiple of 2^-150, so its decimal expansion ends well within 200
    // digits and the text is the tie itself, not a rounding of it.
    const std::string exact = standard_scientific(midpoint, 200);
    expect_same_reading<float>(exact);
    const std::string mantissa = exact.substr(0, exact.find('e'));
    const std::string exponent = exact.substr(exact.find('e'));
    std::string nudged = mantissa;  // a digit beyond the midpoint
    nudged += "0000001";
    nudged += exponent;
    expect_same_reading<float>(nudged);
    const double below = std::nextafter(midpoint, 0.0);
    expect_same_reading<float>(standard_scientific(below, 200));
  }
  for (int i = 0; i < 3000; ++i) {
    const double low = std::fabs(std::bit_cast<double>(random()));
    if (!std::isfinite(low) || low == std::numeric_limits<double>::max()) continue;
    // A midpoint of two doubles can need 54 bits, one more than a double holds, so this step
    // relies on long double being wider.
    const long double midpoint = (static_cast<long double>(low) + std::nextafter(low, INFINITY)) / 2;  // exact
    // Midpoints near the bottom of the normal range run to 768 significant digits. Fewer than that
    // would round the text off the tie.
    expect_same_reading<double>(standard_scientific(midpoint, 800));
    expect_same_reading<double>(standard_scientific(std::nextafter(midpoint, 0.0L), 800));
  }
}

// The numbers a sheet prints (millimetres with three decimals, five
// significant digits): sixteenths, whose thousandths are exact ties, and
// halves of a thousandth, which are not quite.
TEST(CharconvFallback, PaperNumbersAsTheStandardLibrary) {
  // For i = 1 the first value is 0.0625, which fixed notation with three decimals rounds to the
  // even 0.062. The second, 0.0005, has no exact binary form, so the stored value decides the
  // direction.
  for (int i = -4000; i <= 4000; ++i) {
    expect_same_texts(i / 16.0);
    expect_same_texts(i * 0.0005);
    expect_same_texts(static_cast<float>(i * 0.0125));
  }
}

TEST(CharconvFallback, TextsOfEveryForm) {
  // Several entries straddle a limit: 2.4e-324 lies below half the smallest double and 2.5e-324
  // above it, and 3.4028235e38 rounds to the largest float while 3.4028236e38 overflows it.
  // Others, such as 1e+ or 2.5e1x, check where reading stops.
  const char* const texts[] = {
      "0",         "-0",        "00012.5000",  ".5",      "5.",        "1e5",       "1E+5",    "1e-5",      "1e",
      "1e+",       "2.5e1x",    "inf",         "-INF",    "Infinity",  "infinit",   "nan",     "-nan",      "NaN(abc_1)",
      "nan(",      "",          "-",           ".",       "+1",        "e5",        "1e400",   "-1e400",    "1e-400",
      "4.9e-324",  "2.4e-324",  "2.5e-324",    "1e-45",   "7e-46",     "3.4028235e38", "3.4028236e38", "1e39",
      "1.7976931348623157e308", "1.7976931348623159e308", "123456789012345678901234567890", "0.000000000000000000000000000001",
      "1e99999999999999999999", "1e-99999999999999999999",
  };
  for (const char* text : texts) {
    expect_same_reading<double>(text);
    expect_same_reading<float>(text);
  }
  // A decimal of many digits: every digit counts.
  std::string many = "1." + std::string(900, '0') + "1e-1";
  // The value is 0.1 plus 1e-902, with the last nonzero digit behind 900 zeros.
  expect_same_reading<double>(many);
  expect_same_reading<float>(many);
}

TEST(CharconvFallback, BitCastAsTheStandard) {
  // Comparing integers lets the sample's NaN and -0.0 take part.
  for (const double value : sample_doubles(1000)) {
    EXPECT_EQ(fallback::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(value));
  }
}

}  // namespace
