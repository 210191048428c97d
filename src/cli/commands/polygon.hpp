// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan polygon [FILE]: the properties of a section given by its corners
// (see cli/polygon_reader.hpp), in every format.
#pragma once

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"

namespace korvan::cli {

// Exit status 0, or 2 after reporting "korvan: FILE:LINE: ..." for a fault
// of the table or of its rings.
[[nodiscard]] int run_polygon(const Invocation& inv, Output& out);

}  // namespace korvan::cli
