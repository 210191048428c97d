// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/calculation.hpp"

#include <span>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "korvan/shapes.hpp"

namespace korvan::cli {

// Calculates one shape for the dimensions given and writes the answer in the format asked for: the
// invocation becomes a request, evaluate answers it, and the writer gets the outcome.
int run_calculation(const Invocation& inv, Output& out) {
  const Shape& shape = *inv.shape;
  const std::span<const float> dims = inv.dimensions();
  EvaluationRequest request = invocation_request(inv);
  request.shape = &shape;
  request.dimensions = dims;
  // Cut to the length of dims, so that each typed text stands beside its dimension.
  request.typed = std::span(inv.texts.data(), dims.size());
  const EvaluationOutcome outcome = evaluate(request);
  if (!reported(outcome)) return 2;
  const Evaluation& e = *outcome.evaluation;
  // What was not calculated goes to the writer as null. The pointers lead into outcome, which
  // outlives the call.
  make_writer(inv, out)->calculation({shape, dims, e.results, e.properties ? &*e.properties : nullptr,
                                      e.torsion ? &*e.torsion : nullptr, inv.density,
                                      e.torsion ? &e.torsion_mesh : nullptr, e.stresses ? &*e.stresses : nullptr});
  return 0;
}

}  // namespace korvan::cli
