// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The catalogue of steel sections: the rolled series IPE, HEA, HEB, HEM, UPN,
// the equal angles L, IPN, UPE, HEAA and the unequal angles, and the hollow
// sections CHS, SHS and RHS, hot-finished and cold-formed; each section by
// its designation and dimensions, its exact outline with every root, toe and
// corner radius as a region of the geometry engine, its properties from that
// outline, and the torsion and warping constants that no outline integral
// gives.
//
// Dimensions are millimetres [mm], as the steel tables print them: h depth,
// b flange width (an equal angle: both legs; an unequal angle: h the long
// leg, b the short one), tw web thickness, tf flange thickness (an angle:
// tw = tf, the leg thickness), r root radius, r2 toe radius (UPN, IPN and
// angles; 0 for the others). A hollow section keeps its outside size in h
// and b (a CHS: its diameter D in both), its wall t in tw = tf, its inner
// corner radius in r and its outer one in r2 (both 0 for a CHS).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "korvan/region.hpp"

namespace korvan {

enum class Series {
  ipe,  // I sections with parallel flanges
  hea,  // wide-flange H sections, the light series
  heb,  // wide-flange H sections
  hem,  // wide-flange H sections, the heavy series
  upn,  // channels, inner flange faces sloping 8 % (h <= 300) or 5 %
  l,    // equal angles
  ipn,  // I sections, inner flange faces sloping 14 %
  upe,  // channels with parallel flanges
  heaa,  // wide-flange H sections, the lightest series
  lu,   // unequal angles
  chs_hf,  // circular hollow sections, hot-finished (EN 10210)
  chs_cf,  // circular hollow sections, cold-formed (EN 10219)
  shs_hf,  // square hollow sections, hot-finished
  shs_cf,  // square hollow sections, cold-formed
  rhs_hf,  // rectangular hollow sections, hot-finished
  rhs_cf,  // rectangular hollow sections, cold-formed
};

struct SeriesInfo {
  Series series;
  // "IPE", "L", "LU", "SHS-HF": as its designations begin, except that the
  // unequal angles' begin "L" and the hollow sections' end in " HF" or " CF".
  std::string_view name;
  std::string_view description;  // one line in English
};

// The series in the order above.
[[nodiscard]] std::span<const SeriesInfo> catalogue_series() noexcept;
[[nodiscard]] const SeriesInfo& series_info(Series series) noexcept;

struct RolledSection {
  Series series;
  std::string_view designation;  // "IPE 200", "L 100x100x10"
  double h, b, tw, tf, r, r2;    // [mm]
};

// Every section, series by series in the order above, each series from the
// smallest to the largest (angles and hollow sections by their outside
// dimensions, then the thickness).
[[nodiscard]] std::span<const RolledSection> catalogue() noexcept;
// The sections of one series, in the same order.
[[nodiscard]] std::span<const RolledSection> catalogue(Series series) noexcept;

// The section of a designation, case and blanks ignored, "x" or "×":
// "IPE 200", "ipe200", "HEB300", "L 100x100x10", "l100X100x10"; a
// wide-flange section also with its letters after the size, "HE 300 B",
// "HE 300 AA"; an equal angle also by one leg and the thickness, "L100x10";
// an unequal angle with its legs either way, "L 100x65x9", "L 65x100x9";
// a hollow section with its process, "CHS 168.3x5 HF", "SHS 100x100x5 CF"
// (a square one also "SHS 100x5 CF"), "RHS 200x100x8 HF" (or "RHS
// 100x200x8 HF"), and without it where only one process has that size.
// Nothing (nullptr) for any other text.
[[nodiscard]] const RolledSection* find_section(std::string_view designation) noexcept;

// For a designation that find_section does not know but whose series and
// size can be read: the nearest sections of that series, the largest below
// and the smallest above it in the series' order ("IPE 210": IPE 200 and
// IPE 220; "IPE 700": IPE 600; "L 100x11": L 100x100x10 and L 100x100x12;
// an unequal angle by its long leg, short leg and thickness, "L 100x90x10":
// L 100x75x12 and L 110x70x10). A hollow size without its process gives the nearest of
// both processes, and where both have that size, exactly those two: the
// designation is ambiguous ("SHS 100x100x5": SHS 100x100x5 HF, SHS
// 100x100x5 CF).
// Empty for a known designation and for a text that names no series or no
// size.
[[nodiscard]] std::vector<const RolledSection*> nearest_sections(std::string_view designation);

// The exact outline at its true size, the lower left corner of its bounding
// box at (0, 0): straight edges, the UPN's sloping inner flange faces, and a
// circular arc tangent to both faces for every root and toe radius. I and H
// sections are symmetric about both axes (IPN with its sloping inner flange
// faces); a UPN or UPE has the back of its web on the left edge and its
// flanges pointing right; an angle has its legs along the left and the
// bottom edge (an unequal one its long leg h along the left edge). A hollow
// section is one solid and one opening: SHS and RHS rounded by their outer
// and inner corner radii, CHS two circles.
[[nodiscard]] Region section_region(const RolledSection& section);

// The torsion constant I_t [mm^4], the warping constant I_w [mm^6] about the
// shear centre, and the shear centre's place (y_m, z_m) in the coordinates
// of section_region [mm] (a UPN's lies left of the web, y_m < 0). Each from
// the formula of its series, as the manual names it:
//   I and H sections: I_t = 2/3 (b - 0.63 tf) tf^3 + 1/3 (h - 2 tf) tw^3
//     + 2 alpha1 D1^4 (the flanges, the web and the two web-flange junctions
//     with their fillets, El Darwish and Johnston); I_w = I_z (h - tf)^2 / 4.
//   UPN: thin-walled with the tapered flanges, I_t = 1/3 (2 integral of
//     t(y)^3 dy over the flange width + (h - 2 tf) tw^3); I_w of the walls'
//     centre lines, each flange's sloping with the taper.
//   Angles: thin-walled, I_t = 2/3 (b - tf/2) tf^3 on the legs' centre
//     lines; I_w = 0 (the centre lines meet in one point, the shear centre).
//   IPN: the I sections' formula with the tapered flanges integrated,
//     I_t = 1/3 (4 integral of t(x)^3 dx over the half flange + (h - 2 t_w')
//     tw^3) - 4 * 0.105 t_toe^4 + 2 alpha1 D1^4, t_w' the flange's thickness
//     at the web's face, which alpha1 and D1 take; I_w = I_z (h - tf)^2 / 4.
//   UPE: I_t = 1/3 (2 (b - tw) tf^3 + (h - 2 tf) tw^3) - 2 * 0.105 tf^4
//     + 2 alpha1 D^4 (each flange from the web's face with its free end, the
//     web, and the two corners, D the diameter of the circle inscribed at a
//     corner); I_w and the shear centre as the UPN's with flat flanges.
//   Unequal angles: I_t = 1/3 (h + b - t) t^3 - 2 * 0.105 t^4 + alpha1 D^4
//     (the two legs, their free ends and the corner); I_w = 0.
//   SHS, RHS (EN 10210-2, EN 10219-2): I_t = t^3 h_p / 3 + 2 K A_p,
//     W_t = I_t / (t + K / t), K = 2 t A_p / h_p, h_p and A_p the length of
//     the wall's centre line and the area it encloses with the mean corner
//     radius R_c = (r_o + r_i) / 2; I_w = 0. CHS: I_t = 2 I, W_t = 2 W_el.
struct TorsionConstants {
  double I_t = 0;
  double I_w = 0;
  double y_m = 0;
  double z_m = 0;
  // The torsion section modulus of a hollow section [mm^3], tau_max =
  // T / W_t, by its norm's formula; 0 for the others.
  double W_t = 0;
};

// The torsion constants korvan shows after a section's dimensions: their
// keys ("I_t" [mm^4], "I_w" [mm^6], "W_t" [mm^3]), units, a line of
// description each, where they are in TorsionConstants, and which sections
// have them: I_t and I_w every section, W_t the hollow sections alone (the
// norms give it; the open sections' tables do not).
struct TorsionInfo {
  std::string_view key;
  std::string_view unit;
  std::string_view description;
  double TorsionConstants::*value;
  bool hollow_only = false;

  // Whether a section of the series has the constant.
  [[nodiscard]] bool applies(Series series) const noexcept;
};
// Every constant: I_t, I_w, then W_t.
[[nodiscard]] std::span<const TorsionInfo> torsion_infos() noexcept;
// The constants a section of the series has, in the same order: I_t and
// I_w, and W_t after them for a hollow section.
[[nodiscard]] std::span<const TorsionInfo> torsion_infos(Series series) noexcept;
// Whether the series is one of the hollow sections CHS, SHS, RHS.
[[nodiscard]] bool is_hollow(Series series) noexcept;

// I_z [mm^4] is the section's (from its outline), which the I and H
// sections' warping constant takes.
[[nodiscard]] TorsionConstants torsion_constants(const RolledSection& section, double I_z);

// Everything korvan computes for a section: the engine's properties of its
// outline (density [kg/m^3] for G) and the torsion constants, in double
// precision; shown values are rounded once to single precision.
struct RolledProperties {
  SectionProperties section;
  TorsionConstants torsion;
};

[[nodiscard]] RolledProperties rolled_properties(const RolledSection& section, double density = steel_density);

}  // namespace korvan
