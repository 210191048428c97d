// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/progress.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace korvan::cli {

namespace {

double now() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The line is shown after this many seconds and rewritten this often.
constexpr double first_after = 1.0;
constexpr double every = 0.25;

void write_stderr(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to show it: the batch goes on
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

Progress::Progress(bool enabled) : enabled_(enabled) {
  if (enabled_) {
    start_ = now();
    next_ = start_ + first_after;
  }
}

void Progress::update() {
  if (!enabled_) return;
  const double t = now();
  if (t < next_) return;
  next_ = t + every;
  const double rate = static_cast<double>(rows_) / (t - start_);
  // "\r" goes back to the start of the line, ESC [ K clears the rest of it.
  char line[96] = "\rkorvan: ";
  char* p = line + 9;
  char* const end = line + sizeof line;
  p = std::to_chars(p, end, rows_).ptr;
  for (const char c : std::string_view(" rows, ")) *p++ = c;
  p = std::to_chars(p, end, static_cast<unsigned long long>(rate)).ptr;
  for (const char c : std::string_view(" rows/s\x1b[K")) *p++ = c;
  write_stderr(std::string_view(line, static_cast<std::size_t>(p - line)));
  shown_ = true;
}

void Progress::share(std::string_view what, double done) {
  if (!enabled_) return;
  const double t = now();
  if (t < next_) return;
  next_ = t + every;
  std::string line = "\rkorvan: ";
  line += what;
  line += ", ";
  char percent[8];
  const auto shown = static_cast<unsigned>(std::clamp(done, 0.0, 1.0) * 100);
  line.append(percent, std::to_chars(percent, percent + sizeof percent, shown).ptr);
  line += " %\x1b[K";
  write_stderr(line);
  shown_ = true;
}

void Progress::clear() {
  if (!shown_) return;
  write_stderr("\r\x1b[K");
  shown_ = false;
}

}  // namespace korvan::cli
