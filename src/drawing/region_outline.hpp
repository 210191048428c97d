// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A region of the geometry engine on the sheet: its bounding box, arcs
// included, and its boundary as SVG path data, the arcs as SVG arcs.
#pragma once

#include <string>
#include <vector>

#include "drawing/dimension_layout.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"

namespace korvan::drawing {

// The points of the region's boundary that its bounding box can touch: every
// corner, and for each arc the points of its circle farthest left, right,
// down and up that lie on the arc.
[[nodiscard]] std::vector<SectionPoint> boundary_extremes(const Region& region);

// An arc of a region's boundary: its ends, in the ring's direction, and its
// radius [mm of the section].
struct BoundaryArc {
  SectionPoint from, to;
  double radius = 0;
};

// Every arc of the region's rings, the solids first, in the rings' order.
[[nodiscard]] std::vector<BoundaryArc> boundary_arcs(const Region& region);

// The smallest box round every ring of the region [mm of the section], the
// box of boundary_extremes. All zero for a region without corners.
[[nodiscard]] SectionRectangle region_bounds(const Region& region);

// Every ring, the solids first, as one subpath "M... Z" each, separated by
// blanks: a straight edge " L" to its end (the last one left to the "Z"), an
// arc " A" with its radius, its large-arc flag (more than a half circle) and
// its sweep flag (a counter-clockwise arc of the section is one on paper
// too, SVG's sweep 0). Filled with the even-odd rule, the openings are holes
// whichever way their rings run. Empty for a region without rings.
[[nodiscard]] std::string region_path(const Region& region, const SectionOnPaper& paper);

}  // namespace korvan::drawing
