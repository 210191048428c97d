// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How a shape's record describes its outline: for every shape of the table
// of shapes (korvan/shapes.hpp) and its dimensions, the record's outline
// function tells an OutlineBuilder the solid regions and the openings, the
// rectangles the section is made of, where each dimension lies, and which
// parts give way when a client draws thin parts thicker. korvan's exact
// region (korvan/region.hpp: shape_region) is one builder, the drawing's
// sheet another. Pure geometry: no input or output.
//
// Coordinates are in millimetres [mm] of the section, in the orientation of
// the manual's sketches: y to the right, z upward, the origin at the lower
// left corner of the section's bounding box (so every point has y >= 0 and
// z >= 0) once the builder has moved it there. The values are doubles
// computed from the single-precision dimensions.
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
#include <utility>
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

// Which coordinate a measured distance runs along.
enum class MeasureDirection { along_y, along_z };

// The side of the section where a drawing puts the dimension line: below
// (smaller z), above, left (smaller y), right.
enum class MeasureSide { below, above, left, right };

// Why a section cannot be outlined.
enum class OutlineFault {
  wrong_count,   // not the shape's number of dimensions
  not_finite,    // a dimension is an infinity or not a number
  not_positive,  // a dimension is 0 or negative
  inconsistent,  // the dimensions describe no real section (the tube's d >= D, the box's 2t > b)
};

struct OutlineProblem {
  OutlineFault fault = OutlineFault::inconsistent;
  // One line in English naming the dimension and its value ("h = -5 is not
  // greater than 0").
  std::string message;
};

// What a shape's record builds its outline with. The given dimensions are
// the builder's; the sizes the record draws go through drawn, holding,
// inner and web_and_crossbar, which give them back as given unless a
// client draws thin parts thicker (then the outer sizes keep their value
// where they can and the parts inside them give way). solid and opening take
// the outline itself; part, measure and fibre_distances say what a drawing
// labels, and do nothing unless a client wants them.
class OutlineBuilder {
 public:
  OutlineBuilder(const Shape& shape, std::span<const float> given) noexcept : shape_(&shape), given_(given) {}
  OutlineBuilder(const OutlineBuilder&) = delete;
  OutlineBuilder& operator=(const OutlineBuilder&) = delete;
  OutlineBuilder(OutlineBuilder&&) = delete;
  OutlineBuilder& operator=(OutlineBuilder&&) = delete;
  virtual ~OutlineBuilder() = default;

  // The given dimension i, in double precision and as given.
  [[nodiscard]] double given(std::size_t i) const { return given_[i]; }
  [[nodiscard]] float given_single(std::size_t i) const { return given_[i]; }
  // Dimension i as drawn.
  double drawn(std::size_t i) { return at_least(given(i)); }

  // A part of size x as drawn.
  virtual double at_least(double x) { return x; }
  // An outer size that holds this many parts.
  virtual double holding(double x, int /*parts*/) { return x; }
  // An inner part, at most what the parts around it leave (high).
  virtual double inner(double x, double /*high*/) { return x; }
  // The heights of the webs (H) and of the crossbar (h) on one base edge.
  virtual std::pair<double, double> web_and_crossbar(double H, double h) { return {H, h}; }
  // The least thickness a part is drawn with: 0 when drawn as given.
  [[nodiscard]] virtual double minimum() const { return 0; }

  virtual void solid(std::vector<SectionPoint> polygon) = 0;
  virtual void opening(std::vector<SectionPoint> polygon) = 0;
  virtual void solid_circle(SectionCircle circle) = 0;
  virtual void opening_circle(SectionCircle circle) = 0;

  // One rectangle of the section with its name: "web", "crossbar", "upper
  // flange", or for a torsion profile "wall 1 (upper flange)". The walls of
  // the cross overlap where they cross; the other parts do not overlap. The
  // circle, tube, triangle and trapezoid have none; the box's one part is
  // its outer rectangle. Its size counts for the bounding box even where
  // double precision cannot hold it in the outline beside a part some 1e16
  // times larger.
  virtual void part(std::string_view name, const SectionRectangle& area) = 0;
  // Dimension i lies between from and to along direction; its line goes on
  // that side.
  virtual void measure(std::size_t /*i*/, SectionPoint /*from*/, SectionPoint /*to*/,
                       MeasureDirection /*direction*/, MeasureSide /*side*/) {}
  // The L, U and T profiles' fibre distances, e1 (the base edge to the
  // centroid) and e2 (the centroid to the free ends of the webs, H the
  // drawn height of the webs), as composite_bending stores them for the
  // given dimensions.
  virtual void fibre_distances(float /*e1*/, float /*e2*/, double /*H*/) {}

  // "h = -5": dimension i by its name and given value (the shortest text
  // that reads back to it).
  [[nodiscard]] std::string named(std::size_t i) const;
  // The dimensions describe no section, for this reason (one line, naming
  // the dimensions by named); the record's outline then returns without
  // building anything.
  void refuse(std::string reason) { refusal_ = std::move(reason); }
  [[nodiscard]] const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  const Shape* shape_;
  std::span<const float> given_;
  std::optional<std::string> refusal_;
};

// The shape's outline from its dimensions, in the shape's order, told to
// builder (a builder made for these dimensions). A dimension that may be
// left out (the trapezoid's e) takes no part. Nothing when the section can
// be drawn: every other dimension is finite and greater than 0 and they
// describe a real section; otherwise the first problem, the dimensions
// checked in the shape's order, and builder has been told nothing.
[[nodiscard]] std::optional<OutlineProblem> build_outline(const Shape& shape, std::span<const float> dimensions,
                                                          OutlineBuilder& builder);

}  // namespace korvan
