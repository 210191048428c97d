// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A batch that sizes a dimension (--batch with --size=NAME): the columns of
// its header named like a requirement ("WBy>=", "G<="), each row's required
// values from them, and each row sized. The part of the shape's rows
// (shape_rows.hpp) that sizes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/arguments.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"

namespace korvan::cli {

class BatchSizing {
 public:
  explicit BatchSizing(const Invocation& invocation);

  // Whether the batch sizes a dimension.
  [[nodiscard]] bool active() const noexcept { return sized_.has_value(); }
  // The dimension sized (active only).
  [[nodiscard]] std::size_t sized() const noexcept { return *sized_; }

  // The header's names, trimmed: which columns hold requirements. The
  // problem, one line, when the sized dimension is a column too, a column's
  // key or one of --require is no key of the shape, or no requirement is
  // given at all; empty otherwise.
  [[nodiscard]] std::string read_header(std::span<const std::string> names);

  // Whether column j holds a requirement.
  [[nodiscard]] bool requirement_column(std::size_t j) const noexcept;

  // One row: dimensions holds every dimension but the sized one. On success
  // the sized one is set and results holds the section's results; otherwise
  // the message of why (a required value that is no number, no requirement
  // for the row, no answer in the range) is returned.
  [[nodiscard]] std::string size_row(std::span<const std::string_view> fields, std::span<float> dimensions,
                                     ResultValues& results);

 private:
  struct Column {
    std::size_t index;
    Requirement requirement;  // its value set per row
    std::string_view name;
  };

  const Invocation& inv_;
  const Shape& shape_;
  std::optional<std::size_t> sized_;
  std::vector<Column> columns_;
  std::vector<bool> is_requirement_;
  std::vector<Requirement> requirements_;  // of the current row
};

}  // namespace korvan::cli
