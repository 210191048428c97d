// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The benchmark's driver: runs a program in a pseudo-terminal through the
// tour of bench/tour.txt, the way a person at a terminal would, and times it.
//
//   driver record PROGRAM TOUR HEADER
//       runs PROGRAM through the tour twice, checks that both runs wrote the
//       same bytes, and writes them, split at the inputs, as the C header that
//       the baseline program is built from.
//   driver measure [--runs N] PROGRAM BASELINE TOUR
//       records PROGRAM's bytes once more, then runs PROGRAM and BASELINE N
//       times each, alternately, through the tour; checks every byte of every
//       run and prints the medians and their ratios; for information also
//       the resident set before the last key, split into anonymous and
//       file-backed and into private and shared memory (smaps_rollup).
//
// Keys are sent once the program has put the terminal into raw mode, lines
// once the prompt before them has arrived; a response is complete when its
// last expected byte has been read from the terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// With ONLCR cleared in the Terminal constructor, the newline at the end of this prompt reaches
// the driver as a bare "\n". run_once compares it byte for byte with the end of a calculation's
// response, so it must match what the program writes exactly.
const std::string continue_prompt = "Weiter mit bel. Taste...\n";

// ---------------------------------------------------------------------------
// The tour

enum class Kind { key, line };
// An input with none keeps its NaN in Run::response_us and gets no row in the table. read_tour
// allows keystroke only on a key and calculation only on a line.
enum class Measure { none, keystroke, calculation };

struct Input {
  Kind kind = Kind::key;
  std::string text;  // the key, or the line without its Enter
  Measure measure = Measure::none;
  std::string name;  // the measurement's name
};

// A carriage return is dropped only at the end, so "key a\r" from a file with CRLF line ends gives
// "key a".
std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// Turns the tour file into inputs in file order; blank lines and lines starting with '#' are
// skipped. Any malformed line throws, so a typing error cannot quietly shorten the tour. For
// example, "key k | keystroke open menu" gives the key "k", measured as a keystroke under the name
// "open menu".
std::vector<Input> read_tour(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Input> tour;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Skipped lines are counted too, so the number in an error message is the line's number in the
    // file.
    ++number;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto where = [&] { return path + ":" + std::to_string(number) + ": "; };
    std::string body = line;
    Input input;
    // The separator needs a blank on both sides, so "key |" is still the key '|'.
    if (const auto bar = line.find(" | "); bar != std::string::npos) {
      body = trim(line.substr(0, bar));
      const std::string m = trim(line.substr(bar + 3));
      const auto space = m.find(' ');
      const std::string what = m.substr(0, space);
      // A measurement without a name of its own is called after its kind.
      input.name = space == std::string::npos ? what : trim(m.substr(space + 1));
      if (what == "keystroke") {
        input.measure = Measure::keystroke;
      } else if (what == "calculation") {
        input.measure = Measure::calculation;
      } else {
        throw std::runtime_error(where() + "unknown measurement \"" + what + "\"");
      }
    }
    if (body.rfind("key ", 0) == 0) {
      input.kind = Kind::key;
      input.text = trim(body.substr(4));
      // size() counts bytes, so a character that takes several bytes in UTF-8 is refused as well.
      if (input.text.size() != 1) throw std::runtime_error(where() + "a key is one character");
    } else if (body.rfind("line ", 0) == 0 || body == "line") {
      input.kind = Kind::line;
      // The bare word "line" stands for Enter on an empty line. It has only four characters, and
      // substr(5) on it would throw, hence the test of the size. Further blanks after "line "
      // belong to the text.
      input.text = body.size() > 5 ? body.substr(5) : std::string();
    } else {
      throw std::runtime_error(where() + "expected \"key C\" or \"line TEXT\"");
    }
    if (input.measure == Measure::keystroke && input.kind != Kind::key) {
      throw std::runtime_error(where() + "a keystroke measurement belongs to a key");
    }
    if (input.measure == Measure::calculation && input.kind != Kind::line) {
      throw std::runtime_error(where() + "a calculation measurement belongs to a line");
    }
    tour.push_back(input);
  }
  if (tour.empty()) throw std::runtime_error(path + ": no inputs");
  return tour;
}

// ---------------------------------------------------------------------------
// A program in a pseudo-terminal

extern "C" char** environ;

// A resident set in KiB: all of it, its anonymous part, its private part.
struct Resident {
  long total = 0;
  long anonymous = 0;
  long private_kib = 0;
};

class Terminal {
 public:
  // The terminal's modes are set before the fork, so the program's very first write already falls
  // under them. record passes echo as false to get the program's own bytes alone; run_once passes
  // true and adds the echo to what it expects.
  Terminal(const std::string& program, bool echo) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    termios t{};
    ::tcgetattr(slave, &t);
    // The bytes read back are exactly the bytes written (and the echo).
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    if (!echo) t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    ::tcsetattr(slave, TCSANOW, &t);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);

    // The environment is built before the clock starts, so its cost is not part of the start-up
    // time. Locale and terminal variables of the caller are replaced by fixed ones, since they
    // could change what the program writes.
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view entry = *e;
      if (entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_", 0) == 0 ||
          entry.rfind("TERM=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) {
        continue;
      }
      env_strings.emplace_back(entry);
    }
    env_strings.emplace_back("LANG=C");
    env_strings.emplace_back("TERM=xterm");
    std::vector<char*> envp;
    // The pointers are taken only once env_strings is complete: a later emplace_back could move
    // the strings and leave envp pointing at freed memory.
    for (std::string& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    // Read before the fork, so start-up includes creating the process and loading the program.
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    // The child needs a new session first, because only a session leader without a controlling
    // terminal can take the slave as its own. If execve fails, _exit leaves without flushing the
    // stdio buffers copied from the driver.
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(slave, TIOCSCTTY, 0);
      ::dup2(slave, STDIN_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      ::dup2(slave, STDERR_FILENO);
      // If the slave already is one of the three standard descriptors, closing it would take that
      // stream away from the program.
      if (slave > STDERR_FILENO) ::close(slave);
      ::execve(path.c_str(), argv, envp.data());
      ::_exit(127);
    }
    ::close(slave);
  }

  ~Terminal() {
    // Reached with a live child when a timeout or a mismatch has thrown. The waitpid after the
    // kill leaves no zombie, and exited_ keeps a process that wait_exit has already reaped from
    // being signalled, as its number may be in use again.
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  [[nodiscard]] Clock::time_point started() const { return started_; }
  [[nodiscard]] const std::string& output() const { return output_; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  // The processor time the program used, user and system, once it has ended.
  [[nodiscard]] double cpu_us() const { return cpu_us_; }

  // Reads what has arrived, waiting at most timeout for the first byte.
  // Returns the number of bytes read; the time of the last read is kept.
  std::size_t pump(std::chrono::microseconds timeout) {
    pollfd p{master_, POLLIN, 0};
    // poll counts whole milliseconds, so the timeout is rounded up: 1 us becomes 1 ms, while 0
    // stays 0 and does not wait. Rounding down would turn short waits into a busy loop.
    const int ms = static_cast<int>((timeout.count() + 999) / 1000);
    const int ready = ::poll(&p, 1, ms);
    // A timeout and an interrupted poll both count as nothing read; callers that need more call
    // again until their own deadline.
    if (ready <= 0) return 0;
    std::size_t total = 0;
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<std::size_t>(n));
        total += static_cast<std::size_t>(n);
        last_read_ = Clock::now();
        pollfd again{master_, POLLIN, 0};
        // Looks without waiting whether more is there, since another read on an empty terminal
        // would block.
        if (::poll(&again, 1, 0) <= 0) break;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // The hang-up can be seen only because the constructor closed the driver's own copy of the
      // slave; an open copy would keep the terminal alive after the program's end.
      hung_up_ = true;  // EIO: the program has closed its side
      break;
    }
    return total;
  }

  // Reads until at least size bytes have arrived; the time at which the last
  // needed byte was read.
  Clock::time_point read_until(std::size_t size, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    // If enough bytes are already there, nothing is read and the time of the earlier read is
    // returned. pump takes all that has arrived, so the time is that of its last read, even if
    // that read went beyond size.
    while (output_.size() < size) {
      // A hang-up ends the wait at once instead of running out the full timeout, as no more bytes
      // can come.
      if (hung_up_ || Clock::now() >= deadline) {
        throw std::runtime_error("the response did not come: " + std::to_string(output_.size()) +
                                 " of " + std::to_string(size) + " bytes");
      }
      pump(100ms);
    }
    return last_read_;
  }

  // On Linux, asking the master side gives the settings the program made on the slave, so its mode
  // can be watched from outside. A failed query counts as not raw.
  [[nodiscard]] bool raw() const {
    termios t{};
    return ::tcgetattr(master_, &t) == 0 && (t.c_lflag & ICANON) == 0;
  }

  // Waits until the program has switched the terminal to raw mode.
  void wait_raw(std::chrono::milliseconds timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    int spins = 0;
    while (!raw()) {
      if (Clock::now() >= deadline) throw std::runtime_error("no key read came");
      // The first 200 checks follow each other without a pause, so a quick switch is noticed at
      // once; after that, short sleeps leave the processor to the program.
      if (++spins > 200) std::this_thread::sleep_for(20us);
    }
  }

  // The process state letter of /proc/PID/stat ('S' while it waits).
  [[nodiscard]] char state() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself contain blanks or a ')', so the search
    // goes from the end. In "12 (a) b) S 1" the last ')' is followed by a blank and then the
    // state. A missing or short file gives '?', which never passes for 'S'.
    const auto paren = all.rfind(')');
    if (paren == std::string::npos || paren + 2 >= all.size()) return '?';
    return all[paren + 2];
  }

  // The peak resident set size of the program so far, in KiB.
  [[nodiscard]] long peak_rss_kib() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      // strtol starts after the six characters of "VmHWM:", skips the blanks and stops at the
      // unit, so "VmHWM:   1234 kB" gives 1234.
      if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
  }

  // The program's resident set now, from /proc/PID/smaps_rollup, in KiB:
  // what of it is anonymous (heap, stack, written data) and what is mapped
  // from files (the program's text and read-only data, locale files), and
  // what of it is private to the process and what shared with others.
  [[nodiscard]] Resident resident_kib() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/smaps_rollup");
    Resident r;
    std::string line;
    while (std::getline(in, line)) {
      const auto field = [&line](const char* name) {
        const std::size_t n = std::strlen(name);
        return line.compare(0, n, name) == 0 ? std::strtol(line.c_str() + n, nullptr, 10) : 0L;
      };
      r.total += field("Rss:");
      r.anonymous += field("Anonymous:");
      r.private_kib += field("Private_Clean:") + field("Private_Dirty:");
    }
    return r;
  }

  void send(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      // A write may take only part of the bytes, so the loop goes on from where the last one
      // stopped.
      const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        throw std::runtime_error("cannot write to the terminal");
      }
    }
  }

  // Waits for the end of the program, reading what is left; its exit status.
  int wait_exit(std::chrono::milliseconds timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
      // Reading goes on while waiting: a program blocked on a full terminal buffer would never end
      // if the driver only waited for it. That is also why wait4 is called with WNOHANG.
      pump(1ms);
      rusage usage{};
      const pid_t r = ::wait4(pid_, &status, WNOHANG, &usage);
      if (r == pid_) {
        // Seconds and microseconds of both times are added separately: 1 s 300000 us of user time
        // and 0 s 200000 us of system time give 1500000.
        cpu_us_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        break;
      }
      if (Clock::now() >= deadline) throw std::runtime_error("the program did not end");
    }
    exited_ = true;
    // Fetches what the program wrote just before it ended. No waiting is needed, since nothing new
    // can come from it.
    while (!hung_up_ && pump(0us) > 0) {
    }
    // An end by signal is reported the way shells do it: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  bool hung_up_ = false;
  double cpu_us_ = 0;
  std::string output_;
  Clock::time_point started_;
  Clock::time_point last_read_;
};

// Enter is sent as a carriage return, as a keyboard does. The terminal's default input mode turns
// it into "\n", which is why run_once expects the echo of a line to end in "\n".
std::string keystroke_bytes(const Input& in) {
  return in.kind == Kind::key ? in.text : in.text + "\r";
}

// ---------------------------------------------------------------------------
// Recording: what the program writes before each input, with the echo off.
// A chunk is complete when the program waits (raw for a key; asleep with the
// terminal canonical for a line) and nothing more has come for a while.

std::vector<std::string> record(const std::string& program, const std::vector<Input>& tour) {
  Terminal term(program, /*echo=*/false);
  std::vector<std::string> chunks;
  // Where the current chunk starts in the output. The result has one chunk more than the tour has
  // inputs: chunk i comes before input i, and the last one holds what follows the last input.
  std::size_t from = 0;
  const auto quiet = 30ms;
  for (const Input& in : tour) {
    const auto deadline = Clock::now() + 10s;
    for (;;) {
      if (Clock::now() >= deadline) throw std::runtime_error("recording: the program does not wait");
      if (term.pump(quiet) > 0) continue;
      const bool waiting = in.kind == Kind::key ? term.raw() : (!term.raw() && term.state() == 'S');
      // A second quiet period must follow the check, so a chunk closes after about 60 ms of
      // silence. Bytes that come during it stay in the output and start the wait over.
      if (waiting && term.pump(quiet) == 0) break;
    }
    chunks.push_back(term.output().substr(from));
    from = term.output().size();
    term.send(keystroke_bytes(in));
  }
  const int status = term.wait_exit();
  chunks.push_back(term.output().substr(from));
  if (status != 0) throw std::runtime_error("recording: exit status " + std::to_string(status));
  return chunks;
}

std::vector<std::string> record_checked(const std::string& program, const std::vector<Input>& tour) {
  const std::vector<std::string> first = record(program, tour);
  const std::vector<std::string> second = record(program, tour);
  // The chunks are compared, not just the joined bytes, so both runs must also split at the same
  // places.
  if (first != second) throw std::runtime_error("two recordings of the tour differ");
  return first;
}

void write_header(const std::string& path, const std::vector<std::string>& chunks,
                  const std::vector<Input>& tour) {
  std::ofstream out(path);
  out << "/* Generated by bench/driver: what korvan writes before each input of\n"
         "   bench/tour.txt, and the kind of that input. */\n"
         "static const struct step steps[] = {\n";
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const std::string& c = chunks[i];
    out << "  {";
    if (c.empty()) out << "\"\"";
    bool open = false;
    for (std::size_t k = 0; k < c.size(); ++k) {
      // Each line of the program's output becomes its own string literal; the C compiler joins
      // neighbouring literals into one.
      if (!open) {
        out << "\n    \"";
        open = true;
      }
      const auto byte = static_cast<unsigned char>(c[k]);
      // A '?' is escaped so that no trigraph can arise. The octal form always has three digits,
      // the most C reads, so a digit that follows stays separate: ESC and '1' become "\0331".
      if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
        out << static_cast<char>(byte);
      } else {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
        out << octal;
      }
      if (byte == '\n') {
        out << '"';
        open = false;
      }
    }
    if (open) out << '"';
    // The last chunk has no input after it and gets kind 0; this must be tested first, as tour[i]
    // would lie past the end. The length is written out too, so the reader need not rely on a
    // terminating zero byte.
    const char* kind = i == tour.size() ? "0" : tour[i].kind == Kind::key ? "'k'" : "'l'";
    out << ", " << c.size() << "u, " << kind << "},\n";
  }
  out << "};\n";
  if (!out) throw std::runtime_error("cannot write " + path);
}

// ---------------------------------------------------------------------------
// Measuring

struct Run {
  double startup_us = 0;
  std::vector<double> response_us;  // per input; NaN where nothing is measured
  long peak_rss_kib = 0;
  Resident resident;  // before the last input
  double cpu_us = 0;  // user and system time over the whole run
};

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

Run run_once(const std::string& program, const std::vector<Input>& tour,
             const std::vector<std::string>& chunks) {
  Run run;
  run.response_us.assign(tour.size(), std::nan(""));
  Terminal term(program, /*echo=*/true);
  std::string want = chunks[0];
  run.startup_us = micros(term.read_until(want.size()) - term.started());
  for (std::size_t i = 0; i < tour.size(); ++i) {
    const Input& in = tour[i];
    if (in.kind == Kind::key) term.wait_raw();
    if (i + 1 == tour.size()) {
      run.peak_rss_kib = term.peak_rss_kib();
      run.resident = term.resident_kib();
    }
    const std::size_t before = want.size();
    if (in.kind == Kind::line) want += in.text + "\n";  // the terminal's echo
    want += chunks[i + 1];
    std::size_t until = want.size();
    if (in.measure == Measure::calculation && want.size() - before >= continue_prompt.size() &&
        want.compare(want.size() - continue_prompt.size(), continue_prompt.size(), continue_prompt) == 0) {
      until -= continue_prompt.size();  // up to the last result line
    }
    const auto sent = Clock::now();
    term.send(keystroke_bytes(in));
    if (i + 1 < tour.size()) {
      const auto done = term.read_until(until);
      if (in.measure != Measure::none) run.response_us[i] = micros(done - sent);
      term.read_until(want.size());
    }
    if (term.output().compare(0, want.size(), want) != 0) {
      throw std::runtime_error(program + ": the output differs from the recording after input " +
                               std::to_string(i + 1));
    }
  }
  const int status = term.wait_exit();
  run.cpu_us = term.cpu_us();
  if (status != 0) throw std::runtime_error(program + ": exit status " + std::to_string(status));
  if (term.output() != want) throw std::runtime_error(program + ": output after the last input");
  return run;
}

// Takes a copy because it sorts. NaN entries go first, since they break the ordering std::sort
// relies on; if nothing is left, the result is NaN. An even count averages the middle two: {3, 1,
// 4, 2} gives 2.5.
double median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row {
  std::string name;
  std::string unit;
  std::vector<double> korvan;
  std::vector<double> baseline;
  // The largest ratio of korvan to baseline that still passes; NaN marks a row shown for
  // information only.
  double target;
};

int measure(int runs, const std::string& program, const std::string& baseline,
            const std::string& tour_path) {
  const std::vector<Input> tour = read_tour(tour_path);
  const std::vector<std::string> chunks = record_checked(program, tour);

  std::vector<Row> rows;
  rows.push_back({"start-up to the title menu", "us", {}, {}, 1.5});
  std::map<std::size_t, std::size_t> row_of_input;
  for (std::size_t i = 0; i < tour.size(); ++i) {
    if (tour[i].measure == Measure::none) continue;
    const bool key = tour[i].measure == Measure::keystroke;
    row_of_input[i] = rows.size();
    rows.push_back({(key ? "keystroke " : "calculation ") + tour[i].name, "us", {}, {}, 1.2});
  }
  const std::size_t all_calculations = rows.size();
  rows.push_back({"calculation, all of the tour", "us", {}, {}, 1.2});
  const std::size_t rss_row = rows.size();
  rows.push_back({"peak RSS over the tour", "KiB", {}, {}, 1.5});
  // The resident set before the last key, split (for information).
  const std::size_t resident_row = rows.size();
  rows.push_back({"resident before the last key", "KiB", {}, {}, std::nan("")});
  rows.push_back({"  of it anonymous", "KiB", {}, {}, std::nan("")});
  rows.push_back({"  of it file-backed", "KiB", {}, {}, std::nan("")});
  rows.push_back({"  of it private", "KiB", {}, {}, std::nan("")});
  rows.push_back({"  of it shared", "KiB", {}, {}, std::nan("")});
  const std::size_t cpu_row = rows.size();
  rows.push_back({"processor time over the tour", "us", {}, {}, std::nan("")});

  const auto add = [&](const Run& r, bool is_korvan) {
    auto pick = [is_korvan](Row& row) -> std::vector<double>& {
      return is_korvan ? row.korvan : row.baseline;
    };
    pick(rows[0]).push_back(r.startup_us);
    for (const auto& [input, row] : row_of_input) {
      pick(rows[row]).push_back(r.response_us[input]);
      if (tour[input].measure == Measure::calculation) {
        pick(rows[all_calculations]).push_back(r.response_us[input]);
      }
    }
    pick(rows[rss_row]).push_back(static_cast<double>(r.peak_rss_kib));
    const Resident& m = r.resident;
    const long split[] = {m.total, m.anonymous, m.total - m.anonymous, m.private_kib, m.total - m.private_kib};
    for (std::size_t k = 0; k < std::size(split); ++k) {
      pick(rows[resident_row + k]).push_back(static_cast<double>(split[k]));
    }
    pick(rows[cpu_row]).push_back(r.cpu_us);
  };

  constexpr int warm_up = 5;
  for (int i = 0; i < warm_up; ++i) {
    (void)run_once(program, tour, chunks);
    (void)run_once(baseline, tour, chunks);
  }
  for (int i = 0; i < runs; ++i) {
    // Alternate which program goes first, so that neither always follows the other.
    if (i % 2 == 0) {
      add(run_once(program, tour, chunks), true);
      add(run_once(baseline, tour, chunks), false);
    } else {
      add(run_once(baseline, tour, chunks), false);
      add(run_once(program, tour, chunks), true);
    }
  }

  std::printf("korvan against its baseline: medians of %d runs of %s, %zu inputs each\n\n", runs,
              tour_path.c_str(), tour.size());
  std::printf("%-40s %5s %10s %10s %7s %7s\n", "measurement", "unit", "korvan", "baseline", "ratio",
              "target");
  bool all_met = true;
  for (const Row& row : rows) {
    const double k = median(row.korvan);
    const double b = median(row.baseline);
    const double ratio = k / b;
    if (std::isnan(row.target)) {  // for information, no target
      std::printf("%-40s %5s %10.1f %10.1f %7.2f %7s\n", row.name.c_str(), row.unit.c_str(), k, b,
                  ratio, "-");
      continue;
    }
    const bool met = ratio <= row.target;
    all_met = all_met && met;
    std::printf("%-40s %5s %10.1f %10.1f %7.2f %7.2f%s\n", row.name.c_str(), row.unit.c_str(), k, b,
                ratio, row.target, met ? "" : "  missed");
  }
  std::printf("\n%s\n", all_met ? "every target met" : "some targets missed");
  return all_met ? 0 : 2;
}

int usage() {
  std::fprintf(stderr,
               "usage: driver record PROGRAM TOUR HEADER\n"
               "       driver measure [--runs N] PROGRAM BASELINE TOUR\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "record") {
      const std::vector<Input> tour = read_tour(args[2]);
      // The recordings are made before write_header opens the file, so a failed or differing
      // recording leaves an existing header as it was.
      write_header(args[3], record_checked(args[1], tour), tour);
      return 0;
    }
    if (!args.empty() && args[0] == "measure") {
      int runs = 200;
      // The position of PROGRAM among the arguments: 1, or 3 after "--runs N". With "measure
      // --runs 300 P B T" there are 6 arguments, which is next + 3.
      std::size_t next = 1;
      if (args.size() > 2 && args[1] == "--runs") {
        runs = std::atoi(args[2].c_str());
        next = 3;
      }
      // atoi gives 0 for text that is not a number, so such a count ends in the usage message too.
      if (args.size() != next + 3 || runs < 1) return usage();
      // The note goes to stderr and leaves the table on stdout unchanged; the measurement still
      // takes place.
      if (runs < 200) std::fprintf(stderr, "driver: %d runs (fewer than 200)\n", runs);
      return measure(runs, args[next], args[next + 1], args[next + 2]);
    }
    return usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "driver: %s\n", e.what());
    return 1;
  }
}
