// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A table of calculations of a shape: a header naming the columns, then one
// section a line, each computed and written as it is read, one output row
// for every input row, in input order; with --size=NAME each row sized
// (sizing_rows.hpp). The rows of the table driver (table_driver.hpp).
#pragma once

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// Runs the batch of the invocation into out. Returns the exit status as
// run_table's: 0 when every row was computed, 1 when a row failed (its
// torsion too) or the output failed, 2 when the table cannot be read, its
// header lacks a dimension or a dimension given for every row breaks its
// own rule (nothing is computed then).
[[nodiscard]] int run_batch(const Invocation& invocation, Output& out);

}  // namespace korvan::cli
