// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// L, U, T, I and cross profiles in bending: the record of each shape of the
// family, with its names, dimensions, results and calculation, its geometry
// rules, its outline and how its keys grow for sizing. The formulas are those
// of korvan/sections.hpp, in bending_profiles.cpp with the calculations over
// arrays and the outline builders.
#pragma once

#include <string_view>

#include "shapes/record.hpp"

namespace korvan::shape_records {

ResultValues l_profile(Dims d);
ResultValues u_profile(Dims d);
ResultValues t_profile(Dims d);
ResultValues i_profile(Dims d);
ResultValues cross_profile(Dims d);
void build_l_profile(OutlineBuilder& c);
void build_u_profile(OutlineBuilder& c);
void build_t_profile(OutlineBuilder& c);
void build_i_profile(OutlineBuilder& c);
void build_cross_profile(OutlineBuilder& c);

inline constexpr DimensionInfo L_DIMS[] = {{"B", "web width"},
                                           {"b", "crossbar width beside the web"},
                                           {"H", "total height"},
                                           {"h", "crossbar height"}};
inline constexpr DimensionInfo U_DIMS[] = {{"B1", "width of the left web"},
                                           {"B2", "width of the right web"},
                                           {"b", "crossbar width between the webs"},
                                           {"H", "total height"},
                                           {"h", "crossbar height"}};
inline constexpr DimensionInfo T_DIMS[] = {{"B", "web width"},
                                           {"b1", "crossbar width left of the web"},
                                           {"b2", "crossbar width right of the web"},
                                           {"H", "total height"},
                                           {"h", "crossbar height"}};
inline constexpr DimensionInfo I_DIMS[] = {{"h2", "web height between the flanges"},
                                           {"t2", "web thickness"},
                                           {"h1", "flange width"},
                                           {"t1", "flange thickness"}};
inline constexpr DimensionInfo CROSS_DIMS[] = {{"H", "height of the upright web"},
                                               {"B", "thickness of the upright web"},
                                               {"h1", "height of each arm"},
                                               {"b1", "width of each arm beside the web"}};

inline constexpr ResultInfo COMPOSITE_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"WB1y", "WB1y", "mm^3", "WB1y = %.4e[mm^3]\n"},
    {"WB2y", "WB2y", "mm^3", "WB2y = %.4e[mm^3]\n"},
};
inline constexpr ResultInfo DOUBLY_SYMMETRIC_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"IBz", "IBz", "mm^4", "IBz = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\n"},
    {"WBz", "WBz", "mm^3", "WBz = %.4e[mm^3]\n"},
};

// An equal crossbar would leave no web above it, so that rule is strict; a
// web as wide as the flanges (or arms as high as the web) still makes a
// section, a plain rectangle, so those are not.
inline constexpr GeometryRule L_RULES[] = {
    {"h < H", "the crossbar must be lower than the total height", {"h", "H"},
     [](Dims d) { return d[3] < d[2]; }},
};
inline constexpr GeometryRule U_T_RULES[] = {
    {"h < H", "the crossbar must be lower than the total height", {"h", "H"},
     [](Dims d) { return d[4] < d[3]; }},
};
inline constexpr GeometryRule I_RULES[] = {
    {"t2 <= h1", "the web must be no thicker than the flanges are wide", {"t2", "h1"},
     [](Dims d) { return d[1] <= d[2]; }},
};
inline constexpr GeometryRule CROSS_RULES[] = {
    {"h1 <= H", "the arms must be no higher than the web", {"h1", "H"},
     [](Dims d) { return d[2] <= d[0]; }},
};

// L, U and T: every dimension adds material, so IBy grows, less the
// parallel-axis term of the centroid; the moduli divide by the distance of
// a fibre from the centroid, which moves with the heights: WB1y with the
// crossbar's height, WB2y with both heights.
inline constexpr std::string_view L_GROWTH[] = {"rrrr", "rrr~", "rr~~"};
inline constexpr std::string_view U_T_GROWTH[] = {"rrrrr", "rrrr~", "rrr~~"};
// I: the moments are sums of growing terms; WBy divides by h2/2 + t1, WBz
// by h1/2, and the web's share of IBz falls as the flanges widen. Cross:
// WBy divides by half the web's height, WBz by half the whole width, and
// the arms' or the web's share falls.
inline constexpr std::string_view I_GROWTH[] = {"++++", "++++", "r++r", "++~+"};
inline constexpr std::string_view CROSS_GROWTH[] = {"++++", "++++", "~+++", "+r+~"};

inline constexpr Family BENDING = Family::bending_profiles;

inline constexpr Shape L_PROFILE{
    .name = "l-profil", .alias = "l-profile", .family = BENDING, .description = "L profile in bending about y",
    .dimensions = L_DIMS, .results = COMPOSITE_RESULTS, .calculate = l_profile, .rules = L_RULES,
    .outline = build_l_profile, .growth = L_GROWTH, .material = "++++"};
inline constexpr Shape U_PROFILE{
    .name = "u-profil", .alias = "u-profile", .family = BENDING, .description = "U profile in bending about y",
    .dimensions = U_DIMS, .results = COMPOSITE_RESULTS, .calculate = u_profile, .rules = U_T_RULES,
    .outline = build_u_profile, .growth = U_T_GROWTH, .material = "+++++"};
inline constexpr Shape T_PROFILE{
    .name = "t-profil", .alias = "t-profile", .family = BENDING, .description = "T profile in bending about y",
    .dimensions = T_DIMS, .results = COMPOSITE_RESULTS, .calculate = t_profile, .rules = U_T_RULES,
    .outline = build_t_profile, .growth = U_T_GROWTH, .material = "+++++"};
inline constexpr Shape I_PROFILE{
    .name = "i-profil", .alias = "i-profile", .family = BENDING, .description = "I profile in bending",
    .dimensions = I_DIMS, .results = DOUBLY_SYMMETRIC_RESULTS, .calculate = i_profile, .rules = I_RULES,
    .outline = build_i_profile, .growth = I_GROWTH, .material = "++++"};
inline constexpr Shape CROSS_PROFILE{
    .name = "kreuz-profil", .alias = "cross-profile", .family = BENDING, .description = "cross profile in bending",
    .dimensions = CROSS_DIMS, .results = DOUBLY_SYMMETRIC_RESULTS, .calculate = cross_profile,
    .rules = CROSS_RULES, .outline = build_cross_profile, .growth = CROSS_GROWTH, .material = "++++"};

}  // namespace korvan::shape_records
