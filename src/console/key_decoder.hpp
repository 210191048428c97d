// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Turning the bytes a terminal sends into key codes.
//
// A key with a character is its code (0..255). A key without one arrives as
// an escape sequence and becomes 0 followed by a second code, the PC scan code
// of the key:
//
//   F1-F10  59-68        ESC O P..S, ESC [ 11~..15~, 17~..21~, ESC [ [ A..E
//   F11 133, F12 134     ESC [ 23~, ESC [ 24~
//   Home 71   End 79     ESC [ H / F, ESC O H / F, ESC [ 1~ / 4~, ESC [ 7~ / 8~
//   Up 72     Down 80    ESC [ A / B, ESC O A / B
//   Left 75   Right 77   ESC [ D / C, ESC O D / C
//   PgUp 73   PgDn 81    ESC [ 5~ / 6~
//   Ins 82    Del 83     ESC [ 2~ / 3~
//
// Modifier parameters (ESC [ 1;5A, ESC [ 15;2~) are ignored. Any other
// sequence is read up to its final byte and gives 0 and the code
// unknown_key. ESC with nothing after it within escape_timeout_ms is the key
// 27. Under UTF-8, the bytes of one character are one key: its Latin-1 code,
// or 0 and unknown_key for a character outside Latin-1.
#pragma once

namespace korvan {

inline constexpr int escape_timeout_ms = 30;
inline constexpr int unknown_key = 0;  // the second code of an unknown key: no letter

namespace scan {
inline constexpr int f1 = 59, f10 = 68, f11 = 133, f12 = 134;
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77;
inline constexpr int end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan

// The terminal's bytes, one at a time.
class KeyByteSource {
 public:
  static constexpr int timed_out = -2;
  static constexpr int ended = -1;  // the terminal is gone

  virtual ~KeyByteSource() = default;
  // The next byte (0..255); with timeout_ms >= 0, timed_out if none arrives in
  // that time; ended when no byte can come any more.
  virtual int next_byte(int timeout_ms) = 0;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  // The second code of the last key when one is due: it is returned without
  // reading anything.
  [[nodiscard]] bool has_pending_code() const { return pending_code_ >= 0; }

  // The next key code; -1 once the source has ended.
  int read_key(KeyByteSource& source);

 private:
  int next_byte(KeyByteSource& source, int timeout_ms);
  int key_without_character(int code);
  int decode_escape(KeyByteSource& source);
  int decode_csi(KeyByteSource& source);
  int decode_ss3(KeyByteSource& source);
  int decode_utf8(KeyByteSource& source, int lead);

  bool utf8_;
  int pending_code_ = -1;
  int pushed_back_ = -1;  // a byte that ended a sequence and begins the next key
};

}  // namespace korvan
