// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// How each result of korvan's shapes changes as one of its dimensions grows,
// the others fixed and within the geometry rules. Every entry was derived
// from the formula and is held against the computed values by the tests.
#include <optional>
#include <cstddef>
#include <span>
#include <string_view>

#include "korvan/sizing.hpp"

namespace korvan {

namespace {

// One string per result, in the shape's result order; one letter per
// dimension, in the shape's dimension order:
//   + rising, - falling: exactly (every operation moves the same way);
//   r rising, f falling: up to the wobble of sizing_tolerance;
//   = constant; ~ may rise and fall.
struct ShapeGrowth {
  std::string_view shape;
  std::span<const std::string_view> results;
};

// Solid sections: the moments are products of growing dimensions; a
// modulus divides a moment by its lever arm, which grows with it. The
// tube's inner diameter takes material away.
constexpr std::string_view CIRCLE[] = {"+", "r", "+", "r"};
constexpr std::string_view TUBE[] = {"+-", "r-", "+-", "r-"};
// The rectangle's torsion values take the stored coefficients of the side
// ratio.
constexpr std::string_view RECTANGLE[] = {"++", "++", "+r", "r+", "rr", "rr"};
// The box: the outer rectangle less the opening, which grows with b and h
// too; a thicker wall only shrinks the opening. Its torsion values take
// (b - t)^2 (h - t)^2 t: a thicker wall adds material but shrinks the
// enclosed area.
constexpr std::string_view BOX[] = {"rr+", "rr+", "rr+", "rr+", "rr~", "++~"};
// The triangle's torsion values are those of the equilateral triangle of
// side b: h takes no part.
constexpr std::string_view TRIANGLE[] = {"++", "++", "++", "++", "+=", "+="};
// The trapezoid: the width term over b1 + b2; its e is in no result.
constexpr std::string_view TRAPEZOID[] = {"rr+=", "rr+="};
// L, U and T: every dimension adds material, so IBy grows, less the
// parallel-axis term of the centroid; the moduli divide by the distance of
// a fibre from the centroid, which moves with the heights: WB1y with the
// crossbar's height, WB2y with both heights.
constexpr std::string_view L_PROFILE[] = {"rrrr", "rrr~", "rr~~"};
constexpr std::string_view U_T_PROFILE[] = {"rrrrr", "rrrr~", "rrr~~"};
// I: the moments are sums of growing terms; WBy divides by h2/2 + t1, WBz
// by h1/2, and the web's share of IBz falls as the flanges widen. Cross:
// WBy divides by half the web's height, WBz by half the whole width, and
// the arms' or the web's share falls.
constexpr std::string_view I_PROFILE[] = {"++++", "++++", "r++r", "++~+"};
constexpr std::string_view CROSS_PROFILE[] = {"++++", "++++", "~+++", "+r+~"};
// Thin-walled profiles: It sums h t^3 over the walls; tmax is the thickest
// wall; Wt = It / tmax falls where a wall becomes the thickest.
constexpr std::string_view TWO_WALLS[] = {"++++", "=+=+", "+~+~"};
constexpr std::string_view THREE_WALLS[] = {"++++++", "=+=+=+", "+~+~+~"};

constexpr ShapeGrowth GROWTH[] = {
    {"kreis", CIRCLE},           {"rohr", TUBE},
    {"rechteck", RECTANGLE},     {"kastenprofil", BOX},
    {"dreieck", TRIANGLE},       {"trapez", TRAPEZOID},
    {"l-profil", L_PROFILE},     {"u-profil", U_T_PROFILE},
    {"t-profil", U_T_PROFILE},   {"i-profil", I_PROFILE},
    {"kreuz-profil", CROSS_PROFILE}, {"torsion-l", TWO_WALLS},
    {"torsion-u", THREE_WALLS},  {"torsion-t", TWO_WALLS},
    {"torsion-i", THREE_WALLS},  {"torsion-ipb", THREE_WALLS},
    {"torsion-kreuz", TWO_WALLS},
};

KeyGrowth growth_of(char letter) noexcept {
  switch (letter) {
    case '+': return {Growth::rising, 0};
    case '-': return {Growth::falling, 0};
    case 'r': return {Growth::rising, sizing_tolerance};
    case 'f': return {Growth::falling, sizing_tolerance};
    case '=': return {Growth::constant, 0};
    default: return {Growth::unknown, 0};
  }
}

}  // namespace

std::optional<std::size_t> KeyEvaluator::key_index(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < key_count(); ++i) {
    if (key(i) == name) return i;
  }
  return std::nullopt;
}

std::size_t ShapeResultsEvaluator::key_count() const noexcept { return shape_->results.size(); }

std::string_view ShapeResultsEvaluator::key(std::size_t index) const noexcept {
  return shape_->results[index].key;
}

KeyGrowth ShapeResultsEvaluator::growth(std::size_t index, std::size_t dimension) const noexcept {
  for (const ShapeGrowth& g : GROWTH) {
    if (g.shape != shape_->name) continue;
    if (index >= g.results.size() || dimension >= g.results[index].size()) return {};
    return growth_of(g.results[index][dimension]);
  }
  return {};
}

void ShapeResultsEvaluator::evaluate(std::span<const float> dimensions, std::span<float> values) const {
  const ResultValues r = compute(*shape_, dimensions);
  for (std::size_t i = 0; i < r.count && i < values.size(); ++i) values[i] = r[i];
}

}  // namespace korvan
