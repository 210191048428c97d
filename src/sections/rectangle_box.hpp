// Rectangle and box profile: bending about both centroidal axes and torsion
// of a solid rectangle and of a rectangular hollow section with one wall
// thickness.
#pragma once

namespace korvan {

struct Session;

struct RectangleBoxCells {
  float b = 0;           // width [mm]
  float h = 0;           // height [mm]
  float t = 0;           // wall thickness of the box [mm]
  float Iy = 0, Iz = 0;  // [mm^4]
  float Wy = 0, Wz = 0;  // [mm^3]
  float It = 0;          // [mm^4]
  float Wt = 0;          // [mm^3]
  float n = 0;           // side ratio of the rectangle, longer side over shorter
  float alpha = 0;       // torsion coefficient of It
  float beta = 0;        // torsion coefficient of Wt
};

// The torsion coefficients of a solid rectangle from its side ratio n, the
// longer side over the shorter one: It = alpha * L * s^3, Wt = beta * L * s^2.
// Both are the exact series solution of the elastic rectangle; they depend on
// the shape alone, so a ratio below 1 (or a negative one) is taken turned
// about. alpha(1) = 0.1406, beta(1) = 0.2082, both tend to 1/3 for long bars;
// a side of 0 (n = +inf, or n = 0) gives 1/3; not-a-number stays itself.
double rectangle_it_coefficient(float n);
// beta divides the alpha that the alpha cell holds (rounded to single
// precision) by the relative shear stress at the middle of the longer side.
double rectangle_wt_coefficient(float n);

// From b and h to Iy, Iz, Wy, Wz, n, alpha, It, beta and Wt.
void compute_rectangle(RectangleBoxCells& c);
// From b, h and t to Iy, Iz, Wy, Wz, It and Wt; n, alpha and beta are left
// untouched.
void compute_box(RectangleBoxCells& c);

// The family's submenu, prompts and result lines.
void run_rectangle_and_box(Session& s);

}  // namespace korvan
