// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Sizing: requirements read from text, the growth each result is declared
// to have held against its computed values, and the search held against a
// brute-force scan over the grid for every shape, dimension and key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

Requirement need(const char* text) {
  const ParsedRequirement p = parse_requirement(text);
  EXPECT_TRUE(p.requirement) << text << ": " << p.problem->message;
  return p.requirement.value_or(Requirement{});
}

// ---------------------------------------------------------------------------
// Requirements as text.

struct ParseCase {
  const char* name;
  const char* text;
  std::optional<Requirement> expected;
  const char* problem = "";  // a part of the problem's text
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseRequirement : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRequirement, ReadsKeyRelationAndValue) {
  const ParseCase& c = GetParam();
  const ParsedRequirement p = parse_requirement(c.text);
  if (!c.expected) {
    EXPECT_FALSE(p.requirement);
    ASSERT_TRUE(p.problem);
    EXPECT_NE(p.problem->message.find(c.problem), std::string::npos) << p.problem->message;
    return;
  }
  ASSERT_TRUE(p.requirement) << p.problem->message;
  EXPECT_EQ(p.requirement->key, c.expected->key);
  EXPECT_EQ(p.requirement->relation, c.expected->relation);
  EXPECT_EQ(p.requirement->value, c.expected->value);
  // Written back, it reads back to the same requirement.
  const ParsedRequirement again = parse_requirement(requirement_text(*p.requirement));
  ASSERT_TRUE(again.requirement);
  EXPECT_EQ(again.requirement->value, p.requirement->value);
}

const ParseCase parse_cases[] = {
    {"AtLeast", "WBy>=150000", Requirement{"WBy", Relation::at_least, 150000.0F}},
    {"AtMost", "G<=30", Requirement{"G", Relation::at_most, 30.0F}},
    {"UnderscoreKey", "W_pl_y>=1.5e5", Requirement{"W_pl_y", Relation::at_least, 150000.0F}},
    {"DigitInKey", "WB1y>=2", Requirement{"WB1y", Relation::at_least, 2.0F}},
    // The number rule of a dimension: double, then single precision with
    // ties away from zero.
    {"TieAwayFromZero", "It>=1.000000059604644775390625", Requirement{"It", Relation::at_least, 1.00000012F}},
    {"Negative", "y_s>=-5", Requirement{"y_s", Relation::at_least, -5.0F}},
    {"LonePoint", "A>=.", Requirement{"A", Relation::at_least, 0.0F}},
    {"StrictRelation", "WBy>1", std::nullopt, ">= or <="},
    {"EqualSign", "WBy=1", std::nullopt, ">= or <="},
    {"ReversedRelation", "WBy=>1", std::nullopt, ">= or <="},
    {"DecimalComma", "WBy>=1,5", std::nullopt, "not a number"},
    {"Unit", "WBy>=10mm", std::nullopt, "not a number"},
    {"Blank", "WBy >= 1", std::nullopt, ">= or <="},
    {"NoValue", "WBy>=", std::nullopt, "not a number"},
    {"NoKey", ">=1", std::nullopt, "begins with a key"},
    {"KeyStartsWithDigit", "1W>=1", std::nullopt, "begins with a key"},
    {"Empty", "", std::nullopt, "begins with a key"},
    {"BeyondSingle", "WBy>=1e39", std::nullopt, "single-precision range"},
    {"Infinity", "WBy>=inf", std::nullopt, "not a number"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParseRequirement, ::testing::ValuesIn(parse_cases), testing::CaseName());

// ---------------------------------------------------------------------------
// Random sections that keep the geometry rules.

// Dimensions between 0.1 and 1000 mm, tenths, spread over the decades.
std::optional<std::vector<float>> random_section(const Shape& shape, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> decade(-1, 3);
  std::vector<float> d(shape.dimensions.size());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    for (float& x : d) x = std::max(0.1F, static_cast<float>(std::round(std::pow(10.0, decade(rng)) * 10) / 10));
    if (!check_geometry(shape, d)) return d;
  }
  return std::nullopt;
}

std::string shape_case_name(const ::testing::TestParamInfo<const Shape*>& info) {
  std::string name(info.param->name);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class SizingEveryShape : public ::testing::TestWithParam<const Shape*> {};

std::vector<const Shape*> all_shapes() {
  std::vector<const Shape*> list;
  for (const Shape& s : shapes()) list.push_back(&s);
  return list;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SizingEveryShape, ::testing::ValuesIn(all_shapes()), shape_case_name);

// Each key moves with each dimension as its evaluator says: from one value
// of the dimension to any larger one, a rising key never falls by more than
// its wobble (nor a falling one rises), and a constant one keeps its bits.
// Sweeps of n + 1 values over a wide range and, every other trial, a fine
// one around the section's dimension.
void expect_growth_as_declared(const KeyEvaluator& evaluator, const Shape& shape, int trials, int n,
                               std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<float> values(evaluator.key_count());
  for (int trial = 0; trial < trials; ++trial) {
    const std::optional<std::vector<float>> section = random_section(shape, rng);
    ASSERT_TRUE(section);
    for (std::size_t dim = 0; dim < shape.dimensions.size(); ++dim) {
      std::vector<float> d = *section;
      const bool fine = trial % 2 == 1;
      const double low = fine ? d[dim] * 0.999 : 0.1;
      const double high = fine ? d[dim] * 1.001 : 3000;
      std::vector<float> top, bottom;
      for (int i = 0; i <= n; ++i) {
        d[dim] = static_cast<float>(low + (high - low) * i / n);
        if (check_geometry(shape, d)) continue;
        evaluator.evaluate(d, values);
        for (std::size_t key = 0; key < values.size() && !top.empty(); ++key) {
          const KeyGrowth g = evaluator.growth(key, dim);
          const double wobble = g.wobble * std::fabs(values[key]);
          // Streamed only when an assertion fails.
          const auto where = [&] {
            return std::string(evaluator.key(key)) + " at " + std::string(shape.dimensions[dim].name) + "=" +
                   std::to_string(d[dim]);
          };
          switch (g.growth) {
            case Growth::rising: ASSERT_LE(top[key], values[key] + wobble) << where(); break;
            case Growth::falling: ASSERT_GE(bottom[key], values[key] - wobble) << where(); break;
            case Growth::constant: ASSERT_EQ(top[key], values[key]) << where(); break;
            case Growth::unknown: break;
          }
        }
        if (top.empty()) {
          top = bottom = values;
          continue;
        }
        for (std::size_t key = 0; key < values.size(); ++key) {
          top[key] = std::max(top[key], values[key]);
          bottom[key] = std::min(bottom[key], values[key]);
        }
      }
    }
  }
}

TEST_P(SizingEveryShape, ResultsGrowAsDeclared) {
  expect_growth_as_declared(ShapeResultsEvaluator(*GetParam()), *GetParam(), 60, 2000, 17);
}

// The properties take the whole outline each: a coarser sweep.
TEST_P(SizingEveryShape, PropertiesGrowAsDeclared) {
  expect_growth_as_declared(ShapeKeysEvaluator(*GetParam()), *GetParam(), 8, 150, 41);
}

// ---------------------------------------------------------------------------
// The search against a brute-force scan.

struct Range {
  double low, step, high;
};

// The values of every key at grid value k, or nothing where the grid value
// is beyond high or breaks the geometry rules.
enum class At { beyond, broken, computed };

At values_at(const KeyEvaluator& evaluator, const Shape& shape, std::vector<float>& d, std::size_t dim,
             Range range, std::uint64_t k, std::vector<float>& values) {
  d[dim] = to_single_half_away(range.low + static_cast<double>(k) * range.step);
  if (d[dim] > to_single_half_away(range.high)) return At::beyond;
  if (check_geometry(shape, d)) return At::broken;
  values.resize(evaluator.key_count());
  evaluator.evaluate(d, values);
  return At::computed;
}

// The first grid value low + k*step (single precision, at most high) that
// keeps the geometry rules and meets every requirement, by trying them all.
std::optional<std::uint64_t> brute_force(const KeyEvaluator& evaluator, const Shape& shape,
                                         std::vector<float> d, std::size_t dim,
                                         const std::vector<Requirement>& requirements, Range range) {
  std::vector<float> values;
  for (std::uint64_t k = 0;; ++k) {
    const At at = values_at(evaluator, shape, d, dim, range, k, values);
    if (at == At::beyond) return std::nullopt;
    if (at == At::broken) continue;
    const bool all = std::all_of(requirements.begin(), requirements.end(), [&](const Requirement& q) {
      return q.holds(values[*evaluator.key_index(q.key)]);
    });
    if (all) return k;
  }
}

std::optional<std::uint64_t> brute_force(const Shape& shape, std::vector<float> d, std::size_t dim,
                                         const std::vector<Requirement>& requirements, Range range) {
  return brute_force(ShapeResultsEvaluator(shape), shape, std::move(d), dim, requirements, range);
}

// A required value near the key's value at a random grid value: the value
// itself, the next float above it, or half-way to the value one step on.
float required_value(const KeyEvaluator& evaluator, const Shape& shape, std::vector<float> d, std::size_t dim,
                     std::size_t key, Range range, std::mt19937_64& rng) {
  const auto count = static_cast<std::uint64_t>((range.high - range.low) / range.step);
  std::uniform_int_distribution<std::uint64_t> pick(0, count);
  std::vector<float> values, next;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::uint64_t k = pick(rng);
    if (values_at(evaluator, shape, d, dim, range, k, values) != At::computed) continue;
    const float f = values[key];
    switch (rng() % 3) {
      case 0: return f;
      case 1: return std::nextafter(f, std::numeric_limits<float>::infinity());
      default:
        if (values_at(evaluator, shape, d, dim, range, k + 1, next) != At::computed) return f;
        return static_cast<float>(0.5 * (f + next[key]));
    }
  }
  return 1;
}

Range random_range(const std::vector<float>& d, std::size_t dim, std::mt19937_64& rng) {
  const double steps[] = {1, 0.5, 0.1, 2.5, 0.01};
  const double step = steps[rng() % std::size(steps)];
  const double around = d[dim];
  const double low = std::max(step, std::round(around * 0.3 / step) * step);
  return {low, step, low + step * static_cast<double>(200 + rng() % 1500)};
}

// The grid values (keeping the geometry rules) at which some requirement
// fails, but by no more than its key's wobble.
std::uint64_t wobble_band(const KeyEvaluator& evaluator, const Shape& shape, std::vector<float> d, std::size_t dim,
                          const std::vector<Requirement>& requirements, Range range) {
  std::uint64_t band = 0;
  std::vector<float> values;
  for (std::uint64_t k = 0;; ++k) {
    const At at = values_at(evaluator, shape, d, dim, range, k, values);
    if (at == At::beyond) return band;
    if (at == At::broken) continue;
    band += std::any_of(requirements.begin(), requirements.end(), [&](const Requirement& q) {
      const std::size_t key = *evaluator.key_index(q.key);
      const double f = values[key];
      const double wobble = evaluator.growth(key, dim).wobble * std::fabs(f);
      return !q.holds(values[key]) && f + wobble >= q.value && f - wobble <= q.value;
    });
  }
}

void expect_like_brute_force(const KeyEvaluator& evaluator, const Shape& shape, const std::vector<float>& d,
                             std::size_t dim, const std::vector<Requirement>& requirements, Range range) {
  SizingRequest request{d, std::string(shape.dimensions[dim].name), requirements, range.step, range.low,
                        range.high};
  const SizingResult got = size_dimension(shape, request, evaluator);
  const std::optional<std::uint64_t> expected = brute_force(evaluator, shape, d, dim, requirements, range);
  std::string what = std::string(shape.name) + " " + request.size + " from " + std::to_string(range.low) +
                     " step " + std::to_string(range.step) + " to " + std::to_string(range.high) + ":";
  for (std::size_t i = 0; i < d.size(); ++i) what += " " + std::to_string(d[i]);
  for (const Requirement& q : requirements) what += " " + requirement_text(q);
  if (got.status == SizingStatus::bad_dimensions) {
    // No grid value keeps the geometry rules: the scan finds none either.
    EXPECT_FALSE(expected) << what;
    return;
  }
  if (!expected) {
    EXPECT_EQ(got.status, SizingStatus::no_answer) << what << ": " << got.message;
    ASSERT_TRUE(got.failing) << what;
    EXPECT_FALSE(requirements[*got.failing].holds(got.values[*evaluator.key_index(requirements[*got.failing].key)]));
  } else {
    ASSERT_EQ(got.status, SizingStatus::found) << what << ": " << got.message;
    EXPECT_EQ(got.grid_index, *expected) << what;
    EXPECT_EQ(got.value, to_single_half_away(range.low + static_cast<double>(*expected) * range.step)) << what;
    EXPECT_EQ(got.dimensions[dim], got.value) << what;
    std::vector<float> values(evaluator.key_count());
    evaluator.evaluate(got.dimensions, values);
    EXPECT_TRUE(std::equal(got.values.begin(), got.values.end(), values.begin(), values.end(),
                           [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }))
        << what;
  }
  const bool steady = std::none_of(requirements.begin(), requirements.end(), [&](const Requirement& q) {
    return evaluator.growth(*evaluator.key_index(q.key), dim).growth == Growth::unknown;
  });
  EXPECT_EQ(got.scanned, !steady) << what;
  // Bisection: at most 64 calculations, and one more for each grid value
  // before the answer whose value lies within its key's wobble of the
  // required value (where a key barely changes with the dimension).
  if (steady) {
    EXPECT_LE(got.calculations, 64U + wobble_band(evaluator, shape, d, dim, requirements, range)) << what;
  }
}

void expect_like_brute_force(const Shape& shape, const std::vector<float>& d, std::size_t dim,
                             const std::vector<Requirement>& requirements, Range range) {
  expect_like_brute_force(ShapeResultsEvaluator(shape), shape, d, dim, requirements, range);
}

// Every dimension and key, both relations, required values at and beside a
// value the key takes on the grid.
TEST_P(SizingEveryShape, OneRequirementLikeBruteForce) {
  const Shape& shape = *GetParam();
  std::mt19937_64 rng(29);
  for (int trial = 0; trial < 20; ++trial) {
    const std::optional<std::vector<float>> d = random_section(shape, rng);
    ASSERT_TRUE(d);
    for (std::size_t dim = 0; dim < shape.dimensions.size(); ++dim) {
      const Range range = random_range(*d, dim, rng);
      for (std::size_t key = 0; key < shape.results.size(); ++key) {
        const float v = required_value(ShapeResultsEvaluator(shape), shape, *d, dim, key, range, rng);
        for (const Relation relation : {Relation::at_least, Relation::at_most}) {
          expect_like_brute_force(shape, *d, dim, {{std::string(shape.results[key].key), relation, v}}, range);
        }
      }
    }
  }
}

// Two requirements on two keys, one of each relation: a window that may be
// empty.
TEST_P(SizingEveryShape, TwoRequirementsLikeBruteForce) {
  const Shape& shape = *GetParam();
  const ShapeResultsEvaluator results(shape);
  std::mt19937_64 rng(31);
  for (int trial = 0; trial < 100; ++trial) {
    const std::optional<std::vector<float>> d = random_section(shape, rng);
    ASSERT_TRUE(d);
    const std::size_t dim = rng() % shape.dimensions.size();
    const Range range = random_range(*d, dim, rng);
    const std::size_t a = rng() % shape.results.size();
    const std::size_t b = rng() % shape.results.size();
    const Relation ra = rng() % 2 ? Relation::at_least : Relation::at_most;
    const Relation rb = ra == Relation::at_least ? Relation::at_most : Relation::at_least;
    expect_like_brute_force(shape, *d, dim,
                            {{std::string(shape.results[a].key), ra, required_value(results, shape, *d, dim, a, range, rng)},
                             {std::string(shape.results[b].key), rb, required_value(results, shape, *d, dim, b, range, rng)}},
                            range);
  }
}

// The default grid: the multiples of 1 mm from 1 mm to 10 000 mm, from the
// limit of the geometry rules on.
TEST_P(SizingEveryShape, DefaultGridLikeBruteForce) {
  const Shape& shape = *GetParam();
  std::mt19937_64 rng(37);
  for (int trial = 0; trial < 6; ++trial) {
    const std::optional<std::vector<float>> d = random_section(shape, rng);
    ASSERT_TRUE(d);
    const std::size_t dim = rng() % shape.dimensions.size();
    const std::size_t key = rng() % shape.results.size();
    const Range range{1, 1, 10000};
    const Requirement q{std::string(shape.results[key].key), Relation::at_least,
                        required_value(ShapeResultsEvaluator(shape), shape, *d, dim, key, range, rng)};
    const SizingRequest request{*d, std::string(shape.dimensions[dim].name), {q}};
    const SizingResult got = size_dimension(shape, request);
    const std::optional<std::uint64_t> expected = brute_force(shape, *d, dim, {q}, range);
    if (got.status == SizingStatus::bad_dimensions) {
      EXPECT_FALSE(expected);
      continue;
    }
    ASSERT_EQ(got.status, expected ? SizingStatus::found : SizingStatus::no_answer) << got.message;
    if (expected) {
      EXPECT_EQ(got.value, static_cast<float>(*expected + 1)) << got.message;
    }
  }
}

// The geometric properties as keys: the search against the scan for a
// growing or a scanned property, beside a result.
TEST_P(SizingEveryShape, PropertiesLikeBruteForce) {
  const Shape& shape = *GetParam();
  const ShapeKeysEvaluator evaluator(shape);
  std::mt19937_64 rng(43);
  const char* keys[] = {"A", "G", "I_y", "I_2", "W_pl_y", "W_pl_z", "W_el_y", "i_z", "z_s"};
  for (int trial = 0; trial < 6; ++trial) {
    const std::optional<std::vector<float>> d = random_section(shape, rng);
    ASSERT_TRUE(d);
    const std::size_t dim = rng() % shape.dimensions.size();
    Range range = random_range(*d, dim, rng);
    range.high = std::min(range.high, range.low + 150 * range.step);
    const std::size_t key = *evaluator.key_index(keys[rng() % std::size(keys)]);
    const std::size_t result = rng() % shape.results.size();
    const Relation relation = rng() % 2 ? Relation::at_least : Relation::at_most;
    expect_like_brute_force(
        evaluator, shape, *d, dim,
        {{std::string(evaluator.key(key)), relation, required_value(evaluator, shape, *d, dim, key, range, rng)},
         {std::string(evaluator.key(result)), Relation::at_least,
          required_value(evaluator, shape, *d, dim, result, range, rng) * 0.5F}},
        range);
  }
}

TEST(SizingProperties, TheDefaultEvaluatorTakesThePropertiesWhenARequirementNamesOne) {
  const Shape& shape = *find_shape("rechteck");
  // b h = 2000 mm^2 with b = 20: h = 100; G = A * 7850 kg/m^3.
  const SizingResult area = size_dimension(shape, {{20, 0}, "h", {need("A>=2000")}});
  ASSERT_EQ(area.status, SizingStatus::found) << area.message;
  EXPECT_EQ(area.value, 100.0F);
  EXPECT_EQ(area.keys.size(), shape.results.size() + property_infos().size());
  const SizingResult results = size_dimension(shape, {{20, 0}, "h", {need("WBy>=1")}});
  EXPECT_EQ(results.keys.size(), shape.results.size());
  const SizingResult unknown = size_dimension(shape, {{20, 0}, "h", {need("W_xx>=1")}});
  EXPECT_EQ(unknown.status, SizingStatus::unknown_key);
  EXPECT_NE(unknown.message.find("Wt, A, U, G, y_s"), std::string::npos) << unknown.message;
}

// ---------------------------------------------------------------------------
// Answers and failures by hand.

struct SizingCase {
  const char* name;
  const char* shape;
  std::vector<float> dimensions;
  const char* size;
  std::vector<const char*> requirements;
  Range range;
  SizingStatus status;
  std::optional<float> value;
  const char* message;  // a part of the message
};

void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.name; }

class SizingByHand : public ::testing::TestWithParam<SizingCase> {};

TEST_P(SizingByHand, GivesTheAnswerOrTheReason) {
  const SizingCase& c = GetParam();
  const Shape& shape = *find_shape(c.shape);
  SizingRequest request{c.dimensions, c.size, {}, c.range.step};
  if (c.range.low != 0) request.low = c.range.low;
  if (c.range.high != 0) request.high = c.range.high;
  for (const char* text : c.requirements) request.requirements.push_back(need(text));
  const SizingResult r = size_dimension(shape, request);
  EXPECT_EQ(r.status, c.status) << r.message;
  EXPECT_EQ(r.value, c.value) << r.message;
  EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
}

constexpr Range DEFAULT_GRID{0, 1, 0};

const SizingCase by_hand[] = {
    // b h^2 / 6 >= 150000 with b = 100: h^2 >= 9000, h >= 94.87.
    {"RectangleHeight", "rechteck", {100, 0}, "h", {"WBy>=150000"}, DEFAULT_GRID, SizingStatus::found, 95.0F,
     "h=95 is the smallest value of h from 1 to 10000 (step 1)"},
    // b h^3 / 12 <= 1e7 as well: h <= 106.3, so 95 still.
    {"RectangleWindow", "rechteck", {100, 0}, "h", {"WBy>=150000", "IBy<=1e7"}, DEFAULT_GRID,
     SizingStatus::found, 95.0F, "h=95"},
    // The tube's D starts above d.
    {"TubeFromItsLimit", "rohr", {0, 50}, "D", {"IBy>=0"}, DEFAULT_GRID, SizingStatus::found, 51.0F,
     "D from 51 to 10000"},
    // A larger bore takes material away: the largest d is the question, and
    // the smallest with WBy <= 5e5 is the answer here.
    {"TubeBoreAtMost", "rohr", {200, 0}, "d", {"WBy<=5e5"}, DEFAULT_GRID, SizingStatus::found, 156.0F,
     "d from 1 to 199"},
    // A tenth-millimetre grid: the dimension is the single-precision value.
    {"TenthStep", "torsion-l", {100, 0, 80, 6}, "t1", {"Wt>=2000"}, {0.1, 0.1, 99}, SizingStatus::found, 5.8F,
     "t1=5.8"},
    {"GridFromLow", "rechteck", {100, 0}, "h", {"WBy>=150000"}, {90.5, 2, 200}, SizingStatus::found, 96.5F,
     "from 90.5 to 198.5 (step 2)"},
    {"NoAnswer", "rechteck", {100, 0}, "h", {"WBy>=1e20"}, DEFAULT_GRID, SizingStatus::no_answer, 10000.0F,
     "the best, h=10000, fails WBy>=1e+20 (WBy=1666666624)"},
    {"ConstantMisses", "dreieck", {10, 0}, "h", {"It>=1e6"}, DEFAULT_GRID, SizingStatus::no_answer, 10000.0F,
     "fails It>=1e+06"},
    {"UnknownKey", "rechteck", {100, 0}, "h", {"Wx>=1"}, DEFAULT_GRID, SizingStatus::unknown_key, std::nullopt,
     "rechteck has no key 'Wx'; its keys: IBy, IBz, WBy, WBz, It, Wt"},
    {"UnknownDimension", "rohr", {100, 0}, "t", {"IBy>=1"}, DEFAULT_GRID, SizingStatus::unknown_dimension,
     std::nullopt, "rohr has no dimension 't'; its dimensions: D, d"},
    {"NoRequirement", "rechteck", {100, 0}, "h", {}, DEFAULT_GRID, SizingStatus::no_requirement, std::nullopt,
     "needs a requirement"},
    {"ZeroStep", "rechteck", {100, 0}, "h", {"WBy>=1"}, {0, 0, 0}, SizingStatus::bad_grid, std::nullopt,
     "step must be finite and greater than 0"},
    {"EmptyRange", "rechteck", {100, 0}, "h", {"WBy>=1"}, {50, 1, 40}, SizingStatus::bad_grid, std::nullopt,
     "is empty"},
    {"TooManyGridValues", "rechteck", {100, 0}, "h", {"WBy>=1"}, {1, 1e-12, 10000}, SizingStatus::bad_grid,
     std::nullopt, "more than 2^48 grid values"},
    {"FixedDimensionBroken", "rechteck", {-5, 0}, "h", {"WBy>=1"}, DEFAULT_GRID, SizingStatus::bad_dimensions,
     std::nullopt, "b=-5: b must be finite and greater than 0"},
    {"GeometryExcludesRange", "rohr", {0, 50}, "D", {"IBy>=1"}, {10, 1, 40}, SizingStatus::bad_dimensions,
     std::nullopt, "no value of D in the range keeps the geometry rules: d=50, D=10"},
    {"RuleBetweenFixedDimensions", "kastenprofil", {10, 0, 6}, "h", {"Iy>=1"}, DEFAULT_GRID,
     SizingStatus::bad_dimensions, std::nullopt, "(2*t < b)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SizingByHand, ::testing::ValuesIn(by_hand), testing::CaseName());

TEST(SizingScan, EndsAtTheLimitOfCalculations) {
  const Shape& shape = *find_shape("torsion-l");
  SizingRequest request{{100, 0, 80, 6}, "t1", {need("Wt>=1e30")}, 0.001};
  request.high = 99;
  request.max_calculations = 1000;
  const SizingResult r = size_dimension(shape, request);
  EXPECT_EQ(r.status, SizingStatus::scan_limit) << r.message;
  EXPECT_TRUE(r.scanned);
  EXPECT_EQ(r.calculations, 1000U);
}

TEST(SizingScan, FindsTheSmallestValueWhereTheModulusFallsAndRisesAgain) {
  // Wt = It / tmax with h1 = 20, h2 = 200, t2 = 6: up to t1 = 6 the second
  // wall is the thickest and Wt rises with t1; beyond, Wt divides by t1 and
  // falls to a minimum near t1 = 10.3 before it rises again. Wt >= Wt(t1=5)
  // holds from 5 to a little beyond 6, fails in the dip and holds again
  // near the top of the range: a bisection would land there.
  const Shape& shape = *find_shape("torsion-l");
  const std::vector<float> d{20, 5, 200, 6};
  SizingRequest request{d, "t1", {{"Wt", Relation::at_least, compute(shape, d)[2]}}, 0.5};
  request.low = 0.5;
  const SizingResult r = size_dimension(shape, request);
  ASSERT_EQ(r.status, SizingStatus::found) << r.message;
  EXPECT_EQ(r.value, 5.0F) << r.message;
  EXPECT_EQ(r.last, 19.5F);
  EXPECT_TRUE(r.scanned);
}

TEST(SizingLibrary, ThrowsOnAWrongNumberOfDimensions) {
  const SizingRequest request{{100}, "h", {need("WBy>=1")}};
  EXPECT_THROW((void)size_dimension(*find_shape("rechteck"), request), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// The lightest rolled section, against a scan of the catalogue in the test.

struct SeriesCase {
  const char* name;
  std::vector<Series> series;
  std::vector<const char*> requirements;
  const char* lightest;  // the designation expected, or "" for none
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class SeriesSearch : public ::testing::TestWithParam<SeriesCase> {};

// Every section that meets the requirements, lightest first, by a plain
// sort of the whole catalogue.
std::vector<const RolledSection*> meeting(const std::vector<Series>& series, const std::vector<Requirement>& reqs) {
  const std::span<const std::string_view> keys = rolled_keys();
  const auto index = [&](std::string_view key) {
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
  };
  std::vector<std::pair<std::vector<float>, const RolledSection*>> found;
  for (const RolledSection& s : catalogue()) {
    if (!series.empty() && std::find(series.begin(), series.end(), s.series) == series.end()) continue;
    std::vector<float> v = rolled_values(s);
    if (std::all_of(reqs.begin(), reqs.end(), [&](const Requirement& q) { return q.holds(v[index(q.key)]); })) {
      found.emplace_back(std::move(v), &s);
    }
  }
  const std::size_t g = index("G");
  std::stable_sort(found.begin(), found.end(), [g](const auto& a, const auto& b) {
    return a.first[g] < b.first[g] || (a.first[g] == b.first[g] && a.second->h < b.second->h);
  });
  std::vector<const RolledSection*> list;
  list.reserve(found.size());
  for (const auto& f : found) list.push_back(f.second);
  return list;
}

TEST_P(SeriesSearch, FindsTheLightestSectionAndListsAllLightestFirst) {
  const SeriesCase& c = GetParam();
  SeriesRequest request{c.series, {}};
  for (const char* text : c.requirements) request.requirements.push_back(need(text));
  const SeriesResult one = size_from_series(request);
  request.all = true;
  const SeriesResult all = size_from_series(request);
  const std::vector<const RolledSection*> expected = meeting(c.series, request.requirements);
  std::size_t searched = 0;
  for (const RolledSection& s : catalogue()) {
    searched += c.series.empty() || std::find(c.series.begin(), c.series.end(), s.series) != c.series.end();
  }
  EXPECT_EQ(one.calculations, searched);
  if (std::string_view(c.lightest).empty()) {
    EXPECT_TRUE(expected.empty());
    EXPECT_EQ(one.status, SizingStatus::no_answer) << one.message;
    ASSERT_TRUE(one.best && one.failing);
    EXPECT_NE(one.message.find(std::string(one.best->section->designation) + ", fails"), std::string::npos)
        << one.message;
    return;
  }
  ASSERT_EQ(one.status, SizingStatus::found) << one.message;
  ASSERT_EQ(one.sections.size(), 1U);
  EXPECT_EQ(one.sections[0].section->designation, c.lightest) << one.message;
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(one.sections[0].section, expected[0]);
  ASSERT_EQ(all.sections.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(all.sections[i].section, expected[i]) << i;
}

// The steel tables' values: W_el_y of IPE 200 194 cm^3, of IPE 220
// 252 cm^3; I_z of HEA 240 2769 cm^4 at 60.3 kg/m, of HEB 200 2003 cm^4 at
// 61.3 kg/m; W_pl_y of IPE 270 484 cm^3 at 36.1 kg/m, of HEA 200 430 cm^3 at
// 42.3 kg/m; A of L 150x150x18 51.0 cm^2 at 40.1 kg/m; I_t of UPN 180
// 9.13 cm^4, of UPN 200 11.9 cm^4.
const SeriesCase series_cases[] = {
    {"IpeModulus", {Series::ipe}, {"W_el_y>=2e5"}, "IPE 220"},
    {"IpeJustEnough", {Series::ipe}, {"W_el_y>=1.9e5"}, "IPE 200"},
    {"HeavyFlanges", {Series::hea, Series::heb, Series::hem}, {"I_z>=2e7"}, "HEA 240"},
    {"MassLimit", {Series::ipe, Series::hea, Series::heb}, {"W_pl_y>=4e5", "G<=40"}, "IPE 270"},
    {"EveryShapeOfSeries", {}, {"A>=5000"}, "CHS 323.9x5 HF"},
    {"AngleRadius", {Series::l}, {"i_z>=30"}, "L 100x100x8"},
    {"ChannelTorsion", {Series::upn}, {"I_t>=1e5"}, "UPN 200"},
    {"TooHeavy", {Series::ipe}, {"G<=1"}, ""},
    {"Contradiction", {Series::heb}, {"W_el_y>=1e6", "G<=20"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Requirements, SeriesSearch, ::testing::ValuesIn(series_cases), testing::CaseName());

TEST(SeriesSearchErrors, NamesTheKeysOfARolledSection) {
  const SeriesResult r = size_from_series({{Series::ipe}, {need("WBy>=1")}});
  EXPECT_EQ(r.status, SizingStatus::unknown_key);
  EXPECT_EQ(r.failing, 0U);
  EXPECT_NE(r.message.find("its keys: h, b, tw, tf, r, r2, A, U, G"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("I_t, I_w"), std::string::npos) << r.message;
  EXPECT_EQ(size_from_series({{Series::ipe}, {}}).status, SizingStatus::no_requirement);
}

}  // namespace
}  // namespace korvan
