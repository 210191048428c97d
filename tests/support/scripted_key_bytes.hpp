// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Terminal bytes for the key decoder, with pauses where the user stopped
// typing: a pause makes a read with a timeout time out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/key_decoder.hpp"

namespace korvan::testing {

class ScriptedKeyBytes : public KeyByteSource {
 public:
  static constexpr int pause = 256;

  explicit ScriptedKeyBytes(std::vector<int> events) : events_(std::move(events)) {}
  // Bytes of a string; '|' stands for a pause.
  static ScriptedKeyBytes from(const std::string& text) {
    std::vector<int> events;
    for (const char c : text) events.push_back(c == '|' ? pause : static_cast<unsigned char>(c));
    return ScriptedKeyBytes(std::move(events));
  }

  int next_byte(int timeout_ms) override {
    ++calls_;
    while (pos_ < events_.size() && events_[pos_] == pause) {
      ++pos_;
      if (timeout_ms >= 0) return timed_out;
    }
    if (pos_ >= events_.size()) return timeout_ms >= 0 ? timed_out : ended;
    ++consumed_;
    return events_[pos_++];
  }

  [[nodiscard]] std::size_t consumed() const { return consumed_; }
  [[nodiscard]] std::size_t calls() const { return calls_; }
  [[nodiscard]] bool done() const { return pos_ >= events_.size(); }

 private:
  std::vector<int> events_;
  std::size_t pos_ = 0;
  std::size_t consumed_ = 0;
  std::size_t calls_ = 0;
};

// All key codes the decoder gives for the bytes, until the source ends (at
// most a thousand and one, should the decoder never stop).
inline std::vector<int> decode_keys(const std::string& bytes, bool utf8 = false) {
  ScriptedKeyBytes source = ScriptedKeyBytes::from(bytes);
  KeyDecoder decoder(utf8);
  std::vector<int> keys;
  for (int key = decoder.read_key(source); key != -1; key = decoder.read_key(source)) {
    keys.push_back(key);
    if (keys.size() > 1000) break;
  }
  return keys;
}

}  // namespace korvan::testing
