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
// it: at most 60 bytes of it, then "..."; a control byte, a backslash and a
// byte above 0x7E as \xNN, so that the message stays one line.
[[nodiscard]] std::string shown(std::string_view text);

// The shape's dimension names in its order: "D d".
[[nodiscard]] std::string dimension_names(const Shape& shape);

// The message of a geometry problem (describe_geometry_problem), naming a
// dimension as it was typed where the number rule made an infinity or 0 of
// it: "d=1e39 (inf in single precision): d must be finite and greater than
// 0". typed holds the texts in the shape's order; an empty one is not known.
[[nodiscard]] std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                                           const GeometryProblem& problem,
                                           std::span<const std::string_view> typed);

// Writes "korvan: MESSAGE\n" to standard error in one write; a failure to
// write it is ignored (there is nowhere left to report it).
void report(std::string_view message) noexcept;

}  // namespace korvan::cli
