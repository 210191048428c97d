// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/sizing_rows.hpp"

#include <cmath>

#include "cli/commands/sizing_output.hpp"
#include "cli/messages.hpp"
#include "cli/tables/table_reader.hpp"

namespace korvan::cli {

namespace {

// The requirement a column's name stands for ("WBy>=": WBy at least), read
// by the rule of --require with a value put after it; nothing for a name
// that is no key followed by >= or <=.
std::optional<Requirement> column_requirement(std::string_view name) {
  // Requires the name to end in the operator. Without this test a column named "WBy>=5" would
  // become "WBy>=50" below and could be taken for a requirement.
  if (!(name.ends_with(">=") || name.ends_with("<="))) return std::nullopt;
  // The 0 only completes the text for the parser ("WBy>=" is read as "WBy>=0"); size_row puts each
  // row's own value in its place.
  return parse_requirement(std::string(name) + "0").requirement;
}

}  // namespace

BatchSizing::BatchSizing(const Invocation& invocation)
    : inv_(invocation), shape_(*invocation.shape) {
  // Without --size, sized_ stays empty and active() is false; sized() and size_row dereference it,
  // so they need an active sizing.
  if (!invocation.sizing.size.empty()) sized_ = shape_.dimension_index(invocation.sizing.size);
}

std::string BatchSizing::read_header(std::span<const std::string> names) {
  is_requirement_.assign(names.size(), false);
  const ShapeKeysEvaluator keys(shape_);
  const auto unknown = [&](std::string_view what, const Requirement& q) {
    std::string list;
    for (std::size_t k = 0; k < keys.key_count(); ++k) {
      if (k > 0) list += ", ";
      list += keys.key(k);
    }
    return std::string(what) + ": " + std::string(shape_.name) + " has no key \"" + q.key + "\"; its keys: " + list;
  };
  // The keys of --require are checked here, before any row is sized, so a wrong one is reported
  // once and not for each row.
  for (const Requirement& q : inv_.sizing.requirements) {
    if (!keys.key_index(q.key)) return unknown("--require=" + requirement_text(q), q);
  }
  for (std::size_t j = 0; j < names.size(); ++j) {
    const std::string_view name = trimmed(names[j]);
    if (name == inv_.sizing.size) {
      return "the column " + std::string(name) + " is the dimension sized (--size=" + std::string(name) + ")";
    }
    const std::optional<Requirement> q = column_requirement(name);
    if (!q) continue;
    if (!keys.key_index(q->key)) return unknown("the column " + shown(name), *q);
    // The stored name is a view into the caller's names, so those strings must outlive this
    // object's use of them.
    columns_.push_back({j, *q, name});
    is_requirement_[j] = true;
  }
  if (columns_.empty() && inv_.sizing.requirements.empty()) {
    return "sizing " + std::string(inv_.sizing.size) +
           " needs a requirement: a column named like KEY>= or KEY<= (such as " +
           std::string(shape_.results.front().key) + ">=), or --require=KEY>=VALUE";
  }
  return {};
}

bool BatchSizing::requirement_column(std::size_t j) const noexcept {
  return j < is_requirement_.size() && is_requirement_[j];
}

std::string BatchSizing::size_row(std::span<const std::string_view> fields, std::span<float> dimensions,
                                  ResultValues& results) {
  // Each row starts again from the --require list, and its column values are added to that list,
  // not put in place of it.
  requirements_ = inv_.sizing.requirements;
  for (const Column& c : columns_) {
    // A field the row lacks counts as empty, and so sets no requirement.
    const std::string_view text = c.index < fields.size() ? trimmed(fields[c.index]) : std::string_view{};
    if (text.empty()) continue;  // no requirement of this column for the row
    const std::optional<float> v = parse_number(text, inv_.decimal_comma);
    // A number can parse and still not be finite, so the two cases get different messages. The
    // column name already ends in its operator, so name and text read as "WBy>=abc".
    if (!v || !std::isfinite(*v)) {
      return std::string(c.name) + shown(text) + ": " +
             (v ? std::string("beyond the single-precision range") : field_number_refusal(text, inv_.decimal_comma));
    }
    Requirement q = c.requirement;
    q.value = *v;
    requirements_.push_back(std::move(q));
  }
  // The list is moved away here; the assignment at the top refills it for the next row.
  const SizingResult r = size_dimension(shape_, sizing_request(inv_.sizing, inv_.density, dimensions, std::move(requirements_)));
  if (r.status != SizingStatus::found) return r.message;
  // Only the sized dimension is written back, and only on success: a failed row leaves dimensions
  // and results as they were.
  dimensions[*sized_] = r.dimensions[*sized_];
  results.count = shape_.results.size();
  for (std::size_t i = 0; i < results.count; ++i) results.values[i] = r.values[i];
  return {};
}

}  // namespace korvan::cli
