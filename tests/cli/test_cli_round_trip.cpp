// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan reads its own numbers back: where std::to_chars' shortest text of a
// float lies exactly halfway between two floats, korvan's number rule (halves
// away from zero) would read the neighbour, so the output carries the
// shortest text that both rules read back there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/number_text.hpp"

namespace korvan::testing {
namespace {

struct Written {
  const char* typed;     // the dimension as typed, exactly the float
  const char* expected;  // as korvan writes it
};

class DimensionWritten : public ::testing::TestWithParam<Written> {};

TEST_P(DimensionWritten, ReadsBackToTheSameFloatUnderBothRules) {
  const Written& w = GetParam();
  const Outcome o = korvan({"rechteck", std::string("b=") + w.typed, "h=1", "--format=csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = text_lines(o.out);
  ASSERT_EQ(lines.size(), 2U);
  const std::string b = csv_fields(lines[1])[1];
  EXPECT_EQ(b, w.expected);
  const std::optional<float> typed = parse_dimension(w.typed);
  const std::optional<float> korvan_reads = parse_dimension(b);
  const std::optional<float> anyone_reads = read_back(b);
  ASSERT_TRUE(typed && korvan_reads && anyone_reads);
  EXPECT_EQ(bits(*korvan_reads), bits(*typed));
  EXPECT_EQ(bits(*anyone_reads), bits(*typed));

  const Outcome json = korvan({"rechteck", std::string("b=") + w.typed, "h=1", "--format=json"});
  EXPECT_NE(json.out.find(std::string("\"b\": ") + w.expected + ","), std::string::npos) << json.out;
}

INSTANTIATE_TEST_SUITE_P(Numbers, DimensionWritten,
                         ::testing::Values(Written{"12.5", "12.5"},             // shortest as it is
                                           Written{"1080999936", "1080999936"},      // 1.081e+09 is a tie
                                           Written{"1076999936", "1076999936"},      // 1.077e+09 is a tie
                                           Written{"16777216", "16777216"}));

}  // namespace
}  // namespace korvan::testing
