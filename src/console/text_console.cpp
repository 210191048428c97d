// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "console/text_console.hpp"

#include "console/result_format.hpp"

namespace korvan {

TextConsole::TextConsole(ByteSource& input) : input_(input, [this] { before_input_wait(); }) {}

void TextConsole::read_value(std::string_view prompt, float& cell, Conversion conversion) {
  // A line that does not begin a number is thrown away and the same prompt
  // asks again, until a number is stored or the input has ended.
  for (;;) {
    show_text(prompt);
    if (read_number(input_, conversion, cell) != ReadOutcome::rejected) return;
  }
}

void TextConsole::show_result(std::string_view format, float value) {
  show_text(format_result(format, static_cast<double>(value)));
}

}  // namespace korvan
