// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The messages of the command line: one line each on standard error,
// "korvan: " and what is wrong.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "korvan/geometry.hpp"
#include "korvan/shapes.hpp"

namespace korvan::cli {

// A text from outside (an argument, a field of a table) as a message shows
// it: at most 60 bytes of it, cut between characters, then "..."; valid
// UTF-8 as it is ("Träger.csv", a backslash too), but a control character
// (C0, DEL, C1) and a byte that is no part of valid UTF-8 as \xNN for each
// of its bytes, so that the message stays one line of valid UTF-8.
[[nodiscard]] std::string shown(std::string_view text);

// Why a value's text is not taken as a number: "longer than the 80
// characters a number may have" for a longer text, whatever it holds,
// otherwise "not a number".
[[nodiscard]] std::string number_refusal(std::string_view text);
// The same for a table's field, with a hint where its decimal mark is the
// other one: " (--decimal-comma reads a decimal comma)", or " (with
// --decimal-comma the decimal mark is a comma)".
[[nodiscard]] std::string field_number_refusal(std::string_view text, bool decimal_comma);

// The message of a geometry problem, worded as describe_geometry_problem
// words it, but naming each dimension as it was typed, and, where single
// precision made another number of it, what it became: "d=-0: d must be
// ...", "d=1e39 (inf in single precision): d must be finite and greater
// than 0", "d=99.999999 (100 in single precision), D=100: the inner
// diameter ...". typed holds the texts in the shape's order (a decimal
// comma may stand for the point); an empty one is not known and the value
// is named by its shortest text.
[[nodiscard]] std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                                           const GeometryProblem& problem,
                                           std::span<const std::string_view> typed);

// The results of a section that keeps the geometry rules must lie in the
// single-precision range: empty when every result is finite and a normal
// number (not 0, not subnormal); otherwise the message of the first result
// beyond the range (inf or nan), or failing that of the first below it,
// naming the dimension that took it there (the largest required one, or the
// smallest), as typed: "d=1e10: the result IBy is inf, beyond the
// single-precision range (largest 3.4028235e+38)".
[[nodiscard]] std::string result_range_message(const Shape& shape, std::span<const float> dimensions,
                                               const ResultValues& results,
                                               std::span<const std::string_view> typed);

// The dimension a value out of the single-precision range comes from
// (korvan/single_range.hpp's range_culprit), named as result_range_message
// names it, with ": " after it ("d=1e10: "); empty for a shape without
// required dimensions.
[[nodiscard]] std::string culprit_text(const Shape& shape, std::span<const float> dimensions, bool beyond,
                                       std::span<const std::string_view> typed);

// Writes "korvan: MESSAGE\n" to standard error in one write; a failure to
// write it is ignored (there is nowhere left to report it).
void report(std::string_view message) noexcept;

}  // namespace korvan::cli
