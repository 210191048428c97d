// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/rolled_sections.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "cli/table_file.hpp"
#include "cli/table_reader.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Compared exactly once blanks and tabs around the header's name are cut off, so "Section" does
// not match.
constexpr std::string_view SECTION_COLUMN = "section";

// The designations of the table a batch reads, one output row each.
class SectionBatch {
 public:
  // The batch keeps references to all four arguments, source included, so they must outlive it.
  SectionBatch(const Invocation& inv, Output& out, TableReader& reader, const std::string& source)
      : inv_(inv), out_(out), reader_(reader), source_(source), writer_(make_writer(inv, out)) {}

  // Returns 2 when the table cannot be read or its header is unusable, 1 when a row or the output
  // failed, otherwise 0. A failed row does not stop the batch: it is reported, counted and still
  // written, with its error and no section.
  int run() {
    const TableReader::Status s = reader_.next();
    if (s == TableReader::Status::read_error) return read_failed();
    if (s == TableReader::Status::end) {
      report(source_ + ": no header line (the table is empty)");
      return 2;
    }
    if (const std::string e = read_header(); !e.empty()) {
      report_line(e);
      return 2;
    }
    // Must come after read_header, which returns an empty text only once column_ is set.
    const SectionTable table{names_, *column_, inv_.torsion};
    writer_->section_batch_header(table);
    std::size_t rows = 0;
    std::size_t failed = 0;
    for (;;) {
      // Once the output has failed everything written to it is dropped, so the batch stops here
      // instead of working through the rest of the table.
      if (out_.failed()) return 1;
      const TableReader::Status r = reader_.next();
      if (r == TableReader::Status::end) break;
      if (r == TableReader::Status::read_error) return read_failed();
      const std::string error = compute_row();
      if (!error.empty()) {
        ++failed;
        report_line(error);
      }
      // section_ decides whether the row has values: compute_row clears only that, so after a
      // failed row properties_ and torsion_ can still hold those of an earlier one.
      const TorsionProperties* torsion = section_ != nullptr && torsion_ ? &*torsion_ : nullptr;
      writer_->section_batch_row(table, {reader_.line(), reader_.fields(), section_,
                                         section_ != nullptr ? &properties_ : nullptr, torsion, error});
      if (out_.terminal()) out_.flush();
      ++rows;
    }
    if (out_.failed()) return 1;
    if (failed == 0) return 0;
    report(std::to_string(failed) + " of " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " failed");
    return 1;
  }

 private:
  int read_failed() {
    report(read_error(source_, errno));
    return 2;
  }

  void report_line(const std::string& message) {
    report(source_ + ":" + std::to_string(reader_.line()) + ": " + message);
  }

  std::string read_header() {
    if (!reader_.problem().empty()) return "the header: " + std::string(reader_.problem());
    // The names are copied, as they are needed for the whole batch while fields() gives the
    // current row.
    for (const std::string_view f : reader_.fields()) names_.emplace_back(f);
    for (std::size_t j = 0; j < names_.size(); ++j) {
      const std::string_view name = names_[j];
      // For " section " first is 1 and the last character kept is at 7, so 7 characters remain. A
      // name of blanks alone has no first and counts as empty.
      const std::size_t first = name.find_first_not_of(" \t");
      const std::string_view trimmed =
          first == std::string_view::npos ? std::string_view() : name.substr(first, name.find_last_not_of(" \t") + 1 - first);
      if (trimmed != SECTION_COLUMN) continue;
      if (column_) return "the column section appears twice";
      column_ = j;
    }
    if (!column_) return "no column section naming the sections (such as IPE 200, HEB 300, L 100x100x10)";
    if (inv_.format == Format::json) {
      for (std::size_t j = 0; j < names_.size(); ++j) {
        for (std::size_t k = 0; k < j; ++k) {
          // Names are compared as written, blanks included, so "a" and " a" differ. The section
          // column needs no test of its own, as a second one was refused above.
          if (j != *column_ && names_[j] == names_[k]) {
            return "the column \"" + shown(names_[j]) + "\" appears twice, and JSON needs names that differ";
          }
        }
      }
    }
    return {};
  }

  // The row's section and properties, or what is wrong with it.
  std::string compute_row() {
    // Cleared first, so that each early return below leaves the row without a section.
    section_ = nullptr;
    const std::span<const std::string_view> fields = reader_.fields();
    if (!reader_.problem().empty()) return std::string(reader_.problem());
    // A short or long row is refused before the section's field is taken, so *column_ is a valid
    // index into fields.
    if (fields.size() != names_.size()) {
      return std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") + ", the header has " +
             std::to_string(names_.size());
    }
    const std::string_view text = fields[*column_];
    if (text.find_first_not_of(" \t") == std::string_view::npos) return "section: no designation";
    EvaluationRequest request = invocation_request(inv_);
    request.designation = text;
    request.answers.results = false;
    request.answers.properties = true;
    request.no_check_hint = false;
    const EvaluationOutcome outcome = evaluate(request);
    if (!outcome.evaluation) return outcome.problem->message;
    // Warnings are reported under the row's line but do not make it fail.
    for (const std::string& w : outcome.evaluation->warnings) report_line(w);
    section_ = outcome.evaluation->section;
    // Relies on evaluate filling both the properties and the rolled torsion when
    // answers.properties is set, as it is above.
    properties_ = RolledProperties{*outcome.evaluation->properties, *outcome.evaluation->rolled_torsion};
    torsion_ = outcome.evaluation->torsion;
    return {};
  }

  const Invocation& inv_;
  Output& out_;
  TableReader& reader_;
  const std::string& source_;
  std::unique_ptr<FormatWriter> writer_;
  std::vector<std::string> names_;
  std::optional<std::size_t> column_;
  const RolledSection* section_ = nullptr;
  RolledProperties properties_{};
  std::optional<TorsionProperties> torsion_;  // with --torsion
};

}  // namespace

// Asks evaluate for the same answers as a batch row, but for the one section already chosen in
// inv, which must be set. A failure gives 2 and nothing is written.
int write_section(Output& out, const Invocation& inv) {
  const RolledSection& section = *inv.section;
  EvaluationRequest request = invocation_request(inv);
  request.designation = section.designation;
  request.answers.results = false;
  request.answers.properties = true;
  const EvaluationOutcome outcome = evaluate(request);
  if (!reported(outcome)) return 2;
  const Evaluation& e = *outcome.evaluation;
  const RolledProperties p{*e.properties, *e.rolled_torsion};
  make_writer(inv, out)->rolled_section(
      {section, p, e.torsion ? &*e.torsion : nullptr, e.torsion ? &e.torsion_mesh : nullptr, inv.density});
  return 0;
}

// Without a series the whole catalogue is written.
void write_catalogue(Output& out, const Invocation& inv) {
  make_writer(inv, out)->catalogue(inv.series ? catalogue(*inv.series) : catalogue());
}

// Each local is built on the one before it, and batch refers to reader, so they are declared in
// this order and live until run() has returned.
int run_section_batch(const Invocation& inv, Output& out) {
  std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  FdSource source(file->fd());
  TableReader reader(source, inv.delimiter);
  SectionBatch batch(inv, out, reader, file->name());
  return batch.run();
}

}  // namespace korvan::cli
