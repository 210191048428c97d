// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "shapes/bending_profiles.hpp"

#include <algorithm>
#include <cmath>

#include "korvan/sections.hpp"
#include "precision.hpp"

namespace korvan {

namespace {

// A single-precision value or constant taken into the double-precision
// arithmetic of a formula.
constexpr double wide(float x) noexcept { return x; }

// Single-precision constants of the cross profile.
constexpr float TWO_F = 2.0F;
// One half is exact in binary, so widening it to double changes nothing.
constexpr float HALF_F = 0.5F;

}  // namespace

// Bending of rectangles standing on one base edge: webs of total width Bs and height H, crossbars
// of total width bs and height h. Side by side order does not matter, so L, U and T share it. With
// Bs 2, bs 4, H 6, h 3 the area is 24, e1 = 0.5 * 108 / 24 = 2.25 and e2 = 3.75.
CompositeBendingResults composite_bending(double Bs, double bs, float H, float h) noexcept {
  CompositeBendingResults r;
  const double area = Bs * H + bs * h;
  // Height of the centroid above the base edge: the first moment of the rectangles over the area.
  // The stored result, not the double expression, feeds the later lines.
  r.e1 = single(0.5 * (Bs * pow2(H) + bs * pow2(h)) / area);
  r.e2 = single(wide(H) - r.e1);
  // Second moment about the base edge: each rectangle's width times the cube
  // of its height, each divided by 3 on its own.
  const double i0 = (Bs * pow3(H)) / 3.0 + (bs * pow3(h)) / 3.0;
  // Parallel-axis theorem, from the base edge to the centroid. In the example above i0 = 144 + 36
  // = 180, so IBy = 180 - 2.25 * 2.25 * 24 = 58.5.
  r.IBy = single(i0 - pow2(r.e1) * area);
  // Section modulus at the base edge, and on the next line at the top edge: 58.5 / 2.25 = 26 and
  // 58.5 / 3.75 = 15.6.
  r.WB1y = single(wide(r.IBy) / r.e1);
  r.WB2y = single(wide(r.IBy) / r.e2);
  return r;
}

CompositeBendingResults compute_l_profile(const LProfileDimensions& d) noexcept {
  return composite_bending(d.B, d.b, d.H, d.h);
}

// Two webs, one crossbar: the webs' widths add up in double precision.
CompositeBendingResults compute_u_profile(const UProfileDimensions& d) noexcept {
  // Widening one operand is enough, as the other is then converted before the addition.
  return composite_bending(wide(d.B1) + d.B2, d.b, d.H, d.h);
}

// One web, the crossbar on both sides: its widths add up in double precision.
CompositeBendingResults compute_t_profile(const TProfileDimensions& d) noexcept {
  return composite_bending(d.B, wide(d.b1) + d.b2, d.H, d.h);
}

// Iy1 is the web about its own axis. Iy2 to Iy4 are both flanges together, with the square of
// their distance (h2 + t1) / 2 multiplied out, so they are not separate parts of the section. For
// h2 10, t2 1, h1 6, t1 1 the terms are 83.33, 4, 300 and 60, and IBy is 447.33.
IProfileResults compute_i_profile(const IProfileDimensions& d) noexcept {
  IProfileResults c;
  c.Iy1 = single(pow3(d.h2) * d.t2 / 12.0);
  c.Iy2 = single(pow3(d.t1) * (wide(TWO_F) * d.h1) / 3.0);
  c.Iy3 = single(pow2(d.h2) * d.h1 * d.t1 * 0.5);
  c.Iy4 = single(pow2(d.t1) * d.h2 * d.h1);
  c.IBy = single(((wide(c.Iy1) + c.Iy2) + c.Iy3) + c.Iy4);
  // About z the web and both flanges are centred on the axis, so their own moments add without any
  // distance term.
  c.Iz1 = single(pow3(d.t2) * d.h2 / 12.0);
  c.Iz2 = single(pow3(d.h1) * d.t1 * 2.0 / 12.0);
  c.IBz = single(wide(c.Iz1) + c.Iz2);
  // The outermost fibre lies half the web height plus one flange thickness from the axis: 10 / 2 +
  // 1 = 6 in the example.
  c.WBy = single(wide(c.IBy) / (wide(d.h2) * 0.5 + d.t1));
  c.WBz = single(wide(c.IBz) / (wide(d.h1) * 0.5));
  return c;
}

// About y all three rectangles are centred, so their moments simply add. About z only the upright
// web is, and the arms need a distance term as well.
CrossProfileResults compute_cross_profile(const CrossProfileDimensions& d) noexcept {
  CrossProfileResults c;
  c.Iy1 = single(pow3(d.H) * d.B / 12.0);
  c.Iy2 = single(pow3(d.h1) * d.b1 / 12.0);
  c.IBy = single(wide(c.Iy2) * TWO_F + c.Iy1);
  c.Iz1 = single(pow3(d.B) * d.H / 12.0);
  c.Iz2 = single(pow3(d.b1) * d.h1 / 12.0);
  // Parallel-axis terms of both arms, kept in double precision.
  const double dz = wide(d.b1) * HALF_F + wide(d.B) * HALF_F;
  // Squared centre distance times arm area, for two arms: b1 4, B 2, h1 3 give dz = 3 and sz = 9 *
  // 12 * 2 = 216.
  const double sz = pow2(dz) * (wide(d.b1) * d.h1) * 2.0;
  c.IBz = single(sz + (wide(c.Iz2) * TWO_F + c.Iz1));
  c.WBy = single(wide(c.IBy) / (wide(d.H) * HALF_F));
  // Half the total width, (2 * 4 + 2) / 2 = 5 in that example.
  c.WBz = single(wide(c.IBz) / ((wide(d.b1) * TWO_F + d.B) * HALF_F));
  return c;
}

}  // namespace korvan

// ---------------------------------------------------------------------------
// The records' calculations over arrays of dimensions and their outlines.

namespace korvan::shape_records {

using namespace outline_parts;

namespace {
ResultValues composite(const CompositeBendingResults& r) { return result_values({r.IBy, r.WB1y, r.WB2y}); }
}  // namespace
ResultValues l_profile(Dims d) { return composite(compute_l_profile({d[0], d[1], d[2], d[3]})); }
ResultValues u_profile(Dims d) { return composite(compute_u_profile({d[0], d[1], d[2], d[3], d[4]})); }
ResultValues t_profile(Dims d) { return composite(compute_t_profile({d[0], d[1], d[2], d[3], d[4]})); }
ResultValues i_profile(Dims d) {
  const IProfileResults r = compute_i_profile({d[0], d[1], d[2], d[3]});
  return result_values({r.IBy, r.IBz, r.WBy, r.WBz});
}
ResultValues cross_profile(Dims d) {
  const CrossProfileResults r = compute_cross_profile({d[0], d[1], d[2], d[3]});
  return result_values({r.IBy, r.IBz, r.WBy, r.WBz});
}

// Lays the section out with y to the right and z upwards from the lower left corner. The first
// argument of each measure call is the dimension's position in the input, which ties the arrow to
// its value.
void build_l_profile(OutlineBuilder& c) {
  const double B = c.drawn(0);
  const double b = c.drawn(1);
  const auto [H, h] = c.web_and_crossbar(c.given(2), c.given(3));
  const double w = B + b;
  const SectionRectangle web{0, 0, B, H};
  const SectionRectangle crossbar{B, 0, w, h};
  c.part("web", web);
  c.part("crossbar", crossbar);
  c.solid(columns_outline(std::vector{web, crossbar}));
  c.measure(0, {0, 0}, {B, 0}, ALONG_Y, Side::below);
  c.measure(1, {B, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(2, {w, 0}, {B, H}, ALONG_Z, Side::right);
  c.measure(3, {w, 0}, {w, h}, ALONG_Z, Side::right);
  // The centroid is computed from the given values, not from the drawn coordinates, so the fibre
  // distances follow the same formula as the results.
  const CompositeBendingResults r = compute_l_profile({c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3)});
  c.fibre_distances(r.e1, r.e2, H);
}

// Input order is B1, B2, b, but the crossbar lies between the webs, so positions 1 and 2 change
// places from left to right.
void build_u_profile(OutlineBuilder& c) {
  const double B1 = c.drawn(0);
  const double B2 = c.drawn(1);
  const double b = c.drawn(2);
  const auto [H, h] = c.web_and_crossbar(c.given(3), c.given(4));
  const double w = B1 + b + B2;
  const SectionRectangle left{0, 0, B1, H};
  const SectionRectangle crossbar{B1, 0, B1 + b, h};
  const SectionRectangle right{B1 + b, 0, w, H};
  c.part("left web", left);
  c.part("crossbar", crossbar);
  c.part("right web", right);
  c.solid(columns_outline(std::vector{left, crossbar, right}));
  c.measure(0, {0, 0}, {B1, 0}, ALONG_Y, Side::below);
  c.measure(1, {B1 + b, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(2, {B1, 0}, {B1 + b, 0}, ALONG_Y, Side::below);
  c.measure(3, {w, 0}, {w, H}, ALONG_Z, Side::right);
  c.measure(4, {w, 0}, {B1 + b, h}, ALONG_Z, Side::right);
  const CompositeBendingResults r = compute_u_profile({c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3), c.given_single(4)});
  c.fibre_distances(r.e1, r.e2, H);
}

// The web width comes first in the input although the left crossbar is drawn first. Each rectangle
// starts at the y where the previous one ends, which leaves no gap between the columns.
void build_t_profile(OutlineBuilder& c) {
  const double B = c.drawn(0);
  const double b1 = c.drawn(1);
  const double b2 = c.drawn(2);
  const auto [H, h] = c.web_and_crossbar(c.given(3), c.given(4));
  const double w = b1 + B + b2;
  const SectionRectangle left{0, 0, b1, h};
  const SectionRectangle web{b1, 0, b1 + B, H};
  const SectionRectangle right{b1 + B, 0, w, h};
  c.part("left crossbar", left);
  c.part("web", web);
  c.part("right crossbar", right);
  c.solid(columns_outline(std::vector{left, web, right}));
  c.measure(0, {b1, 0}, {b1 + B, 0}, ALONG_Y, Side::below);
  c.measure(1, {0, 0}, {b1, 0}, ALONG_Y, Side::below);
  c.measure(2, {b1 + B, 0}, {w, 0}, ALONG_Y, Side::below);
  c.measure(3, {w, 0}, {b1 + B, H}, ALONG_Z, Side::right);
  c.measure(4, {w, 0}, {w, h}, ALONG_Z, Side::right);
  const CompositeBendingResults r = compute_t_profile({c.given_single(0), c.given_single(1), c.given_single(2), c.given_single(3), c.given_single(4)});
  c.fibre_distances(r.e1, r.e2, H);
}

void build_i_profile(OutlineBuilder& c) {
  const double h2 = c.drawn(0);
  const double t2 = c.drawn(1);
  const double h1 = c.drawn(2);
  const double t1 = c.drawn(3);
  // Rows are given as width and height from the bottom up, hence h1 before t1 for the flanges. The
  // references below point into s, so it has to outlive them.
  const Stack s = centred_rows({{h1, t1}, {t2, h2}, {h1, t1}});
  const SectionRectangle& web = s.rows[1];
  const SectionRectangle& upper = s.rows[2];
  c.part("lower flange", s.rows[0]);
  c.part("web", web);
  c.part("upper flange", upper);
  c.solid(rows_outline(s.rows));
  c.measure(0, {web.y1, web.z0}, {web.y1, web.z1}, ALONG_Z, Side::right);
  c.measure(1, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  c.measure(2, {upper.y0, upper.z1}, {upper.y1, upper.z1}, ALONG_Y, Side::above);
  c.measure(3, {upper.y1, upper.z0}, {upper.y1, upper.z1}, ALONG_Z, Side::right);
}

void build_cross_profile(OutlineBuilder& c) {
  const double H = c.drawn(0);
  const double B = c.drawn(1);
  const double h1 = c.drawn(2);
  const double b1 = c.drawn(3);
  const double w = b1 + B + b1;
  // The taller of web and arms sets the overall height and both are centred in it, so no z falls
  // below 0. With H 10 and h1 4 the arms run from 3 to 7; with h1 12 the web runs from 1 to 11.
  const double height = std::max(H, h1);
  const SectionRectangle left{0, (height - h1) / 2, b1, (height + h1) / 2};
  const SectionRectangle web{b1, (height - H) / 2, b1 + B, (height + H) / 2};
  const SectionRectangle right{b1 + B, left.z0, w, left.z1};
  c.part("left arm", left);
  c.part("web", web);
  c.part("right arm", right);
  c.solid(columns_outline(std::vector{left, web, right}));
  c.measure(0, {web.y1, web.z0}, {web.y1, web.z1}, ALONG_Z, Side::right);
  c.measure(1, {web.y0, web.z0}, {web.y1, web.z0}, ALONG_Y, Side::below);
  // Both arms have the same size, so the height is shown on the right arm and the width on the
  // left one.
  c.measure(2, {w, right.z0}, {w, right.z1}, ALONG_Z, Side::right);
  c.measure(3, {0, left.z0}, {b1, left.z0}, ALONG_Y, Side::below);
}

}  // namespace korvan::shape_records
