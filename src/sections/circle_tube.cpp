/*
 * Computes bending and torsion values of a solid circle and a tube, and runs the dialogue for
 * both. The two shapes share one set of session cells: a run function fills the diameters, the
 * compute function turns them into results, and show_results prints these. Symmetry lets one
 * bending value serve both axes and makes the torsion values twice the bending ones.
 */
#include "sections/circle_tube.hpp"

#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"
#include "sections/precision.hpp"

namespace korvan {

namespace {
constexpr double one_64th = 0.015625;  // I = pi d^4 / 64
constexpr double one_quarter = 0.25;   // I = pi (R^4 - r^4) / 4
constexpr float half = 0.5F;           // lever arm and radius
constexpr float two = 2.0F;            // polar values are twice the bending ones
}  // namespace

void compute_circle(CircleTubeCells& c) {
  const double d = c.diameter;
  c.I = single(pow4(d) * PI_APPROX * one_64th);
  c.W = single(c.I / (d * half));
  c.It = single(c.I * static_cast<double>(two));
  c.Wt = single(c.W * static_cast<double>(two));
}

void compute_tube(CircleTubeCells& c) {
  c.diameter = single(c.diameter * static_cast<double>(half));              // now R
  c.inner_diameter = single(c.inner_diameter * static_cast<double>(half));  // now r
  const double R = c.diameter;
  const double r = c.inner_diameter;
  c.I = single((pow4(R) - pow4(r)) * PI_APPROX * one_quarter);
  c.W = single(c.I / R);
  c.It = single(c.I * static_cast<double>(two));
  c.Wt = single(c.W * static_cast<double>(two));
}

namespace {

void show_results(Console& con, const CircleTubeCells& c) {
  con.show_result("\nIBy = %.4e[mm^4]\n", c.I);
  con.show_result("WBy = %.4e[mm^3]\ngleiches fuer z\n", c.W);
  con.show_result("\nIt = %.4e[mm^4]\n", c.It);
  con.show_result("Wt = %.4e[mm^3]\n", c.Wt);
}

void run_circle(Session& s) {
  CircleTubeCells& c = s.cells.circle_tube;
  s.console.show_text("Parametereingabe\n");
  s.console.read_value("Durchmesser d [mm]: ", c.diameter);
  compute_circle(c);
  show_results(s.console, c);
}

void run_tube(Session& s) {
  CircleTubeCells& c = s.cells.circle_tube;
  s.console.show_text("Parametereingabe\n");
  s.console.read_value("Durchmesser D   [mm]: ", c.diameter);
  s.console.read_value("\nDurchmesser d [mm]: ", c.inner_diameter);
  compute_tube(c);
  show_results(s.console, c);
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
