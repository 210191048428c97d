// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "shapes/outline_parts.hpp"

#include <algorithm>

namespace korvan {

namespace outline_parts {

namespace {

// Drops repeated points and points that lie on a straight axis-parallel line
// between their neighbours, all round the closed polygon.
Polygon simplified(Polygon p) {
  bool changed = true;
  while (changed && p.size() > 2) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() > 2; ++i) {
      const SectionPoint& prev = p[(i + p.size() - 1) % p.size()];
      const SectionPoint& cur = p[i];
      const SectionPoint& next = p[(i + 1) % p.size()];
      const bool repeated = cur.y == next.y && cur.z == next.z;
      const bool straight = (prev.y == cur.y && cur.y == next.y) || (prev.z == cur.z && cur.z == next.z);
      if (repeated || straight) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

SectionRectangle transposed(const SectionRectangle& r) { return {r.z0, r.y0, r.z1, r.y1}; }

}  // namespace

// The outline of rectangles standing side by side from left to right, each
// starting where the one before ends, whose z ranges overlap one another:
// along the bottoms from left to right, back along the tops.
Polygon columns_outline(std::span<const SectionRectangle> boxes) {
  Polygon p;
  for (const SectionRectangle& b : boxes) {
    p.push_back({b.y0, b.z0});
    p.push_back({b.y1, b.z0});
  }
  for (auto b = boxes.rbegin(); b != boxes.rend(); ++b) {
    p.push_back({b->y1, b->z1});
    p.push_back({b->y0, b->z1});
  }
  return simplified(std::move(p));
}

Polygon rows_outline(std::span<const SectionRectangle> boxes) {
  std::vector<SectionRectangle> columns;
  for (const SectionRectangle& b : boxes) columns.push_back(transposed(b));
  Polygon p = columns_outline(columns);
  for (SectionPoint& q : p) std::swap(q.y, q.z);
  return p;
}

// The union of rectangles that share one horizontal centre line, as columns
// between the distinct y of their sides.
Polygon centred_union(std::span<const SectionRectangle> rects) {
  std::vector<double> ys;
  for (const SectionRectangle& r : rects) {
    ys.push_back(r.y0);
    ys.push_back(r.y1);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<SectionRectangle> columns;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    SectionRectangle c{ys[i], 0, ys[i + 1], 0};
    bool covered = false;
    for (const SectionRectangle& r : rects) {
      if (r.y0 > c.y0 || r.y1 < c.y1) continue;
      c.z0 = covered ? std::min(c.z0, r.z0) : r.z0;
      c.z1 = covered ? std::max(c.z1, r.z1) : r.z1;
      covered = true;
    }
    if (covered) columns.push_back(c);
  }
  return columns_outline(columns);
}

Polygon rectangle_polygon(const SectionRectangle& r) {
  return {{r.y0, r.z0}, {r.y1, r.z0}, {r.y1, r.z1}, {r.y0, r.z1}};
}

Stack centred_rows(std::initializer_list<std::pair<double, double>> width_and_height) {
  Stack s;
  for (const auto& [w, h] : width_and_height) s.width = std::max(s.width, w);
  for (const auto& [w, h] : width_and_height) {
    s.rows.push_back({(s.width - w) / 2, s.height, (s.width + w) / 2, s.height + h});
    s.height += h;
  }
  return s;
}


}  // namespace outline_parts

}  // namespace korvan
