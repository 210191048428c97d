// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table a command reads: standard input, or the file named (not "-"),
// opened for the whole run and closed at its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan::cli {

class TableFile {
 public:
  // Nothing, and the reason reported ("cannot open FILE: ..."), when the
  // file cannot be opened.
  static std::optional<TableFile> open(std::string_view path);
  ~TableFile();
  TableFile(TableFile&& other) noexcept;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  TableFile& operator=(TableFile&&) = delete;

  [[nodiscard]] int fd() const noexcept { return fd_; }
  // "standard input" or the file's name as messages show it.
  [[nodiscard]] const std::string& name() const noexcept { return name_; }

 private:
  TableFile(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  int fd_;
  std::string name_;
  bool owned_;
};

// "cannot read standard input: Input/output error".
[[nodiscard]] std::string read_error(const std::string& name, int error);

}  // namespace korvan::cli
