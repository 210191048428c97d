// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "drawing/svg_text.hpp"

#include <charconv>

namespace korvan::drawing {

// Formats numbers and points through std::to_chars and escapes text for XML; point_text joins two
// paper_number results, and no state is kept between calls.
std::string paper_number(double value) {
  // The largest double needs 309 digits before the point, so sign, point and three decimals still
  // fit.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string text(buffer, result.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // -0.0004 is written "-0.000" and trimmed to "-0", so this test has to come after the trimming.
  if (text == "-0") text = "0";
  return text;
}

std::string point_text(Point p) {
  std::string text = paper_number(p.x);
  text += ',';
  text += paper_number(p.y);
  return text;
}

std::string significant_text(double value, int digits) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return {buffer, result.ptr};
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace korvan::drawing
