// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A console for in-process tests: keys from a list, standard input from a
// string, everything shown collected into a transcript. Each input line is
// echoed into the transcript when it is read, as a terminal would show it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_console.hpp"

namespace korvan::testing {

// Standard input from a string, delivered one line per read like a terminal.
class ScriptedInput : public ByteSource {
 public:
  ScriptedInput(std::string text, std::string* echo) : text_(std::move(text)), echo_(echo) {}
  std::size_t read_some(char* data, std::size_t size) override;
  [[nodiscard]] std::size_t reads() const { return reads_; }

 private:
  std::string text_;
  std::size_t pos_ = 0;
  std::string* echo_;
  std::size_t reads_ = 0;
};

class ScriptedConsole : public TextConsole {
 public:
  // keys: the keystrokes in order (-1 is returned once they are used up);
  // input: the whole of standard input.
  explicit ScriptedConsole(std::vector<int> keys, std::string input = {}, bool echo = true);
  // Keys given as a string of characters.
  explicit ScriptedConsole(std::string_view keys, std::string input = {}, bool echo = true);

  void show_text(std::string_view text) override;
  int read_key() override;

  [[nodiscard]] const std::string& transcript() const { return transcript_; }
  [[nodiscard]] std::size_t keys_left() const { return keys_.size(); }
  [[nodiscard]] std::size_t key_reads() const { return key_reads_; }

 private:
  std::string transcript_;
  ScriptedInput input_;
  std::deque<int> keys_;
  std::size_t key_reads_ = 0;
};

}  // namespace korvan::testing
