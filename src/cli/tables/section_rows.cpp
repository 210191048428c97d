// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/section_rows.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "cli/tables/force_columns.hpp"
#include "cli/tables/table_driver.hpp"
#include "cli/tables/table_reader.hpp"
#include "korvan/catalogue.hpp"

namespace korvan::cli {

namespace {

constexpr std::string_view SECTION_COLUMN = "section";
// A series whose torsion constants every section has (I_t, I_w): the
// columns of a table whose first row names no section.
constexpr Series OPEN_SERIES = Series::ipe;

// The designations of a table, one output row each.
class SectionRows final : public TableRows {
 public:
  SectionRows(const Invocation& inv, Output& out) : inv_(inv), writer_(make_writer(inv, out)), forces_(inv) {}

  std::string read_header(std::span<const std::string> names) override {
    names_.assign(names.begin(), names.end());
    for (std::size_t j = 0; j < names_.size(); ++j) {
      if (trimmed(names_[j]) != SECTION_COLUMN) continue;
      if (column_) return "the column section appears twice";
      column_ = j;
    }
    if (!column_) return "no column section naming the sections (such as IPE 200, HEB 300, L 100x100x10)";
    return forces_.read_header(names_);
  }

  [[nodiscard]] bool reads_column(std::size_t j) const override { return j == *column_; }

  // The header waits for the first row: its section's series gives the
  // table's torsion constants (W_t with a hollow section first), a row that
  // names none those of every section.
  void write_header(const TableReader& /*reader*/) override {}

  void end_rows() override {
    if (!table_) header(torsion_infos(OPEN_SERIES));
  }

  // The row's section and properties, or what is wrong with it.
  std::string compute_row(const TableReader& reader, RowMessages& messages) override {
    section_ = nullptr;
    const std::span<const std::string_view> fields = reader.fields();
    if (!reader.problem().empty()) return error_ = std::string(reader.problem());
    if (fields.size() != names_.size()) {
      return error_ = std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                      ", the header has " + std::to_string(names_.size());
    }
    const std::string_view text = fields[*column_];
    if (text.find_first_not_of(" \t") == std::string_view::npos) return error_ = "section: no designation";
    EvaluationRequest request = invocation_request(inv_);
    request.designation = text;
    request.answers.results = false;
    request.answers.properties = true;
    request.no_check_hint = false;
    std::string key(text);
    if (forces_.any()) {
      InternalForces forces;
      if (std::string p = forces_.row_forces(fields, forces); !p.empty()) return error_ = p;
      if (const RolledSection* found = find_section(text)) key = found->designation;
      request.stresses = StressRequest{forces, inv_.at, sections_.find(key)};
    }
    const EvaluationOutcome outcome = evaluate(request);
    if (!outcome.evaluation) return error_ = outcome.problem->message;
    for (const std::string& w : outcome.evaluation->warnings) messages.report_line(w);
    section_ = outcome.evaluation->section;
    properties_ = RolledProperties{*outcome.evaluation->properties, *outcome.evaluation->rolled_torsion};
    torsion_ = outcome.evaluation->torsion;
    stresses_ = outcome.evaluation->stresses;
    if (outcome.evaluation->stress_section) sections_.keep(key, outcome.evaluation->stress_section);
    error_.clear();
    return {};
  }

  void write_row(const TableReader& reader) override {
    if (!table_) header(torsion_infos(section_ != nullptr ? section_->series : OPEN_SERIES));
    const TorsionProperties* torsion = section_ != nullptr && torsion_ ? &*torsion_ : nullptr;
    writer_->section_batch_row(*table_, {reader.line(), reader.fields(), section_,
                                         section_ != nullptr ? &properties_ : nullptr, torsion, error_,
                                         section_ != nullptr && stresses_ ? &*stresses_ : nullptr});
  }

 private:
  void header(std::span<const TorsionInfo> constants) {
    table_.emplace(SectionTable{names_, *column_, inv_.torsion, constants, forces_.any(), inv_.at.size()});
    writer_->section_batch_header(*table_);
  }

  const Invocation& inv_;
  std::unique_ptr<FormatWriter> writer_;
  std::vector<std::string> names_;
  std::optional<std::size_t> column_;
  std::optional<SectionTable> table_;  // once the header is read
  // The current row.
  const RolledSection* section_ = nullptr;  // none: the row failed
  RolledProperties properties_{};
  std::optional<TorsionProperties> torsion_;  // with --torsion
  std::optional<Stresses> stresses_;          // with forces
  std::string error_;
  ForceColumns forces_;
  StressSections sections_;
};

}  // namespace

int run_section_batch(const Invocation& inv, Output& out) {
  SectionRows rows(inv, out);
  return run_table(inv, out, rows);
}

}  // namespace korvan::cli
