// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The dimensions of a section on the sheet, and the labels beside it: each
// dimension line lies outside the section's bounding box, in rows that step
// outward from it; a label never lies over another label, and no line
// crosses a label, as far as the rows allow.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "drawing/paper.hpp"
#include "drawing/text_metrics.hpp"
#include "korvan/drawing/section_outline.hpp"
#include "korvan/outline.hpp"

namespace korvan::drawing {

// One line of text on the sheet.
struct TextLine {
  std::string text;
  Point at;         // on the baseline, where the anchor says
  double size = 0;  // font size [mm]
  Anchor anchor = Anchor::start;
  bool upright = false;  // turned a quarter left, reading upward
  bool italic = false;

  // The room it takes at most (see text_metrics.hpp).
  [[nodiscard]] Box box() const { return text_box(text, at, size, anchor, upright); }
};

// An arrowhead: its tip and the unit vector it points along.
struct Arrowhead {
  Point tip;
  Point direction;
};

// A dimension as drawn.
struct DrawnDimension {
  std::vector<Box> extension_lines;  // each a line along x or y
  Box line;                          // the dimension line, along x or y
  std::array<Arrowhead, 2> arrows;
  TextLine label;
};

// Where a section's points lie on paper: x = left + y * scale,
// paper y = bottom - z * scale.
struct SectionOnPaper {
  double scale = 1;
  double left = 0;
  double bottom = 0;

  [[nodiscard]] Point at(SectionPoint p) const { return {left + p.y * scale, bottom - p.z * scale}; }
};

// Sizes of the dimensioning [mm on paper].
inline constexpr double first_row = 8;          // from the section's box to the first dimension line
inline constexpr double row_pitch = 7;          // from one dimension line to the next
inline constexpr double extension_gap = 1;      // between a point of the section and its extension line
inline constexpr double extension_overshoot = 1.5;  // of an extension line beyond its dimension line
inline constexpr double label_gap = 1;          // between a dimension line and its label
inline constexpr double arrow_length = 2.5;
inline constexpr double arrow_width = 0.8;
inline constexpr double centre_line_overhang = 4;  // of the centre lines beyond the section's box

// The dimensions and labels of one section, placed one after the other.
class Annotations {
 public:
  // outline: the section's bounding box on paper.
  explicit Annotations(const Box& outline) : outline_(outline), extent_(outline) {}

  // Adds a line (along x or y) that labels keep clear of.
  void add_line(const Box& line);
  // Places the measures, the shorter ones nearer to the section, each in the
  // first row of its side where its label and lines are clear of what is
  // already placed.
  void place_dimensions(const std::vector<SectionMeasure>& measures, const SectionOnPaper& paper,
                        double font_size);
  // Places a label at the first of the candidate positions that is clear of
  // every label and line placed so far (at the first when none is).
  void place_label(const std::vector<TextLine>& candidates);

  [[nodiscard]] const std::vector<DrawnDimension>& dimensions() const { return dimensions_; }
  [[nodiscard]] const std::vector<TextLine>& labels() const { return labels_; }
  // Everything placed, and the section's box.
  [[nodiscard]] const Box& extent() const { return extent_; }

 private:
  struct Row {
    MeasureSide side;
    int row;
    double from, to;  // the dimension line's extent along its side, arrowheads included
  };
  // Which end of its line a label goes to when it does not fit between the
  // extension lines: the one farther from the middle of the side, or always
  // the one after (greater paper coordinates) or before.
  enum class LabelEnd { outer, after, before };
  // How strictly a place must be clear: of labels and lines, or of labels
  // only (a line may cross the label).
  enum class Clearance { labels_and_lines, labels };

  [[nodiscard]] bool label_is_clear(const Box& label, Clearance clearance) const;
  [[nodiscard]] bool line_is_clear(const Box& line) const;
  // Places one measure; true when it found a place clear of labels and lines.
  bool place(const SectionMeasure& measure, const SectionOnPaper& paper, double font_size, LabelEnd end);
  void take(const Box& b) { extent_ = joined(extent_, b); }

  Box outline_;
  Box extent_;
  std::vector<Box> lines_;
  std::vector<Box> label_boxes_;
  std::vector<Row> rows_;
  std::vector<DrawnDimension> dimensions_;
  std::vector<TextLine> labels_;
};

// The box an arrowhead covers.
[[nodiscard]] Box arrowhead_box(const Arrowhead& a);

}  // namespace korvan::drawing
