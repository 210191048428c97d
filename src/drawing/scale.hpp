// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The scales a sheet is drawn at: 1 : 1, the enlargements 2 : 1, 5 : 1,
// 10 : 1, 20 : 1, ... and the reductions 1 : 2, 1 : 2.5, 1 : 5, 1 : 10,
// 1 : 20, 1 : 25, 1 : 50, ...
#pragma once

#include <string>

namespace korvan::drawing {

// One scale of the series, by its place in it: 0 is 1 : 1, each step up the
// next enlargement, each step down the next reduction.
class Scale {
 public:
  explicit Scale(int step) : step_(step) {}

  // The largest scale of the series whose factor is at most this (> 0).
  [[nodiscard]] static Scale at_most(double factor);

  // Millimetres on paper per millimetre of the section.
  [[nodiscard]] double factor() const;
  // As written on the sheet: "1 : 2.5", "5 : 1", "1 : 1", "1 : 2e+30".
  [[nodiscard]] std::string text() const;
  // The next smaller scale.
  [[nodiscard]] Scale smaller() const { return Scale(step_ - 1); }

 private:
  int step_;
};

}  // namespace korvan::drawing
