// A sheet of one section as an SVG document: the section to scale with its
// dimensions, its centroid and axes, the title and the results.
#pragma once

#include <span>
#include <string>

#include "korvan/shapes.hpp"

namespace korvan::drawing {

// One SVG 1.1 document (UTF-8, an A4 page in landscape, sizes in mm, no
// scripts, no external files or fonts, text in the generic "sans-serif"),
// the same bytes for the same input.
//
// shape: a shape of the table; dimensions: its dimensions in the shape's
// order [mm], as given (the values of the labels); results: the results of
// korvan::compute for them, in the shape's result order, shown as the
// dialogue shows them (korvan::format_e4), any value, infinities and
// not-a-number included.
//
// The sheet shows the section in the orientation of the manual's sketches,
// at one scale of the series 1 : 1, 1 : 2, 1 : 2.5, 1 : 5, 1 : 10, ... and
// 2 : 1, 5 : 1, 10 : 1, ..., the largest at which it and its dimensions fit
// the drawing area; a part thinner than 1 mm on paper is drawn 1 mm thick,
// and the sheet then says "Not to scale". Where the dimensions describe no
// section (a dimension not finite or not greater than 0, a tube whose d is
// not less than D, a box whose walls are wider than the box, the wrong
// number of dimensions), the sheet shows the results and a note that says
// why instead of the drawing.
[[nodiscard]] std::string section_svg(const korvan::Shape& shape, std::span<const float> dimensions,
                                      const korvan::ResultValues& results);

}  // namespace korvan::drawing
