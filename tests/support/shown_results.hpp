// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Results as korvan shows them (five digits), each against the text it must
// show.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "console/result_format.hpp"

namespace korvan::testing {

struct ShownResult {
  const char* name;  // the result, for the failure message
  float value;
  const char* expected;
};

inline void expect_shown(std::initializer_list<ShownResult> results) {
  for (const ShownResult& r : results) {
    EXPECT_EQ(format_e4(static_cast<double>(r.value)), r.expected) << r.name;
  }
}

}  // namespace korvan::testing
