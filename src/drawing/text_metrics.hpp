// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How much room a line of text takes on the sheet, at most: the drawing keeps
// labels apart by these boxes, and the tests check them against rendered
// pictures.
//
// The bound is per character, in units of the font size (em), and holds for
// the regular faces of the common sans-serif fonts that "sans-serif" may
// name (DejaVu Sans, the widest of them, Liberation Sans, Arial, Helvetica):
//   0.35  space . , : ; ' ! | i j l
//   0.45  ( ) [ ] f r t - /
//   0.66  digits, the other lower-case letters, I J
//   0.80  the other capitals
//   0.90  + = < > ^ ~ M w
//   1.00  everything else (m, W, %, @, any byte of a non-ASCII character)
// Upward the glyphs stay within 0.8 em of the baseline, downward within
// 0.25 em.
#pragma once

#include <string_view>

#include "drawing/paper.hpp"

namespace korvan::drawing {

inline constexpr double text_ascent = 0.8;   // em above the baseline
inline constexpr double text_descent = 0.25;  // em below the baseline

// Where the given point lies on a line of text (SVG's text-anchor).
enum class Anchor { start, middle, end };

// The largest advance width of one byte of text [em].
[[nodiscard]] double character_width_bound(char c);
// The largest width of a line of text at this font size [mm].
[[nodiscard]] double text_width_bound(std::string_view text, double font_size);

// The box a line of text takes at most, drawn from (x, y) on its baseline
// with that anchor. An upright text is turned a quarter left (reading
// upward): it runs from (x, y) towards smaller y, its glyphs reach towards
// smaller x.
[[nodiscard]] Box text_box(std::string_view text, Point at, double font_size, Anchor anchor,
                           bool upright);

}  // namespace korvan::drawing
