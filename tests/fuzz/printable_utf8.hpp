// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What the fuzzers require of every error line they see, checked here on
// its own rather than by the command line's UTF-8 code it checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvan::fuzz {

// Whether the text is valid UTF-8 holding no control character (C0, DEL,
// C1): decoded here code point by code point, overlong forms, surrogates and
// code points beyond U+10FFFF refused.
inline bool printable_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      n = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      n = 2;
      cp = c & 0x1FU;
    } else if ((c & 0xF0) == 0xE0) {
      n = 3;
      cp = c & 0x0FU;
    } else if ((c & 0xF8) == 0xF0) {
      n = 4;
      cp = c & 0x07U;
    } else {
      return false;
    }
    if (i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3FU);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    i += n;
  }
  return true;
}

}  // namespace korvan::fuzz
