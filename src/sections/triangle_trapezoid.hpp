// Triangle and trapezoid.
#pragma once

namespace korvan {

struct Session;

struct TriangleTrapezoidCells {
  float b = 0, h = 0;             // triangle: base width and height [mm]
  float b1 = 0, b2 = 0;           // trapezoid: widths of the parallel sides [mm]
  float trapezoid_h = 0;          // trapezoid: height [mm]
  float e = 0;                    // trapezoid: a distance, read and kept, used by no result
  float Iy = 0, Iz = 0;           // [mm^4]
  float Wy = 0, Wz = 0;           // [mm^3]
  float It = 0;                   // [mm^4]
  float Wt = 0;                   // [mm^3]
};

void compute_triangle(TriangleTrapezoidCells& c);
void compute_trapezoid(TriangleTrapezoidCells& c);

void run_triangle_and_trapezoid(Session& s);

}  // namespace korvan
