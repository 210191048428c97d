// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table of command-line errors: each case a command line and its
// standard input, and the one line on standard error with the exit status.
// Every test file of the command line instantiates Errors with its cases.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/run_korvan.hpp"

namespace korvan::testing {

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;    // standard input
  std::string message;  // standard error, without "korvan: " and the line end
  int status = 2;
};

inline void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Errors : public ::testing::TestWithParam<ErrorCase> {};

}  // namespace korvan::testing
