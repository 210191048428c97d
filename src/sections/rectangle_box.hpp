// Rectangle and box profile.
#pragma once

namespace korvan {

struct Session;

struct RectangleBoxCells {
  float b = 0;  // width [mm]
  float h = 0;  // height [mm]
  float t = 0;  // wall thickness of the box [mm]
  float Iy = 0, Iz = 0;  // [mm^4]
  float Wy = 0, Wz = 0;  // [mm^3]
  float It = 0;          // [mm^4]
  float Wt = 0;          // [mm^3]
  float n = 0;           // side ratio of the rectangle
  float alpha = 0;       // torsion coefficient of It
  float beta = 0;        // torsion coefficient of Wt
};

double rectangle_it_coefficient(float n);
double rectangle_wt_coefficient(float n);
void compute_rectangle(RectangleBoxCells& c);
void compute_box(RectangleBoxCells& c);

void run_rectangle_and_box(Session& s);

}  // namespace korvan
