// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The values of --forces, --at and --poisson: the internal forces as
// KEY=VALUE pairs, a point as Y,Z, Poisson's ratio; numbers by the number
// rule of the dimensions, read in double precision. With a decimal comma
// the comma is the decimal mark and ';' separates the pairs and the
// coordinates. Whether the values are ones korvan takes (finite forces, a
// ratio in its range, a point in the section) is the evaluation's to say.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "korvan/outline.hpp"
#include "korvan/stress.hpp"

namespace korvan::cli {

// The separator of the pairs and of the coordinates: ',' or, with a
// decimal comma, ';'.
[[nodiscard]] constexpr char list_separator(bool decimal_comma) noexcept { return decimal_comma ? ';' : ','; }

// A number of these values: a number text (korvan/number_text.hpp) of at
// most max_number_text characters, its decimal mark the comma where asked;
// its value in double precision (beyond the double range an infinity).
[[nodiscard]] std::optional<double> parse_value(std::string_view text, bool decimal_comma);

// --forces=N=1e5,V_z=2e4,M_y=3e7: any of the six forces of force_infos(),
// each at most once, the rest 0. The forces, or the message of what is
// wrong: '--forces=N=1,N=2: N is given twice'.
struct ForcesText {
  InternalForces forces;
  std::array<bool, 6> given{};  // per force of force_infos(): in the text
  std::string error;            // empty when the text is right
};
[[nodiscard]] ForcesText parse_forces(std::string_view text, bool decimal_comma);

// --at=Y,Z [mm]: the point, or the message of what is wrong.
struct PointText {
  SectionPoint point;
  std::string error;
};
[[nodiscard]] PointText parse_point(std::string_view text, bool decimal_comma);

}  // namespace korvan::cli
