// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "cli/utf8.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

Output::Output(int fd) : fd_(fd), terminal_(::isatty(fd) == 1), buffer_(new char[capacity]) {}

void Output::write(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data at all
  if (text.size() <= capacity - size_) {
    std::memcpy(buffer_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return;
  }
  flush();
  if (text.size() < capacity) {
    std::memcpy(buffer_.get(), text.data(), text.size());
    size_ = text.size();
  } else {
    write_all(text.data(), text.size());  // a long field: straight through
  }
}

bool Output::flush() {
  write_all(buffer_.get(), size_);
  size_ = 0;
  return !failed();
}

void Output::write_all(const char* data, std::size_t size) {
  while (size > 0 && error_ == 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno != 0 ? errno : EIO;
      return;
    }
    if (n == 0) {
      error_ = EIO;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

namespace {

// The number's text straight into the output's buffer.
void put_number_text(Output& out, float value) {
  char* const start = out.room(max_shortest_text);
  out.commit(static_cast<std::size_t>(shortest_text(start, start + max_shortest_text, value) - start));
}

}  // namespace

void write_json_number(Output& out, float value) {
  if (!std::isfinite(value)) {
    out.write("null");
    return;
  }
  put_number_text(out, value);
}

void write_csv_number(Output& out, float value, const CsvStyle& style) {
  // A number's text is digits, ".", signs and letters: with a point and one
  // of the usual delimiters it is the field as it is.
  const char d = style.delimiter;
  if (!style.decimal_comma && (d == ',' || d == ';' || d == '\t' || d == ' ' || d == '|')) {
    put_number_text(out, value);
    return;
  }
  char text[max_shortest_text];
  const std::size_t n = static_cast<std::size_t>(shortest_text(text, text + sizeof text, value) - text);
  bool quote = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] == '.' && style.decimal_comma) text[i] = ',';
    quote = quote || text[i] == style.delimiter;
  }
  if (!quote) {
    std::memcpy(out.room(n), text, n);
    out.commit(n);
    return;
  }
  out.put('"');
  out.write(std::string_view(text, n));
  out.put('"');
}

void write_csv_field(Output& out, std::string_view field, char delimiter) {
  bool quote = false;
  for (const char c : field) {
    if (c == delimiter || c == '"' || c == '\n' || c == '\r') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out.write(field);
    return;
  }
  out.put('"');
  std::size_t start = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '"') {
      out.write(field.substr(start, i + 1 - start));
      out.put('"');
      start = i + 1;
    }
  }
  out.write(field.substr(start));
  out.put('"');
}

namespace {

// The code points of Windows-1252's bytes 0x80 to 0x9F; the five bytes it
// leaves undefined stand for the control characters of the same number, as
// Windows itself reads them. From 0xA0 on it is Latin-1: the byte is its
// code point.
constexpr char16_t WINDOWS_1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A control character, or a byte of Windows-1252, as \uXXXX.
void write_u(Output& out, unsigned char c) {
  const char16_t code = c >= 0x80 && c < 0xA0 ? WINDOWS_1252[c - 0x80] : char16_t{c};
  constexpr char hex[] = "0123456789abcdef";
  char* p = out.room(6);
  p[0] = '\\';
  p[1] = 'u';
  for (int k = 0; k < 4; ++k) p[2 + k] = hex[(code >> (12 - 4 * k)) & 0xF];
  out.commit(6);
}

}  // namespace

void write_json_string(Output& out, std::string_view text) {
  out.put('"');
  std::size_t start = 0;  // the plain bytes from here on are written in one piece
  std::size_t i = 0;
  const auto escape = [&](std::string_view replacement, std::size_t length) {
    out.write(text.substr(start, i - start));
    out.write(replacement);
    i += length;
    start = i;
  };
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
    } else if (c == '"') {
      escape("\\\"", 1);
    } else if (c == '\\') {
      escape("\\\\", 1);
    } else if (c == '\n') {
      escape("\\n", 1);
    } else if (c == '\r') {
      escape("\\r", 1);
    } else if (c == '\t') {
      escape("\\t", 1);
    } else {
      // Valid UTF-8 is kept; a control character, or a byte that is no part
      // of valid UTF-8 (taken as Windows-1252, what spreadsheets on German
      // Windows write), is written as \uXXXX.
      const std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0;
      if (n > 0) {
        i += n;
      } else {
        escape({}, 0);
        write_u(out, c);
        start = ++i;
      }
    }
  }
  out.write(text.substr(start));
  out.put('"');
}

}  // namespace korvan::cli
