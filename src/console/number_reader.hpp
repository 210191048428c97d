// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Reading numbers from standard input: the input line buffer, the number
// grammar and the conversion to single precision.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "korvan/number_text.hpp"

namespace korvan {

// Where the bytes of standard input come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Waits for input and reads up to size bytes; returns how many, 0 at the end.
  virtual std::size_t read_some(char* data, std::size_t size) = 0;
};

// Standard input with its line buffer: bytes read but not yet consumed stay
// here from one number read to the next. Once the source has ended it is not
// asked again.
class InputStream {
 public:
  // before_wait runs each time the stream is about to wait for the source
  // (the console flushes its output there).
  explicit InputStream(ByteSource& source, std::function<void()> before_wait = {});

  // The next byte (0..255), waiting for input if none is buffered; -1 at the end.
  int peek();
  // Consumes the byte that peek returned.
  void advance();
  // Consumes everything up to and including the next line feed.
  void discard_line();

 private:
  bool fill();

  ByteSource& source_;
  std::function<void()> before_wait_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool source_ended_ = false;
};

enum class ReadOutcome {
  stored,        // a number was converted and written into the cell
  rejected,      // the input did not begin a number; its line was discarded
  end_of_input,  // standard input has ended; the cell is unchanged
};

// One read of one number with its conversion, as the prompts need it.
ReadOutcome read_number(InputStream& in, Conversion conversion, float& cell);

// The white space that a number read skips: blank, tab, line feed, vertical
// tab, form feed, carriage return.
[[nodiscard]] constexpr bool is_blank(int c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace korvan
