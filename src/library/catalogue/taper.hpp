// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The tapered flanges of the UPN and IPN (and the UPE's flat ones), which
// their outlines and torsion constants share.
#pragma once

#include "korvan/catalogue.hpp"

namespace korvan {

// A flange's inner face slopes by s, thicker towards the web; tf is the
// flange's thickness at y_tf, so at y its thickness is tf + s (y_tf - y),
// y across the section's outline as section_region places it (from the back
// of a channel's web; an IPN's right half flanges, the web's face at
// (b + tw) / 2 and the toe at b).
//   UPN: s = 8 % up to h = 300 and 5 % above; y_tf = b/2 up to h = 300,
//     (b + tw)/2 above.
//   IPN: s = 14 %, tf at b/4 from the toe, y_tf = 3 b / 4.
//   UPE: flat, s = 0.
struct FlangeTaper {
  double slope;
  double y_tf;
  [[nodiscard]] double thickness(double tf, double y) const { return tf + slope * (y_tf - y); }
};

[[nodiscard]] inline FlangeTaper flange_taper(const RolledSection& s) {
  if (s.series == Series::ipn) return {0.14, 0.75 * s.b};
  if (s.series == Series::upe) return {0, s.b / 2};
  if (s.h <= 300) return {0.08, s.b / 2};
  return {0.05, (s.b + s.tw) / 2};
}

}  // namespace korvan
