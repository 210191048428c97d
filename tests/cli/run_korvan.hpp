// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Runs the real korvan with arguments, its standard input from a string, a
// file or a slow feed, and collects what it writes and how it ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvan::testing {

struct Call {
  // The program: korvan when empty (then under KORVAN_TEST_WRAPPER, e.g.
  // valgrind, when that is set).
  std::string program;
  std::vector<std::string> args;  // after the program's name
  // Standard input: this text, then the pieces of slow_input, each after
  // its pause, then the end of input. With input_file the file instead.
  std::string input;
  std::vector<std::pair<std::chrono::milliseconds, std::string>> slow_input;
  std::optional<std::string> input_file;
  // After input: this text again and again until korvan stops reading.
  std::string endless_input;
  // Standard output into this file (e.g. /dev/full) instead of a pipe.
  std::optional<std::string> output_file;
  // Reads this many bytes of standard output, then closes the pipe.
  std::optional<std::size_t> close_output_after;
  // Standard error on a pseudo-terminal instead of a pipe.
  bool stderr_terminal = false;
  // Standard input, output and error all on one pseudo-terminal, korvan's
  // controlling terminal (what it writes is then in out, err stays empty).
  bool terminal = false;
  std::optional<std::string> directory;  // the working directory
  std::vector<std::string> environment;  // NAME=value added
  std::chrono::milliseconds timeout{120'000};
  // Looks at korvan's peak resident set while it runs (see Outcome).
  bool measure_memory = false;
};

struct Outcome {
  std::string out;
  std::string err;  // standard error (or what the terminal showed)
  bool exited = false;
  int status = -1;  // exit status when exited
  int signal = 0;   // terminating signal otherwise
  bool timed_out = false;
  // With terminal: the terminal's settings were never changed while korvan
  // ran (looked at every 20 ms) and are as before at the end.
  bool terminal_untouched = true;
  double seconds = 0;     // from start to exit
  double first_output_seconds = -1;  // from start to the first byte of standard output
  // With measure_memory: the largest peak resident set of korvan's own
  // image (VmHWM of /proc/PID/status, looked at every few milliseconds).
  // The wait status's peak is no use here: it includes the test's own
  // memory, which the child shares between fork and exec.
  long peak_kib = 0;
};

// Runs the call's program in the C locale.
Outcome run_korvan(const Call& run);

// Shorthand: korvan with these arguments and this standard input.
Outcome korvan(std::vector<std::string> args, std::string input = {});

}  // namespace korvan::testing
