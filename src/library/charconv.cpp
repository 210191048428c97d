// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The exact fallbacks of charconv.hpp. Both directions work on whole numbers
// of any size (limbs of 32 bits): a decimal d * 10^e is the quotient of two
// whole numbers, divided to the bits of the type plus one, the remainder
// telling whether anything is left below; a binary m * 2^e is the whole
// number m * 5^-e times 10^e, whose decimal digits are exact. Slow beside the
// standard library's, but every answer is the exact one.
#include "charconv.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korvan::charconv::fallback {

namespace {

using Limbs = std::vector<std::uint32_t>;  // least significant first, no zero limb at the top

void trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

void multiply_add(Limbs& a, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : a) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t);
    carry = t >> 32U;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a * 5^n or a * 10^n.
void multiply_power(Limbs& a, std::uint32_t base, long n) {
  const std::uint32_t chunk = base == 5 ? 1220703125U : 1000000000U;  // 5^13, 10^9
  const long chunk_exponent = base == 5 ? 13 : 9;
  for (; n >= chunk_exponent; n -= chunk_exponent) multiply_add(a, chunk, 0);
  for (; n > 0; --n) multiply_add(a, base, 0);
}

long bit_length(const Limbs& a) {
  if (a.empty()) return 0;
  return static_cast<long>(32 * (a.size() - 1)) + 32 - std::countl_zero(a.back());
}

Limbs shifted_left(const Limbs& a, long bits) {
  if (a.empty()) return a;
  const auto limbs = static_cast<std::size_t>(bits / 32);
  const auto rest = static_cast<unsigned>(bits % 32);
  Limbs r(limbs, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : a) {
    r.push_back(rest == 0 ? limb : (limb << rest) | carry);
    carry = rest == 0 ? 0 : limb >> (32U - rest);
  }
  if (carry != 0) r.push_back(carry);
  return r;
}

int compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a -= b, for a >= b.
void subtract(Limbs& a, const Limbs& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t t = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
    borrow = t < 0 ? 1 : 0;
    if (t < 0) t += std::int64_t{1} << 32;
    a[i] = static_cast<std::uint32_t>(t);
  }
  trim(a);
}

// floor(a / b) where that is below 2^bits (bits <= 63); a becomes the remainder.
std::uint64_t divide(Limbs& a, const Limbs& b, int bits) {
  std::uint64_t q = 0;
  for (int i = bits - 1; i >= 0; --i) {
    const Limbs shifted = shifted_left(b, i);
    if (compare(a, shifted) >= 0) {
      subtract(a, shifted);
      q |= std::uint64_t{1} << static_cast<unsigned>(i);
    }
  }
  return q;
}

std::string decimal(Limbs a) {
  std::vector<std::uint32_t> chunks;  // of nine digits, least significant first
  while (!a.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32U) | a[i];
      a[i] = static_cast<std::uint32_t>(current / 1000000000U);
      remainder = current % 1000000000U;
    }
    trim(a);
    chunks.push_back(static_cast<std::uint32_t>(remainder));
  }
  if (chunks.empty()) return "0";
  std::string text = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(chunks[i]);
    text.append(9 - part.size(), '0');
    text += part;
  }
  return text;
}

// The binary formats: P bits of significand; a value is m * 2^E with
// m < 2^P and min_exponent <= E <= max_exponent.
template <typename T>
struct Format;
template <>
struct Format<double> {
  using Bits = std::uint64_t;
  static constexpr int P = 53;
  static constexpr long min_exponent = -1074;
  static constexpr long max_exponent = 971;
  static constexpr long max_order = 310;   // above: too large
  static constexpr long min_order = -325;  // below: reads as zero
  static constexpr int max_digits = 17;    // that read back
};
template <>
struct Format<float> {
  using Bits = std::uint32_t;
  static constexpr int P = 24;
  static constexpr long min_exponent = -149;
  static constexpr long max_exponent = 104;
  static constexpr long max_order = 40;
  static constexpr long min_order = -47;
  static constexpr int max_digits = 9;
};

enum class Range { in, too_large, zero };

// The nearest T to digits * 10^exponent (digits: decimal digits, not all zero,
// no leading zero), ties to even.
template <typename T>
Range nearest(const std::string& digits, long exponent, T& value) {
  using F = Format<T>;
  const long order = exponent + static_cast<long>(digits.size());
  if (order > F::max_order) return Range::too_large;
  if (order < F::min_order) return Range::zero;
  Limbs num;
  for (const char c : digits) multiply_add(num, 10, static_cast<std::uint32_t>(c - '0'));
  Limbs den{1};
  if (exponent >= 0) {
    multiply_power(num, 10, exponent);
  } else {
    multiply_power(den, 10, -exponent);
  }
  // q = floor(num * 2^s / den) with P + 1 bits, the last the rounding bit.
  const auto quotient = [&](long s, bool& rest) {
    Limbs a = s >= 0 ? shifted_left(num, s) : num;
    const Limbs b = s >= 0 ? den : shifted_left(den, -s);
    const std::uint64_t q = divide(a, b, F::P + 2);
    rest = !a.empty();
    return q;
  };
  long s = F::P + bit_length(den) - bit_length(num);
  bool rest = false;
  std::uint64_t q = quotient(s, rest);
  if (q < (std::uint64_t{1} << F::P)) q = quotient(++s, rest);
  long e = 1 - s;
  if (e < F::min_exponent) {
    s = 1 - F::min_exponent;
    q = quotient(s, rest);
    e = F::min_exponent;
  }
  std::uint64_t m = q >> 1U;
  if ((q & 1U) != 0 && (rest || (m & 1U) != 0)) ++m;
  if (m == std::uint64_t{1} << F::P) {
    m >>= 1U;
    ++e;
  }
  if (e > F::max_exponent) return Range::too_large;
  if (m == 0) return Range::zero;
  value = static_cast<T>(std::ldexp(static_cast<T>(m), static_cast<int>(e)));
  return Range::in;
}

bool equal_ignoring_case(const char* first, const char* last, const char* word) {
  for (; *word != 0; ++first, ++word) {
    if (first == last) return false;
    const char c = *first >= 'A' && *first <= 'Z' ? static_cast<char>(*first - 'A' + 'a') : *first;
    if (c != *word) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
std::from_chars_result read(const char* first, const char* last, T& value, std::chars_format format) {
  if (format != std::chars_format::general) return {first, std::errc::invalid_argument};
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (equal_ignoring_case(p, last, "inf")) {
    p += equal_ignoring_case(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (equal_ignoring_case(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (is_digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  // The significant digits (the first 800, then a 1 for any nonzero digit
  // after them: enough to round any decimal exactly) and the exponent of
  // the last one kept.
  constexpr std::size_t kept = 800;
  std::string digits;
  long exponent = 0;
  bool any_digit = false;
  bool dropped_nonzero = false;
  const auto take = [&](char c, bool after_point) {
    any_digit = true;
    if (digits.empty() && c == '0') {
      if (after_point) --exponent;
      return;
    }
    if (digits.size() < kept) {
      digits += c;
      if (after_point) --exponent;
    } else {
      if (c != '0') dropped_nonzero = true;
      if (!after_point) ++exponent;
    }
  };
  for (; p != last && is_digit(*p); ++p) take(*p, false);
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && is_digit(*p); ++p) take(*p, true);
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool exponent_negative = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && is_digit(*q)) {
      long written = 0;
      for (; q != last && is_digit(*q); ++q) {
        if (written < 100000000L) written = written * 10 + (*q - '0');
      }
      exponent += exponent_negative ? -written : written;
      p = q;
    }
  }
  if (digits.empty()) {
    value = negative ? -T{0} : T{0};
    return {p, std::errc()};
  }
  if (dropped_nonzero) {
    digits += '1';
    --exponent;
  }
  T magnitude = 0;
  if (nearest(digits, exponent, magnitude) != Range::in) return {p, std::errc::result_out_of_range};
  value = negative ? -magnitude : magnitude;
  return {p, std::errc()};
}

// The exact decimal of a finite value other than zero: its digits (no zero
// at either end) and the decimal exponent of the first.
template <typename T>
std::string exact_digits(T magnitude, long& first_exponent) {
  using F = Format<T>;
  const auto bits = bit_cast<typename F::Bits>(magnitude);
  const auto biased = static_cast<long>(bits >> static_cast<unsigned>(F::P - 1));
  const std::uint64_t fraction = bits & ((typename F::Bits{1} << static_cast<unsigned>(F::P - 1)) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << static_cast<unsigned>(F::P - 1));
  const long e = biased == 0 ? F::min_exponent : biased - 1 + F::min_exponent;
  Limbs n{static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32U)};
  trim(n);
  long exponent = 0;
  if (e >= 0) {
    n = shifted_left(n, e);
  } else {
    multiply_power(n, 5, -e);
    exponent = e;
  }
  std::string digits = decimal(n);
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  first_exponent = exponent + static_cast<long>(digits.size()) - 1;
  return digits;
}

// digits rounded to count of them (ties to even), exponent moving with a carry.
std::string rounded(const std::string& digits, std::size_t count, long& first_exponent) {
  if (digits.size() <= count) return digits + std::string(count - digits.size(), '0');
  std::string head = digits.substr(0, count);
  const char next = digits[count];
  const bool rest = digits.find_first_not_of('0', count + 1) != std::string::npos;
  const bool up = next > '5' || (next == '5' && (rest || ((head.back() - '0') % 2) != 0));
  if (up) {
    std::size_t i = count;
    while (i > 0 && head[i - 1] == '9') head[--i] = '0';
    if (i == 0) {
      head = "1" + std::string(count - 1, '0');
      ++first_exponent;
    } else {
      ++head[i - 1];
    }
  }
  return head;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  // No terminating null: to_chars writes the characters alone.
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

std::string exponent_text(long exponent) {
  std::string text = exponent < 0 ? "e-" : "e+";
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

// inf, -inf, nan, -nan; nothing for a finite value.
template <typename T>
std::string special(T value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (std::isnan(value)) return sign + "nan";
  return {};
}

// A finite value with precision + 1 significant digits, "d.ddde+XX"
// (without the sign); exponent: the decimal exponent of the first digit.
template <typename T>
std::string scientific_text(T magnitude, int precision, long& exponent) {
  std::string digits;
  exponent = 0;
  if (magnitude == 0) {
    digits.assign(static_cast<std::size_t>(precision) + 1, '0');
  } else {
    digits = rounded(exact_digits(magnitude, exponent), static_cast<std::size_t>(precision) + 1, exponent);
  }
  std::string text(1, digits[0]);
  if (precision > 0) text += '.' + digits.substr(1);
  return text + exponent_text(exponent);
}

// A finite value rounded to precision digits after the point (ties to
// even), "ddd.ddd" (without the sign).
template <typename T>
std::string fixed_text(T magnitude, int precision) {
  std::string digits;  // from 10^first down to 10^-precision
  long first = 0;
  if (magnitude != 0) {
    long exponent = 0;
    const std::string exact = exact_digits(magnitude, exponent);
    const long kept = exponent + 1 + precision;  // the digits at 10^-precision and above
    if (kept >= 0) {
      // A zero in front takes a carry, and rounds a value below one unit of
      // the last place.
      first = exponent + 1;
      digits = rounded("0" + exact, static_cast<std::size_t>(kept) + 1, first);
    }
  }
  std::string whole;
  std::string fraction(static_cast<std::size_t>(precision), '0');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const long power = first - static_cast<long>(i);
    if (power >= 0) {
      whole += digits[i];
    } else {
      fraction[static_cast<std::size_t>(-power - 1)] = digits[i];
    }
  }
  const std::size_t leading = std::min(whole.find_first_not_of('0'), whole.size());
  whole.erase(0, leading);
  if (whole.empty()) whole = "0";
  return precision > 0 ? whole + '.' + fraction : whole;
}

// The text without the zeros at the end of its fraction (and a point left
// alone), as the general format writes it.
std::string without_trailing_zeros(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  const std::size_t exponent = std::min(text.find('e'), text.size());
  std::size_t end = exponent;
  while (end > point + 1 && text[end - 1] == '0') --end;
  if (end == point + 1) end = point;
  return text.substr(0, end) + text.substr(exponent);
}

template <typename T>
std::to_chars_result with_precision(char* first, char* last, T value, std::chars_format format, int precision) {
  if (precision < 0) return {last, std::errc::invalid_argument};
  if (!std::isfinite(value)) return put(first, last, special(value));
  const std::string sign = std::signbit(value) ? "-" : "";
  const T magnitude = std::fabs(value);
  long exponent = 0;
  switch (format) {
    case std::chars_format::scientific:
      return put(first, last, sign + scientific_text(magnitude, precision, exponent));
    case std::chars_format::fixed:
      return put(first, last, sign + fixed_text(magnitude, precision));
    case std::chars_format::general: {
      // As printf's %g: P significant digits (at least one); fixed where
      // the exponent X of the first is -4 <= X < P, with P - 1 - X digits
      // after the point.
      const int p = precision == 0 ? 1 : precision;
      const std::string scientific = scientific_text(magnitude, p - 1, exponent);
      if (exponent >= -4 && exponent < p) {
        return put(first, last, sign + without_trailing_zeros(fixed_text(magnitude, p - 1 - static_cast<int>(exponent))));
      }
      return put(first, last, sign + without_trailing_zeros(scientific));
    }
    default:
      return {last, std::errc::invalid_argument};
  }
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
  using F = Format<T>;
  if (!std::isfinite(value)) return put(first, last, special(value));
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0) return put(first, last, text + "0");
  const T magnitude = std::fabs(value);
  long exact_exponent = 0;
  const std::string exact = exact_digits(magnitude, exact_exponent);
  // The nearest decimal of one digit, two and on, or a neighbour of it: the
  // first that reads back.
  std::string digits;
  long exponent = 0;
  for (int count = 1; count <= F::max_digits && digits.empty(); ++count) {
    long first_exponent = exact_exponent;
    const std::string near = rounded(exact, static_cast<std::size_t>(count), first_exponent);
    const std::uint64_t whole = std::stoull(near);
    const long power = first_exponent - (count - 1);
    for (const std::uint64_t candidate : {whole, whole - 1, whole + 1}) {
      T back = 0;
      const std::string candidate_digits = std::to_string(candidate);
      if (candidate != 0 && nearest(candidate_digits, power, back) == Range::in && back == magnitude) {
        digits = candidate_digits;
        exponent = power;
        break;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  const auto count = static_cast<long>(digits.size());
  const long first_exponent = exponent + count - 1;
  std::string sci = digits.substr(0, 1);
  if (count > 1) sci += '.' + digits.substr(1);
  sci += exponent_text(first_exponent);
  std::string fixed;
  if (exponent >= 0) {
    // A whole number: its exact digits, as many as the shortest's.
    fixed = exact + std::string(static_cast<std::size_t>(exact_exponent + 1) - exact.size(), '0');
    if (fixed.size() != static_cast<std::size_t>(first_exponent + 1)) {
      fixed = digits + std::string(static_cast<std::size_t>(exponent), '0');
    }
  } else if (first_exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(first_exponent + 1)) + '.' +
            digits.substr(static_cast<std::size_t>(first_exponent + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-first_exponent - 1), '0') + digits;
  }
  return put(first, last, text + (fixed.size() <= sci.size() ? fixed : sci));
}

}  // namespace

std::from_chars_result from_chars(const char* first, const char* last, double& value, std::chars_format format) {
  return read(first, last, value, format);
}
std::from_chars_result from_chars(const char* first, const char* last, float& value, std::chars_format format) {
  return read(first, last, value, format);
}
std::to_chars_result to_chars(char* first, char* last, double value) { return shortest(first, last, value); }
std::to_chars_result to_chars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision) {
  return with_precision(first, last, value, format, precision);
}
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision) {
  return with_precision(first, last, value, format, precision);
}

}  // namespace korvan::charconv::fallback
