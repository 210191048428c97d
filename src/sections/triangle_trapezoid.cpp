#include "sections/triangle_trapezoid.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "dialogue/session.hpp"
#include "dialogue/submenu.hpp"
#include "sections/precision.hpp"

namespace korvan {

namespace {

// Triangle divisors, double precision; 46.19 is the equilateral triangle's
// 80/sqrt(3) = 46.188... to two decimals, and stays so.
constexpr double IY_DIVISOR = 36.0;
constexpr double IZ_DIVISOR = 48.0;
constexpr double W_DIVISOR = 24.0;
constexpr double IT_DIVISOR = 46.19;
constexpr double WT_DIVISOR = 20.0;
// Trapezoid: 36 and 12 in double precision, 4 and 2 in single precision.
constexpr double TRAPEZOID_IY_DIVISOR = 36.0;
constexpr double TRAPEZOID_W_DIVISOR = 12.0;
constexpr float FOUR_F = 4.0F;
constexpr float TWO_F = 2.0F;

void run_triangle(Session& s) {
  Console& con = s.console;
  TriangleTrapezoidCells& c = s.cells.triangle_trapezoid;
  con.show_text("Parametereingabe\n");
  con.read_value("Breite b        [mm]: ", c.b, Conversion::number);
  con.show_text("\n");
  con.read_value("Hoehe h         [mm]: ", c.h, Conversion::number);
  con.show_text("\n");
  compute_triangle(c);
  con.show_result("\nIy = %.4e[mm^4]\n", c.Iy);
  con.show_result("Iz = %.4e[mm^4]\n", c.Iz);
  con.show_result("W um y = %.4e[mm^3]\n", c.Wy);
  con.show_result("W um z = %.4e\n", c.Wz);
  con.show_result("It = %.4e[mm^4]\n", c.It);
  con.show_result("Wt = %.4e[mm^3]\n", c.Wt);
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
  con.show_result("\nIy = %.4e[mm^4]\n", c.Iy);
  con.show_result("W um y = %.4e[mm^3]\n", c.Wy);
}

}  // namespace

void compute_triangle(TriangleTrapezoidCells& c) {
  const double b = c.b;
  const double h = c.h;
  c.Iy = single(pow3(h) * b / IY_DIVISOR);
  c.Iz = single(pow3(b) * h / IZ_DIVISOR);
  // Iy over 2h/3, the distance from the centroid to the apex.
  c.Wy = single(pow2(h) * b / W_DIVISOR);
  // Iz over b/2.
  c.Wz = single(pow2(b) * h / W_DIVISOR);
  c.It = single(pow4(b) / IT_DIVISOR);
  c.Wt = single(pow3(b) / WT_DIVISOR);
}

void compute_trapezoid(TriangleTrapezoidCells& c) {
  const double b1 = c.b1;
  const double b2 = c.b2;
  const double h = c.trapezoid_h;
  // Width term b1^2 + 4 b1 b2 + b2^2, kept in double precision.
  double width_term = b1 * b2 * FOUR_F;
  width_term = pow2(b1) + width_term;
  width_term = pow2(b2) + width_term;
  c.Iy = single(pow3(h) / TRAPEZOID_IY_DIVISOR * width_term / (b1 + b2));
  // Iy over the distance from the centroid to the farther parallel side,
  // h (2 b_max + b_min) / (3 (b1 + b2)): the sum b1 + b2 cancels.
  const double b_max = std::max(b1, b2);
  const double b_min = std::min(b1, b2);
  c.Wy = single(pow2(h) / TRAPEZOID_W_DIVISOR * width_term / (b_max * TWO_F + b_min));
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
