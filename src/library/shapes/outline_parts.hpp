// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The pieces of outline the shapes' records share: rectangles side by side,
// stacked, centred on one line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "korvan/outline.hpp"

namespace korvan {

namespace outline_parts {

using Polygon = std::vector<SectionPoint>;
using Side = MeasureSide;
inline constexpr MeasureDirection ALONG_Y = MeasureDirection::along_y;
inline constexpr MeasureDirection ALONG_Z = MeasureDirection::along_z;

// The outline of rectangles standing side by side from left to right, each
// starting where the one before ends, whose z ranges overlap one another:
// along the bottoms from left to right, back along the tops.
[[nodiscard]] Polygon columns_outline(std::span<const SectionRectangle> boxes);
// The same for rectangles stacked from the bottom up.
[[nodiscard]] Polygon rows_outline(std::span<const SectionRectangle> boxes);
// The union of rectangles that share one horizontal centre line, as columns
// between the distinct y of their sides.
[[nodiscard]] Polygon centred_union(std::span<const SectionRectangle> rects);
[[nodiscard]] Polygon rectangle_polygon(const SectionRectangle& r);

// Rectangles of the given widths stacked from the bottom up, centred on one
// upright line; the lower edge of each and the outline.
struct Stack {
  std::vector<SectionRectangle> rows;
  double width = 0;
  double height = 0;
};
[[nodiscard]] Stack centred_rows(std::initializer_list<std::pair<double, double>> width_and_height);

}  // namespace outline_parts

}  // namespace korvan
