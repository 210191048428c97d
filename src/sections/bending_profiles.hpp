// Composite profiles in bending: L, U and T (centroid on the base edge's
// normal), and the doubly symmetric I and cross profiles.
#pragma once

namespace korvan {

struct Session;

struct CompositeBending {
  float e1 = 0;    // base edge to centroid [mm]
  float e2 = 0;    // centroid to the free ends of the webs [mm]
  float IBy = 0;   // [mm^4]
  float WB1y = 0;  // [mm^3]
  float WB2y = 0;  // [mm^3]
};

// The computation shared by the L, U and T profiles; no I/O, the caller shows
// IBy, WB1y and WB2y. Bs: summed web width, bs: summed crossbar width (both
// double precision), H: total height, h: crossbar height.
CompositeBending composite_bending(double Bs, double bs, float H, float h);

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

// From the four dimension cells to the partial terms and IBy, IBz, WBy, WBz.
// No I/O.
void compute_i_profile(IProfileCells& c);
void compute_cross_profile(CrossProfileCells& c);

// The submenu of L, U, T, I and cross profiles, the prompts of the chosen
// profile and its result lines. Stores the submenu key in s.last_key.
void run_bending_profiles(Session& s);

}  // namespace korvan
