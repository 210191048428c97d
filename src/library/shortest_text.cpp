// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The shortest text of a float that korvan's own number rule reads back: the
// digit search (std::to_chars' shortest digits, found here far cheaper for
// tables), the check where those digits can lie on a midpoint that korvan's
// rule reads as a neighbour, and the search there for the shortest digits
// that korvan's rule and rounding to nearest both read back. tests/exhaustive compares it with its plain definition over all
// 2^32 bit patterns.
#include "shortest_text.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "korvan/number_text.hpp"

namespace korvan {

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

// The shortest digits are found as std::to_chars finds them: among the
// decimals that read back to the float (to nearest, ties to even), those with
// the fewest digits, and of these the one nearest to the float (ties to an
// even last digit). The search works on 4 times the float's significand and
// the two ends of its rounding interval, scaled by a power of ten so that
// their whole parts hold the digits, and drops last digits while the ends
// still differ in what is left. A scaling is a multiplication by a 61-bit
// power of five (or of its reciprocal) and a shift, exact enough for every
// float's digits (the exhaustive check of tests/exhaustive finds the same
// digits as std::to_chars for every float); the tables are computed here, at
// compile time.
__extension__ using Wide = unsigned __int128;

constexpr int POW5_BITS = 61;      // of the powers of five
constexpr int POW5_INV_BITS = 59;  // of their reciprocals

// The number of bits of 5^e (1 for e = 0), for 0 <= e <= 3528.
constexpr int pow5_bits(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359U) >> 19U) + 1; }
// floor(log10(2^e)) and floor(log10(5^e)), for 0 <= e <= 1650 and 2620.
constexpr int log10_pow2(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 78913U) >> 18U); }
constexpr int log10_pow5(int e) { return static_cast<int>((static_cast<std::uint32_t>(e) * 732923U) >> 20U); }

// 5^i, shifted to its first POW5_BITS bits (truncated), for i < 47.
constexpr std::array<std::uint64_t, 47> POW5 = [] {
  std::array<std::uint64_t, 47> table{};
  Wide power = 1;
  for (std::size_t i = 0; i < table.size(); ++i, power *= 5) {
    const int shift = pow5_bits(static_cast<int>(i)) - POW5_BITS;
    table[i] = static_cast<std::uint64_t>(shift >= 0 ? power >> shift : power << -shift);
  }
  return table;
}();

// 2^(pow5_bits(q) - 1 + POW5_INV_BITS) / 5^q, rounded down, plus one, for
// q < 31. For q >= 1 that is 2^128 / 5^q at most, and 5^q does not divide
// 2^128, so (2^128 - 1) / 5^q is the same quotient.
constexpr std::array<std::uint64_t, 31> POW5_INV = [] {
  std::array<std::uint64_t, 31> table{};
  Wide power = 1;
  for (std::size_t q = 0; q < table.size(); ++q, power *= 5) {
    const int shift = pow5_bits(static_cast<int>(q)) - 1 + POW5_INV_BITS;
    const Wide top = shift == 128 ? ~Wide{0} : Wide{1} << shift;
    table[q] = static_cast<std::uint64_t>(top / power + 1);
  }
  return table;
}();

// m * factor / 2^shift, rounded down, for shift > 32.
constexpr std::uint32_t mul_shift(std::uint32_t m, std::uint64_t factor, int shift) {
  return static_cast<std::uint32_t>((static_cast<Wide>(m) * factor) >> shift);
}

constexpr bool multiple_of_pow5(std::uint32_t value, int p) {
  int count = 0;
  for (; value % 5 == 0; value /= 5) ++count;
  return count >= p;
}

constexpr bool multiple_of_pow2(std::uint32_t value, int p) { return (value & ((1U << p) - 1)) == 0; }

// The number of digits of a whole number below 10^9.
constexpr int digit_count(std::uint32_t whole) {
  return 1 + (whole >= 10 ? 1 : 0) + (whole >= 100 ? 1 : 0) + (whole >= 1000 ? 1 : 0) + (whole >= 10000 ? 1 : 0) +
         (whole >= 100000 ? 1 : 0) + (whole >= 1000000 ? 1 : 0) + (whole >= 10000000 ? 1 : 0) +
         (whole >= 100000000 ? 1 : 0);
}

// "00", "01", ... "99": two digits at a time.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The shortest digits of a finite float other than zero.
Digits shortest_digits(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const int biased = static_cast<int>((bits >> 23U) & 0xFFU);
  // value = m2 * 2^e2; the factor 4 below (two more bits) makes the ends of
  // the rounding interval whole numbers: mv -/+ 2 or, below a power of two
  // where the next float down is nearer, mv - 1.
  const int e2 = (biased == 0 ? 1 : biased) - 127 - 23 - 2;
  const std::uint32_t m2 = biased == 0 ? fraction : fraction | 0x800000U;
  const bool even = (m2 & 1U) == 0;  // an even float takes the ends of its interval
  const std::uint32_t mv = 4 * m2;
  const std::uint32_t mp = mv + 2;
  const std::uint32_t mm_shift = fraction != 0 || biased <= 1 ? 1 : 0;
  const std::uint32_t mm = mv - 1 - mm_shift;

  // vr, vp, vm: mv, mp, mm times 2^e2 / 10^e10, rounded down; whether the
  // digits dropped from vm (from vr) so far were all zeros; the last digit
  // dropped from vr.
  std::uint32_t vr = 0;
  std::uint32_t vp = 0;
  std::uint32_t vm = 0;
  int e10 = 0;
  bool vm_trailing_zeros = false;
  bool vr_trailing_zeros = false;
  std::uint32_t last_removed = 0;
  if (e2 >= 0) {
    const int q = log10_pow2(e2);
    e10 = q;
    const int shift = -e2 + q + POW5_INV_BITS + pow5_bits(q) - 1;
    const std::uint64_t factor = POW5_INV[static_cast<std::size_t>(q)];
    vr = mul_shift(mv, factor, shift);
    vp = mul_shift(mp, factor, shift);
    vm = mul_shift(mm, factor, shift);
    if (q != 0 && (vp - 1) / 10 <= vm / 10) {
      // No digit is dropped below, yet the one after vr decides its rounding.
      const int l = POW5_INV_BITS + pow5_bits(q - 1) - 1;
      last_removed = mul_shift(mv, POW5_INV[static_cast<std::size_t>(q - 1)], -e2 + q - 1 + l) % 10;
    }
    if (q <= 9) {
      // Only here can the scaled values be whole numbers (5^q divides them).
      if (mv % 5 == 0) {
        vr_trailing_zeros = multiple_of_pow5(mv, q);
      } else if (even) {
        vm_trailing_zeros = multiple_of_pow5(mm, q);
      } else {
        vp -= multiple_of_pow5(mp, q) ? 1 : 0;
      }
    }
  } else {
    const int q = log10_pow5(-e2);
    e10 = q + e2;
    const int i = -e2 - q;
    const int shift = q - (pow5_bits(i) - POW5_BITS);
    const std::uint64_t factor = POW5[static_cast<std::size_t>(i)];
    vr = mul_shift(mv, factor, shift);
    vp = mul_shift(mp, factor, shift);
    vm = mul_shift(mm, factor, shift);
    if (q != 0 && (vp - 1) / 10 <= vm / 10) {
      const int j = q - 1 - (pow5_bits(i + 1) - POW5_BITS);
      last_removed = mul_shift(mv, POW5[static_cast<std::size_t>(i) + 1], j) % 10;
    }
    if (q <= 1) {
      // mv, mp, mm times 2^-e2 / 10^q are whole numbers (the 2^-q is in them).
      vr_trailing_zeros = true;
      if (even) {
        vm_trailing_zeros = mm_shift == 1;
      } else {
        --vp;
      }
    } else if (q < 31) {
      vr_trailing_zeros = multiple_of_pow2(mv, q - 1);
    }
  }

  int removed = 0;
  std::uint32_t output = 0;
  if (vm_trailing_zeros || vr_trailing_zeros) {
    // Rare: an end of the interval or the value itself may be a decimal of
    // the digits kept, exactly.
    for (; vp / 10 > vm / 10; ++removed) {
      vm_trailing_zeros = vm_trailing_zeros && vm % 10 == 0;
      vr_trailing_zeros = vr_trailing_zeros && last_removed == 0;
      last_removed = vr % 10;
      vr /= 10;
      vp /= 10;
      vm /= 10;
    }
    if (vm_trailing_zeros) {
      for (; vm % 10 == 0; ++removed) {
        vr_trailing_zeros = vr_trailing_zeros && last_removed == 0;
        last_removed = vr % 10;
        vr /= 10;
        vp /= 10;
        vm /= 10;
      }
    }
    // Exactly halfway between two decimals of these digits: to the even one.
    if (vr_trailing_zeros && last_removed == 5 && vr % 2 == 0) last_removed = 4;
    const bool up = (vr == vm && (!even || !vm_trailing_zeros)) || last_removed >= 5;
    output = vr + (up ? 1 : 0);
  } else {
    for (; vp / 10 > vm / 10; ++removed) {
      last_removed = vr % 10;
      vr /= 10;
      vp /= 10;
      vm /= 10;
    }
    output = vr + (vr == vm || last_removed >= 5 ? 1 : 0);
  }
  Digits digits;
  digits.whole = output;
  digits.count = digit_count(output);
  digits.exponent = e10 + removed + digits.count - 1;
  return digits;
}

// The text of a finite nonzero float with the digits given, laid out as
// std::to_chars lays out its shortest text: the shorter of the fixed and the
// scientific notation, fixed when both are as long; in fixed notation a whole
// number with all the float's exact digits (2^30 as 1073741824, not
// 1073741800), which is as long as the digits padded with zeros.
char* write_digits(char* first, char* last, float value, const Digits& digits) {
  char* out = first;
  if (std::signbit(value)) *out++ = '-';
  const int count = digits.count;
  const int exponent = digits.exponent;
  std::array<char, 10> text{};  // the digits without the point: "125"
  std::uint32_t w = digits.whole;
  std::size_t i = static_cast<std::size_t>(count);
  for (; i >= 2; w /= 100) {
    const std::size_t pair = 2 * static_cast<std::size_t>(w % 100);
    i -= 2;
    text[i] = DIGIT_PAIRS[pair];
    text[i + 1] = DIGIT_PAIRS[pair + 1];
  }
  if (i == 1) text[0] = static_cast<char>('0' + w);
  const int scientific_length = count + (count > 1 ? 1 : 0) + 4;  // "e-03": never more than 2 digits
  int fixed_length = count + 1 - exponent;                        // "0.00125"
  if (exponent >= count - 1) {
    fixed_length = exponent + 1;  // "1250000"
  } else if (exponent >= 0) {
    fixed_length = count + 1;  // "12.5"
  }
  const auto n = static_cast<std::size_t>(count);
  if (scientific_length < fixed_length) {
    *out++ = text[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, text.data() + 1, n - 1);
      out += count - 1;
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
  }
  if (exponent >= count - 1) {
    // A whole number below 10^14 here (scientific is at most 14 long).
    return std::to_chars(out, last, static_cast<std::uint64_t>(std::fabs(value))).ptr;
  }
  if (exponent >= 0) {
    const std::size_t before_point = static_cast<std::size_t>(exponent) + 1;
    std::memcpy(out, text.data(), before_point);
    out += before_point;
    *out++ = '.';
    std::memcpy(out, text.data() + before_point, n - before_point);
    return out + (n - before_point);
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = -1; i > exponent; --i) *out++ = '0';
  std::memcpy(out, text.data(), n);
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
  const double v = std::fabs(value);
  // Half the gap to the neighbour on x's side: 2^(biased exponent - 151), or
  // half of that below a power of two, where the floats are twice as dense
  // (not below the smallest normal one, which has subnormals as close). Past
  // the largest float that is where korvan's rule turns to infinity.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = (bits >> 23U) & 0xFFU;
  const bool denser_below = x < v && (bits & 0x7FFFFFU) == 0 && biased > 1;
  const double half_gap = std::bit_cast<double>(std::uint64_t{biased + 872U - (denser_below ? 1U : 0U)} << 52U);
  return std::fabs(std::fabs(x - v) - half_gap) <= v * 0x1p-49;
}

// Whether whole * 10^power reads back to the magnitude both by korvan's rule
// (parse_dimension) and by rounding to nearest, ties to even, as other
// programs read a table (std::from_chars).
bool reads_back(std::uint64_t whole, int power, float magnitude) {
  char text[48];
  char* end = std::to_chars(text, text + 24, whole).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, power).ptr;
  const std::optional<float> korvan_reads = parse_dimension(std::string_view(text, static_cast<std::size_t>(end - text)));
  float nearest = 0;
  const std::from_chars_result r = std::from_chars(text, end, nearest);
  return korvan_reads && *korvan_reads == magnitude && r.ec == std::errc() && nearest == magnitude;
}

// The shortest digits that read back to the normal float by both rules, by
// search: for one significant digit, then two and on, the decimal of that
// many digits nearest to the float and its two neighbours; the first that
// reads back. Those that read back form an interval around the float, so
// when the nearest decimal does not, at most one neighbour does. Nine digits
// always read back (they never lie on or next to a midpoint).
Digits search_digits(float value) {
  const float magnitude = std::fabs(value);
  Digits found;
  for (int count = 1; count <= 9; ++count) {
    // The nearest decimal of count digits: "d.ddde+XX".
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1).ptr;
    std::uint64_t nearest = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
      if (*p != '.') nearest = nearest * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    const int power = exponent - (count - 1);
    std::uint64_t whole = 0;
    for (const std::uint64_t candidate : {nearest, nearest - 1, nearest + 1}) {
      if (candidate != 0 && reads_back(candidate, power, magnitude)) {
        whole = candidate;
        break;
      }
    }
    if (whole == 0) continue;
    found.exponent = power;
    for (; whole % 10 == 0; whole /= 10) ++found.exponent;
    found.whole = static_cast<std::uint32_t>(whole);
    found.count = digit_count(found.whole);
    found.exponent += found.count - 1;
    return found;
  }
  // Not reached: nine digits read back for every normal float.
  return shortest_digits(value);
}

}  // namespace

char* to_chars_text(char* first, char* last, float value) {
  if (!std::isfinite(value) || value == 0) return std::to_chars(first, last, value).ptr;
  return write_digits(first, last, value, shortest_digits(value));
}

char* shortest_text(char* first, char* last, float value) {
  if (!std::isnormal(value)) return to_chars_text(first, last, value);
  const Digits digits = shortest_digits(value);
  char* const end = write_digits(first, last, value, digits);
  if (!may_read_as_neighbour(value, digits)) return end;
  const std::string_view text(first, static_cast<std::size_t>(end - first));
  if (to_single_half_away(number_text_value(text)) == value) return end;
  return write_digits(first, last, value, search_digits(value));
}

std::string shortest_text(float value) {
  if (std::isnan(value)) return "nan";
  char text[max_shortest_text];
  return {text, shortest_text(text, text + sizeof text, value)};
}

}  // namespace korvan
