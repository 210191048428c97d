// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Writes the manual's tables of shapes from the library's table of shapes and
// its geometry rules, so that the names, dimensions, results and the checks
// of the command line are described in one place. The output is a roff
// fragment that the build puts into the manual page.
#include <cstdio>
#include <string>
#include <string_view>

#include "korvan/dimension_rules.hpp"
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

// The rule of each dimension on its own, dimensions with the same rule
// together: "d finite and greater than 0" or "b1, b2, h finite and greater
// than 0; e finite and at least 0".
std::string dimension_rules(const korvan::Shape& s) {
  std::string text;
  for (const bool required : {true, false}) {
    std::string names;
    for (const korvan::DimensionInfo& d : s.dimensions) {
      if (d.required != required) continue;
      if (!names.empty()) names += ", ";
      names += d.name;
    }
    if (names.empty()) continue;
    if (!text.empty()) text += "; ";
    korvan::DimensionInfo kind;
    kind.required = required;
    text += names + " " + std::string(korvan::dimension_rule(kind));
  }
  return text;
}

// roff: a backslash is "\e" and a minus "\-". The texts of the table start
// with a letter, never with the "." or "'" of a request.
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
    out += ".br\nGeometry: " + roff(dimension_rules(s)) + ".\n";
    for (const korvan::GeometryRule& r : korvan::geometry_rules(s)) {
      out += ".br\n\\fB" + roff(r.formula) + "\\fR: " + roff(r.meaning) + ".\n";
    }
  }
  if (std::fputs(out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) return 1;
  return 0;
}
