/*
 * Turns axis-parallel rectangles into closed polygons, sums areas and first moments, and settles
 * how thick the parts are drawn. Stacked rows and centred unions are both reduced to columns
 * standing side by side, so one routine traces them and strips the needless points. The thickness
 * rules share one flag, which goes up as soon as a drawn size departs from the given one and stays
 * up.
 */
#include "shapes/outline_builder.hpp"

#include <algorithm>
#include <numbers>

#include "korvan/number_text.hpp"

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
        // Erasing invalidates the three references and changes the neighbours, so the scan starts
        // afresh; only a pass that removes nothing ends the loop.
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
  // Swapping the axes back mirrors the polygon, so rows run clockwise where columns run
  // anticlockwise.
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
      // Every side is a column boundary, so a rectangle either spans this column fully or adds
      // nothing to it.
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

// Sums signed triangles from the origin, one per edge, the last edge closing the polygon. A
// rectangle 2 wide and 3 high at the origin gives area 6, y 6 and z 9, hence the centroid (1,
// 1.5).
Moments polygon_moments(const Polygon& p) {
  Moments m;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const SectionPoint& a = p[i];
    const SectionPoint& b = p[(i + 1) % p.size()];
    const double cross = a.y * b.z - b.y * a.z;
    m.area += cross / 2;
    m.y += (a.y + b.y) * cross / 6;
    m.z += (a.z + b.z) * cross / 6;
  }
  // A clockwise polygon makes all three sums negative; turning them together leaves the centroid
  // unchanged.
  if (m.area < 0) m = {-m.area, -m.y, -m.z};
  return m;
}
Moments circle_moments(const SectionCircle& c) {
  const double area = std::numbers::pi * c.diameter * c.diameter / 4;
  return {area, area * c.centre.y, area * c.centre.z};
}

Stack centred_rows(std::initializer_list<std::pair<double, double>> width_and_height) {
  Stack s;
  // The full width must be known before any row is centred: with widths 4 and 10, the first row
  // runs from y = 3 to 7.
  for (const auto& [w, h] : width_and_height) s.width = std::max(s.width, w);
  for (const auto& [w, h] : width_and_height) {
    s.rows.push_back({(s.width - w) / 2, s.height, (s.width + w) / 2, s.height + h});
    s.height += h;
  }
  return s;
}


}  // namespace outline_parts

// The upper limit is applied last and so wins over the minimum. Cutting a part down raises the
// flag just as thickening does.
double Thickness::inner(double x, double high) {
  const double drawn = std::min(std::max(x, minimum_), high);
  if (drawn != x) thickened_ = true;
  return drawn;
}

std::pair<double, double> Thickness::web_and_crossbar(double H, double h) {
  if (H == h) {
    const double both = at_least(H);
    return {both, both};
  }
  // The lower height is settled first, since the higher one is measured from its drawn value: with
  // minimum 2, heights 3 and 2.5 become 4.5 and 2.5.
  const double low = at_least(std::min(H, h));
  const double high = std::max(H, h);
  const double high_drawn = std::max(high, low + minimum_);
  if (high_drawn != high) thickened_ = true;
  return H > h ? std::pair{high_drawn, low} : std::pair{low, high_drawn};
}

// A NaN fails the comparison and is therefore drawn as the least value, with the flag raised.
double Thickness::at_least_value(double x, double least) {
  if (x >= least) return x;
  thickened_ = true;
  return least;
}

std::string OutlineBuilder::named(std::size_t i) const {
  return std::string(shape_.dimensions[i].name) + " = " + shortest_text(given_[i]);
}

}  // namespace korvan
