// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/rolled_sections.hpp"

#include <memory>

#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "korvan/catalogue.hpp"

namespace korvan::cli {


// Evaluates the one rolled section an invocation names, or lists the tabulated ones, and hands the
// values to the format writer that make_writer picks. The numbers are settled here and their
// layout is left to the writer.
int write_section(Output& out, const Invocation& inv) {
  const RolledSection& section = *inv.section;
  EvaluationRequest request = invocation_request(inv);
  request.designation = section.designation;
  request.answers.results = false;
  request.answers.properties = true;
  const EvaluationOutcome outcome = evaluate(request);
  if (!reported(outcome)) return 2;
  const Evaluation& e = *outcome.evaluation;
  const RolledProperties p{*e.properties, *e.rolled_torsion};
  // A null pointer tells the writer that torsion or stresses were not evaluated, so their part is
  // left out.
  make_writer(inv, out)->rolled_section(
      {section, p, e.torsion ? &*e.torsion : nullptr, e.torsion ? &e.torsion_mesh : nullptr, inv.density,
       e.stresses ? &*e.stresses : nullptr});
  return 0;
}

void write_catalogue(Output& out, const Invocation& inv) {
  make_writer(inv, out)->catalogue(inv.series ? catalogue(*inv.series) : catalogue());
}

}  // namespace korvan::cli
