// The number format of every result korvan shows: "%.4e", written without the
// C library, so that ties round away from zero and no locale takes part.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// One digit, ".", four digits, "e", sign and at least two exponent digits,
// rounded by the sixth significant digit (5 or more rounds the magnitude up,
// so an exact tie goes away from zero; a carry raises the exponent). Zero of
// either sign is "0.0000e+00"; infinities "inf"/"-inf"; not-a-number "nan",
// or "-nan" when its sign bit is set. A single-precision result is passed
// widened to double, exactly.
[[nodiscard]] std::string format_e4(double value);

// The format with its first "%.4e" replaced by format_e4(value); a format
// without "%.4e" is returned unchanged.
[[nodiscard]] std::string format_result(std::string_view format, double value);

}  // namespace korvan
