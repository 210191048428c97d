// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Thin-walled profiles in torsion: the record of each shape of the family,
// with its names, dimensions, results and calculation, its geometry rules,
// its outline and how its keys grow for sizing. The formulas are those of
// korvan/sections.hpp, in thin_walled_torsion.cpp with the calculations over
// arrays and the outline builders.
#pragma once

#include <string_view>

#include "shapes/record.hpp"

namespace korvan::shape_records {

ResultValues torsion_l(Dims d);
ResultValues torsion_u(Dims d);
ResultValues torsion_t(Dims d);
ResultValues torsion_i(Dims d);
ResultValues torsion_ipb(Dims d);
ResultValues torsion_cross(Dims d);
// The builders address dimensions by their index in the same lists, so reordering a list changes
// what is drawn and measured.
void build_torsion_l(OutlineBuilder& c);
void build_torsion_u(OutlineBuilder& c);
void build_torsion_t(OutlineBuilder& c);
// I and IPB profiles alike.
void build_torsion_i(OutlineBuilder& c);
void build_torsion_cross(OutlineBuilder& c);

// The position is the meaning: the calculation, the rules, the outline builders and the growth
// letters all count on h1, t1, h2, t2 at 0 to 3.
inline constexpr DimensionInfo TWO_WALLS[] = {{"h1", "length of wall 1"},
                                              {"t1", "thickness of wall 1"},
                                              {"h2", "length of wall 2"},
                                              {"t2", "thickness of wall 2"}};
// Keeps the first four places of TWO_WALLS, which lets WALL_1 and WALL_2 serve both lists. Its
// length of six is what makes the calculation read h3 and t3.
inline constexpr DimensionInfo THREE_WALLS[] = {{"h1", "length of wall 1"},   {"t1", "thickness of wall 1"},
                                                {"h2", "length of wall 2"},   {"t2", "thickness of wall 2"},
                                                {"h3", "length of wall 3"},   {"t3", "thickness of wall 3"}};

// In the order in which the calculation returns its values; the growth texts follow it too. An It
// of 41448 prints as 4.1448e+04.
inline constexpr ResultInfo TORSION_RESULTS[] = {
    {"It", "It", "mm^4", "\nIt =  %.4e[mm^4]\n"},
    {"tmax", "tmax", "mm", "tmax = %.4e[mm]\n"},
    {"Wt", "Wt", "mm^3", "Wt =  %.4e[mm^3]\n"},
};

// Strict, so a wall as thick as it is long fails.
inline constexpr GeometryRule WALL_1 = {"t1 < h1", "wall 1 must be thinner than it is long", {"t1", "h1"},
                                        [](Dims d) { return d[1] < d[0]; }};
inline constexpr GeometryRule WALL_2 = {"t2 < h2", "wall 2 must be thinner than it is long", {"t2", "h2"},
                                        [](Dims d) { return d[3] < d[2]; }};
// Reads places 4 and 5, so it belongs only with the six dimensions of THREE_WALLS.
inline constexpr GeometryRule WALL_3 = {"t3 < h3", "wall 3 must be thinner than it is long", {"t3", "h3"},
                                        [](Dims d) { return d[5] < d[4]; }};
inline constexpr GeometryRule TWO_WALL_RULES[] = {WALL_1, WALL_2};
inline constexpr GeometryRule THREE_WALL_RULES[] = {WALL_1, WALL_2, WALL_3};

// It sums h t^3 over the walls; tmax is the thickest wall; Wt = It / tmax
// falls where a wall becomes the thickest.
inline constexpr std::string_view TWO_WALL_GROWTH[] = {"++++", "=+=+", "+~+~"};
// One text per result, one letter per dimension. Wt can fall: walls 100 x 10 and 20 x 10 give
// 120000 / 10 = 12000 before the factor eta / 3, but with t2 = 11 it is 126620 / 11, about 11511.
// In the tmax text, a wall thinner than the thickest can grow without changing tmax.
inline constexpr std::string_view THREE_WALL_GROWTH[] = {"++++++", "=+=+=+", "+~+~+~"};

inline constexpr Family TORSION = Family::thin_walled_torsion;

// Name and alias may be equal: the table compares a record's names only with those of earlier
// records.
inline constexpr Shape TORSION_L{
    .name = "torsion-l", .alias = "torsion-l", .family = TORSION,
    .description = "thin-walled L profile in torsion, 2 walls", .dimensions = TWO_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_l, .rules = TWO_WALL_RULES, .outline = build_torsion_l,
    .growth = TWO_WALL_GROWTH, .material = "++++"};
// A three-wall record takes its dimensions, rules and growth texts from the three-wall set
// together, with six material letters.
inline constexpr Shape TORSION_U{
    .name = "torsion-u", .alias = "torsion-u", .family = TORSION,
    .description = "thin-walled U profile in torsion, 3 walls", .dimensions = THREE_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_u, .rules = THREE_WALL_RULES, .outline = build_torsion_u,
    .growth = THREE_WALL_GROWTH, .material = "++++++"};
// Shares every list with the L profile; only the shape factor, through torsion_t, and the outline
// set it apart.
inline constexpr Shape TORSION_T{
    .name = "torsion-t", .alias = "torsion-t", .family = TORSION,
    .description = "thin-walled T profile in torsion, 2 walls", .dimensions = TWO_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_t, .rules = TWO_WALL_RULES, .outline = build_torsion_t,
    .growth = TWO_WALL_GROWTH, .material = "++++"};
inline constexpr Shape TORSION_I{
    .name = "torsion-i", .alias = "torsion-i", .family = TORSION,
    .description = "thin-walled I profile in torsion, 3 walls", .dimensions = THREE_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_i, .rules = THREE_WALL_RULES, .outline = build_torsion_i,
    .growth = THREE_WALL_GROWTH, .material = "++++++"};
inline constexpr Shape TORSION_IPB{
    .name = "torsion-ipb", .alias = "torsion-ipb", .family = TORSION,
    .description = "thin-walled wide-flange I (IPB) profile in torsion, 3 walls", .dimensions = THREE_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_ipb, .rules = THREE_WALL_RULES,
    .outline = build_torsion_i, .growth = THREE_WALL_GROWTH, .material = "++++++"};
// Here name and alias differ, and find_shape accepts either.
inline constexpr Shape TORSION_CROSS{
    .name = "torsion-kreuz", .alias = "torsion-cross", .family = TORSION,
    .description = "thin-walled cross profile in torsion, 2 walls", .dimensions = TWO_WALLS,
    .results = TORSION_RESULTS, .calculate = torsion_cross, .rules = TWO_WALL_RULES,
    .outline = build_torsion_cross, .growth = TWO_WALL_GROWTH, .material = "++++"};

}  // namespace korvan::shape_records
