// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The result lines of a calculation, as the library's table of shapes words
// them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.hpp"

namespace korvan {

// Shows the result lines of the shape with this name, one value each, in the
// table's order.
void show_results(Console& con, std::string_view shape, std::initializer_list<float> values);

}  // namespace korvan
