// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The forces of a table's rows: columns N, V_y, V_z, M_x, M_y, M_z, each a
// load case's force (an empty field 0), over the forces of --forces; and
// the sections made ready for the stresses, kept so that the rows of one
// section share one mesh.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/arguments.hpp"
#include "korvan/stress.hpp"

namespace korvan::cli {

class ForceColumns {
 public:
  explicit ForceColumns(const Invocation& inv) : inv_(inv) { column_.fill(-1); }

  // Finds the force columns; the problem when one appears twice or is
  // given by --forces too, empty otherwise.
  [[nodiscard]] std::string read_header(std::span<const std::string> names);
  // Whether each row has stresses: --forces or a force column.
  [[nodiscard]] bool any() const noexcept { return inv_.forces.has_value() || columns_ > 0; }
  // A row's forces, or why it has none ("M_y=abc: not a number").
  [[nodiscard]] std::string row_forces(std::span<const std::string_view> fields, InternalForces& forces) const;

 private:
  const Invocation& inv_;
  std::array<int, 6> column_{};  // per force of force_infos(): its column, or -1
  std::size_t columns_ = 0;
};

// The sections made ready for the stresses, by what makes them the same
// (a shape's dimensions, a designation) and Poisson's ratio being the
// invocation's; at most a few at a time, so that a long table of
// different sections does not keep every mesh.
class StressSections {
 public:
  [[nodiscard]] std::shared_ptr<const StressSection> find(const std::string& key) const;
  void keep(const std::string& key, std::shared_ptr<const StressSection> section);

 private:
  static constexpr std::size_t most = 16;
  std::map<std::string, std::shared_ptr<const StressSection>> sections_;
};

// The key of a shape's section: its dimensions' bits.
[[nodiscard]] std::string dimensions_key(std::span<const float> dimensions);

}  // namespace korvan::cli
