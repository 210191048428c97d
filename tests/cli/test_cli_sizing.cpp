// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Sizing on the command line: the value korvan finds for a dimension is the
// first grid value of a brute-force scan that meets every requirement; the
// lightest rolled section is the one a scan of the series finds; each
// answer is written the same in every format and in a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// One sizing task, used twice: arguments() turns it into a command line and scanned_answer()
// solves it by brute force. The cases fill the fields by position, so their order must stay. The
// defaults of step, low, high and density are left off the command line, so they have to equal
// korvan's own, or the scan would search another grid than the program.
struct SizeCase {
  const char* name;
  const char* shape;
  std::vector<std::string> fixed;         // NAME=VALUE
  std::string size;                        // the dimension sized
  std::vector<std::string> requirements;  // KEY>=VALUE, KEY<=VALUE
  double step = 1;
  double low = 0;  // 0: from the step on
  double high = 10000;
  double density = steel_density;  // [kg/m^3], for G
};

// GoogleTest finds this function by its argument's type and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> arguments(const SizeCase& c) {
  std::vector<std::string> args = {c.shape};
  args.insert(args.end(), c.fixed.begin(), c.fixed.end());
  args.push_back("--size=" + c.size);
  for (const std::string& r : c.requirements) args.push_back("--require=" + r);
  if (c.step != 1) args.push_back("--step=" + std::to_string(c.step));
  // Changing either end writes both. std::to_string gives six decimals, so 10 and 200 become
  // "10.000000:200.000000"; the scan reads its limits back from the same texts.
  if (c.low != 0 || c.high != 10000) args.push_back("--range=" + std::to_string(c.low) + ":" + std::to_string(c.high));
  if (c.density != steel_density) args.push_back("--density=" + std::to_string(c.density));
  return args;
}

// The first value of the grid, scanned one by one, that keeps the geometry
// rules and meets every requirement, by the values of the shape's results
// and properties; nothing when none does.
std::optional<float> scanned_answer(const SizeCase& c) {
  const Shape& shape = *find_shape(c.shape);
  // The dimension sized stays 0 here until the loop sets it; the others come from the fixed
  // values.
  std::vector<float> dims(shape.dimensions.size(), 0.0F);
  for (const std::string& f : c.fixed) {
    const std::size_t equals = f.find('=');
    dims[*shape.dimension_index(f.substr(0, equals))] = *parse_dimension(f.substr(equals + 1));
  }
  const std::size_t sized = *shape.dimension_index(c.size);
  std::vector<Requirement> requirements;
  for (const std::string& r : c.requirements) requirements.push_back(*parse_requirement(r).requirement);
  const ShapeKeysEvaluator keys(shape, c.density);
  // One buffer for the whole scan, with a place for each key; evaluate refills it for each grid
  // value that passes the geometry rules.
  std::vector<float> values(keys.key_count());
  // The same doubles as korvan's: the step and the range as their texts
  // give them.
  const double step = number_text_value(std::to_string(c.step));
  const double low = c.low == 0 ? step : number_text_value(std::to_string(c.low));
  // The end of the range is rounded to single precision just as the grid values are, so a value
  // that falls on the end is not lost to a rounding difference. With low 10, step 0.1 and high
  // 200, k = 1900 gives 200 and is still tried.
  const float top = to_single_half_away(number_text_value(std::to_string(c.high)));
  for (std::uint64_t k = 0;; ++k) {
    // Each value is computed from k and not by adding the step to the last one, so rounding errors
    // do not pile up along the grid. With low 10 and step 0.1, k = 3 gives 10.3.
    const float v = to_single_half_away(low + static_cast<double>(k) * step);
    if (v > top) return std::nullopt;
    dims[sized] = v;
    // A value that breaks a geometry rule is passed over without ending the scan, since a larger
    // one may keep the rules.
    if (check_geometry(shape, dims)) continue;
    keys.evaluate(dims, values);
    const bool all = std::all_of(requirements.begin(), requirements.end(), [&](const Requirement& q) {
      // The index is dereferenced untested, so a case may only require keys that its shape has.
      return q.holds(values[*keys.key_index(q.key)]);
    });
    if (all) return v;
  }
}

class SizeOne : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeOne, FindsTheFirstGridValueOfAScan) {
  const SizeCase& c = GetParam();
  // The lambda is called on the spot to add the format to the case's arguments, so that the
  // outcome can be const.
  const Outcome o = korvan([&] {
    std::vector<std::string> a = arguments(c);
    a.emplace_back("--format=json");
    return a;
  }());
  const std::optional<float> expected = scanned_answer(c);
  // Where the scan finds nothing, korvan has to fail with status 2, write nothing to standard
  // output and name the best value it could reach. rfind with position 0 tests for a prefix only.
  if (!expected) {
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err.rfind("korvan: no value of " + c.size + " from ", 0), 0U) << o.err;
    EXPECT_NE(o.err.find("; the best, " + c.size + "="), std::string::npos) << o.err;
    return;
  }
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto json = parse_json(o.out);
  ASSERT_TRUE(json) << o.out;
  const JsonValue* value = json_at(*json, "dimensions." + c.size);
  ASSERT_NE(value, nullptr) << o.out;
  // read_back gives an optional, so a text that cannot be read compares unequal and fails the test
  // instead of being dereferenced.
  EXPECT_EQ(read_back(value->text), *expected) << o.out;
  const JsonValue* size = json_at(*json, "size");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->text, c.size);
}

// The text gives the answer's line, then exactly what the calculation of the
// section found writes, then its properties; csv the same values as json.
TEST_P(SizeOne, EveryFormatWritesTheSameSection) {
  const SizeCase& c = GetParam();
  // Cases without an answer write no section to compare; their message is checked by the test
  // above.
  if (!scanned_answer(c)) GTEST_SKIP() << "no answer";
  const auto run = [&](const char* format) {
    std::vector<std::string> a = arguments(c);
    a.push_back(std::string("--format=") + format);
    return korvan(a);
  };
  const Outcome text = run("text");
  const Outcome csv = run("csv");
  const Outcome json = run("json");
  ASSERT_EQ(text.status, 0) << text.err;
  const auto values = parse_json(json.out);
  ASSERT_TRUE(values);
  // The value is taken as the text korvan wrote, because the same text must open the first line of
  // the text output and is typed back in for the calculation below.
  const std::string found = c.size + "=" + json_at(*values, "dimensions." + c.size)->text;
  const std::string first_line = text.out.substr(0, text.out.find('\n') + 1);
  EXPECT_EQ(first_line.rfind(found + " is the smallest value of " + c.size + " from ", 0), 0U) << first_line;

  // The same section as a plain calculation, with the fixed dimensions and the one found but no
  // --size. No density is passed, so the block compared must not depend on it.
  std::vector<std::string> calculation = {c.shape};
  calculation.insert(calculation.end(), c.fixed.begin(), c.fixed.end());
  calculation.push_back(found);
  const Outcome plain = korvan(calculation);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // This has to stop the test on a difference: the cut that follows takes the length of the plain
  // output as the place where the properties begin.
  ASSERT_EQ(text.out.compare(first_line.size(), plain.out.size(), plain.out), 0) << text.out;
  const std::vector<std::string> property_lines = text_lines(text.out.substr(first_line.size() + plain.out.size()));
  // One more line than there are properties, for the blank line that separates them from the
  // results.
  ASSERT_EQ(property_lines.size(), property_infos().size() + 1) << text.out;
  EXPECT_EQ(property_lines.front(), "");
  for (std::size_t j = 0; j < property_infos().size(); ++j) {
    const std::string key(property_infos()[j].key);
    EXPECT_EQ(property_lines[j + 1].rfind(key + " = ", 0), 0U) << property_lines[j + 1];
  }

  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 2U) << csv.out;
  const std::vector<std::string> names = csv_fields(lines[0]);
  const std::vector<std::string> row = csv_fields(lines[1]);
  ASSERT_EQ(names.size(), row.size());
  EXPECT_EQ(row[0], c.shape);
  EXPECT_EQ(row[1], c.size);
  const Shape& shape = *find_shape(c.shape);
  ASSERT_EQ(names.size(), 2 + shape.dimensions.size() + shape.results.size() + property_infos().size());
  // The first two columns are the shape and the dimension sized; the group of the others follows
  // from their position. For a rectangle with two dimensions and six results, columns 2 and 3 are
  // dimensions, 4 to 9 results, and those from 10 on properties.
  for (std::size_t j = 2; j < names.size(); ++j) {
    const std::size_t d = j - 2;
    const std::string group = d < shape.dimensions.size()                           ? "dimensions."
                              : d < shape.dimensions.size() + shape.results.size() ? "results."
                                                                                     : "properties.";
    const JsonValue* v = json_at(*values, group + names[j]);
    ASSERT_NE(v, nullptr) << names[j];
    // A null in JSON is matched with "nan" in CSV. Other values must be the same text, not merely
    // the same number.
    EXPECT_EQ(v->kind == JsonValue::null ? "nan" : v->text, row[j]) << names[j];
  }
}

// The expected answers are not written down but come from the scan. For the first case the modulus
// is b*h*h/6, and 10*300*300/6 is exactly 150000, so h is 300. The circle limited to 100 has a
// torsion constant of about 9.8e6 there, far below 1e9, and so takes the path without an answer.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SizeOne,
    ::testing::Values(
        SizeCase{"RectangleHeight", "rechteck", {"b=10"}, "h", {"WBy>=150000"}},
        SizeCase{"RectangleHeightUnderAWeight", "rechteck", {"b=10"}, "h", {"WBy>=150000", "G<=30"}},
        SizeCase{"RectangleWidthBetweenTwo", "rechteck", {"h=100"}, "b", {"IBy>=1e6", "G<=10"}},
        SizeCase{"RectangleWeightTooLow", "rechteck", {"b=10"}, "h", {"WBy>=150000", "G<=20"}},
        SizeCase{"TubeBoreFallingKey", "rohr", {"D=100"}, "d", {"It<=5e6"}},
        SizeCase{"TubeOuterHalfSteps", "rohr", {"d=50"}, "D", {"WBy>=1e5"}, 0.5},
        SizeCase{"CircleFineRange", "kreis", {}, "d", {"It>=1e6"}, 0.1, 10, 200},
        SizeCase{"CircleRangeTooShort", "kreis", {}, "d", {"It>=1e9"}, 1, 10, 100},
        SizeCase{"BoxWallScanned", "kastenprofil", {"b=100", "h=200"}, "t", {"It>=1e7"}},
        SizeCase{"TriangleHeight", "dreieck", {"b=50"}, "h", {"Iz>=1e5"}},
        SizeCase{"TrapezoidHeight", "trapez", {"b1=60", "b2=30", "e=0"}, "h", {"Wy>=1e4"}},
        SizeCase{"LProfileModulusScanned", "l-profil", {"B=80", "b=8", "h=8"}, "H", {"WB1y>=2e4"}},
        SizeCase{"UProfileLowerFibre", "u-profil", {"B1=80", "B2=60", "b=8", "h=8"}, "H", {"WB2y>=3e4"}},
        SizeCase{"UProfileRadiusOfGyration", "u-profil", {"B1=80", "B2=60", "b=8", "H=200"}, "h", {"i_z>=20"}, 0.5},
        SizeCase{"TProfilePlasticModulus", "t-profil", {"B=100", "b1=10", "b2=10", "h=10"}, "H", {"W_pl_y>=5e4"}},
        SizeCase{"IProfileWeb", "i-profil", {"h2=10", "t2=100", "t1=8"}, "h1", {"WBy>=2e5"}},
        SizeCase{"CrossArmScanned", "kreuz-profil", {"H=200", "B=200", "h1=10"}, "b1", {"WBz>=5e4"}},
        SizeCase{"TorsionUWebScanned", "torsion-u", {"h1=100", "t1=5", "h2=200", "h3=100", "t3=5"}, "t2", {"Wt>=4000"}},
        SizeCase{"TorsionLStressLimit", "torsion-l", {"h1=100", "t1=5", "h2=100"}, "t2", {"Wt>=2000", "tmax<=8"}},
        // Aluminium: the weight of its density, in the search and the answer.
        SizeCase{"TubeWeightInAluminium", "rohr", {"d=80"}, "D", {"G>=10"}, 1, 0, 10000, 2700}),
    CaseName{});

// The lightest section of the series, or every one that meets the
// requirements, against a scan of the catalogue.
struct SeriesCase {
  // As with SizeCase, the fields are filled by position, and the density is passed on only where
  // it differs from steel's.
  const char* name;
  std::vector<std::string> series;  // empty: every series
  std::vector<std::string> requirements;
  double density = steel_density;  // [kg/m^3], for G
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class Lightest : public ::testing::TestWithParam<SeriesCase> {};

// Every section that meets the requirements, lightest first: the smallest G
// as shown, on a tie the smaller h.
std::vector<std::string> scanned_sections(const SeriesCase& c) {
  std::vector<Requirement> requirements;
  for (const std::string& r : c.requirements) requirements.push_back(*parse_requirement(r).requirement);
  const std::span<const std::string_view> keys = rolled_keys();
  // A key that is not in the list gives the index one past the end, and the values would then be
  // read out of bounds, so cases may only use keys of rolled_keys(). The values of a section are
  // in the same order as these keys.
  const auto index = [&](std::string_view key) {
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
  };
  struct Match {
    float G, h;
    std::size_t order;
    std::string designation;
  };
  std::vector<Match> matches;
  std::size_t order = 0;
  for (const RolledSection& s : catalogue()) {
    // Counted before the series is filtered, so it is the section's place in the whole catalogue;
    // only its relative order matters in the sort.
    ++order;
    // The series as named, case ignored ("hea").
    const std::string_view series = series_info(s.series).name;
    const auto named = [&](const std::string& n) {
      // With both ends given, std::equal also compares the lengths, so "HE" does not match "HEA".
      // Only the case's spelling is raised to capitals, so this relies on the catalogue's names
      // having no small letters.
      return std::equal(n.begin(), n.end(), series.begin(), series.end(),
                        [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    };
    // An empty list lets the sections of all series through.
    if (!c.series.empty() && std::none_of(c.series.begin(), c.series.end(), named)) continue;
    const std::vector<float> v = rolled_values(s, c.density);
    if (std::all_of(requirements.begin(), requirements.end(),
                    [&](const Requirement& q) { return q.holds(v[index(q.key)]); })) {
      matches.push_back({v[index("G")], v[index("h")], order, std::string(s.designation)});
    }
  }
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    // The catalogue's order decides when both G and h are equal, so the list has one definite
    // order to compare with korvan's. Of two sections with the same G and heights 100 and 120, the
    // one with 100 comes first.
    return a.G != b.G ? a.G < b.G : a.h != b.h ? a.h < b.h : a.order < b.order;
  });
  std::vector<std::string> names;
  names.reserve(matches.size());
  for (const Match& m : matches) names.push_back(m.designation);
  return names;
}

// Uses each way of naming series: a single one is the operand, several become a list such as
// --series=IPE,HEA,HEB, and an empty list is spelled out as the names of all series in the
// catalogue.
std::vector<std::string> series_arguments(const SeriesCase& c, bool all) {
  std::vector<std::string> args;
  if (c.series.size() == 1) {
    args.push_back(c.series.front());
  } else if (!c.series.empty()) {
    std::string list;
    for (const std::string& s : c.series) list += (list.empty() ? "" : ",") + s;
    args.push_back("--series=" + list);
  }
  if (c.series.empty()) {
    std::string every;
    for (const SeriesInfo& s : catalogue_series()) every += (every.empty() ? "" : ",") + std::string(s.name);
    args.push_back("--series=" + every);
  }
  for (const std::string& r : c.requirements) args.push_back("--require=" + r);
  if (c.density != steel_density) args.push_back("--density=" + std::to_string(c.density));
  if (all) args.emplace_back("--all");
  return args;
}

TEST_P(Lightest, IsTheFirstOfAScanOfTheSeries) {
  const SeriesCase& c = GetParam();
  const std::vector<std::string> expected = scanned_sections(c);
  std::vector<std::string> args = series_arguments(c, false);
  args.emplace_back("-f");
  args.emplace_back("csv");
  const Outcome one = korvan(args);
  // With no match the run without --all must fail with status 2, and the test ends here, since the
  // comparisons below need at least one section.
  if (expected.empty()) {
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.err.rfind("korvan: no section of ", 0), 0U) << one.err;
    return;
  }
  ASSERT_EQ(one.status, 0) << one.err;
  const std::vector<std::string> lines = text_lines(one.out);
  ASSERT_EQ(lines.size(), 2U) << one.out;
  EXPECT_EQ(csv_fields(lines[1]).front(), expected.front());

  std::vector<std::string> all_args = series_arguments(c, true);
  all_args.emplace_back("--format=json");
  const Outcome all = korvan(all_args);
  ASSERT_EQ(all.status, 0) << all.err;
  std::vector<std::string> listed;
  // With --all the JSON output is one object per line, so each line is parsed by itself. Comparing
  // the whole list afterwards checks the order as well as the choice.
  for (const std::string& line : text_lines(all.out)) {
    const auto json = parse_json(line);
    ASSERT_TRUE(json) << line;
    listed.push_back(json_at(*json, "designation")->text);
  }
  EXPECT_EQ(listed, expected);

  // The text of --all: a line per section, its designation first.
  const Outcome text = korvan(series_arguments(c, true));
  ASSERT_EQ(text.status, 0);
  const std::vector<std::string> text_rows = text_lines(text.out);
  ASSERT_EQ(text_rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(text_rows[i].rfind(expected[i] + "  G = ", 0), 0U);
}

// ChannelsNone asks for a modulus that no channel of the catalogue is meant to reach, for the path
// without a match. With a density of 1000, G>=20 means an area of at least 0.02 square metres, so
// a search that kept to steel would choose lighter sections.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Lightest,
    ::testing::Values(
        SeriesCase{"IpeModulus", {"IPE"}, {"W_el_y>=150000"}},
        SeriesCase{"SeriesNamedInLowerCase", {"hea"}, {"W_el_y>=150000"}},
        SeriesCase{"ThreeSeriesTwoRequirements", {"IPE", "HEA", "HEB"}, {"W_pl_y>=5e5", "h<=300"}},
        SeriesCase{"EverySeriesTorsion", {}, {"I_t>=1e6", "G<=80"}},
        SeriesCase{"AnglesRadius", {"L"}, {"i_z>=30"}},
        SeriesCase{"ChannelsNone", {"UPN"}, {"W_el_y>=1e8"}},
        SeriesCase{"WeightOfAnotherDensity", {"IPE", "HEA"}, {"G>=20"}, 1000},
        SeriesCase{"HotFinishedSquareHollow", {"SHS-HF"}, {"W_el_y>=1e5"}},
        SeriesCase{"HollowOfEitherShape", {"SHS-HF", "RHS-HF"}, {"W_pl_y>=2e5", "b>=150"}},
        SeriesCase{"ColdFormedTubesTorsion", {"chs-cf"}, {"I_t>=1e7"}},
        SeriesCase{"HollowSectionsOfBothProcesses", {"SHS-HF", "SHS-CF", "RHS-HF", "RHS-CF"}, {"I_z>=5e6", "tw<=6"}},
        SeriesCase{"UnequalAnglesMinorAxis", {"LU"}, {"I_2>=1e5"}},
        SeriesCase{"TaperedOrLightest", {"IPN", "HEAA", "UPE"}, {"W_el_y>=3e5"}}),
    CaseName{});

// One series named by --series is the series as the operand, in any case.
TEST(SizingSeries, OneSeriesEitherWay) {
  for (const char* series : {"SHS-HF", "RHS-CF", "CHS-HF", "LU", "IPN"}) {
    SCOPED_TRACE(series);
    const Outcome operand = korvan({series, "--require=A>=2000", "-f", "csv"});
    ASSERT_EQ(operand.status, 0) << operand.err;
    std::string lower(series);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and char may be signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(korvan({"--series=" + std::string(series), "--require=A>=2000", "-f", "csv"}).out, operand.out);
    EXPECT_EQ(korvan({"--series", lower, "--require", "A>=2000", "-f", "csv"}).out, operand.out);
  }
}

// A batch gives for each row what korvan gives for the same values one at a
// time: the value found with the section's results, or the reason in error.
TEST(SizingBatch, EachRowAsOneSizing) {
  // The operator is part of the column's name, and an empty field sets no requirement for its row.
  // The rows in turn: two requirements, one, two that cannot both be met, a value that is not a
  // number, and none at all.
  const std::string table =
      "b,WBy>=,G<=\n"
      "10,150000,30\n"
      "20,150000,\n"
      "10,150000,20\n"
      "10,x,\n"
      "10,,\n";
  const Outcome batch = korvan({"rechteck", "--size=h", "--batch"}, table);
  EXPECT_EQ(batch.status, 1);
  const std::vector<std::string> lines = text_lines(batch.out);
  ASSERT_EQ(lines.size(), 6U) << batch.out;
  EXPECT_EQ(lines[0], "b,WBy>=,G<=,h,IBy,IBz,WBy,WBz,It,Wt,error");
  // The first three rows as single runs. The last two fail on their fields and are checked by
  // their messages further down.
  const std::vector<std::vector<std::string>> rows = {
      {"b=10", "--require=WBy>=150000", "--require=G<=30"},
      {"b=20", "--require=WBy>=150000"},
      {"b=10", "--require=WBy>=150000", "--require=G<=20"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    std::vector<std::string> args = {"rechteck", "--size=h", "--format=csv"};
    args.insert(args.end(), rows[i].begin(), rows[i].end());
    const Outcome one = korvan(args);
    const std::vector<std::string> fields = csv_fields(lines[i + 1]);
    ASSERT_EQ(fields.size(), 11U);
    if (one.status == 0) {
      // shape,size,b,h,results...,properties...
      const std::vector<std::string> single = csv_fields(text_lines(one.out)[1]);
      // The two lines agree in fields 3 to 9, the height and six results, because three fields
      // come first in both: b and two requirements in the batch, shape, size and b in the single
      // run. The single run's properties begin at field 10.
      EXPECT_EQ(std::vector<std::string>(fields.begin() + 3, fields.begin() + 10),
                std::vector<std::string>(single.begin() + 3, single.begin() + 10));
      EXPECT_EQ(fields[10], "");
    } else {
      // The error field holds the message of the single run without the program's name in front
      // and the line break at the end.
      EXPECT_EQ("korvan: " + fields[10] + "\n", one.err);
      EXPECT_EQ(fields[3], "");
    }
  }
  EXPECT_EQ(csv_fields(lines[4]).back(), "WBy>=x: not a number");
  EXPECT_EQ(csv_fields(lines[5]).back(), "sizing h needs a requirement");
  EXPECT_EQ(batch.err,
            "korvan: standard input:4: " + csv_fields(lines[3]).back() +
                "\nkorvan: standard input:5: WBy>=x: not a number\n"
                "korvan: standard input:6: sizing h needs a requirement\n"
                "korvan: 3 of 5 rows failed\n");

  // JSON Lines: the value found among the dimensions, null where none is.
  const Outcome json = korvan({"rechteck", "--size=h", "--batch", "-f", "json", "--require=WBz>=1"}, table);
  const std::vector<std::string> objects = text_lines(json.out);
  ASSERT_EQ(objects.size(), 5U);
  const auto first = parse_json(objects[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(json_at(*first, "dimensions.h")->text, csv_fields(lines[1])[3]);
  const auto bad = parse_json(objects[3]);
  ASSERT_TRUE(bad);
  EXPECT_EQ(json_at(*bad, "dimensions.h")->kind, JsonValue::null);
  const auto last = parse_json(objects[4]);
  ASSERT_TRUE(last);
  EXPECT_EQ(json_at(*last, "error")->kind, JsonValue::null) << "--require holds for every row";
  EXPECT_EQ(json_at(*last, "dimensions.h")->text, "1");
}

// A required value of the table is read as its dimensions are: with
// --decimal-comma the comma is the decimal mark, and 150000,5 needs one
// millimetre more than 150000.
TEST(SizingBatch, RequiredValuesWithADecimalComma) {
  // The comma is taken by the decimals, so the fields are separated by semicolons. A height of 300
  // gives exactly 150000, which is short of 150000.5; 301 gives about 151002.
  const Outcome comma =
      korvan({"rechteck", "--size=h", "--batch", "--decimal-comma"}, "b;WBy>=\n10;150000,5\n10;150000\n");
  ASSERT_EQ(comma.status, 0) << comma.err;
  const std::vector<std::string> lines = text_lines(comma.out);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(csv_fields(lines[1], ';')[2], "301");
  EXPECT_EQ(csv_fields(lines[2], ';')[2], "300");
  // The other decimal mark gets the hint a dimension's field gets.
  const Outcome point = korvan({"rechteck", "--size=h", "--batch", "--decimal-comma"}, "b;WBy>=\n10;150000.5\n");
  EXPECT_EQ(point.status, 1);
  EXPECT_EQ(point.err,
            "korvan: standard input:2: WBy>=150000.5: not a number (with --decimal-comma the decimal mark is a "
            "comma)\nkorvan: 1 of 1 row failed\n");
  // Without the option the comma separates fields, so the value has to be quoted to arrive as one
  // field.
  const Outcome without = korvan({"rechteck", "--size=h", "--batch"}, "b,WBy>=\n10,\"150000,5\"\n");
  EXPECT_EQ(without.status, 1);
  EXPECT_EQ(without.err,
            "korvan: standard input:2: WBy>=150000,5: not a number (--decimal-comma reads a decimal comma)\n"
            "korvan: 1 of 1 row failed\n");
}

}  // namespace
}  // namespace korvan::testing
