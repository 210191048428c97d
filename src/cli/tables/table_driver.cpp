// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/table_driver.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "cli/messages.hpp"
#include "cli/tables/progress.hpp"
#include "cli/tables/table_file.hpp"

namespace korvan::cli {

namespace {

// The table's file descriptor, read for the table reader. Before it waits
// for input that has not come yet, the rows computed so far are written;
// and while it waits it watches the output, so that a reader of the output
// that has gone (a closed pipe) ends the table at once.
class WatchedInput final : public TableSource {
 public:
  WatchedInput(int fd, Output& out, Progress& progress) : fd_(fd), out_(out), progress_(progress) {
    struct stat st {};
    regular_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }

  long read(char* data, std::size_t size) override {
    if (!regular_ && !wait()) return 0;
    for (;;) {
      const ssize_t n = ::read(fd_, data, size);
      if (n >= 0) {
        progress_.update();
        return static_cast<long>(n);
      }
      if (errno != EINTR) {
        error_ = errno;
        return -1;
      }
    }
  }

  [[nodiscard]] int error() const noexcept { return error_; }

 private:
  // False when the output has failed or its reader has gone.
  bool wait() {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {out_.fd(), 0, 0}};
    if (out_.pending()) {
      if (::poll(fds, 1, 0) > 0) return true;  // input is there: no wait
      if (!out_.flush()) return false;
    }
    for (;;) {
      fds[0].revents = 0;
      fds[1].revents = 0;
      const int r = ::poll(fds, 2, -1);
      if (r < 0) {
        if (errno == EINTR) continue;
        return true;  // the read reports what is wrong
      }
      if ((fds[1].revents & (POLLERR | POLLHUP)) != 0) {
        out_.fail(EPIPE);
        return false;
      }
      if ((fds[1].revents & POLLNVAL) != 0) fds[1].fd = -1;  // no output to watch
      if (fds[0].revents != 0) return true;
    }
  }

  int fd_;
  Output& out_;
  Progress& progress_;
  bool regular_ = false;
  int error_ = 0;
};

class Driver final : public RowMessages {
 public:
  Driver(const Invocation& inv, Output& out, TableRows& rows, const std::string& source_name, int fd)
      : inv_(inv),
        out_(out),
        rows_(rows),
        source_name_(source_name),
        progress_(!inv.quiet && ::isatty(STDERR_FILENO) == 1),
        input_(fd, out, progress_),
        reader_(input_, inv.delimiter) {}

  int run() {
    const int header = read_header();
    if (header != 0) return header;
    rows_.write_header(reader_);
    std::size_t rows = 0;
    std::size_t failed = 0;
    for (;;) {
      if (out_.failed()) return 1;
      const TableReader::Status s = reader_.next();
      if (s == TableReader::Status::end) break;
      if (s == TableReader::Status::read_error) {
        rows_.end_rows();
        return read_failed();
      }
      if (const std::string problem = rows_.compute_row(reader_, *this); !problem.empty()) {
        ++failed;
        report_line(problem);
      }
      rows_.write_row(reader_);
      if (out_.terminal()) out_.flush();
      progress_.row();
      ++rows;
    }
    rows_.end_rows();
    if (out_.failed()) return 1;
    if (failed == 0) return 0;
    progress_.clear();
    report(std::to_string(failed) + " of " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " failed");
    return 1;
  }

  // "korvan: tubes.csv:3: ...", as compilers and GNU tools name a line.
  void report_line(std::string_view message) override {
    progress_.clear();
    report(source_name_ + ":" + std::to_string(reader_.line()) + ": " + std::string(message));
  }

 private:
  int read_failed() {
    progress_.clear();
    report(read_error(source_name_, input_.error()));
    return 2;
  }

  int header_error(std::string_view message) {
    report_line(message);
    return 2;
  }

  int read_header() {
    const TableReader::Status s = reader_.next();
    if (s == TableReader::Status::read_error) return read_failed();
    if (out_.failed()) return 1;
    if (s == TableReader::Status::end) {
      report(source_name_ + ": no header line (the table is empty)");
      return 2;
    }
    if (!reader_.problem().empty()) return header_error("the header: " + std::string(reader_.problem()));
    std::vector<std::string> names;
    for (const std::string_view f : reader_.fields()) names.emplace_back(f);
    if (const std::string problem = rows_.read_header(names); !problem.empty()) return header_error(problem);
    if (inv_.format == Format::json) {
      for (std::size_t j = 0; j < names.size(); ++j) {
        for (std::size_t k = 0; k < j; ++k) {
          if (!rows_.reads_column(j) && names[j] == names[k]) {
            return header_error("the column \"" + shown(names[j]) + "\" appears twice, and JSON needs names that differ");
          }
        }
      }
    }
    return 0;
  }

  const Invocation& inv_;
  Output& out_;
  TableRows& rows_;
  const std::string& source_name_;
  Progress progress_;
  WatchedInput input_;
  TableReader reader_;
};

}  // namespace

int run_table(const Invocation& inv, Output& out, TableRows& rows) {
  const std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  Driver driver(inv, out, rows, file->name(), file->fd());
  return driver.run();
}

}  // namespace korvan::cli
