// Writes the manual's tables of shapes from the library's table of shapes, so
// that the names, dimensions and results are described in one place. The
// output is a roff fragment that the build puts into the manual page.
#include <cstdio>
#include <string>
#include <string_view>

#include "korvan/shapes.hpp"

namespace {

std::string joined_dimensions(const korvan::Shape& s) {
  std::string text;
  for (const korvan::DimensionInfo& d : s.dimensions) {
    if (!text.empty()) text += ' ';
    text += d.name;
    if (!d.required) text += " (optional)";
  }
  return text;
}

std::string joined_keys(const korvan::Shape& s) {
  std::string text;
  for (const korvan::ResultInfo& r : s.results) {
    if (!text.empty()) text += ' ';
    text += r.key;
  }
  return text;
}

// roff: a line may not start with "." or "'"; a backslash is "\e".
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int main() {
  std::string out;
  for (const korvan::Shape& s : korvan::shapes()) {
    out += ".TP\n.BR " + roff(s.name);
    if (s.alias != s.name) out += " \", \" " + roff(s.alias);
    out += "\n" + roff(s.description) + "; family " + roff(korvan::family_name(s.family)) + ".\n";
    out += ".br\nDimensions, in this order: " + roff(joined_dimensions(s)) + ".\n";
    for (const korvan::DimensionInfo& d : s.dimensions) {
      out += ".br\n\\fI" + roff(d.name) + "\\fR: " + roff(d.description) + " [mm]";
      if (!d.required) out += ", may be left out and is then 0";
      out += "\n";
    }
    out += ".br\nResults: " + roff(joined_keys(s)) + ".\n";
  }
  if (std::fputs(out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) return 1;
  return 0;
}
