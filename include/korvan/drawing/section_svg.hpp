// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A sheet of one section as an SVG document: the section to scale with its
// dimensions, its centroid and axes, the title, the results and the
// section's properties. Two kinds of sheet: one of korvan's shapes by its
// dimensions, and one of any region (a polygon typed by its corners, a
// rolled section of the catalogue with its fillets).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/drawing/section_outline.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/torsion.hpp"

namespace korvan::drawing {

// Every sheet is one SVG 1.1 document (UTF-8, an A4 page in landscape, sizes
// in mm, no scripts, no external files or fonts, text in the generic
// "sans-serif"), the same bytes for the same input.
//
// The sheet shows the section in the orientation of the manual's sketches,
// at one scale of the series 1 : 1, 1 : 2, 1 : 2.5, 1 : 5, 1 : 10, ... and
// 2 : 1, 5 : 1, 10 : 1, ..., the largest at which it and its dimensions fit
// the drawing area, with its centroid S, the axes y and z through it, and,
// where the principal axes are turned from them (alpha neither 0 nor 90),
// the principal axes 1 and 2. The panel beside lists the results, the
// "Properties" (every property of korvan/region.hpp with its key, its value
// as korvan shows results, korvan::format_e4 of the value rounded once to
// single precision, and its unit), the dimensions and the scale.

// The sheet of a shape. shape: a shape of the table; dimensions: its
// dimensions in the shape's order [mm], as given (the values of the labels);
// results: the results of korvan::compute for them, in the shape's result
// order, shown as the dialogue shows them (korvan::format_e4), any value,
// infinities and not-a-number included. The properties are those of the
// shape's outline at its true size (korvan::shape_region), with G for this
// density [kg/m^3].
//
// A part thinner than 1 mm on paper is drawn 1 mm thick, and the sheet then
// says "Not to scale". Where the dimensions describe no section (a dimension
// not finite or not greater than 0, a tube whose d is not less than D, a box
// whose walls are wider than the box, the wrong number of dimensions), the
// sheet shows the results and a note that says why instead of the drawing,
// and no properties.
[[nodiscard]] std::string section_svg(const korvan::Shape& shape, std::span<const float> dimensions,
                                      const korvan::ResultValues& results, double density = steel_density);

// A section's torsion by finite elements, for its sheet: the values of
// korvan::region_torsion_mesh for the region drawn (for a shape:
// korvan::shape_region of its dimensions) and the mesh they come from. The
// sheet marks the shear centre M (y_m, z_m from the lower left corner of the
// section's bounding box, as the centroid's), draws the mesh's triangles in
// thin lines over the section's fill, and lists J, W_t, y_m, z_m and I_w in
// a block "Torsion (finite elements)" with the number of triangles.
struct SheetTorsion {
  TorsionProperties values;
  TorsionMesh mesh;
};

// The sheet of a shape with its torsion by finite elements. Where a thin
// part is drawn thicker than it is, the mesh is not drawn (it would not fit
// the drawing); the shear centre and the values are.
[[nodiscard]] std::string section_svg(const korvan::Shape& shape, std::span<const float> dimensions,
                                      const korvan::ResultValues& results, double density,
                                      const SheetTorsion& torsion);

// A line of the panel's results: a key, a value shown as korvan shows
// results (rounded once to single precision, korvan::format_e4) and its
// unit: {"I_t", 1.69e5, "mm^4"}.
struct SheetResult {
  std::string key;
  double value = 0;
  std::string unit;
};

// A dimension in the panel's list: "h = 200" (the value as its shortest
// text) and a line of description below it.
struct SheetDimension {
  std::string name;
  float value = 0;
  std::string description;
};

// What a region's sheet shows.
struct RegionSheet {
  std::string title;        // the sheet's title: "IPE 200", "polygon"
  std::string description;  // one line below it
  // The section [mm], anywhere in the plane: y to the right, z upward.
  Region region;
  // Dimension lines, in the region's coordinates. A measure with a
  // dimension index is labelled with its value's shortest text ("h = 200"),
  // one without with five significant digits. The names must outlive the
  // call.
  std::vector<SectionMeasure> measures;
  // The panel's list of dimensions, in this order; none: no list.
  std::vector<SheetDimension> dimensions;
  // The panel's results, shown before the properties (a rolled section's
  // I_t and I_w); none: no results block.
  std::vector<SheetResult> results;
  // For G [kg/m^3].
  double density = steel_density;
  // The region's properties where the caller has them already
  // (korvan::region_properties of this region and density, after
  // korvan::region_problem found nothing): the sheet takes them and the
  // region as checked. Without them it checks the region and computes them.
  std::optional<SectionProperties> properties;
  // Its torsion by finite elements, where the sheet shows it (see
  // SheetTorsion).
  std::optional<SheetTorsion> torsion;
};

// The sheet of a region, drawn to scale (no part is thickened), its arcs as
// arcs, its openings as holes. A region that korvan::region_problem rejects
// is not drawn: the sheet says why, with no properties.
[[nodiscard]] std::string region_svg(const RegionSheet& sheet);

// The sheet of a rolled section of the catalogue, for region_svg: its
// designation as the title, its series' description, its exact outline with
// every fillet and toe radius, dimension lines for h, b, tw, tf and r (an
// angle: h, b, t and r, the root radius along its leg's face), the list of
// its dimensions (r2 too where it has one), its torsion constants I_t and
// I_w as results, and its properties with G for this density [kg/m^3].
[[nodiscard]] RegionSheet rolled_section_sheet(const RolledSection& section, double density = steel_density);

// Dimension lines of a region's overall width "b" (below) and height "h" (to
// the left), for a section that has no dimensions of its own (a polygon).
// Labelled with five significant digits.
[[nodiscard]] std::vector<SectionMeasure> overall_measures(const Region& region);

}  // namespace korvan::drawing
