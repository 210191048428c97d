// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Triangle and trapezoid: the record of each shape of the family, with its
// names, dimensions, results and calculation, its geometry rules, its outline
// and how its keys grow for sizing. The formulas are those of
// korvan/sections.hpp, in triangle_trapezoid.cpp with the calculations over
// arrays and the outline builders.
#pragma once

#include <string_view>

#include "shapes/record.hpp"

namespace korvan::shape_records {

ResultValues triangle(Dims d);
ResultValues trapezoid(Dims d);
void build_triangle(OutlineBuilder& c);
void build_trapezoid(OutlineBuilder& c);

inline constexpr DimensionInfo TRIANGLE_DIMS[] = {{"b", "base width"}, {"h", "height"}};
inline constexpr DimensionInfo TRAPEZOID_DIMS[] = {{"b1", "width of the lower parallel side"},
                                                   {"b2", "width of the upper parallel side"},
                                                   {"h", "height"},
                                                   {"e", "a distance no result depends on", false}};

// The triangle's line of W um z shows no unit.
inline constexpr ResultInfo TRIANGLE_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},      {"Iz", "Iz", "mm^4", "Iz = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"}, {"Wz", "W um z", "mm^3", "W um z = %.4e\n"},
    {"It", "It", "mm^4", "It = %.4e[mm^4]\n"},        {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
inline constexpr ResultInfo TRAPEZOID_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"},
};

// The triangle's torsion values are those of the equilateral triangle of
// side b: h takes no part.
inline constexpr std::string_view TRIANGLE_GROWTH[] = {"++", "++", "++", "++", "+=", "+="};
// The trapezoid: the width term over b1 + b2; its e is in no result.
inline constexpr std::string_view TRAPEZOID_GROWTH[] = {"rr+=", "rr+="};

inline constexpr Shape TRIANGLE{
    .name = "dreieck", .alias = "triangle", .family = Family::triangle_and_trapezoid,
    .description = "isosceles triangle; torsion of the equilateral triangle of side b",
    .dimensions = TRIANGLE_DIMS, .results = TRIANGLE_RESULTS, .calculate = triangle, .rules = {},
    .outline = build_triangle, .growth = TRIANGLE_GROWTH, .material = "++"};
inline constexpr Shape TRAPEZOID{
    .name = "trapez", .alias = "trapezoid", .family = Family::triangle_and_trapezoid,
    .description = "symmetric trapezoid in bending about y", .dimensions = TRAPEZOID_DIMS,
    .results = TRAPEZOID_RESULTS, .calculate = trapezoid, .rules = {}, .outline = build_trapezoid,
    .growth = TRAPEZOID_GROWTH, .material = "+++="};

}  // namespace korvan::shape_records
