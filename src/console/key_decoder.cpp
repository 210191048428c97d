// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "console/key_decoder.hpp"

#include <string>

namespace korvan {

namespace {

constexpr int esc = 0x1B;

bool is_final_byte(int b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter_or_intermediate(int b) { return b >= 0x20 && b <= 0x3F; }
bool is_continuation(int b) { return b >= 0x80 && b <= 0xBF; }

// ESC [ n ~
int tilde_key(int n) {
  switch (n) {
    case 1: case 7: return scan::home;
    case 2: return scan::insert;
    case 3: return scan::del;
    case 4: case 8: return scan::end;
    case 5: return scan::page_up;
    case 6: return scan::page_down;
    case 11: case 12: case 13: case 14: case 15: return scan::f1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return scan::f1 + 5 + (n - 17);
    case 23: return scan::f11;
    case 24: return scan::f12;
    default: return unknown_key;
  }
}

// The final letter of ESC [ X, ESC [ 1;m X and ESC O X.
int letter_key(int final) {
  switch (final) {
    case 'A': return scan::up;
    case 'B': return scan::down;
    case 'C': return scan::right;
    case 'D': return scan::left;
    case 'H': return scan::home;
    case 'F': return scan::end;
    case 'P': case 'Q': case 'R': case 'S': return scan::f1 + (final - 'P');
    default: return unknown_key;
  }
}

// The first number of a parameter string ("15;2" gives 15); -1 if none.
int first_parameter(const std::string& params) {
  int n = -1;
  for (const char c : params) {
    if (c < '0' || c > '9') break;
    if (n < 0) n = 0;
    if (n < 1000) n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int KeyDecoder::next_byte(KeyByteSource& source, int timeout_ms) {
  if (pushed_back_ >= 0) {
    const int b = pushed_back_;
    pushed_back_ = -1;
    return b;
  }
  return source.next_byte(timeout_ms);
}

int KeyDecoder::key_without_character(int code) {
  pending_code_ = code;
  return 0;
}

int KeyDecoder::read_key(KeyByteSource& source) {
  if (pending_code_ >= 0) {
    const int code = pending_code_;
    pending_code_ = -1;
    return code;
  }
  const int b = next_byte(source, -1);
  if (b < 0) return -1;
  if (b == esc) return decode_escape(source);
  if (utf8_ && b >= 0xC2 && b <= 0xF4) return decode_utf8(source, b);
  return b;
}

int KeyDecoder::decode_escape(KeyByteSource& source) {
  const int b = next_byte(source, escape_timeout_ms);
  if (b < 0) return esc;  // a lone ESC
  if (b == '[') return decode_csi(source);
  if (b == 'O') return decode_ss3(source);
  if (b == esc) {
    pushed_back_ = b;  // the second ESC starts a key of its own
    return esc;
  }
  // ESC and a character: the character typed with Alt. It is one keystroke and
  // no menu letter.
  if (utf8_ && b >= 0xC2 && b <= 0xF4) (void)decode_utf8(source, b);
  return key_without_character(unknown_key);
}

int KeyDecoder::decode_csi(KeyByteSource& source) {
  int b = next_byte(source, escape_timeout_ms);
  if (b == '[') {
    // Linux console: ESC [ [ A..E are F1..F5.
    b = next_byte(source, escape_timeout_ms);
    if (b >= 'A' && b <= 'E') return key_without_character(scan::f1 + (b - 'A'));
    if (b >= 0 && !is_final_byte(b)) pushed_back_ = b;
    return key_without_character(unknown_key);
  }
  std::string params;
  while (b >= 0 && is_parameter_or_intermediate(b)) {
    if (params.size() < 16) params.push_back(static_cast<char>(b));
    b = next_byte(source, escape_timeout_ms);
  }
  if (b < 0) return key_without_character(unknown_key);  // cut short
  if (!is_final_byte(b)) {
    // A byte that cannot belong to the sequence ends it and is the next key.
    pushed_back_ = b;
    return key_without_character(unknown_key);
  }
  if (b == '~') return key_without_character(tilde_key(first_parameter(params)));
  const int n = first_parameter(params);
  if (n > 1) return key_without_character(unknown_key);
  return key_without_character(letter_key(b));
}

int KeyDecoder::decode_ss3(KeyByteSource& source) {
  int b = next_byte(source, escape_timeout_ms);
  while (b >= 0 && is_parameter_or_intermediate(b)) b = next_byte(source, escape_timeout_ms);
  if (b < 0) return key_without_character(unknown_key);
  if (!is_final_byte(b)) {
    pushed_back_ = b;
    return key_without_character(unknown_key);
  }
  return key_without_character(letter_key(b));
}

int KeyDecoder::decode_utf8(KeyByteSource& source, int lead) {
  int count = 0;
  int code = 0;
  if (lead < 0xE0) {
    count = 1;
    code = lead & 0x1F;
  } else if (lead < 0xF0) {
    count = 2;
    code = lead & 0x0F;
  } else {
    count = 3;
    code = lead & 0x07;
  }
  for (int i = 0; i < count; ++i) {
    const int b = next_byte(source, escape_timeout_ms);
    if (!is_continuation(b)) {
      if (b >= 0) pushed_back_ = b;
      return key_without_character(unknown_key);
    }
    code = (code << 6) | (b & 0x3F);
  }
  // Only a character of two bytes can have a Latin-1 code: three or four
  // bytes that come out at 0xFF or below are an overlong form (E0 81 B1 for
  // "q"), no character, and must not turn into a menu letter.
  if (count == 1 && code <= 0xFF) return code;
  return key_without_character(unknown_key);
}

}  // namespace korvan
