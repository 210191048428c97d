// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "console/terminal_console.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "console/text_encoding.hpp"

namespace korvan {

// ---------------------------------------------------------------------------
// Standard input

std::size_t FdByteSource::read_some(char* data, std::size_t size) {
  if (closed_ != nullptr && *closed_) return 0;
  // A plain blocking read: a vanished output shows at the next write, right
  // after the line is typed.
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR && errno != EAGAIN) return 0;
  }
}

// ---------------------------------------------------------------------------
// Raw mode and the signals that must not leave it behind
//
// The terminal is raw only inside read_key. A signal that ends the program
// while it is raw (SIGTERM, SIGHUP, SIGINT, SIGQUIT and the other signals
// whose default is to end the program, sent from outside; the
// keyboard sends none, ISIG being off) first restores the saved settings,
// then ends the program as the signal would. A stop (SIGTSTP) restores them
// for as long as the program is stopped.

namespace {

volatile std::sig_atomic_t g_raw_active = 0;
int g_raw_fd = -1;
termios g_saved_settings{};
termios g_raw_settings{};

constexpr int restoring_signals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                                     SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

extern "C" void restore_terminal_and_reraise(int signal_number) {
  if (g_raw_active != 0) {
    const int saved_errno = errno;
    ::tcsetattr(g_raw_fd, TCSANOW, &g_saved_settings);
    errno = saved_errno;
  }
  // Ends the program as the signal would have; it is delivered as soon as
  // this handler returns.
  (void)std::signal(signal_number, SIG_DFL);
  (void)std::raise(signal_number);
}

// Stopped from outside during a key read (SIGTSTP): the shell gets the
// terminal back as it was; when the program continues, the key read goes on
// in raw mode.
extern "C" void stop_with_terminal_restored(int signal_number) {
  const int saved_errno = errno;
  if (g_raw_active != 0) ::tcsetattr(g_raw_fd, TCSANOW, &g_saved_settings);
  (void)std::signal(signal_number, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  (void)std::raise(signal_number);  // stops here until SIGCONT
  struct sigaction action {};
  action.sa_handler = stop_with_terminal_restored;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
  if (g_raw_active != 0) ::tcsetattr(g_raw_fd, TCSANOW, &g_raw_settings);
  errno = saved_errno;
}

// Continued after a stop that could not be caught (SIGSTOP): raw again.
extern "C" void continue_raw(int) {
  const int saved_errno = errno;
  if (g_raw_active != 0) ::tcsetattr(g_raw_fd, TCSANOW, &g_raw_settings);
  errno = saved_errno;
}

void install_signal_handlers() {
  struct sigaction stop_action {};
  stop_action.sa_handler = stop_with_terminal_restored;
  sigemptyset(&stop_action.sa_mask);
  struct sigaction old_stop {};
  if (::sigaction(SIGTSTP, nullptr, &old_stop) == 0 && old_stop.sa_handler != SIG_IGN) {
    ::sigaction(SIGTSTP, &stop_action, nullptr);
  }
  struct sigaction continue_action {};
  continue_action.sa_handler = continue_raw;
  sigemptyset(&continue_action.sa_mask);
  ::sigaction(SIGCONT, &continue_action, nullptr);

  for (const int sig : restoring_signals) {
    struct sigaction old_action {};
    if (::sigaction(sig, nullptr, &old_action) != 0) continue;
    if (old_action.sa_handler == SIG_IGN) continue;  // an ignored signal stays ignored
    struct sigaction action {};
    action.sa_handler = restore_terminal_and_reraise;
    sigemptyset(&action.sa_mask);
    for (const int other : restoring_signals) sigaddset(&action.sa_mask, other);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read sees EINTR and retries itself
    ::sigaction(sig, &action, nullptr);
  }
}

// Raw single-keystroke mode for as long as it lives; restores the settings it
// found on every way out.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    if (::tcgetattr(fd_, &saved_) != 0) return;
    termios raw = saved_;
    // No line editing, no echo, no signals from the keyboard (Ctrl+C is the
    // key 3), no Ctrl+V quoting.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    // Ctrl+S and Ctrl+Q are keys, not flow control; Enter stays 13; bytes are
    // passed through whole.
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    // One byte at a time, waiting as long as it takes.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_saved_settings = saved_;
    g_raw_settings = raw;
    g_raw_fd = fd_;
    // The handlers must see the settings complete before they see the flag.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_raw_active = 1;
    // TCSANOW: keys typed ahead must not be thrown away.
    if (::tcsetattr(fd_, TCSANOW, &raw) != 0) {
      g_raw_active = 0;
      return;
    }
    active_ = true;
  }
  ~RawMode() {
    if (!active_) return;
    ::tcsetattr(fd_, TCSANOW, &saved_);
    g_raw_active = 0;
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  [[nodiscard]] bool active() const { return active_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

// Waits until the terminal can be read, or until standard output has gone (a
// pipe whose reader ended, a terminal that hung up): then no answer to a key
// can be shown any more. Returns 1 when readable, 0 on timeout, -1 when the
// output is gone or the wait failed.
int wait_readable(int fd, int timeout_ms) {
  for (;;) {
    pollfd p[2] = {{fd, POLLIN, 0}, {STDOUT_FILENO, 0, 0}};
    const int ready = ::poll(p, 2, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    if ((p[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return -1;
    if (p[0].revents != 0) return 1;
  }
}

// The terminal's bytes, read one at a time so that nothing beyond the
// keystroke is taken away from later reads.
class TerminalBytes : public KeyByteSource {
 public:
  explicit TerminalBytes(int fd) : fd_(fd) {}

  int next_byte(int timeout_ms) override {
    for (;;) {
      const int ready = wait_readable(fd_, timeout_ms);
      if (ready == 0) return timed_out;
      if (ready < 0) return ended;
      unsigned char byte = 0;
      const ssize_t n = ::read(fd_, &byte, 1);
      if (n == 1) return byte;
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return ended;  // hung up or failed: no key can come any more
    }
  }

 private:
  int fd_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The console

TerminalConsole::TerminalConsole()
    : TextConsole(stdin_),
      stdin_(STDIN_FILENO, &output_failed_),
      utf8_(locale_uses_utf8()),
      decoder_(utf8_) {
  tty_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_ >= 0) install_signal_handlers();
}

TerminalConsole::~TerminalConsole() {
  flush();
  if (tty_ >= 0) ::close(tty_);
}

void TerminalConsole::show_text(std::string_view text) {
  if (output_failed_) return;
  if (utf8_) {
    pending_output_ += latin1_to_utf8(text);
  } else {
    pending_output_.append(text);
  }
}

void TerminalConsole::flush() {
  std::size_t done = 0;
  while (done < pending_output_.size() && !output_failed_) {
    const ssize_t n =
        ::write(STDOUT_FILENO, pending_output_.data() + done, pending_output_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      output_failed_ = true;
    }
  }
  pending_output_.clear();
}

int TerminalConsole::read_key() {
  flush();
  if (decoder_.has_pending_code()) {
    TerminalBytes none(-1);
    return decoder_.read_key(none);
  }
  if (tty_ < 0 || tty_gone_ || output_failed_) return -1;
  int key = -1;
  {
    RawMode raw(tty_);
    if (!raw.active()) {
      tty_gone_ = true;
      return -1;
    }
    TerminalBytes bytes(tty_);
    key = decoder_.read_key(bytes);
  }
  if (key < 0) tty_gone_ = true;
  return key;
}

}  // namespace korvan
