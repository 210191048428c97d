// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The search for the smallest grid value: the grid and its narrowing by the
// geometry rules, then bisection where the requirements' keys grow steadily
// and a scan from there on.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/sizing.hpp"
#include "shortfall.hpp"

namespace korvan {

namespace {

// The shortest text that reads back to the same value.
template <typename T>
std::string number(T value) {
  char digits[40];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  return {digits, r.ptr};
}

std::string assignment(std::string_view name, float value) {
  return std::string(name) + "=" + number(value);
}

// The grid LO + k*step for k = first..last (first and last after the
// geometry rules; k counts from LO).
struct Grid {
  double low = 0;
  double step = 1;
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  [[nodiscard]] double value(std::uint64_t k) const noexcept {
    return low + static_cast<double>(k) * step;
  }
  // The single-precision dimension of grid value k.
  [[nodiscard]] float dimension(std::uint64_t k) const noexcept { return to_single_half_away(value(k)); }
};

// Where a requirement holds, by how its key grows with the sized dimension.
enum class Side {
  upper,  // from some grid value on: a rising key >=, a falling key <=
  lower,  // up to some grid value: a rising key <=, a falling key >=
  any,    // the key may rise and fall: only a scan tells
};

struct Check {
  const Requirement* requirement;
  std::size_t key;
  Side side;
  double tolerance;  // the key's wobble (KeyGrowth)

  [[nodiscard]] bool holds(std::span<const float> values) const noexcept {
    return requirement->holds(values[key]);
  }
  // Whether the value misses by more than the wobble of a steadily growing
  // key: then it misses at every grid value before this one (side upper) or
  // after it (side lower) too.
  [[nodiscard]] bool misses_clearly(std::span<const float> values) const noexcept {
    const double f = values[key];
    const double wobble = tolerance * std::fabs(f);
    const double limit = requirement->value;
    return requirement->relation == Relation::at_least ? f + wobble < limit : f - wobble > limit;
  }
  [[nodiscard]] double shortfall(std::span<const float> values) const noexcept {
    return sizing_detail::shortfall(*requirement, values[key]);
  }
};

class Search {
 public:
  Search(const SizingRequest& request, const KeyEvaluator& evaluator,
         std::size_t sized, std::vector<Check> checks, Grid grid)
      : request_(request), evaluator_(evaluator), sized_(sized),
        checks_(std::move(checks)), grid_(grid), dims_(request.dimensions),
        scan_(evaluator.key_count()) {}

  SizingResult run();

 private:
  // The values at grid value k: kept for the bisection's points, computed
  // into one buffer for the scan's.
  std::span<const float> at(std::uint64_t k, bool keep);
  [[nodiscard]] bool upper_misses_clearly(std::span<const float> v) const noexcept;
  [[nodiscard]] bool lower_misses_clearly(std::span<const float> v) const noexcept;
  [[nodiscard]] bool all_hold(std::span<const float> v) const noexcept;
  void consider(std::uint64_t k, std::span<const float> v);
  SizingResult finish(SizingStatus status, std::uint64_t k, std::span<const float> v);
  SizingResult no_answer();
  [[nodiscard]] std::string range_text() const;

  const SizingRequest& request_;
  const KeyEvaluator& evaluator_;
  std::size_t sized_;
  std::vector<Check> checks_;
  Grid grid_;
  std::vector<float> dims_;
  std::vector<std::pair<std::uint64_t, std::vector<float>>> kept_;
  std::vector<float> scan_;
  std::uint64_t calculations_ = 0;
  // The best grid value so far: the smallest largest shortfall.
  std::optional<std::uint64_t> best_;
  double best_shortfall_ = 0;
  std::size_t best_failing_ = 0;
  std::vector<float> best_values_;
};

std::span<const float> Search::at(std::uint64_t k, bool keep) {
  for (const auto& [index, values] : kept_) {
    if (index == k) return values;
  }
  dims_[sized_] = grid_.dimension(k);
  ++calculations_;
  if (!keep) {
    evaluator_.evaluate(dims_, scan_);
    return scan_;
  }
  std::vector<float> values(evaluator_.key_count());
  evaluator_.evaluate(dims_, values);
  kept_.emplace_back(k, std::move(values));
  return kept_.back().second;
}

bool Search::upper_misses_clearly(std::span<const float> v) const noexcept {
  for (const Check& c : checks_) {
    if (c.side == Side::upper && c.misses_clearly(v)) return true;
  }
  return false;
}

bool Search::lower_misses_clearly(std::span<const float> v) const noexcept {
  for (const Check& c : checks_) {
    if (c.side == Side::lower && c.misses_clearly(v)) return true;
  }
  return false;
}

bool Search::all_hold(std::span<const float> v) const noexcept {
  for (const Check& c : checks_) {
    if (!c.holds(v)) return false;
  }
  return true;
}

void Search::consider(std::uint64_t k, std::span<const float> v) {
  double worst = 0;
  std::size_t failing = 0;
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const double s = checks_[i].shortfall(v);
    if (s > worst) {
      worst = s;
      failing = i;
    }
  }
  const bool better = !best_ || worst < best_shortfall_ || (worst == best_shortfall_ && k < *best_);
  if (!better) return;
  best_ = k;
  best_shortfall_ = worst;
  best_failing_ = failing;
  best_values_.assign(v.begin(), v.end());
}

std::string Search::range_text() const {
  const std::string name = request_.size;
  return name + " from " + number(grid_.dimension(grid_.first)) + " to " +
         number(grid_.dimension(grid_.last)) + " (step " + number(grid_.step) + ")";
}

SizingResult Search::finish(SizingStatus status, std::uint64_t k, std::span<const float> v) {
  SizingResult r;
  r.status = status;
  r.value = grid_.dimension(k);
  r.grid_value = grid_.value(k);
  r.grid_index = k;
  r.dimensions = request_.dimensions;
  r.dimensions[sized_] = *r.value;
  r.values.assign(v.begin(), v.end());
  for (std::size_t i = 0; i < evaluator_.key_count(); ++i) r.keys.push_back(evaluator_.key(i));
  r.first = grid_.dimension(grid_.first);
  r.last = grid_.dimension(grid_.last);
  r.grid_values = grid_.last - grid_.first + 1;
  r.calculations = calculations_;
  for (const Check& c : checks_) r.scanned = r.scanned || c.side == Side::any;
  return r;
}

SizingResult Search::no_answer() {
  const std::uint64_t k = best_.value_or(grid_.last);
  SizingResult r = finish(SizingStatus::no_answer, k, best_values_);
  r.failing = best_failing_;
  const Check& c = checks_[best_failing_];
  r.message = "no value of " + range_text() + " meets every requirement; the best, " +
              assignment(request_.size, *r.value) + ", fails " + requirement_text(*c.requirement) +
              " (" + c.requirement->key + "=" + number(best_values_[c.key]) + ")";
  return r;
}

SizingResult Search::run() {
  bool any_upper = false;
  for (const Check& c : checks_) any_upper = any_upper || c.side == Side::upper;

  // The requirements that hold from some grid value on fail, clearly, up to
  // a grid value start - 1: bisection finds it; a requirement that misses
  // clearly at the last value misses everywhere.
  std::uint64_t start = grid_.first;
  if (any_upper) {
    const std::span<const float> high = at(grid_.last, true);
    consider(grid_.last, high);
    if (upper_misses_clearly(high)) return no_answer();
    const std::span<const float> low = at(grid_.first, true);
    consider(grid_.first, low);
    if (upper_misses_clearly(low)) {
      std::uint64_t missing = grid_.first;  // misses clearly
      std::uint64_t open = grid_.last;      // does not
      while (open - missing > 1) {
        const std::uint64_t middle = missing + (open - missing) / 2;
        const std::span<const float> v = at(middle, true);
        consider(middle, v);
        (upper_misses_clearly(v) ? missing : open) = middle;
      }
      start = open;
    }
  }

  // From there on, the first grid value where everything holds; past a
  // value where a requirement that holds only up to some grid value misses
  // clearly, none can.
  for (std::uint64_t k = start;; ++k) {
    const bool fresh = std::none_of(kept_.begin(), kept_.end(), [k](const auto& e) { return e.first == k; });
    if (fresh && calculations_ >= request_.max_calculations) {
      SizingResult r;
      r.status = SizingStatus::scan_limit;
      r.calculations = calculations_;
      r.scanned = true;
      r.message = "sizing " + range_text() + " needs more than " +
                  number(request_.max_calculations) +
                  " calculations: a key does not grow steadily; take a coarser step or a narrower range";
      return r;
    }
    const std::span<const float> v = at(k, false);
    consider(k, v);
    if (all_hold(v)) {
      SizingResult r = finish(SizingStatus::found, k, v);
      r.message = assignment(request_.size, *r.value) + " is the smallest value of " + range_text() +
                  " that meets every requirement";
      return r;
    }
    if (lower_misses_clearly(v) || k == grid_.last) return no_answer();
  }
}

// The grid of the request before the geometry rules, or why there is none.
std::optional<Grid> make_grid(const SizingRequest& request, std::string& problem) {
  Grid g;
  g.step = request.step;
  if (!std::isfinite(g.step) || !(g.step > 0)) {
    problem = "the step must be finite and greater than 0, not " + number(g.step);
    return std::nullopt;
  }
  g.low = request.low.value_or(g.step);
  const double high = request.high.value_or(default_sizing_high);
  if (!std::isfinite(g.low) || !std::isfinite(high)) {
    problem = "the range must be finite: " + number(g.low) + ":" + number(high);
    return std::nullopt;
  }
  const float top = to_single_half_away(high);
  if (!(g.dimension(0) <= top)) {
    problem = "the range " + number(g.low) + ":" + number(high) + " is empty";
    return std::nullopt;
  }
  // The last k whose single-precision value is at most HI.
  const double steps = std::floor((high - g.low) / g.step);
  if (!(steps < static_cast<double>(max_grid_values))) {
    problem = "the range " + number(g.low) + ":" + number(high) + " with step " + number(g.step) +
              " holds more than 2^48 grid values";
    return std::nullopt;
  }
  std::uint64_t k = steps > 0 ? static_cast<std::uint64_t>(steps) : 0;
  while (k > 0 && g.dimension(k) > top) --k;
  while (k + 1 < max_grid_values && g.dimension(k + 1) <= top) ++k;
  g.last = k;
  return g;
}

// Narrows the grid to the values of the sized dimension that keep its own
// rule and the shape's rules. Each of them compares the sized dimension with
// one fixed dimension, so it holds on one side of a limit: where it holds at
// one end of the grid only, bisection finds the limit.
std::optional<std::string> narrow_to_geometry(const Shape& shape, std::vector<float> dims,
                                              std::size_t sized, Grid& g) {
  const auto holds = [&](auto&& condition, std::uint64_t k) {
    dims[sized] = g.dimension(k);
    return condition(std::span<const float>(dims));
  };
  const auto narrow = [&](auto&& condition) {
    const bool at_first = holds(condition, g.first);
    const bool at_last = holds(condition, g.last);
    if (at_first == at_last) return at_first;
    std::uint64_t in = at_first ? g.first : g.last;
    std::uint64_t out = at_first ? g.last : g.first;
    while ((in > out ? in - out : out - in) > 1) {
      const std::uint64_t middle = std::min(in, out) + (in > out ? in - out : out - in) / 2;
      (holds(condition, middle) ? in : out) = middle;
    }
    (at_first ? g.last : g.first) = in;
    return true;
  };
  const DimensionInfo& info = shape.dimensions[sized];
  const auto own_rule = [&info, sized](std::span<const float> d) { return dimension_allowed(info, d[sized]); };
  bool kept = narrow(own_rule);
  for (const GeometryRule& rule : geometry_rules(shape)) {
    if (!kept) break;
    kept = narrow(rule.holds);
  }
  // Both ends keep every rule, or a rule is not one-sided after all.
  dims[sized] = g.dimension(g.last);
  std::optional<GeometryProblem> problem = check_geometry(shape, dims);
  dims[sized] = g.dimension(g.first);
  if (!problem) problem = check_geometry(shape, dims);
  if (kept && !problem) return std::nullopt;
  std::string text = "no value of " + std::string(info.name) + " in the range keeps the geometry rules";
  if (problem) text += ": " + describe_geometry_problem(shape, dims, *problem);
  return text;
}

SizingResult failure(SizingStatus status, std::string message) {
  SizingResult r;
  r.status = status;
  r.message = std::move(message);
  return r;
}

std::string list(std::size_t count, auto&& name) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += name(i);
  }
  return text;
}

}  // namespace

std::string_view sizing_status_name(SizingStatus status) noexcept {
  switch (status) {
    case SizingStatus::found: return "found";
    case SizingStatus::no_answer: return "no-answer";
    case SizingStatus::unknown_dimension: return "unknown-dimension";
    case SizingStatus::unknown_key: return "unknown-key";
    case SizingStatus::no_requirement: return "no-requirement";
    case SizingStatus::bad_grid: return "bad-grid";
    case SizingStatus::bad_dimensions: return "bad-dimensions";
    case SizingStatus::scan_limit: return "scan-limit";
  }
  return {};
}

SizingResult size_dimension(const Shape& shape, const SizingRequest& request,
                            const KeyEvaluator& evaluator) {
  if (request.dimensions.size() != shape.dimensions.size()) {
    throw std::invalid_argument("korvan::size_dimension: wrong number of dimensions for " +
                                std::string(shape.name));
  }
  const std::string shape_name(shape.name);
  const std::optional<std::size_t> sized = shape.dimension_index(request.size);
  if (!sized) {
    return failure(SizingStatus::unknown_dimension,
                   shape_name + " has no dimension '" + request.size + "'; its dimensions: " +
                       list(shape.dimensions.size(),
                            [&](std::size_t i) { return std::string(shape.dimensions[i].name); }));
  }
  if (request.requirements.empty()) {
    return failure(SizingStatus::no_requirement, "sizing " + request.size + " needs a requirement");
  }
  std::vector<Check> checks;
  for (std::size_t i = 0; i < request.requirements.size(); ++i) {
    const Requirement& req = request.requirements[i];
    const std::optional<std::size_t> key = evaluator.key_index(req.key);
    if (!key) {
      SizingResult r = failure(
          SizingStatus::unknown_key,
          shape_name + " has no key '" + req.key + "'; its keys: " +
              list(evaluator.key_count(), [&](std::size_t k) { return std::string(evaluator.key(k)); }));
      r.failing = i;
      return r;
    }
    const KeyGrowth growth = evaluator.growth(*key, *sized);
    const bool at_least = req.relation == Relation::at_least;
    Side side = Side::any;
    if (growth.growth == Growth::rising || growth.growth == Growth::constant) {
      side = at_least ? Side::upper : Side::lower;
    } else if (growth.growth == Growth::falling) {
      side = at_least ? Side::lower : Side::upper;
    }
    checks.push_back({&req, *key, side, growth.wobble});
  }
  for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
    if (i == *sized || dimension_allowed(shape.dimensions[i], request.dimensions[i])) continue;
    return failure(SizingStatus::bad_dimensions,
                   describe_geometry_problem(shape, request.dimensions, GeometryProblem{i, nullptr, {}}));
  }
  std::string problem;
  std::optional<Grid> grid = make_grid(request, problem);
  if (!grid) return failure(SizingStatus::bad_grid, problem);
  if (std::optional<std::string> p = narrow_to_geometry(shape, request.dimensions, *sized, *grid)) {
    return failure(SizingStatus::bad_dimensions, *p);
  }
  return Search(request, evaluator, *sized, std::move(checks), *grid).run();
}

SizingResult size_dimension(const Shape& shape, const SizingRequest& request) {
  const bool results_only = std::all_of(request.requirements.begin(), request.requirements.end(),
                                        [&shape](const Requirement& q) { return shape.result_index(q.key).has_value(); });
  if (results_only) return size_dimension(shape, request, ShapeResultsEvaluator(shape));
  return size_dimension(shape, request, ShapeKeysEvaluator(shape, request.density));
}

}  // namespace korvan
