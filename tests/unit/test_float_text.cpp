// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The shortest text of the library: a table of floats with std::to_chars'
// text (the library's digit search) and korvan's shortest text (the read-back
// ties, the switch between fixed and scientific notation, the ends of the
// range), and both against their plain definitions on a strided sample of
// all bit patterns.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "korvan/number_text.hpp"
#include "library/shortest_text.hpp"
#include "support/plain_number_text.hpp"

namespace korvan {
namespace {

struct FloatTextCase {
  const char* label;
  std::uint32_t bits;
  const char* to_chars;  // std::to_chars' text
  const char* shortest;  // nullptr: std::to_chars' text
};

std::ostream& operator<<(std::ostream& out, const FloatTextCase& c) {
  return out << c.label;
}

std::string to_chars_text(float value) {
  char text[max_shortest_text];
  return {text, korvan::to_chars_text(text, text + sizeof text, value)};
}

// The text into a buffer, as the command line's tables write it.
std::string table_text(float value) {
  char text[max_shortest_text];
  return {text, shortest_text(text, text + sizeof text, value)};
}

class FloatText : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatText, WritesTheShortestTextThatKorvanReadsBack) {
  const FloatTextCase& c = GetParam();
  const float value = std::bit_cast<float>(c.bits);
  EXPECT_EQ(to_chars_text(value), c.to_chars);
  EXPECT_EQ(table_text(value), c.shortest != nullptr ? c.shortest : c.to_chars);
}

// std::to_chars' texts that lie on a midpoint between two floats, or round to
// one in double precision, read back by korvan's rule as the neighbour: the
// shortest text that korvan reads back has more digits (a whole number with
// all its exact digits, where that is shorter). A shorter decimal on the
// midpoint below, which korvan's rule reads as the float but rounding to
// nearest (ties to even) as its even neighbour, is not taken.
INSTANTIATE_TEST_SUITE_P(ReadBack, FloatText, ::testing::Values(
    FloatTextCase{"ExactlyHalfway", 0x4e80dd80, "1.081e+09", "1080999936"},
    FloatTextCase{"HalfwayLowest", 0x4e80636e, "1.077e+09", "1076999936"},
    FloatTextCase{"HalfwayNegative", 0xd9fd51da, "-8.912896e+15", "-8.9128957e+15"},
    FloatTextCase{"HalfwayAfterDoubleRounding", 0x15ae43fd, "7.038531e-26", "7.0385307e-26"},
    FloatTextCase{"ShorterOnTheMidpointBelow", 0x50061c47, "9000000512", nullptr},
    FloatTextCase{"NeighbourOfATieReadsBack", 0x4e80dd7f, "1080999808", nullptr},
    FloatTextCase{"ShortFraction", 0x3dcccccd, "0.1", nullptr}));

// Fixed notation where it is no longer than scientific, whole numbers with
// all their exact digits.
INSTANTIATE_TEST_SUITE_P(Notation, FloatText, ::testing::Values(
    FloatTextCase{"One", 0x3f800000, "1", nullptr},
    FloatTextCase{"Half", 0x3f000000, "0.5", nullptr},
    FloatTextCase{"FiveDigitsFixed", 0x461c4000, "10000", nullptr},
    FloatTextCase{"SixDigitsScientific", 0x47c35000, "1e+05", nullptr},
    FloatTextCase{"SixDigitsFixed", 0x47f12000, "123456", nullptr},
    FloatTextCase{"BelowTwoTo24", 0x4b7fffff, "16777215", nullptr},
    FloatTextCase{"TwoTo24", 0x4b800000, "16777216", nullptr},
    FloatTextCase{"AboveTwoTo24", 0x4b800001, "16777218", nullptr},
    FloatTextCase{"ExactDigitsNotShortest", 0x4e800000, "1073741824", nullptr},
    FloatTextCase{"WholeNumber", 0x4e54f34b, "893178560", nullptr},
    FloatTextCase{"TwoTo40", 0x53800000, "1099511627776", nullptr},
    FloatTextCase{"LargestFixed", 0x54ffffff, "8796092497920", nullptr},
    FloatTextCase{"TwoTo43Scientific", 0x55000000, "8.796093e+12", nullptr},
    FloatTextCase{"ThousandthFixed", 0x3a83126f, "0.001", nullptr},
    FloatTextCase{"TenThousandthScientific", 0x38d1b717, "1e-04", nullptr},
    FloatTextCase{"FixedAsLongAsScientific", 0x3a800000, "0.0009765625", nullptr},
    FloatTextCase{"NegativeFixed", 0xc1480000, "-12.5", nullptr},
    FloatTextCase{"NegativeFraction", 0xbe99999a, "-0.3", nullptr}));

// The ends of the range; subnormal values and -0 are written as they are.
INSTANTIATE_TEST_SUITE_P(Range, FloatText, ::testing::Values(
    FloatTextCase{"Largest", 0x7f7fffff, "3.4028235e+38", nullptr},
    FloatTextCase{"LargestNegative", 0xff7fffff, "-3.4028235e+38", nullptr},
    FloatTextCase{"SmallestNormal", 0x00800000, "1.1754944e-38", nullptr},
    FloatTextCase{"LargestSubnormal", 0x007fffff, "1.1754942e-38", nullptr},
    FloatTextCase{"SmallestSubnormal", 0x00000001, "1e-45", nullptr},
    FloatTextCase{"Subnormal", 0x00000005, "7e-45", nullptr},
    FloatTextCase{"Zero", 0x00000000, "0", nullptr},
    FloatTextCase{"NegativeZero", 0x80000000, "-0", nullptr},
    FloatTextCase{"Infinity", 0x7f800000, "inf", nullptr},
    FloatTextCase{"NegativeInfinity", 0xff800000, "-inf", nullptr},
    FloatTextCase{"NotANumber", 0x7fc00000, "nan", nullptr}));

// Every 4093rd bit pattern (a prime stride, so all exponents and both signs
// are met): the digit search gives std::to_chars' text, shortest_text the
// plain definition's. The full sweep is tests/exhaustive/exhaustive_number_text.
TEST(FloatText, MatchesItsPlainDefinitionOnAStridedSample) {
  int differences = 0;
  for (std::uint64_t p = 0; p < (std::uint64_t{1} << 32); p += 4093) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(p));
    char text[max_shortest_text];
    const std::string expected_to_chars(text, std::to_chars(text, text + sizeof text, value).ptr);
    const std::string expected_table(text, testing::plain_number_text(text, text + sizeof text, value));
    if (to_chars_text(value) != expected_to_chars || table_text(value) != expected_table) {
      if (++differences <= 10) ADD_FAILURE() << "pattern " << p << ": " << expected_table << " expected";
    }
  }
  EXPECT_EQ(differences, 0);
}

// The length of the text std::to_chars' layout gives the decimal whole *
// 10^power (whole > 0) of a value of the sign given: the shorter of the fixed
// and the scientific notation ("e+09": two exponent digits in the float range).
std::size_t layout_length(std::uint64_t whole, int power, bool negative) {
  for (; whole % 10 == 0; whole /= 10) ++power;
  const int count = static_cast<int>(std::to_string(whole).size());
  const int exponent = power + count - 1;  // of the first digit
  const int scientific = count + (count > 1 ? 1 : 0) + 4;
  int fixed = count + 1 - exponent;  // "0.00125"
  if (exponent >= count - 1) {
    fixed = exponent + 1;  // "1250000"
  } else if (exponent >= 0) {
    fixed = count + 1;  // "12.5"
  }
  return static_cast<std::size_t>(std::min(fixed, scientific)) + (negative ? 1 : 0);
}

// parse_dimension reads shortest_text back to the float, bit for bit, and so
// does rounding to nearest; no decimal that both read back has a shorter
// text: for every number of
// digits, the decimals of that many digits nearest to the float (which are
// the ones that can read back, as those that do form an interval around it).
// The values of the table above and every 65521st bit pattern.
TEST(ShortestText, ReadsBackAndNoShorterTextDoes) {
  std::vector<std::uint32_t> patterns = {0x4e80dd80, 0x4e80636e, 0xd9fd51da, 0x15ae43fd, 0x50061c47,
                                         0x00800000, 0x7f7fffff, 0x4b800001, 0x3dcccccd};
  for (std::uint64_t p = 0; p < (std::uint64_t{1} << 32); p += 65521) patterns.push_back(static_cast<std::uint32_t>(p));
  int failures = 0;
  for (const std::uint32_t bits : patterns) {
    const float value = std::bit_cast<float>(bits);
    if (!std::isnormal(value)) continue;
    const std::string text = shortest_text(value);
    const std::optional<float> read = parse_dimension(text);
    float nearest = 0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    bool ok = read && std::bit_cast<std::uint32_t>(*read) == bits && std::bit_cast<std::uint32_t>(nearest) == bits;
    for (int count = 1; ok && count <= 9; ++count) {
      std::uint64_t whole = 0;
      int power = 0;
      if (testing::plain_shortest_decimal(value, count, whole, power)) {
        ok = layout_length(whole, power, std::signbit(value)) >= text.size();
      }
    }
    if (!ok && ++failures <= 10) ADD_FAILURE() << "pattern " << bits << ": " << text;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace korvan
