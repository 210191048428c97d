// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/evaluation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "korvan/number_text.hpp"
#include "korvan/single_range.hpp"
#include "stress/prepared.hpp"

namespace korvan {

namespace {

// The densities and mesh tolerances korvan takes (the solver itself takes
// any finite tolerance above 0), and their rules' words.
constexpr std::string_view density_rule = "a number of kg/m^3 above 0 and up to 1e6, such as 7850";
// Not a number fails both comparisons and so is refused; 1e6 itself is accepted.
constexpr bool is_density(double density) noexcept { return density > 0 && density <= 1e6; }
constexpr std::string_view mesh_tolerance_rule =
    "the relative change of J that ends the refinement, a number above 0 and below 1, such as 1e-5";
// Both ends are excluded, and not a number is refused here too.
constexpr bool is_mesh_tolerance(double tolerance) noexcept { return tolerance > 0 && tolerance < 1; }

// The caller may give a function that prepares typed text for its messages; without one the text
// goes in as it is.
std::string shown_text(std::string_view text, const CallerWords& words) {
  return words.shown != nullptr ? words.shown(text) : std::string(text);
}

// "KIND KEY is VALUE, beyond the single-precision range (largest
// 3.4028235e+38)", "..., below the normal single-precision range (smallest
// 1.1754944e-38)", or "..., outside the single-precision range" for not a
// number.
std::string out_of_range_text(std::string_view kind, std::string_view key, float value) {
  std::string text(kind);
  text += ' ';
  text += key;
  text += " is ";
  text += shortest_text(value);
  // Not a number is neither too large nor too small, so it is answered before the two sides of the
  // range are told apart.
  if (std::isnan(value)) return text + ", outside the single-precision range";
  if (single_range(value) == SingleRange::beyond) {
    return text + ", beyond the single-precision range (largest " +
           shortest_text(std::numeric_limits<float>::max()) + ")";
  }
  return text + ", below the normal single-precision range (smallest " +
         shortest_text(std::numeric_limits<float>::min()) + ")";
}

// "d=99.999999 (100 in single precision)": the dimension as typed, and what
// single precision made of it where that is another number.
std::string assignment(std::string_view name, float stored, std::string_view typed, const CallerWords& words) {
  const std::string became = shortest_text(stored);
  std::string text(name);
  text += '=';
  // Without typed text there is nothing to compare, and the stored value is shown alone.
  if (typed.empty()) return text + became;
  text += shown_text(typed, words);
  std::string digits(typed);  // a decimal comma read as the point
  std::replace(digits.begin(), digits.end(), ',', '.');
  // The typed number is compared with the shortest text of the stored one, not with the float
  // itself. A typed 0.1 is stored as a slightly different binary value, but its shortest text is
  // again 0.1, so nothing is added; 99.999999 is stored as 100, and the note appears. A stored
  // value that is not finite has the note in every case.
  if (!std::isfinite(stored) || number_text_value(digits) != number_text_value(became)) {
    text += " (" + became + " in single precision)";
  }
  return text;
}

// The typed texts may be fewer than the dimensions, or none at all. The empty text returned past
// their end makes assignment() show the stored value alone.
std::string_view typed_at(std::span<const std::string_view> typed, std::size_t i) {
  return i < typed.size() ? typed[i] : std::string_view();
}

std::string option_message(std::string_view option, double value, std::optional<std::string_view> typed,
                           std::string_view what,
                           std::string_view rule, const CallerWords& words) {
  std::string text(option);
  text += '=';
  // Without typed text the value is shown through a float, so a double with more digits appears in
  // its shortest single-precision form.
  text += typed ? shown_text(*typed, words) : shortest_text(static_cast<float>(value));
  text += ": the ";
  text += what;
  text += " is ";
  text += rule;
  return text;
}

// The first result not shown as a normal number in the units (beyond the
// range, else below it); nothing when every one is.
std::optional<OutOfRange> results_out_of_range(const Shape& shape, const ResultValues& results, Units units) {
  // The smaller count keeps both the values and the shape's result infos within bounds, as callers
  // use the index found here in both.
  const std::size_t count = std::min(results.count, shape.results.size());
  // No result may be 0, so a 0 counts as below the range.
  const auto never_zero = [](std::size_t) { return false; };
  if (units == Units::mm) {
    // Most sections pass: one look at each value says so (the arrays of the
    // Python module take this path for every element).
    const std::span<const float> values(results.values.data(), count);
    // isnormal is false for 0, subnormal numbers, infinities and not a number, so a section that
    // passes here has nothing for the slower search to find.
    if (std::all_of(values.begin(), values.end(), [](float v) { return std::isnormal(v); })) return std::nullopt;
    return first_out_of_range(values, never_zero);
  }
  // In cm a tiny section's results can fall below the range where their mm
  // did not.
  const ResultValues shown = shown_results(shape, results, units);
  // The search runs on the converted values, so the index is that of a result while the judgement
  // is on the number the reader would see.
  return first_out_of_range(std::span(shown.values.data(), count), never_zero);
}

// The properties as shown in the units, and the first of them not a normal
// number (beyond the range, else below it where it may not be 0).
struct ShownProperties {
  // The converted values are kept beside the finding, so that a message quotes the very number
  // that was judged.
  std::array<float, 32> values{};
  std::optional<OutOfRange> first;
};
ShownProperties properties_out_of_range(const SectionProperties& properties, Units units) {
  const std::span<const PropertyInfo> infos = property_infos();
  ShownProperties shown;
  // The array has room for 32 properties, and the count never goes past it.
  const std::size_t count = std::min(infos.size(), shown.values.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Each info holds a pointer to its member of SectionProperties, so this one loop reads the
    // properties without naming them.
    shown.values[i] = shown_value(properties.*infos[i].value, infos[i].unit, units);
  }
  shown.first = first_out_of_range(std::span(shown.values.data(), count),
                                   [&](std::size_t i) { return infos[i].may_be_zero; });
  return shown;
}

// The properties of the outline, or every one not a number where there is
// none, so that a client writes each of them for every section.
SectionProperties properties_or_nan(const std::optional<Region>& outline, double density) {
  if (outline) return region_properties(*outline, density);
  SectionProperties none;
  // The infos are walked here as well, so a property added to that table is also set to not a
  // number.
  for (const PropertyInfo& info : property_infos()) none.*info.value = std::numeric_limits<double>::quiet_NaN();
  return none;
}

// The evaluation of one request, check by check.
class Evaluator {
 public:
  // The request and its words are held by reference and must outlive the evaluator. The words
  // pointer is followed here, which is why evaluate() refuses a null one first.
  explicit Evaluator(const EvaluationRequest& request) : request_(request), words_(*request.words) {}

  // The density is checked for every request, even one that asks for no properties. evaluate() has
  // made sure that exactly one of shape, region and designation is given, so what is neither of
  // the first two is a designation.
  EvaluationOutcome run() {
    if (std::optional<EvaluationProblem> p = check_density(request_.density, std::nullopt, words_)) return failed(std::move(*p));
    if (request_.shape != nullptr) return shape();
    if (request_.region != nullptr) return region();
    return designation();
  }

 private:
  // A failure carries the problem alone: results, properties and warnings gathered before it are
  // not returned.
  static EvaluationOutcome failed(EvaluationProblem problem) { return {std::nullopt, std::move(problem)}; }

  // The evaluation is moved out, so an evaluator serves one run.
  EvaluationOutcome done() { return {std::move(evaluation_), std::nullopt}; }

  // "; --no-check computes it anyway" after a problem the checks found.
  [[nodiscard]] std::string hint() const {
    // Callers that offer no way round the checks leave the flag off, and the message ends without
    // the advice.
    if (!request_.no_check_hint) return {};
    return "; " + std::string(words_.no_check) + " computes it anyway";
  }

  [[nodiscard]] std::string torsion_prefix() const {
    return words_.torsion.empty() ? std::string() : std::string(words_.torsion) + ": ";
  }

  // "d=1e10: ", the dimension that takes a value out of the range, or
  // nothing for a shape without required dimensions.
  [[nodiscard]] std::pair<std::optional<std::size_t>, std::string> culprit(bool beyond) const {
    // The index goes into the problem and the text in front of its message. Where no dimension is
    // to blame both are empty, and the message begins with the result or property itself.
    const Shape& shape = *request_.shape;
    const std::optional<std::size_t> c = range_culprit(shape, request_.dimensions, beyond);
    if (!c) return {c, {}};
    return {c, assignment(shape.dimensions[*c].name, request_.dimensions[*c], typed_at(request_.typed, *c), words_) +
                   ": "};
  }

  // The order decides which problem is reported when there are several: geometry, the range of the
  // results, the range of the properties, Poisson's ratio and the forces, the mesh tolerance, and
  // last the solver. The first one ends the evaluation.
  EvaluationOutcome shape() {
    const Shape& shape = *request_.shape;
    const std::span<const float> dims = request_.dimensions;
    // The count is tested ahead of all that indexes the dimensions beside the shape's own list. It
    // throws, as a wrong count is an error of the calling code and not of the section described.
    if (dims.size() != shape.dimensions.size()) {
      throw std::invalid_argument("evaluate: " + std::string(shape.name) + " takes " +
                                  std::to_string(shape.dimensions.size()) + " dimensions");
    }
    // The geometry is examined even with the checks off, because the outline and the solver below
    // depend on the answer.
    const std::optional<GeometryProblem> geometry = check_geometry(shape, dims);
    if (request_.check && geometry) {
      return failed({ProblemKind::geometry, geometry->dimension,
                     geometry_message(shape, dims, *geometry, request_.typed, words_) + hint()});
    }
    if (request_.answers.results) {
      evaluation_.results = compute(shape, dims);
      if (request_.check) {
        if (const std::optional<OutOfRange> first =
                results_out_of_range(shape, evaluation_.results, request_.units)) {
          // The value is converted again for the message, so it is quoted in the units asked for
          // and not in those it was computed in.
          const float shown = shown_result(evaluation_.results[first->index], shape.results[first->index].unit,
                                           request_.units);
          auto [dimension, text] = culprit(first->beyond);
          return failed({ProblemKind::result_range, dimension,
                         text + out_of_range_text("the result", shape.results[first->index].key, shown) + hint()});
        }
      }
    }
    const bool stresses = request_.stresses.has_value();
    std::optional<Region> outline;
    // Properties ask for the outline even where a rule is broken, which happens only with the
    // checks off; torsion and stresses want it only where the rules hold. A request for the
    // results alone builds none.
    if (request_.answers.properties || ((request_.answers.torsion || stresses) && !geometry)) {
      outline = shape_region(shape, dims).region;
    }
    if (request_.answers.properties) {
      // With the checks off, a shape without an outline still gets its properties, each of them
      // not a number.
      evaluation_.properties = properties_or_nan(outline, request_.density);
      if (std::optional<EvaluationProblem> p = property_range()) return failed(std::move(*p));
    }
    if (std::optional<EvaluationProblem> p = stress_values_problem()) return failed(std::move(*p));
    if (request_.answers.torsion || stresses) {
      const bool torsion = request_.answers.torsion;
      // When both are asked for, a problem is reported under the torsion, and the forces' word is
      // used only for stresses alone.
      const ProblemKind kind = torsion ? ProblemKind::torsion : ProblemKind::stresses;
      const std::string prefix = torsion ? torsion_prefix() : forces_prefix();
      // The tolerance matters only where a mesh is made: for the torsion, or for stresses with
      // shear. Testing it here puts a bad tolerance before the geometry message that follows.
      if (torsion || shear()) {
        if (std::optional<EvaluationProblem> p = tolerance_problem()) return failed(std::move(*p));
      }
      // The dimensions give a section only where they keep every geometry
      // rule, the checks on or not.
      if (geometry) {
        return failed({kind, geometry->dimension,
                       prefix + geometry_message(shape, dims, *geometry, request_.typed, words_) + "; the " +
                           (torsion ? "torsion is solved" : "stresses are found") + " for a real section only, " +
                           std::string(words_.no_check) + " or not"});
      }
      // Dimensions can keep the listed rules and still give no outline, so this is tested apart
      // from the geometry.
      if (!outline) {
        return failed({kind, std::nullopt,
                       prefix + std::string(shape.name) + ": the dimensions give no section"});
      }
      if (std::optional<EvaluationProblem> p = solved(*outline, shape.name)) return failed(std::move(*p));
    }
    return done();
  }

  EvaluationOutcome region() {
    const Region& region = *request_.region;
    // An invalid region is refused whether the checks are on or off, and without the hint, unlike
    // the dimensions of a shape.
    if (std::optional<RegionProblem> p = region_problem(region)) {
      return failed({ProblemKind::region, std::nullopt, p->message});
    }
    if (request_.answers.properties) {
      evaluation_.properties = region_properties(region, request_.density);
      if (std::optional<EvaluationProblem> p = property_range()) return failed(std::move(*p));
    }
    if (std::optional<EvaluationProblem> p = stress_values_problem()) return failed(std::move(*p));
    // Called without a condition, since solved() returns at once where neither torsion nor
    // stresses are asked for.
    if (std::optional<EvaluationProblem> p = solved(region)) return failed(std::move(*p));
    return done();
  }

  EvaluationOutcome designation() {
    if (std::optional<EvaluationProblem> p = check_designation(request_.designation, words_)) {
      return failed(std::move(*p));
    }
    // The lookup is dereferenced without a test because check_designation() has just found the
    // same designation. The evaluation keeps a pointer to the section, not a copy.
    const RolledSection& section = *find_section(request_.designation);
    evaluation_.section = &section;
    if (request_.answers.properties) {
      // The torsion values that come with the rolled properties go to a member of their own, apart
      // from those solved on a mesh, so an answer can hold both.
      const RolledProperties p = rolled_properties(section, request_.density);
      evaluation_.properties = p.section;
      evaluation_.rolled_torsion = p.torsion;
    }
    if (std::optional<EvaluationProblem> p = stress_values_problem()) return failed(std::move(*p));
    // The condition spares building the region of the section where nothing would be solved on it.
    if (request_.answers.torsion || request_.stresses) {
      if (std::optional<EvaluationProblem> p = solved(section_region(section))) return failed(std::move(*p));
    }
    return done();
  }

  // The first property not shown as a normal number in the units asked for
  // (beyond the range, else below it where it may not be 0); the culprit
  // dimension of a shape before it.
  [[nodiscard]] std::optional<EvaluationProblem> property_range() const {
    // The properties must be set before this is called, as they are dereferenced below. With the
    // checks off any value passes, not a number included.
    if (!request_.check) return std::nullopt;
    const ShownProperties shown = properties_out_of_range(*evaluation_.properties, request_.units);
    if (!shown.first) return std::nullopt;
    const std::optional<OutOfRange>& first = shown.first;
    const PropertyInfo& info = property_infos()[first->index];
    std::optional<std::size_t> dimension;
    std::string text;
    // Only a shape has dimensions to blame; for a region the text stays empty and the message
    // starts with the property.
    if (request_.shape != nullptr) std::tie(dimension, text) = culprit(first->beyond);
    return EvaluationProblem{ProblemKind::property_range, dimension,
                             text + out_of_range_text("the property", info.key, shown.values[first->index]) +
                                 hint()};
  }

  // The mesh tolerance is checked where the torsion is asked for, after
  // the checks of the rest.
  [[nodiscard]] std::optional<EvaluationProblem> tolerance_problem() const {
    return check_mesh_tolerance(request_.mesh_tolerance, std::nullopt, words_);
  }

  [[nodiscard]] static std::string prefixed(std::string_view word, std::string_view message) {
    return word.empty() ? std::string(message) : std::string(word) + ": " + std::string(message);
  }
  // An empty message leaves only the word and its colon, or nothing where the caller has no word
  // for the forces.
  [[nodiscard]] std::string forces_prefix() const { return prefixed(words_.forces, ""); }

  // Whether the stresses asked for have shear: the section is meshed.
  [[nodiscard]] bool shear() const { return request_.stresses && stress::has_shear(request_.stresses->forces); }

  static EvaluationProblem stress_problem(StressProblem problem, std::string_view word) {
    // The prefixed message is a new string made before the problem is moved into the result, so
    // the stress problem kept there still has its own message without the caller's word.
    std::string message = prefixed(word, problem.message);
    return {ProblemKind::stresses, std::nullopt, std::move(message), std::move(problem)};
  }

  // Poisson's ratio where the torsion or the stresses are asked for, then
  // the forces of the stresses.
  [[nodiscard]] std::optional<EvaluationProblem> stress_values_problem() const {
    // Poisson's ratio is tested for the torsion alone as well, since it is passed on when the
    // section is prepared. The forces are looked at only where stresses are asked for.
    if (!request_.stresses && !request_.answers.torsion) return std::nullopt;
    if (std::optional<StressProblem> p = stress::poisson_problem(request_.poisson)) {
      return stress_problem(std::move(*p), words_.poisson);
    }
    if (!request_.stresses) return std::nullopt;
    if (std::optional<StressProblem> p = stress::force_problem(request_.stresses->forces)) {
      return stress_problem(std::move(*p), words_.forces);
    }
    return std::nullopt;
  }

  // The torsion values and the stresses of a region that is a section,
  // where they are asked for, on one mesh; or why there are none. The
  // solver's own problems (a wall too thin for the mesh) name the shape,
  // where there is one.
  std::optional<EvaluationProblem> solved(const Region& region, std::string_view name = {}) {
    const bool torsion = request_.answers.torsion;
    const bool stresses = request_.stresses.has_value();
    if (!torsion && !stresses) return std::nullopt;
    // Stresses without shear need no mesh, so they skip the tolerance and the messages about
    // torsion further down.
    const bool meshed = torsion || shear();
    if (meshed) {
      // Regions and designations come here with the tolerance not yet tested. For a shape this
      // repeats a test already passed.
      if (std::optional<EvaluationProblem> p = tolerance_problem()) return p;
    }
    const double poisson = request_.poisson;
    const std::string prefix = torsion ? torsion_prefix() : forces_prefix();
    std::shared_ptr<const StressSection> section;
    // A section prepared earlier is used again only if the stresses are asked for, no mesh has to
    // be handed back, and it was prepared for shear where this request needs a mesh. It is not
    // compared with the region, Poisson's ratio or the tolerance, so the caller must pass one that
    // belongs to them.
    if (stresses && request_.stresses->prepared && !request_.answers.torsion_mesh &&
        (!meshed || request_.stresses->prepared->shear())) {
      section = request_.stresses->prepared;
    } else {
      // The mesh is written straight into the evaluation, and only on request; a null pointer
      // stands for not wanted.
      TorsionMesh* mesh_out = request_.answers.torsion_mesh ? &evaluation_.torsion_mesh : nullptr;
      stress::Prepared prepared;
      try {
        prepared = stress::prepare(region, meshed, poisson, request_.mesh_tolerance, mesh_out);
      } catch (const std::runtime_error& e) {
        prepared.torsion = TorsionOutcome{std::nullopt, TorsionProblem{std::nullopt, e.what()}};
      }
      if (meshed && !prepared.torsion.properties) {
        std::string message = prepared.torsion.problem ? prepared.torsion.problem->message : std::string("no section");
        // The shape's name goes in front unless the problem is about the region itself. A region
        // or designation passes no name, so its message stays as the solver gave it.
        if (!name.empty() && !(prepared.torsion.problem && prepared.torsion.problem->region)) {
          message = std::string(name) + ": " + message;
        }
        return EvaluationProblem{torsion ? ProblemKind::torsion : ProblemKind::stresses, std::nullopt,
                                 prefix + message};
      }
      // A mesh that stopped short of the tolerance still gives an answer: the values are returned
      // with a warning that tells how far J was from settling. A change that is not finite has no
      // number to show and gets words of its own.
      if (meshed && !prepared.torsion.properties->converged) {
        const TorsionProperties& t = *prepared.torsion.properties;
        const std::string changing = std::isfinite(t.change)
                                         ? "with J still changing by " + shortest_text(static_cast<float>(t.change))
                                         : "before a refinement of its boundary showed how much J still changes";
        evaluation_.warnings.push_back(prefix + "the mesh reached its largest size, " + std::to_string(t.elements) +
                                       " elements, " + changing + " (" + std::string(words_.mesh_tolerance) + "=" +
                                       shortest_text(static_cast<float>(request_.mesh_tolerance)) +
                                       "); the values are those of that mesh");
      }
      // Held by a shared pointer to const, so the solved section can go on living in the
      // evaluation after this call.
      section = std::make_shared<const StressSection>(std::move(*prepared.section));
    }
    // A prepared section and a new one are read in the same way from here on.
    if (torsion) evaluation_.torsion = section->torsion();
    if (stresses) {
      StressOutcome outcome = section->stresses(request_.stresses->forces, request_.stresses->at);
      if (!outcome.stresses) {
        // The fault tells whether the point or the forces are to blame, and so which of the
        // caller's words leads the message. It is read before the problem is moved away in the
        // next step.
        const std::string_view word =
            outcome.problem->fault == StressFault::point ? words_.at : words_.forces;
        return stress_problem(std::move(*outcome.problem), word);
      }
      evaluation_.stresses = std::move(outcome.stresses);
      // The section is returned with its stresses. It has the type that a request takes as
      // prepared, so more forces on the same section can be evaluated without solving it again. It
      // is moved last, after its final use here.
      evaluation_.stress_section = std::move(section);
    }
    return std::nullopt;
  }

  const EvaluationRequest& request_;
  const CallerWords& words_;
  Evaluation evaluation_;
};

}  // namespace

// A caller that still has the text as typed passes it, to be quoted in the message; run() passes
// none, and the number itself is shown.
std::optional<EvaluationProblem> check_density(double density, std::optional<std::string_view> typed,
                                               const CallerWords& words) {
  if (is_density(density)) return std::nullopt;
  return EvaluationProblem{ProblemKind::option_value, std::nullopt,
                           option_message(words.density, density, typed, "density", density_rule, words)};
}

std::optional<EvaluationProblem> check_mesh_tolerance(double tolerance, std::optional<std::string_view> typed,
                                                      const CallerWords& words) {
  if (is_mesh_tolerance(tolerance)) return std::nullopt;
  return EvaluationProblem{ProblemKind::option_value, std::nullopt,
                           option_message(words.mesh_tolerance, tolerance, typed, "tolerance", mesh_tolerance_rule,
                                          words)};
}

std::optional<EvaluationProblem> check_designation(std::string_view designation, const CallerWords& words) {
  if (find_section(designation) != nullptr) return std::nullopt;
  std::string text = "unknown section \"" + shown_text(designation, words) + "\"";
  // The list of neighbours may be empty; the message then goes from the unknown name straight to
  // the parenthesis.
  const std::vector<const RolledSection*> nearest = nearest_sections(designation);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    text += i == 0 ? "; the nearest: " : ", ";
    text += nearest[i]->designation;
  }
  text += " (";
  // The caller's own hint is used only when there is no neighbour to offer and the hint is not
  // empty. Otherwise the reader is sent to the catalogue.
  if (nearest.empty() && !words.no_nearest_hint.empty()) {
    text += words.no_nearest_hint;
  } else {
    text += words.catalogue;
    text += " lists the sections";
  }
  text += ')';
  return EvaluationProblem{ProblemKind::unknown_designation, std::nullopt, std::move(text)};
}

// The counterpart of describe_geometry_problem() for callers that have the typed text: the same
// wording, but each value is quoted as it was typed, with a note where single precision changed
// it.
std::string geometry_message(const Shape& shape, std::span<const float> dimensions, const GeometryProblem& problem,
                             std::span<const std::string_view> typed, const CallerWords& words) {
  const auto named = [&](std::size_t i) {
    // An index past the dimensions is shown as 0, and one past the typed texts as the stored
    // value.
    return assignment(shape.dimensions[i].name, i < dimensions.size() ? dimensions[i] : 0.0F, typed_at(typed, i),
                      words);
  };
  if (problem.dimension) {
    const DimensionInfo& d = shape.dimensions[*problem.dimension];
    return named(*problem.dimension) + ": " + std::string(d.name) + " must be " + std::string(dimension_rule(d));
  }
  // With neither a dimension nor a rule there is nothing typed to quote, so the plain description
  // answers.
  if (problem.rule == nullptr) return describe_geometry_problem(shape, dimensions, problem);
  std::string text;
  for (const std::string_view name : problem.rule->dimensions) {
    // An empty name, or one the shape does not have, is left out of the list.
    const std::optional<std::size_t> i = name.empty() ? std::nullopt : shape.dimension_index(name);
    if (!i) continue;
    if (!text.empty()) text += ", ";
    text += named(*i);
  }
  return text + ": " + std::string(problem.rule->meaning) + " (" + std::string(problem.rule->formula) + ")";
}

bool properties_pass(const Shape& shape, std::span<const float> dimensions, bool check, double density,
                     SectionProperties& properties) {
  // On this return the properties are left as they were. After it they are overwritten, even when
  // the range test below then answers false.
  if (check && check_geometry(shape, dimensions)) return false;
  properties = properties_or_nan(shape_region(shape, dimensions).region, density);
  // The range is judged in mm whatever the caller will show. With the checks off the answer is
  // always true, and the properties may then be not a number.
  return !check || !properties_out_of_range(properties, Units::mm).first;
}

EvaluationOutcome evaluate(const EvaluationRequest& request) {
  if (request.words == nullptr) throw std::invalid_argument("evaluate: the request has no caller's words");
  // An empty designation counts as none given. Both no thing and more than one throw, so run() can
  // pick by the first pointer that is set.
  const int things = static_cast<int>(request.shape != nullptr) + static_cast<int>(request.region != nullptr) +
                     static_cast<int>(!request.designation.empty());
  if (things != 1) throw std::invalid_argument("evaluate: a request is of one shape, designation or region");
  return Evaluator(request).run();
}

}  // namespace korvan
