// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Every shape in every format against the dialogue and the typed functions:
// the text output is the dialogue's result block for the same typed values,
// and every number of the CSV and JSON output reads back to the bits of the
// typed function's result.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"

namespace korvan::testing {
namespace {

// A number text of the dialogue's grammar in one of its forms.
std::string random_text(std::mt19937& rng, bool any_sign) {
  // Each call of form(rng) below is a fresh draw, so the sign and the form are chosen
  // independently. Cases 0 to 7 come up one time in ten each, the default two times in ten.
  std::uniform_int_distribution<int> form(0, 9);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The exponent is drawn evenly from -1 to 3, so small and large magnitudes are equally likely: a
  // draw of 0.5 gives 10 to the power 1, which is 10.
  const double magnitude = std::pow(10.0, 4.0 * unit(rng) - 1.0);  // 0.1 to 1000
  std::string sign;
  if (any_sign && form(rng) < 3) sign = "-";
  if (!any_sign && form(rng) == 0) sign = "+";
  switch (form(rng)) {
    // The cast cuts the fraction off, and a magnitude below 1 would become 0, which may break a
    // geometry rule. The 1 added keeps the text positive: 0.4 gives "1".
    case 0: return sign + std::to_string(static_cast<long>(magnitude) + 1);
    case 1: return sign + shortest(static_cast<float>(magnitude));
    case 2: return sign + std::to_string(magnitude);  // six decimals
    case 3: return sign + std::to_string(static_cast<long>(magnitude * 1000) + 1) + "e-3";
    // The digits stand right after the point without leading zeros: a draw of 0.5 gives ".500001",
    // while 0.000041 gives ".42".
    case 4: return sign + "." + std::to_string(static_cast<long>(unit(rng) * 1e6) + 1);
    case 5: return sign + std::to_string(static_cast<long>(magnitude) + 1) + ".";
    // This form and the next ignore the sign drawn above. Zero is produced here only where any
    // sign is allowed.
    case 6: return any_sign ? "0" : "7";
    case 7: return any_sign ? "1e39" : "2.5E2";  // 1e39 is beyond the single range: inf
    default: return sign + shortest(static_cast<float>(magnitude)) + "e0";
  }
}

// Both vectors run parallel to the shape's dimensions: index i is the same dimension in texts, in
// floats and in shape.dimensions.
struct Values {
  std::vector<std::string> texts;  // as typed
  std::vector<float> floats;       // as the number rule reads them
};

// Draws whole sets of dimensions until one is accepted. An unchecked set is taken at the first
// draw; a checked one is thrown away and drawn afresh as long as check_geometry reports a broken
// rule. There is no limit on the draws, so a shape whose rules random values hardly ever meet
// would hang here.
Values random_values(const Shape& shape, std::mt19937& rng, bool checked) {
  for (;;) {
    Values v;
    for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
      v.texts.push_back(random_text(rng, !checked));
      // The result is dereferenced without a test, so a form added to random_text must be one that
      // parse_dimension accepts.
      v.floats.push_back(*parse_dimension(v.texts.back()));
    }
    if (!checked || !check_geometry(shape, v.floats)) return v;
  }
}

std::vector<std::string> arguments(const Shape& shape, const Values& v, const std::string& format,
                                   bool checked) {
  std::vector<std::string> args = {std::string(shape.name)};
  for (std::size_t i = 0; i < v.texts.size(); ++i) {
    args.push_back(std::string(shape.dimensions[i].name) + "=" + v.texts[i]);
  }
  args.push_back("--format=" + format);
  // Unchecked values may break the geometry rules, and each_run expects status 0 for them too, so
  // the check has to be switched off.
  if (!checked) args.emplace_back("--no-check");
  return args;
}

// The text of a number in korvan's CSV or JSON against the value expected:
// the shortest text, and read back the same bits.
void expect_number(const std::string& text, float expected, const std::string& what) {
  // A NaN is unequal even to itself, so it is judged by its text alone, sign included, and not
  // read back.
  if (std::isnan(expected)) {
    EXPECT_EQ(text, std::signbit(expected) ? "-nan" : "nan") << what;
    return;
  }
  EXPECT_EQ(text, shortest(expected)) << what;
  const std::optional<float> back = read_back(text);
  ASSERT_TRUE(back.has_value()) << what << ": " << text;
  // Comparing bits tells 0 from -0, which a comparison of the floats would treat as equal.
  EXPECT_EQ(bits(*back), bits(expected)) << what << ": " << text;
}

// Checked values (a section that exists) and unchecked ones: zero,
// negative, beyond the single-precision range.
constexpr int checked_runs = 4;
constexpr int unchecked_runs = 4;

class EveryShape : public ::testing::TestWithParam<std::string> {
 protected:
  // The parameter has to be the name of a known shape, as the pointer is dereferenced untested;
  // shape_names() takes the names from shapes() itself.
  const Shape& shape() const { return *find_shape(GetParam()); }

  // Runs korvan in the format on random values of the shape, checked ones
  // first, and hands each outcome to check (a run that fails stops only
  // itself).
  template <class Check>
  void each_run(unsigned salt, const std::string& format, Check check) {
    // The shape's name and the salt make the seed, so the tests do not share one sequence of
    // values. A new test should take a salt of its own; 0 to 3 are in use.
    std::mt19937 rng(std::hash<std::string>{}(GetParam()) + salt);
    for (int run = 0; run < checked_runs + unchecked_runs; ++run) {
      const bool checked = run < checked_runs;
      const Values v = random_values(shape(), rng, checked);
      // The trace lasts to the end of the loop body, so a failure inside check is also reported
      // with the command line that led to it.
      SCOPED_TRACE(::testing::PrintToString(arguments(shape(), v, format, checked)));
      const Outcome o = korvan(arguments(shape(), v, format, checked));
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(o.err, "");
      check(v, o);
    }
  }
};

TEST_P(EveryShape, TextShowsTheDialoguesResultLines) {
  each_run(0, "text", [&](const Values& v, const Outcome& o) {
    // The dialogue is given the typed texts, not the floats, so the reading of the numbers is
    // compared as well as the results.
    EXPECT_EQ(o.out, dialogue_results(shape(), v.texts));
  });
}

TEST_P(EveryShape, CsvReadsBackToTheTypedResults) {
  each_run(1, "csv", [&](const Values& v, const Outcome& o) {
    const std::vector<std::string> lines = text_lines(o.out);
    ASSERT_EQ(lines.size(), 2U) << o.out;
    std::string header = "shape";
    for (const DimensionInfo& d : shape().dimensions) header += "," + std::string(d.name);
    for (const ResultInfo& r : shape().results) header += "," + std::string(r.key);
    EXPECT_EQ(lines[0], header);
    const std::vector<std::string> row = csv_fields(lines[1]);
    const std::size_t dims = shape().dimensions.size();
    const std::vector<float> expected = typed_results(shape(), v.floats);
    // The sizes must agree before the fields are indexed below. A shape with two dimensions and
    // six results has 1 + 2 + 6 = 9 fields.
    ASSERT_EQ(row.size(), 1 + dims + expected.size()) << lines[1];
    EXPECT_EQ(row[0], shape().name);
    // A single run writes a dimension as the number it read, in its shortest text, and not as
    // typed: for "2.5E2" the text of 250 is expected.
    for (std::size_t i = 0; i < dims; ++i) expect_number(row[1 + i], v.floats[i], "dimension");
    for (std::size_t i = 0; i < expected.size(); ++i) {
      expect_number(row[1 + dims + i], expected[i], std::string(shape().results[i].key));
    }
  });
}

TEST_P(EveryShape, JsonIsValidAndReadsBackToTheTypedResults) {
  each_run(2, "json", [&](const Values& v, const Outcome& o) {
    ASSERT_FALSE(o.out.empty());
    EXPECT_EQ(o.out.back(), '\n');
    EXPECT_EQ(o.out.find('\n'), o.out.size() - 1) << "one line";
    const std::optional<std::vector<JsonValue>> doc = parse_json(o.out);
    ASSERT_TRUE(doc.has_value()) << "no valid JSON: " << o.out;

    // The members in this order, each once.
    std::vector<std::string> paths;
    for (const JsonValue& j : *doc) paths.push_back(j.path);
    // The empty path is the root object. Comparing the whole list catches a member that is
    // missing, extra, repeated or out of order.
    std::vector<std::string> expected_paths = {"", "shape", "dimensions"};
    for (const DimensionInfo& d : shape().dimensions) expected_paths.push_back("dimensions." + std::string(d.name));
    expected_paths.emplace_back("results");
    for (const ResultInfo& r : shape().results) expected_paths.push_back("results." + std::string(r.key));
    EXPECT_EQ(paths, expected_paths);
    EXPECT_EQ(json_at(*doc, "shape")->text, shape().name);

    const auto expect_json_number = [&](const std::string& path, float expected) {
      const JsonValue* j = json_at(*doc, path);
      ASSERT_NE(j, nullptr) << path;
      // JSON has no notation for infinity or NaN, so null is expected in their place, where the
      // CSV test expects a text.
      if (!std::isfinite(expected)) {
        EXPECT_EQ(j->kind, JsonValue::null) << path;
        return;
      }
      ASSERT_EQ(j->kind, JsonValue::number) << path;
      expect_number(j->text, expected, path);
    };
    for (std::size_t i = 0; i < v.floats.size(); ++i) {
      expect_json_number("dimensions." + std::string(shape().dimensions[i].name), v.floats[i]);
    }
    const std::vector<float> expected = typed_results(shape(), v.floats);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      expect_json_number("results." + std::string(shape().results[i].key), expected[i]);
    }
  });
}

// Many rows at once through a batch, in both of its formats: each row's
// results read back to the typed function's bits.
TEST_P(EveryShape, BatchRowsReadBackToTheTypedResults) {
  std::mt19937 rng(std::hash<std::string>{}(GetParam()) + 3);
  constexpr int rows = 300;
  std::string table = "id";
  for (const DimensionInfo& d : shape().dimensions) table += "," + std::string(d.name);
  table += "\n";
  std::vector<Values> values;
  for (int r = 0; r < rows; ++r) {
    // Unchecked rows may hold zero, negative and infinite dimensions, so both calls below need
    // --no-check.
    values.push_back(random_values(shape(), rng, false));
    table += "r" + std::to_string(r);
    for (const std::string& t : values.back().texts) table += "," + t;
    table += "\n";
  }
  const std::size_t dims = shape().dimensions.size();

  const Outcome csv = korvan({std::string(shape().name), "--batch", "--no-check"}, table);
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows) + 1);
  for (int r = 0; r < rows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r) + ": " + lines[r + 1]);
    const std::vector<std::string> row = csv_fields(lines[r + 1]);
    const std::vector<float> expected = typed_results(shape(), values[r].floats);
    // The id, the dimensions, the results and a last column for the error, which is empty for a
    // row that succeeds.
    ASSERT_EQ(row.size(), 1 + dims + expected.size() + 1);
    EXPECT_EQ(row[0], "r" + std::to_string(r));
    for (std::size_t i = 0; i < dims; ++i) EXPECT_EQ(row[1 + i], values[r].texts[i]) << "copied as it is";
    for (std::size_t i = 0; i < expected.size(); ++i) {
      expect_number(row[1 + dims + i], expected[i], std::string(shape().results[i].key));
    }
    EXPECT_EQ(row.back(), "");
  }

  const Outcome json = korvan({std::string(shape().name), "--batch", "-", "--no-check", "-f", "json"}, table);
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> objects = text_lines(json.out);
  ASSERT_EQ(objects.size(), static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    SCOPED_TRACE("row " + std::to_string(r) + ": " + objects[r]);
    const std::optional<std::vector<JsonValue>> doc = parse_json(objects[r]);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(json_at(*doc, "line")->text, std::to_string(r + 2));
    EXPECT_EQ(json_at(*doc, "columns.id")->text, "r" + std::to_string(r));
    EXPECT_EQ(json_at(*doc, "error")->kind, JsonValue::null);
    const std::vector<float> expected = typed_results(shape(), values[r].floats);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const JsonValue* j = json_at(*doc, "results." + std::string(shape().results[i].key));
      ASSERT_NE(j, nullptr);
      if (std::isfinite(expected[i])) {
        expect_number(j->text, expected[i], j->path);
      } else {
        EXPECT_EQ(j->kind, JsonValue::null) << j->path;
      }
    }
  }
}

std::vector<std::string> shape_names() {
  std::vector<std::string> names;
  for (const Shape& s : shapes()) names.emplace_back(s.name);
  return names;
}

// Test names in GoogleTest may hold only letters, digits and underscores, so "l-profil" becomes
// "l_profil". Names that differ only in these two characters would collide.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (const char c : info.param) name += c == '-' ? '_' : c;
  return name;
}

// The names come from shapes(), so a shape added there gets the four tests above without a change
// here.
INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::ValuesIn(shape_names()), test_name);

// The shape may be named by its English alias; the output names it by its
// German name.
TEST(ShapeNames, AnAliasComputesTheSameAsTheName) {
  for (const Shape& s : shapes()) {
    std::vector<std::string> by_name = {std::string(s.name), "--no-check", "-f", "json"};
    std::vector<std::string> by_alias = {std::string(s.alias), "--no-check", "-f", "json"};
    for (const DimensionInfo& d : s.dimensions) {
      // The same value for each dimension can break a geometry rule, for instance with equal outer
      // and inner diameters, hence --no-check in both commands. Only the equality of the two
      // outputs matters, not the numbers in them.
      by_name.push_back(std::string(d.name) + "=3");
      by_alias.push_back(std::string(d.name) + "=3");
    }
    const Outcome a = korvan(by_name);
    const Outcome b = korvan(by_alias);
    EXPECT_EQ(a.status, 0) << s.name << ": " << a.err;
    EXPECT_EQ(a.out, b.out) << s.alias;
  }
}

}  // namespace
}  // namespace korvan::testing
