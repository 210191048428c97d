// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The UPN's tapered flanges, which its outline and its torsion constants
// share.
#pragma once

#include "korvan/catalogue.hpp"

namespace korvan {

// The inner face of a UPN's flange slopes by s = 8 % up to h = 300 and 5 %
// above, thicker towards the web; tf is the flange's thickness at y_tf from
// the back of the web: b/2 up to h = 300, (b + tw)/2 above. So the flange's
// thickness at y from the back of the web is tf + s (y_tf - y).
struct FlangeTaper {
  double slope;
  double y_tf;
  [[nodiscard]] double thickness(double tf, double y) const { return tf + slope * (y_tf - y); }
};

[[nodiscard]] inline FlangeTaper flange_taper(const RolledSection& s) {
  if (s.h <= 300) return {0.08, s.b / 2};
  return {0.05, (s.b + s.tw) / 2};
}

}  // namespace korvan
