// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "support/scripted_console.hpp"

#include <algorithm>
#include <cstring>

namespace korvan::testing {

// Feeds a console under test from memory and records the exchange in one transcript. read_some
// hands out input up to and including the next newline, or less if the buffer is smaller, and
// returns 0 once the text is used up; show_text and the optional echo append to the same string,
// so prompts and answers stand in the order they happened.
std::size_t ScriptedInput::read_some(char* data, std::size_t size) {
  ++reads_;
  if (pos_ >= text_.size()) return 0;
  std::size_t end = text_.find('\n', pos_);
  end = end == std::string::npos ? text_.size() : end + 1;
  const std::size_t n = std::min(size, end - pos_);
  std::memcpy(data, text_.data() + pos_, n);
  if (echo_ != nullptr) echo_->append(text_, pos_, n);
  pos_ += n;
  return n;
}

// transcript_ is declared before input_, so the string whose address input_ keeps for the echo
// already exists.
ScriptedConsole::ScriptedConsole(std::vector<int> keys, std::string input, bool echo)
    : TextConsole(input_),
      input_(std::move(input), echo ? &transcript_ : nullptr),
      keys_(keys.begin(), keys.end()) {}

ScriptedConsole::ScriptedConsole(std::string_view keys, std::string input, bool echo)
    : ScriptedConsole(std::vector<int>(keys.begin(), keys.end()), std::move(input), echo) {}

void ScriptedConsole::show_text(std::string_view text) { transcript_.append(text); }

int ScriptedConsole::read_key() {
  ++key_reads_;
  if (keys_.empty()) return -1;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace korvan::testing
