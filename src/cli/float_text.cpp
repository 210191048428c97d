#include "cli/float_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// 10^0 to 10^22: every one of them is exact in double precision.
constexpr std::array<double, 23> EXACT_POWERS = [] {
  std::array<double, 23> powers{};
  double power = 1;
  for (double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The shortest digits of a float: a whole number of at most nine digits
// (count of them) and the decimal exponent of the first (1.25e-3: 125, 3, -3).
struct Digits {
  std::uint32_t whole = 0;
  int count = 0;
  int exponent = 0;
};

// The shortest text of a finite nonzero float, with its digits. std::to_chars
// without a format writes the shorter of the fixed and the scientific
// notation, fixed when both are as long. It finds the digits by the same
// shortest search in both; in fixed notation it writes a whole number with
// all its exact digits (2^30 as 1073741824, not 1073741800), which its
// scientific conversion and a whole-number conversion give far cheaper than
// its exact fixed-notation one.
char* write_shortest(char* first, char* last, float value, Digits& digits) {
  std::array<char, max_number_chars> scientific{};
  const char* const end =
      std::to_chars(scientific.data(), scientific.data() + scientific.size(), value, std::chars_format::scientific)
          .ptr;
  const char* p = scientific.data();
  char* out = first;
  if (*p == '-') *out++ = *p++;
  const char* const unsigned_start = p;
  std::array<char, 9> text{};  // the digits without the point: "125"
  text[0] = *p++;
  digits.count = 1;
  if (*p == '.') {
    for (++p; *p != 'e'; ++p) text[static_cast<std::size_t>(digits.count++)] = *p;
  }
  const char* const exponent_text = p;  // "e-03"
  for (int i = 0; i < digits.count; ++i) {
    digits.whole = digits.whole * 10 + static_cast<std::uint32_t>(text[static_cast<std::size_t>(i)] - '0');
  }
  digits.exponent = 0;
  for (const char* e = exponent_text + 2; e < end; ++e) digits.exponent = digits.exponent * 10 + (*e - '0');
  if (exponent_text[1] == '-') digits.exponent = -digits.exponent;

  const int count = digits.count;
  const int exponent = digits.exponent;
  const int scientific_length = count + (count > 1 ? 1 : 0) + static_cast<int>(end - exponent_text);
  int fixed_length = count + 1 - exponent;  // "0.00125"
  if (exponent >= count - 1) {
    fixed_length = exponent + 1;  // "1250000"
  } else if (exponent >= 0) {
    fixed_length = count + 1;  // "12.5"
  }
  if (scientific_length < fixed_length) {
    std::memcpy(out, unsigned_start, static_cast<std::size_t>(end - unsigned_start));
    return out + (end - unsigned_start);
  }
  if (exponent >= count - 1) {
    // A whole number below 10^14 here (scientific is at most 14 long).
    return std::to_chars(out, last, static_cast<std::uint64_t>(std::fabs(value))).ptr;
  }
  if (exponent >= 0) {
    const auto before_point = static_cast<std::size_t>(exponent + 1);
    std::memcpy(out, text.data(), before_point);
    out += before_point;
    *out++ = '.';
    std::memcpy(out, text.data() + before_point, static_cast<std::size_t>(count) - before_point);
    return out + (static_cast<std::size_t>(count) - before_point);
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = -1; i > exponent; --i) *out++ = '0';
  std::memcpy(out, text.data(), static_cast<std::size_t>(count));
  return out + count;
}

// Whether the value of the digits, rounded to double precision, may be a
// midpoint between the normal float and one of its neighbours: that is where
// korvan's rule, halves away from zero, may read the neighbour. The digits
// lie within the float's half-ulp interval, so only its two ends count. The
// value is approximated here with at most three roundings (about 2^-51 of it)
// and taken as possibly on a midpoint within 2^-49, far inside the 2^-25 or
// so between a midpoint and the float itself.
bool may_read_as_neighbour(float value, const Digits& digits) {
  double x = digits.whole;
  int power = digits.exponent - (digits.count - 1);
  constexpr int largest = static_cast<int>(EXACT_POWERS.size()) - 1;
  if (power >= 0) {
    if (power > largest) {
      x *= EXACT_POWERS[largest];
      power -= largest;
    }
    x *= EXACT_POWERS[static_cast<std::size_t>(power)];
  } else {
    for (; power < -largest; power += largest) x /= EXACT_POWERS[largest];
    x /= EXACT_POWERS[static_cast<std::size_t>(-power)];
  }
  const float magnitude = std::fabs(value);
  const double v = magnitude;
  const float neighbour =
      std::nextafter(magnitude, x > v ? std::numeric_limits<float>::infinity() : 0.0F);
  const double half_gap = std::fabs(static_cast<double>(neighbour) - v) / 2;  // exact
  return std::fabs(std::fabs(x - v) - half_gap) <= v * 0x1p-49;
}

}  // namespace

char* shortest_float_text(char* first, char* last, float value) {
  if (!std::isfinite(value) || value == 0) return std::to_chars(first, last, value).ptr;
  Digits digits;
  return write_shortest(first, last, value, digits);
}

char* number_text(char* first, char* last, float value) {
  if (!std::isnormal(value)) return shortest_float_text(first, last, value);
  Digits digits;
  char* const end = write_shortest(first, last, value, digits);
  if (!may_read_as_neighbour(value, digits)) return end;
  const std::string_view text(first, static_cast<std::size_t>(end - first));
  if (to_single_half_away(number_text_value(text)) == value) return end;
  return std::to_chars(first, last, value, std::chars_format::general, 9).ptr;
}

std::string shortest_text(float value) {
  std::array<char, max_number_chars> buffer{};
  return {buffer.data(), shortest_float_text(buffer.data(), buffer.data() + buffer.size(), value)};
}

}  // namespace korvan::cli
