// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rolled sections on the command line: one by its designation in every
// format and the catalogue of designations (a table of designations is
// tables/section_rows.hpp).
#pragma once

#include "cli/arguments/arguments.hpp"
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

}  // namespace korvan::cli
