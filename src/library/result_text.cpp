// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The "%.4e" result format in exact decimal arithmetic.
//
// A finite nonzero double is m * 2^e with an integer m.  Its first six
// significant decimal digits are q = floor(|x| * 10^s) for the one whole s
// that puts q into [100000, 999999]; s follows from the binary exponent up to
// one step, and q is found exactly:
//
//   s >= 0, e <  0:  q = (m * 10^s) >> -e
//   s <  0, e >= 0:  q = (m << e) / 10^-s
//   s <  0, e <  0:  q = (m >> -e) / 10^-s
//   s >= 0, e >= 0:  q = (m << e) * 10^s       (small whole numbers only)
//
// The products and quotients fit in 64 bits for most values; the rest go
// through a small unsigned integer of fixed capacity that holds every
// intermediate a double can need.  The five shown digits are q / 10, raised by
// one when the sixth digit q % 10 is 5 or more.  Nothing here depends on the
// rounding mode, on the locale or on the C library's conversions.
#include "korvan/result_text.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace korvan {
namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr std::array<u64, 20> pow10_table = [] {
  std::array<u64, 20> table{};
  table[0] = 1;
  for (std::size_t i = 1; i < table.size(); ++i) {
    table[i] = table[i - 1] * 10;
  }
  return table;
}();

// floor(n * log10(2)) for |n| <= 1650, where the 18-bit fraction 78913 / 2^18
// of log10(2) is close enough.
constexpr int floor_log10_pow2(int n) {
  return (n * 78913) >> 18;
}

// An unsigned integer of little-endian 32-bit limbs.  The capacity covers the
// largest intermediate: m * 10^s < 10^7 * 2^1074 < 2^1098 for the smallest
// doubles, and m * 2^e < 2^1024 for the largest.
class Wide {
 public:
  explicit Wide(u64 value) {
    limbs_[0] = static_cast<u32>(value);
    limbs_[1] = static_cast<u32>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void multiply(u32 factor) {
    u64 carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const u64 product = static_cast<u64>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<u32>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_[size_++] = static_cast<u32>(carry);
    }
  }

  void multiply_pow10(int n) {
    for (; n >= 9; n -= 9) {
      multiply(1'000'000'000U);
    }
    if (n > 0) {
      multiply(static_cast<u32>(pow10_table[static_cast<std::size_t>(n)]));
    }
  }

  // Replaces the value by floor(value / divisor).
  template <u32 divisor>
  void divide() {
    divide_by(divisor);
  }

  void divide_by(u32 divisor) {
    u64 remainder = 0;
    for (std::size_t i = size_; i-- > 0;) {
      const u64 current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<u32>(current / divisor);
      remainder = current % divisor;
    }
    trim();
  }

  void divide_pow10(int n) {
    for (; n >= 9; n -= 9) {
      divide<1'000'000'000U>();
    }
    if (n > 0) {
      divide_by(static_cast<u32>(pow10_table[static_cast<std::size_t>(n)]));
    }
  }

  void shift_left(int bits) {
    const std::size_t whole = static_cast<std::size_t>(bits) / 32;
    const unsigned part = static_cast<unsigned>(bits) % 32;
    if (part != 0) {
      u32 carry = 0;
      for (std::size_t i = 0; i < size_; ++i) {
        const u32 limb = limbs_[i];
        limbs_[i] = (limb << part) | carry;
        carry = limb >> (32 - part);
      }
      if (carry != 0) {
        limbs_[size_++] = carry;
      }
    }
    if (whole != 0) {
      for (std::size_t i = size_; i-- > 0;) {
        limbs_[i + whole] = limbs_[i];
      }
      for (std::size_t i = 0; i < whole; ++i) {
        limbs_[i] = 0;
      }
      size_ += whole;
    }
  }

  // The lowest 32 bits of value >> bits.
  [[nodiscard]] u32 bits_from(int bits) const {
    const std::size_t index = static_cast<std::size_t>(bits) / 32;
    const unsigned part = static_cast<unsigned>(bits) % 32;
    const u64 pair = static_cast<u64>(limb(index)) | (static_cast<u64>(limb(index + 1)) << 32);
    return static_cast<u32>(pair >> part);
  }

  [[nodiscard]] u64 low64() const {
    return static_cast<u64>(limb(0)) | (static_cast<u64>(limb(1)) << 32);
  }

 private:
  static constexpr std::size_t capacity = 36;

  [[nodiscard]] u32 limb(std::size_t index) const {
    return index < size_ ? limbs_[index] : 0;
  }

  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) {
      --size_;
    }
  }

  std::array<u32, capacity> limbs_{};
  std::size_t size_ = 0;
};

struct Leading {
  u32 digits;    // the first six significant digits, cut off, 100000..999999
  int exponent;  // the decimal exponent of the first digit
};

// The first six significant digits of m * 2^e, m > 0 odd.
Leading leading_digits(u64 m, int e) {
  // floor(log2 x) = n, so 10^guess <= 2^n <= x < 2^(n+1) < 10^(guess+2):
  // the decimal exponent is guess or guess + 1.
  const int n = (63 - std::countl_zero(m)) + e;
  int exponent = floor_log10_pow2(n);
  const int s = 5 - exponent;
  u64 q = 0;
  if (s >= 0) {
    if (e >= 0) {
      // x < 10^7 is a small whole number here.
      q = (m << e) * pow10_table[static_cast<std::size_t>(s)];
    } else if (s < 20 && m <= std::numeric_limits<u64>::max() / pow10_table[static_cast<std::size_t>(s)]) {
      // q >= 10^5 and m * 10^s < 2^64 leave -e < 64.
      q = (m * pow10_table[static_cast<std::size_t>(s)]) >> -e;
    } else {
      Wide product(m);
      product.multiply_pow10(s);
      q = product.bits_from(-e);
    }
  } else {
    const int t = -s;  // x >= 10^6
    if (e < 0) {
      // x < 2^53 here: -e < 53 and t <= 11.
      q = (m >> -e) / pow10_table[static_cast<std::size_t>(t)];
    } else if (n < 64) {
      q = (m << e) / pow10_table[static_cast<std::size_t>(t)];
    } else {
      Wide whole(m);
      whole.shift_left(e);
      whole.divide_pow10(t);
      q = whole.low64();
    }
  }
  if (q >= 1'000'000) {
    q /= 10;
    ++exponent;
  }
  return {static_cast<u32>(q), exponent};
}

char digit(u32 value) {
  return static_cast<char>('0' + value);
}

}  // namespace

std::string format_e4(double value) {
  const u64 bits = std::bit_cast<u64>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const u64 fraction = bits & ((u64{1} << 52) - 1);

  if (biased == 0x7FF) {
    if (fraction == 0) {
      return negative ? "-inf" : "inf";
    }
    return negative ? "-nan" : "nan";
  }
  if (biased == 0 && fraction == 0) {
    return "0.0000e+00";
  }

  u64 m = biased != 0 ? (fraction | (u64{1} << 52)) : fraction;
  int e = biased != 0 ? biased - 1075 : -1074;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;

  const Leading leading = leading_digits(m, e);
  u32 shown = leading.digits / 10;
  int exponent = leading.exponent;
  if (leading.digits % 10 >= 5) {
    ++shown;
    if (shown == 100'000) {
      shown = 10'000;
      ++exponent;
    }
  }

  std::string text;
  text.reserve(12);
  if (negative) {
    text += '-';
  }
  text += digit(shown / 10'000);
  text += '.';
  text += digit(shown / 1'000 % 10);
  text += digit(shown / 100 % 10);
  text += digit(shown / 10 % 10);
  text += digit(shown % 10);
  text += 'e';
  text += exponent < 0 ? '-' : '+';
  const u32 magnitude = static_cast<u32>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    text += digit(magnitude / 100);
  }
  text += digit(magnitude / 10 % 10);
  text += digit(magnitude % 10);
  return text;
}

std::string format_result(std::string_view format, double value) {
  constexpr std::string_view conversion = "%.4e";
  const std::size_t at = format.find(conversion);
  if (at == std::string_view::npos) {
    return std::string(format);
  }
  std::string text;
  text.reserve(format.size() + 8);
  text.append(format.substr(0, at));
  text.append(format_e4(value));
  text.append(format.substr(at + conversion.size()));
  return text;
}

}  // namespace korvan
