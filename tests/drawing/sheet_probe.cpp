// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "sheet_probe.hpp"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvan::testing {

namespace {

// Turns a sheet into data that tests can compare. The SVG source is searched as plain text,
// without an XML parser, to collect its texts, while xmllint and rsvg-convert run as shell
// commands on files, so a sheet has to be written to disk before it is validated or rendered. The
// rendered PNG is decoded into a Picture, and the pixel queries share one scan over its opaque
// pixels. A sheet that cannot be parsed or rendered raises std::runtime_error.
std::string attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  // Optional attributes rely on this empty result: no text-anchor means start, no transform means
  // lying. For a required number, number() turns it into an exception.
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

double number(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{}) throw std::runtime_error("not a number: " + std::string(text));
  return value;
}

// Works in a single pass, so text produced by one entity is not read again: "&amp;lt;" becomes
// "&lt;", not "<".
std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const std::size_t end = text.find(';', i);
    const std::string_view entity = text.substr(i, end - i + 1);
    // Anything but the first three is read as a quotation mark, so the text may hold no entities
    // beyond these and &quot;.
    out += entity == "&amp;" ? "&" : entity == "&lt;" ? "<" : entity == "&gt;" ? ">" : "\"";
    // Leaves i on the semicolon, which the loop's increment then steps over.
    i = end;
  }
  return out;
}

// Runs a shell command; its output and error output, and whether it ended with status 0.
bool run(const std::string& command, std::string& output) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  // Reads to the end before pclose, since closing the pipe early could break off a command that is
  // still writing and spoil its status.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::vector<SheetText> sheet_texts(std::string_view svg) {
  std::vector<SheetText> texts;
  for (std::size_t at = svg.find("<text"); at != std::string_view::npos; at = svg.find("<text", at + 1)) {
    const std::size_t tag_end = svg.find('>', at);
    // The tag ends before its '>', and the content runs from there to the closing tag, so a text
    // is expected to hold characters only, no child elements.
    const std::string_view tag = svg.substr(at, tag_end - at);
    const std::size_t close = svg.find("</text>", tag_end);
    SheetText t;
    t.id = attribute(tag, "id");
    t.text = unescaped(svg.substr(tag_end + 1, close - tag_end - 1));
    t.at = {number(attribute(tag, "x")), number(attribute(tag, "y"))};
    t.size = number(attribute(tag, "font-size"));
    const std::string anchor = attribute(tag, "text-anchor");
    t.anchor = anchor == "middle" ? drawing::Anchor::middle
               : anchor == "end"  ? drawing::Anchor::end
                                  : drawing::Anchor::start;
    const std::string transform = attribute(tag, "transform");
    t.upright = !transform.empty();
    // Compares as strings, so the rotation must repeat x and y exactly as written: x="12.5" y="40"
    // needs "rotate(-90 12.5 40)". Any other turn throws, because box() knows only lying and
    // upright texts.
    if (t.upright && transform != "rotate(-90 " + attribute(tag, "x") + " " + attribute(tag, "y") + ")") {
      throw std::runtime_error("a turn other than a quarter left about the text's point: " + transform);
    }
    texts.push_back(t);
  }
  return texts;
}

// Compares whole contents, so counting "1" does not count "1 : 1".
std::size_t count_text(const std::vector<SheetText>& texts, std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(texts.begin(), texts.end(), [&](const SheetText& t) { return t.text == text; }));
}

SheetText text_with_id(const std::vector<SheetText>& texts, std::string_view id) {
  const auto found = std::find_if(texts.begin(), texts.end(), [&](const SheetText& t) { return t.id == id; });
  return found == texts.end() ? SheetText{} : *found;
}

std::string scratch_path(std::string_view name) {
  return std::string(KORVAN_DRAWING_TEST_OUT) + "/" + std::string(name);
}

void write_file(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open leaves the stream false too, so this one test covers it as well.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Binary mode keeps line ends as they are for comparisons byte by byte. A file that cannot be
// opened reads as an empty string, without an exception.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string svg_problems(const std::vector<std::string>& paths) {
  std::string command = std::string(KORVAN_XMLLINT) + " --noout --nonet --dtdvalid " + quoted(KORVAN_SVG11_DTD);
  for (const std::string& p : paths) command += " " + quoted(p);
  std::string output;
  const bool valid = run(command, output);
  // A message counts as a problem even when the status is 0. The reverse case, failure without
  // output, needs a text of its own below, because an empty result means valid.
  if (valid && output.empty()) return {};
  return output.empty() ? "xmllint failed without a message" : output;
}

Colour colour(std::string_view hex) {
  const auto byte = [&](std::size_t at) {
    unsigned value = 0;
    std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
    return static_cast<std::uint8_t>(value);
  };
  // The offsets skip the '#': "#ff8000" gives 255, 128 and 0.
  return {byte(1), byte(3), byte(5)};
}

Picture render(const std::string& svg_path) {
  const std::string png_path = svg_path + ".png";
  // With 5 pixels per millimetre the picture is 1485 x 1050 pixels.
  const int width = static_cast<int>(297 * pixels_per_mm);
  const int height = static_cast<int>(210 * pixels_per_mm);
  std::string output;
  if (!run(std::string(KORVAN_RSVG_CONVERT) + " -w " + std::to_string(width) + " -h " + std::to_string(height) +
               " -f png -o " + quoted(png_path) + " " + quoted(svg_path),
           output)) {
    throw std::runtime_error("rsvg-convert failed: " + output);
  }
  png_image image{};
  // libpng requires a zeroed structure with its version set before reading begins.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, png_path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + png_path + ": " + image.message);
  }
  // Must come before PNG_IMAGE_SIZE and the final read, as both take the layout from it: four
  // bytes per pixel, in the order the pixel scan expects.
  image.format = PNG_FORMAT_RGBA;
  Picture p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error("cannot decode " + png_path + ": " + image.message);
  }
  return p;
}

namespace {

// Calls each(x, y) for every fully opaque pixel whose colour passes.
template <class Passes, class Each>
void each_pixel_where(const Picture& picture, Passes passes, Each each) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Rows follow each other without padding: in a picture 1485 wide, pixel (2, 1) starts at
      // byte (1485 + 2) * 4 = 5948.
      const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      if (p[3] == 255 && passes(p[0], p[1], p[2])) each(x, y);
    }
  }
}

template <class Each>
void each_pixel_of(const Picture& picture, Colour c, Each each) {
  each_pixel_where(
      picture, [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r == c.r && g == c.g && b == c.b; },
      each);
}

template <class Passes>
PixelSet pixel_set(const Picture& picture, Passes passes) {
  PixelSet s;
  // Starts inside out, so the first pixel sets all four edges. Without a match the box stays like
  // this, so check count before using it.
  s.box = {1e9, 1e9, -1e9, -1e9};
  double sum_x = 0;
  double sum_y = 0;
  each_pixel_where(picture, passes, [&](int x, int y) {
    ++s.count;
    s.box = drawing::joined(s.box, {double(x), double(y), double(x + 1), double(y + 1)});
    // Sums pixel centres, while the box takes pixel edges: a lone pixel at (3, 4) has the box 3,
    // 4, 4, 5 and the mean (3.5, 4.5).
    sum_x += x + 0.5;
    sum_y += y + 0.5;
  });
  if (s.count > 0) s.mean = {sum_x / double(s.count), sum_y / double(s.count)};
  return s;
}

}  // namespace

// Only exact matches count, so blended pixels along an antialiased edge are left out.
PixelSet pixels_of(const Picture& picture, Colour c) {
  return pixel_set(picture,
                   [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r == c.r && g == c.g && b == c.b; });
}

PixelSet section_pixels(const Picture& picture) {
  // The comparison is strict because greys, white and black have blue equal to red.
  return pixel_set(picture, [](std::uint8_t r, std::uint8_t, std::uint8_t b) { return b > r; });
}

std::vector<drawing::Point> pixels_outside(const Picture& picture, Colour c, const std::vector<drawing::Box>& boxes,
                                           double slack, std::size_t most) {
  std::vector<drawing::Point> outside;
  each_pixel_of(picture, c, [&](int x, int y) {
    const drawing::Box pixel{double(x), double(y), double(x + 1), double(y + 1)};
    // One box must hold the whole pixel; with no boxes at all, every pixel of the colour is
    // outside.
    const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const drawing::Box& b) {
      // Slack is added after the conversion to pixels: an edge x0 at 10 mm with slack 1 becomes 10
      // * 5 - 1 = 49.
      const drawing::Box in_pixels{b.x0 * pixels_per_mm - slack, b.y0 * pixels_per_mm - slack,
                                   b.x1 * pixels_per_mm + slack, b.y1 * pixels_per_mm + slack};
      return drawing::within(pixel, in_pixels);
    });
    // The scan goes row by row from the top, so the points kept are the first in that order.
    if (!inside && outside.size() < most) outside.push_back({double(x), double(y)});
  });
  return outside;
}

}  // namespace korvan::testing
