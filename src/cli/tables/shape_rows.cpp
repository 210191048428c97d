// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/shape_rows.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "cli/tables/force_columns.hpp"
#include "cli/tables/sizing_rows.hpp"
#include "cli/tables/table_driver.hpp"
#include "cli/tables/table_reader.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Appends the field as write_csv_field writes it.
void append_csv_field(std::string& text, std::string_view field, char delimiter) {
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

// The rows of a shape's table: a column for each dimension (or the
// dimension given for every row as NAME=VALUE), the other columns passed
// through; with --size=NAME a dimension sized for each row's requirements.
class ShapeRows final : public TableRows {
 public:
  ShapeRows(const Invocation& inv, Output& out)
      : inv_(inv),
        shape_(*inv.shape),
        csv_{inv.delimiter, inv.decimal_comma},
        writer_(make_writer(inv, out)),
        sizing_(inv),
        forces_(inv) {
    column_of_.fill(-1);
  }

  std::string read_header(std::span<const std::string> names) override {
    names_.assign(names.begin(), names.end());
    dimension_of_.assign(names_.size(), -1);
    if (sizing_.active()) {
      if (std::string p = sizing_.read_header(names_); !p.empty()) return p;
    }
    for (std::size_t j = 0; j < names_.size(); ++j) {
      const std::string_view name = trimmed(names_[j]);
      const std::optional<std::size_t> d = shape_.dimension_index(name);
      if (!d) continue;
      if (column_of_[*d] >= 0) return "the column " + std::string(name) + " appears twice";
      if (inv_.given[*d]) {
        return std::string(name) + " is a column of the table and given as " + std::string(name) + "=VALUE too";
      }
      column_of_[*d] = static_cast<int>(j);
      dimension_of_[j] = static_cast<int>(*d);
    }
    if (std::string p = forces_.read_header(names_); !p.empty()) return p;
    std::string missing;
    for (std::size_t d = 0; d < shape_.dimensions.size(); ++d) {
      if (column_of_[d] >= 0 || inv_.given[d] || !shape_.dimensions[d].required) continue;
      if (sizing_.active() && d == sizing_.sized()) continue;
      if (!missing.empty()) missing += ", ";
      missing += shape_.dimensions[d].name;
    }
    if (!missing.empty()) {
      return "no column " + missing + " for " + std::string(shape_.name) + " (the dimensions: " +
             dimension_names(shape_) + "; the columns: " + joined(names_) +
             "; a dimension the same for every row is given as NAME=VALUE)";
    }
    return {};
  }

  [[nodiscard]] bool reads_column(std::size_t j) const override { return dimension_of_[j] >= 0; }

  void write_header(const TableReader& reader) override {
    table_.emplace(BatchTable{shape_,
                              names_,
                              dimension_of_,
                              column_of_,
                              sizing_.active() ? std::optional<std::size_t>(sizing_.sized()) : std::nullopt,
                              inv_.properties,
                              inv_.torsion,
                              reader.byte_order_mark(),
                              forces_.any(),
                              inv_.at.size()});
    writer_->batch_header(*table_);
  }

  std::string compute_row(const TableReader& reader, RowMessages& messages) override {
    ok_ = true;
    error_.clear();
    error_detail_.clear();
    compute(reader, messages);
    if (ok_) return {};
    // A row without an answer has no value of the sized dimension.
    if (sizing_.active()) given_[sizing_.sized()] = Given::missing;
    return error_detail_.empty() ? error_ : error_ + shown(error_detail_);
  }

  void write_row(const TableReader& reader) override {
    const std::string error = ok_ ? std::string() : error_detail_.empty() ? error_ : error_ + error_detail_;
    const std::size_t count = shape_.dimensions.size();
    writer_->batch_row(*table_, {reader.line(), reader.fields(), ok_, std::span<const float>(values_.data(), count),
                                 std::span<const Given>(given_.data(), count), results_,
                                 properties_ ? &*properties_ : nullptr, torsion_ ? &*torsion_ : nullptr, error,
                                 stresses_ ? &*stresses_ : nullptr});
  }

 private:
  using Given = DimensionGiven;

  // detail is the row's own text: the output keeps it whole, the message
  // on standard error shows it as shown() does.
  void fail(std::string_view message, std::string_view detail = {}) {
    ok_ = false;
    error_ = message;
    error_detail_ = detail;
  }

  void compute(const TableReader& reader, RowMessages& messages) {
    const std::span<const std::string_view> fields = reader.fields();
    const std::size_t count = shape_.dimensions.size();
    for (std::size_t d = 0; d < count; ++d) {
      values_[d] = inv_.values[d];
      given_[d] = Given::value;
    }
    for (std::size_t d = 0; d < count; ++d) {
      const int j = column_of_[d];
      if (j < 0) continue;
      if (static_cast<std::size_t>(j) >= fields.size()) {
        given_[d] = shape_.dimensions[d].required ? Given::missing : Given::value;
        continue;
      }
      const std::string_view text = trimmed(fields[static_cast<std::size_t>(j)]);
      if (text.empty()) {
        given_[d] = shape_.dimensions[d].required ? Given::missing : Given::value;
        values_[d] = 0;
        continue;
      }
      const std::optional<float> v = parse_number(text, inv_.decimal_comma);
      if (v) {
        values_[d] = *v;
      } else {
        given_[d] = Given::bad_text;
      }
    }

    if (!reader.problem().empty()) {
      fail(reader.problem());
    } else if (fields.size() != names_.size()) {
      std::string message = std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                            ", the header has " + std::to_string(names_.size());
      // The fields beyond the header's columns have no column of their own:
      // they are kept here, as the table has them.
      std::string extra;
      for (std::size_t j = names_.size(); j < fields.size(); ++j) {
        if (j > names_.size()) extra += csv_.delimiter;
        append_csv_field(extra, fields[j], csv_.delimiter);
      }
      if (!extra.empty()) message += "; the fields after the last column: ";
      fail(message, extra);
    } else {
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
    properties_.reset();
    torsion_.reset();
    stresses_.reset();
    if (ok_) evaluate_row(fields, dims, typed_dims, messages);
  }

  // The row's results (unless sized), properties and torsion values, or
  // its problem. The torsion comes last and on its own: a row it fails
  // keeps the properties it has.
  void evaluate_row(std::span<const std::string_view> fields, std::span<const float> dims,
                    std::span<const std::string_view> typed, RowMessages& messages) {
    EvaluationRequest request = invocation_request(inv_);
    request.shape = &shape_;
    request.dimensions = dims;
    request.typed = typed;
    request.no_check_hint = false;
    request.answers.results = !sizing_.active();
    request.answers.torsion = false;
    request.answers.torsion_mesh = false;
    request.stresses.reset();  // after the rest, with the torsion
    const EvaluationOutcome rest = evaluate(request);
    if (!rest.evaluation) {
      fail(rest.problem->message);
      return;
    }
    if (!sizing_.active()) results_ = rest.evaluation->results;
    properties_ = rest.evaluation->properties;
    if (!inv_.torsion && !forces_.any()) return;
    // The torsion and the stresses together, on one mesh; a section of the
    // rows before serves again.
    request.answers = Answers{false, false, inv_.torsion, false};
    const std::string key = dimensions_key(dims);
    if (forces_.any()) {
      InternalForces forces;
      if (std::string p = forces_.row_forces(fields, forces); !p.empty()) {
        fail(p);
        return;
      }
      request.stresses = StressRequest{forces, inv_.at, sections_.find(key)};
    }
    const EvaluationOutcome solved = evaluate(request);
    if (solved.evaluation) {
      for (const std::string& w : solved.evaluation->warnings) messages.report_line(w);
      torsion_ = solved.evaluation->torsion;
      stresses_ = solved.evaluation->stresses;
      if (solved.evaluation->stress_section) sections_.keep(key, solved.evaluation->stress_section);
    } else {
      fail(solved.problem->message);
    }
  }

  const Invocation& inv_;
  const Shape& shape_;
  CsvStyle csv_;
  std::unique_ptr<FormatWriter> writer_;

  std::vector<std::string> names_;            // the header's names, as read
  std::vector<int> dimension_of_;             // per column: its dimension, or -1
  std::array<int, max_dimensions> column_of_{};  // per dimension: its column, or -1
  std::optional<BatchTable> table_;              // once the header is read

  // The current row.
  std::array<float, max_dimensions> values_{};
  std::array<Given, max_dimensions> given_{};
  ResultValues results_;
  std::optional<SectionProperties> properties_;  // with --properties
  std::optional<TorsionProperties> torsion_;     // with --torsion
  std::optional<Stresses> stresses_;             // with forces
  bool ok_ = true;
  std::string error_;
  std::string error_detail_;
  BatchSizing sizing_;
  ForceColumns forces_;
  StressSections sections_;
};

}  // namespace

int run_batch(const Invocation& invocation, Output& out) {
  // A dimension given for every row that breaks its own rule would fail
  // every row: it is an error before any row is read.
  const Shape& shape = *invocation.shape;
  for (std::size_t d = 0; d < shape.dimensions.size() && invocation.check; ++d) {
    if (invocation.given[d] && !dimension_allowed(shape.dimensions[d], invocation.values[d])) {
      report(geometry_message(shape, invocation.dimensions(), GeometryProblem{d, nullptr, {}}, invocation.texts,
                              cli_words()) +
             " (given for every row; --no-check computes it anyway)");
      return 2;
    }
  }
  ShapeRows rows(invocation, out);
  return run_table(invocation, out, rows);
}

}  // namespace korvan::cli
