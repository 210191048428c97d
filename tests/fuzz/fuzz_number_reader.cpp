// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the number reader: arbitrary bytes as standard input, read number
// after number until the input ends, each read checked against a slow model
// written here from the grammar alone.
//
// Input layout:
//   byte 0   which reads use "%f, ": read i uses it when bit (i % 8) is set
//   byte 1   how the input arrives: one line per read (a terminal), one byte
//            per read, or big blocks
//   rest     the text of standard input
//
// The model finds the number text with a plain scan, converts it with strtod
// under the "C" locale and rounds it to single precision half away from zero
// by comparing the exact distances to the two neighbouring floats. The outcome,
// the bits of the cell (sign of zero included) and the input position after
// every read must agree with it.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

#include "console/number_reader.hpp"

namespace {

using korvan::Conversion;
using korvan::ReadOutcome;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_number_reader: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

// ---------------------------------------------------------------------------
// Standard input, delivered in pieces; counts what it handed out.

enum class Delivery { lines, bytes, blocks };

class FuzzInput : public korvan::ByteSource {
 public:
  FuzzInput(std::string_view text, Delivery delivery) : text_(text), delivery_(delivery) {}

  std::size_t read_some(char* data, std::size_t size) override {
    // Once the end was reported the stream must not ask again.
    require(!ended_, "the source was asked again after its end");
    require(size > 0, "read_some with no room");
    ++calls_;
    if (pos_ == text_.size()) {
      ended_ = true;
      return 0;
    }
    std::size_t n = text_.size() - pos_;
    switch (delivery_) {
      case Delivery::lines: {
        const std::size_t nl = text_.find('\n', pos_);
        if (nl != std::string_view::npos) n = nl + 1 - pos_;
        break;
      }
      case Delivery::bytes:
        n = 1;
        break;
      case Delivery::blocks:
        break;
    }
    if (n > size) n = size;
    std::memcpy(data, text_.data() + pos_, n);
    pos_ += n;
    return n;
  }

  [[nodiscard]] std::size_t delivered() const { return pos_; }
  [[nodiscard]] std::size_t calls() const { return calls_; }

 private:
  std::string_view text_;
  Delivery delivery_;
  std::size_t pos_ = 0;
  std::size_t calls_ = 0;
  bool ended_ = false;
};

// ---------------------------------------------------------------------------
// The model

locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

bool white(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Rounds a double to single precision, ties away from zero, with the range
// rules: below the smallest normal magnitude +0, beyond the range an infinity.
float round_half_away(double x) {
  const double a = std::fabs(x);
  const bool negative = std::signbit(x);
  float magnitude = 0.0F;
  if (!(a >= static_cast<double>(FLT_MIN))) {
    return 0.0F;  // +0 whatever the sign
  }
  if (std::isinf(a)) {
    magnitude = INFINITY;
  } else if (a >= static_cast<double>(FLT_MAX)) {
    // Past the largest float the next step up would be 2^128.
    const double top = std::ldexp(1.0, 128);
    if (a >= top) {
      magnitude = INFINITY;
    } else {
      const double to_max = a - static_cast<double>(FLT_MAX);  // exact: a is within a factor 2
      const double to_top = top - a;
      magnitude = to_top <= to_max ? INFINITY : FLT_MAX;
    }
  } else {
    // The floats below and above a, found by stepping from any float near it.
    float lo = static_cast<float>(a);
    while (static_cast<double>(lo) > a) lo = std::nextafter(lo, 0.0F);
    while (static_cast<double>(std::nextafter(lo, INFINITY)) <= a) lo = std::nextafter(lo, INFINITY);
    if (static_cast<double>(lo) == a) {
      magnitude = lo;
    } else {
      const float hi = std::nextafter(lo, INFINITY);
      // Both differences are exact in double precision (Sterbenz: the
      // operands are within a factor of two of each other).
      const double below = a - static_cast<double>(lo);
      const double above = static_cast<double>(hi) - a;
      if (below < above) magnitude = lo;
      else magnitude = hi;  // nearer above, or an exact tie: away from zero
    }
  }
  return negative ? -magnitude : magnitude;
}

float model_value(const std::string& text) {
  std::string_view digits_part = text;
  if (!digits_part.empty() && (digits_part[0] == '+' || digits_part[0] == '-')) digits_part.remove_prefix(1);
  if (digits_part == ".") return 0.0F;
  char* end = nullptr;
  const double x = strtod_l(text.c_str(), &end, c_locale());
  require(end == text.c_str() + text.size(), "model: strtod did not take the whole number text");
  return round_half_away(x);
}

struct Expected {
  ReadOutcome outcome;
  float value;         // when stored
  std::size_t next;    // input position after the read
};

// One read from position p.
Expected model_read(std::string_view in, std::size_t p, Conversion conversion) {
  const std::size_t n = in.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
  auto end_of_line = [&](std::size_t from) {
    const std::size_t nl = in.find('\n', from);
    return nl == std::string_view::npos ? n : nl + 1;
  };

  while (p < n && white(at(p))) ++p;
  if (p == n) return {ReadOutcome::end_of_input, 0.0F, n};

  const std::size_t start = p;
  if (at(p) == '+' || at(p) == '-') ++p;
  std::size_t mantissa_digits = 0;
  while (p < n && digit(at(p))) ++p, ++mantissa_digits;
  bool point = false;
  if (p < n && at(p) == '.') {
    point = true;
    ++p;
    while (p < n && digit(at(p))) ++p, ++mantissa_digits;
  }
  if (mantissa_digits == 0 && !point) return {ReadOutcome::rejected, 0.0F, end_of_line(start)};
  if (mantissa_digits > 0 && p < n && (at(p) == 'e' || at(p) == 'E')) {
    std::size_t q = p + 1;
    if (q < n && (at(q) == '+' || at(q) == '-')) ++q;
    if (!(q < n && digit(at(q)))) return {ReadOutcome::rejected, 0.0F, end_of_line(start)};
    while (q < n && digit(at(q))) ++q;
    p = q;
  }
  const std::string text(in.substr(start, p - start));
  if (text.size() > 80) return {ReadOutcome::rejected, 0.0F, end_of_line(start)};

  const float value = model_value(text);
  if (conversion == Conversion::number_comma && p < n && at(p) == ',') {
    ++p;
    while (p < n && white(at(p))) ++p;
  }
  return {ReadOutcome::stored, value, p};
}

std::uint32_t bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned conversions = data[0];
  const Delivery delivery = data[1] % 3 == 0 ? Delivery::lines : data[1] % 3 == 1 ? Delivery::bytes : Delivery::blocks;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  FuzzInput source(text, delivery);
  std::size_t waits = 0;
  korvan::InputStream in(source, [&waits] { ++waits; });

  // Each read but the last consumes at least one byte.
  const std::size_t max_reads = text.size() + 1;
  std::size_t position = 0;
  for (std::size_t i = 0;; ++i) {
    require(i <= max_reads, "more reads than the input can feed: unbounded work");
    const Conversion conversion = (conversions >> (i % 8)) & 1U ? Conversion::number_comma : Conversion::number;

    const Expected expected = model_read(text, position, conversion);
    const float sentinel = std::nanf("0x12345");  // no read can store this
    float cell = sentinel;
    const ReadOutcome outcome = korvan::read_number(in, conversion, cell);

    require(outcome == expected.outcome, "outcome differs from the model");
    if (outcome == ReadOutcome::stored) {
      require(bits(cell) == bits(expected.value), "stored value differs from the model");
    } else {
      require(bits(cell) == bits(sentinel), "cell changed by a read that stored nothing");
    }

    // Where the read stopped: nothing beyond what the source delivered, the
    // byte there is the next one the stream gives, and with one byte per
    // read at most that one byte is buffered.
    position = expected.next;
    require(source.delivered() >= position, "the read consumed bytes that never arrived");
    if (delivery == Delivery::bytes) {
      require(source.delivered() <= position + 1, "the read stopped before the model's position");
    }
    const int next = in.peek();
    require(next == (position < text.size() ? static_cast<unsigned char>(text[position]) : -1),
            "the read stopped at another position than the model's");
    if (delivery == Delivery::bytes) {
      require(source.delivered() == (position < text.size() ? position + 1 : text.size()),
              "the read stopped at another position than the model's");
    }
    // Every wait of the stream is one call of the source, none in between.
    require(waits == source.calls(), "the stream waited without asking the source, or asked without waiting");
    require(source.calls() <= text.size() + 2, "more calls of the source than bytes");

    if (outcome == ReadOutcome::end_of_input) {
      require(in.peek() == -1, "end of input reported, but the stream has not ended");
      // Every later read ends at once and stores nothing.
      float again = sentinel;
      require(korvan::read_number(in, Conversion::number_comma, again) == ReadOutcome::end_of_input,
              "a read after the end did not report the end");
      require(bits(again) == bits(sentinel), "a read after the end stored something");
      break;
    }
  }
  return 0;
}
