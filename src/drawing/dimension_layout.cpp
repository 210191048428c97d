// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "drawing/dimension_layout.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

#include "drawing/svg_text.hpp"
#include "korvan/number_text.hpp"

namespace korvan::drawing {

namespace {

// Room kept between a label and other labels or lines [mm].
constexpr double LABEL_MARGIN = 0.4;
// Rows tried on a side before a dimension takes its first choice anyway.
constexpr int MAX_ROWS = 40;

bool along_x(MeasureSide side) { return side == MeasureSide::below || side == MeasureSide::above; }

// +1 where the side lies towards greater paper coordinates (below, right).
double outward(MeasureSide side) {
  return side == MeasureSide::below || side == MeasureSide::right ? 1.0 : -1.0;
}

}  // namespace

Box arrowhead_box(const Arrowhead& a) {
  const Point back{a.tip.x - a.direction.x * arrow_length, a.tip.y - a.direction.y * arrow_length};
  const double half = arrow_width / 2;
  // The base is across the direction, which is along x or y.
  const Box base = a.direction.x != 0 ? Box{back.x, back.y - half, back.x, back.y + half}
                                      : Box{back.x - half, back.y, back.x + half, back.y};
  return joined(box_through(a.tip, a.tip), base);
}

void Annotations::add_line(const Box& line) {
  lines_.push_back(line);
  take(line);
}

bool Annotations::label_is_clear(const Box& label, Clearance clearance) const {
  if (touch(label, outline_, LABEL_MARGIN)) return false;
  const auto hits = [&](const Box& other) { return touch(label, other, LABEL_MARGIN); };
  if (std::any_of(label_boxes_.begin(), label_boxes_.end(), hits)) return false;
  return clearance == Clearance::labels || std::none_of(lines_.begin(), lines_.end(), hits);
}

bool Annotations::line_is_clear(const Box& line) const {
  return std::none_of(label_boxes_.begin(), label_boxes_.end(),
                      [&](const Box& label) { return touch(line, label, LABEL_MARGIN); });
}

void Annotations::place_dimensions(const std::vector<SectionMeasure>& measures, const SectionOnPaper& paper,
                                   double font_size) {
  // The shorter dimensions nearer to the section, so that the extension lines
  // of the longer ones pass outside them.
  std::vector<std::size_t> order(measures.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto length = [&](const SectionMeasure& m) {
    const Point a = paper.at(m.from);
    const Point b = paper.at(m.to);
    return m.direction == MeasureDirection::along_y ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t i, std::size_t j) { return length(measures[i]) < length(measures[j]); });
  // The first way of setting the labels that finds every dimension a clear
  // place, else the one that leaves the fewest lines across labels.
  std::optional<Annotations> best;
  std::size_t best_crossed = measures.size() + 1;
  for (const LabelEnd end : {LabelEnd::outer, LabelEnd::after, LabelEnd::before}) {
    Annotations trial = *this;
    std::size_t crossed = 0;
    for (const std::size_t i : order) crossed += trial.place(measures[i], paper, font_size, end) ? 0 : 1;
    if (crossed < best_crossed) {
      best = std::move(trial);
      best_crossed = crossed;
    }
    if (crossed == 0) break;
  }
  if (best) *this = std::move(*best);
}

bool Annotations::place(const SectionMeasure& measure, const SectionOnPaper& paper, double font_size,
                        LabelEnd end) {
  const MeasureSide side = measure.side;
  const bool horizontal = along_x(side);
  const double out = outward(side);
  const Point p1 = paper.at(measure.from);
  const Point p2 = paper.at(measure.to);
  // Along the side: the two ends of the distance.
  const double a = horizontal ? std::min(p1.x, p2.x) : std::min(p1.y, p2.y);
  const double b = horizontal ? std::max(p1.x, p2.x) : std::max(p1.y, p2.y);
  const bool arrows_inside = b - a >= 2 * arrow_length + 1;
  const double reach = arrows_inside ? 0 : arrow_length + 2;  // of the line beyond the ends
  // A dimension as given, a fibre distance to five digits.
  const std::string value =
      measure.dimension ? shortest_text(measure.value) : significant_text(static_cast<double>(measure.value), 5);
  const std::string text = std::string(measure.name) + " = " + value;
  const double text_width = text_width_bound(text, font_size);
  // Where the label's middle may go along the side: between the extension
  // lines when it fits, else beyond one end of the line or the other.
  std::vector<double> middles;
  if (b - a >= text_width + 2) {
    middles.push_back((a + b) / 2);
  } else {
    const double after = b + reach + 1 + text_width / 2;
    const double before = a - reach - 1 - text_width / 2;
    const double side_middle = horizontal ? (outline_.x0 + outline_.x1) / 2 : (outline_.y0 + outline_.y1) / 2;
    const bool after_first = end == LabelEnd::after || (end == LabelEnd::outer && a + b > 2 * side_middle);
    middles = after_first ? std::vector{after, before} : std::vector{before, after};
  }
  // The edge of the section's box on this side.
  const double edge = side == MeasureSide::below   ? outline_.y1
                      : side == MeasureSide::above ? outline_.y0
                      : side == MeasureSide::right ? outline_.x1
                                                   : outline_.x0;

  // The dimension drawn in one row, with its label at one of the places.
  const auto drawn_in = [&](int row, double middle) {
    const double level = edge + out * (first_row + row * row_pitch);
    DrawnDimension d;
    for (const Point& p : {p1, p2}) {
      const double from = (horizontal ? p.y : p.x) + out * extension_gap;
      const double to = level + out * extension_overshoot;
      d.extension_lines.push_back(horizontal ? box_through({p.x, from}, {p.x, to})
                                             : box_through({from, p.y}, {to, p.y}));
    }
    const auto point_at = [&](double along) { return horizontal ? Point{along, level} : Point{level, along}; };
    d.line = box_through(point_at(a - reach), point_at(b + reach));
    const Point forward = horizontal ? Point{1, 0} : Point{0, 1};
    const Point backward{-forward.x, -forward.y};
    d.arrows = arrows_inside ? std::array{Arrowhead{point_at(a), backward}, Arrowhead{point_at(b), forward}}
                             : std::array{Arrowhead{point_at(a), forward}, Arrowhead{point_at(b), backward}};
    // The label beside the line, on its outer side; an upright label's
    // glyphs reach towards smaller x, as a lying one's towards smaller y.
    const double baseline =
        level + (out > 0 ? label_gap + text_ascent * font_size : -(label_gap + text_descent * font_size));
    d.label = TextLine{text, horizontal ? Point{middle, baseline} : Point{baseline, middle}, font_size,
                       Anchor::middle, !horizontal, false};
    return d;
  };
  const auto row_is_free = [&](int row) {
    return std::none_of(rows_.begin(), rows_.end(), [&](const Row& r) {
      return r.side == side && r.row == row && std::min(r.to, b + reach) - std::max(r.from, a - reach) > 1e-9;
    });
  };
  const auto lines_are_clear = [&](const DrawnDimension& d) {
    std::vector<Box> own = d.extension_lines;
    own.push_back(d.line);
    for (const Arrowhead& arrow : d.arrows) own.push_back(arrowhead_box(arrow));
    return std::all_of(own.begin(), own.end(), [&](const Box& l) { return line_is_clear(l); });
  };
  // The first row with a place clear of labels and lines; else the first
  // where the label is clear of labels; else the first place of all.
  std::optional<std::pair<int, DrawnDimension>> chosen;
  bool clear_of_lines = false;
  for (const Clearance clearance : {Clearance::labels_and_lines, Clearance::labels}) {
    for (int row = 0; row < MAX_ROWS && !chosen; ++row) {
      if (!row_is_free(row)) continue;
      for (const double middle : middles) {
        DrawnDimension d = drawn_in(row, middle);
        if (!label_is_clear(d.label.box(), clearance)) continue;
        if (clearance == Clearance::labels_and_lines && !lines_are_clear(d)) continue;
        chosen = std::pair{row, std::move(d)};
        clear_of_lines = clearance == Clearance::labels_and_lines;
        break;
      }
    }
    if (chosen) break;
  }
  if (!chosen) chosen = std::pair{0, drawn_in(0, middles.front())};

  auto& [row, d] = *chosen;
  rows_.push_back({side, row, a - reach, b + reach});
  for (const Box& l : d.extension_lines) add_line(l);
  add_line(d.line);
  for (const Arrowhead& arrow : d.arrows) add_line(arrowhead_box(arrow));
  label_boxes_.push_back(d.label.box());
  take(d.label.box());
  dimensions_.push_back(std::move(d));
  return clear_of_lines;
}

void Annotations::place_label(const std::vector<TextLine>& candidates) {
  if (candidates.empty()) return;
  // The first candidate clear of labels and lines, else the first clear of
  // labels, else the first.
  const auto clear_of = [&](Clearance clearance) {
    return std::find_if(candidates.begin(), candidates.end(), [&](const TextLine& t) {
      const Box b = t.box();
      const auto hits = [&](const Box& other) { return touch(b, other, LABEL_MARGIN); };
      return std::none_of(label_boxes_.begin(), label_boxes_.end(), hits) &&
             (clearance == Clearance::labels || std::none_of(lines_.begin(), lines_.end(), hits));
    });
  };
  auto found = clear_of(Clearance::labels_and_lines);
  if (found == candidates.end()) found = clear_of(Clearance::labels);
  const TextLine& chosen = found != candidates.end() ? *found : candidates.front();
  label_boxes_.push_back(chosen.box());
  take(chosen.box());
  labels_.push_back(chosen);
}

}  // namespace korvan::drawing
