#include "cli/messages.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace korvan::cli {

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
