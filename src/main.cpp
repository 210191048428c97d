// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/command_line.hpp"
#include "console/terminal_console.hpp"
#include "dialogue/dialogue.hpp"

int main(int argc, char** argv) {
  // With arguments korvan is a command-line tool and leaves the terminal be.
  if (argc > 1) return korvan::cli::run(argc, argv);

  korvan::TerminalConsole console;
  const int status = korvan::run_dialogue(console);
  console.flush();
  // Output that could not be written is no success.
  return console.output_failed() ? 1 : status;
}
