// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Circle and tube: the record of each shape of the family, with its names,
// dimensions, results and calculation, its geometry rules, its outline and
// how its keys grow for sizing. The formulas are those of
// korvan/sections.hpp, in circle_tube.cpp with the calculations over arrays
// and the outline builders.
#pragma once

#include <string_view>

#include "shapes/record.hpp"

namespace korvan::shape_records {

ResultValues circle(Dims d);
ResultValues tube(Dims d);
void build_circle(OutlineBuilder& c);
void build_tube(OutlineBuilder& c);

inline constexpr DimensionInfo CIRCLE_DIMS[] = {{"d", "diameter"}};
inline constexpr DimensionInfo TUBE_DIMS[] = {{"D", "outer diameter"}, {"d", "inner diameter"}};

inline constexpr ResultInfo ROUND_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\ngleiches fuer z\n"},
    {"It", "It", "mm^4", "\nIt = %.4e[mm^4]\n"},
    {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};

inline constexpr GeometryRule TUBE_RULES[] = {
    {"d < D", "the inner diameter must be smaller than the outer diameter", {"d", "D"},
     [](Dims d) { return d[1] < d[0]; }},
};

// The moments are products of growing dimensions; a modulus divides a
// moment by its lever arm, which grows with it. The tube's inner diameter
// takes material away.
inline constexpr std::string_view CIRCLE_GROWTH[] = {"+", "r", "+", "r"};
inline constexpr std::string_view TUBE_GROWTH[] = {"+-", "r-", "+-", "r-"};

inline constexpr Shape CIRCLE{
    .name = "kreis", .alias = "circle", .family = Family::circle_and_tube, .description = "solid circle",
    .dimensions = CIRCLE_DIMS, .results = ROUND_RESULTS, .calculate = circle, .rules = {},
    .outline = build_circle, .growth = CIRCLE_GROWTH, .material = "+"};
inline constexpr Shape TUBE{
    .name = "rohr", .alias = "tube", .family = Family::circle_and_tube, .description = "circular tube",
    .dimensions = TUBE_DIMS, .results = ROUND_RESULTS, .calculate = tube, .rules = TUBE_RULES,
    .outline = build_tube, .growth = TUBE_GROWTH, .material = "+-"};

}  // namespace korvan::shape_records
