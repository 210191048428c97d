// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The section calculations of korvan, one function per shape: dimensions in,
// results out, no state, no input or output.
//
// Units: every dimension is in millimetres [mm]; second moments of area and
// torsion constants are in [mm^4], section moduli and torsion section moduli
// in [mm^3].
//
// Precision, the same for every function: the dimensions are single-precision
// values; each formula is evaluated in IEEE double precision from them; each
// result, and each intermediate that a result struct lists as stored, is
// rounded once to single precision when it is formed, and a later formula
// that uses it reads the rounded value. The functions are compiled into the
// library without fused multiply-add or value-changing optimisations, so the
// bits do not depend on the compiler flags of a program that calls them.
//
// No input is checked: zero, negative, infinite and inconsistent dimensions
// are used as given, and a division by zero gives an infinity or a
// not-a-number value, which is returned like any other result. The checks of
// korvan's command line are in korvan/dimension_rules.hpp.
#pragma once

namespace korvan {

// ---------------------------------------------------------------------------
// Circle and tube, with pi taken as 3.14 (held in single precision). The
// values about z equal those about y.

// The value of pi of circle and tube: the single-precision number nearest 3.14.
inline constexpr float PI_APPROX = 3.14F;

struct CircleDimensions {
  float d = 0;  // diameter [mm]
};
struct CircleResults {
  float IBy = 0;  // I = pi d^4 / 64 [mm^4]
  float WBy = 0;  // W = I / (d/2) [mm^3]
  float It = 0;   // 2 I [mm^4]
  float Wt = 0;   // 2 W [mm^3]
};
// A solid circle of diameter d [mm]. IBy is rounded first; WBy is formed from
// the rounded IBy, It and Wt are twice the rounded IBy and WBy (exact).
[[nodiscard]] CircleResults compute_circle(const CircleDimensions& dimensions) noexcept;

struct TubeDimensions {
  float D = 0;  // outer diameter [mm]
  float d = 0;  // inner diameter [mm]
};
struct TubeResults {
  float R = 0;    // outer radius D/2, stored [mm]
  float r = 0;    // inner radius d/2, stored [mm]
  float IBy = 0;  // I = pi (R^4 - r^4) / 4 [mm^4]
  float WBy = 0;  // W = I / R [mm^3]
  float It = 0;   // 2 I [mm^4]
  float Wt = 0;   // 2 W [mm^3]
};
// A circular tube of outer diameter D and inner diameter d [mm]. The radii are
// halved and rounded first (as the dialogue's cells keep them), the formulas
// read the rounded radii; then IBy, WBy from the rounded IBy, It and Wt as for
// the circle. d > D gives negative values.
[[nodiscard]] TubeResults compute_tube(const TubeDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// Rectangle and box profile.

struct RectangleDimensions {
  float b = 0;  // width [mm]
  float h = 0;  // height [mm]
};
struct RectangleResults {
  float IBy = 0, IBz = 0;  // b h^3 / 12, h b^3 / 12 [mm^4]
  float WBy = 0, WBz = 0;  // I / (h/2), I / (b/2) [mm^3]
  float It = 0;            // alpha L s^3, L the longer side, s the shorter [mm^4]
  float Wt = 0;            // beta L s^2 [mm^3]
  float n = 0;             // stored: |L / s|, at least 1 (not-a-number for 0 x 0)
  float alpha = 0;         // stored: rectangle_it_coefficient(n)
  float beta = 0;          // stored: beta from n and the stored alpha
};
// A solid rectangle of width b and height h [mm]; y runs along the width. The
// moduli are formed from the rounded moments. The torsion values are the exact
// Saint-Venant series solution, with the true pi, and the same for b x h as
// for h x b: n, alpha, It, beta and Wt are rounded in this order, each formula
// reading the rounded values before it. Does not throw.
[[nodiscard]] RectangleResults compute_rectangle(const RectangleDimensions& dimensions);

// The torsion coefficients of a solid rectangle, without unit, from its side
// ratio n (single precision), the longer side over the shorter one:
// It = alpha L s^3, Wt = beta L s^2. Both are the exact series solution of the
// elastic rectangle, each series summed in double precision until a term no
// longer changes the sum; the coefficient is returned in double precision, not
// rounded. They depend on the shape alone, so a negative ratio is taken by its
// magnitude and a ratio below 1 turned about (1/n). alpha(1) = 0.1406,
// beta(1) = 0.2082, both tend to 1/3 for long bars; a side of 0 (n = +inf, or
// n = 0) gives 1/3; not-a-number stays itself.
[[nodiscard]] double rectangle_it_coefficient(float n);
// beta for the same n: the alpha of rectangle_it_coefficient, rounded to single
// precision as compute_rectangle stores it, divided by the relative shear
// stress at the middle of the longer side.
[[nodiscard]] double rectangle_wt_coefficient(float n);

struct BoxDimensions {
  float b = 0;  // outer width [mm]
  float h = 0;  // outer height [mm]
  float t = 0;  // wall thickness, the same all round [mm]
};
struct BoxResults {
  float Iy = 0, Iz = 0;  // outer rectangle less the opening [mm^4]
  float Wy = 0, Wz = 0;  // Iy / (h/2), Iz / (b/2) [mm^3]
  float It = 0;  // 4 Am^2 t / (2 (b + h)), Am = (b - t)(h - t) [mm^4]
  float Wt = 0;  // 2 Am t [mm^3]
};
// A rectangular hollow section of outer width b, outer height h and wall
// thickness t [mm]; y runs along the width. Iy and Iz are each one rounding of
// outer rectangle less opening; Wy and Wz are formed from the rounded Iy and
// Iz; It and Wt come from the dimensions, each rounded once. It is that of a
// closed thin-walled section on the wall's centre line, but divided by the
// outer perimeter 2 (b + h), not the centre line's 2 (b + h - 2t).
[[nodiscard]] BoxResults compute_box(const BoxDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// Triangle and trapezoid.

struct TriangleDimensions {
  float b = 0;  // base width [mm]
  float h = 0;  // height [mm]
};
struct TriangleResults {
  float Iy = 0;  // b h^3 / 36, y through the centroid parallel to the base [mm^4]
  float Iz = 0;  // h b^3 / 48, the isosceles triangle's axis of symmetry [mm^4]
  float Wy = 0;  // b h^2 / 24, Iy over 2h/3, the apex fibre [mm^3]
  float Wz = 0;  // h b^2 / 24, Iz over b/2 [mm^3]
  float It = 0;  // b^4 / 46.19, the equilateral triangle of side b [mm^4]
  float Wt = 0;  // b^3 / 20, the equilateral triangle of side b [mm^3]
};
// A triangle of base width b and height h [mm]: bending of the isosceles
// triangle, torsion of the equilateral triangle of side b (h takes no part in
// It and Wt). Each result is formed from the dimensions and rounded once.
[[nodiscard]] TriangleResults compute_triangle(const TriangleDimensions& dimensions) noexcept;

struct TrapezoidDimensions {
  float b1 = 0;  // width of one parallel side [mm]
  float b2 = 0;  // width of the other parallel side [mm]
  float h = 0;   // height [mm]
  float e = 0;   // a distance the dialogue asks for; no result depends on it [mm]
};
struct TrapezoidResults {
  float Iy = 0;  // h^3 (b1^2 + 4 b1 b2 + b2^2) / (36 (b1 + b2)) [mm^4]
  float Wy = 0;  // Iy over the distance to the farther parallel side [mm^3]
};
// A symmetric trapezoid with parallel sides b1 and b2 at the distance h [mm],
// in bending about the centroidal axis parallel to them. The width term
// b1^2 + 4 b1 b2 + b2^2 stays in double precision; Iy and Wy are each formed
// from the dimensions (Wy not from the rounded Iy) and rounded once. Either
// side may be the longer one. b1 + b2 = 0 gives an infinity or not-a-number.
[[nodiscard]] TrapezoidResults compute_trapezoid(const TrapezoidDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// L, U and T profiles in bending: webs of width B (B1, B2) and the total
// height H, a crossbar of width b (b1, b2) and height h on the base edge.

struct CompositeBendingResults {
  float e1 = 0;    // stored: base edge to the centroid [mm]
  float e2 = 0;    // stored: centroid to the free ends of the webs, H - e1 [mm]
  float IBy = 0;   // about the centroidal axis parallel to the base [mm^4]
  float WB1y = 0;  // IBy / e1, fibre 1 on the base edge [mm^3]
  float WB2y = 0;  // IBy / e2, fibre 2 at the free ends of the webs [mm^3]
};
// The computation the L, U and T profiles share. Bs: the webs' widths summed
// in double precision, bs: the crossbar's widths summed in double precision,
// H: total height, h: crossbar height [mm]. With the area A = Bs H + bs h and
// the second moment about the base edge I0 = Bs H^3/3 + bs h^3/3 (both in
// double precision): e1 is rounded first, e2 = H - e1 from the rounded e1,
// IBy = I0 - e1^2 A from the rounded e1, and the moduli from the rounded IBy,
// e1 and e2; each rounded once. An area of 0 gives not-a-number values.
[[nodiscard]] CompositeBendingResults composite_bending(double Bs, double bs, float H,
                                                        float h) noexcept;

struct LProfileDimensions {
  float B = 0;  // web width [mm]
  float b = 0;  // crossbar width beside the web [mm]
  float H = 0;  // total height [mm]
  float h = 0;  // crossbar height [mm]
};
// An L profile: one web B x H and the crossbar b x h beside it [mm];
// composite_bending(B, b, H, h).
[[nodiscard]] CompositeBendingResults compute_l_profile(const LProfileDimensions& dimensions) noexcept;

struct UProfileDimensions {
  float B1 = 0;  // width of the first web [mm]
  float B2 = 0;  // width of the second web [mm]
  float b = 0;   // crossbar width between the webs [mm]
  float H = 0;   // total height [mm]
  float h = 0;   // crossbar height [mm]
};
// A U profile: webs B1 x H and B2 x H at the ends of the crossbar b x h [mm];
// composite_bending(B1 + B2, b, H, h), the sum formed in double precision.
[[nodiscard]] CompositeBendingResults compute_u_profile(const UProfileDimensions& dimensions) noexcept;

struct TProfileDimensions {
  float B = 0;   // web width [mm]
  float b1 = 0;  // crossbar width on one side of the web [mm]
  float b2 = 0;  // crossbar width on the other side [mm]
  float H = 0;   // total height [mm]
  float h = 0;   // crossbar height [mm]
};
// A T profile: one web B x H between the crossbar's parts b1 x h and b2 x h
// [mm]; composite_bending(B, b1 + b2, H, h), the sum formed in double precision.
[[nodiscard]] CompositeBendingResults compute_t_profile(const TProfileDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// I and cross profiles in bending, doubly symmetric.

struct IProfileDimensions {
  float h2 = 0;  // web height between the flanges [mm]
  float t2 = 0;  // web thickness [mm]
  float h1 = 0;  // flange width [mm]
  float t1 = 0;  // flange thickness [mm]
};
struct IProfileResults {
  float Iy1 = 0, Iy2 = 0, Iy3 = 0, Iy4 = 0;  // stored partial terms of IBy [mm^4]
  float Iz1 = 0, Iz2 = 0;                    // stored partial terms of IBz [mm^4]
  float IBy = 0, IBz = 0;                    // [mm^4]
  float WBy = 0;  // IBy / (h2/2 + t1) [mm^3]
  float WBz = 0;  // IBz / (h1/2) [mm^3]
};
// An I profile of three rectangles [mm]: the web h2 x t2 and two equal flanges
// h1 x t1 centred on its ends; y parallel to the flanges. Iy1 = h2^3 t2/12 (the
// web), Iy2 + Iy3 + Iy4 = the flanges' own moments and parallel-axis terms,
// Iz1 = t2^3 h2/12, Iz2 = 2 h1^3 t1/12: each partial term rounded once, IBy
// and IBz the rounded sums of the rounded terms, the moduli from the rounded
// moments. Root fillets are not part of the section.
[[nodiscard]] IProfileResults compute_i_profile(const IProfileDimensions& dimensions) noexcept;

struct CrossProfileDimensions {
  float H = 0;   // height of the upright web [mm]
  float B = 0;   // thickness of the upright web [mm]
  float h1 = 0;  // height of each arm, centred on the y axis [mm]
  float b1 = 0;  // width of each arm beside the web [mm]
};
struct CrossProfileResults {
  float Iy1 = 0, Iy2 = 0;  // stored partial terms of IBy [mm^4]
  float Iz1 = 0, Iz2 = 0;  // stored partial terms of IBz [mm^4]
  float IBy = 0, IBz = 0;  // [mm^4]
  float WBy = 0;           // IBy / (H/2) [mm^3]
  float WBz = 0;           // IBz / ((2 b1 + B)/2) [mm^3]
};
// A cross profile [mm]: the upright web H x B and an arm b1 x h1 on each side
// of it, centred on the y axis. Iy1 = H^3 B/12, Iy2 = h1^3 b1/12 (one arm),
// Iz1 = B^3 H/12, Iz2 = b1^3 h1/12 (one arm about its own axis): each rounded
// once; IBz adds the arms' parallel-axis terms in double precision; IBy and
// IBz are the rounded sums, the moduli formed from them.
[[nodiscard]] CrossProfileResults compute_cross_profile(const CrossProfileDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// Thin-walled open profiles in torsion: It = eta/3 (h1 t1^3 + h2 t2^3 +
// h3 t3^3), tmax the largest wall thickness, Wt = It / tmax.

// The six thin-walled profiles, in the order of the dialogue's menu; ipb is the
// wide-flange I profile.
enum class TorsionProfile { l, u, t, i, ipb, cross };

// The profile's shape factor eta, held in single precision: L 0.99, U 1.12,
// T 1.12, I 1.31, IPB 1.29, cross 1.17.
[[nodiscard]] float torsion_shape_factor(TorsionProfile profile) noexcept;
// The number of walls: 3 for U, I and IPB, 2 for L, T and cross.
[[nodiscard]] int torsion_wall_count(TorsionProfile profile) noexcept;

struct WallDimensions {
  float h1 = 0, t1 = 0;  // length and thickness of wall 1 [mm]
  float h2 = 0, t2 = 0;  // wall 2 [mm]
  float h3 = 0, t3 = 0;  // wall 3 [mm]; taken as 0 for a profile of 2 walls
};
struct TorsionResults {
  float It = 0;    // eta/3 (h1 t1^3 + h2 t2^3 + h3 t3^3) [mm^4]
  float tmax = 0;  // the largest of t1, t2, t3; the first of equal ones [mm]
  float Wt = 0;    // It / tmax [mm^3]
};
// The profile's It, tmax and Wt from its walls [mm], with its shape factor and
// wall count (for a profile of 2 walls, h3 and t3 are taken as 0 whatever they
// hold). The sum h1 t1^3 + h2 t2^3 + h3 t3^3 runs in double precision and is
// multiplied by eta/3 and rounded once, in It; tmax is one of the thicknesses
// unchanged; Wt is the rounded It over tmax, rounded once. A tmax of 0 gives
// an infinity or not-a-number for Wt.
[[nodiscard]] TorsionResults compute_thin_walled_torsion(TorsionProfile profile,
                                                         const WallDimensions& walls) noexcept;
// The same for any shape factor eta (single precision, without unit) and wall
// count: with walls other than 3, h3 and t3 are taken as 0.
[[nodiscard]] TorsionResults compute_thin_walled_torsion(const WallDimensions& walls, float eta,
                                                         int walls_count) noexcept;

}  // namespace korvan
