// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Every single-precision bit pattern through the library's number text
// (src/library/shortest_text.cpp), against the plain definitions: its digit
// search (to_chars_text) against std::to_chars, and korvan's shortest text
// (shortest_text) against tests/support/plain_number_text.hpp, the decimals
// of one digit, two and on nearest to the float until parse_dimension reads
// one back.
//
//   korvan_exhaustive_number_text [--threads N] [--nine | --time]
//
// --nine also lists every pattern whose shortest text is not std::to_chars'
// (it had nine digits when the writer fell back on nine); --time compares
// nothing and times the plain and the new text apart, each over all
// patterns. Exit status 0 when nothing differs, 1 on a difference, 2 on a
// bad option.
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "korvan/number_text.hpp"
#include "library/shortest_text.hpp"
#include "support/plain_number_text.hpp"

namespace {

using korvan::max_shortest_text;

using korvan::testing::plain_number_text;

struct Tally {
  std::uint64_t differences = 0;
  std::uint64_t nine_digits = 0;
  std::vector<std::uint32_t> shown;  // the first differences
  std::vector<std::uint32_t> nine;
};

// The four texts of a pattern: the plain and the new shortest text, the
// plain and the new table text.
struct Texts {
  std::string plain_shortest, shortest, plain_table, table;
};

Texts texts_of(float value) {
  char text[max_shortest_text];
  Texts t;
  t.plain_shortest.assign(text, std::to_chars(text, text + sizeof text, value).ptr);
  t.shortest.assign(text, korvan::to_chars_text(text, text + sizeof text, value));
  t.plain_table.assign(text, plain_number_text(text, text + sizeof text, value));
  t.table.assign(text, korvan::shortest_text(text, text + sizeof text, value));
  return t;
}

bool equal(const char* a, const char* a_end, const char* b, const char* b_end) {
  return a_end - a == b_end - b && std::memcmp(a, b, static_cast<std::size_t>(a_end - a)) == 0;
}

void check(std::uint32_t pattern, Tally& tally, bool list_nine) {
  const float value = std::bit_cast<float>(pattern);
  char plain[max_shortest_text];
  char plain_table[max_shortest_text];
  char actual[max_shortest_text];
  char* const plain_end = std::to_chars(plain, plain + sizeof plain, value).ptr;
  char* const plain_table_end = plain_number_text(plain_table, plain_table + sizeof plain_table, value);
  bool same = equal(plain, plain_end, actual, korvan::to_chars_text(actual, actual + sizeof actual, value));
  same = same && equal(plain_table, plain_table_end, actual, korvan::shortest_text(actual, actual + sizeof actual, value));
  if (!same && ++tally.differences <= 10) tally.shown.push_back(pattern);
  if (!equal(plain, plain_end, plain_table, plain_table_end)) {
    ++tally.nine_digits;
    if (list_nine) tally.nine.push_back(pattern);
  }
}

void print(const char* label, std::uint32_t pattern) {
  const Texts t = texts_of(std::bit_cast<float>(pattern));
  std::printf("  %s 0x%08x: shortest %s (new %s), table %s (new %s)\n", label, pattern, t.plain_shortest.c_str(),
              t.shortest.c_str(), t.plain_table.c_str(), t.table.c_str());
}

int usage(const char* program) {
  (void)std::fprintf(stderr, "usage: %s [--threads N] [--nine | --time]\n", program);
  return 2;
}

// The time the writer takes over all patterns, in parallel threads.
double seconds_for(char* (*writer)(char*, char*, float), unsigned threads) {
  std::atomic<std::uint64_t> bytes{0};  // of all texts, so that none is skipped
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      char text[max_shortest_text];
      std::uint64_t sum = 0;
      for (std::uint64_t p = t; p < (std::uint64_t{1} << 32); p += threads) {
        sum += static_cast<std::uint64_t>(writer(text, text + sizeof text, std::bit_cast<float>(static_cast<std::uint32_t>(p))) - text);
      }
      bytes += sum;
    });
  }
  for (std::thread& w : workers) w.join();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("  %llu bytes of text\n", static_cast<unsigned long long>(bytes.load()));
  return elapsed.count();
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::thread::hardware_concurrency();
  bool list_nine = false;
  bool time_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--nine") == 0) {
      list_nine = true;
    } else if (std::strcmp(argv[i], "--time") == 0) {
      time_only = true;
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long n = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0' || n == 0 || n > 4096) return usage(argv[0]);
      threads = static_cast<unsigned>(n);
    } else {
      return usage(argv[0]);
    }
  }
  if (threads == 0) threads = 1;
  if (time_only) {
    const double plain = seconds_for(plain_number_text, threads);
    const double table = seconds_for(korvan::shortest_text, threads);
    std::printf("all 2^32 patterns, %u threads: plain %.1f s, new %.1f s (%.1f and %.1f ns a text and thread)\n",
                threads, plain, table, plain * 1e9 * threads / 0x1p32, table * 1e9 * threads / 0x1p32);
    return 0;
  }

  constexpr std::uint64_t all = std::uint64_t{1} << 32;
  constexpr std::uint64_t block = std::uint64_t{1} << 16;
  std::atomic<std::uint64_t> next{0};
  std::mutex merge;
  Tally total;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      Tally tally;
      for (std::uint64_t first = next.fetch_add(block); first < all; first = next.fetch_add(block)) {
        for (std::uint64_t p = first; p < first + block; ++p) check(static_cast<std::uint32_t>(p), tally, list_nine);
      }
      const std::lock_guard<std::mutex> lock(merge);
      total.differences += tally.differences;
      total.nine_digits += tally.nine_digits;
      total.shown.insert(total.shown.end(), tally.shown.begin(), tally.shown.end());
      total.nine.insert(total.nine.end(), tally.nine.begin(), tally.nine.end());
    });
  }
  for (std::thread& w : workers) w.join();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  std::printf("table number text over all %llu float bit patterns, %u threads\n",
              static_cast<unsigned long long>(all), threads);
  std::printf("not std::to_chars' text:     %llu\n", static_cast<unsigned long long>(total.nine_digits));
  std::printf("differences:                  %llu\n", static_cast<unsigned long long>(total.differences));
  std::sort(total.shown.begin(), total.shown.end());
  for (const std::uint32_t p : total.shown) print("differs", p);
  std::sort(total.nine.begin(), total.nine.end());
  for (const std::uint32_t p : total.nine) print("nine", p);
  std::printf("elapsed:                      %.1f s\n", elapsed.count());
  return total.differences == 0 ? 0 : 1;
}
