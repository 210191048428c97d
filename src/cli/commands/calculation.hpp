// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// One calculation: a shape and its dimensions, as the command line gives
// them.
#pragma once

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// The results of inv.shape for its dimensions (with --properties and
// --torsion those too) in inv.format; the problem reported on standard
// error instead. Returns the exit status.
[[nodiscard]] int run_calculation(const Invocation& inv, Output& out);

}  // namespace korvan::cli
