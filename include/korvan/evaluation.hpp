// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// One checked evaluation of a section, as every client of the library gives
// it: a shape by its dimensions, a rolled section by its designation, or a
// region; its results, properties and torsion values, each checked against
// the rules (the dimensions' geometry, the single-precision range of what is
// shown) unless the checks are off; and the one problem that stops it, in
// the words of the caller's options.
//
// The order of the checks is fixed: the density, the designation or the
// region, the geometry, the results' range, the properties' range, then
// Poisson's ratio and the stresses' forces, then for the torsion the mesh
// tolerance and a real section, then for the stresses a real section (the
// mesh tolerance and the solver where there is shear) and the points. The
// first that fails is the problem.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace korvan {

// ---------------------------------------------------------------------------
// Units

// The units values are shown in: mm as computed, or cm as the steel tables
// print them (cm, cm^2, cm^3, cm^4, cm^6; kg/m and deg stay).
enum class Units { mm, cm };

// A unit as shown ("mm^4"; with cm "cm^4"; "kg/m" and "deg" as they are).
[[nodiscard]] std::string shown_unit(std::string_view unit, Units units);
// A value of that unit [mm^N] in the units asked for, rounded once to single
// precision.
[[nodiscard]] float shown_value(double value, std::string_view unit, Units units);
// A shape's result (already in single precision): itself in mm, otherwise
// converted and rounded again.
[[nodiscard]] float shown_result(float value, std::string_view unit, Units units);
// Every result of the shape so.
[[nodiscard]] ResultValues shown_results(const Shape& shape, const ResultValues& results, Units units);

// ---------------------------------------------------------------------------
// The caller's words

// How the caller names what gets past a problem, for the messages' hints:
// the command line's options or the Python module's arguments.
struct CallerWords {
  std::string_view no_check;        // "--no-check", "check=False"
  std::string_view torsion;         // what asks for the torsion, "--torsion"; empty: no prefix
  std::string_view density;         // "--density", "density"
  std::string_view mesh_tolerance;  // "--mesh-tolerance", "tolerance"
  std::string_view catalogue;       // what lists the rolled sections, "korvan --catalogue"
  // Where no rolled section is near an unknown designation: the hint in
  // parentheses; empty: "CATALOGUE lists the sections".
  std::string_view no_nearest_hint;
  // A text as typed as messages show it (one line, cut to a length);
  // nullptr: as it is.
  std::string (*shown)(std::string_view text) = nullptr;
  // What gives the forces, Poisson's ratio and the points of the stresses:
  // "--forces", "--poisson", "--at"; an empty one: no prefix.
  std::string_view forces = {};
  std::string_view poisson = {};
  std::string_view at = {};
};

// ---------------------------------------------------------------------------
// Problems

enum class ProblemKind {
  option_value,         // a density or a mesh tolerance korvan does not take
  unknown_designation,  // no rolled section of that designation
  region,               // a region that is no section
  geometry,             // dimensions that break a geometry rule
  result_range,         // a result outside the normal single-precision range
  property_range,       // a property outside it
  torsion,              // no torsion values: no real section, or the solver found none
  stresses,             // no stresses: a force, Poisson's ratio or a point korvan does not take, no real section
};

struct EvaluationProblem {
  ProblemKind kind = ProblemKind::geometry;
  // The dimension at fault, where there is one (in the shape's order).
  std::optional<std::size_t> dimension;
  // One line in English, without the caller's prefix ("korvan: ").
  std::string message;
  // With ProblemKind::stresses where a force, Poisson's ratio or a point is
  // at fault: which (korvan/stress.hpp).
  std::optional<StressProblem> stress = std::nullopt;
};

// "--density=-1: the density is a number of kg/m^3 above 0 and up to 1e6,
// such as 7850"; nothing for a density korvan takes. typed: the value as
// typed (an empty text too), or nothing for the value's shortest text.
[[nodiscard]] std::optional<EvaluationProblem> check_density(double density, std::optional<std::string_view> typed,
                                                             const CallerWords& words);
// The same for the mesh tolerance: above 0 and below 1.
[[nodiscard]] std::optional<EvaluationProblem> check_mesh_tolerance(double tolerance,
                                                                    std::optional<std::string_view> typed,
                                                                    const CallerWords& words);
// Nothing for a designation find_section knows; otherwise 'unknown section
// "IPE210"; the nearest: IPE 200, IPE 220 (korvan --catalogue lists the
// sections)', or without near sections 'unknown section "X" (HINT)'.
[[nodiscard]] std::optional<EvaluationProblem> check_designation(std::string_view designation,
                                                                 const CallerWords& words);

// The message of a geometry problem as describe_geometry_problem words it,
// but naming each dimension as typed and, where single precision made
// another number of it, what it became: "d=-0: d must be ...", "d=1e39 (inf
// in single precision): ...". typed holds the texts in the shape's order (a
// decimal comma may stand for the point); an empty or missing one is named
// by its shortest text.
[[nodiscard]] std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                                           const GeometryProblem& problem,
                                           std::span<const std::string_view> typed, const CallerWords& words);

// ---------------------------------------------------------------------------
// The evaluation

struct Answers {
  bool results = true;        // a shape's results (checked for their range)
  bool properties = false;    // the outline's properties (a rolled section's with its torsion constants)
  bool torsion = false;       // the finite-element torsion values
  bool torsion_mesh = false;  // with them, the mesh they come from (for a drawing)
};

// The stresses asked for: the forces, and the points [mm, in the frame of
// y_s and z_s] where they are wanted.
struct StressRequest {
  InternalForces forces;
  std::span<const SectionPoint> at;
  // A section made ready before for the same section, Poisson's ratio and
  // mesh tolerance (Evaluation::stress_section of an earlier request): its
  // mesh, and with answers.torsion its torsion values, serve again where it
  // was meshed or this request has no shear (otherwise a new one is made).
  std::shared_ptr<const StressSection> prepared;
};

struct EvaluationRequest {
  // What: a shape and its dimensions (in its order), a designation, or a
  // region; exactly one of shape, designation (not empty) and region.
  const Shape* shape = nullptr;
  std::span<const float> dimensions;
  std::span<const std::string_view> typed;  // the dimensions as typed, for the messages
  std::string_view designation;
  const Region* region = nullptr;

  Answers answers;
  double density = steel_density;                  // [kg/m^3], for G
  double mesh_tolerance = default_mesh_tolerance;  // the relative change of J that ends the refinement
  Units units = Units::mm;  // the units the ranges are checked in
  bool check = true;        // false: no geometry or range checks (the torsion needs a real section still)
  // The stresses under internal forces, where given.
  std::optional<StressRequest> stresses;
  // Poisson's ratio of the shear forces' stresses and of the shear areas
  // (0 <= nu < 0.5), checked where the stresses or the torsion are asked for.
  double poisson = default_poisson;

  const CallerWords* words = nullptr;  // required
  // Whether a problem the checks find says "; NO-CHECK computes it anyway"
  // (false: a table's row, a call that cannot turn the checks off).
  bool no_check_hint = true;
};

struct Evaluation {
  ResultValues results;                         // a shape's, with answers.results
  std::optional<SectionProperties> properties;  // with answers.properties; a shape's are
                                                // not a number where it has no outline
  const RolledSection* section = nullptr;       // a designation's section
  std::optional<TorsionConstants> rolled_torsion;  // its steel tables' constants, with answers.properties
  std::optional<TorsionProperties> torsion;     // with answers.torsion, the shear areas with it
  std::optional<Stresses> stresses;             // with a stress request
  // The section they come from, for the next request of the same section.
  std::shared_ptr<const StressSection> stress_section;
  TorsionMesh torsion_mesh;                     // with answers.torsion_mesh
  // What the caller should say without stopping: "--torsion: the mesh
  // reached its largest size, ...".
  std::vector<std::string> warnings;
};

// Either the evaluation or the problem.
struct EvaluationOutcome {
  std::optional<Evaluation> evaluation;
  std::optional<EvaluationProblem> problem;  // set exactly when evaluation is not
};

// The evaluation of a request; std::invalid_argument where the request is
// broken (no words, not exactly one thing to evaluate, dimensions that are
// not the shape's). Whatever stops the torsion solver (a section too thin
// for the largest mesh, equations without a solution, too little memory) is
// a torsion problem, never an exception.
[[nodiscard]] EvaluationOutcome evaluate(const EvaluationRequest& request);

// The checks of evaluate() for many sections of one shape, without its
// messages: whether a request of the results alone (results_pass) or of the
// properties alone (properties_pass), in mm, passes, with its values; where
// one does not, evaluate() of that request finds the problem and says why.
// (A check with values, not an outcome: an array's loop takes it for every
// element, and results_pass is here whole so that the loop inlines it. A
// result is in the range exactly when it is a normal number.)
[[nodiscard]] inline bool results_pass(const Shape& shape, std::span<const float> dimensions, bool check,
                                       ResultValues& results) {
  if (check && check_geometry(shape, dimensions)) return false;
  results = compute(shape, dimensions);
  if (!check) return true;
  const std::size_t count = std::min(results.count, shape.results.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (!std::isnormal(results.values[k])) return false;
  }
  return true;
}
[[nodiscard]] bool properties_pass(const Shape& shape, std::span<const float> dimensions, bool check,
                                   double density, SectionProperties& properties);

}  // namespace korvan
