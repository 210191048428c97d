// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Looking at a sheet from outside: the texts it holds, the verdict of the
// SVG 1.1 DTD, and the picture that rsvg-convert makes of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/paper.hpp"
#include "drawing/text_metrics.hpp"

namespace korvan::testing {

// Pixels per millimetre of paper in the rendered pictures.
inline constexpr double pixels_per_mm = 5;

// A <text> element of a sheet: its attributes and its text, entities read.
struct SheetText {
  std::string id;
  std::string text;
  drawing::Point at;
  double size = 0;
  drawing::Anchor anchor = drawing::Anchor::start;
  bool upright = false;  // rotate(-90 x y) about its own point
  // The room it takes at most, by the stated character width bound.
  [[nodiscard]] drawing::Box box() const { return drawing::text_box(text, at, size, anchor, upright); }
};

// Every <text> element of the document, in document order.
[[nodiscard]] std::vector<SheetText> sheet_texts(std::string_view svg);
// The texts with this exact content.
[[nodiscard]] std::size_t count_text(const std::vector<SheetText>& texts, std::string_view text);
// The text with this id, or an empty one.
[[nodiscard]] SheetText text_with_id(const std::vector<SheetText>& texts, std::string_view id);

// A file for this test in the build tree: tests/drawing/out/NAME.
[[nodiscard]] std::string scratch_path(std::string_view name);
void write_file(const std::string& path, std::string_view content);
[[nodiscard]] std::string read_file(const std::string& path);

// xmllint's messages for the files: well-formed and valid against the SVG
// 1.1 DTD, read offline. Empty when all are.
[[nodiscard]] std::string svg_problems(const std::vector<std::string>& paths);

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
};
// "#rrggbb"
[[nodiscard]] Colour colour(std::string_view hex);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
// The sheet rendered by rsvg-convert at pixels_per_mm, read back from PNG.
[[nodiscard]] Picture render(const std::string& svg_path);

// The pixels of exactly one colour (fully opaque): how many, the box they
// fill (pixel edges, in pixels), and their mean centre.
struct PixelSet {
  std::size_t count = 0;
  drawing::Box box;
  drawing::Point mean;
};
[[nodiscard]] PixelSet pixels_of(const Picture& picture, Colour c);
// The pixels that hold any of the section's blue, antialiased edges
// included: blue above red. Nothing else on a sheet is bluish
// (its lines and texts are grey or black, the centroid's mark red).
[[nodiscard]] PixelSet section_pixels(const Picture& picture);

// The pixels of this colour that lie outside every box (given in mm of
// paper), each box grown by slack pixels; at most `most` are listed.
[[nodiscard]] std::vector<drawing::Point> pixels_outside(const Picture& picture, Colour c,
                                                         const std::vector<drawing::Box>& boxes, double slack,
                                                         std::size_t most);

}  // namespace korvan::testing
