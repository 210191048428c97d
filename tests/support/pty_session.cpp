// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

namespace korvan::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program on a pseudo-terminal, types into it and waits for what it shows. The constructor
// opens the terminal, prepares environment and arguments, and forks. After that the waiting calls
// alternate between pump, which moves bytes from the master into output_, and reap, which records
// the program's end in exit_. matched_ marks how far expect has got in output_, so successive
// calls find texts in order. The environment starts from the test's own, gets a fixed locale and
// terminal type, and takes the caller's changes last so that they win.
std::vector<std::string> child_environment(const std::vector<std::string>& changes) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // LC_ALL and LC_CTYPE take precedence over LANG, so inherited values would defeat the LANG=C set
  // below.
  env.erase("LC_ALL");
  env.erase("LC_CTYPE");
  env.erase("LANGUAGE");
  // Constructed, not assigned from literals: g++ 12 at -O3 warns falsely
  // about overlapping copies in std::string's assignment.
  env.insert_or_assign("LANG", std::string(1, 'C'));
  env.insert_or_assign("TERM", std::string("xterm"));
  for (const std::string& change : changes) {
    // Only the first '=' splits: "A=b=c" gives A the value "b=c", "A=" sets it empty, and a bare
    // "A" removes it.
    const auto eq = change.find('=');
    if (eq == std::string::npos) {
      env.erase(change);
    } else {
      env[change.substr(0, eq)] = change.substr(eq + 1);
    }
  }
  std::vector<std::string> out;
  out.reserve(env.size());
  for (const auto& [name, value] : env) {
    std::string entry = name;
    entry += '=';
    entry += value;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

bool same_termios(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

PtySession::PtySession(PtyOptions options) : options_(std::move(options)) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  termios settings{};
  ::tcgetattr(slave_, &settings);
  // ONLCR turns each "\n" written into "\r\n"; without it output_ gets the line ends as the
  // program wrote them. initial_ is read after this change, so termios_unchanged compares with the
  // adjusted settings.
  if (!options_.onlcr) settings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  ::tcsetattr(slave_, TCSANOW, &settings);
  ::tcgetattr(master_, &initial_);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);

  const std::string program = options_.program.empty() ? KORVAN_EXECUTABLE : options_.program;
  const std::vector<std::string> env = child_environment(options_.environment);
  // KORVAN_TEST_WRAPPER runs korvan under another program, e.g. valgrind:
  // "/usr/bin/valgrind --error-exitcode=99 -q".
  std::vector<std::string> command;
  if (const char* wrapper = std::getenv("KORVAN_TEST_WRAPPER"); wrapper != nullptr && options_.program.empty()) {
    std::string word;
    // The closing '\0' counts as a separator, so the last word is stored too, and runs of blanks
    // give no empty words. There is no quoting, and execve searches no PATH, so the first word
    // must be a path.
    for (const char* c = wrapper;; ++c) {
      if (*c == ' ' || *c == '\0') {
        if (!word.empty()) command.push_back(word);
        word.clear();
        if (*c == '\0') break;
      } else {
        word.push_back(*c);
      }
    }
  }
  command.push_back(program);

  int stdin_fd = -1;
  if (options_.stdin_file) {
    stdin_fd = ::open(options_.stdin_file->c_str(), O_RDONLY | O_CLOEXEC);
    if (stdin_fd < 0) throw std::runtime_error("cannot open " + *options_.stdin_file);
  }
  int out_pipe[2] = {-1, -1};
  if (options_.stdout_pipe_command) {
    // Close-on-exec matters here: a write end left open in the reader itself would keep it from
    // ever seeing the end of its input. The dup2 copies do not inherit the flag and survive the
    // exec.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    reader_pid_ = ::fork();
    if (reader_pid_ == 0) {
      ::dup2(out_pipe[0], STDIN_FILENO);
      ::execl("/bin/sh", "sh", "-c", options_.stdout_pipe_command->c_str(), nullptr);
      ::_exit(127);
    }
  }

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // setsid comes first because only a session leader without a terminal can take the slave as its
  // controlling terminal.
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(slave_, TIOCSCTTY, 0);
    ::dup2(stdin_fd >= 0 ? stdin_fd : slave_, STDIN_FILENO);
    ::dup2(out_pipe[1] >= 0 ? out_pipe[1] : slave_, STDOUT_FILENO);
    ::dup2(slave_, STDERR_FILENO);
    // A fresh program: default signal dispositions and an empty mask.
    for (int sig = 1; sig < NSIG; ++sig) (void)::signal(sig, SIG_DFL);
    // An ignored signal stays ignored across execve. This must follow the loop above, which would
    // reset it.
    for (const int sig : options_.ignored_signals) (void)::signal(sig, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close(master_);
    // The slave may itself have a number from 0 to 2, and closing it then would take away a
    // standard stream.
    if (slave_ > STDERR_FILENO) ::close(slave_);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (stdin_fd >= 0) ::close(stdin_fd);
  if (out_pipe[0] >= 0) ::close(out_pipe[0]);
  // The parent's copy of the write end has to go as well, or the reader would wait for more input
  // after the program has ended.
  if (out_pipe[1] >= 0) ::close(out_pipe[1]);
}

PtySession::~PtySession() {
  // Once exit_ is set the process has been waited for and its number may belong to another, so no
  // signal is sent.
  if (pid_ > 0 && !exit_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (reader_pid_ > 0) {
    ::kill(reader_pid_, SIGKILL);
    int status = 0;
    ::waitpid(reader_pid_, &status, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void PtySession::reap() {
  if (exit_ || pid_ <= 0) return;
  int status = 0;
  rusage usage{};
  // wait4 also gives the resource usage. With WNOHANG it returns 0 while the program still runs,
  // and exit_ stays empty.
  const pid_t r = ::wait4(pid_, &status, WNOHANG, &usage);
  if (r != pid_) return;
  ExitInfo info;
  // User and system time together: 1 s and 250000 us plus 0 s and 500000 us give 1.75.
  info.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (WIFEXITED(status)) {
    info.exited = true;
    info.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    info.signal = WTERMSIG(status);
  }
  exit_ = info;
}

void PtySession::pump(std::chrono::milliseconds wait) {
  if (master_ < 0) {
    // With the terminal closed there is nothing to read, but the time still passes, so that the
    // callers' loops do not spin.
    if (wait.count() > 0) ::poll(nullptr, 0, static_cast<int>(wait.count()));
    return;
  }
  pollfd p{master_, POLLIN, 0};
  // The wait is only for the first bytes; the loop then reads on until the non-blocking master has
  // no more.
  if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

bool PtySession::expect(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The search starts at matched_, not at the newest bytes, so a text split over two reads is
    // found. A 4-byte text found at 25 moves matched_ to 29; a failed search leaves it alone.
    const auto found = output_.find(text, matched_);
    if (found != std::string::npos) {
      matched_ = found + text.size();
      return true;
    }
    if (Clock::now() >= deadline) return false;
    // Taken before pump and reap, so an end noticed in this pass allows one more pass for the last
    // output before giving up.
    const bool was_done = exit_.has_value();
    pump(5ms);
    reap();
    if (was_done && output_.find(text, matched_) == std::string::npos) {
      pump(0ms);
      if (output_.find(text, matched_) == std::string::npos) return false;
    }
  }
}

bool PtySession::wait_mode(bool raw, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (master_ < 0) return false;
    termios t{};
    // The master reports the settings that the program makes on the slave. The mode is tested
    // before the exit, so a mode already reached counts even when the program has ended.
    if (::tcgetattr(master_, &t) == 0 && ((t.c_lflag & ICANON) == 0) == raw) return true;
    reap();
    if (exit_ || Clock::now() >= deadline) return false;
    pump(1ms);
  }
}

bool PtySession::wait_raw(std::chrono::milliseconds timeout) { return wait_mode(true, timeout); }
bool PtySession::wait_canonical(std::chrono::milliseconds timeout) {
  return wait_mode(false, timeout);
}

void PtySession::send_raw(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && master_ >= 0) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      // The terminal takes no more input for now. Reading its output meanwhile lets a program that
      // is blocked on writing go on and read.
      pump(1ms);
    } else {
      return;
    }
  }
}

bool PtySession::send_key(std::string_view bytes, std::chrono::milliseconds timeout) {
  // Sent in canonical mode, the key would be held back until a line end.
  if (!wait_raw(timeout)) return false;
  send_raw(bytes);
  return true;
}

bool PtySession::send_line(std::string_view line, std::chrono::milliseconds timeout) {
  if (!wait_canonical(timeout)) return false;
  std::string with_enter(line);
  // Enter sends a carriage return, which the terminal turns into "\n" while ICRNL is set.
  with_enter.push_back('\r');
  send_raw(with_enter);
  return true;
}

ExitInfo PtySession::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exit_) {
    reap();
    if (exit_) break;
    if (Clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      // The killed program is waited for here, and setting exit_ keeps the destructor from
      // signalling it again.
      int status = 0;
      ::waitpid(pid_, &status, 0);
      ExitInfo info;
      info.timed_out = true;
      exit_ = info;
      break;
    }
    pump(5ms);
  }
  // Collects what was written between the last pump and the exit.
  pump(0ms);
  return *exit_;
}

void PtySession::kill(int signal) { ::kill(pid_, signal); }

void PtySession::close_master() {
  // Output already waiting is saved before the descriptors go. The value -1 then tells pump,
  // send_raw, wait_mode and the destructor that the terminal is closed.
  pump(0ms);
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
  master_ = -1;
  slave_ = -1;
}

const std::string& PtySession::output() {
  pump(0ms);
  return output_;
}

std::string PtySession::rest() {
  pump(0ms);
  // matched_ does not move, so a later expect can still find this text.
  return output_.substr(matched_);
}

termios PtySession::current_termios() const {
  termios t{};
  ::tcgetattr(master_, &t);
  return t;
}

void PtySession::set_termios(const termios& t) { ::tcsetattr(master_, TCSANOW, &t); }

bool PtySession::termios_unchanged() const { return same_termios(initial_, current_termios()); }

}  // namespace korvan::testing
