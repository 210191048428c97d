// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// UTF-8 as the command line checks it: in its messages, which show valid
// UTF-8 as it is, and in its JSON strings.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvan::cli {

// The length of the valid UTF-8 sequence of more than one byte that starts
// at text[i] (i below text.size()), or 0: an ASCII byte, a byte that starts
// no sequence, a sequence cut short, an overlong form, a surrogate or a code
// point beyond U+10FFFF.
[[nodiscard]] inline std::size_t utf8_length(std::string_view text, std::size_t i) noexcept {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const auto continuation = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  const unsigned char c = at(i);
  const std::size_t left = text.size() - i;
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && continuation(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !continuation(i + 1) || !continuation(i + 2)) return 0;
    if (c == 0xE0 && at(i + 1) < 0xA0) return 0;  // overlong
    if (c == 0xED && at(i + 1) > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
    if (c == 0xF0 && at(i + 1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && at(i + 1) > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace korvan::cli
