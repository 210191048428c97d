// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rolled sections on the command line: one by its designation in every
// format, the catalogue of designations, and a table of designations.
#pragma once

#include "cli/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// The section of inv.section: its dimensions, I_t and I_w, every property
// and with --torsion the torsion values, in inv.format (svg: the sheet of
// the section with its fillets). Returns the exit status.
[[nodiscard]] int write_section(Output& out, const Invocation& inv);

// Every designation of inv.series (or of every series) with its dimensions:
// an aligned table in text, or csv with the columns section, h, b, tw, tf,
// r, r2 (a table that `korvan section --batch` reads).
void write_catalogue(Output& out, const Invocation& inv);

// A table with a column "section" naming a designation on each row; the
// other columns pass through. One output row for every input row, a row
// whose designation is unknown failed (with the nearest designations).
// The exit status as run_batch's.
[[nodiscard]] int run_section_batch(const Invocation& inv, Output& out);

}  // namespace korvan::cli
