// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rectangle and box profile: bending about both centroidal axes and torsion
// of a solid rectangle and of a rectangular hollow section with one wall
// thickness.
#pragma once

#include "korvan/sections.hpp"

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

// From b and h to Iy, Iz, Wy, Wz, n, alpha, It, beta and Wt.
void compute_rectangle(RectangleBoxCells& c);
// From b, h and t to Iy, Iz, Wy, Wz, It and Wt; n, alpha and beta are left
// untouched.
void compute_box(RectangleBoxCells& c);

// The family's submenu, prompts and result lines.
void run_rectangle_and_box(Session& s);

}  // namespace korvan
