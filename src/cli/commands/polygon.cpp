// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/polygon.hpp"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "cli/commands/polygon_reader.hpp"
#include "cli/evaluating.hpp"
#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "cli/tables/progress.hpp"
#include "cli/tables/table_file.hpp"

namespace korvan::cli {

// Reads a table of corners, makes a region of its rings and writes the region's properties, with
// torsion and stresses where they were calculated. Reading and checking share one fault, and
// either of them failing leaves the region empty, so both are reported in one place. After that
// the region takes the way of a calculation: a request, evaluate, and the writer.
int run_polygon(const Invocation& inv, Output& out) {
  std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  FdSource source(file->fd());
  TableReader reader(source, inv.delimiter);
  PolygonFault fault;
  std::optional<Region> region;
  if (const std::optional<PolygonTable> table = read_polygon(reader, inv.decimal_comma, fault)) {
    // Shown only where standard error is a terminal, so that a redirected one gets no progress in
    // it.
    Progress progress(!inv.quiet && ::isatty(STDERR_FILENO) == 1);
    region = polygon_region(*table, fault, [&](double done) { progress.share("looking for the first crossing", done); });
  }
  if (!region) {
    // A read error comes first because it sets no line or message; its reason is in errno.
    if (fault.read_error) {
      report(read_error(file->name(), errno));
    } else if (fault.line == 0) {
      report(file->name() + ": " + fault.message);
    } else {
      report(file->name() + ":" + std::to_string(fault.line) + ": " + fault.message);
    }
    return 2;
  }
  EvaluationRequest request = invocation_request(inv);
  request.region = &*region;
  // The results belong to a shape, and a region has none; its properties are always asked for,
  // which is why they are dereferenced below.
  request.answers.results = false;
  request.answers.properties = true;
  const EvaluationOutcome outcome = evaluate(request);
  // Caught before reported() so that the message names the file.
  if (outcome.problem && outcome.problem->kind == ProblemKind::property_range) {
    report(file->name() + ": " + outcome.problem->message);
    return 2;
  }
  if (!reported(outcome)) {
    // Only a failed torsion goes on from here; any other problem leaves nothing to write.
    if (!outcome.problem || outcome.problem->kind != ProblemKind::torsion) return 2;
    // A torsion that fails (a section too thin for the mesh) loses none of
    // the properties: they are written without it, and the exit status says
    // that it failed.
    request.answers.torsion = false;
    request.answers.torsion_mesh = false;
    const EvaluationOutcome properties = evaluate(request);
    if (!reported(properties)) return 2;
    make_writer(inv, out)->polygon({*region, *properties.evaluation->properties, nullptr, nullptr, inv.density});
    return 2;
  }
  const Evaluation& e = *outcome.evaluation;
  make_writer(inv, out)->polygon({*region, *e.properties, e.torsion ? &*e.torsion : nullptr,
                                  e.torsion ? &e.torsion_mesh : nullptr, inv.density,
                                  e.stresses ? &*e.stresses : nullptr});
  return 0;
}

}  // namespace korvan::cli
