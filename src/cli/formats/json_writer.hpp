// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// JSON written as it goes: objects and arrays nested, the ", " between
// members and elements and the ": " after a key placed here, strings
// escaped and numbers written by the rules of cli/output.hpp. Every JSON
// korvan writes is one line, {"a": 1, "b": [2, 3]}.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/output.hpp"

namespace korvan::cli {

class JsonWriter {
 public:
  explicit JsonWriter(Output& out) noexcept : out_(out) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }

  // The key of the next member of the object open.
  void key(std::string_view name);

  void string(std::string_view text);
  void number(float value);  // a value that is not finite is null
  void integer(std::uint64_t value);
  void null();
  void boolean(bool value);

  // The members key: value, as a shorthand.
  void member(std::string_view name, std::string_view text) {
    key(name);
    string(text);
  }
  void member(std::string_view name, float value) {
    key(name);
    number(value);
  }

  // The end of a line of JSON Lines, once the outermost value is closed.
  void end_line() { out_.put('\n'); }

 private:
  static constexpr std::size_t max_depth = 8;

  // Before a value: the ", " after the one before it in the same object or
  // array (not after a key, which placed its own).
  void separate();
  void open(char bracket);
  void close(char bracket);

  Output& out_;
  std::array<bool, max_depth> first_{};  // per level: nothing written in it yet
  std::size_t depth_ = 0;
  bool after_key_ = false;
};

}  // namespace korvan::cli
