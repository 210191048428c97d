// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The command line's options of sizing: --size=NAME, --require=KEY>=VALUE,
// --step, --range, and the rolled series searched (a series' name as the
// operand, --series, --all). They are read here, one by one, into what the
// sizing asks of the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"

namespace korvan::cli {

struct SizingOptions {
  std::string_view size;  // --size=NAME; empty: no dimension is sized
  std::vector<Requirement> requirements;
  double step = 1;  // [mm]
  std::optional<double> low, high;
  std::string_view step_text, range_text;  // as given, empty when not
  std::vector<Series> series;              // --series or the operand, in the order given
  bool series_given = false;               // --series
  bool all = false;                        // --all

  // Whether any option of sizing was given.
  [[nodiscard]] bool any() const noexcept {
    return !size.empty() || !requirements.empty() || !step_text.empty() || !range_text.empty() ||
           series_given || all;
  }
};

// Whether NAME (as "--size") is an option of sizing that takes a value, and
// what that value is, for the message when it is missing.
[[nodiscard]] std::optional<std::string_view> sizing_option_value(std::string_view name) noexcept;

// Takes the value of one of those options; the problem, one line, or empty.
[[nodiscard]] std::string take_sizing_option(SizingOptions& options, std::string_view name,
                                             std::string_view value);

// The series of a name as its designations begin, case ignored ("IPE",
// "hea", "L"), or nothing.
[[nodiscard]] std::optional<Series> find_series_name(std::string_view name) noexcept;

// The series' names: "IPE, HEA, HEB, HEM, UPN, L, IPN, ...".
[[nodiscard]] std::string series_names();

// What the sizing options given with a shape or a series lack or have too
// much, once every argument is read: empty when they fit. shape is null for
// a series.
[[nodiscard]] std::string sizing_conflict(const SizingOptions& options, const Shape* shape, bool batch);

}  // namespace korvan::cli
