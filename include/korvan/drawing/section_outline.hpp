// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The outline of one of korvan's shapes as the sheet draws it: the record's
// outline (korvan/outline.hpp) with its parts named, a measure for every
// dimension, and thin parts drawn thicker so that they show on paper.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/outline.hpp"
#include "korvan/shapes.hpp"

namespace korvan::drawing {

// One rectangle of the section with its name: "web", "crossbar", "upper
// flange", or for a torsion profile "wall 1 (upper flange)". The walls of the
// cross overlap where they cross; the other parts do not overlap.
struct SectionPart {
  std::string_view name;
  SectionRectangle area;
};

// A distance a drawing dimensions: one dimension of the shape, or for the L,
// U and T profiles a fibre distance (e1: the base edge to the centroid, e2:
// the centroid to the free ends of the webs).
struct SectionMeasure {
  std::string_view name;  // the dimension's name ("b", "h2") or "e1", "e2"
  // The value to write: the dimension as given, or the e1 / e2 that
  // composite_bending stores for the given dimensions [mm].
  float value = 0;
  // The dimension's index in the shape's dimensions; nothing for e1 and e2.
  std::optional<std::size_t> dimension;
  // The two points of the drawn geometry that the distance lies between; the
  // distance is their difference along `direction`. Extension lines leave
  // each point perpendicular to it, towards `side`.
  SectionPoint from, to;
  MeasureDirection direction = MeasureDirection::along_y;
  MeasureSide side = MeasureSide::below;
};

struct SectionOutline {
  // The solid regions: closed polygons (the last point not repeated), each
  // a simple polygon; and the openings cut out of them (the box's).
  std::vector<std::vector<SectionPoint>> solids;
  std::vector<std::vector<SectionPoint>> openings;
  // Solid circles (circle, tube) and the circular opening of the tube.
  std::vector<SectionCircle> solid_circles;
  std::vector<SectionCircle> opening_circles;
  // The rectangles the section is made of (none for the circle, tube,
  // triangle and trapezoid; the outer rectangle for the box).
  std::vector<SectionPart> parts;
  // One measure for every dimension that takes part in the geometry, in the
  // shape's order, then e1 and e2 for the L, U and T profiles.
  std::vector<SectionMeasure> measures;
  // The centroid of the drawn geometry. For the L, U and T profiles drawn as
  // given its z is the e1 that composite_bending stores, bit for bit;
  // otherwise it is the centroid of the solids less the openings.
  SectionPoint centroid;
  // The bounding box: from (0, 0) to the section's width and height [mm].
  SectionRectangle bounds;
  // True when some part was drawn thicker than given (see section_outline).
  bool thickened = false;
};

// The outline of a section, or why it cannot be drawn: exactly one is set.
struct OutlineOutcome {
  std::optional<SectionOutline> outline;
  std::optional<OutlineProblem> problem;
};

// The geometry of a section from its dimensions, in the shape's order, as
// its record builds it (korvan/outline.hpp: build_outline, which says when
// the section can be drawn and otherwise gives the problem).
//
// minimum_part [mm of the section]: every part of the drawn geometry that is
// thinner than this (a dimension, the tube's wall and hole, the box's walls
// and opening, the step from the crossbar up to the webs) is drawn this
// thick instead, and thickened is set. The outer sizes keep their value
// where they can (the tube's D, the box's b and h, the webs' H); the parts
// inside them give way. The measures keep the given values. 0 draws
// everything as given.
[[nodiscard]] OutlineOutcome section_outline(const Shape& shape, std::span<const float> dimensions,
                                             double minimum_part = 0);

}  // namespace korvan::drawing
