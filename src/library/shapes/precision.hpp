// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Arithmetic rules of every section formula: evaluated in double precision
// from single-precision cells, each stored value rounded once to single
// precision.
#pragma once

namespace korvan {

// Rounds a double-precision value to the single-precision value it is stored
// as (IEEE round to nearest; beyond the range it becomes an infinity).
[[nodiscard]] constexpr float single(double x) noexcept { return static_cast<float>(x); }

// Whole powers in double precision, each product rounded once; for a value
// that came from a single-precision cell this is the correctly rounded power.
[[nodiscard]] constexpr double pow2(double x) noexcept { return x * x; }
[[nodiscard]] constexpr double pow3(double x) noexcept { return x * pow2(x); }
[[nodiscard]] constexpr double pow4(double x) noexcept { return pow2(x) * pow2(x); }

}  // namespace korvan
