// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table reader is written by hand rather than taken from a CSV library:
// it streams (nothing but the current record is kept, whatever the table's
// length), hands out views without a copy per field, and reports a broken
// record without giving up on the rows after it.
#include "cli/tables/table_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace korvan::cli {

long FdSource::read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

long MemorySource::read(char* data, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  if (n > 0) std::memcpy(data, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<long>(n);
}

namespace {

constexpr std::size_t CHUNK_BYTES = std::size_t{64} << 10;
constexpr std::size_t NONE = static_cast<std::size_t>(-1);

constexpr std::string_view UNTERMINATED = "unterminated quoted field";
constexpr std::string_view AFTER_QUOTE = "text after the closing quote of a field";
constexpr std::string_view TOO_LONG = "record longer than 16 MiB, cut in field ";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

TableReader::TableReader(TableSource& source, char delimiter)
    : source_(source), delimiter_(delimiter), chunk_(CHUNK_BYTES) {
  if (delimiter == '"' || delimiter == '\n' || delimiter == '\r') {
    throw std::invalid_argument("a table's delimiter cannot be a quote or a line end");
  }
}

bool TableReader::fill() {
  if (ended_) return false;
  const long n = source_.read(chunk_.data(), chunk_.size());
  if (n <= 0) {
    ended_ = true;
    failed_ = n < 0;
    return false;
  }
  chunk_pos_ = 0;
  chunk_size_ = static_cast<std::size_t>(n);
  return true;
}

// Reads the first bytes, as many as the mark has unless they differ from it
// earlier, and steps over the mark when it is there.
void TableReader::skip_byte_order_mark() {
  chunk_pos_ = 0;
  chunk_size_ = 0;
  while (!ended_ && chunk_size_ < BYTE_ORDER_MARK.size() &&
         std::string_view(chunk_.data(), chunk_size_) == BYTE_ORDER_MARK.substr(0, chunk_size_)) {
    const long n = source_.read(chunk_.data() + chunk_size_, chunk_.size() - chunk_size_);
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
      break;
    }
    chunk_size_ += static_cast<std::size_t>(n);
  }
  if (std::string_view(chunk_.data(), chunk_size_).substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
    byte_order_mark_ = true;
    chunk_pos_ = BYTE_ORDER_MARK.size();
  }
}

bool TableReader::count(std::size_t n) {
  raw_bytes_ += n;
  if (raw_bytes_ > max_record_bytes) oversized_ = true;
  return !oversized_;
}

void TableReader::end_field() {
  if (after_quote_start_ != NONE && record_.size() > after_quote_start_ && problem_.empty()) {
    problem_ = AFTER_QUOTE;
  }
  after_quote_start_ = NONE;
}

void TableReader::finish_record() {
  // A CR before the line end (or at the end of the input) belongs to the
  // line end, not to the last field.
  if ((state_ == State::unquoted || state_ == State::after_quote) && !oversized_ &&
      record_.size() > starts_.back() && record_.back() == '\r') {
    record_.pop_back();
  }
  if (state_ == State::quoted && problem_.empty()) problem_ = UNTERMINATED;
  end_field();
  if (oversized_) problem_ = std::string(TOO_LONG) + std::to_string(starts_.size());
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    const std::size_t from = starts_[i];
    const std::size_t to = i + 1 < starts_.size() ? starts_[i + 1] : record_.size();
    fields_.emplace_back(record_.data() + from, to - from);
  }
}

TableReader::Status TableReader::next() {
  fields_.clear();
  if (!started_) {
    started_ = true;
    skip_byte_order_mark();
  }
  for (;;) {
    record_.clear();
    starts_.assign(1, 0);
    raw_bytes_ = 0;
    after_quote_start_ = NONE;
    oversized_ = false;
    quoted_ = false;
    problem_.clear();
    state_ = State::field_start;
    line_ = next_line_;

    // Appends field text as far as the record stays within its limit;
    // beyond it only the record's end is looked for.
    const auto take = [this](const char* from, std::size_t n) {
      if (!oversized_) record_.append(from, std::min(n, max_record_bytes - raw_bytes_));
      count(n);
    };
    const auto next_field = [this] {
      end_field();
      if (count(1)) starts_.push_back(record_.size());
      state_ = State::field_start;
    };

    bool record_done = false;
    while (!record_done) {
      if (chunk_pos_ == chunk_size_ && !fill()) break;
      const char* p = chunk_.data() + chunk_pos_;
      const char* const end = chunk_.data() + chunk_size_;
      while (p < end && !record_done) {
        switch (state_) {
          case State::field_start:
            if (*p == '"') {
              state_ = State::quoted;
              quoted_ = true;
              count(1);
              ++p;
              break;
            }
            state_ = State::unquoted;
            [[fallthrough]];
          case State::unquoted:
          case State::after_quote: {
            const char* q = p;
            while (q < end && *q != delimiter_ && *q != '\n') ++q;
            take(p, static_cast<std::size_t>(q - p));
            p = q;
            if (p == end) break;
            if (*p == delimiter_) {
              next_field();
            } else {
              ++next_line_;
              record_done = true;
            }
            ++p;
            break;
          }
          case State::quoted: {
            const char* q = p;
            while (q < end && *q != '"') ++q;
            next_line_ += static_cast<std::size_t>(std::count(p, q, '\n'));
            take(p, static_cast<std::size_t>(q - p));
            p = q;
            if (p < end) {
              state_ = State::quote_seen;
              count(1);
              ++p;
            }
            break;
          }
          case State::quote_seen:
            if (*p == '"') {
              take(p, 1);  // a doubled quote is one quote of the field
              state_ = State::quoted;
              ++p;
            } else if (*p == delimiter_) {
              next_field();
              ++p;
            } else if (*p == '\n') {
              ++next_line_;
              record_done = true;
              ++p;
            } else {
              after_quote_start_ = record_.size();
              state_ = State::after_quote;
            }
            break;
        }
      }
      chunk_pos_ = static_cast<std::size_t>(p - chunk_.data());
    }

    if (failed_) return Status::read_error;
    if (!record_done && raw_bytes_ == 0) return Status::end;
    finish_record();
    // A line with no byte, only a CR or only delimiters is blank.
    const bool blank = !oversized_ && !quoted_ && problem_.empty() &&
                       std::all_of(fields_.begin(), fields_.end(),
                                   [](std::string_view f) { return f.empty(); });
    if (!blank) return Status::record;
    fields_.clear();
  }
}

}  // namespace korvan::cli
