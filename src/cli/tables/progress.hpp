// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The progress line of a long batch on standard error: rows done and rows
// per second (or the share done of one long task), rewritten in place,
// shown only when standard error is a terminal and the work has run for a
// second, cleared at the end.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvan::cli {

class Progress {
 public:
  // enabled: standard error is a terminal and --quiet was not given.
  explicit Progress(bool enabled);
  ~Progress() { clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // One more row done; looks at the clock every few thousand rows.
  void row() {
    ++rows_;
    if (enabled_ && (rows_ & 4095U) == 0) update();
  }
  // Looks at the clock and rewrites the line when it is due (also called
  // whenever input arrives, so that a slow table shows progress too).
  void update();
  // For one long task instead of rows: the share of it done (0 to 1), shown
  // as "korvan: WHAT, 37 %" when due.
  void share(std::string_view what, double done);
  // Takes the line away, before a message and at the end.
  void clear();

 private:
  bool enabled_;
  bool shown_ = false;
  std::size_t rows_ = 0;
  double start_ = 0;  // seconds, monotonic
  double next_ = 0;   // when the line is due next
};

}  // namespace korvan::cli
