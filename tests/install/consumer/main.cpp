// A program of its own that uses the installed libkorvan, built by the
// tests from outside korvan's build: with find_package (CMakeLists.txt
// here) and with pkg-config. It prints values whose text and bits the tests
// know, through the typed functions and through the table of shapes.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <korvan/number_text.hpp>
#include <korvan/result_text.hpp>
#include <korvan/sections.hpp>
#include <korvan/shapes.hpp>
#include <string>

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

  const std::optional<float> width = korvan::parse_dimension("12.5");
  std::cout << "dimension \"12.5\": " << (width ? korvan::format_e4(*width) : "none") << '\n';
  return 0;
}
