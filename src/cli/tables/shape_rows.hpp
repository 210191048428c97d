// A table of calculations: a header naming the columns, then one section a
// line, each computed and written as it is read, one output row for every
// input row, in input order.
#pragma once

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// Runs the batch of the invocation into out. Returns the exit status: 0 when
// every row was computed, 1 when a row failed (each is reported on standard
// error as "korvan: FILE:N: ...", FILE "standard input" for standard input,
// and keeps its place in the output; one line at the end counts them), 2
// when the table cannot be read, its header lacks a dimension or a dimension
// given for every row breaks its own rule (nothing is computed then). A
// failed output ends it at once; the caller reports that.
[[nodiscard]] int run_batch(const Invocation& invocation, Output& out);

}  // namespace korvan::cli
