// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the key decoder: arbitrary terminal bytes with pauses in between
// (a pause makes a read with a timeout time out, as when the user stops
// typing after ESC).
//
// Input layout:
//   byte 0   bit 0: UTF-8 locale; bit 1: a timed read after the last byte
//            reports the terminal gone instead of a timeout
//   byte 1   the byte value that stands for a pause in the rest
//   rest     the bytes as the terminal sends them, with pauses
//
// Checked: every read ends after a bounded number of byte reads; all bytes are
// taken, each exactly once; there are no more keys than bytes (a key without a
// character and its second code count as one); a second code comes only right
// after a 0, without reading, and is a scan code; and no byte of an escape
// sequence ever comes out as a character of its own.
//
// What belongs to an escape sequence is defined here, independently of the
// decoder, for the forms a terminal sends:
//   ESC [ P* F      P: parameter or intermediate byte 0x20-0x3F, F: final 0x40-0x7E
//   ESC O P* F
//   ESC [ [ F       the Linux console's F1-F5
//   ESC X           X typed with Alt: any other byte but ESC; under UTF-8 a
//                   lead byte takes its continuation bytes with it
// A pause ends a sequence: what follows it is not part of it. So does a byte
// that cannot continue it; that byte is not part of it either. ESC followed
// by a pause, by ESC or by nothing is a sequence of the ESC alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

using korvan::KeyByteSource;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz_key_decoder: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

constexpr int pause = 256;
constexpr int esc = 0x1B;

// The terminal: bytes and pauses, in order.
class FuzzTerminal : public KeyByteSource {
 public:
  FuzzTerminal(const std::vector<int>& events, bool gone_after_last)
      : events_(events), gone_after_last_(gone_after_last) {}

  int next_byte(int timeout_ms) override {
    ++calls_;
    while (pos_ < events_.size() && events_[pos_] == pause) {
      ++pos_;
      if (timeout_ms >= 0) return timed_out;
      // A read without a timeout just goes on waiting.
    }
    if (pos_ == events_.size()) {
      if (timeout_ms >= 0 && !gone_after_last_) return timed_out;
      return ended;
    }
    last_ = pos_;
    ++bytes_taken_;
    return events_[pos_++];
  }

  // The position of the byte handed out last, or -1.
  [[nodiscard]] long last() const { return last_ == no_byte ? -1 : static_cast<long>(last_); }
  [[nodiscard]] std::size_t calls() const { return calls_; }
  [[nodiscard]] std::size_t bytes_taken() const { return bytes_taken_; }
  [[nodiscard]] bool all_taken() const {
    for (std::size_t i = pos_; i < events_.size(); ++i) {
      if (events_[i] != pause) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t no_byte = static_cast<std::size_t>(-1);
  const std::vector<int>& events_;
  bool gone_after_last_;
  std::size_t pos_ = 0;
  std::size_t last_ = no_byte;
  std::size_t calls_ = 0;
  std::size_t bytes_taken_ = 0;
};

bool parameter_byte(int b) { return b >= 0x20 && b <= 0x3F; }
bool final_byte(int b) { return b >= 0x40 && b <= 0x7E; }
bool continuation_byte(int b) { return b >= 0x80 && b <= 0xBF; }

// Marks the events that belong to an escape sequence.
std::vector<bool> escape_bytes(const std::vector<int>& ev, bool utf8) {
  std::vector<bool> in_sequence(ev.size(), false);
  std::size_t i = 0;
  while (i < ev.size()) {
    if (ev[i] != esc) {
      ++i;
      continue;
    }
    in_sequence[i] = true;
    std::size_t j = i + 1;
    if (j >= ev.size() || ev[j] == pause || ev[j] == esc) {
      i = j;  // the ESC alone
      continue;
    }
    const int kind = ev[j];
    in_sequence[j] = true;
    ++j;
    if (kind == '[' && j < ev.size() && ev[j] == '[') {
      in_sequence[j] = true;
      ++j;
      if (j < ev.size() && ev[j] != pause && final_byte(ev[j])) in_sequence[j++] = true;
    } else if (kind == '[' || kind == 'O') {
      while (j < ev.size() && ev[j] != pause && parameter_byte(ev[j])) in_sequence[j++] = true;
      if (j < ev.size() && ev[j] != pause && final_byte(ev[j])) in_sequence[j++] = true;
    } else if (utf8 && kind >= 0xC2 && kind <= 0xF4) {
      const int continuations = kind < 0xE0 ? 1 : kind < 0xF0 ? 2 : 3;
      for (int k = 0; k < continuations && j < ev.size() && ev[j] != pause && continuation_byte(ev[j]); ++k) {
        in_sequence[j++] = true;
      }
    }
    i = j;
  }
  return in_sequence;
}

bool scan_code(int code) {
  return code == korvan::unknown_key || (code >= korvan::scan::f1 && code <= korvan::scan::f10) ||
         code == korvan::scan::f11 || code == korvan::scan::f12 || code == korvan::scan::home ||
         code == korvan::scan::up || code == korvan::scan::page_up || code == korvan::scan::left ||
         code == korvan::scan::right || code == korvan::scan::end || code == korvan::scan::down ||
         code == korvan::scan::page_down || code == korvan::scan::insert || code == korvan::scan::del;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1U) != 0;
  const bool gone_after_last = (data[0] & 2U) != 0;
  const int pause_byte = data[1];

  std::vector<int> events;
  std::size_t byte_count = 0;
  for (std::size_t i = 2; i < size; ++i) {
    if (data[i] == pause_byte) {
      events.push_back(pause);
    } else {
      events.push_back(data[i]);
      ++byte_count;
    }
  }
  const std::vector<bool> in_sequence = escape_bytes(events, utf8);
  std::vector<bool> given_out(events.size(), false);

  FuzzTerminal terminal(events, gone_after_last);
  korvan::KeyDecoder decoder(utf8);

  // A key needs at least one byte or one pause.
  const std::size_t max_reads = 2 * events.size() + 2;
  std::size_t keys = 0;
  bool second_code_due = false;
  for (std::size_t reads = 0;; ++reads) {
    require(reads <= max_reads, "more keys than the bytes can make");
    const std::size_t calls_before = terminal.calls();
    const int key = decoder.read_key(terminal);
    // No read takes more byte reads than there are events left, plus the
    // one that finds the end.
    require(terminal.calls() - calls_before <= events.size() + 1, "a read did not end");

    if (second_code_due) {
      require(terminal.calls() == calls_before, "the second code waited for the terminal");
      require(scan_code(key), "a second code that is no scan code");
      second_code_due = false;
      continue;
    }
    if (key == -1) break;
    require(key >= 0 && key <= 255, "a key code outside 0..255");
    ++keys;
    if (decoder.has_pending_code()) {
      require(key == 0, "a second code is due after a key other than 0");
      second_code_due = true;
      continue;
    }
    // A plain ASCII character that is not ESC is always the byte the
    // terminal sent last (a byte that ended a sequence is given out before
    // anything more is read).
    if (key != esc && key >= 1 && key <= 0x7F) {
      const long at = terminal.last();
      require(at >= 0, "a character came out before any byte was read");
      const auto index = static_cast<std::size_t>(at);
      require(events[index] == key, "a character that the terminal did not send last");
      require(!in_sequence[index], "a byte of an escape sequence came out as a character");
      require(!given_out[index], "a byte was given out twice");
      given_out[index] = true;
    }
  }
  require(keys <= byte_count, "more keys than bytes");
  require(terminal.all_taken(), "bytes were left unread at the end");
  require(terminal.bytes_taken() == byte_count, "the bytes taken are not the bytes sent");
  require(!decoder.has_pending_code(), "a second code is pending after the end");
  // Once the terminal is gone every read gives -1.
  require(decoder.read_key(terminal) == -1, "a read after the end did not give -1");
  return 0;
}
