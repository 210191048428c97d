// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/run_korvan.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace korvan::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Splits at spaces only, with no quotes or escapes. Runs of spaces give no empty words, and the
// end of the text is handled inside the loop so that the last word is pushed too: "a  -q" gives
// "a" and "-q".
std::vector<std::string> split_words(const char* text) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = text;; ++c) {
    if (*c == ' ' || *c == '\0') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*c == '\0') break;
    } else {
      word.push_back(*c);
    }
  }
  return words;
}

std::vector<std::string> environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // LC_ALL, LC_CTYPE and LC_NUMERIC outrank LANG, so one left over from the caller would defeat
    // the LANG=C added below.
    if (name == "LANG" || name == "LC_ALL" || name == "LC_CTYPE" || name == "LC_NUMERIC") continue;
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.emplace_back("LANG=C");
  for (const std::string& e : extra) env.push_back(e);
  return env;
}

bool same_settings(const termios& a, const termios& b) {
  // Compared field by field; the line speeds are left out.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// VmHWM of the process, or 0.
long peak_resident_kib(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return 0;
  long kib = 0;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    // strtol skips the blanks after the colon and stops at the unit: "VmHWM:   5120 kB" gives
    // 5120.
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  }
  (void)std::fclose(f);
  return kib;
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there; false at the end (or an error: a terminal whose
// other side has closed reads EIO).
bool drain(int fd, std::string& into, std::size_t most = static_cast<std::size_t>(-1)) {
  char buffer[65536];
  for (;;) {
    // The room left under the limit, clamped so that the unsigned subtraction cannot wrap: with
    // most 100 and 60 bytes held, 40. At 0 the caller is told to close, as at a real end.
    const std::size_t want = std::min(sizeof buffer, most - std::min(most, into.size()));
    if (want == 0) return false;
    const ssize_t n = ::read(fd, buffer, want);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // Nothing to read for now, but the other side is still open: the caller's loop comes back.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    return false;
  }
}

}  // namespace

// Forks the program, then feeds its input and reads both outputs in one loop, so that neither side
// blocks for good on a full pipe. The loop ends when both outputs are closed or time is up; only
// then is the process waited for.
Outcome run_korvan(const Call& run) {
  (void)::signal(SIGPIPE, SIG_IGN);  // korvan may stop reading what we write
  std::vector<std::string> command;
  // The wrapper's first word becomes argv[0] for execve, which does not search PATH, so it must be
  // a path.
  if (const char* wrapper = std::getenv("KORVAN_TEST_WRAPPER"); wrapper != nullptr && run.program.empty()) {
    command = split_words(wrapper);
  }
  command.push_back(run.program.empty() ? std::string(KORVAN_EXECUTABLE) : run.program);
  command.insert(command.end(), run.args.begin(), run.args.end());
  const std::vector<std::string> env = environment(run.environment);

  // -1 marks a descriptor this call does not use; the code below skips those.
  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  int err_read = -1;
  int err_write = -1;
  int in_file = -1;
  int out_file = -1;
  int tty_master = -1;
  int tty_slave = -1;
  termios settings_before{};
  // Every descriptor is close-on-exec, and only the dup2 copies survive into korvan. If it
  // inherited the write end of its own input pipe, it would never see the end of input. The
  // terminal's settings are taken before the fork, before korvan can change them.
  if (run.terminal) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (::openpty(&tty_master, &tty_slave, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    ::fcntl(tty_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(tty_slave, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(tty_master, &settings_before);
  } else if (run.input_file) {
    in_file = ::open(run.input_file->c_str(), O_RDONLY | O_CLOEXEC);
    if (in_file < 0) throw std::runtime_error("cannot open " + *run.input_file);
  } else if (::pipe2(in_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  if (run.terminal) {
  } else if (run.output_file) {
    out_file = ::open(run.output_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out_file < 0) throw std::runtime_error("cannot open " + *run.output_file);
  } else if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // With a terminal err_read stays -1, so the loop below waits for the one output alone.
  if (run.terminal) {
  } else if (run.stderr_terminal) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (::openpty(&err_read, &err_write, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    ::fcntl(err_read, F_SETFD, FD_CLOEXEC);
    ::fcntl(err_write, F_SETFD, FD_CLOEXEC);
  } else {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    err_read = p[0];
    err_write = p[1];
  }

  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // Only a session leader can take a controlling terminal, so setsid must come before TIOCSCTTY.
  if (pid == 0 && run.terminal) {
    ::setsid();
    ::ioctl(tty_slave, TIOCSCTTY, 0);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(tty_slave, fd);
  } else if (pid == 0) {
    ::dup2(in_file >= 0 ? in_file : in_pipe[0], STDIN_FILENO);
    ::dup2(out_file >= 0 ? out_file : out_pipe[1], STDOUT_FILENO);
    ::dup2(err_write, STDERR_FILENO);
  }
  if (pid == 0) {
    // _exit, because exit would flush the test's copied stdio buffers a second time. A failed
    // chdir shows as status 126, a failed exec as 127.
    if (run.directory && ::chdir(run.directory->c_str()) != 0) ::_exit(126);
    // Ignored signals and the signal mask survive exec: without this korvan would inherit the
    // SIGPIPE ignored above and not die of a closed pipe by default.
    for (int sig = 1; sig < NSIG; ++sig) (void)::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // The child's ends must go here: while the test holds a write end open, reading never reaches
  // the end and the loop runs into the timeout.
  for (const int fd : {in_file, out_file, in_pipe[0], out_pipe[1], err_write, tty_slave}) {
    if (fd >= 0) ::close(fd);
  }
  // A duplicate, so that closing the input leaves the terminal readable through out_fd. With
  // input_file this is -1 and nothing is fed.
  int in_fd = run.terminal ? ::dup(tty_master) : in_pipe[1];
  int out_fd = run.terminal ? tty_master : out_pipe[0];
  int err_fd = err_read;
  for (const int fd : {in_fd, out_fd, err_fd}) {
    if (fd >= 0) set_nonblocking(fd);
  }

  Outcome outcome;
  std::string pending = run.input;
  std::size_t written = 0;
  std::size_t next_piece = 0;
  Clock::time_point piece_due = start;
  bool pieces_started = false;
  const auto close_fd = [](int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  };

  while (out_fd >= 0 || err_fd >= 0) {
    const Clock::time_point now = Clock::now();
    if (now - start > run.timeout) {
      ::kill(pid, SIGKILL);
      outcome.timed_out = true;
      break;
    }
    // What to write next: the input, each slow piece when it is due, then
    // the endless text.
    if (in_fd >= 0 && written == pending.size()) {
      pending.clear();
      written = 0;
      if (next_piece < run.slow_input.size()) {
        // The first pause counts from when the input has been written, not from the start. An
        // empty piece only delays what follows: {300 ms, ""} holds the input open 300 ms longer.
        if (!pieces_started) {
          pieces_started = true;
          piece_due = now + run.slow_input[next_piece].first;
        }
        if (now >= piece_due) {
          pending = run.slow_input[next_piece].second;
          ++next_piece;
          if (next_piece < run.slow_input.size()) piece_due = now + run.slow_input[next_piece].first;
        }
      } else if (!run.endless_input.empty()) {
        // Refilled each time it is used up, so this input ends only when a write fails or the call
        // is over.
        pending = run.endless_input;
      } else if (run.terminal) {
        // The end of input on a terminal: Ctrl+D at the start of a line.
        if (::write(in_fd, "\x04", 1) == 1) close_fd(in_fd);
      } else {
        close_fd(in_fd);
      }
    }
    if (run.terminal && out_fd >= 0) {
      termios now_settings{};
      if (::tcgetattr(out_fd, &now_settings) == 0 && !same_settings(now_settings, settings_before)) {
        outcome.terminal_untouched = false;
      }
    }
    // Only once korvan runs: before its exec the image is the test's.
    if (run.measure_memory && now - start > std::chrono::milliseconds(5)) {
      outcome.peak_kib = std::max(outcome.peak_kib, peak_resident_kib(pid));
    }
    pollfd fds[3];
    nfds_t count = 0;
    const bool want_write = in_fd >= 0 && written < pending.size();
    // Polled for writing only with text pending: an idle writable pipe would wake poll at once,
    // every time. The poll timeout keeps slow pieces, the time limit and the looks above going
    // when nothing happens.
    if (want_write) fds[count++] = {in_fd, POLLOUT, 0};
    if (out_fd >= 0) fds[count++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[count++] = {err_fd, POLLIN, 0};
    ::poll(fds, count, run.measure_memory ? 2 : 20);

    if (want_write) {
      const ssize_t n = ::write(in_fd, pending.data() + written, pending.size() - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        close_fd(in_fd);  // korvan has stopped reading
      }
    }
    if (out_fd >= 0) {
      const std::size_t most = run.close_output_after.value_or(static_cast<std::size_t>(-1));
      // At the limit drain returns false and the pipe is closed, so korvan's next write fails.
      const bool open = drain(out_fd, outcome.out, most);
      if (outcome.first_output_seconds < 0 && !outcome.out.empty()) {
        outcome.first_output_seconds = std::chrono::duration<double>(Clock::now() - start).count();
      }
      if (!open) close_fd(out_fd);
    }
    if (err_fd >= 0 && !drain(err_fd, outcome.err)) close_fd(err_fd);
  }
  // Closed before the wait, so that a korvan still reading its input sees the end instead of
  // blocking waitpid.
  close_fd(in_fd);
  close_fd(out_fd);
  close_fd(err_fd);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // After a timeout the process normally ends by SIGKILL: exited stays false, status -1, and
  // signal holds the number.
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

// Without input korvan gets a pipe that ends at once, not the test's own standard input.
Outcome korvan(std::vector<std::string> args, std::string input) {
  Call run;
  run.args = std::move(args);
  run.input = std::move(input);
  return run_korvan(run);
}

}  // namespace korvan::testing
