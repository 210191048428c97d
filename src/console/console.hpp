// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The four operations through which KORVAN talks to its user.
//
// Everything the dialogue and the section families show or read goes through
// this interface, so a whole session can be run against a scripted console in
// a test and against the real terminal in the program.
#pragma once

#include <string_view>

namespace korvan {

// How a number prompt reads its number.
enum class Conversion {
  number,        // "%f": one number
  number_comma,  // "%f, ": one number, then an optional "," and the white space after it
};

class Console {
 public:
  virtual ~Console() = default;

  // Writes a fixed text unchanged.
  virtual void show_text(std::string_view text) = 0;

  // Waits for one keystroke on the terminal and returns its code: the
  // character code (0..255), or 0 followed on the next call by the second code
  // of a key without a character. -1 when there is no terminal.
  virtual int read_key() = 0;

  // Shows the prompt and reads one number from standard input into the cell.
  // Input that does not begin a number is discarded up to the end of its line,
  // the prompt is shown again and a new line is awaited. At the end of standard
  // input the cell keeps its value and nothing is awaited.
  virtual void read_value(std::string_view prompt, float& cell,
                          Conversion conversion = Conversion::number) = 0;

  // Writes the format with its one "%.4e" replaced by the value.
  virtual void show_result(std::string_view format, float value) = 0;
};

}  // namespace korvan
