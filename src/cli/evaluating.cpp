// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/evaluating.hpp"

#include <stdexcept>
#include <string>

#include "cli/messages.hpp"

namespace korvan::cli {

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

EvaluationOutcome evaluated(const EvaluationRequest& request) {
  const bool shear = request.stresses && (request.stresses->forces.V_y != 0 || request.stresses->forces.V_z != 0 ||
                                          request.stresses->forces.M_x != 0);
  if (!request.answers.torsion && !shear) return evaluate(request);
  try {
    return evaluate(request);
  } catch (const std::runtime_error& e) {
    EvaluationOutcome outcome;
    const bool torsion = request.answers.torsion;
    outcome.problem = EvaluationProblem{torsion ? ProblemKind::torsion : ProblemKind::stresses, std::nullopt,
                                        std::string(torsion ? request.words->torsion : request.words->forces) +
                                            ": " + e.what()};
    return outcome;
  }
}

bool reported(const EvaluationOutcome& outcome) {
  if (outcome.evaluation) {
    for (const std::string& w : outcome.evaluation->warnings) report(w);
  }
  if (outcome.problem) report(outcome.problem->message);
  return outcome.evaluation.has_value();
}

}  // namespace korvan::cli
