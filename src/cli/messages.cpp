// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/messages.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "cli/utf8.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

// The hint depends only on which mark the text holds: "1,5" without decimal_comma becomes "not a
// number (--decimal-comma reads a decimal comma)". Whether the text would be a number with the
// other mark is not tested, so "a,b" gets the same hint.
std::string field_number_refusal(std::string_view text, bool decimal_comma) {
  std::string message = number_refusal(text);
  if (text.size() > max_number_text) return message;  // too long says why
  if (!decimal_comma && text.find(',') != std::string_view::npos) {
    message += " (--decimal-comma reads a decimal comma)";
  } else if (decimal_comma && text.find('.') != std::string_view::npos) {
    message += " (with --decimal-comma the decimal mark is a comma)";
  }
  return message;
}

std::string number_refusal(std::string_view text) {
  if (text.size() > max_number_text) {
    return "longer than the " + std::to_string(max_number_text) + " characters a number may have";
  }
  return "not a number";
}

std::string shown(std::string_view text) {
  // The limit counts bytes of the input, not of the result: an escaped byte takes four characters,
  // so 60 control characters give 240 before the "...".
  constexpr std::size_t most = 60;
  constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t i = 0;
  const auto escape = [&](std::size_t length) {
    for (const char ch : text.substr(i, length)) {
      const auto c = static_cast<unsigned char>(ch);
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
    i += length;
  };
  while (i < text.size() && i < most) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += text[i++];
      continue;
    }
    // A length of 0 means one byte is escaped by itself; ASCII control characters and DEL get it
    // without asking utf8_length.
    const std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0;
    if (n == 0) {
      escape(1);
    } else if (i + n > most) {
      break;  // a character is shown whole or not at all
    } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      escape(n);  // a C1 control character, U+0080 to U+009F
    } else {
      out += text.substr(i, n);
      i += n;
    }
  }
  // Text is left over either at the limit or after the break above: a three-byte character at i =
  // 59 would end at 62, so i stays at 59.
  if (i < text.size()) out += "...";
  return out;
}

void report(std::string_view message) noexcept {
  try {
    std::string line = "korvan: ";
    line += message;
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
      // A write may take only part of the line, so done moves on by what was taken and the loop
      // sends the rest.
      const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  } catch (...) {  // out of memory for the line: nothing to be done
  }
}

}  // namespace korvan::cli
