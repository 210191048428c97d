// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The module's words: the texts its messages are made of, the shape named
// by a call, and the library's evaluation in the module's words, its
// problem raised as a Python exception.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "korvan/evaluation.hpp"
#include "korvan/shapes.hpp"

namespace korvan::python {

// The text in double quotes: "IPE 200".
[[nodiscard]] std::string quoted(std::string_view text);

// The shapes' names, each with its alias: "kreis (circle), rohr (tube), ...".
[[nodiscard]] std::string shape_list();

// The shape of this name or alias; a KeyError that lists the shapes if
// there is none.
[[nodiscard]] const Shape& shape_named(std::string_view name);

// The module's words for the messages' hints: its arguments where the
// command line has options.
[[nodiscard]] const CallerWords& python_words() noexcept;

// A request of the shape's dimensions in the module's words.
[[nodiscard]] EvaluationRequest shape_request(const Shape& shape, std::span<const float> dims, bool check);

// The evaluation, or its problem's message as a ValueError.
[[nodiscard]] Evaluation evaluated(const EvaluationRequest& request);

// The density of G as the command line takes it: above 0 and up to 1e6
// kg/m^3; a ValueError otherwise.
void check_density(double density);

}  // namespace korvan::python
