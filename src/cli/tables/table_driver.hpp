// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The driver of every table korvan reads (--batch): the table opened and
// read as it streams in, its header, the rows one by one in input order,
// the progress line, the watch on the output while waiting for input, the
// messages "korvan: FILE:N: ..." on standard error, the line counting the
// failed rows, and the exit status. What a row is (a shape's dimensions, a
// rolled section's designation, a dimension to size) is the row kind's.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"
#include "cli/tables/table_reader.hpp"

namespace korvan::cli {

// Where a row kind says something about the current line: "korvan:
// FILE:N: MESSAGE" on standard error, the progress line taken away first.
class RowMessages {
 public:
  virtual ~RowMessages() = default;
  virtual void report_line(std::string_view message) = 0;
};

// A kind of row: what the table's columns mean and how a row is computed
// and written.
class TableRows {
 public:
  virtual ~TableRows() = default;
  // The header's names as read. The problem, one line, when the table
  // cannot be computed with them (a column missing or twice); empty
  // otherwise.
  [[nodiscard]] virtual std::string read_header(std::span<const std::string> names) = 0;
  // Whether column j is one the kind reads itself; the others pass through,
  // and in JSON their names must differ.
  [[nodiscard]] virtual bool reads_column(std::size_t j) const = 0;
  // The head of the output, once the header is read.
  virtual void write_header(const TableReader& reader) = 0;
  // Computes the current row of reader; returns its problem as standard
  // error shows it, empty when the row was computed.
  [[nodiscard]] virtual std::string compute_row(const TableReader& reader, RowMessages& messages) = 0;
  // Writes the row computed last (failed or not).
  virtual void write_row(const TableReader& reader) = 0;
  // After the last row, or where reading the next failed.
  virtual void end_rows() {}
};

// Reads the table of inv.table (standard input for none or "-") into rows
// and out. Returns the exit status: 0 when every row was computed, 1 when a
// row failed (each reported as "korvan: FILE:N: ...", FILE "standard input"
// for standard input; it keeps its place in the output; one line at the end
// counts them) or the output failed (which ends it at once; the caller
// reports that), 2 when the table cannot be opened or read or its header
// does not fit (nothing is computed then).
[[nodiscard]] int run_table(const Invocation& inv, Output& out, TableRows& rows);

}  // namespace korvan::cli
