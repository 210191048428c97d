// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The command line's side of korvan/evaluation.hpp: its words for the
// messages' hints, the request an invocation makes, and what a one-shot
// calculation says on standard error.
#pragma once

#include "cli/arguments/arguments.hpp"
#include "korvan/evaluation.hpp"

namespace korvan::cli {

// --no-check, --torsion, --density, --mesh-tolerance, korvan --catalogue;
// texts from outside as shown() shows them.
[[nodiscard]] const CallerWords& cli_words() noexcept;

// The invocation's answers (results; --properties; --torsion, its mesh for
// --format=svg), density, mesh tolerance, units and checks, in the command
// line's words; what is evaluated is left to the caller.
[[nodiscard]] EvaluationRequest invocation_request(const Invocation& invocation);

// For one calculation: each warning, then the problem, reported on standard
// error; whether there is an evaluation.
[[nodiscard]] bool reported(const EvaluationOutcome& outcome);

}  // namespace korvan::cli
