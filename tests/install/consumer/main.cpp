// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A program of its own that uses the installed libkorvan, built by the
// tests from outside korvan's build: with find_package (CMakeLists.txt
// here) and with pkg-config. It prints values whose text and bits the tests
// know, through the typed functions, the table of shapes, the geometry
// engine (a section given by its corners), the torsion solver and the
// drawing library (a sheet of the tube).
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <korvan/drawing/section_svg.hpp>
#include <korvan/korvan.hpp>  // every installed header, each found beside it
#include <korvan/number_text.hpp>
#include <korvan/region.hpp>
#include <korvan/result_text.hpp>
#include <korvan/sections.hpp>
#include <korvan/shapes.hpp>
#include <korvan/torsion.hpp>
#include <string>
#include <vector>

namespace {

std::string hex_bits(float value) {
  std::array<char, 16> digits{};
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const auto [end, error] = std::to_chars(digits.begin(), digits.end(), bits, 16);
  if (error != std::errc{}) return "?";
  return "0x" + std::string(digits.begin(), end);
}

}  // namespace

int main() {
  const korvan::CircleResults circle = korvan::compute_circle({.d = 10.0F});
  std::cout << "circle d 10: IBy " << korvan::format_e4(circle.IBy) << " bits " << hex_bits(circle.IBy)
            << '\n';

  const korvan::Shape* tube = korvan::find_shape("tube");
  if (tube == nullptr) return 1;
  const std::array<float, 2> dimensions{20.0F, 10.0F};
  const korvan::ResultValues values = korvan::compute(*tube, dimensions);
  std::cout << tube->name << " D 20 d 10:";
  for (std::size_t i = 0; i < tube->results.size(); ++i) {
    std::cout << ' ' << tube->results[i].key << ' ' << korvan::format_e4(values[i]);
  }
  std::cout << '\n';

  // Its sheet, from libkorvan-drawing.a: one SVG document.
  const std::string sheet = korvan::drawing::section_svg(*tube, dimensions, values);
  const bool one_document = sheet.rfind("<?xml", 0) == 0 && sheet.find("<svg") != std::string::npos &&
                            sheet.size() > 7 && sheet.compare(sheet.size() - 7, 7, "</svg>\n") == 0;
  std::cout << tube->name << " sheet: " << (one_document ? "one SVG document" : "not an SVG document") << '\n';

  const std::optional<float> width = korvan::parse_dimension("12.5");
  std::cout << "dimension \"12.5\": " << (width ? korvan::format_e4(*width) : "none") << '\n';

  // An L of a web 10 x 100 and a crossbar 20 x 10, typed clockwise.
  const std::vector<korvan::SectionPoint> l_corners{{0, 100}, {10, 100}, {10, 10}, {30, 10}, {30, 0}, {0, 0}};
  const korvan::Region l{{korvan::polygon_ring(l_corners)}, {}};
  if (korvan::region_problem(l)) return 1;
  const korvan::SectionProperties p = korvan::region_properties(l);
  std::cout << "polygon L:";
  for (const korvan::PropertyInfo& info : korvan::property_infos()) {
    if (info.key == "A" || info.key == "I_y" || info.key == "W_pl_y") {
      std::cout << ' ' << info.key << ' ' << korvan::format_e4(static_cast<float>(p.*info.value));
    }
  }
  std::cout << '\n';
  const std::vector<korvan::SectionPoint> bow_tie{{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  const std::optional<korvan::RegionProblem> crossed = korvan::region_problem({{korvan::polygon_ring(bow_tie)}, {}});
  std::cout << "bow tie: " << (crossed ? crossed->message : "accepted") << '\n';

  // The torsion solver links from libkorvan.a alone.
  const std::vector<korvan::SectionPoint> rectangle{{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  const korvan::TorsionOutcome torsion = korvan::region_torsion({{korvan::polygon_ring(rectangle)}, {}});
  if (!torsion.properties) return 1;
  std::cout << "rectangle 20 x 10 by finite elements: J " << korvan::format_e4(static_cast<float>(torsion.properties->J))
            << (torsion.properties->converged ? " converged" : " not converged") << '\n';
  return 0;
}
