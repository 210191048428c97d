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
// korvan's command line are in korvan/geometry.hpp.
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
// The torsion values are the exact Saint-Venant series solution, with the
// true pi, and the same for b x h as for h x b.
[[nodiscard]] RectangleResults compute_rectangle(const RectangleDimensions& dimensions);

// The torsion coefficients of a solid rectangle from its side ratio n, the
// longer side over the shorter one: It = alpha L s^3, Wt = beta L s^2. Both
// are the exact series solution of the elastic rectangle (double precision);
// they depend on the shape alone, so a ratio below 1 (or a negative one) is
// taken turned about. alpha(1) = 0.1406, beta(1) = 0.2082, both tend to 1/3
// for long bars; a side of 0 (n = +inf, or n = 0) gives 1/3; not-a-number
// stays itself.
[[nodiscard]] double rectangle_it_coefficient(float n);
// beta divides the alpha of rectangle_it_coefficient, rounded to single
// precision, by the relative shear stress at the middle of the longer side.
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
// H: total height, h: crossbar height [mm].
[[nodiscard]] CompositeBendingResults composite_bending(double Bs, double bs, float H,
                                                        float h) noexcept;

struct LProfileDimensions {
  float B = 0;  // web width [mm]
  float b = 0;  // crossbar width beside the web [mm]
  float H = 0;  // total height [mm]
  float h = 0;  // crossbar height [mm]
};
[[nodiscard]] CompositeBendingResults compute_l_profile(const LProfileDimensions& dimensions) noexcept;

struct UProfileDimensions {
  float B1 = 0;  // width of the first web [mm]
  float B2 = 0;  // width of the second web [mm]
  float b = 0;   // crossbar width between the webs [mm]
  float H = 0;   // total height [mm]
  float h = 0;   // crossbar height [mm]
};
[[nodiscard]] CompositeBendingResults compute_u_profile(const UProfileDimensions& dimensions) noexcept;

struct TProfileDimensions {
  float B = 0;   // web width [mm]
  float b1 = 0;  // crossbar width on one side of the web [mm]
  float b2 = 0;  // crossbar width on the other side [mm]
  float H = 0;   // total height [mm]
  float h = 0;   // crossbar height [mm]
};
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
[[nodiscard]] CrossProfileResults compute_cross_profile(const CrossProfileDimensions& dimensions) noexcept;

// ---------------------------------------------------------------------------
// Thin-walled open profiles in torsion: It = eta/3 (h1 t1^3 + h2 t2^3 +
// h3 t3^3), tmax the largest wall thickness, Wt = It / tmax.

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
  float It = 0;    // [mm^4]
  float tmax = 0;  // the largest of t1, t2, t3; the first of equal ones [mm]
  float Wt = 0;    // It / tmax [mm^3]
};
// The sum runs in double precision and is rounded once, in It.
[[nodiscard]] TorsionResults compute_thin_walled_torsion(TorsionProfile profile,
                                                         const WallDimensions& walls) noexcept;
// The same for any shape factor eta (single precision) and wall count: with
// walls other than 3, h3 and t3 are taken as 0.
[[nodiscard]] TorsionResults compute_thin_walled_torsion(const WallDimensions& walls, float eta,
                                                         int walls_count) noexcept;

}  // namespace korvan
