/*
 * Computes torsion values of open profiles made of two or three thin rectangular walls, and runs
 * their menu and prompts. The chosen table row supplies the shape factor and the wall count, which
 * decides both the prompts and the terms that count. The pressed key stays in the session, and a
 * key without a row ends the dialogue before any torsion cell changes.
 */
#include "sections/thin_walled_torsion.hpp"

#include <array>
#include <string_view>

#include "dialogue/session.hpp"
#include "sections/precision.hpp"

namespace korvan {

namespace {

struct TorsionProfile {
  int key;
  std::string_view menu_line;
  float eta;  // shape factor, held in single precision
  int walls;
};

constexpr std::array<TorsionProfile, 6> TORSION_PROFILES{{
    {'l', "F1 l  L-Profil\n", 0.99F, 2},
    {'u', "F2 u  U-Profil\n", 1.12F, 3},
    {'t', "F3 t  T-Profil\n", 1.12F, 2},
    {'i', "F4 i  I-Profil\n", 1.31F, 3},
    {'p', "F5 p  IPB-Profil\n", 1.29F, 3},
    {'k', "F6 k  Kreuz-Profil\n", 1.17F, 2},
}};

constexpr float THREE_F = 3.0F;

}  // namespace

void compute_thin_walled_torsion(TorsionCells& c, float eta, int walls) {
  // The cells outlive one calculation, so a third wall left by an earlier three-wall profile must
  // be cleared, or it would enter the sum and tmax.
  if (walls != 3) {
    c.h3 = 0;
    c.t3 = 0;
  }
  double sum = c.h1 * pow3(c.t1);
  sum = c.h2 * pow3(c.t2) + sum;
  sum = c.h3 * pow3(c.t3) + sum;
  const double f = static_cast<double>(eta) / static_cast<double>(THREE_F);
  // For the L profile with h1 = 100, t1 = 10, h2 = 50 and t2 = 8 the sum is 125600, It about 41448
  // and Wt, over tmax = 10, about 4145.
  c.It = single(sum * f);

  c.tmax = c.t3;
  if (c.t1 >= c.t2 && c.t1 >= c.t3) c.tmax = c.t1;
  if (c.t1 < c.t2 && c.t2 >= c.t3) c.tmax = c.t2;

  c.Wt = single(static_cast<double>(c.It) / static_cast<double>(c.tmax));
}

void run_thin_walled_torsion(Session& s) {
  for (const TorsionProfile& p : TORSION_PROFILES) s.console.show_text(p.menu_line);
  s.console.show_text("z    Zurueck\n");
  s.console.show_text("F8 q Beenden\n");
  s.last_key = s.console.read_key();

  const TorsionProfile* chosen = nullptr;
  for (const TorsionProfile& p : TORSION_PROFILES) {
    if (p.key == s.last_key) chosen = &p;
  }
  if (chosen == nullptr) return;  // "z", "q" and every other key: the frame decides

  TorsionCells& c = s.cells.torsion;
  s.console.show_text("Parametereingabe\n");
  s.console.read_value("Parameter h1 [mm]: ", c.h1);
  s.console.read_value("\nParameter t1 [mm]: ", c.t1);
  s.console.read_value("\nParameter h2 [mm]: ", c.h2);
  s.console.read_value("\nParameter t2 [mm]: ", c.t2);
  if (chosen->walls == 3) {
    s.console.read_value("\nParameter h3 [mm]: ", c.h3);
    s.console.read_value("\nParameter t3 [mm]: ", c.t3);
  }
  compute_thin_walled_torsion(c, chosen->eta, chosen->walls);
  s.console.show_result("\nIt =  %.4e[mm^4]\n", c.It);
  s.console.show_result("tmax = %.4e[mm]\n", c.tmax);
  s.console.show_result("Wt =  %.4e[mm^3]\n", c.Wt);
}

}  // namespace korvan
