// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "console/text_encoding.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace korvan {

// Asks the user's locale for its character set and puts the category back to "C", and separately
// widens Latin-1 text to UTF-8.
bool locale_uses_utf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  // Compared before the next setlocale, which may overwrite the string.
  const bool utf8 = codeset != nullptr &&
                    (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  (void)std::setlocale(LC_CTYPE, "C");
  return utf8;
}

std::string latin1_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // Latin-1 codes equal their Unicode code points, so two bytes suffice: 0xF6 becomes 0xC3,
      // 0xB6.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace korvan
