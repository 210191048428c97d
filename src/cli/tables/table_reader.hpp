// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Reading a delimited table (CSV) record by record, as it streams in: fields
// separated by one delimiter character, quoted fields as RFC 4180 has them
// ("a ""b"", c" is the field a "b", c; line ends inside quotes belong to the
// field), LF or CRLF line ends, blank lines skipped, the last line with or
// without its line end. A UTF-8 byte order mark at the start of the bytes is
// the file's, not the first field's: it is taken off and remembered. Memory
// stays bounded by the longest record.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::cli {

// Where the bytes of a table come from.
class TableSource {
 public:
  virtual ~TableSource() = default;
  // Reads up to size bytes into data; returns how many, 0 at the end.
  // Returns -1 on a read error.
  virtual long read(char* data, std::size_t size) = 0;
};

// A file descriptor (standard input or an opened file).
class FdSource final : public TableSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long read(char* data, std::size_t size) override;

 private:
  int fd_;
};

// Bytes in memory (tests, fuzzing).
class MemorySource final : public TableSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  long read(char* data, std::size_t size) override;

 private:
  std::string_view bytes_;
};

// A field without the blanks and tabs around it (" 5" typed by hand, "D, d"
// as a header).
[[nodiscard]] inline std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

class TableReader {
 public:
  // A record longer than this (its bytes as read, quotes and delimiters
  // included) is cut: the fields within the first max_record_bytes bytes are
  // kept, the last of them cut short, the rest is read to the record's end
  // and dropped, and the problem says in which field it was cut.
  static constexpr std::size_t max_record_bytes = std::size_t{16} << 20;

  enum class Status {
    record,      // fields() and line() describe the next record
    end,         // no more records
    read_error,  // the source failed; nothing more is read
  };

  // The delimiter may be any byte but the quote, CR and LF (those throw
  // std::invalid_argument).
  TableReader(TableSource& source, char delimiter);

  // Reads the next record that is not a blank line: a line with no byte,
  // only "\r", or only delimiters (what a spreadsheet writes for an empty
  // row), no field quoted. The fields are views into the reader's buffer and
  // stay valid until the next call.
  Status next();

  [[nodiscard]] std::span<const std::string_view> fields() const noexcept { return fields_; }
  // The line number on which the record returned last begins, from 1.
  [[nodiscard]] std::size_t line() const noexcept { return line_; }
  // Empty for a well-formed record; otherwise what is wrong with it:
  // "unterminated quoted field" (the input ended inside quotes; the fields
  // read so far are kept), "text after the closing quote of a field" (the
  // text is kept in the field), or "record longer than 16 MiB, cut in field
  // N" (the fields up to N are kept, N itself cut short).
  [[nodiscard]] std::string_view problem() const noexcept { return problem_; }
  // Whether the bytes began with a UTF-8 byte order mark (known once next()
  // has been called).
  [[nodiscard]] bool byte_order_mark() const noexcept { return byte_order_mark_; }

 private:
  enum class State { field_start, unquoted, quoted, quote_seen, after_quote };

  bool fill();
  void skip_byte_order_mark();
  // Counts n bytes of the record as read; false once it is over the limit.
  bool count(std::size_t n);
  void end_field();
  void finish_record();

  TableSource& source_;
  char delimiter_;
  std::vector<char> chunk_;      // bytes read from the source
  std::size_t chunk_pos_ = 0;    // first byte of chunk_ not yet consumed
  std::size_t chunk_size_ = 0;   // bytes in chunk_
  bool ended_ = false;           // the source has ended (or failed)
  bool failed_ = false;
  std::size_t next_line_ = 1;    // the line the next record begins on
  std::size_t line_ = 0;
  bool started_ = false;         // the first record has been asked for
  bool byte_order_mark_ = false;

  // The record being read: its fields' text back to back, where each begins.
  State state_ = State::field_start;
  std::string record_;
  std::vector<std::size_t> starts_;
  std::size_t raw_bytes_ = 0;           // bytes of the record as read, line end excluded
  std::size_t after_quote_start_ = 0;   // where text after a closing quote began, or npos
  bool oversized_ = false;
  bool quoted_ = false;                 // a field of the record was quoted
  std::vector<std::string_view> fields_;
  std::string problem_;
};

}  // namespace korvan::cli
