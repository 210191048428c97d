// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rectangle and box: the record of each shape of the family, with its names,
// dimensions, results and calculation, its geometry rules, its outline and
// how its keys grow for sizing. The formulas are those of
// korvan/sections.hpp, in rectangle_box.cpp with the calculations over arrays
// and the outline builders.
#pragma once

#include <string_view>

#include "shapes/record.hpp"

namespace korvan::shape_records {

ResultValues rectangle(Dims d);
ResultValues box(Dims d);
void build_rectangle(OutlineBuilder& c);
void build_box(OutlineBuilder& c);

inline constexpr DimensionInfo RECTANGLE_DIMS[] = {{"b", "width"}, {"h", "height"}};
inline constexpr DimensionInfo BOX_DIMS[] = {
    {"b", "outer width"}, {"h", "outer height"}, {"t", "wall thickness, all round"}};

inline constexpr ResultInfo RECTANGLE_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"}, {"IBz", "IBz", "mm^4", "IBz = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\n"},   {"WBz", "WBz", "mm^3", "WBz = %.4e[mm^3]\n"},
    {"It", "It", "mm^4", "\nIt = %.4e[mm^4]\n"},    {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
inline constexpr ResultInfo BOX_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},      {"Iz", "Iz", "mm^4", "Iz = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"}, {"Wz", "W um z", "mm^3", "W um z = %.4e[mm^3]\n"},
    {"It", "It", "mm^4", "It = %.4e[mm^4]\n"},        {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};

// A wall thickness of 2*t equal to the width would leave no opening, so the
// rules are strict.
inline constexpr GeometryRule BOX_RULES[] = {
    {"2*t < b", "the two side walls together must be thinner than the outer width", {"t", "b"},
     [](Dims d) { return 2.0 * d[2] < d[0]; }},
    {"2*t < h", "the top and bottom walls together must be thinner than the outer height",
     {"t", "h"}, [](Dims d) { return 2.0 * d[2] < d[1]; }},
};

// The rectangle's torsion values take the stored coefficients of the side
// ratio.
inline constexpr std::string_view RECTANGLE_GROWTH[] = {"++", "++", "+r", "r+", "rr", "rr"};
// The box: the outer rectangle less the opening, which grows with b and h
// too; a thicker wall only shrinks the opening. Its torsion values take
// (b - t)^2 (h - t)^2 t: a thicker wall adds material but shrinks the
// enclosed area.
inline constexpr std::string_view BOX_GROWTH[] = {"rr+", "rr+", "rr+", "rr+", "rr~", "++~"};

inline constexpr Shape RECTANGLE{
    .name = "rechteck", .alias = "rectangle", .family = Family::rectangle_and_box,
    .description = "solid rectangle, torsion by the Saint-Venant series", .dimensions = RECTANGLE_DIMS,
    .results = RECTANGLE_RESULTS, .calculate = rectangle, .rules = {}, .outline = build_rectangle,
    .growth = RECTANGLE_GROWTH, .material = "++"};
inline constexpr Shape BOX{
    .name = "kastenprofil", .alias = "box", .family = Family::rectangle_and_box,
    .description = "rectangular hollow section, one wall thickness", .dimensions = BOX_DIMS,
    .results = BOX_RESULTS, .calculate = box, .rules = BOX_RULES, .outline = build_box,
    .growth = BOX_GROWTH, .material = "+++"};

}  // namespace korvan::shape_records
