// The table reader is written by hand rather than taken from a CSV library:
// it streams (nothing but the current record is kept, whatever the table's
// length), hands out views without a copy per field, and reports a broken
// record without giving up on the rows after it.
#include "cli/table_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
constexpr std::string_view TOO_LONG = "record longer than 16 MiB";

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
  if (oversized_) {
    problem_ = TOO_LONG;
    return;
  }
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    const std::size_t from = starts_[i];
    const std::size_t to = i + 1 < starts_.size() ? starts_[i + 1] : record_.size();
    fields_.emplace_back(record_.data() + from, to - from);
  }
}

TableReader::Status TableReader::next() {
  fields_.clear();
  for (;;) {
    record_.clear();
    starts_.assign(1, 0);
    raw_bytes_ = 0;
    after_quote_start_ = NONE;
    oversized_ = false;
    problem_ = {};
    state_ = State::field_start;
    line_ = next_line_;

    // Appends field text unless the record has grown too long; then only
    // its end is looked for.
    const auto take = [this](const char* from, std::size_t n) {
      raw_bytes_ += n;
      if (oversized_) return;
      if (raw_bytes_ > max_record_bytes) {
        oversized_ = true;
        std::string().swap(record_);
        starts_.assign(1, 0);
        return;
      }
      record_.append(from, n);
    };
    const auto next_field = [this] {
      ++raw_bytes_;
      end_field();
      if (!oversized_) starts_.push_back(record_.size());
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
              ++raw_bytes_;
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
              ++raw_bytes_;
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
    // A line with no byte, or only a CR, is blank.
    const bool blank = !oversized_ && raw_bytes_ <= 1 && fields_.size() == 1 &&
                       fields_[0].empty() && problem_.empty();
    if (!blank) return Status::record;
    fields_.clear();
  }
}

}  // namespace korvan::cli
