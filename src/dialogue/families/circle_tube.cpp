// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/families/circle_tube.hpp"

#include "dialogue/families/result_lines.hpp"
#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"

namespace korvan {

// Handles solid and hollow round sections: prompts fill the diameter cells, the library
// calculates, and both shapes store their results in the same four cells. Because they also share
// the diameter cell, each calculation relies on the prompt just before it.
void compute_circle(CircleTubeCells& c) {
  const CircleResults r = compute_circle(CircleDimensions{c.diameter});
  c.I = r.IBy;
  c.W = r.WBy;
  c.It = r.It;
  c.Wt = r.Wt;
}

void compute_tube(CircleTubeCells& c) {
  const TubeResults r = compute_tube(TubeDimensions{c.diameter, c.inner_diameter});
  // With D = 60 and d = 40 the cells hold 30 and 20 afterwards, so a second call needs fresh
  // diameters first; otherwise it would take the radii for diameters.
  c.diameter = r.R;  // the cells keep the radii
  c.inner_diameter = r.r;
  c.I = r.IBy;
  c.W = r.WBy;
  c.It = r.It;
  c.Wt = r.Wt;
}

namespace {

void run_circle(Session& s) {
  CircleTubeCells& c = s.cells.circle_tube;
  s.console.show_text("Parametereingabe\n");
  // Replaces the outer radius that an earlier tube run may have left here.
  s.console.read_value("Durchmesser d [mm]: ", c.diameter);
  compute_circle(c);
  show_results(s.console, "kreis", {c.I, c.W, c.It, c.Wt});
}

void run_tube(Session& s) {
  CircleTubeCells& c = s.cells.circle_tube;
  s.console.show_text("Parametereingabe\n");
  s.console.read_value("Durchmesser D   [mm]: ", c.diameter);
  s.console.read_value("\nDurchmesser d [mm]: ", c.inner_diameter);
  compute_tube(c);
  show_results(s.console, "rohr", {c.I, c.W, c.It, c.Wt});
}

}  // namespace

void run_circle_and_tube(Session& s) {
  // Inside this family "k" is the circle (Kreis) and "r" the tube (Rohr).
  run_submenu(s, {
      {'k', "F1 k  Kreis\n", run_circle},
      {'r', "F2 r  Rohr\n", run_tube},
      {'z', "   z  Zurueck\n", nullptr},
      {'q', "F8 q  Beenden\n", nullptr},
  });
}

}  // namespace korvan
