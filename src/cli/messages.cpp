#include "cli/messages.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <optional>

#include "korvan/number_text.hpp"

namespace korvan::cli {

std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                             const GeometryProblem& problem, std::span<const std::string_view> typed) {
  const std::optional<std::size_t> i = problem.dimension;
  if (!i || *i >= typed.size() || *i >= dimensions.size() || typed[*i].empty()) {
    return describe_geometry_problem(shape, dimensions, problem);
  }
  const float stored = dimensions[*i];
  std::string digits(typed[*i]);  // a decimal comma read as the point
  std::replace(digits.begin(), digits.end(), ',', '.');
  const bool made_zero = stored == 0 && number_text_value(digits) != 0;
  if (!std::isinf(stored) && !made_zero) return describe_geometry_problem(shape, dimensions, problem);
  // "d=1e39 (inf in single precision): d must be finite and greater than 0".
  const DimensionInfo& d = shape.dimensions[*i];
  const char* became = std::isinf(stored) ? (stored < 0 ? "-inf" : "inf") : "0";
  return std::string(d.name) + "=" + shown(typed[*i]) + " (" + became + " in single precision): " +
         std::string(d.name) + " must be " + std::string(dimension_rule(d));
}

std::string shown(std::string_view text) {
  constexpr std::size_t most = 60;
  std::string out;
  const std::string_view head = text.substr(0, most);
  for (const char ch : head) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c > 0x7E || c == '\\') {
      constexpr char hex[] = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out += ch;
    }
  }
  if (text.size() > most) out += "...";
  return out;
}

std::string dimension_names(const Shape& shape) {
  std::string text;
  for (const DimensionInfo& d : shape.dimensions) {
    if (!text.empty()) text += ' ';
    text += d.name;
  }
  return text;
}

void report(std::string_view message) noexcept {
  try {
    std::string line = "korvan: ";
    line += message;
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  } catch (...) {  // out of memory for the line: nothing to be done
  }
}

}  // namespace korvan::cli
