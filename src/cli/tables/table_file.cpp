// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/table_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/messages.hpp"

namespace korvan::cli {

std::optional<TableFile> TableFile::open(std::string_view path) {
  // Standard input is borrowed: with owned_ false the destructor leaves it open.
  if (path.empty() || path == "-") return TableFile(STDIN_FILENO, "standard input", false);
  const std::string name(path);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    report("cannot open " + shown(name) + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return TableFile(fd, shown(name), true);
}

TableFile::~TableFile() {
  if (owned_) ::close(fd_);
}

// Ownership passes to the new object. Returning a TableFile from open() moves a temporary into the
// optional, and without the exchange that temporary's destructor would close the descriptor still
// in use.
TableFile::TableFile(TableFile&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)), owned_(std::exchange(other.owned_, false)) {}

std::string read_error(const std::string& name, int error) {
  // An error of 0 means no errno was recorded, so EIO stands in to keep the message from
  // describing success.
  return "cannot read " + name + ": " + std::strerror(error != 0 ? error : EIO);
}

}  // namespace korvan::cli
