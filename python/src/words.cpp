// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "words.hpp"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "korvan/evaluation.hpp"
#include "korvan/shapes.hpp"

namespace py = pybind11;

namespace korvan::python {

// ---------------------------------------------------------------------------
// Texts

// Strings are appended piece by piece here and below, where g++ 12 at -O3
// warns falsely (-Wrestrict) about a literal + std::string.
std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

std::string shape_list() {
  std::string text;
  for (const Shape& s : shapes()) {
    if (!text.empty()) text += ", ";
    text += s.name;
    if (s.alias != s.name) text += " (" + std::string(s.alias) + ")";
  }
  return text;
}

const Shape& shape_named(std::string_view name) {
  const Shape* shape = find_shape(name);
  if (shape == nullptr) throw py::key_error("unknown shape " + quoted(name) + "; the shapes: " + shape_list());
  return *shape;
}

// The module's words for the messages' hints: its arguments where the
// command line has options.
const CallerWords& python_words() noexcept {
  static const CallerWords words{
      "check=False", {}, "density", "tolerance", "korvan.sections()",
      "a shape of korvan.shapes() with its dimensions, or a rolled section such as \"IPE 200\"", nullptr,
      {}, "poisson", "at"};
  return words;
}

// A request of the shape's dimensions in the module's words.
EvaluationRequest shape_request(const Shape& shape, std::span<const float> dims, bool check) {
  EvaluationRequest request;
  request.shape = &shape;
  request.dimensions = dims;
  request.check = check;
  request.words = &python_words();
  return request;
}

// The evaluation, or its problem's message as a ValueError.
Evaluation evaluated(const EvaluationRequest& request) {
  EvaluationOutcome outcome = evaluate(request);
  if (!outcome.evaluation) throw py::value_error(outcome.problem->message);
  return std::move(*outcome.evaluation);
}

// The density of G as the command line takes it: above 0 and up to 1e6
// kg/m^3 (a negative one would turn the lightest section into the heaviest).
void check_density(double density) {
  if (const std::optional<EvaluationProblem> p = korvan::check_density(density, std::nullopt, python_words())) {
    throw py::value_error(p->message);
  }
}

}  // namespace korvan::python
