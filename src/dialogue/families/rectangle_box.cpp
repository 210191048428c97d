// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/rectangle_box.hpp"


#include "console/console.hpp"
#include "dialogue/families/result_lines.hpp"
#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"

namespace korvan {

namespace {

void run_rectangle(Session& s) {
  Console& con = s.console;
  RectangleBoxCells& c = s.cells.rectangle_box;
  con.show_text("Parametereingabe\n");
  con.read_value("Breite b      [mm]: ", c.b, Conversion::number);
  con.read_value("\nHoehe h       [mm]: ", c.h, Conversion::number);
  compute_rectangle(c);
  show_results(con, "rechteck", {c.Iy, c.Iz, c.Wy, c.Wz, c.It, c.Wt});
}

void run_box(Session& s) {
  Console& con = s.console;
  RectangleBoxCells& c = s.cells.rectangle_box;
  con.show_text("Parametereingabe\n");
  con.read_value("Breite   b[mm]: ", c.b, Conversion::number);
  con.show_text("\n");
  con.read_value("Hoehe   h[mm]: ", c.h, Conversion::number);
  con.show_text("\n");
  // "12, 7" answers the wall thickness with 12 and leaves the 7 for the next
  // prompt; a comma at the end of a line waits for the next non-blank line.
  con.read_value("Profildicke [mm]: ", c.t, Conversion::number_comma);
  compute_box(c);
  show_results(con, "kastenprofil", {c.Iy, c.Iz, c.Wy, c.Wz, c.It, c.Wt});
}

}  // namespace

void compute_rectangle(RectangleBoxCells& c) {
  const RectangleResults r = compute_rectangle(RectangleDimensions{c.b, c.h});
  c.Iy = r.IBy;
  c.Iz = r.IBz;
  c.Wy = r.WBy;
  c.Wz = r.WBz;
  c.It = r.It;
  c.Wt = r.Wt;
  c.n = r.n;
  c.alpha = r.alpha;
  c.beta = r.beta;
}

void compute_box(RectangleBoxCells& c) {
  const BoxResults r = compute_box(BoxDimensions{c.b, c.h, c.t});
  c.Iy = r.Iy;
  c.Iz = r.Iz;
  c.Wy = r.Wy;
  c.Wz = r.Wz;
  c.It = r.It;
  c.Wt = r.Wt;
}

void run_rectangle_and_box(Session& s) {
  // Inside this family "r" is the rectangle and "k" the box.
  run_submenu(s, {
      {'r', "F1 r  Rechteck\n", run_rectangle},
      {'k', "F2 k  Kastenprofil\n", run_box},
      {'z', "   z  Zurueck\n", nullptr},
      {'q', "F8 q  Beenden\n", nullptr},
  });
}

}  // namespace korvan
