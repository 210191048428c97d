// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Triangle and trapezoid: bending of both, torsion of the triangle.
#pragma once

#include "korvan/sections.hpp"

namespace korvan {

struct Session;

struct TriangleTrapezoidCells {
  float b = 0, h = 0;     // triangle: base width and height [mm]
  float b1 = 0, b2 = 0;   // trapezoid: widths of the parallel sides [mm]
  float trapezoid_h = 0;  // trapezoid: height [mm]
  float e = 0;            // trapezoid: a distance, read and kept, used by no result
  float Iy = 0, Iz = 0;   // [mm^4]
  float Wy = 0, Wz = 0;   // [mm^3]
  float It = 0;           // [mm^4]
  float Wt = 0;           // [mm^3]
};

// From b and h to Iy, Iz, Wy, Wz (isosceles triangle, y through the centroid
// parallel to the base) and It, Wt (equilateral triangle of side b; h takes no
// part in them).
void compute_triangle(TriangleTrapezoidCells& c);
// From b1, b2 and trapezoid_h to Iy and Wy, the modulus of the fibre farther
// from the centroid; e, Iz, Wz, It and Wt are left untouched.
void compute_trapezoid(TriangleTrapezoidCells& c);

// The family's submenu, prompts and result lines.
void run_triangle_and_trapezoid(Session& s);

}  // namespace korvan
