#include "cli/messages.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>

#include "korvan/number_text.hpp"

namespace korvan::cli {

std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                             const GeometryProblem& problem, std::span<const std::string_view> typed) {
  std::string text = describe_geometry_problem(shape, dimensions, problem);
  if (!problem.dimension || *problem.dimension >= typed.size() ||
      *problem.dimension >= dimensions.size()) {
    return text;
  }
  const std::string_view as_typed = typed[*problem.dimension];
  const float stored = dimensions[*problem.dimension];
  std::string digits(as_typed);  // a decimal comma read as the point
  for (char& c : digits) {
    if (c == ',') c = '.';
  }
  const bool made_infinite = std::isinf(stored);
  const bool made_zero = stored == 0 && !as_typed.empty() && number_text_value(digits) != 0;
  if (as_typed.empty() || !(made_infinite || made_zero)) return text;
  // "d=inf: ..." becomes "d=1e39 (inf in single precision): ...".
  const std::string_view name = shape.dimensions[*problem.dimension].name;
  const std::size_t colon = text.find(": ");
  if (colon == std::string::npos || colon <= name.size()) return text;
  const std::string stored_text = text.substr(name.size() + 1, colon - name.size() - 1);
  return std::string(name) + "=" + shown(as_typed) + " (" + stored_text + " in single precision)" +
         text.substr(colon);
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
