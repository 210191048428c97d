// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/triangle_trapezoid.hpp"

#include "console/console.hpp"
#include "dialogue/families/result_lines.hpp"
#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"

namespace korvan {

namespace {

// Reads the sizes of a triangle or a trapezoid, computes its section values and prints them. The
// submenu calls one of two runners, which fills its input cells from the prompts, then has its
// compute function copy the library's results into the cells, and shows them last, because the
// result lines take their values from there. Both shapes write Iy and Wy, so the later calculation
// replaces the earlier one's values.
void run_triangle(Session& s) {
  Console& con = s.console;
  TriangleTrapezoidCells& c = s.cells.triangle_trapezoid;
  con.show_text("Parametereingabe\n");
  con.read_value("Breite b        [mm]: ", c.b, Conversion::number);
  con.show_text("\n");
  con.read_value("Hoehe h         [mm]: ", c.h, Conversion::number);
  con.show_text("\n");
  compute_triangle(c);
  show_results(con, "dreieck", {c.Iy, c.Iz, c.Wy, c.Wz, c.It, c.Wt});
}

void run_trapezoid(Session& s) {
  Console& con = s.console;
  TriangleTrapezoidCells& c = s.cells.triangle_trapezoid;
  con.show_text("Parametereingabe\n");
  con.read_value("Breite b1 [mm]: ", c.b1, Conversion::number);
  con.show_text("\n");
  con.read_value("Breite b2 [mm]: ", c.b2, Conversion::number);
  con.show_text("\n");
  con.read_value("Hoehe h   [mm]: ", c.trapezoid_h, Conversion::number);
  con.show_text("\n");
  con.read_value("Abstand e [mm]: ", c.e, Conversion::number_comma);
  compute_trapezoid(c);
  // Only the two values just computed: Iz, Wz, It and Wt may still hold an earlier triangle's.
  show_results(con, "trapez", {c.Iy, c.Wy});
}

}  // namespace

void compute_triangle(TriangleTrapezoidCells& c) {
  // The TriangleDimensions argument selects the library's overload, not this function.
  const TriangleResults r = compute_triangle(TriangleDimensions{c.b, c.h});
  c.Iy = r.Iy;
  c.Iz = r.Iz;
  c.Wy = r.Wy;
  c.Wz = r.Wz;
  c.It = r.It;
  c.Wt = r.Wt;
}

void compute_trapezoid(TriangleTrapezoidCells& c) {
  const TrapezoidResults r = compute_trapezoid(TrapezoidDimensions{c.b1, c.b2, c.trapezoid_h, c.e});
  c.Iy = r.Iy;
  c.Wy = r.Wy;
}

void run_triangle_and_trapezoid(Session& s) {
  run_submenu(s, {
      {'d', "F1 d  Dreieck\n", run_triangle},
      {'t', "F2 t  Trapez\n", run_trapezoid},
      {'z', "   z  Zurueck\n", nullptr},
      {'q', "F8 q  Beenden\n", nullptr},
  });
}

}  // namespace korvan
