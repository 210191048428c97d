// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheet: an A4 page in landscape, in millimetres of paper, y downward.
// The section is drawn in the drawing area at the left, its bounding box
// centred on the area's centre; the title runs along the top, the results,
// the dimensions and the scale stand in the panel at the right.
#pragma once

#include <string_view>

#include "drawing/paper.hpp"

namespace korvan::drawing::sheet {

inline constexpr double width = 297;
inline constexpr double height = 210;
inline constexpr Box frame{5, 5, 292, 205};
inline constexpr Box drawing_area{10, 27, 198, 203};
inline constexpr Point drawing_centre{(drawing_area.x0 + drawing_area.x1) / 2,
                                      (drawing_area.y0 + drawing_area.y1) / 2};
inline constexpr Box panel{206, 28, 288, 203};

// Font sizes [mm].
inline constexpr double title_size = 6;
inline constexpr double heading_size = 4;
inline constexpr double text_size = 3.5;
inline constexpr double note_size = 2.5;

// The thinnest a part of the section is drawn [mm on paper]; a thinner one is
// drawn this thick, and the sheet says it is not to scale.
inline constexpr double minimum_thickness = 1;

// Colours. The section's fill and the centroid's mark have colours of their
// own, used nowhere else on the sheet; so has the text.
inline constexpr std::string_view section_fill = "#9fc5e8";
inline constexpr std::string_view section_edge = "#1c4587";
inline constexpr std::string_view centroid_fill = "#e00000";
inline constexpr std::string_view text_colour = "#000000";
inline constexpr std::string_view line_colour = "#333333";
inline constexpr std::string_view paper_colour = "#ffffff";
// The torsion mesh's lines, a darker blue than the fill and only inside it,
// and the shear centre's mark, a colour of its own.
inline constexpr std::string_view mesh_colour = "#6fa8dc";
inline constexpr std::string_view shear_centre_colour = "#b35900";
// The width of the mesh's lines on paper [mm].
inline constexpr double mesh_line_width = 0.08;

}  // namespace korvan::drawing::sheet
