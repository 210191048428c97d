// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Points and boxes on the sheet, in millimetres of paper: x to the right, y
// downward, as SVG user units with the sheet's viewBox.
#pragma once

#include <algorithm>

namespace korvan::drawing {

struct Point {
  double x = 0;
  double y = 0;
};

// An axis-parallel box from (x0, y0) to (x1, y1), x0 <= x1 and y0 <= y1. A
// line along x or y is a box of no width.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The box from one corner to the other, whichever way round they are given.
[[nodiscard]] inline Box box_through(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// True when the boxes, each grown by margin on every side, share a point.
[[nodiscard]] inline bool touch(const Box& a, const Box& b, double margin = 0) {
  return a.x0 - margin <= b.x1 + margin && b.x0 - margin <= a.x1 + margin &&
         a.y0 - margin <= b.y1 + margin && b.y0 - margin <= a.y1 + margin;
}

// The smallest box holding both.
[[nodiscard]] inline Box joined(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// True when inner lies within outer.
[[nodiscard]] inline bool within(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

}  // namespace korvan::drawing
