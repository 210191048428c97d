// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The catalogue of rolled steel sections: the series IPE, HEA, HEB, HEM, UPN
// and the equal angles L, each section by its designation and dimensions,
// its exact outline with every root and toe radius as a region of the
// geometry engine, its properties from that outline, and the torsion and
// warping constants that no outline integral gives.
//
// Dimensions are millimetres [mm], as the steel tables print them: h depth,
// b flange width (an angle: both legs), tw web thickness, tf flange
// thickness (an angle: tw = tf, the leg thickness), r root radius, r2 toe
// radius (UPN and angles; 0 for the others).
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
};

struct SeriesInfo {
  Series series;
  std::string_view name;         // as its designations begin: "IPE", "L"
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
// smallest to the largest (angles by leg, then thickness).
[[nodiscard]] std::span<const RolledSection> catalogue() noexcept;
// The sections of one series, in the same order.
[[nodiscard]] std::span<const RolledSection> catalogue(Series series) noexcept;

// The section of a designation, case and blanks ignored: "IPE 200",
// "ipe200", "HEB300", "L 100x100x10", "l100X100x10"; a wide-flange section
// also with its letter after the size, "HE 300 B"; an equal angle also by
// one leg and the thickness, "L100x10". Nothing (nullptr) for any other text.
[[nodiscard]] const RolledSection* find_section(std::string_view designation) noexcept;

// For a designation that find_section does not know but whose series and
// size can be read: the nearest sections of that series, the largest below
// and the smallest above it in the series' order ("IPE 210": IPE 200 and
// IPE 220; "IPE 700": IPE 600; "L 100x11": L 100x100x10 and L 100x100x12;
// an unequal angle, "L 100x90x10": the equal one of its first leg and
// thickness, L 100x100x10).
// Empty for a known designation and for a text that names no series or no
// size.
[[nodiscard]] std::vector<const RolledSection*> nearest_sections(std::string_view designation);

// The exact outline at its true size, the lower left corner of its bounding
// box at (0, 0): straight edges, the UPN's sloping inner flange faces, and a
// circular arc tangent to both faces for every root and toe radius. I and H
// sections are symmetric about both axes; a UPN has the back of its web on
// the left edge and its flanges pointing right; an angle has its legs along
// the left and the bottom edge.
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
struct TorsionConstants {
  double I_t = 0;
  double I_w = 0;
  double y_m = 0;
  double z_m = 0;
};

// The torsion constants korvan shows after a section's properties: their
// keys ("I_t" [mm^4], "I_w" [mm^6]), units, a line of description each, and
// where they are in TorsionConstants.
struct TorsionInfo {
  std::string_view key;
  std::string_view unit;
  std::string_view description;
  double TorsionConstants::*value;
};
[[nodiscard]] std::span<const TorsionInfo> torsion_infos() noexcept;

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
