// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Torsion and warping constants of the rolled sections, which no integral
// over the outline gives: the formulas the steel tables use, by series.
#include <cmath>
#include <numbers>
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
double junction_alpha(double tw, double tf, double r) {
  return -0.042 + 0.2204 * tw / tf + 0.1355 * r / tf - 0.0865 * r * tw / (tf * tf) - 0.0725 * tw * tw / (tf * tf);
}

double junction_diameter(double tw, double tf, double r) {
  return ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (2 * r + tf);
}

TorsionConstants i_torsion(const RolledSection& s, double I_z) {
  const double tw = s.tw;
  const double tf = s.tf;
  const double alpha1 = junction_alpha(tw, tf, s.r);
  const double D1 = junction_diameter(tw, tf, s.r);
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
// The warping constant and the shear centre of a channel (UPN, UPE), as
// above; I_t is the series' own.
TorsionConstants channel_warping(const RolledSection& s, double I_t) {
  const FlangeTaper taper = flange_taper(s);
  const double slope = taper.slope;
  const auto t = [&](double y) { return taper.thickness(s.tf, y); };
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

TorsionConstants channel_torsion(const RolledSection& s) {
  const FlangeTaper taper = flange_taper(s);
  const auto t = [&](double y) { return taper.thickness(s.tf, y); };
  const double flange = (pow4(t(0)) - pow4(t(s.b))) / (4 * taper.slope);
  return channel_warping(s, (2 * flange + (s.h - 2 * s.tf) * pow3(s.tw)) / 3);
}

// The diameter of the circle inscribed at the corner where two walls of
// thickness tw and tf meet at a right angle, their inner faces joined by the
// radius r: it touches both outer faces and the fillet. Its centre lies c
// from each outer face, and r + c from the fillet's centre (tw + r, tf + r):
//   (tw + r - c)^2 + (tf + r - c)^2 = (r + c)^2.
double corner_diameter(double tw, double tf, double r) {
  const double p = tw + r;
  const double q = tf + r;
  const double half_sum = p + q + r;
  return 2 * (half_sum - std::sqrt(half_sum * half_sum - (p * p + q * q - r * r)));
}

// The end of a free wall of thickness t takes 0.105 t^4 off its t^3 L / 3.
double free_end(double t) { return 0.105 * pow4(t); }

// UPE, the junction formulas with its flat flanges: each flange from the
// web's face, with its free end, the web between the flanges, and the two
// corners, alpha1 of the web and flange thicknesses and D the corner's
// inscribed circle:
//   I_t = 1/3 (2 (b - tw) tf^3 + (h - 2 tf) tw^3) - 2 * 0.105 tf^4 + 2 alpha1 D^4.
TorsionConstants flat_channel_torsion(const RolledSection& s) {
  const double D = corner_diameter(s.tw, s.tf, s.r);
  const double I_t = (2 * (s.b - s.tw) * pow3(s.tf) + (s.h - 2 * s.tf) * pow3(s.tw)) / 3 - 2 * free_end(s.tf) +
                     2 * junction_alpha(s.tw, s.tf, s.r) * pow4(D);
  return channel_warping(s, I_t);
}

// IPN, the I sections' formula with the flanges' taper (taper.hpp): each
// half flange of thickness t(x) from its toe (t_toe) to the web's centre
// line (t_mid), integral t^3 dx = (t_mid^4 - t_toe^4) / (4 s), four of them;
// the web between the flanges' faces at the web (thickness t_w' there); the
// four toes; and the two junctions with t_w' for the flange's thickness:
//   I_t = 1/3 (4 integral + (h - 2 t_w') tw^3) - 4 * 0.105 t_toe^4 + 2 alpha1 D1^4.
// Warping as for any doubly symmetric I: I_w = I_z (h - tf)^2 / 4.
TorsionConstants tapered_i_torsion(const RolledSection& s, double I_z) {
  const FlangeTaper taper = flange_taper(s);
  const auto t = [&](double y) { return taper.thickness(s.tf, y); };
  const double toe = t(s.b);
  const double middle = t(s.b / 2);
  const double at_web = t((s.b + s.tw) / 2);
  const double flanges = 4 * (pow4(middle) - pow4(toe)) / (4 * taper.slope);
  const double I_t = (flanges + (s.h - 2 * at_web) * pow3(s.tw)) / 3 - 4 * free_end(toe) +
                     2 * junction_alpha(s.tw, at_web, s.r) * pow4(junction_diameter(s.tw, at_web, s.r));
  const double I_w = I_z * (s.h - s.tf) * (s.h - s.tf) / 4;
  return {I_t, I_w, s.b / 2, s.h / 2};
}

// Unequal angles, the junction formulas: the two legs with the corner once,
// their free ends, and the corner, D its inscribed circle:
//   I_t = 1/3 (h + b - t) t^3 - 2 * 0.105 t^4 + alpha1 D^4.
// The legs' centre lines meet in the shear centre, I_w = 0.
TorsionConstants unequal_angle_torsion(const RolledSection& s) {
  const double t = s.tf;
  const double I_t = (s.h + s.b - t) * pow3(t) / 3 - 2 * free_end(t) +
                     junction_alpha(t, t, s.r) * pow4(corner_diameter(t, t, s.r));
  return {I_t, 0, t / 2, t / 2};
}

// Hollow sections by EN 10210-2 and EN 10219-2. CHS: I_t = 2 I, W_t = 2 W_el
// (I = I_z, the diameter D = h). SHS and RHS, with the mean corner radius
// R_c = (r_o + r_i) / 2 on the wall's centre line:
//   h_p = 2 ((b - t) + (h - t)) - 2 R_c (4 - pi), the centre line's length,
//   A_p = (b - t)(h - t) - R_c^2 (4 - pi), the area it encloses,
//   K = 2 t A_p / h_p, I_t = t^3 h_p / 3 + 2 K A_p, W_t = I_t / (t + K / t).
// The shear centre is the centre; closed walls do not warp, I_w = 0.
TorsionConstants hollow_torsion(const RolledSection& s, double I_z) {
  const double t = s.tf;
  if (s.series == Series::chs_hf || s.series == Series::chs_cf) {
    TorsionConstants c{2 * I_z, 0, s.h / 2, s.h / 2};
    c.W_t = 2 * I_z / (s.h / 2);
    return c;
  }
  const double R_c = (s.r2 + s.r) / 2;
  const double h_p = 2 * ((s.b - t) + (s.h - t)) - 2 * R_c * (4 - std::numbers::pi);
  const double A_p = (s.b - t) * (s.h - t) - R_c * R_c * (4 - std::numbers::pi);
  const double K = 2 * t * A_p / h_p;
  TorsionConstants c{pow3(t) * h_p / 3 + 2 * K * A_p, 0, s.b / 2, s.h / 2};
  c.W_t = c.I_t / (t + K / t);
  return c;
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

// The constants every section has first: a series' list is a beginning of
// this one.
constexpr TorsionInfo torsion_table[] = {
    {"I_t", "mm^4", "torsion constant", &TorsionConstants::I_t},
    {"I_w", "mm^6", "warping constant about the shear centre", &TorsionConstants::I_w},
    {"W_t", "mm^3", "torsion section modulus by the norm, tau_max = T / W_t (hollow sections)",
     &TorsionConstants::W_t, true},
};

}  // namespace

// No default: a new series is named here by the compiler.
bool is_hollow(Series series) noexcept {
  switch (series) {
    case Series::chs_hf:
    case Series::chs_cf:
    case Series::shs_hf:
    case Series::shs_cf:
    case Series::rhs_hf:
    case Series::rhs_cf:
      return true;
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
    case Series::upn:
    case Series::l:
    case Series::ipn:
    case Series::upe:
    case Series::heaa:
    case Series::lu:
      break;
  }
  return false;
}

bool TorsionInfo::applies(Series series) const noexcept { return !hollow_only || is_hollow(series); }

std::span<const TorsionInfo> torsion_infos() noexcept { return torsion_table; }

std::span<const TorsionInfo> torsion_infos(Series series) noexcept {
  const std::span<const TorsionInfo> all = torsion_table;
  std::size_t n = 0;
  while (n < all.size() && all[n].applies(series)) ++n;
  return all.first(n);
}

TorsionConstants torsion_constants(const RolledSection& section, double I_z) {
  switch (section.series) {
    case Series::upn:
      return channel_torsion(section);
    case Series::upe:
      return flat_channel_torsion(section);
    case Series::l:
      return angle_torsion(section);
    case Series::lu:
      return unequal_angle_torsion(section);
    case Series::ipn:
      return tapered_i_torsion(section, I_z);
    case Series::chs_hf:
    case Series::chs_cf:
    case Series::shs_hf:
    case Series::shs_cf:
    case Series::rhs_hf:
    case Series::rhs_cf:
      return hollow_torsion(section, I_z);
    case Series::ipe:
    case Series::hea:
    case Series::heb:
    case Series::hem:
    case Series::heaa:
      break;
  }
  return i_torsion(section, I_z);
}

RolledProperties rolled_properties(const RolledSection& section, double density) {
  const SectionProperties properties = region_properties(section_region(section), density);
  return {properties, torsion_constants(section, properties.I_z)};
}

}  // namespace korvan
