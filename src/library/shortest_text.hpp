// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The library's text of a float as std::to_chars writes it, by the digit
// search of shortest_text.cpp: the first step of korvan's shortest_text, and
// what tests/exhaustive compares with std::to_chars itself.
#pragma once

namespace korvan {

// The text std::to_chars(first, last, value) writes, byte for byte: the
// shortest digits that read back (half to even) to the value, in fixed
// notation where that is no longer than scientific ("893178560", "0.001",
// "1e+06"); inf, -inf, nan, -nan as it writes them. The room from first to
// last must hold max_shortest_text. Returns the end of the text.
char* to_chars_text(char* first, char* last, float value);

}  // namespace korvan
