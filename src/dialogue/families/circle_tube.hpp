// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Circle and tube: bending and torsion of solid and hollow round sections.
#pragma once

#include "korvan/sections.hpp"

namespace korvan {

struct Session;

struct CircleTubeCells {
  float diameter = 0;        // circle: d; tube: D, replaced by the outer radius R
  float inner_diameter = 0;  // tube: d, replaced by the inner radius r
  float I = 0;               // [mm^4]
  float W = 0;               // [mm^3]
  float It = 0;              // [mm^4]
  float Wt = 0;              // [mm^3]
};

// From the diameter cell to I, W, It and Wt, by the library's compute_circle.
void compute_circle(CircleTubeCells& c);
// Halves both diameter cells into radii, then computes I, W, It and Wt.
void compute_tube(CircleTubeCells& c);

// The family's submenu, prompts and result lines.
void run_circle_and_tube(Session& s);

}  // namespace korvan
