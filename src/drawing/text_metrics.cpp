// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "drawing/text_metrics.hpp"

namespace korvan::drawing {

// Estimates the room a text takes without reading a font: each character gets a width in ems by
// its class, text_width_bound sums and scales them, and text_box lays the result around the
// anchor.
double character_width_bound(char c) {
  const std::string_view narrow = " .,:;'!|ijl";
  const std::string_view slim = "()[]frt-/";
  const std::string_view broad = "+=<>^~Mw";
  if (narrow.find(c) != std::string_view::npos) return 0.35;
  if (slim.find(c) != std::string_view::npos) return 0.45;
  if (broad.find(c) != std::string_view::npos) return 0.90;
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z' && c != 'm') || c == 'I' || c == 'J') return 0.66;
  if (c >= 'A' && c <= 'Z' && c != 'W') return 0.80;
  // Left for here are m, W, other punctuation and each byte of a multi-byte UTF-8 character, so a
  // two-byte letter counts 2.0.
  return 1.0;
}

double text_width_bound(std::string_view text, double font_size) {
  double em = 0;
  for (const char c : text) em += character_width_bound(c);
  return em * font_size;
}

Box text_box(std::string_view text, Point at, double font_size, Anchor anchor, bool upright) {
  const double width = text_width_bound(text, font_size);
  double before = 0;  // how far the text runs back from the anchor point
  if (anchor == Anchor::middle) before = width / 2;
  if (anchor == Anchor::end) before = width;
  const double up = text_ascent * font_size;
  const double down = text_descent * font_size;
  // Upright text runs toward smaller y with its ascent to the left; a width of 10 anchored at the
  // end spans at.y to at.y + 10.
  if (upright) return {at.x - up, at.y - (width - before), at.x + down, at.y + before};
  return {at.x - before, at.y - up, at.x + (width - before), at.y + down};
}

}  // namespace korvan::drawing
