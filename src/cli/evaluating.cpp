// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/evaluating.hpp"

#include <string>

#include "cli/messages.hpp"

namespace korvan::cli {

// Joins the command line to the evaluator by filling a request from the parsed options and
// reporting what comes back. invocation_request leaves open what is calculated, so the caller sets
// that before evaluate, and reported then tells whether there is an evaluation to read. The words
// are one static object because a request keeps only their address.
const CallerWords& cli_words() noexcept {
  static const CallerWords words{"--no-check", "--torsion", "--density", "--mesh-tolerance", "korvan --catalogue",
                                 {},           &shown,      "--forces",  "--poisson",        "--at"};
  return words;
}

EvaluationRequest invocation_request(const Invocation& invocation) {
  EvaluationRequest request;
  request.answers.properties = invocation.properties;
  request.answers.torsion = invocation.torsion;
  request.answers.torsion_mesh = invocation.torsion && invocation.format == Format::svg;
  request.density = invocation.density;
  request.mesh_tolerance = invocation.mesh_tolerance;
  request.units = invocation.units;
  request.check = invocation.check;
  request.poisson = invocation.poisson;
  if (invocation.forces) request.stresses = StressRequest{*invocation.forces, invocation.at, nullptr};
  request.words = &cli_words();
  return request;
}

bool reported(const EvaluationOutcome& outcome) {
  // The two tests are independent: an outcome with both an evaluation and a problem prints its
  // warnings, then the problem, and still returns true.
  if (outcome.evaluation) {
    for (const std::string& w : outcome.evaluation->warnings) report(w);
  }
  if (outcome.problem) report(outcome.problem->message);
  return outcome.evaluation.has_value();
}

}  // namespace korvan::cli
