// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Composite profiles in bending: L, U and T (centroid on the base edge's
// normal), and the doubly symmetric I and cross profiles.
#pragma once

#include "korvan/sections.hpp"

namespace korvan {

struct Session;

using CompositeBending = CompositeBendingResults;

struct IProfileCells {
  float h2 = 0, t2 = 0;  // web height and thickness [mm]
  float h1 = 0, t1 = 0;  // flange width and thickness [mm]
  float Iy1 = 0, Iy2 = 0, Iy3 = 0, Iy4 = 0, Iz1 = 0, Iz2 = 0;  // partial terms
  float IBy = 0, IBz = 0, WBy = 0, WBz = 0;
};

struct CrossProfileCells {
  float H = 0, B = 0;    // web height and thickness [mm]
  float h1 = 0, b1 = 0;  // arm height and width [mm]
  float Iy1 = 0, Iy2 = 0, Iz1 = 0, Iz2 = 0;  // partial terms
  float IBy = 0, IBz = 0, WBy = 0, WBz = 0;
};

struct BendingCells {
  float B = 0, B1 = 0, B2 = 0;  // web widths [mm]
  float b = 0, b1 = 0, b2 = 0;  // crossbar widths [mm]
  float H = 0, h = 0;           // total height, crossbar height [mm]
  CompositeBending result;
  IProfileCells i_profile;
  CrossProfileCells cross;
};

// From the four dimension cells to the partial terms and IBy, IBz, WBy, WBz,
// by the library's calculations. No I/O.
void compute_i_profile(IProfileCells& c);
void compute_cross_profile(CrossProfileCells& c);

// The submenu of L, U, T, I and cross profiles, the prompts of the chosen
// profile and its result lines. Stores the submenu key in s.last_key.
void run_bending_profiles(Session& s);

}  // namespace korvan
