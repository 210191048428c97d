// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The geometry of a section as it is drawn: for every shape of the table of
// shapes (korvan/shapes.hpp) and its dimensions, the solid regions, the
// openings, the centroid, the rectangles the section is made of and the
// distances a drawing dimensions. Pure geometry: no input or output.
//
// Coordinates are in millimetres [mm] of the section, in the orientation of
// the manual's sketches: y to the right, z upward, the origin at the lower
// left corner of the section's bounding box (so every point has y >= 0 and
// z >= 0). The values are doubles computed from the single-precision
// dimensions.
//
// How each shape lies (the dimensions are those of the table):
//   kreis, rohr       the circle(s) about the centre of the bounding box.
//   rechteck          b along y, h along z.
//   kastenprofil      the outer b x h, an opening (b - 2t) x (h - 2t) in the
//                     middle.
//   dreieck           the base b along the bottom, the apex above its middle.
//   trapez            b1 along the bottom, b2 along the top, centred on one
//                     another; e takes no part.
//   l-profil          the web B at the left, the crossbar b to its right
//                     along the base edge (the bottom).
//   u-profil          the web B1 at the left, the crossbar b, the web B2 at
//                     the right, all on the base edge.
//   t-profil          the crossbar b1 at the left, the web B, the crossbar b2
//                     at the right, all on the base edge.
//   i-profil          the lower flange (h1 x t1), the web (t2 x h2) and the
//                     upper flange, centred on one another.
//   kreuz-profil      the upright web (B x H) with an arm b1 x h1 on each
//                     side at mid-height.
// The torsion profiles are their walls (wall i is hi long and ti thick) put
// together as the profile they stand for, each wall a rectangle of its own:
//   torsion-l         wall 1 the upright leg (h1 high, t1 wide) at the left,
//                     wall 2 the leg along the bottom, from the upright's
//                     face to the right (h2 long, t2 high).
//   torsion-u         wall 1 the upper flange and wall 3 the lower flange,
//                     both from the web's outer face to the right; wall 2
//                     the web at the left between them (opening to the right,
//                     as the manual's sketch of the walls shows it).
//   torsion-t         wall 1 the flange along the top, wall 2 the web
//                     hanging from its middle.
//   torsion-i,        wall 1 the upper flange, wall 2 the web between the
//   torsion-ipb       flanges, wall 3 the lower flange, centred on one
//                     another.
//   torsion-kreuz     wall 1 lying (h1 along y), wall 2 upright (h2 along z),
//                     crossing at their middles.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/shapes.hpp"

namespace korvan {

// A point of the section [mm]: y to the right, z upward.
struct SectionPoint {
  double y = 0;
  double z = 0;
};

// An axis-parallel rectangle [mm], from (y0, z0) to (y1, z1), y0 <= y1 and
// z0 <= z1.
struct SectionRectangle {
  double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
};

// A circle [mm] by its centre and its diameter.
struct SectionCircle {
  SectionPoint centre;
  double diameter = 0;
};

// One rectangle of the section with its name: "web", "crossbar", "upper
// flange", or for a torsion profile "wall 1 (upper flange)". The walls of the
// cross overlap where they cross; the other parts do not overlap.
struct SectionPart {
  std::string_view name;
  SectionRectangle area;
};

// Which coordinate a measured distance runs along.
enum class MeasureDirection { along_y, along_z };

// The side of the section where a drawing puts the dimension line: below
// (smaller z), above, left (smaller y), right.
enum class MeasureSide { below, above, left, right };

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

enum class OutlineStatus {
  drawable,
  wrong_count,   // not the shape's number of dimensions
  not_finite,    // a dimension is an infinity or not a number
  not_positive,  // a dimension is 0 or negative
  inconsistent,  // the dimensions describe no real section (the tube's d >= D, the box's 2t > b)
};

struct SectionOutline {
  OutlineStatus status = OutlineStatus::drawable;
  // Why the section cannot be drawn, one line in English naming the
  // dimension and its value ("h = -5 is not greater than 0"); empty when it
  // can.
  std::string reason;

  // Everything below is empty (or 0) unless status is drawable.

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

// The geometry of a section from its dimensions, in the shape's order. A
// dimension that may be left out (the trapezoid's e) takes no part. The
// section can be drawn when every other dimension is finite and greater than
// 0 and they describe a real section; otherwise status and reason say why.
//
// minimum_part [mm of the section]: every part of the drawn geometry that is
// thinner than this (a dimension, the tube's wall and hole, the box's walls
// and opening, the step from the crossbar up to the webs) is drawn this
// thick instead, and thickened is set. The outer sizes keep their value
// where they can (the tube's D, the box's b and h, the webs' H); the parts
// inside them give way. The measures keep the given values. 0 draws
// everything as given.
[[nodiscard]] SectionOutline section_outline(const Shape& shape, std::span<const float> dimensions,
                                             double minimum_part = 0);

}  // namespace korvan
