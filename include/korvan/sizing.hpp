// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Sizing: the smallest value of one dimension of a shape for which every
// requirement on its values holds ("WBy>=1.5e5", "G<=30"), and the lightest
// rolled section that meets them.
//
// The search runs over a grid: the values LO + k*step (k = 0, 1, 2, ...)
// up to HI, each evaluated in double precision; the dimension used is the
// grid value rounded once to single precision by korvan's number rule
// (to_single_half_away of korvan/number_text.hpp).
// Grid values that break the shape's geometry rules (korvan/dimension_rules.hpp)
// for the fixed dimensions are left out: every rule compares the sized
// dimension with a fixed one, so the values it allows are one piece of the
// grid, and its ends are found by bisection.
//
// The answer is exact for the calculation korvan performs: with the value
// found every requirement holds, and with the grid value before it (unless
// it is the first of the range) one fails. Where a key is known to grow (or
// fall) steadily with the sized dimension, bisection finds the answer; where
// a key's values do not (a modulus whose extreme fibre changes, a torsion
// modulus divided by the thickest wall), the grid is scanned from the
// smallest value on. The manual's section SIZING gives the rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"

namespace korvan {

// ---------------------------------------------------------------------------
// Requirements

enum class Relation {
  at_least,  // KEY>=VALUE
  at_most,   // KEY<=VALUE
};

// "<=" or ">=".
[[nodiscard]] std::string_view relation_text(Relation relation) noexcept;

struct Requirement {
  std::string key;  // a result or property key: "WBy", "W_pl_y"
  Relation relation = Relation::at_least;
  float value = 0;  // in the key's unit, single precision like every result

  // Whether a value meets the requirement (not-a-number never does).
  [[nodiscard]] bool holds(float result) const noexcept {
    return relation == Relation::at_least ? result >= value : result <= value;
  }
};

// "KEY>=VALUE" or "KEY<=VALUE", written back with the shortest text that
// reads back to the same single-precision value ("WBy>=150000").
[[nodiscard]] std::string requirement_text(const Requirement& requirement);

// Why a text is not a requirement.
struct RequirementProblem {
  std::string message;  // one line in English, beginning with the text quoted: "'WBy=5': ..."
};

// A requirement read from text, or why it cannot be read: exactly one is set.
struct ParsedRequirement {
  std::optional<Requirement> requirement;
  std::optional<RequirementProblem> problem;
};

// "KEY>=VALUE" or "KEY<=VALUE": KEY one or more letters, digits and "_"
// beginning with a letter, no blanks; VALUE a number text read by
// parse_dimension (korvan/number_text.hpp), so the same text gives the same
// bits as a dimension; it may be negative or 0, but must stay finite in
// single precision. Which keys exist is not checked here (the shape knows).
[[nodiscard]] ParsedRequirement parse_requirement(std::string_view text);

// ---------------------------------------------------------------------------
// Keys and their values

// How a key's values change as one dimension grows, everything else fixed.
enum class Growth {
  rising,    // never falls (beyond its wobble)
  falling,   // never rises (beyond its wobble)
  constant,  // does not depend on the dimension
  unknown,   // may rise and fall: the search scans the grid
};

// The growth of a key in one dimension, and how far its computed values may
// move against it from one grid value to any later one, as a fraction of
// the value. The wobble is 0 where every operation of the formula moves the
// same way (sums and products of terms that all grow), for the rounded
// values never move back then; where a growing value is divided by another
// (I / (h/2)) or a growing term subtracted from one, double precision and
// the intermediate single-precision roundings make it wobble by a few units
// in its last digit.
struct KeyGrowth {
  Growth growth = Growth::unknown;
  double wobble = 0;
};

// The wobble allowed for a steadily growing value of korvan's formulas that
// is not exact: ten times the largest one measured on them (1e-6). The
// search takes a requirement as failing for the whole rest of the grid only
// where it fails by more than the wobble.
inline constexpr double sizing_tolerance = 1e-5;

// The values that sizing asks for, by key: one calculation gives every key's
// value for one set of dimensions. The shape's results are one source
// (ShapeResultsEvaluator), its results with the geometric properties of its
// outline another (ShapeKeysEvaluator); any other set of keys plugs in the
// same way.
class KeyEvaluator {
 public:
  KeyEvaluator() = default;
  KeyEvaluator(const KeyEvaluator&) = default;
  KeyEvaluator& operator=(const KeyEvaluator&) = default;
  KeyEvaluator(KeyEvaluator&&) = default;
  KeyEvaluator& operator=(KeyEvaluator&&) = default;
  virtual ~KeyEvaluator() = default;

  // The number of keys and each key, in the order of evaluate's values.
  [[nodiscard]] virtual std::size_t key_count() const noexcept = 0;
  [[nodiscard]] virtual std::string_view key(std::size_t index) const noexcept = 0;
  // How key index changes with the shape's dimension dimension (both
  // indices below their counts).
  [[nodiscard]] virtual KeyGrowth growth(std::size_t index, std::size_t dimension) const noexcept = 0;
  // One calculation: the value of every key for these dimensions (the
  // shape's count, in its order, keeping its geometry rules) into values
  // (key_count() long), each rounded once to single precision.
  virtual void evaluate(std::span<const float> dimensions, std::span<float> values) const = 0;

  // The index of a key (exact, case matters), or nothing.
  [[nodiscard]] std::optional<std::size_t> key_index(std::string_view name) const noexcept;
};

// The shape's results (korvan/shapes.hpp: compute) by their keys, with how
// each grows in each dimension.
class ShapeResultsEvaluator final : public KeyEvaluator {
 public:
  explicit ShapeResultsEvaluator(const Shape& shape) noexcept : shape_(&shape) {}

  [[nodiscard]] std::size_t key_count() const noexcept override;
  [[nodiscard]] std::string_view key(std::size_t index) const noexcept override;
  [[nodiscard]] KeyGrowth growth(std::size_t index, std::size_t dimension) const noexcept override;
  void evaluate(std::span<const float> dimensions, std::span<float> values) const override;

 private:
  const Shape* shape_;
};

// The shape's results followed by the geometric properties of its exact
// outline (korvan/region.hpp: shape_region, region_properties, the keys of
// property_infos), each property rounded once to single precision; a
// section that cannot be outlined gives not-a-number for every property,
// which meets no requirement. The area, the mass per metre, the moments
// (I_y, I_z, I_p, I_1, I_2) and the plastic moduli grow with every
// dimension that adds material (the moments of a larger section about its
// centroid are at least those of the smaller one about its own) and fall
// with one that takes material away (the tube's d), up to the wobble of
// sizing_tolerance; every other property (the centroid, I_yz, alpha, the
// elastic moduli, the radii of gyration, the perimeter) is scanned.
class ShapeKeysEvaluator final : public KeyEvaluator {
 public:
  explicit ShapeKeysEvaluator(const Shape& shape, double density = steel_density) noexcept;  // [kg/m^3]

  [[nodiscard]] std::size_t key_count() const noexcept override;
  [[nodiscard]] std::string_view key(std::size_t index) const noexcept override;
  [[nodiscard]] KeyGrowth growth(std::size_t index, std::size_t dimension) const noexcept override;
  void evaluate(std::span<const float> dimensions, std::span<float> values) const override;

 private:
  ShapeResultsEvaluator results_;
  const Shape* shape_;
  double density_;
};

// ---------------------------------------------------------------------------
// Sizing one dimension

// The default upper end of the grid [mm].
inline constexpr double default_sizing_high = 10000;
// The most grid values a range may hold (2^48): bisection then needs at
// most 48 calculations plus the two ends.
inline constexpr std::uint64_t max_grid_values = std::uint64_t{1} << 48U;
// The most calculations a scan may take unless the request says otherwise.
inline constexpr std::uint64_t default_max_calculations = 10'000'000;

struct SizingRequest {
  // Every dimension of the shape in its order [mm]; the sized one's value
  // is not used.
  std::vector<float> dimensions;
  // The name of the dimension to size (case matters: the tube's "D", "d").
  std::string size;
  // All must hold.
  std::vector<Requirement> requirements;
  // The grid [mm]: LO + k*step up to HI. Without low the grid is the
  // multiples of step (from step on); without high it ends at 10 000 mm.
  double step = 1;
  std::optional<double> low{};
  std::optional<double> high{};
  // A scan that would need more calculations ends with scan_limit.
  std::uint64_t max_calculations = default_max_calculations;
  // [kg/m^3], for G where size_dimension without an evaluator computes the
  // properties.
  double density = steel_density;
};

enum class SizingStatus {
  found,              // the smallest grid value that meets every requirement
  no_answer,          // no grid value in the range meets them all
  unknown_dimension,  // the shape has no dimension of that name
  unknown_key,        // a requirement on a key the evaluator does not have
  no_requirement,     // the request has no requirement
  bad_grid,           // step, low or high is not a usable grid
  bad_dimensions,     // a fixed dimension breaks its rule, or no grid value keeps the geometry rules
  scan_limit,         // a scan would need more than max_calculations
};

// "found", "no-answer", "unknown-dimension", ... for machine output.
[[nodiscard]] std::string_view sizing_status_name(SizingStatus status) noexcept;

struct SizingResult {
  SizingStatus status = SizingStatus::no_answer;
  // found: the answer; no_answer: the best grid value the search reached,
  // of those it computed: the one where the requirement that misses most
  // misses least (by the ratio of its value to the required one). Empty for
  // the other statuses.
  std::optional<float> value;    // the dimension used [mm], single precision
  double grid_value = 0;         // LO + k*step, double precision
  std::uint64_t grid_index = 0;  // k
  std::vector<float> dimensions;  // every dimension, the sized one set to value
  std::vector<std::string_view> keys;  // the evaluator's keys
  std::vector<float> values;           // every key's value there, in that order
  // no_answer: the requirement (index into the request's) that misses most
  // at value; unknown_key: the requirement with the unknown key.
  std::optional<std::size_t> failing;
  // The grid the search ran on, after the geometry rules: its first and last
  // value [mm] (single precision) and how many values it holds.
  float first = 0, last = 0;
  std::uint64_t grid_values = 0;
  // The calculations (evaluate calls) the search took, and whether it had
  // to scan because a key does not grow steadily.
  std::uint64_t calculations = 0;
  bool scanned = false;
  // One line in English: what was found, or why there is no answer (the
  // best value reached and the requirement that fails there; the keys the
  // shape has; the rule broken).
  std::string message;
};

// The smallest grid value of request.size for which every requirement
// holds, with the values of evaluator's keys, computed for shape.
[[nodiscard]] SizingResult size_dimension(const Shape& shape, const SizingRequest& request,
                                          const KeyEvaluator& evaluator);
// The same with the shape's results (ShapeResultsEvaluator), or with its
// results and properties (ShapeKeysEvaluator of the request's density) when
// a requirement names a key that is not one of its results.
[[nodiscard]] SizingResult size_dimension(const Shape& shape, const SizingRequest& request);

// ---------------------------------------------------------------------------
// The lightest rolled section

// The keys of a rolled section, in this order: its dimensions h, b, tw, tf,
// r, r2 [mm], every property of property_infos (korvan/region.hpp), then
// I_t [mm^4] and I_w [mm^6] (korvan/catalogue.hpp); each value rounded once
// to single precision.
[[nodiscard]] std::span<const std::string_view> rolled_keys() noexcept;

// The values of rolled_keys for one section (one calculation).
[[nodiscard]] std::vector<float> rolled_values(const RolledSection& section, double density = steel_density);

struct SeriesRequest {
  std::vector<Series> series;  // the series to search; empty: every series
  std::vector<Requirement> requirements;  // all must hold
  double density = steel_density;         // [kg/m^3], for G
  bool all = false;                       // every section that meets them, not only the lightest
};

struct RolledMatch {
  const RolledSection* section = nullptr;
  std::vector<float> values;  // rolled_keys' values
};

struct SeriesResult {
  // found, no_answer, unknown_key or no_requirement.
  SizingStatus status = SizingStatus::no_answer;
  // found: the lightest section that meets every requirement (the smallest
  // G, single precision as shown; on a tie the smaller h, then the
  // catalogue's order), or with all every such section, lightest first.
  std::vector<RolledMatch> sections;
  // no_answer: the section where the requirement that misses most misses
  // least, and that requirement (an index into the request's);
  // unknown_key: the requirement with the unknown key.
  std::optional<RolledMatch> best;
  std::optional<std::size_t> failing;
  // One calculation per section of the series searched.
  std::uint64_t calculations = 0;
  std::string message;  // one line in English
};

// Every section of the series, each computed once, against the requirements.
[[nodiscard]] SeriesResult size_from_series(const SeriesRequest& request);

}  // namespace korvan
