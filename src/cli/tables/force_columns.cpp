// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/tables/force_columns.hpp"

#include <cstring>
#include <optional>
#include <utility>

#include "cli/arguments/force_arguments.hpp"
#include "cli/messages.hpp"
#include "cli/tables/table_reader.hpp"

namespace korvan::cli {

// Fills column_ with the position of each force. A header of section, N, M_y puts 1 at N and 2 at
// M_y and leaves the other forces at -1. Names that are no force are passed over.
std::string ForceColumns::read_header(std::span<const std::string> names) {
  const std::span<const ForceInfo> infos = force_infos();
  for (std::size_t j = 0; j < names.size(); ++j) {
    const std::string_view name = trimmed(names[j]);
    for (std::size_t k = 0; k < infos.size(); ++k) {
      if (infos[k].key != name) continue;
      if (column_[k] >= 0) return "the column " + std::string(name) + " appears twice";
      if (inv_.forces_given[k]) {
        return std::string(name) + " is a column of the table and given by --forces too";
      }
      column_[k] = static_cast<int>(j);
      ++columns_;
    }
  }
  // Without forces the points and Poisson's ratio would go unused.
  if (!any() && !inv_.at.empty()) return "--at works with --forces or a table's force columns (none in this table)";
  // any() counts the columns found above, so these checks must follow the loop.
  if (!any() && inv_.poisson_given && !inv_.torsion) {
    return "--poisson works with --forces, --torsion or a table's force columns (none in this table)";
  }
  return {};
}

// Starts from the forces of --forces, or zeros, and replaces those that have a column. On a
// refusal the forces may be partly filled and must not be used.
std::string ForceColumns::row_forces(std::span<const std::string_view> fields, InternalForces& forces) const {
  forces = inv_.forces.value_or(InternalForces{});
  const std::span<const ForceInfo> infos = force_infos();
  for (std::size_t k = 0; k < infos.size(); ++k) {
    if (column_[k] < 0) continue;
    const auto j = static_cast<std::size_t>(column_[k]);
    // A row too short to reach the column counts as an empty field, so its force is 0.
    const std::string_view text = j < fields.size() ? trimmed(fields[j]) : std::string_view();
    if (text.empty()) {
      forces.*infos[k].value = 0;
      continue;
    }
    const std::optional<double> v = parse_value(text, inv_.decimal_comma);
    if (!v) return std::string(infos[k].key) + "=" + shown(text) + ": " + field_number_refusal(text, inv_.decimal_comma);
    forces.*infos[k].value = *v;
  }
  return {};
}

// Null when the key is not kept.
std::shared_ptr<const StressSection> StressSections::find(const std::string& key) const {
  const auto found = sections_.find(key);
  return found == sections_.end() ? nullptr : found->second;
}

void StressSections::keep(const std::string& key, std::shared_ptr<const StressSection> section) {
  // A new key arriving at 16 sections empties the whole map and is then the only one kept;
  // replacing a kept key drops nothing else. Shared ownership keeps a dropped section alive for
  // whoever still holds it.
  if (sections_.size() >= most && sections_.find(key) == sections_.end()) sections_.clear();
  sections_[key] = std::move(section);
}

std::string dimensions_key(std::span<const float> dimensions) {
  std::string key(dimensions.size() * sizeof(float), '\0');
  // Equal bits make equal keys, so 0 and -0 differ. Four dimensions give 16 bytes, which may
  // include zero bytes.
  if (!dimensions.empty()) std::memcpy(key.data(), dimensions.data(), key.size());
  return key;
}

}  // namespace korvan::cli
