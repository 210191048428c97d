// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table number text of the command line: a table of floats with their
// shortest and table texts (the read-back ties, the switch between fixed and
// scientific notation, the ends of the range), and the writer against its
// plain definition on a strided sample of all bit patterns.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>

#include "cli/float_text.hpp"
#include "support/plain_number_text.hpp"

namespace korvan::cli {
namespace {

struct FloatTextCase {
  const char* label;
  std::uint32_t bits;
  const char* shortest;
  const char* table;  // nullptr: the shortest text
};

std::ostream& operator<<(std::ostream& out, const FloatTextCase& c) {
  return out << c.label;
}

std::string shortest_text(float value) {
  char text[max_number_chars];
  return {text, shortest_float_text(text, text + sizeof text, value)};
}

std::string table_text(float value) {
  char text[max_number_chars];
  return {text, number_text(text, text + sizeof text, value)};
}

class FloatText : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatText, WritesTheShortestTextAndNineDigitsWhereItReadsBackAsANeighbour) {
  const FloatTextCase& c = GetParam();
  const float value = std::bit_cast<float>(c.bits);
  EXPECT_EQ(shortest_text(value), c.shortest);
  EXPECT_EQ(table_text(value), c.table != nullptr ? c.table : c.shortest);
}

// Shortest texts that lie on a midpoint between two floats, or round to one
// in double precision, read back by korvan's rule as the neighbour.
INSTANTIATE_TEST_SUITE_P(ReadBack, FloatText, ::testing::Values(
    FloatTextCase{"ExactlyHalfway", 0x4e80dd80, "1.081e+09", "1.08099994e+09"},
    FloatTextCase{"HalfwayLowest", 0x4e80636e, "1.077e+09", "1.07699994e+09"},
    FloatTextCase{"HalfwayNegative", 0xd9fd51da, "-8.912896e+15", "-8.91289573e+15"},
    FloatTextCase{"HalfwayAfterDoubleRounding", 0x15ae43fd, "7.038531e-26", "7.03853069e-26"},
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
// are met): the shortest text is std::to_chars', the table text the plain
// definition's. The full sweep is tests/exhaustive/exhaustive_number_text.
TEST(FloatText, MatchesItsPlainDefinitionOnAStridedSample) {
  int differences = 0;
  for (std::uint64_t p = 0; p < (std::uint64_t{1} << 32); p += 4093) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(p));
    char text[max_number_chars];
    const std::string expected_shortest(text, std::to_chars(text, text + sizeof text, value).ptr);
    const std::string expected_table(text, testing::plain_number_text(text, text + sizeof text, value));
    if (shortest_text(value) != expected_shortest || table_text(value) != expected_table) {
      if (++differences <= 10) ADD_FAILURE() << "pattern " << p << ": " << expected_table << " expected";
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace korvan::cli
