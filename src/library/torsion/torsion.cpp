// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The torsion solver: meshes of the region ever finer where the error of the
// last one is, until the torsion constant settles, and the values of the
// last.
#include "korvan/torsion.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "torsion/mesh.hpp"
#include "torsion/solution.hpp"
#include "torsion/warping.hpp"

namespace korvan {

namespace {

// The first mesh has sides of at most a quarter of the bounding box's
// longer side (thin walls get smaller triangles from the shape bound
// alone), graded towards the sharp corners within a quarter of that.
constexpr double first_size_part = 4;
constexpr double corner_reach_part = 4;
// While the mesh is small, each mesh after it has sizes smaller by sqrt(2)
// everywhere, about twice the triangles: cheap at that size, and a section
// and its mirror image get meshes alike. A mesh that does not grow by half
// again ends no refinement.
constexpr double refinement = std::numbers::sqrt2;
constexpr double uniform_growth = 1.5;
// From this many triangles on, a region whose error sits in a few places
// (many re-entrant corners) would pass the largest mesh long before J
// settles: each mesh then splits only the triangles of the one before that
// carry the largest estimated errors, together half of the estimate, into
// triangles of half their longest side (the triangles around their corners
// too, so that the grading stays smooth). Such a mesh ends the refinement
// only when it has at least a quarter more triangles than the one before: a
// small change of J after a level that split a few triangles may hide a
// large error elsewhere.
constexpr std::size_t local_from = 50'000;
constexpr double chosen_part = 0.5;
constexpr double split = 2;
constexpr double local_growth = 1.25;
// No mesh beyond this many triangles (the mesher gives up a refinement as
// soon as it passes them, outside triangles counted too, which keeps a run
// well below 1 GB): a region that needs more ends with the last mesh below
// it and converged false; one whose first mesh, the coarsest that resolves
// its thinnest part, needs more has no values.
constexpr std::size_t largest_mesh = 400'000;

TorsionOutcome no_values(std::string message) { return {std::nullopt, TorsionProblem{std::nullopt, std::move(message)}}; }

const std::string too_thin =
    "the section is too thin for its size: the first mesh that resolves its thinnest part has more than "
    "400000 triangles, the largest the solver makes";
const std::string unsolvable =
    "the warping function's equations cannot be solved on the section's mesh (a part of it too thin or too "
    "small against the whole for double precision)";
const std::string no_memory = "the section's mesh needs more memory than there is";

// The triangles to split: those with the largest errors, in the order of
// their errors (of equal ones the first in the mesh first), until they hold
// the part of the total; every one when the estimate holds nothing.
std::vector<torsion::RegionMesher::Choice> choose(const torsion::QuadraticMesh& mesh,
                                                  const std::vector<double>& errors) {
  double total = 0;
  for (const double e : errors) total += e;
  std::vector<std::size_t> order(errors.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (total > 0) {
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return errors[a] > errors[b] || (errors[a] == errors[b] && a < b); });
  }
  std::vector<torsion::RegionMesher::Choice> chosen;
  double sum = 0;
  for (const std::size_t f : order) {
    if (total > 0 && sum >= chosen_part * total) break;
    sum += errors[f];
    const torsion::Triangle& t = mesh.triangles[f];
    double longest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const SectionPoint a = mesh.nodes[t[i]], b = mesh.nodes[t[(i + 1) % 3]];
      longest = std::max(longest, std::hypot(b.y - a.y, b.z - a.z));
    }
    chosen.push_back({f, longest / split});
  }
  return chosen;
}

// The values, and the finest mesh's corners and triangles into mesh_out
// where it is given; the finest mesh and its field, the stiffness kept,
// into solution_out where that is.
TorsionOutcome solve(const Region& region, double tolerance, TorsionMesh* mesh_out,
                     torsion::TorsionSolution* solution_out = nullptr) {
  if (!std::isfinite(tolerance) || tolerance <= 0) {
    throw std::invalid_argument("region_torsion: the mesh tolerance is not a finite value above 0");
  }
  if (std::optional<RegionProblem> problem = region_problem(region)) {
    std::string message = problem->message;
    return {std::nullopt, TorsionProblem{std::move(problem), std::move(message)}};
  }
  const torsion::Box box = torsion::bounding_box(region);
  const torsion::Corners corners = torsion::sharp_corners(region);
  // The sums are taken about the middle of the box, near every point.
  const SectionPoint middle{(box.low.y + box.high.y) / 2, (box.low.z + box.high.z) / 2};
  const double first_size = std::max(box.high.y - box.low.y, box.high.z - box.low.z) / first_size_part;
  const double reach = first_size / corner_reach_part;

  TorsionProperties properties;
  torsion::RegionMesher mesher(region, first_size, corners.sharp, reach, largest_mesh);
  std::optional<torsion::QuadraticMesh> first = mesher.refine(first_size);
  if (!first || first->triangles.size() > largest_mesh) return no_values(too_thin);
  torsion::QuadraticMesh mesh = std::move(*first);
  const bool keep = solution_out != nullptr;
  std::optional<torsion::WarpingField> first_field = torsion::solve_warping(mesh, middle, keep);
  if (!first_field) return no_values(unsolvable);
  torsion::WarpingField field = std::move(*first_field);
  const double base = std::min(first_size, mesh.longest_side);
  // The change of J at the last level that refined the boundary too.
  std::optional<double> telling_change;
  for (int level = 1;; ++level) {
    const bool everywhere = mesh.triangles.size() < local_from;
    std::optional<torsion::QuadraticMesh> refined =
        everywhere ? mesher.refine(base / std::pow(refinement, level))
                   : mesher.refine_chosen(choose(mesh, torsion::stress_errors(mesh, field)));
    if (!refined || refined->triangles.size() > largest_mesh) break;
    torsion::QuadraticMesh finer = std::move(*refined);
    // One factorisation in memory at a time: the last one is dropped before
    // the next is made (a finer mesh whose equations fail leaves the values
    // of the last without it).
    field.stiffness.reset();
    std::optional<torsion::WarpingField> solved = torsion::solve_warping(finer, middle, keep);
    if (!solved) break;
    torsion::WarpingField finer_field = std::move(*solved);
    const double change = std::abs(finer_field.J - field.J) / std::abs(finer_field.J);
    // A level that split no side of the boundary refined only the inside,
    // where the warping may already be exact: a star whose short edges
    // limit the first meshes keeps J to the last digit there while its
    // corners are still coarse. It does not end the search either.
    const bool boundary_refined = !everywhere || finer.boundary_sides > mesh.boundary_sides;
    const bool grown = static_cast<double>(finer.triangles.size()) >=
                           (everywhere ? uniform_growth : local_growth) * static_cast<double>(mesh.triangles.size()) &&
                       boundary_refined;
    mesh = std::move(finer);
    field = std::move(finer_field);
    if (boundary_refined) telling_change = change;
    properties.converged = grown && change < tolerance;
    if (properties.converged) break;
  }
  // Unconverged, the change reported is the last one that says how far J
  // still moves: a level that refined only the inside may leave J as it was
  // while the boundary is still coarse.
  properties.change = telling_change ? *telling_change : std::numeric_limits<double>::infinity();

  const torsion::Warping warping = torsion::integrate_warping(mesh, field);
  properties.J = field.J;
  if (!corners.reentrant) properties.W_t = field.J / warping.max_stress_factor;
  properties.y_m = warping.shear_centre.y - box.low.y;
  properties.z_m = warping.shear_centre.z - box.low.z;
  properties.I_w = warping.I_w;
  // Where the warping constant is 0 (a circle, a tube), the sums leave
  // rounding noise some 30 orders below J times the size squared; no
  // section of its own has one that small.
  const double size = std::max(box.high.y - box.low.y, box.high.z - box.low.z);
  if (std::abs(properties.I_w) <= 1e-12 * std::abs(field.J) * size * size) properties.I_w = 0;
  properties.elements = mesh.triangles.size();
  properties.nodes = mesh.nodes.size();
  if (mesh_out != nullptr) {
    // The corners are the first nodes.
    std::size_t corners = 0;
    for (const torsion::Triangle& t : mesh.triangles) {
      mesh_out->triangles.push_back({t[0], t[1], t[2]});
      corners = std::max({corners, t[0] + 1, t[1] + 1, t[2] + 1});
    }
    mesh_out->nodes.assign(mesh.nodes.begin(), mesh.nodes.begin() + static_cast<std::ptrdiff_t>(corners));
  }
  if (solution_out != nullptr) {
    solution_out->mesh = std::move(mesh);
    solution_out->field = std::move(field);
    solution_out->box = box;
  }
  return {properties, std::nullopt};
}

}  // namespace

torsion::TorsionSolution torsion::solve_torsion(const Region& region, double tolerance, TorsionMesh* mesh_out) {
  TorsionSolution solution;
  try {
    solution.outcome = solve(region, tolerance, mesh_out, &solution);
  } catch (const std::bad_alloc&) {
    solution = TorsionSolution{};
    solution.outcome = no_values(no_memory);
  }
  return solution;
}

TorsionOutcome region_torsion(const Region& region, double tolerance) {
  try {
    return solve(region, tolerance, nullptr);
  } catch (const std::bad_alloc&) {
    return no_values(no_memory);
  }
}

MeshedTorsion region_torsion_mesh(const Region& region, double tolerance) {
  MeshedTorsion meshed;
  try {
    meshed.outcome = solve(region, tolerance, &meshed.mesh);
  } catch (const std::bad_alloc&) {
    meshed = MeshedTorsion{no_values(no_memory), {}};
  }
  return meshed;
}

TorsionOutcome shape_torsion(const Shape& shape, std::span<const float> dimensions, double tolerance) {
  const std::optional<Region> region = shape_region(shape, dimensions).region;
  if (!region) {
    return {std::nullopt, TorsionProblem{std::nullopt, std::string(shape.name) + ": the dimensions give no section"}};
  }
  TorsionOutcome outcome = region_torsion(*region, tolerance);
  // The solver's own problems name the shape; the region's are worded as
  // they are.
  if (outcome.problem && !outcome.problem->region) {
    outcome.problem->message = std::string(shape.name) + ": " + outcome.problem->message;
  }
  return outcome;
}

}  // namespace korvan
