// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Sizing on the command line: one dimension of a shape sized, or the
// lightest rolled section of the series searched, and the answer written in
// text, csv or json.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments/arguments.hpp"
#include "cli/output.hpp"
#include "korvan/sizing.hpp"

namespace korvan::cli {

// korvan SHAPE NAME=VALUE... --size=NAME --require=...: the answer with every
// result and property of the section (status 0), or the message of why there
// is none on standard error (status 2).
[[nodiscard]] int run_size(const Invocation& invocation, Output& out);

// korvan SERIES --require=... or --series=...: the lightest section, or with
// --all every one that meets the requirements, lightest first (status 0);
// or the message of why there is none (status 2).
[[nodiscard]] int run_series(const Invocation& invocation, Output& out);

// The request of the invocation's sizing for these dimensions, with these
// requirements.
[[nodiscard]] SizingRequest sizing_request(const SizingOptions& options, double density, std::span<const float> dimensions,
                                           std::vector<Requirement> requirements);

// The unit of a rolled section's key (rolled_keys): "mm", "kg/m", "mm^6".
[[nodiscard]] std::string_view rolled_unit(std::string_view key) noexcept;

}  // namespace korvan::cli
