// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What korvan says about itself: --help, --version and --list.
#pragma once

#include "cli/output.hpp"

namespace korvan::cli {

// The usage, the options of the table (cli/arguments/options.hpp) and the
// exit status.
void write_help(Output& out);
// "korvan VERSION".
void write_version(Output& out);
// The shapes with their dimensions and results, the keys of --properties
// and --torsion, the series of rolled sections and the polygon.
void write_list(Output& out);

}  // namespace korvan::cli
