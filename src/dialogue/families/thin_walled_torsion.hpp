// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Torsion of thin-walled open profiles made of two or three walls.
#pragma once

#include "korvan/sections.hpp"

namespace korvan {

struct Session;

struct TorsionCells {
  float h1 = 0, t1 = 0, h2 = 0, t2 = 0, h3 = 0, t3 = 0;  // wall lengths and thicknesses [mm]
  float It = 0;    // [mm^4]
  float tmax = 0;  // [mm]
  float Wt = 0;    // [mm^3]
};

// It, tmax and Wt from the wall cells. eta: the profile's shape factor;
// walls: 2 or 3 (with 2, h3 and t3 are set to 0 first). The library's
// calculation; no I/O.
void compute_thin_walled_torsion(TorsionCells& c, float eta, int walls);

// The submenu of the six profiles, the wall prompts and the three result lines.
void run_thin_walled_torsion(Session& s);

}  // namespace korvan
