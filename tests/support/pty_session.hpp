// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Runs the real korvan in a pseudo-terminal, the way a person at a terminal
// would: keys are sent only while korvan waits for a key (the terminal is in
// raw mode), lines only while it waits in canonical mode.
#pragma once

#include <termios.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::testing {

using namespace std::chrono_literals;

struct PtyOptions {
  // The program to run; empty: the korvan built with these tests.
  std::string program;
  // Environment changes, "NAME=value" to set and "NAME" alone to remove.
  // LANG=C and no LC_ALL/LC_CTYPE are the default.
  std::vector<std::string> environment;
  // Standard input from this file instead of the terminal (keys still come
  // from the terminal).
  std::optional<std::string> stdin_file;
  // Standard output into this pipe command's stdin instead of the terminal,
  // e.g. "head -c 20 >/dev/null". Run by /bin/sh.
  std::optional<std::string> stdout_pipe_command;
  // Output post-processing of the terminal: false turns ONLCR off so that the
  // captured bytes are exactly the bytes korvan wrote (and the echo of input).
  bool onlcr = false;
  // Signals that korvan inherits as ignored (SIGHUP as under nohup).
  std::vector<int> ignored_signals;
};

// Exit of the child: exited normally with a status, or ended by a signal.
struct ExitInfo {
  bool exited = false;
  int status = -1;  // exit status when exited
  int signal = 0;   // terminating signal otherwise
  bool timed_out = false;
  double cpu_seconds = 0;  // user and system time the child used
};

class PtySession {
 public:
  explicit PtySession(PtyOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Waits until the output, from the end of the last match on, contains text;
  // false on timeout.
  bool expect(std::string_view text, std::chrono::milliseconds timeout = 10s);
  // Waits until the terminal is in raw mode (ICANON off) / canonical mode.
  bool wait_raw(std::chrono::milliseconds timeout = 10s);
  bool wait_canonical(std::chrono::milliseconds timeout = 10s);
  // Sends bytes as a keystroke once korvan waits for a key.
  bool send_key(std::string_view bytes, std::chrono::milliseconds timeout = 10s);
  // Sends a line and Enter ("\r") once the terminal is canonical.
  bool send_line(std::string_view line, std::chrono::milliseconds timeout = 10s);
  // Sends raw bytes at once, whatever the mode.
  void send_raw(std::string_view bytes);
  // Waits for the end of korvan and collects the rest of its output.
  ExitInfo wait_exit(std::chrono::milliseconds timeout = 10s);
  // Sends a signal to korvan.
  void kill(int signal);
  // Closes the master side: the terminal goes away.
  void close_master();

  // Everything korvan has written so far (and the terminal's echo).
  [[nodiscard]] const std::string& output();
  // The output after the last match of expect.
  [[nodiscard]] std::string rest();
  [[nodiscard]] pid_t pid() const { return pid_; }
  // Terminal settings before korvan started and now.
  [[nodiscard]] const termios& initial_termios() const { return initial_; }
  [[nodiscard]] termios current_termios() const;
  [[nodiscard]] bool termios_unchanged() const;
  // Changes the terminal's settings from outside.
  void set_termios(const termios& t);

 private:
  void pump(std::chrono::milliseconds wait);
  void reap();
  bool wait_mode(bool raw, std::chrono::milliseconds timeout);

  PtyOptions options_;
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  pid_t reader_pid_ = -1;
  termios initial_{};
  std::string output_;
  std::size_t matched_ = 0;
  std::optional<ExitInfo> exit_;
};

// Equal in every flag and control character.
bool same_termios(const termios& a, const termios& b);

// Key names as the terminal sends them.
namespace keys {
inline constexpr std::string_view f1 = "\x1bOP";
inline constexpr std::string_view f5 = "\x1b[15~";
inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view ctrl_c = "\x03";
inline constexpr std::string_view esc = "\x1b";
}  // namespace keys

}  // namespace korvan::testing
