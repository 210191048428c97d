// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Every single-precision bit pattern (or every k-th one) through the result
// format, checked against the printf-based expectation in parallel threads.
//
//   korvan_exhaustive_format [--stride K] [--offset O] [--threads N] [--show M]
//                            [--format-only]
//
// Exit status 0 when every checked pattern matches, 1 on a mismatch, 2 on a
// bad option.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/format_sweep.hpp"

namespace {

using korvan::format_reference::SweepOptions;
using korvan::format_reference::SweepResult;

// Trial division: d runs only while d * d <= n, since a composite number has a divisor no larger
// than its square root. The bound is inclusive so that squares of primes are caught: for 9, d = 3
// is still tried because 3 * 3 <= 9.
bool is_prime(std::uint64_t n) {
  if (n < 2) {
    return false;
  }
  for (std::uint64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) {
      return false;
    }
  }
  return true;
}

// Accepts plain decimal digits only and leaves number unchanged on failure. The first character is
// tested by hand because strtoull would skip leading blanks and take a sign, turning "-1" into a
// huge unsigned value.
bool parse_number(const char* text, std::uint64_t& number) {
  if (text == nullptr || *text < '0' || *text > '9') {
    return false;
  }
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  // strtoull stops at the first character it cannot use, so "12x" leaves end at the x and is
  // refused.
  if (*end != '\0') {
    return false;
  }
  number = parsed;
  return true;
}

// Returns the exit status for a bad option, so main can print the help and leave in one statement.
int usage(const char* program) {
  (void)std::fprintf(stderr,
                     "usage: %s [--stride K] [--offset O] [--threads N] [--show M] [--format-only]\n"
                     "  --stride K     check every K-th bit pattern (default 1: all 2^32);\n"
                     "                 a prime K spreads the sample over the whole range\n"
                     "  --offset O     first pattern of the sample (default 0)\n"
                     "  --threads N    worker threads (default: hardware concurrency)\n"
                     "  --show M       mismatches to print (default 10)\n"
                     "  --format-only  time the result format alone, compare nothing\n",
                     program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SweepOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    // Tested before a value is looked for, because this is the one option that stands alone.
    if (std::strcmp(option, "--format-only") == 0) {
      options.format_only = true;
      continue;
    }
    std::uint64_t number = 0;
    // The bounds test comes first, so argv[i + 1] is parsed only when it exists.
    if (i + 1 >= argc || !parse_number(argv[i + 1], number)) {
      return usage(argv[0]);
    }
    ++i;
    // Each range test is part of its branch condition, so a known option with a bad value, such as
    // --stride 0, falls through to the final else and ends in usage.
    if (std::strcmp(option, "--stride") == 0 && number >= 1) {
      options.stride = number;
    } else if (std::strcmp(option, "--offset") == 0 && number < korvan::format_reference::all_float_patterns) {
      options.offset = number;
    } else if (std::strcmp(option, "--threads") == 0 && number >= 1 && number <= 4096) {
      // The upper limit also keeps the narrowing to unsigned lossless.
      options.threads = static_cast<unsigned>(number);
    } else if (std::strcmp(option, "--show") == 0) {
      options.kept_mismatches = static_cast<std::size_t>(number);
    } else {
      return usage(argv[0]);
    }
  }
  // Only a note; the run goes on. Stride 1 is left out because is_prime(1) is false, yet it skips
  // no pattern.
  if (options.stride > 1 && !is_prime(options.stride)) {
    std::printf("note: stride %llu is not prime\n", static_cast<unsigned long long>(options.stride));
  }

  std::printf("result format over float bit patterns: stride %llu, offset %llu, %llu patterns\n",
              static_cast<unsigned long long>(options.stride),
              static_cast<unsigned long long>(options.offset),
              static_cast<unsigned long long>(
                  korvan::format_reference::sample_size(options.stride, options.offset)));
  (void)std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  const SweepResult result = korvan::format_reference::sweep_float_patterns(options);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::printf("threads:          %u\n", result.threads);
  // Nothing was compared, so this branch returns 0 without consulting the mismatch count.
  if (options.format_only) {
    std::printf("patterns formatted: %llu (%llu bytes of text), nothing compared\n",
                static_cast<unsigned long long>(result.checked),
                static_cast<unsigned long long>(result.text_bytes));
    // Wall time times threads, shared among the patterns: 10 s on 8 threads for 4e9 patterns gives
    // 20 ns. The zero test avoids a division by zero.
    std::printf("elapsed:          %.1f s (%.0f ns per pattern and thread)\n", elapsed.count(),
                result.checked == 0 ? 0.0
                                    : elapsed.count() * 1e9 * result.threads /
                                          static_cast<double>(result.checked));
    return 0;
  }
  std::printf("patterns checked: %llu\n", static_cast<unsigned long long>(result.checked));
  std::printf("exact ties:       %llu\n", static_cast<unsigned long long>(result.ties));
  std::printf("zeros:            %llu\n", static_cast<unsigned long long>(result.zeros));
  std::printf("infinities:       %llu\n", static_cast<unsigned long long>(result.infinities));
  std::printf("not-a-number:     %llu\n", static_cast<unsigned long long>(result.nans));
  std::printf("mismatches:       %llu\n", static_cast<unsigned long long>(result.mismatches));
  for (const auto& mismatch : result.first_mismatches) {
    // Nine significant digits are enough to tell any two different finite floats apart.
    std::printf("  0x%08x (%.9g): expected %s, got %s\n", mismatch.pattern,
                korvan::format_reference::widened(mismatch.pattern), mismatch.expected.c_str(),
                mismatch.actual.c_str());
  }
  std::printf("elapsed:          %.1f s (%.0f ns per pattern and thread)\n", elapsed.count(),
              result.checked == 0 ? 0.0
                                  : elapsed.count() * 1e9 * result.threads /
                                        static_cast<double>(result.checked));
  // The status follows the count, not the printed list, so the value of --show does not enter into
  // it here.
  return result.mismatches == 0 ? 0 : 1;
}
