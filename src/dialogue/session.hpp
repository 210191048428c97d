// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The state of one run: the console it talks through, the last key read and
// the value cells of every family. Created at start, kept until the end.
#pragma once

#include "console/console.hpp"
#include "dialogue/families/bending_profiles.hpp"
#include "dialogue/families/circle_tube.hpp"
#include "dialogue/families/rectangle_box.hpp"
#include "dialogue/families/thin_walled_torsion.hpp"
#include "dialogue/families/triangle_trapezoid.hpp"

namespace korvan {

// One set of single-precision cells for all dimensions and results. Each
// family owns its own group; within a family, shapes that name the same
// dimension share its cell (circle and tube share the diameter cell).
struct ValueCells {
  CircleTubeCells circle_tube;
  RectangleBoxCells rectangle_box;
  TriangleTrapezoidCells triangle_trapezoid;
  BendingCells bending;
  TorsionCells torsion;
};

struct Session {
  explicit Session(Console& c) : console(c) {}

  Console& console;
  int last_key = 0;  // the code most recently read by a menu or submenu
  ValueCells cells;
};

}  // namespace korvan
