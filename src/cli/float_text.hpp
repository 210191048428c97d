// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Single-precision values as text for tables: the shortest text that reads
// back to the same float, byte for byte as std::to_chars writes it, found by
// korvan's own digit search and laid out by std::to_chars' rules (which is
// far cheaper for the whole numbers it writes with all their exact digits);
// for korvan's own reading rule, the text is read back only where it can lie
// on a midpoint between two floats. tests/exhaustive compares both with their
// plain definitions over all 2^32 bit patterns.
#pragma once

#include <cstddef>

namespace korvan::cli {

// Room enough for any text below: "-1.17549435e-38" and the like.
inline constexpr std::size_t max_number_chars = 24;

// The text std::to_chars(first, last, value) writes, byte for byte: the
// shortest digits that read back (half to even) to the value, in fixed
// notation where that is no longer than scientific ("893178560", "0.001",
// "1e+06"); inf, -inf, nan, -nan as it writes them. The room from first to
// last must hold max_number_chars. Returns the end of the text.
char* shortest_float_text(char* first, char* last, float value);

// The shortest text, unless korvan's own number rule (number_text_value, then
// to_single_half_away) would read it as another float: the shortest text can
// lie exactly halfway between two floats (1.081e+09 for 1080999936), or round
// to such a midpoint in double precision, where a reader that rounds to even
// finds the float and korvan's rule, halves away from zero, its neighbour.
// Then nine significant digits (std::to_chars general, 9), which never lie
// halfway, so that a table korvan wrote reads back into korvan unchanged.
// Subnormal values and -0 stay as they are: korvan reads them as +0 in any
// spelling. The room must hold max_number_chars; returns the end of the text.
char* number_text(char* first, char* last, float value);

}  // namespace korvan::cli
