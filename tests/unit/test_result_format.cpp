// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The "%.4e" result format: tables of values with their texts, the text
// around the conversion, and comparisons with the printf-based reference over
// random, strided and enumerated values.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "console/result_format.hpp"
#include "support/format_reference.hpp"
#include "support/format_sweep.hpp"

namespace korvan {
namespace {

using format_reference::expected_e4;

struct FormatCase {
  const char* label;
  double value;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
  return out << c.label;
}

double from_float_bits(std::uint32_t bits) {
  return static_cast<double>(std::bit_cast<float>(bits));
}

// The text of a tie whose first five digits are d (10000..99999) with the
// decimal exponent of its first digit: d + 1, away from zero, with the carry
// into the exponent.  Built from whole numbers only.
std::string tie_text(std::uint64_t d, int exponent) {
  std::uint64_t rounded = d + 1;
  if (rounded == 100'000) {
    rounded = 10'000;
    ++exponent;
  }
  char text[24];
  const int length = std::snprintf(text, sizeof text, "%d.%04de%c%02d",
                                   static_cast<int>(rounded / 10'000),
                                   static_cast<int>(rounded % 10'000), exponent < 0 ? '-' : '+',
                                   exponent < 0 ? -exponent : exponent);
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// "-" in front of a text.
std::string negative(const std::string& text) {
  std::string signed_text(1, '-');
  signed_text += text;
  return signed_text;
}

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, ShowsText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(format_e4(c.value), c.text) << c.label;
}

// Values that need no rounding decision beyond the plain rule.
constexpr FormatCase plain_cases[] = {
    {"1234", 1234.0, "1.2340e+03"},
    {"0.5", 0.5, "5.0000e-01"},
    {"1", 1.0, "1.0000e+00"},
    {"10", 10.0, "1.0000e+01"},
    {"123456", 123456.0, "1.2346e+05"},
    {"0.15625", 0.15625, "1.5625e-01"},
    {"9.5", 9.5, "9.5000e+00"},
    {"0.95", 0.95, "9.5000e-01"},
    {"99.95", 99.95, "9.9950e+01"},
    {"0.1f", static_cast<double>(0.1F), "1.0000e-01"},
    {"3.14f", static_cast<double>(3.14F), "3.1400e+00"},
    {"1e9", 1e9, "1.0000e+09"},
    {"1e-10", 1e-10, "1.0000e-10"},
    {"6.02214e23", 6.02214e23, "6.0221e+23"},
    {"99999.49", 99999.49, "9.9999e+04"},
    {"9.99994999", 9.99994999, "9.9999e+00"},
};
INSTANTIATE_TEST_SUITE_P(Plain, FormatTable, ::testing::ValuesIn(plain_cases));

// The circle's IBy for d = 10 as the program shows it, and the single
// precision values around it.
constexpr FormatCase program_cases[] = {
    {"IBy, d = 10", static_cast<double>(490.625F), "4.9063e+02"},
    {"next float up", static_cast<double>(490.625030517578125F), "4.9063e+02"},
    {"next float down", static_cast<double>(490.624969482421875F), "4.9062e+02"},
    {"negative", static_cast<double>(-490.625F), "-4.9063e+02"},
};
INSTANTIATE_TEST_SUITE_P(Program, FormatTable, ::testing::ValuesIn(program_cases));

// Rounding up that runs out of the leading digit raises the exponent, also
// into three exponent digits and out of them.
constexpr FormatCase carry_cases[] = {
    {"99999.5", 99999.5, "1.0000e+05"},
    {"999995", 999995.0, "1.0000e+06"},
    {"9999950", 9999950.0, "1.0000e+07"},
    {"99999.75", 99999.75, "1.0000e+05"},
    {"9.99995", 9.99995, "1.0000e+01"},
    {"9.99995f", static_cast<double>(9.99995F), "1.0000e+01"},
    {"9.99996e-5", 9.99996e-5, "1.0000e-04"},
    {"below 1", 0.99999999999999989, "1.0000e+00"},
    {"float below 1", static_cast<double>(0.99999994F), "1.0000e+00"},
    {"9.99999e99", 9.99999e99, "1.0000e+100"},
    {"9.99999e-100", 9.99999e-100, "1.0000e-99"},
    {"1e99 (just below)", 1e99, "1.0000e+99"},
    {"-99999.5", -99999.5, "-1.0000e+05"},
    {"-999995", -999995.0, "-1.0000e+06"},
};
INSTANTIATE_TEST_SUITE_P(Carry, FormatTable, ::testing::ValuesIn(carry_cases));

// Values exactly halfway between two five-digit texts: away from zero, where
// rounding half to even would go the other way.
constexpr FormatCase tie_cases[] = {
    {"10000.5", 10000.5, "1.0001e+04"},
    {"1.03125", 1.03125, "1.0313e+00"},
    {"2.03125", 2.03125, "2.0313e+00"},
    {"12.0625", 12.0625, "1.2063e+01"},
    {"100.125", 100.125, "1.0013e+02"},
    {"2^-8", 0.00390625, "3.9063e-03"},
    {"123445", 123445.0, "1.2345e+05"},
    {"134205000", 134205000.0, "1.3421e+08"},
    {"1000050000 (double only)", 1000050000.0, "1.0001e+09"},
    {"2.95145e20 (double only)", 2.95145e20, "2.9515e+20"},
    {"-10000.5", -10000.5, "-1.0001e+04"},
    {"-1.03125", -1.03125, "-1.0313e+00"},
    {"-2^-8", -0.00390625, "-3.9063e-03"},
};
INSTANTIATE_TEST_SUITE_P(Tie, FormatTable, ::testing::ValuesIn(tie_cases));

// Decimal texts that look like ties but whose binary values lie to one side.
constexpr FormatCase near_tie_cases[] = {
    {"1.00005", 1.00005, "1.0001e+00"},
    {"1.00005f", static_cast<double>(1.00005F), "1.0000e+00"},
    {"2.00005", 2.00005, "2.0000e+00"},
    {"2.00005f", static_cast<double>(2.00005F), "2.0001e+00"},
    {"1.23455", 1.23455, "1.2346e+00"},
    {"1.23455f", static_cast<double>(1.23455F), "1.2345e+00"},
    {"123.455", 123.455, "1.2345e+02"},
    {"123.455f", static_cast<double>(123.455F), "1.2346e+02"},
    {"0.000123455", 0.000123455, "1.2345e-04"},
    {"-1.00005", -1.00005, "-1.0001e+00"},
    {"-1.00005f", static_cast<double>(-1.00005F), "-1.0000e+00"},
};
INSTANTIATE_TEST_SUITE_P(NearTie, FormatTable, ::testing::ValuesIn(near_tie_cases));

// The ends of the single and double precision ranges.
constexpr FormatCase extreme_cases[] = {
    {"smallest float", static_cast<double>(FLT_TRUE_MIN), "1.4013e-45"},
    {"largest subnormal float", static_cast<double>(FLT_MIN - FLT_TRUE_MIN), "1.1755e-38"},
    {"smallest normal float", static_cast<double>(FLT_MIN), "1.1755e-38"},
    {"largest float", static_cast<double>(FLT_MAX), "3.4028e+38"},
    {"smallest double", DBL_TRUE_MIN, "4.9407e-324"},
    {"three smallest doubles", 3 * DBL_TRUE_MIN, "1.4822e-323"},
    {"largest subnormal double", DBL_MIN - DBL_TRUE_MIN, "2.2251e-308"},
    {"smallest normal double", DBL_MIN, "2.2251e-308"},
    {"largest double", DBL_MAX, "1.7977e+308"},
    {"1e-300", 1e-300, "1.0000e-300"},
    {"1e300", 1e300, "1.0000e+300"},
    {"1e-100", 1e-100, "1.0000e-100"},
    {"1e100", 1e100, "1.0000e+100"},
    {"1e-99", 1e-99, "1.0000e-99"},
    {"-smallest float", static_cast<double>(-FLT_TRUE_MIN), "-1.4013e-45"},
    {"-largest float", static_cast<double>(-FLT_MAX), "-3.4028e+38"},
    {"-smallest double", -DBL_TRUE_MIN, "-4.9407e-324"},
    {"-largest double", -DBL_MAX, "-1.7977e+308"},
};
INSTANTIATE_TEST_SUITE_P(Extreme, FormatTable, ::testing::ValuesIn(extreme_cases));

// Zeros, infinities and not-a-number, by sign bit.
const FormatCase special_cases[] = {
    {"+0", 0.0, "0.0000e+00"},
    {"-0", -0.0, "0.0000e+00"},
    {"-0 float", static_cast<double>(-0.0F), "0.0000e+00"},
    {"inf", std::numeric_limits<double>::infinity(), "inf"},
    {"-inf", -std::numeric_limits<double>::infinity(), "-inf"},
    {"float inf", from_float_bits(0x7F800000), "inf"},
    {"float -inf", from_float_bits(0xFF800000), "-inf"},
    {"nan", std::copysign(std::numeric_limits<double>::quiet_NaN(), 1.0), "nan"},
    {"-nan", std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0), "-nan"},
    {"float quiet nan", from_float_bits(0x7FC00000), "nan"},
    {"float -nan (0/0 on x86)", from_float_bits(0xFFC00000), "-nan"},
    {"float signalling nan", from_float_bits(0x7F800001), "nan"},
    {"float nan, all bits", from_float_bits(0xFFFFFFFF), "-nan"},
    {"double nan payload", std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}), "nan"},
    {"double -nan payload", std::bit_cast<double>(std::uint64_t{0xFFFFFFFFFFFFFFFF}), "-nan"},
};
INSTANTIATE_TEST_SUITE_P(Special, FormatTable, ::testing::ValuesIn(special_cases));

struct ResultLineCase {
  const char* label;
  const char* format;
  double value;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const ResultLineCase& c) {
  return out << c.label;
}

class ResultLineTable : public ::testing::TestWithParam<ResultLineCase> {};

TEST_P(ResultLineTable, ReplacesTheConversion) {
  const ResultLineCase& c = GetParam();
  EXPECT_EQ(format_result(c.format, c.value), c.text) << c.label;
}

const ResultLineCase result_line_cases[] = {
    {"second moment", "\nIBy = %.4e[mm^4]\n", 490.625, "\nIBy = 4.9063e+02[mm^4]\n"},
    {"negative", "\nWB1y = %.4e[mm^3]\n", -1234.0, "\nWB1y = -1.2340e+03[mm^3]\n"},
    {"infinity", "\nWt = %.4e[mm^3]\n", std::numeric_limits<double>::infinity(),
     "\nWt = inf[mm^3]\n"},
    {"not-a-number", "\nIt = %.4e[mm^4]\n", std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0),
     "\nIt = -nan[mm^4]\n"},
    {"negative zero", "\nIBz = %.4e[mm^4]\n", -0.0, "\nIBz = 0.0000e+00[mm^4]\n"},
    {"conversion only", "%.4e", 99999.5, "1.0000e+05"},
    {"at the start", "%.4e[mm]", 0.5, "5.0000e-01[mm]"},
    {"no conversion", "Parametereingabe\n", 1.0, "Parametereingabe\n"},
    {"other conversions stay", "%f %e %.4", 1.0, "%f %e %.4"},
    {"empty", "", 1.0, ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, ResultLineTable, ::testing::ValuesIn(result_line_cases));

// --- Comparisons with the printf-based reference -------------------------

TEST(ResultFormatReference, ReferenceAgreesWithTheTables) {
  // The reference itself, on the hand-written texts above.
  const std::span<const FormatCase> tables[] = {plain_cases, program_cases, carry_cases,
                                                tie_cases, near_tie_cases, extreme_cases,
                                                special_cases};
  for (const auto table : tables) {
    for (const FormatCase& c : table) {
      EXPECT_EQ(expected_e4(c.value).text, c.text) << c.label;
    }
  }
  for (const FormatCase& c : tie_cases) {
    EXPECT_TRUE(expected_e4(c.value).tie) << c.label;
  }
  for (const FormatCase& c : near_tie_cases) {
    EXPECT_FALSE(expected_e4(c.value).tie) << c.label;
  }
}

TEST(ResultFormatReference, RandomFloatPatterns) {
  std::mt19937 random(20240517);
  std::uint64_t ties = 0;
  for (int i = 0; i < 300'000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    const double value = from_float_bits(bits);
    const auto expected = expected_e4(value);
    ties += expected.tie ? 1 : 0;
    ASSERT_EQ(format_e4(value), expected.text) << "float bits 0x" << std::hex << bits;
  }
  RecordProperty("ties", std::to_string(ties));
}

TEST(ResultFormatReference, RandomSmallFloats) {
  // Random values of few significand bits around 1, where ties are common.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> significand(1, 1 << 12);
  std::uniform_int_distribution<int> exponent(-12, 24);
  int ties = 0;
  for (int i = 0; i < 100'000; ++i) {
    const double value = std::ldexp(static_cast<double>(significand(random)), exponent(random));
    const auto expected = expected_e4(value);
    ties += expected.tie ? 1 : 0;
    ASSERT_EQ(format_e4(value), expected.text) << value;
    ASSERT_EQ(format_e4(-value), negative(expected.text)) << -value;
  }
  EXPECT_GT(ties, 1000);
}

TEST(ResultFormatReference, RandomDoublePatterns) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 100'000; ++i) {
    const std::uint64_t bits = random();
    const double value = std::bit_cast<double>(bits);
    ASSERT_EQ(format_e4(value), expected_e4(value).text) << "double bits 0x" << std::hex << bits;
  }
}

TEST(ResultFormatReference, PowersOfTwo) {
  for (int n = -1074; n <= 1023; ++n) {
    const double value = std::ldexp(1.0, n);
    ASSERT_EQ(format_e4(value), expected_e4(value).text) << "2^" << n;
  }
}

TEST(ResultFormatReference, AroundPowersOfTen) {
  // The decimal exponent changes here: the nearest double to 10^k and its
  // neighbours, and the same for single precision.
  for (int k = -323; k <= 308; ++k) {
    char text[16];
    ASSERT_GT(std::snprintf(text, sizeof text, "1e%d", k), 0);
    const double nearest = std::strtod(text, nullptr);
    const double doubles[] = {std::nextafter(nearest, 0.0), nearest,
                              std::nextafter(nearest, DBL_MAX)};
    for (const double value : doubles) {
      ASSERT_EQ(format_e4(value), expected_e4(value).text) << text;
    }
    if (k >= -45 && k <= 38) {
      const float single = std::strtof(text, nullptr);
      const float singles[] = {std::nextafter(single, 0.0F), single,
                               std::nextafter(single, FLT_MAX)};
      for (const float value : singles) {
        const double widened = static_cast<double>(value);
        ASSERT_EQ(format_e4(widened), expected_e4(widened).text) << text << " (float)";
      }
    }
  }
}

// A fixed prime-strided sample of more than a million float bit patterns, and
// every tie among them once more with its text derived from its digits.
TEST(ResultFormatReference, StridedFloatSample) {
  format_reference::SweepOptions options;
  options.stride = 4093;
  options.keep_ties = true;
  const auto result = format_reference::sweep_float_patterns(options);
  EXPECT_GE(result.checked, 1'000'000U);
  EXPECT_EQ(result.mismatches, 0U);
  for (const auto& mismatch : result.first_mismatches) {
    ADD_FAILURE() << "float bits 0x" << std::hex << mismatch.pattern << ": expected "
                  << mismatch.expected << ", got " << mismatch.actual;
  }
  EXPECT_GT(result.ties, 100U);
  EXPECT_EQ(result.tie_patterns.size(), result.ties);
  for (const std::uint32_t pattern : result.tie_patterns) {
    // A tie has exactly six significant digits, so "%.5e" prints it exactly
    // as "d.dddd5e+xx"; its first five digits and exponent give the text.
    const double magnitude = std::fabs(from_float_bits(pattern));
    char six[32];
    ASSERT_EQ(std::snprintf(six, sizeof six, "%.5e", magnitude), 11);
    ASSERT_EQ(six[6], '5') << six;
    const std::uint64_t d = std::strtoull(std::string{six[0], six[2], six[3], six[4], six[5]}.c_str(),
                                          nullptr, 10);
    const int exponent = static_cast<int>(std::strtol(six + 8, nullptr, 10));
    EXPECT_EQ(format_e4(magnitude), tie_text(d, exponent)) << six;
    EXPECT_EQ(format_e4(-magnitude), negative(tie_text(d, exponent))) << six;
  }
}

// Every exact tie of single and double precision, found by arithmetic: a tie
// is T * 10^j with T = 10 * D + 5 (D of five digits).  T is odd, so T * 10^j
// is a binary fraction only when 5^-j divides T for j < 0 (j >= -8, since
// 5^9 > T); for j >= 0 its significand is T * 5^j, which must fit.  The text
// is D + 1 rounded away from zero with the exponent j + 5, derived here
// without the formatter or printf's rounding.
TEST(ResultFormatReference, EveryExactTie) {
  std::uint64_t float_ties = 0;
  std::uint64_t double_ties = 0;
  std::uint64_t reference_checked = 0;
  for (int j = -8; j <= 15; ++j) {
    for (std::uint64_t d = 10'000; d <= 99'999; ++d) {
      const std::uint64_t t = 10 * d + 5;
      std::uint64_t odd = t;
      int power_of_two = 0;
      if (j < 0) {
        std::uint64_t five_power = 1;
        for (int i = 0; i < -j; ++i) {
          five_power *= 5;
        }
        if (t % five_power != 0) {
          continue;
        }
        odd = t / five_power;
        power_of_two = j;
      } else {
        bool fits = true;
        for (int i = 0; i < j && fits; ++i) {
          odd *= 5;
          fits = odd < (std::uint64_t{1} << 53);
        }
        if (!fits) {
          continue;
        }
        power_of_two = j;
      }
      const double value = std::ldexp(static_cast<double>(odd), power_of_two);

      const std::string text = tie_text(d, j + 5);

      ++double_ties;
      ASSERT_EQ(format_e4(value), text) << t << "e" << j;
      ASSERT_EQ(format_e4(-value), negative(text)) << "-" << t << "e" << j;
      if (odd < (std::uint64_t{1} << 24)) {
        ++float_ties;
        const double widened = static_cast<double>(static_cast<float>(value));
        ASSERT_EQ(widened, value);
        // The reference must see the same tie.
        const auto expected = expected_e4(widened);
        ASSERT_TRUE(expected.tie) << text;
        ASSERT_EQ(expected.text, text);
        ++reference_checked;
      }
    }
  }
  // With both signs, the float ties are exactly the ones the full sweep over
  // all 2^32 patterns finds.
  EXPECT_EQ(2 * float_ties, 706'060U);
  EXPECT_EQ(reference_checked, float_ties);
  EXPECT_GT(double_ties, float_ties);
  RecordProperty("double_ties", std::to_string(double_ties));
}

}  // namespace
}  // namespace korvan
