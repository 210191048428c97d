// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan with arguments: one calculation, or a table of them, or the help,
// the version or the list of shapes. It never touches the terminal's
// settings and reads nothing but its arguments and the batch's table.
#pragma once

namespace korvan::cli {

// Runs the command line of argv[1] to argv[argc - 1] and returns the exit
// status: 0 on success, 1 when the output could not be written or a row of
// a batch failed, 2 for a usage or input error (reported on standard error
// as one line "korvan: ...").
[[nodiscard]] int run(int argc, const char* const* argv);

}  // namespace korvan::cli
