// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A table of rolled sections: a column "section" naming a designation on
// each row, computed as `korvan DESIGNATION` computes it.
#pragma once

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// A table with a column "section" naming a designation on each row; the
// other columns pass through. One output row for every input row, a row
// whose designation is unknown failed (with the nearest designations).
// The exit status as run_table's.
[[nodiscard]] int run_section_batch(const Invocation& inv, Output& out);

}  // namespace korvan::cli
