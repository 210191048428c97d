// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Torsion and warping constants of the rolled sections, which no integral
// over the outline gives: the formulas the steel tables use, by series.
#include <cmath>
#include <span>

#include "korvan/catalogue.hpp"
#include "taper.hpp"

namespace korvan {
namespace {

double pow3(double x) { return x * x * x; }
double pow4(double x) { return x * x * x * x; }

// I and H sections: the two flanges less a share at their tips, the web
// between the flanges, and the two web-flange junctions with their fillets,
// alpha1 D1^4 each, D1 the diameter of the circle inscribed at a junction
// (El Darwish and Johnston, "Torsion of structural shapes", J. Struct. Div.
// ASCE 91, 1965):
//   I_t = 2/3 (b - 0.63 tf) tf^3 + 1/3 (h - 2 tf) tw^3 + 2 alpha1 D1^4
//   alpha1 = -0.042 + 0.2204 tw/tf + 0.1355 r/tf - 0.0865 r tw/tf^2 - 0.0725 tw^2/tf^2
//   D1 = ((tf + r)^2 + tw (r + tw/4)) / (2 r + tf)
// Warping of a doubly symmetric I, the flanges' centres h - tf apart:
//   I_w = I_z (h - tf)^2 / 4.
TorsionConstants i_torsion(const RolledSection& s, double I_z) {
  const double tw = s.tw;
  const double tf = s.tf;
  const double r = s.r;
  const double alpha1 = -0.042 + 0.2204 * tw / tf + 0.1355 * r / tf - 0.0865 * r * tw / (tf * tf) -
                        0.0725 * tw * tw / (tf * tf);
  const double D1 = ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (2 * r + tf);
  const double I_t = 2.0 / 3 * (s.b - 0.63 * tf) * pow3(tf) + (s.h - 2 * tf) * pow3(tw) / 3 + 2 * alpha1 * pow4(D1);
  const double I_w = I_z * (s.h - tf) * (s.h - tf) / 4;
  return {I_t, I_w, s.b / 2, s.h / 2};
}

// The integral of f over [0, c] by Simpson's rule, exact for a cubic.
template <typename F>
double cubic_integral(double c, F f) {
  return c / 6 * (f(0.0) + 4 * f(c / 2) + f(c));
}

// UPN, thin-walled, with the tapered flanges of taper.hpp: the flange's
// thickness t(y) = tf + s (y_tf - y) at y from the back of the web.
//
// Torsion: each flange over the whole width b, the web between the flanges,
//   I_t = 1/3 (2 integral_0^b t(y)^3 dy + (h - 2 tf) tw^3),
//   integral_0^b t^3 dy = (t(0)^4 - t(b)^4) / (4 s).
//
// Warping, on the walls' centre lines. With u = y - tw/2 from the web's
// centre line, a flange's centre line runs from u = 0 to c = b - tw/2,
// midway between its outer face and its sloping inner face, so it slopes by
// s/2: at z(u) = a + s u / 2 from half the height, a = (h - t0)/2, t0 the
// flange's thickness at the web's centre line; its thickness (across u, as
// the area of a strip t du is) t(u) = t0 - s u. The web's centre line runs
// from -a to a, thickness tw. The sectorial coordinate about the web's
// centre at half the height is 0 on the web and -a u on the upper flange (+a u
// on the lower one); about the shear centre, e from the web's centre line on
// the side away from the flanges, it is omega = e z - a u (upper flange) and
// e z (web). The shear centre makes integral(omega z dA) = 0, and then
//   I_w = integral(omega^2 dA) = 2 a^2 F_uu - e^2 I_c,
//   e = 2 a F_uz / I_c,  I_c = 2 (tw a^3 / 3 + F_zz),
// with the flange integrals F_uu = int_0^c u^2 t du, F_uz = int_0^c u z t du,
// F_zz = int_0^c z^2 t du (cubics, integrated exactly). For s = 0 this is the
// channel's I_w = t c^3 (2a)^2 (3 c t + 2 (2a) tw) / (12 (6 c t + (2a) tw)).
TorsionConstants channel_torsion(const RolledSection& s) {
  const FlangeTaper taper = flange_taper(s);
  const double slope = taper.slope;
  const auto t = [&](double y) { return taper.thickness(s.tf, y); };

  const double flange = (pow4(t(0)) - pow4(t(s.b))) / (4 * slope);
  const double I_t = (2 * flange + (s.h - 2 * s.tf) * pow3(s.tw)) / 3;

  const double t0 = t(s.tw / 2);
  const double a = (s.h - t0) / 2;
  const double c = s.b - s.tw / 2;
  const auto thickness = [&](double u) { return t0 - slope * u; };
  const auto z = [&](double u) { return a + slope * u / 2; };
  const double F_uu = cubic_integral(c, [&](double u) { return u * u * thickness(u); });
  const double F_uz = cubic_integral(c, [&](double u) { return u * z(u) * thickness(u); });
  const double F_zz = cubic_integral(c, [&](double u) { return z(u) * z(u) * thickness(u); });
  const double I_c = 2 * (s.tw * pow3(a) / 3 + F_zz);
  const double e = 2 * a * F_uz / I_c;
  const double I_w = 2 * a * a * F_uu - e * e * I_c;
  return {I_t, I_w, s.tw / 2 - e, s.h / 2};
}

// Equal angles, thin-walled: each leg from the corner of the centre lines to
// its end, b - tf/2 long, I_t = 2/3 (b - tf/2) tf^3. Both centre lines pass
// through that corner, the shear centre, so the sectorial coordinate is 0
// everywhere and I_w = 0 (the legs' own small warping across their
// thickness left out, as the tables do).
TorsionConstants angle_torsion(const RolledSection& s) {
  const double I_t = 2.0 / 3 * (s.b - s.tf / 2) * pow3(s.tf);
  return {I_t, 0, s.tf / 2, s.tf / 2};
}

constexpr TorsionInfo torsion_table[] = {
    {"I_t", "mm^4", "torsion constant", &TorsionConstants::I_t},
    {"I_w", "mm^6", "warping constant about the shear centre", &TorsionConstants::I_w},
};

}  // namespace

std::span<const TorsionInfo> torsion_infos() noexcept { return torsion_table; }

TorsionConstants torsion_constants(const RolledSection& section, double I_z) {
  switch (section.series) {
    case Series::upn:
      return channel_torsion(section);
    case Series::l:
      return angle_torsion(section);
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
      break;
  }
  return i_torsion(section, I_z);
}

RolledProperties rolled_properties(const RolledSection& section, double density) {
  const SectionProperties properties = region_properties(section_region(section), density);
  return {properties, torsion_constants(section, properties.I_z)};
}

}  // namespace korvan
