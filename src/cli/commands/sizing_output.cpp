// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/sizing_output.hpp"

#include <algorithm>
#include <vector>

#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"

namespace korvan::cli {

// Turns parsed options into a sizing request, runs the search and passes the answer to the format
// writer. One path sizes a single dimension of a shape, the other searches a series of rolled
// sections; both report the search's message and return 2 unless its status is found, so the
// writer sees only real answers. sizing_request takes density, dimensions and requirements apart
// from the options, so a caller can vary them while the step and bounds stay the same.
SizingRequest sizing_request(const SizingOptions& options, double density, std::span<const float> dimensions,
                             std::vector<Requirement> requirements) {
  SizingRequest request;
  request.density = density;
  request.dimensions.assign(dimensions.begin(), dimensions.end());
  request.size = std::string(options.size);
  request.requirements = std::move(requirements);
  request.step = options.step;
  request.low = options.low;
  request.high = options.high;
  return request;
}

std::string_view rolled_unit(std::string_view key) noexcept {
  for (const PropertyInfo& info : property_infos()) {
    if (info.key == key) return info.unit;
  }
  // Searched second, so a key present in both tables would get the unit of the property table.
  for (const TorsionInfo& info : torsion_infos()) {
    if (info.key == key) return info.unit;
  }
  return "mm";  // the dimensions h, b, tw, tf, r, r2
}

int run_size(const Invocation& inv, Output& out) {
  const Shape& shape = *inv.shape;
  const SizingOptions& options = inv.sizing;
  const SizingResult r = size_dimension(shape, sizing_request(options, inv.density, inv.dimensions(), options.requirements));
  if (r.status != SizingStatus::found) {
    report(r.message);
    return 2;
  }
  // The answer's results computed again for its dimensions, as a
  // calculation writes them, and the properties of its outline (after the
  // results among the evaluator's keys).
  const ResultValues results = compute(shape, r.dimensions);
  const ShapeKeysEvaluator keys(shape, inv.density);
  std::vector<float> values(keys.key_count());
  keys.evaluate(r.dimensions, values);
  // For a shape with 4 results the properties start at values[4]. The span points into values,
  // which must stay alive until the writer is done.
  const std::span<const float> properties = std::span<const float>(values).subspan(shape.results.size());
  make_writer(inv, out)->sized_section(
      {shape, options.size, options.requirements, r.dimensions, results, properties, r.message});
  return 0;
}

int run_series(const Invocation& inv, Output& out) {
  SeriesRequest request;
  request.series = inv.sizing.series;
  request.requirements = inv.sizing.requirements;
  request.all = inv.sizing.all;
  request.density = inv.density;
  const SeriesResult r = size_from_series(request);
  if (r.status != SizingStatus::found) {
    report(r.message);
    return 2;
  }
  make_writer(inv, out)->series({r.sections, request.requirements, inv.sizing.all, r.message});
  return 0;
}

}  // namespace korvan::cli
