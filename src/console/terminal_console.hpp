// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The real console: keys raw from the terminal itself (/dev/tty), numbers
// from standard input, text to standard output.
#pragma once

#include <cstddef>
#include <string>

#include "console/key_decoder.hpp"
#include "console/text_console.hpp"

namespace korvan {

// Standard input, read with retries on interrupted calls; a read error counts
// as the end of input.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd, const bool* closed = nullptr) : fd_(fd), closed_(closed) {}
  std::size_t read_some(char* data, std::size_t size) override;

 private:
  int fd_;
  const bool* closed_;  // when set and true, the input counts as ended
};

class TerminalConsole : public TextConsole {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void show_text(std::string_view text) override;
  int read_key() override;

  // Writes everything shown so far.
  void flush();
  // True once standard output could not be written: nothing more is shown,
  // and no read waits any more.
  [[nodiscard]] bool output_failed() const { return output_failed_; }

 protected:
  void before_input_wait() override { flush(); }

 private:
  bool output_failed_ = false;
  FdByteSource stdin_;
  int tty_ = -1;
  bool tty_gone_ = false;
  bool utf8_ = false;
  KeyDecoder decoder_;
  std::string pending_output_;
};

}  // namespace korvan
