// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "console/number_reader.hpp"
#include "dialogue/session.hpp"
#include "support/case_name.hpp"
#include "support/scripted_console.hpp"

namespace korvan {
namespace {

using testing::ScriptedConsole;
using testing::ScriptedInput;

// An exact comparison with this sentinel tells a cell that was left alone from one that was
// written; none of the inputs below spells this number.
constexpr float untouched = -12345.0F;
const float inf = std::numeric_limits<float>::infinity();

// Everything the stream still holds, read to the end.
std::string remaining(InputStream& in) {
  std::string out;
  // peek does not take the byte, so advance must follow it. The end mark -1 is tested while c is
  // still an int, before the cast to char.
  for (int c = in.peek(); c != -1; c = in.peek()) {
    out.push_back(static_cast<char>(c));
    in.advance();
  }
  return out;
}

struct ReadCase {
  const char* input;
  Conversion conversion;
  ReadOutcome outcome;
  float cell;          // expected cell afterwards (untouched when nothing is stored)
  const char* rest;    // input left for the next read
};

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, StoresTheGrammarsValueAndLeavesTheRest) {
  const ReadCase& c = GetParam();
  ScriptedInput source(c.input, nullptr);
  InputStream in(source);
  float cell = untouched;
  EXPECT_EQ(read_number(in, c.conversion, cell), c.outcome);
  // NaN is unequal to itself, so EXPECT_EQ could not compare it.
  if (std::isnan(c.cell)) {
    EXPECT_TRUE(std::isnan(cell));
  } else {
    EXPECT_EQ(cell, c.cell);
    // EXPECT_EQ takes -0 and +0 as equal; the sign bits tell them apart. The input "-0" must store
    // +0.
    EXPECT_EQ(std::signbit(cell), std::signbit(c.cell)) << cell;
  }
  // Draining the stream has to come after the read. A stored number leaves its newline behind,
  // while a rejected one loses its whole line, newline included: "abc 10\n20\n" leaves "20\n".
  EXPECT_EQ(remaining(in), c.rest);
}

constexpr Conversion f = Conversion::number;
constexpr Conversion fc = Conversion::number_comma;
constexpr ReadOutcome stored = ReadOutcome::stored;
constexpr ReadOutcome rejected = ReadOutcome::rejected;
constexpr ReadOutcome ended = ReadOutcome::end_of_input;

// White space, newlines among it, is skipped before a number, so blank lines alone end as
// end_of_input and not as rejected. A lone point counts as 0, but an exponent mark needs digits:
// "1e" is rejected, whereas "0x10" stores 0 and leaves "x10". With number_comma the comma must
// follow the number directly; in "12 ,7" both the space and the comma stay.
INSTANTIATE_TEST_SUITE_P(Grammar, ReadNumber, ::testing::Values(
    ReadCase{"10\n", f, stored, 10.0F, "\n"},
    ReadCase{"  \t\n\n  10\n", f, stored, 10.0F, "\n"},
    ReadCase{"+2.5\n", f, stored, 2.5F, "\n"},
    ReadCase{"-2.5\n", f, stored, -2.5F, "\n"},
    ReadCase{".5\n", f, stored, 0.5F, "\n"},
    ReadCase{"5.\n", f, stored, 5.0F, "\n"},
    ReadCase{"1e3\n", f, stored, 1000.0F, "\n"},
    ReadCase{"1E+3\n", f, stored, 1000.0F, "\n"},
    ReadCase{"2.5e-1\n", f, stored, 0.25F, "\n"},
    ReadCase{"1.e2\n", f, stored, 100.0F, "\n"},
    ReadCase{".\n", f, stored, 0.0F, "\n"},
    ReadCase{"-.\n", f, stored, 0.0F, "\n"},
    ReadCase{".x\n", f, stored, 0.0F, "x\n"},
    ReadCase{"-0\n", f, stored, 0.0F, "\n"},
    ReadCase{"10 20\n", f, stored, 10.0F, " 20\n"},
    ReadCase{"12,5\n", f, stored, 12.0F, ",5\n"},
    ReadCase{"12.5.3\n", f, stored, 12.5F, ".3\n"},
    ReadCase{"7x\n", f, stored, 7.0F, "x\n"},
    ReadCase{"0x10\n", f, stored, 0.0F, "x10\n"},
    ReadCase{"1e\n", f, rejected, untouched, ""},
    ReadCase{"1e+ 5\nnext\n", f, rejected, untouched, "next\n"},
    ReadCase{"abc 10\n20\n", f, rejected, untouched, "20\n"},
    ReadCase{"inf\n", f, rejected, untouched, ""},
    ReadCase{"nan\n", f, rejected, untouched, ""},
    ReadCase{"+\n", f, rejected, untouched, ""},
    ReadCase{"-x\n", f, rejected, untouched, ""},
    ReadCase{",5\n", f, rejected, untouched, ""},
    ReadCase{"", f, ended, untouched, ""},
    ReadCase{"   \n\n", f, ended, untouched, ""},
    ReadCase{"10", f, stored, 10.0F, ""},
    // "%f, ": a comma after the number is taken with the white space after it.
    ReadCase{"12, 7\n", fc, stored, 12.0F, "7\n"},
    ReadCase{"12,\n\n  7\n", fc, stored, 12.0F, "7\n"},
    ReadCase{"12 ,7\n", fc, stored, 12.0F, " ,7\n"},
    ReadCase{"12,", fc, stored, 12.0F, ""},
    ReadCase{"12\n", fc, stored, 12.0F, "\n"}));

// Values out of range still count as stored. 1e39 exceeds FLT_MAX, about 3.4e38, and becomes
// infinity with its sign kept; anything smaller in size than FLT_MIN becomes +0, and a minus sign
// is dropped there.
INSTANTIATE_TEST_SUITE_P(Range, ReadNumber, ::testing::Values(
    ReadCase{"1e39\n", f, stored, inf, "\n"},
    ReadCase{"-1e39\n", f, stored, -inf, "\n"},
    ReadCase{"1e400\n", f, stored, inf, "\n"},
    ReadCase{"-1e99999999999999999999\n", f, stored, -inf, "\n"},
    ReadCase{"1e-39\n", f, stored, 0.0F, "\n"},
    ReadCase{"-1e-39\n", f, stored, 0.0F, "\n"},
    ReadCase{"1e-400\n", f, stored, 0.0F, "\n"},
    ReadCase{"-0.000000000000000000001e-99999999999\n", f, stored, 0.0F, "\n"},
    ReadCase{"3.4028235e38\n", f, stored, FLT_MAX, "\n"},
    ReadCase{"1.1754943508222875e-38\n", f, stored, FLT_MIN, "\n"},
    // Just below the smallest normal number: +0, even where rounding would reach it.
    ReadCase{"1.17549435e-38\n", f, stored, 0.0F, "\n"},
    // Half away from zero: 16777217 lies halfway between 16777216 and 16777218.
    ReadCase{"16777217\n", f, stored, 16777218.0F, "\n"},
    ReadCase{"-16777217\n", f, stored, -16777218.0F, "\n"},
    ReadCase{"16777219\n", f, stored, 16777220.0F, "\n"},
    ReadCase{"0.1\n", f, stored, 0.1F, "\n"}));

// A number text longer than 80 characters is no number: its line goes.
INSTANTIATE_TEST_SUITE_P(Length, ReadNumber, ::testing::Values(
    ReadCase{"12345678901234567890123456789012345678901234567890123456789012345678901234567890 1\n",
             f, stored, inf, " 1\n"},
    ReadCase{"123456789012345678901234567890123456789012345678901234567890123456789012345678901 1\n2\n",
             f, rejected, untouched, "2\n"}));

TEST(ToSingleHalfAway, MidpointsGoAwayFromZeroAndNeighboursToTheNearer) {
  // 1.5e-38 and FLT_MIN sit at the low end of the normal range, where a flush to zero set too high
  // would show.
  for (float lo : {1.0F, 3.0F, 1.5e-38F, 1.0e30F, 7.0e-10F, FLT_MIN}) {
    const float hi = std::nextafter(lo, inf);
    // The sum of two neighbouring floats fits in a double without rounding, so mid is the exact
    // midpoint. For lo = 1 it is 1 + 2^-24, which rounding half to even would send back to 1.
    const double mid = (static_cast<double>(lo) + static_cast<double>(hi)) / 2.0;
    EXPECT_EQ(to_single_half_away(mid), hi) << lo;
    EXPECT_EQ(to_single_half_away(-mid), -hi) << lo;
    // One double step off the midpoint is enough to decide for the nearer float.
    EXPECT_EQ(to_single_half_away(std::nextafter(mid, 0.0)), lo) << lo;
    EXPECT_EQ(to_single_half_away(std::nextafter(mid, 1e300)), hi) << lo;
  }
}

TEST(ToSingleHalfAway, Boundaries) {
  const double flt_min = FLT_MIN;
  EXPECT_EQ(to_single_half_away(flt_min), FLT_MIN);
  // Rounding to nearest would give FLT_MIN here. The result is 0 because the limit applies to the
  // double itself, not to the rounded float.
  EXPECT_EQ(to_single_half_away(std::nextafter(flt_min, 0.0)), 0.0F);
  EXPECT_FALSE(std::signbit(to_single_half_away(-std::nextafter(flt_min, 0.0))));
  EXPECT_FALSE(std::signbit(to_single_half_away(-0.0)));
  // Floats just below FLT_MAX are 2^104 apart, so adding 2^103 gives the midpoint between FLT_MAX
  // and 2^128. That midpoint goes away from zero to infinity; one double step less still gives
  // FLT_MAX.
  const double overflow = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  EXPECT_EQ(to_single_half_away(std::nextafter(overflow, 0.0)), FLT_MAX);
  EXPECT_EQ(to_single_half_away(overflow), inf);
  EXPECT_EQ(to_single_half_away(-overflow), -inf);
  EXPECT_EQ(to_single_half_away(1e300), inf);
  EXPECT_TRUE(std::isnan(to_single_half_away(std::nan(""))));
}

// A stored value in a message: the shortest text that reads back to it, and
// one word for each value that is no number, whatever its sign bit.
TEST(ShortestText, NamesEveryFloat) {
  // Zero keeps its sign in the text, unlike NaN. 893178560 is written out because 8.9317856e+08
  // would be longer.
  const std::pair<float, const char*> cases[] = {
      {20.0F, "20"}, {12.5F, "12.5"}, {0.1F, "0.1"}, {1e-30F, "1e-30"}, {-3.0F, "-3"},
      {1e-5F, "1e-05"}, {893178560.0F, "893178560"}, {FLT_MAX, "3.4028235e+38"}, {0.0F, "0"}, {-0.0F, "-0"},
      {inf, "inf"}, {-inf, "-inf"}, {std::nanf(""), "nan"}, {-std::nanf(""), "nan"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_text(value), text) << text;
}

// The prompt and its repetition, as the user sees them.
struct PromptCase {
  const char* input;
  // Prompts and echoed input in one string, in the order they appear.
  const char* transcript;
  float cell;
};

class ReadValuePrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(ReadValuePrompt, AsksAgainUntilANumberOrTheEnd) {
  const PromptCase& c = GetParam();
  ScriptedConsole console("", c.input);
  float cell = untouched;
  console.read_value("d: ", cell, Conversion::number);
  EXPECT_EQ(console.transcript(), c.transcript);
  EXPECT_EQ(cell, c.cell);
}

// A rejected line brings the prompt back, a blank line does not: after "x y z" the third prompt
// waits through the empty line until 4 arrives. At the end of input the read returns with the cell
// unchanged, even right after a rejection, as in "abcd: ".
INSTANTIATE_TEST_SUITE_P(Prompts, ReadValuePrompt, ::testing::Values(
    PromptCase{"10\n", "d: 10\n", 10.0F},
    PromptCase{"abc\n10\n", "d: abc\nd: 10\n", 10.0F},
    PromptCase{"abc\nx y z\n\n 4\n", "d: abc\nd: x y z\nd: \n 4\n", 4.0F},
    PromptCase{"1e\n", "d: 1e\nd: ", untouched},
    PromptCase{"", "d: ", untouched},
    PromptCase{"abc", "d: abcd: ", untouched}));

// Two prompts "a: " and "b: " in a row: type-ahead, the comma, a word and the
// end of input. The second prompt may be asked more than once.
struct TwoPromptsCase {
  const char* name;
  const char* input;
  float b_before;          // the second cell before the reads
  int b_reads;             // how often the second prompt is asked
  const char* transcript;  // nullptr: not looked at
  float a, b;              // the cells afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const TwoPromptsCase& c, std::ostream* os) { *os << c.name; }

class ReadValueTwoPrompts : public ::testing::TestWithParam<TwoPromptsCase> {};

TEST_P(ReadValueTwoPrompts, StoresWhatEachPromptReads) {
  const TwoPromptsCase& c = GetParam();
  ScriptedConsole console("", c.input);
  float a = 0;
  float b = c.b_before;
  console.read_value("a: ", a, Conversion::number);
  // Each repetition reads into the same b, so a value stored by any of them would show at the end.
  for (int i = 0; i < c.b_reads; ++i) console.read_value("b: ", b, Conversion::number);
  if (c.transcript != nullptr) {
    EXPECT_EQ(console.transcript(), c.transcript);
  }
  EXPECT_EQ(a, c.a);
  EXPECT_EQ(b, c.b);
}

// In "12,5\n7\n" the first read stores 12 and leaves ",5\n". The second prompt meets the comma,
// drops that line and asks again, hence "b: b: 7". In "10 20\n" the rest of the line answers b at
// once.
INSTANTIATE_TEST_SUITE_P(
    ReadValue, ReadValueTwoPrompts,
    ::testing::Values(
        TwoPromptsCase{"TextAfterANumberAnswersTheNextPrompt", "10 20\n", 0, 1, "a: 10 20\nb: ", 10.0F,
                       20.0F},
        TwoPromptsCase{"CommaIsDiscardedAtTheNextPromptWhichWaitsAgain", "12,5\n7\n", 0, 1,
                       "a: 12,5\nb: b: 7\n", 12.0F, 7.0F},
        TwoPromptsCase{"AWordNoLongerSpoilsLaterPrompts", "word\n3\n4\n", 0, 1, nullptr, 3.0F, 4.0F},
        TwoPromptsCase{"EndOfInputStoresNothingAndDoesNotWait", "5\n", 2.0F, 2, nullptr, 5.0F, 2.0F}),
    testing::CaseName());

TEST(ReadValue, HugeLineAndBinaryBytesAreHandled) {
  std::string input(1 << 20, 'x');
  input += "\n";
  std::string binary;
  for (int i = 0; i < 256; ++i) {
    // The line keeps NUL and byte 255 but nothing that is white space or can start a number, so it
    // is rejected as a single line. Byte 255 must not be taken for the end mark -1, or 42 would
    // never be reached.
    if (i != '\n' && !(i >= '0' && i <= '9') && i != '.' && i != '+' && i != '-' && i != ' ' &&
        i != '\t' && i != '\r' && i != '\v' && i != '\f')
      binary.push_back(static_cast<char>(i));
  }
  input += binary + "\n";
  input += std::string(1 << 20, '7') + "\n";  // an overlong number
  input += "42\n";
  ScriptedConsole console("", input, false);
  float a = 0;
  console.read_value("a: ", a, Conversion::number);
  EXPECT_EQ(a, 42.0F);
  // One prompt for each of the three rejected lines and one for 42; with false as the last
  // argument the transcript holds no echoed input.
  EXPECT_EQ(console.transcript(), "a: a: a: a: ");
}

}  // namespace
}  // namespace korvan
