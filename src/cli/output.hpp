// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The command line's standard output: one large buffer, written with
// write(2) in big blocks, and the formatting of what goes into it (numbers,
// CSV fields, JSON strings) without a heap allocation per row.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>


namespace korvan::cli {

class Output {
 public:
  static constexpr std::size_t capacity = std::size_t{1} << 17;

  explicit Output(int fd);

  // Room for n bytes (n <= capacity) at the end of what is written; the
  // caller fills some of it and commits how many.
  [[nodiscard]] char* room(std::size_t n) {
    if (capacity - size_ < n) flush();
    return buffer_.get() + size_;
  }
  void commit(std::size_t n) noexcept { size_ += n; }

  void put(char c) {
    if (size_ == capacity) flush();
    buffer_[size_++] = c;
  }
  void write(std::string_view text);

  // Writes what is buffered. False once a write has failed; from then on
  // everything is dropped.
  bool flush();
  [[nodiscard]] bool pending() const noexcept { return size_ > 0; }
  [[nodiscard]] bool failed() const noexcept { return error_ != 0; }
  // The errno of the failed write (EPIPE: the reader has gone).
  [[nodiscard]] int error() const noexcept { return error_; }
  [[nodiscard]] int fd() const noexcept { return fd_; }
  // Whether the output is a terminal: a batch then writes each row at once,
  // so that its rows and its messages on standard error come in order.
  [[nodiscard]] bool terminal() const noexcept { return terminal_; }
  // Counts the output as failed with this errno (EPIPE when its reader is
  // seen to have gone while nothing is being written).
  void fail(int error) noexcept {
    if (error_ == 0) error_ = error;
  }

 private:
  void write_all(const char* data, std::size_t size);

  int fd_;
  bool terminal_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  int error_ = 0;
};

// Numbers in CSV and JSON are the shortest text that korvan's own number rule
// reads back to the same single-precision value (the library's
// shortest_text), so that no digit is lost or invented.

// A JSON number; a value that is not finite is null.
void write_json_number(Output& out, float value);

// The CSV details: the delimiter and the decimal mark of the numbers.
struct CsvStyle {
  char delimiter = ',';
  bool decimal_comma = false;
};

// A number as a CSV field, with a decimal comma where asked; a value that is
// not finite is inf, -inf, nan or -nan. Quoted where the text holds the
// delimiter (a decimal comma in a table separated by commas).
void write_csv_number(Output& out, float value, const CsvStyle& style);

// A CSV field: as it is, or in double quotes with inner quotes doubled when
// it holds the delimiter, a quote, CR or LF.
void write_csv_field(Output& out, std::string_view field, char delimiter);

// A JSON string in double quotes. Valid UTF-8 is kept; each byte that is not
// part of a valid UTF-8 sequence is taken as Windows-1252 (as a spreadsheet
// on German Windows writes an "ö" or a "€") and written as \uXXXX; control
// characters, the quote and the backslash are escaped.
void write_json_string(Output& out, std::string_view text);

}  // namespace korvan::cli
