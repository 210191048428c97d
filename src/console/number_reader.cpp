// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "console/number_reader.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korvan {

// ---------------------------------------------------------------------------
// The input line buffer

InputStream::InputStream(ByteSource& source, std::function<void()> before_wait)
    : source_(source), before_wait_(std::move(before_wait)) {}

bool InputStream::fill() {
  if (source_ended_) return false;
  // Everything consumed so far is dropped, so the buffer holds at most what
  // one read of the source brought in.
  buffer_.erase(0, pos_);
  pos_ = 0;
  if (before_wait_) before_wait_();
  char chunk[4096];
  const std::size_t n = source_.read_some(chunk, sizeof chunk);
  if (n == 0) {
    source_ended_ = true;
    return false;
  }
  buffer_.append(chunk, n);
  return true;
}

int InputStream::peek() {
  if (pos_ == buffer_.size() && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

void InputStream::advance() {
  if (pos_ < buffer_.size()) ++pos_;
}

void InputStream::discard_line() {
  for (int c = peek(); c != -1; c = peek()) {
    advance();
    if (c == '\n') return;
  }
}

// ---------------------------------------------------------------------------
// One number read

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Collects the number text; keeps at most max_number_text + 1 characters so
// that an overlong text is recognised without storing it whole.
class NumberText {
 public:
  void add(int c) {
    if (text_.size() <= max_number_text) text_.push_back(static_cast<char>(c));
    else overlong_ = true;
  }
  [[nodiscard]] bool overlong() const { return overlong_ || text_.size() > max_number_text; }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool overlong_ = false;
};

void skip_blanks(InputStream& in) {
  while (is_blank(in.peek())) in.advance();
}

}  // namespace

ReadOutcome read_number(InputStream& in, Conversion conversion, float& cell) {
  skip_blanks(in);
  int c = in.peek();
  if (c == -1) return ReadOutcome::end_of_input;

  NumberText number;
  if (c == '+' || c == '-') {
    number.add(c);
    in.advance();
    c = in.peek();
  }
  bool mantissa_digits = false;
  while (is_digit(c)) {
    number.add(c);
    mantissa_digits = true;
    in.advance();
    c = in.peek();
  }
  bool point = false;
  if (c == '.') {
    number.add(c);
    point = true;
    in.advance();
    c = in.peek();
    while (is_digit(c)) {
      number.add(c);
      mantissa_digits = true;
      in.advance();
      c = in.peek();
    }
  }
  if (!mantissa_digits && !point) {
    // Neither digits nor a point: this is no number.
    in.discard_line();
    return ReadOutcome::rejected;
  }
  if (mantissa_digits && (c == 'e' || c == 'E')) {
    number.add(c);
    in.advance();
    c = in.peek();
    if (c == '+' || c == '-') {
      number.add(c);
      in.advance();
      c = in.peek();
    }
    if (!is_digit(c)) {
      // An exponent letter without a digit spoils the whole number.
      in.discard_line();
      return ReadOutcome::rejected;
    }
    while (is_digit(c)) {
      number.add(c);
      in.advance();
      c = in.peek();
    }
  }
  if (number.overlong()) {
    in.discard_line();
    return ReadOutcome::rejected;
  }

  cell = to_single_half_away(number_text_value(number.text()));

  if (conversion == Conversion::number_comma && in.peek() == ',') {
    in.advance();
    skip_blanks(in);
  }
  return ReadOutcome::stored;
}

}  // namespace korvan
