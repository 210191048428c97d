// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/formats/json_writer.hpp"

#include <charconv>
#include <stdexcept>

namespace korvan::cli {

// Streams JSON straight to the output, with separate() run ahead of each key, value and opening
// bracket to place the comma. It shares two pieces of state: first_, a flag per open level, and
// after_key_, which makes the value behind a key skip the comma.
void JsonWriter::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (!first_[depth_ - 1]) out_.write(", ");
  first_[depth_ - 1] = false;
}

void JsonWriter::open(char bracket) {
  separate();
  if (depth_ == max_depth) throw std::logic_error("JSON nested deeper than the writer keeps");
  out_.put(bracket);
  // Set on each opening, since an earlier object or array at this depth may have left the flag
  // false.
  first_[depth_++] = true;
}

void JsonWriter::close(char bracket) {
  if (depth_ == 0) throw std::logic_error("JSON closed more often than opened");
  --depth_;
  out_.put(bracket);
}

void JsonWriter::key(std::string_view name) {
  separate();
  write_json_string(out_, name);
  out_.write(": ");
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  separate();
  write_json_string(out_, text);
}

void JsonWriter::number(float value) {
  separate();
  write_json_number(out_, value);
}

void JsonWriter::integer(std::uint64_t value) {
  separate();
  constexpr std::size_t digits = 20;
  // The largest std::uint64_t, 18446744073709551615, has 20 digits, so to_chars has room for each
  // value.
  char* const p = out_.room(digits);
  out_.commit(static_cast<std::size_t>(std::to_chars(p, p + digits, value).ptr - p));
}

void JsonWriter::null() {
  separate();
  out_.write("null");
}

void JsonWriter::boolean(bool value) {
  separate();
  out_.write(value ? "true" : "false");
}

}  // namespace korvan::cli
