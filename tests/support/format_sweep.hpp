// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Runs the result format over single-precision bit patterns, widened to
// double as the program shows them, and compares every text with the
// printf-based expectation of format_reference.hpp.
//
// The patterns are offset, offset + stride, offset + 2 * stride, ... below
// 2^32.  A prime stride meets every combination of sign, exponent and
// significand bits in proportion, so a sample of it covers the whole range.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/result_format.hpp"
#include "support/format_reference.hpp"

namespace korvan::format_reference {

constexpr std::uint64_t all_float_patterns = std::uint64_t{1} << 32;

struct SweepOptions {
  std::uint64_t stride = 1;
  std::uint64_t offset = 0;
  unsigned threads = 0;             // 0: std::thread::hardware_concurrency()
  std::size_t kept_mismatches = 10;  // the lowest patterns that differ
  bool keep_ties = false;            // collect the patterns of the ties found
  bool format_only = false;          // time the formatter alone: no reference
};

struct Mismatch {
  std::uint32_t pattern;
  std::string expected;
  std::string actual;
};

struct SweepResult {
  std::uint64_t checked = 0;
  std::uint64_t ties = 0;
  std::uint64_t zeros = 0;
  std::uint64_t infinities = 0;
  std::uint64_t nans = 0;
  std::uint64_t mismatches = 0;
  std::uint64_t text_bytes = 0;  // of the formatter's texts, so none is skipped
  std::vector<Mismatch> first_mismatches;
  std::vector<std::uint32_t> tie_patterns;
  unsigned threads = 0;
};

inline double widened(std::uint32_t pattern) {
  return static_cast<double>(std::bit_cast<float>(pattern));
}

inline std::uint64_t sample_size(std::uint64_t stride, std::uint64_t offset) {
  if (stride == 0 || offset >= all_float_patterns) {
    return 0;
  }
  return (all_float_patterns - offset + stride - 1) / stride;
}

inline SweepResult sweep_float_patterns(const SweepOptions& options) {
  const std::uint64_t stride = options.stride == 0 ? 1 : options.stride;
  const std::uint64_t count = sample_size(stride, options.offset);
  unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  if (threads == 0) {
    threads = 1;
  }

  // Work is handed out in blocks so that the slow and the fast regions of
  // the range spread over all threads.
  constexpr std::uint64_t block = 1 << 14;
  std::atomic<std::uint64_t> next{0};
  std::mutex merge;
  SweepResult total;
  total.threads = threads;

  auto work = [&] {
    SweepResult local;
    for (;;) {
      const std::uint64_t first = next.fetch_add(block);
      if (first >= count) {
        break;
      }
      const std::uint64_t last = std::min(count, first + block);
      for (std::uint64_t index = first; index < last; ++index) {
        const auto pattern = static_cast<std::uint32_t>(options.offset + index * stride);
        const double value = widened(pattern);
        const std::string actual = format_e4(value);
        ++local.checked;
        local.text_bytes += actual.size();
        if (options.format_only) {
          continue;
        }
        const Expected expected = expected_e4(value);
        if (expected.tie) {
          ++local.ties;
          if (options.keep_ties) {
            local.tie_patterns.push_back(pattern);
          }
        } else if (value == 0.0) {
          ++local.zeros;
        } else if (std::isinf(value)) {
          ++local.infinities;
        } else if (std::isnan(value)) {
          ++local.nans;
        }
        if (actual != expected.text) {
          ++local.mismatches;
          if (local.first_mismatches.size() < options.kept_mismatches) {
            local.first_mismatches.push_back({pattern, expected.text, actual});
          }
        }
      }
    }
    const std::lock_guard<std::mutex> lock(merge);
    total.checked += local.checked;
    total.ties += local.ties;
    total.zeros += local.zeros;
    total.infinities += local.infinities;
    total.nans += local.nans;
    total.mismatches += local.mismatches;
    total.text_bytes += local.text_bytes;
    total.first_mismatches.insert(total.first_mismatches.end(), local.first_mismatches.begin(),
                                  local.first_mismatches.end());
    total.tie_patterns.insert(total.tie_patterns.end(), local.tie_patterns.begin(),
                              local.tie_patterns.end());
  };

  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    pool.emplace_back(work);
  }
  for (std::thread& thread : pool) {
    thread.join();
  }

  std::sort(total.first_mismatches.begin(), total.first_mismatches.end(),
            [](const Mismatch& a, const Mismatch& b) { return a.pattern < b.pattern; });
  if (total.first_mismatches.size() > options.kept_mismatches) {
    total.first_mismatches.resize(options.kept_mismatches);
  }
  std::sort(total.tie_patterns.begin(), total.tie_patterns.end());
  return total;
}

}  // namespace korvan::format_reference
