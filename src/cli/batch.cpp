// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/batch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "cli/progress.hpp"
#include "cli/sizing_batch.hpp"
#include "cli/table_reader.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Standard input or the table's file, read for the table reader. Before it
// waits for input that has not come yet, the rows computed so far are
// written; and while it waits it watches the output, so that a reader of
// the output that has gone (a closed pipe) ends the batch at once.
class BatchInput final : public TableSource {
 public:
  // If fstat fails, regular_ stays false and the descriptor is waited for like a pipe.
  BatchInput(int fd, Output& out, Progress& progress) : fd_(fd), out_(out), progress_(progress) {
    struct stat st {};
    regular_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }

  // Returns the bytes read, 0 at the end, or -1 with the error kept for error(). A regular file
  // never keeps poll waiting, so it is read directly. An output that has gone also gives 0, which
  // looks like the end of the table: the caller must ask out_.failed() to tell the two apart.
  long read(char* data, std::size_t size) override {
    if (!regular_ && !wait()) return 0;
    for (;;) {
      const ssize_t n = ::read(fd_, data, size);
      if (n >= 0) {
        progress_.update();
        return static_cast<long>(n);
      }
      // A read interrupted by a signal is tried again; any other error is final.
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
    // The output is watched with no events asked for: poll still reports POLLERR, POLLHUP and
    // POLLNVAL, but an output merely ready for writing does not wake the wait.
    pollfd fds[2] = {{fd_, POLLIN, 0}, {out_.fd(), 0, 0}};
    // A poll with no timeout, on the input alone, tells whether the read would block. Only then
    // are the pending rows flushed, so input that comes quickly keeps the benefit of buffered
    // output.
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
      // The output is looked at before the input: with its reader gone, the batch ends even if
      // more rows are ready. EPIPE is recorded as a failed write would have left it.
      if ((fds[1].revents & (POLLERR | POLLHUP)) != 0) {
        out_.fail(EPIPE);
        return false;
      }
      // poll skips a negative descriptor. Left as it was, the invalid one would make every poll
      // return at once and the loop would spin.
      if ((fds[1].revents & POLLNVAL) != 0) fds[1].fd = -1;  // no output to watch
      // Any event will do, not just POLLIN: after a hangup or an error the read itself returns the
      // end or the reason.
      if (fds[0].revents != 0) return true;
    }
  }

  int fd_;
  Output& out_;
  Progress& progress_;
  bool regular_ = false;
  int error_ = 0;
};

// Appends the field as write_csv_field writes it.
void append_csv_field(std::string& text, std::string_view field, char delimiter) {
  // Quotes are added only where the field holds the delimiter, a quote or a line break; a quote
  // inside is doubled, so a"b becomes "a""b".
  if (field.find_first_of(std::string{delimiter, '"', '\n', '\r'}) == std::string_view::npos) {
    text += field;
    return;
  }
  text += '"';
  for (const char c : field) {
    text += c;
    if (c == '"') text += '"';
  }
  text += '"';
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) {
    if (!text.empty()) text += ", ";
    text += '"' + shown(n) + '"';
  }
  return text;
}

// strerror(0) would describe a success, so an error without a number is named as EIO.
std::string system_error(int error) { return std::strerror(error != 0 ? error : EIO); }

// One run over one table. read_header links columns and dimensions once; then for each row
// compute_row fills the members of the current row and write_row hands them to the writer. The
// invocation, the reader and the other objects are held by reference, and the source name as a
// view, so all of them must outlive the batch.
class Batch {
 public:
  Batch(const Invocation& inv, Output& out, TableReader& reader, BatchInput& input,
        Progress& progress, std::string_view source_name)
      : inv_(inv),
        shape_(*inv.shape),
        out_(out),
        reader_(reader),
        input_(input),
        progress_(progress),
        source_name_(source_name),
        csv_{inv.delimiter, inv.decimal_comma},
        writer_(make_writer(inv, out)),
        sizing_(inv) {
    // 0 is a valid column, so "no column" has to be set as -1 before the header is read.
    column_of_.fill(-1);
  }

  // Returns the exit status: 0 when every row has its answer, 1 when a row or the output failed, 2
  // when the header is refused or the table cannot be read. A failed row does not stop the run.
  int run() {
    const int header = read_header();
    if (header != 0) return header;
    // The table's description is made after read_header, which fills the names and both column
    // maps and lets the sizing see the header.
    const BatchTable table{shape_,
                           names_,
                           dimension_of_,
                           column_of_,
                           sizing_.active() ? std::optional<std::size_t>(sizing_.sized()) : std::nullopt,
                           inv_.properties,
                           inv_.torsion,
                           reader_.byte_order_mark()};
    writer_->batch_header(table);
    for (;;) {
      // Tested before each row, so that no further row is read or computed for an output that no
      // longer takes it.
      if (out_.failed()) return 1;
      const TableReader::Status s = reader_.next();
      if (s == TableReader::Status::end) break;
      if (s == TableReader::Status::read_error) return read_failed();
      compute_row();
      write_row(table);
      // On a terminal each row appears as soon as it is computed; elsewhere rows may stay buffered
      // until BatchInput has to wait.
      if (out_.terminal()) out_.flush();
      progress_.row();
      ++rows_;
    }
    // The loop also ends this way when BatchInput returned 0 because the output's reader had gone,
    // so the end of the rows alone is no success.
    if (out_.failed()) return 1;
    if (failed_rows_ == 0) return 0;
    progress_.clear();
    report(std::to_string(failed_rows_) + " of " + std::to_string(rows_) + (rows_ == 1 ? " row" : " rows") +
           " failed");
    return 1;
  }

 private:
  using Given = DimensionGiven;

  int read_failed() {
    progress_.clear();
    report("cannot read " + std::string(source_name_) + ": " + system_error(input_.error()));
    return 2;
  }

  // "korvan: tubes.csv:3: ...", as compilers and GNU tools name a line.
  void report_line(std::string_view message) {
    report(std::string(source_name_) + ":" + std::to_string(reader_.line()) + ": " + std::string(message));
  }

  // Reports with the header's line number and returns the status, so that a caller can refuse the
  // header in one statement.
  int header_error(const std::string& message) {
    report_line(message);
    return 2;
  }

  // Returns 0 when the rows can be computed, otherwise the exit status, with any problem of the
  // table already reported. Afterwards each required dimension has a column, a value from the
  // command line, or is the one being sized.
  int read_header() {
    const TableReader::Status s = reader_.next();
    if (s == TableReader::Status::read_error) return read_failed();
    // This must come before the test for the end: an output that has gone ends the input too, and
    // would be reported as an empty table.
    if (out_.failed()) return 1;
    if (s == TableReader::Status::end) {
      report(std::string(source_name_) + ": no header line (the table is empty)");
      return 2;
    }
    if (!reader_.problem().empty()) return header_error("the header: " + std::string(reader_.problem()));
    // The names are copied because they are needed for the whole run, long after the reader has
    // gone on to other rows.
    for (const std::string_view f : reader_.fields()) names_.emplace_back(f);
    dimension_of_.assign(names_.size(), -1);
    if (sizing_.active()) {
      if (std::string p = sizing_.read_header(names_); !p.empty()) return header_error(p);
    }
    // Links both ways. For a shape with the dimensions h and b, the header "h,note,b" gives
    // dimension_of_ 0, -1, 1 and column_of_ 0, 2. A column that is no dimension stays at -1 and is
    // no error.
    for (std::size_t j = 0; j < names_.size(); ++j) {
      const std::string_view name = trimmed(names_[j]);
      const std::optional<std::size_t> d = shape_.dimension_index(name);
      if (!d) continue;
      if (column_of_[*d] >= 0) return header_error("the column " + std::string(name) + " appears twice");
      // A value from the command line and one from the column would compete for the same
      // dimension, so neither is preferred.
      if (inv_.given[*d]) {
        return header_error(std::string(name) + " is a column of the table and given as " +
                            std::string(name) + "=VALUE too");
      }
      column_of_[*d] = static_cast<int>(j);
      dimension_of_[j] = static_cast<int>(*d);
    }
    std::string missing;
    for (std::size_t d = 0; d < shape_.dimensions.size(); ++d) {
      // A dimension that is not required may be absent from both the header and the command line.
      if (column_of_[d] >= 0 || inv_.given[d] || !shape_.dimensions[d].required) continue;
      // The sized dimension is what the sizing looks for, so it needs no column.
      if (sizing_.active() && d == sizing_.sized()) continue;
      if (!missing.empty()) missing += ", ";
      missing += shape_.dimensions[d].name;
    }
    if (!missing.empty()) {
      return header_error("no column " + missing + " for " + std::string(shape_.name) +
                          " (the dimensions: " + dimension_names(shape_) + "; the columns: " +
                          joined(names_) + "; a dimension the same for every row is given as NAME=VALUE)");
    }
    // Only columns that are no dimension are compared here, since a repeated dimension was refused
    // above. The names are compared as read, without trimming: "x" and " x" count as different.
    if (inv_.format == Format::json) {
      for (std::size_t j = 0; j < names_.size(); ++j) {
        for (std::size_t k = 0; k < j; ++k) {
          if (dimension_of_[j] < 0 && names_[j] == names_[k]) {
            return header_error("the column \"" + shown(names_[j]) +
                                "\" appears twice, and JSON needs names that differ");
          }
        }
      }
    }
    return 0;
  }

  // detail is the row's own text: the output keeps it whole, the message
  // on standard error shows it as shown() does.
  void fail(std::string_view message, std::string_view detail = {}) {
    // A second call replaces the first problem, so callers go on checking only while ok_ holds.
    ok_ = false;
    error_ = message;
    error_detail_ = detail;
  }

  // Reads the fields into values_ and given_, then looks for a problem of the row, then sizes and
  // evaluates if there was none. A failed row is counted and reported here, and run() still writes
  // it.
  void compute_row() {
    ok_ = true;
    error_.clear();
    error_detail_.clear();
    const std::span<const std::string_view> fields = reader_.fields();
    const std::size_t count = shape_.dimensions.size();
    // Every dimension starts from the command line's value; those with a column are then
    // overwritten from the row.
    for (std::size_t d = 0; d < count; ++d) {
      values_[d] = inv_.values[d];
      given_[d] = Given::value;
    }
    for (std::size_t d = 0; d < count; ++d) {
      const int j = column_of_[d];
      if (j < 0) continue;
      // The row is shorter than the header and ends before this column. The wrong number of fields
      // is reported below; here only the state of the dimension is set for the writer.
      if (static_cast<std::size_t>(j) >= fields.size()) {
        given_[d] = shape_.dimensions[d].required ? Given::missing : Given::value;
        continue;
      }
      const std::string_view text = trimmed(fields[static_cast<std::size_t>(j)]);
      if (text.empty()) {
        // An empty field counts as 0 for a dimension that may be left out, and as missing for a
        // required one.
        given_[d] = shape_.dimensions[d].required ? Given::missing : Given::value;
        values_[d] = 0;
        continue;
      }
      const std::optional<float> v = parse_number(text, inv_.decimal_comma);
      if (v) {
        values_[d] = *v;
      } else {
        // Only noted for now: the message is made further down, because a problem of the whole row
        // goes first.
        given_[d] = Given::bad_text;
      }
    }

    // The order matters: a line the reader could not take apart properly, or one with too many or
    // too few fields, may have its values in the wrong columns, so messages about single values
    // would mislead.
    if (!reader_.problem().empty()) {
      fail(reader_.problem());
    } else if (fields.size() != names_.size()) {
      std::string message = std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                            ", the header has " + std::to_string(names_.size());
      // The fields beyond the header's columns have no column of their own:
      // they are kept here, as the table has them.
      std::string extra;
      // With 3 columns, the row 1,2,3,x,y has 5 fields and extra becomes "x,y". A row that is too
      // short never enters the loop, and a single empty extra field leaves extra empty; both get
      // the message without this tail.
      for (std::size_t j = names_.size(); j < fields.size(); ++j) {
        if (j > names_.size()) extra += csv_.delimiter;
        append_csv_field(extra, fields[j], csv_.delimiter);
      }
      if (!extra.empty()) message += "; the fields after the last column: ";
      fail(message, extra);
    } else {
      // Stops at the first dimension with a problem, so a row reports one value at a time.
      for (std::size_t d = 0; d < count && ok_; ++d) {
        const std::string_view name = shape_.dimensions[d].name;
        if (given_[d] == Given::missing) {
          fail(std::string(name) + ": no value");
        } else if (given_[d] == Given::bad_text) {
          const std::string_view text = trimmed(fields[static_cast<std::size_t>(column_of_[d])]);
          fail(std::string(name) + "=" + shown(text) + ": " + field_number_refusal(text, inv_.decimal_comma));
        }
      }
    }
    // A view of values_, not a copy: what the sizing writes there below is what evaluate_row then
    // computes with.
    const std::span<const float> dims(values_.data(), count);
    // The values as the row (or the command line) has them.
    std::array<std::string_view, max_dimensions> typed = inv_.texts;
    for (std::size_t d = 0; d < count; ++d) {
      const int j = column_of_[d];
      if (j >= 0 && static_cast<std::size_t>(j) < fields.size()) typed[d] = trimmed(fields[static_cast<std::size_t>(j)]);
    }
    const std::span<const std::string_view> typed_dims(typed.data(), count);
    if (ok_ && sizing_.active()) {
      // The sizing keeps the geometry rules itself.
      if (std::string p = sizing_.size_row(fields, std::span<float>(values_.data(), count), results_); !p.empty()) {
        fail(p);
      }
    }
    // Cleared for each row, or a row that fails early would carry the values of the row before.
    properties_.reset();
    torsion_.reset();
    if (ok_) evaluate_row(dims, typed_dims);
    if (!ok_) {
      // A row without an answer has no value of the sized dimension.
      if (sizing_.active()) given_[sizing_.sized()] = Given::missing;
      ++failed_rows_;
      progress_.clear();
      report_line(error_detail_.empty() ? error_ : error_ + shown(error_detail_));
    }
  }

  // The row's results (unless sized), properties and torsion values, or
  // its problem. The torsion comes last and on its own: a row it fails
  // keeps the properties it has.
  void evaluate_row(std::span<const float> dims, std::span<const std::string_view> typed) {
    EvaluationRequest request = invocation_request(inv_);
    request.shape = &shape_;
    request.dimensions = dims;
    request.typed = typed;
    request.no_check_hint = false;
    // With sizing active, size_row has already filled results_, so they are neither asked for nor
    // overwritten.
    request.answers.results = !sizing_.active();
    request.answers.torsion = false;
    request.answers.torsion_mesh = false;
    const EvaluationOutcome rest = evaluate(request);
    if (!rest.evaluation) {
      fail(rest.problem->message);
      return;
    }
    if (!sizing_.active()) results_ = rest.evaluation->results;
    properties_ = rest.evaluation->properties;
    if (!inv_.torsion) return;
    // The same request goes out a second time for the torsion, so that its failure cannot take the
    // properties with it.
    request.answers = Answers{false, false, true, false};
    const EvaluationOutcome torsion = evaluate(request);
    if (torsion.evaluation) {
      // Warnings are reported with the row's line but do not fail the row.
      for (const std::string& w : torsion.evaluation->warnings) {
        progress_.clear();
        report_line(w);
      }
      torsion_ = torsion.evaluation->torsion;
    } else {
      fail(torsion.problem->message);
    }
  }

  // Called for failed rows too; ok_ and the error text tell the writer which kind it has.
  // Properties and torsion are passed as null where the row has none.
  void write_row(const BatchTable& table) {
    const std::string error = ok_ ? std::string() : error_detail_.empty() ? error_ : error_ + error_detail_;
    const std::size_t count = shape_.dimensions.size();
    writer_->batch_row(table, {reader_.line(), reader_.fields(), ok_, std::span<const float>(values_.data(), count),
                               std::span<const Given>(given_.data(), count), results_,
                               properties_ ? &*properties_ : nullptr, torsion_ ? &*torsion_ : nullptr, error});
  }

  const Invocation& inv_;
  const Shape& shape_;
  Output& out_;
  TableReader& reader_;
  BatchInput& input_;
  Progress& progress_;
  std::string_view source_name_;
  CsvStyle csv_;
  std::unique_ptr<FormatWriter> writer_;

  std::vector<std::string> names_;            // the header's names, as read
  std::vector<int> dimension_of_;             // per column: its dimension, or -1
  std::array<int, max_dimensions> column_of_{};  // per dimension: its column, or -1

  // The current row.
  std::array<float, max_dimensions> values_{};
  // Says for each dimension whether values_ holds a usable value, or whether the value is missing
  // or its text is no number.
  std::array<Given, max_dimensions> given_{};
  ResultValues results_;
  std::optional<SectionProperties> properties_;  // with --properties
  std::optional<TorsionProperties> torsion_;     // with --torsion
  bool ok_ = true;
  std::string error_;
  std::string error_detail_;
  // Rows handed to the writer, failed ones included; the closing "N of M rows failed" counts
  // against it.
  std::size_t rows_ = 0;
  std::size_t failed_rows_ = 0;
  BatchSizing sizing_;
};

}  // namespace

int run_batch(const Invocation& invocation, Output& out) {
  // A dimension given for every row that breaks its own rule would fail
  // every row: it is an error before any row is read.
  const Shape& shape = *invocation.shape;
  // With checking turned off the loop does not run at all. Only the first dimension that breaks
  // its rule is reported.
  for (std::size_t d = 0; d < shape.dimensions.size() && invocation.check; ++d) {
    if (invocation.given[d] && !dimension_allowed(shape.dimensions[d], invocation.values[d])) {
      report(geometry_message(shape, invocation.dimensions(), GeometryProblem{d, nullptr, {}}, invocation.texts,
                              cli_words()) +
             " (given for every row; --no-check computes it anyway)");
      return 2;
    }
  }
  int fd = STDIN_FILENO;
  std::string source_name = "standard input";
  // No table name and "-" both mean standard input.
  const bool from_file = !invocation.table.empty() && invocation.table != "-";
  if (from_file) {
    // open needs a string that ends in a null character, which a view does not promise.
    const std::string path(invocation.table);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      report("cannot open " + shown(path) + ": " + system_error(errno));
      return 2;
    }
    source_name = shown(path);
  }
  int status = 0;
  {
    // Progress is shown only on a terminal and not with --quiet. The block ends the life of
    // everything that uses the descriptor before it is closed; source_name stays outside, as the
    // batch holds only a view of it.
    Progress progress(!invocation.quiet && ::isatty(STDERR_FILENO) == 1);
    BatchInput input(fd, out, progress);
    TableReader reader(input, invocation.delimiter);
    Batch batch(invocation, out, reader, input, progress, source_name);
    status = batch.run();
    progress.clear();
  }
  // Standard input was not opened here, so it is left open.
  if (from_file) ::close(fd);
  return status;
}

}  // namespace korvan::cli
