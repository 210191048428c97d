// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Random dimension texts as a user might type them, from a seeded generator:
// the same seed gives the same texts on every machine and with every standard
// library (only the engine's raw bits are used, no distribution classes).
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "korvan/number_text.hpp"

namespace korvan::testing {

class NumberTextGenerator {
 public:
  explicit NumberTextGenerator(std::uint64_t seed) : engine_(seed) {}

  // One number text of at most max_number_text characters: mostly magnitudes
  // from 1e-3 to 1e6, with negatives, zeros in several spellings, whole
  // numbers, values so large that the results overflow to inf, values beyond
  // the single-precision range (inf as a dimension), tiny values down to below
  // the smallest normal single (read as 0), and now and then the text before
  // it again (equal dimensions: squares, equal wall thicknesses).
  std::string next() {
    std::string text = fresh();
    if (!previous_.empty() && below(0.06)) text = previous_;
    previous_ = text;
    return text;
  }

 private:
  // Uniform in [0, 1), from the top 53 bits of the engine.
  double uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
  bool below(double p) { return uniform() < p; }
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(uniform() * static_cast<double>(n)); }
  double power_of_ten(double low, double high) { return std::pow(10.0, low + (high - low) * uniform()); }

  std::string fresh() {
    const double kind = uniform();
    if (kind < 0.05) return zero();
    if (kind < 0.15) return whole(static_cast<long>(pick(1001)));
    double magnitude = 0;
    if (kind < 0.75) {
      magnitude = power_of_ten(-3, 6);
    } else if (kind < 0.87) {
      magnitude = power_of_ten(6, 38.6);  // results overflow from about 1e9.7 on
    } else if (kind < 0.96) {
      magnitude = power_of_ten(-46, -3);  // below 1.2e-38 the text is read as 0
    } else {
      magnitude = power_of_ten(38.5, 40);  // beyond 3.4e38 the dimension is inf
    }
    const bool negative = below(0.12);
    return spelt(negative ? -magnitude : magnitude);
  }

  std::string zero() {
    static constexpr const char* spellings[] = {"0", "-0", "+0", "0.0", ".0", "0.", "-0.000", "0e5", "-0E-3", "."};
    return spellings[pick(std::size(spellings))];
  }

  std::string whole(long n) {
    std::string text = std::to_string(below(0.1) ? -n : n);
    if (below(0.2)) text += '.';
    return text;
  }

  // The value in one of the forms a number text may take.
  std::string spelt(double value) {
    char buffer[128];
    std::to_chars_result r{};
    const double form = uniform();
    if (form < 0.4) {
      r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                        static_cast<int>(pick(9)));
    } else if (form < 0.85) {
      r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                        static_cast<int>(pick(10)));
    } else {
      r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));  // shortest
    }
    std::string text = r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string();
    if (text.empty() || text.size() > max_number_text || text.find_first_of("in") != std::string::npos) {
      // Too long for fixed notation, or a float that overflowed: exponent form.
      r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
      text.assign(buffer, r.ptr);
    }
    return restyled(text);
  }

  // Variants of the same value: "E" for "e", no "+" or no leading zeros in
  // the exponent, ".5" for "0.5", "+" before a positive number.
  std::string restyled(std::string text) {
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
      if (below(0.3)) text[e] = 'E';
      if (text[e + 1] == '+' && below(0.5)) text.erase(e + 1, 1);
      const std::size_t digits = text.find_first_of("0123456789", e + 1);
      while (digits + 1 < text.size() && text[digits] == '0' && below(0.5)) text.erase(digits, 1);
    }
    const std::size_t first = text[0] == '-' ? 1 : 0;
    if (text.compare(first, 2, "0.") == 0 && text.size() > first + 2 && below(0.3)) text.erase(first, 1);
    if (first == 0 && below(0.1)) text.insert(0, "+");
    return text;
  }

  std::mt19937_64 engine_;
  std::string previous_;
};

}  // namespace korvan::testing
