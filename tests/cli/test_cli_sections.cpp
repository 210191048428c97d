// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The section's properties on the command line (--properties, --density,
// --units), rolled sections by their designation, the catalogue, a table of
// designations, and sections typed by their corners (korvan polygon).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/error_cases.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/drawing/section_svg.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

using std::chrono::milliseconds;

// A value as korvan shows a property: rounded once to single precision.
float shown(double value) { return static_cast<float>(value); }

// The result lines of every property, "A = 7.8540e+01[mm^2]".
std::string property_lines(const SectionProperties& p) {
  std::string text;
  for (const PropertyInfo& info : property_infos()) {
    // The value is read through the pointer to member stored in the property's entry, so a new
    // property needs no change here. It is rounded to single precision first and widened again for
    // formatting; formatting the double directly could round a last digit differently.
    text += std::string(info.key) + " = " + format_e4(static_cast<double>(shown(p.*info.value))) + "[" +
            std::string(info.unit) + "]\n";
  }
  return text;
}

// Takes the arguments by value and appends to that copy, so a case's own list stays unchanged and
// can be extended again in the same test.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every property of a JSON object at the path, as the shortest text of the
// value korvan shows.
void expect_json_properties(const std::vector<JsonValue>& json, const std::string& path, const SectionProperties& p) {
  for (const PropertyInfo& info : property_infos()) {
    const JsonValue* v = json_at(json, path + "." + std::string(info.key));
    // A failed assertion in a helper leaves the helper alone; the calling test goes on with its
    // next statement.
    ASSERT_NE(v, nullptr) << info.key;
    // Compares the written text and not a parsed number, so a value with superfluous digits fails
    // even if it reads back equal.
    EXPECT_EQ(v->text, shortest(shown(p.*info.value))) << info.key;
  }
}

// CSV fields from the column on: the properties in their order.
void expect_csv_properties(const std::vector<std::string>& header, const std::vector<std::string>& row,
                           std::size_t column, const SectionProperties& p) {
  // Checked before the loop, which steps through the row without looking at its length again.
  ASSERT_GE(row.size(), column + property_infos().size());
  for (const PropertyInfo& info : property_infos()) {
    EXPECT_EQ(header[column], info.key);
    EXPECT_EQ(row[column], shortest(shown(p.*info.value))) << info.key;
    ++column;
  }
}

// One shape with dimensions that describe a section.
struct ShapeCase {
  const char* name;
  std::vector<std::string> args;  // the shape and its NAME=VALUE
  // Has to state the same numbers as the arguments, and in full: an optional dimension left out
  // there appears here with its default, as the 0 at the end of the trapezoid's list.
  std::vector<float> dimensions;  // in the shape's order
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The arguments go to the program and the numbers to the library, so the two paths meet in the
// comparison of their results. The first argument must be a name that find_shape knows.
const ShapeCase SHAPES[] = {
    {"Circle", {"kreis", "d=10"}, {10}},
    {"Tube", {"rohr", "D=100", "d=80"}, {100, 80}},
    {"Rectangle", {"rechteck", "b=10", "h=20"}, {10, 20}},
    {"Box", {"kastenprofil", "b=100", "h=200", "t=10"}, {100, 200, 10}},
    {"Triangle", {"dreieck", "b=30", "h=40"}, {30, 40}},
    {"Trapezoid", {"trapez", "b1=40", "b2=20", "h=30"}, {40, 20, 30, 0}},
    {"LProfile", {"l-profil", "B=10", "b=20", "H=40", "h=8"}, {10, 20, 40, 8}},
    {"UProfile", {"u-profil", "B1=10", "B2=12", "b=30", "H=50", "h=8"}, {10, 12, 30, 50, 8}},
    {"TProfile", {"t-profil", "B=10", "b1=20", "b2=15", "H=50", "h=8"}, {10, 20, 15, 50, 8}},
    {"IProfile", {"i-profil", "h2=10", "t2=100", "h1=200", "t1=6"}, {10, 100, 200, 6}},
    {"CrossProfile", {"kreuz-profil", "H=100", "B=80", "h1=10", "b1=12"}, {100, 80, 10, 12}},
    {"TorsionL", {"torsion-l", "h1=50", "t1=5", "h2=40", "t2=4"}, {50, 5, 40, 4}},
    {"TorsionU", {"torsion-u", "h1=50", "t1=5", "h2=80", "t2=4", "h3=40", "t3=6"}, {50, 5, 80, 4, 40, 6}},
    {"TorsionT", {"torsion-t", "h1=50", "t1=5", "h2=40", "t2=4"}, {50, 5, 40, 4}},
    {"TorsionI", {"torsion-i", "h1=50", "t1=5", "h2=80", "t2=4", "h3=40", "t3=6"}, {50, 5, 80, 4, 40, 6}},
    {"TorsionIpb", {"torsion-ipb", "h1=100", "t1=10", "h2=80", "t2=6", "h3=100", "t3=10"}, {100, 10, 80, 6, 100, 10}},
    {"TorsionCross", {"torsion-kreuz", "h1=50", "t1=5", "h2=40", "t2=4"}, {50, 5, 40, 4}},
};

class Properties : public ::testing::TestWithParam<ShapeCase> {
 protected:
  const Shape& shape() const { return *find_shape(GetParam().args.front()); }
  // Builds the expected values with the library from the listed numbers. The density defaults to
  // that of steel, which is also what the program is expected to use without --density.
  SectionProperties expected(double density = steel_density) const {
    const std::optional<Region> region = shape_region(shape(), GetParam().dimensions).region;
    // An expectation, since GoogleTest's assertions cannot be used in a function that returns a
    // value. The next line therefore handles the missing region itself and does not dereference an
    // empty optional.
    EXPECT_TRUE(region.has_value());
    return region ? region_properties(*region, density) : SectionProperties{};
  }
};

// Text: the results as without --properties, an empty line, a line per
// property.
TEST_P(Properties, TextAfterTheResults) {
  // The run without the option supplies the first part of the expected text, so this test does not
  // depend on how the results themselves are written.
  const Outcome plain = korvan(GetParam().args);
  for (const std::vector<std::string>& option : {std::vector<std::string>{"-p"}, {"--properties"}}) {
    const Outcome o = korvan(with(GetParam().args, option));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, plain.out + "\n" + property_lines(expected()));
  }
}

TEST_P(Properties, CsvColumnsAfterTheResults) {
  // A density other than the default shows that the option reaches the mass: with 7850 in its
  // place the G column would differ.
  const Outcome o = korvan(with(GetParam().args, {"-p", "-f", "csv", "--density=2700"}));
  EXPECT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = text_lines(o.out);
  ASSERT_EQ(lines.size(), 2U);
  const std::vector<std::string> header = csv_fields(lines[0]);
  // One column for the shape's name, then its dimensions and results: for the circle 1 + 1 + 4 =
  // 6, so the properties start at index 6.
  const std::size_t column = 1 + shape().dimensions.size() + shape().results.size();
  expect_csv_properties(header, csv_fields(lines[1]), column, expected(2700));
  // Nothing follows the properties here; unlike a batch, a single calculation has no error column.
  EXPECT_EQ(header.size(), column + property_infos().size());
}

TEST_P(Properties, JsonObjectBesideTheResults) {
  const Outcome o = korvan(with(GetParam().args, {"-p", "-f", "json"}));
  EXPECT_EQ(o.status, 0) << o.err;
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value()) << o.out;
  expect_json_properties(*json, "properties", expected());
  // Without the option, no properties.
  const std::optional<std::vector<JsonValue>> plain = parse_json(korvan(with(GetParam().args, {"-f", "json"})).out);
  ASSERT_TRUE(plain.has_value());
  // json_at gives a null pointer for a path that does not exist, so this states that the key is
  // absent, not that it is empty.
  EXPECT_EQ(json_at(*plain, "properties"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Properties, ::testing::ValuesIn(SHAPES), CaseName{});

// A batch with --properties: the columns on every row, empty on a failed one.
TEST(PropertiesInABatch, EveryRowAndTheFailedOnesEmpty) {
  // Row B fails because its bore of 120 is not smaller than the outer diameter of 100. It stands
  // between two good rows to show that the batch goes on after it.
  const std::string table = "id,d\nA,80\nB,120\nC,90\n";
  // The expected section is built as an outer ring with one opening, both around the centre (50,
  // 50), which is where a circle of diameter 100 touches both axes.
  const SectionProperties a = region_properties(Region{{circle_ring({50, 50}, 100)}, {circle_ring({50, 50}, 80)}});
  const SectionProperties c = region_properties(Region{{circle_ring({50, 50}, 100)}, {circle_ring({50, 50}, 90)}});

  // D=100 on the command line holds for the whole table, which supplies d alone.
  const Outcome csv = korvan({"rohr", "--batch", "D=100", "-p"}, table);
  // One failed row is enough for exit status 1, although the other rows are computed and written.
  EXPECT_EQ(csv.status, 1);
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 4U);
  const std::vector<std::string> header = csv_fields(lines[0]);
  // Two columns of the table, four results, the properties and the error column at the end. The
  // properties hence start at index 2 + 4 = 6.
  ASSERT_EQ(header.size(), 2 + 4 + property_infos().size() + 1);
  expect_csv_properties(header, csv_fields(lines[1]), 6, a);
  expect_csv_properties(header, csv_fields(lines[3]), 6, c);
  const std::vector<std::string> failed = csv_fields(lines[2]);
  // Leaves out the first two fields, which repeat the table's own id and d, and the last one,
  // which holds the error. Writing the bound as j + 1 avoids subtracting from an unsigned size
  // that might be 0.
  for (std::size_t j = 2; j + 1 < failed.size(); ++j) EXPECT_EQ(failed[j], "") << header[j];
  EXPECT_NE(failed.back(), "");

  const Outcome json = korvan({"rohr", "--batch", "D=100", "-p", "-f", "json"}, table);
  EXPECT_EQ(json.status, 1);
  const std::vector<std::string> rows = text_lines(json.out);
  // JSON has one line for each row and no header, so there are three lines where the CSV has four.
  ASSERT_EQ(rows.size(), 3U);
  const std::optional<std::vector<JsonValue>> first = parse_json(rows[0]);
  ASSERT_TRUE(first.has_value());
  expect_json_properties(*first, "properties", a);
  const std::optional<std::vector<JsonValue>> bad = parse_json(rows[1]);
  ASSERT_TRUE(bad.has_value());
  const JsonValue* empty = json_at(*bad, "properties");
  ASSERT_NE(empty, nullptr);
  // The failed row keeps the object but without keys in it, so a reader finds the same outer
  // structure on each row.
  EXPECT_EQ(empty->kind, JsonValue::object);
  EXPECT_EQ(json_at(*bad, "properties.A"), nullptr);
}

// With --no-check a section that has no outline still gets every property
// column and key, not a number: the columns do not change from row to row.
TEST(PropertiesWithoutASection, AreNotANumber) {
  // The bore is wider than the tube, which leaves no region to compute properties from; --no-check
  // lets the calculation run in spite of that.
  const Outcome csv = korvan({"rohr", "D=100", "d=120", "--no-check", "-p", "-f", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 2U);
  const std::vector<std::string> header = csv_fields(lines[0]);
  const std::vector<std::string> row = csv_fields(lines[1]);
  // Three columns for the shape, D and d, then four results; the properties start at index 7,
  // where the loop below begins.
  ASSERT_EQ(header.size(), 3 + 4 + property_infos().size());
  ASSERT_EQ(row.size(), header.size());
  for (std::size_t j = 7; j < row.size(); ++j) EXPECT_EQ(row[j], "nan") << header[j];
  const Outcome json = korvan({"rohr", "D=100", "d=120", "--no-check", "-p", "-f", "json"});
  const std::optional<std::vector<JsonValue>> values = parse_json(json.out);
  ASSERT_TRUE(values.has_value()) << json.out;
  for (const PropertyInfo& info : property_infos()) {
    const JsonValue* v = json_at(*values, "properties." + std::string(info.key));
    ASSERT_NE(v, nullptr) << info.key;
    // JSON has no way to write a value that is not a number, so null takes its place while the key
    // stays.
    EXPECT_EQ(v->kind, JsonValue::null) << info.key;
  }
  const Outcome batch = korvan({"rohr", "--batch", "--no-check", "-p"}, "D,d\n100,120\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  // at() throws if the row is missing, which fails the test cleanly instead of reading past the
  // end of the lines.
  EXPECT_NE(text_lines(batch.out).at(1).find(",nan,nan,"), std::string::npos) << batch.out;
}

// --units=cm: a value and its unit in each format, against the steel
// tables' units.
struct UnitCase {
  const char* name;
  std::vector<std::string> args;
  // Compared as a complete line, so the symbol, the number and the unit in its brackets must all
  // be right.
  std::string line;        // a line of the text output
  std::string key;         // the same value in JSON (with -f json)
  std::string json_path;
  float value;             // as JSON has it
};
// Names a case in failure messages; the struct holds strings whose bytes would tell a reader
// nothing.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class Units : public ::testing::TestWithParam<UnitCase> {};

TEST_P(Units, TextAndJson) {
  const UnitCase& c = GetParam();
  // The text run uses --units=cm and the JSON run below the separate form --units cm, so both
  // spellings are covered by each case.
  const Outcome text = korvan(with(c.args, {"--units=cm"}));
  EXPECT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = text_lines(text.out);
  // Looks for an element equal to the whole line; a search in the text would also accept the line
  // as part of a longer one.
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << text.out;
  const Outcome json = korvan(with(c.args, {"--units", "cm", "-f", "json"}));
  const std::optional<std::vector<JsonValue>> values = parse_json(json.out);
  ASSERT_TRUE(values.has_value()) << json.out;
  const JsonValue* v = json_at(*values, c.json_path);
  ASSERT_NE(v, nullptr) << c.json_path;
  EXPECT_EQ(v->text, shortest(c.value));
}

// Lengths are divided by 10 to the power of their unit: 490.625 mm^4 / 1e4 = 0.0490625 cm^4, shown
// as 4.9063e-02. The trapezoid has 27000 * 5200 / (36 * 60) = 65000 mm^4, which is 6.5 cm^4. The
// rectangle's 200 mm^2 become 2 cm^2, while its mass, 0.0002 m^2 * 7850 = 1.57 kg/m, is the same
// with either unit. Expected values are divided in double precision and then rounded once to
// float.
INSTANTIATE_TEST_SUITE_P(
    Centimetres, Units,
    ::testing::Values(
        // IBy = pi d^4 / 64 with the dialogue's 3.14: 490.625 mm^4.
        UnitCase{"AResultInCm4", {"kreis", "d=10"}, "IBy = 4.9063e-02[cm^4]", "IBy", "results.IBy",
                 static_cast<float>(490.625 / 1e4)},
        UnitCase{"ALineWithoutItsUnitStaysSo", {"trapez", "b1=40", "b2=20", "h=30"}, "Iy = 6.5000e+00[cm^4]", "Iy",
                 "results.Iy", 6.5F},
        UnitCase{"ALengthInCm", {"torsion-l", "h1=50", "t1=5", "h2=40", "t2=4"}, "tmax = 5.0000e-01[cm]", "tmax",
                 "results.tmax", 0.5F},
        UnitCase{"TheAreaInCm2", {"rechteck", "b=10", "h=20", "-p"}, "A = 2.0000e+00[cm^2]", "A", "properties.A", 2},
        UnitCase{"TheMassStaysKgPerM", {"rechteck", "b=10", "h=20", "-p"}, "G = 1.5700e+00[kg/m]", "G",
                 "properties.G", 1.57F},
        UnitCase{"TheAngleStaysDegrees", {"rechteck", "b=10", "h=20", "-p"}, "alpha = 0.0000e+00[deg]", "alpha",
                 "properties.alpha", 0},
        UnitCase{"WarpingInCm6", {"IPE200"}, "I_w = " + format_e4(static_cast<double>(static_cast<float>(
                                                             rolled_properties(*find_section("IPE 200")).torsion.I_w / 1e6))) +
                                                 "[cm^6]",
                 "I_w", "results.I_w", static_cast<float>(rolled_properties(*find_section("IPE 200")).torsion.I_w / 1e6)},
        // The hollow sections' torsion by their norm and their area, in the
        // units of the steel tables.
        UnitCase{"HollowTorsionInCm4", {"SHS 100x100x5 CF"},
                 "I_t = " + format_e4(static_cast<double>(static_cast<float>(
                                rolled_properties(*find_section("SHS 100x100x5 CF")).torsion.I_t / 1e4))) +
                     "[cm^4]",
                 "I_t", "results.I_t",
                 static_cast<float>(rolled_properties(*find_section("SHS 100x100x5 CF")).torsion.I_t / 1e4)},
        UnitCase{"HollowTorsionModulusInCm3", {"RHS 200x100x8 HF", "-p"},
                 "W_t = " + format_e4(static_cast<double>(static_cast<float>(
                                rolled_properties(*find_section("RHS 200x100x8 HF")).torsion.W_t / 1e3))) +
                     "[cm^3]",
                 "W_t", "results.W_t",
                 static_cast<float>(rolled_properties(*find_section("RHS 200x100x8 HF")).torsion.W_t / 1e3)},
        UnitCase{"HollowAreaInCm2", {"CHS 168.3x5 HF"},
                 "A = " + format_e4(static_cast<double>(static_cast<float>(
                              rolled_properties(*find_section("CHS 168.3x5 HF")).section.A / 1e2))) +
                     "[cm^2]",
                 "A", "properties.A",
                 static_cast<float>(rolled_properties(*find_section("CHS 168.3x5 HF")).section.A / 1e2)},
        UnitCase{"UnequalAngleMinorAxisInCm4", {"L 100x65x9", "-p"},
                 "I_2 = " + format_e4(static_cast<double>(static_cast<float>(
                                rolled_properties(*find_section("L 100x65x9")).section.I_2 / 1e4))) +
                     "[cm^4]",
                 "I_2", "properties.I_2",
                 static_cast<float>(rolled_properties(*find_section("L 100x65x9")).section.I_2 / 1e4)}),
    CaseName{});

// Arguments that must all give the same output as the first of them.
struct Spellings {
  const char* name;
  // The first spelling is the reference, so the list must not be empty.
  std::vector<std::vector<std::string>> spellings;
};
void PrintTo(const Spellings& c, std::ostream* os) { *os << c.name; }

class SameSection : public ::testing::TestWithParam<Spellings> {};

TEST_P(SameSection, AsTheFirstSpelling) {
  const Outcome first = korvan(GetParam().spellings.front());
  EXPECT_EQ(first.status, 0) << first.err;
  // Keeps a case from passing when all of its spellings agree on printing nothing.
  EXPECT_FALSE(first.out.empty());
  for (const std::vector<std::string>& args : GetParam().spellings) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome o = korvan(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, first.out);
  }
}

// Blanks, letter case and the multiplication sign in place of x make no difference, and the two
// legs or sides may come in either order. An equal size may be given once, as in L100x10. "CHS
// 168.3x5" without a process gives the same output as HF. For a rolled section -p adds nothing, as
// its properties are printed anyway, and --units=mm is the default.
INSTANTIATE_TEST_SUITE_P(
    Designations, SameSection,
    ::testing::Values(
        Spellings{"Ipe", {{"IPE200"}, {"IPE 200"}, {"ipe200"}, {"ipe 200"}, {"-p", "IPE200"}, {"IPE200", "--units=mm"}}},
        Spellings{"Heb", {{"HEB300"}, {"heb300"}, {"HeB 300"}, {"--", "HEB300"}}},
        Spellings{"Angle", {{"L100x100x10", "-f", "json"}, {"L100x10", "-f", "json"}, {"l100X100x10", "-f", "json"},
                            {"L 100 x 10", "-f", "json"}}},
        Spellings{"CatalogueSeries",
                  {{"--catalogue", "heb"}, {"--catalogue=HEB"}, {"--catalogue", "HEB", "-f", "text"}}},
        Spellings{"TaperedI", {{"IPN200"}, {"IPN 200"}, {"ipn200"}, {"-p", "IPN 200"}}},
        Spellings{"LightestH", {{"HEAA300", "-f", "csv"}, {"HE 300 AA", "-f", "csv"}, {"he300aa", "-f", "csv"}}},
        Spellings{"UnequalAngleEitherLegFirst",
                  {{"L100x65x9", "-f", "json"}, {"L65x100x9", "-f", "json"}, {"L 100\u00d765\u00d79", "-f", "json"},
                   {"l 65 x 100 x 9", "-f", "json"}}},
        Spellings{"HollowWithBlanksOrNone",
                  {{"CHS 168.3x5 HF"}, {"CHS168.3x5HF"}, {"chs 168.3\u00d75 hf"}, {"CHS 168.3x5"}}},
        Spellings{"RectangularEitherSideFirst",
                  {{"RHS 200x100x8 HF", "-f", "svg"}, {"RHS100x200x8HF", "-f", "svg"}}},
        Spellings{"SquareOneSide", {{"SHS 100x100x5 CF", "--units=cm"}, {"SHS 100x5 CF", "--units=cm"}}},
        Spellings{"CatalogueHollowSeries",
                  {{"--catalogue", "SHS-CF"}, {"--catalogue=shs-cf"}, {"--catalogue", "Shs-Cf", "-f", "text"}}}),
    CaseName{});

// The series whose norms give the torsion section modulus W_t.
bool hollow(Series series) {
  // A series missing from this list is treated as having no W_t, so the tests below would then
  // expect the column, key and line to be absent.
  const Series with_w_t[] = {Series::chs_hf, Series::chs_cf, Series::shs_hf,
                             Series::shs_cf, Series::rhs_hf, Series::rhs_cf};
  return std::find(std::begin(with_w_t), std::end(with_w_t), series) != std::end(with_w_t);
}

// One section of every series in every format against the library: the
// tables' I_t and I_w, and a hollow section's W_t after them.
class Section : public ::testing::TestWithParam<std::string> {
 protected:
  // Dereferences the lookup unchecked, so the parameters of this suite must be designations that
  // are in the catalogue.
  const RolledSection& section() const { return *find_section(GetParam()); }
  bool has_w_t() const { return hollow(section().series); }
};

TEST_P(Section, TextHasTheDimensionsTorsionAndProperties) {
  const Outcome o = korvan({GetParam()});
  EXPECT_EQ(o.status, 0) << o.err;
  const RolledSection& s = section();
  const RolledProperties p = rolled_properties(s);
  std::string expected = std::string(s.designation) + ": " + std::string(series_info(s.series).description) + "\n";
  // The order of the pairs is the order of the printed lines. A dimension that does not apply to a
  // series still has its line, because the loop leaves none out.
  const std::pair<const char*, double> dims[] = {{"h", s.h}, {"b", s.b}, {"tw", s.tw}, {"tf", s.tf}, {"r", s.r}, {"r2", s.r2}};
  // Dimensions are written with the shortest text that reads back to the same float, unlike the
  // constants and properties, which have four decimals and an exponent.
  for (const auto& [name, value] : dims) expected += std::string(name) + " = " + shortest(static_cast<float>(value)) + "[mm]\n";
  expected += "\nI_t = " + format_e4(static_cast<double>(shown(p.torsion.I_t))) + "[mm^4]\n";
  expected += "I_w = " + format_e4(static_cast<double>(shown(p.torsion.I_w))) + "[mm^6]\n";
  // The line is added for the hollow series alone; for the others the properties follow directly
  // after I_w and an empty line.
  if (has_w_t()) expected += "W_t = " + format_e4(static_cast<double>(shown(p.torsion.W_t))) + "[mm^3]\n";
  expected += "\n" + property_lines(p.section);
  // Comparing the full text also fixes the order of the parts: title, dimensions, constants,
  // properties, with an empty line before the constants and one before the properties.
  EXPECT_EQ(o.out, expected);
}

// With -p (which a rolled section has anyway) and --torsion the same lines
// first; the finite-element W_t of a hollow section is torsion.W_t beside
// the norm's.
TEST_P(Section, TextWithTorsionNamesTheFiniteElementsValuesApart) {
  const Outcome plain = korvan({GetParam()});
  // The coarse tolerance is enough, because the torsion lines are checked by their names and not
  // by their values.
  const Outcome o = korvan({GetParam(), "-p", "--torsion", "--mesh-tolerance=1e-2"});
  EXPECT_EQ(o.status, 0) << o.err;
  // The plain output must be the beginning of this one. It is an assertion because the next
  // statement cuts the text at that length.
  ASSERT_EQ(o.out.rfind(plain.out, 0), 0U) << o.out;
  const std::vector<std::string> lines = text_lines(o.out.substr(plain.out.size()));
  // Counts lines with the prefix at their start, so that "W_t = " does not match inside
  // "torsion.W_t = ".
  const auto starts = [&](const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(starts("J = "), 1);
  EXPECT_EQ(starts("torsion.I_w = "), 1);
  EXPECT_EQ(starts("torsion.W_t = "), has_w_t() ? 1 : 0) << o.out;
  // The finite-element value keeps the short name W_t where the norm gives none. For a hollow
  // section that name is already used in the part cut off above, so here it must not appear again.
  EXPECT_EQ(starts("W_t = "), has_w_t() ? 0 : 1) << o.out;
}

TEST_P(Section, CsvAndJson) {
  const RolledProperties p = rolled_properties(section());
  const Outcome csv = korvan({GetParam(), "--format=csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 2U);
  const std::vector<std::string> header = csv_fields(lines[0]);
  const std::vector<std::string> row = csv_fields(lines[1]);
  // The index of the first property: the designation, six dimensions, I_t and I_w make 9 columns,
  // and a hollow section's W_t makes it 10.
  const std::size_t properties = has_w_t() ? 10 : 9;
  ASSERT_GE(header.size(), properties);
  std::vector<std::string> names{"section", "h", "b", "tw", "tf", "r", "r2", "I_t", "I_w"};
  if (has_w_t()) names.emplace_back("W_t");
  // Compares the front of the header as a whole, so a column added between the dimensions and the
  // constants would be noticed.
  EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(properties)), names);
  EXPECT_EQ(row[0], section().designation);
  EXPECT_EQ(row[1], shortest(static_cast<float>(section().h)));
  // Index 7 is I_t: the designation at 0 and the six dimensions at 1 to 6 come before it.
  EXPECT_EQ(row[7], shortest(shown(p.torsion.I_t)));
  EXPECT_EQ(row[8], shortest(shown(p.torsion.I_w)));
  if (has_w_t()) {
    EXPECT_EQ(row[9], shortest(shown(p.torsion.W_t)));
  }
  expect_csv_properties(header, row, properties, p.section);

  const Outcome json = korvan({GetParam(), "--format=json", "--density=7800"});
  const std::optional<std::vector<JsonValue>> values = parse_json(json.out);
  ASSERT_TRUE(values.has_value()) << json.out;
  EXPECT_EQ(json_at(*values, "section")->text, section().designation);
  EXPECT_EQ(json_at(*values, "series")->text, series_info(section().series).name);
  EXPECT_EQ(json_at(*values, "dimensions.tf")->text, shortest(static_cast<float>(section().tf)));
  EXPECT_EQ(json_at(*values, "results.I_t")->text, shortest(shown(p.torsion.I_t)));
  // W_t after I_w in the same object, or not at all.
  const std::string w_t = "\"I_w\": " + shortest(shown(p.torsion.I_w)) + ", \"W_t\": " + shortest(shown(p.torsion.W_t)) + "}";
  // The closing brace is part of the text searched for, so the match proves that I_w is the last
  // key of its object and not merely present.
  const std::string no_w_t = "\"I_w\": " + shortest(shown(p.torsion.I_w)) + "}";
  EXPECT_NE(json.out.find(has_w_t() ? w_t : no_w_t), std::string::npos) << json.out;
  // Compares two truths: the key must exist for a hollow section and must be missing for the
  // others.
  EXPECT_EQ(json_at(*values, "results.W_t") != nullptr, has_w_t());
  // The expected properties use the density given on the command line, 7800; with the default the
  // mass would not agree.
  expect_json_properties(*values, "properties", rolled_properties(section(), 7800).section);
}

TEST_P(Section, SvgDrawsTheSectionWithItsDimensions) {
  const Outcome o = korvan({GetParam(), "-f", "svg"});
  EXPECT_EQ(o.status, 0) << o.err;
  // The output must begin with the XML declaration, with no other text before it.
  EXPECT_EQ(o.out.rfind("<?xml", 0), 0U);
  EXPECT_NE(o.out.find(std::string(section().designation)), std::string::npos);
  // An angle's legs are equally thick: t; a hollow section's walls too, with
  // its outer corner radius, a CHS by its diameter.
  const Series series = section().series;
  // Both angle series are included, those with equal and with unequal legs.
  const bool angle = series == Series::l || series == Series::lu;
  const bool circular = series == Series::chs_hf || series == Series::chs_cf;
  const bool box = series == Series::shs_hf || series == Series::shs_cf || series == Series::rhs_hf ||
                   series == Series::rhs_cf;
  // This list serves the open sections; an angle swaps two of its labels, and the box and circular
  // series replace the list altogether below. The three property labels are appended after that,
  // so they are looked for in each drawing.
  std::vector<const char*> labels{"h = ", "b = ", angle ? "t = " : "tw = ", angle ? "r2 = " : "tf = ", "r = "};
  if (box) labels = {"h = ", "b = ", "t = ", "r_o = ", "r_i = "};
  if (circular) labels = {"D = ", "t = "};
  for (const char* label : {"I_t", "I_w", "W_pl_y"}) labels.push_back(label);
  for (const char* label : labels) {
    EXPECT_NE(o.out.find(label), std::string::npos) << label;
  }
  // The label must be present for hollow sections and absent for the others, so a W_t drawn
  // without a norm's value behind it fails.
  EXPECT_EQ(o.out.find("W_t") != std::string::npos, has_w_t());
  // The drawing's sheet of the section, as the Python module draws it.
  EXPECT_EQ(o.out, drawing::region_svg(drawing::rolled_section_sheet(section())));
  // The arcs of the fillets are drawn as arcs.
  const std::size_t path = o.out.find("<path id=\"section\" d=\"");
  ASSERT_NE(path, std::string::npos);
  // The text searched for above is 22 characters long, so the closing quote is looked for from the
  // start of the path data. Beginning earlier would find a quote that belongs to the id.
  const std::string outline = o.out.substr(path, o.out.find('"', path + 22) - path);
  // In SVG path data the letter A is the command for an elliptical arc; fillets drawn as short
  // straight lines would not contain it.
  EXPECT_NE(outline.find(" A"), std::string::npos) << outline;
}

// The names must be spelled as the catalogue spells them, because the tests compare them with the
// designation that is printed. UPN and HE sections appear in more than one size or weight.
INSTANTIATE_TEST_SUITE_P(EverySeries, Section,
                         ::testing::Values("IPE 200", "HEA 300", "HEB 1000", "HEM 100", "UPN 200", "UPN 400",
                                           "L 100x100x10", "IPN 200", "UPE 200", "HEAA 300", "L 100x65x9",
                                           "CHS 168.3x5 HF", "SHS 100x100x5 CF", "RHS 200x100x8 HF"));

// Error messages are compared as whole texts, so both the order and the separators of this list
// matter.
const std::string SERIES = "IPE, HEA, HEB, HEM, UPN, L, IPN, UPE, HEAA, LU, CHS-HF, CHS-CF, SHS-HF, SHS-CF, RHS-HF, RHS-CF";

// Square corners, as a table's rows.
const std::string SQUARE = "y,z\n0,0\n10,0\n10,10\n0,10\n";

// Usage errors of the new operands and options: exit status 2, one line.
INSTANTIATE_TEST_SUITE_P(
    SectionUsage, Errors,
    ::testing::Values(
        ErrorCase{"UnknownDesignationNamesTheNearest", {"IPE210"}, "",
                  "unknown section \"IPE210\"; the nearest: IPE 200, IPE 220 (korvan --catalogue lists the sections)"},
        ErrorCase{"BeyondTheSeries", {"ipe 700"}, "",
                  "unknown section \"ipe 700\"; the nearest: IPE 600 (korvan --catalogue lists the sections)"},
        ErrorCase{"AHollowSizeOfBothProcesses", {"SHS100x100x5"}, "",
                  "unknown section \"SHS100x100x5\"; the nearest: SHS 100x100x5 HF, SHS 100x100x5 CF (korvan --catalogue "
                  "lists the sections)"},
        ErrorCase{"AnUnknownHollowSizeInItsSeries", {"CHS 170x5 HF"}, "",
                  "unknown section \"CHS 170x5 HF\"; the nearest: CHS 168.3x10 HF, CHS 193.7x5 HF (korvan --catalogue "
                  "lists the sections)"},
        ErrorCase{"AnAngleBetweenTwo", {"L100x11"}, "",
                  "unknown section \"L100x11\"; the nearest: L 100x100x10, L 100x100x12 (korvan --catalogue lists the "
                  "sections)"},
        ErrorCase{"ADesignationTakesNoDimensions", {"IPE200", "h=10"}, "", "h=10: IPE 200 takes no dimensions"},
        ErrorCase{"ADesignationIsNoBatch", {"IPE200", "--batch"}, "", "--batch: IPE 200 reads no table"},
        ErrorCase{"OneDesignation", {"IPE200", "HEB300"}, "",
                  "unexpected argument \"HEB300\": IPE 200 is computed from its designation alone"},
        ErrorCase{"UnknownUnits", {"kreis", "d=10", "--units=m"}, "", "--units=m: the units are mm (the default) or cm"},
        ErrorCase{"NoDensityOfZero", {"kreis", "d=10", "--density=0"}, "",
                  "--density=0: the density is a number of kg/m^3 above 0 and up to 1e6, such as 7850"},
        ErrorCase{"NoDensityWithoutANumber", {"kreis", "d=10", "--density", "steel"}, "",
                  "--density=steel: the density is a number of kg/m^3 above 0 and up to 1e6, such as 7850"},
        ErrorCase{"UnknownSeries", {"--catalogue=IPX"}, "",
                  "--catalogue=IPX: unknown series; the series: " + SERIES},
        ErrorCase{"CatalogueInJson", {"--catalogue", "-f", "json"}, "", "-f json: --catalogue writes text or csv"},
        ErrorCase{"SectionNeedsABatch", {"section"}, "",
                  "section needs --batch [FILE]: a table with a column section naming the sections"},
        ErrorCase{"SectionsTableWithoutItsColumn", {"section", "--batch"}, "id,name\n1,IPE 200\n",
                  "standard input:1: no column section naming the sections (such as IPE 200, HEB 300, L 100x100x10)"},
        ErrorCase{"PolygonTakesNoDimensions", {"polygon", "y=1"}, SQUARE, "y=1: polygon takes no dimensions"},
        // A requirement nothing would check: an error, not a pass.
        ErrorCase{"ASectionIsNotSized", {"IPE200", "--require=W_el_y>=5e5"}, "",
                  "--require: IPE 200 is not sized; a shape's dimension is (--size=NAME), or a series' sections (" +
                      SERIES + ")"},
        ErrorCase{"APolygonIsNotSized", {"polygon", "--size=y", "--all"}, SQUARE,
                  "--size: polygon is not sized; a shape's dimension is (--size=NAME), or a series' sections (" +
                      SERIES + ")"},
        ErrorCase{"ASectionBatchIsNotSized", {"section", "--batch", "--require=A>=1e9"}, "section\nIPE 200\n",
                  "--require: section is not sized; a shape's dimension is (--size=NAME), or a series' sections (" +
                      SERIES + ")"},
        ErrorCase{"TheCatalogueIsNotSized", {"--catalogue", "--step=5"}, "",
                  "--step and --range: --catalogue is not sized; a shape's dimension is (--size=NAME), or a series' "
                  "sections (" + SERIES + ")"},
        ErrorCase{"PolygonReadsOneTable", {"polygon", "a.csv", "b.csv"}, "",
                  "unexpected argument \"b.csv\": polygon reads one table"},
        ErrorCase{"PolygonsFileMissing", {"polygon", "/nonexistent/corners.csv"}, "",
                  "cannot open /nonexistent/corners.csv: No such file or directory"},
        // The table's faults, each named with its line.
        ErrorCase{"PolygonWithoutZ", {"polygon"}, "y,x\n0,0\n",
                  "standard input:1: no column z for the corners (the columns: \"y\", \"x\")"},
        ErrorCase{"PolygonEmpty", {"polygon"}, "", "standard input: no header line (the table is empty)"},
        ErrorCase{"PolygonHeaderOnly", {"polygon"}, "y,z\n", "standard input: no corners (the table has a header only)"},
        ErrorCase{"TwoCorners", {"polygon"}, "y,z\n0,0\n1,0\n", "standard input:2: the ring of lines 2 to 3 has 2 corners; a ring needs at least 3"},
        ErrorCase{"ASecondRingOfOneCorner", {"polygon"}, SQUARE + "\n5,5\n",
                  "standard input:7: the ring of line 7 has 1 corner; a ring needs at least 3"},
        ErrorCase{"ARingCrossingItself", {"polygon"}, "y,z\n0,0\n10,10\n10,0\n0,10\n",
                  "standard input:2: the edge from line 2 to line 3 crosses the edge from line 4 to line 5"},
        ErrorCase{"RingsCrossingEachOther", {"polygon"}, SQUARE + "\n5,5\n15,5\n15,15\n5,15\n",
                  "standard input:3: the edge from line 3 to line 4 crosses the edge from line 7 to line 8"},
        ErrorCase{"RingsByTheirColumn", {"polygon"}, "ring,y,z\na,0,0\na,10,0\na,10,10\na,0,10\nb,5,5\nb,15,5\nb,15,15\nb,5,15\n",
                  "standard input:3: the edge from line 3 to line 4 crosses the edge from line 6 to line 7"},
        ErrorCase{"ARepeatedCorner", {"polygon"}, "y,z\n0,0\n10,0\n10,0\n10,10\n0,10\n",
                  "standard input:3: the edge from line 3 to line 4 has no length"},
        // Corners on one line: the ring folds back onto itself.
        ErrorCase{"NoArea", {"polygon"}, "y,z\n0,0\n5,0\n10,0\n",
                  "standard input:2: the edge from line 2 to line 3 crosses the edge from line 4 to line 2"},
        ErrorCase{"NotANumber", {"polygon"}, "y,z\n0,0\n10,zero\n10,10\n",
                  "standard input:3: z=zero: not a number"},
        ErrorCase{"ADecimalCommaNeedsItsOption", {"polygon"}, "y;z\n0;0\n1,5;0\n1;1\n",
                  "standard input:1: no column y and z for the corners (the columns: \"y;z\")"},
        ErrorCase{"ACommaInANumber", {"polygon"}, "y,z\n0,0\n\"1,5\",0\n1,1\n",
                  "standard input:3: y=1,5: not a number (--decimal-comma reads a decimal comma)"},
        ErrorCase{"NoValue", {"polygon"}, "y,z,id\n0,0,a\n,1,b\n1,1,c\n", "standard input:3: y: no value"},
        ErrorCase{"FieldsAsTheHeader", {"polygon"}, "y,z\n0,0\n1,0,7\n1,1\n",
                  "standard input:3: 3 fields, the header has 2"},
        ErrorCase{"BeyondSinglePrecision", {"polygon"}, "y,z\n0,0\n1e39,0\n1,1\n",
                  "standard input:3: y=1e39: beyond the single-precision range"},
        // Corners in range whose properties are not: an error, not inf or 0.
        ErrorCase{"PropertiesBeyondSinglePrecision", {"polygon"}, "y,z\n0,0\n1e20,0\n1e20,1e20\n0,1e20\n",
                  "standard input: the property A is inf, beyond the single-precision range (largest 3.4028235e+38); "
                  "--no-check computes it anyway"},
        ErrorCase{"PropertiesBelowSinglePrecision", {"polygon", "-f", "csv"}, "y,z\n0,0\n1e-20,0\n1e-20,1e-20\n0,1e-20\n",
                  "standard input: the property A is 1e-40, below the normal single-precision range (smallest "
                  "1.1754944e-38); --no-check computes it anyway"},
        // A sliver far thinner than the precision of its far-reaching edges.
        ErrorCase{"ASliverBelowThePrecision", {"polygon"}, "y,z\n4444444444444,2\n0,8\n210444004189,260442222222\n4,8\n",
                  "standard input:2: the edge from line 2 to line 3 crosses the edge from line 4 to line 5"}),
    CaseName{});

// korvan polygon: properties of sections typed by their corners.
struct PolygonCase {
  const char* name;
  std::string table;
  // Appended behind "polygon -f json", so a case lists just the options that its table needs, such
  // as the delimiter.
  std::vector<std::string> args;  // after "polygon"
  SectionProperties expected;     // A, I_y, I_z, I_yz, alpha checked
};
// Shows the case's name on failure, where the table and the expected values would otherwise appear
// as bytes.
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

SectionProperties square_with_opening() {
  SectionProperties p;
  // The outer square of side 10 loses a square of side 6: 100 - 36 = 64 mm^2. Both have the same
  // centre, so their moments can be subtracted without shifting an axis: (10^4 - 6^4) / 12 =
  // 725.33.
  p.A = 100 - 36;
  p.I_y = p.I_z = (10000.0 - 1296.0) / 12;
  return p;
}

SectionProperties square() {
  SectionProperties p;
  p.A = 100;
  // Side^4 / 12 = 833.33 about both axes. The product moment is not set, since for a square it
  // vanishes by symmetry.
  p.I_y = p.I_z = 10000.0 / 12;
  return p;
}

// A right triangle of legs 30 (along y) and 40: I_yz = -b^2 h^2 / 72.
SectionProperties triangle() {
  SectionProperties p;
  p.A = 600;
  p.I_y = 30.0 * 40 * 40 * 40 / 36;
  p.I_z = 40.0 * 30 * 30 * 30 / 36;
  // Negative because the section's area lies along the falling diagonal from (0, 40) to (30, 0):
  // -900 * 1600 / 72 = -20000.
  p.I_yz = -30.0 * 30 * 40 * 40 / 72;
  // With I_y = 53333.3 and I_z = 30000 this is half of atan2(40000, 23333.3), about 29.87 degrees.
  // atan2 keeps the right quadrant and needs no special case when both moments are equal, where a
  // quotient would divide by zero.
  p.alpha = 0.5 * std::atan2(-2 * p.I_yz, p.I_y - p.I_z) * 180 / std::numbers::pi;
  return p;
}

class Polygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(Polygon, PropertiesInJson) {
  const PolygonCase& c = GetParam();
  // The table goes in through standard input, since no file is named among the arguments.
  const Outcome o = korvan(with({"polygon", "-f", "json"}, c.args), c.table);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value()) << o.out;
  const auto value = [&](const char* key) { return std::stod(json_at(*json, std::string("properties.") + key)->text); };
  // The tolerance is relative and wide enough for the rounding to single precision in the output.
  EXPECT_NEAR(value("A"), c.expected.A, 1e-5 * c.expected.A);
  EXPECT_NEAR(value("I_y"), c.expected.I_y, 1e-5 * c.expected.I_y);
  EXPECT_NEAR(value("I_z"), c.expected.I_z, 1e-5 * c.expected.I_z);
  // Scaled with I_y and not with I_yz itself, which is 0 for the squares and would leave no
  // tolerance at all.
  EXPECT_NEAR(value("I_yz"), c.expected.I_yz, 1e-5 * c.expected.I_y);
  // An absolute tolerance in degrees, because the expected angle can be 0.
  EXPECT_NEAR(value("alpha"), c.expected.alpha, 1e-4);
}

// Neither the direction in which the corners run nor the order of the rings changes the result: an
// inner ring is an opening even if it comes first. Rings are separated by an empty line or told
// apart by a ring column. SQUARE.substr(4) drops the header "y,z" with its line end, so that the
// corners can follow another ring. A first corner repeated at the end closes the ring and is not
// an error.
INSTANTIATE_TEST_SUITE_P(
    Tables, Polygon,
    ::testing::Values(
        PolygonCase{"SquareCounterClockwise", SQUARE, {}, square()},
        PolygonCase{"SquareClockwise", "y,z\n0,0\n0,10\n10,10\n10,0\n", {}, square()},
        PolygonCase{"TheFirstCornerRepeated", SQUARE + "0,0\n", {}, square()},
        PolygonCase{"OtherColumnsIgnored", "id,z,note,y\n1,0,a,0\n2,0,b,10\n3,10,c,10\n4,10,d,0\n", {}, square()},
        PolygonCase{"WithAnOpening", SQUARE + "\n2,2\n2,8\n8,8\n8,2\n", {}, square_with_opening()},
        PolygonCase{"OpeningByTheRingColumn", "ring,y,z\n1,0,0\n1,10,0\n1,10,10\n1,0,10\n2,2,2\n2,2,8\n2,8,8\n2,8,2\n", {},
                    square_with_opening()},
        PolygonCase{"OpeningFirst", "y,z\n2,2\n2,8\n8,8\n8,2\n\n" + SQUARE.substr(4), {}, square_with_opening()},
        PolygonCase{"DecimalComma", "y;z\n0;0\n10;0\n10;10\n0;10\n", {"--decimal-comma"}, square()},
        PolygonCase{"Tabs", "y\tz\n0\t0\n10\t0\n10\t10\n0\t10\n", {"--delimiter=\\t"}, square()},
        PolygonCase{"ARightTriangle", "y,z\n0,0\n30,0\n0,40\n", {}, triangle()}),
    CaseName{});

// The L profile typed by its corners has the properties of l-profil.
TEST(PolygonAsAShape, TheLProfile) {
  // The same section as the shape below: the total width is B + b = 10 + 20 = 30, the web is 10
  // thick and 40 high, and the crossbar is 8 high.
  const std::string corners = "y,z\n0,0\n30,0\n30,8\n10,8\n10,40\n0,40\n";
  const Outcome shape = korvan({"l-profil", "B=10", "b=20", "H=40", "h=8", "-p"});
  const Outcome polygon = korvan({"polygon", "-"}, corners);
  EXPECT_EQ(polygon.status, 0) << polygon.err;
  // Finds the empty line before the first property and skips its two line ends, so that the
  // remaining text begins with "A = ".
  const std::string lines = shape.out.substr(shape.out.find("\n\nA = ") + 2);
  // polygon prints the properties without being asked for them with -p, and without a part for
  // results before them. Since texts are compared, both ways must agree to the last printed digit.
  EXPECT_EQ(polygon.out, lines);
}

// Turned by 30 degrees about any point: the principal moments stay, alpha
// turns with it.
TEST(PolygonAsAShape, TurnedByThirtyDegrees) {
  // The corners of the L profile from the test above, kept as numbers so that they can be turned.
  const double corners[][2] = {{0, 0}, {30, 0}, {30, 8}, {10, 8}, {10, 40}, {0, 40}};
  const double turn = std::numbers::pi / 6;
  std::string table = "y,z\n";
  const auto text = [](double v) {
    // 32 characters hold the shortest text of any double, which needs at most 24.
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the start of the buffer to
    // the returned end. The shortest text reads back to the same double, so writing the table adds
    // no error of its own.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
  };
  for (const auto& c : corners) {
    // Turns counter-clockwise about the origin and then shifts by (100, 50). The corner (30, 0)
    // becomes (100 + 25.98, 50 + 15) = (125.98, 65).
    table += text(100 + c[0] * std::cos(turn) - c[1] * std::sin(turn)) + "," +
             text(50 + c[0] * std::sin(turn) + c[1] * std::cos(turn)) + "\n";
  }
  const auto json_of = [](const Outcome& o) {
    const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
    EXPECT_TRUE(json.has_value()) << o.out << o.err;
    // Returns an empty list when the output is not JSON; value below then gives NaN instead of
    // reading from an empty optional.
    return json.value_or(std::vector<JsonValue>{});
  };
  const std::vector<JsonValue> straight = json_of(korvan({"l-profil", "B=10", "b=20", "H=40", "h=8", "-p", "-f", "json"}));
  const std::vector<JsonValue> turned = json_of(korvan({"polygon", "-f", "json"}, table));
  const auto value = [](const std::vector<JsonValue>& j, const char* key) {
    const JsonValue* v = json_at(j, std::string("properties.") + key);
    // NaN is never within a tolerance, so a missing key makes the comparison fail and does not
    // dereference a null pointer.
    return v == nullptr ? std::nan("") : std::stod(v->text);
  };
  // Area, principal moments and polar moment do not depend on the direction of the axes. I_y and
  // I_z do, which is why they are left out.
  for (const char* key : {"A", "I_1", "I_2", "I_p"}) EXPECT_NEAR(value(turned, key), value(straight, key), 1e-5 * value(straight, key)) << key;
  // The turn of pi / 6 is 30 degrees, and alpha is given in degrees and turns in the same sense.
  EXPECT_NEAR(value(turned, "alpha"), value(straight, "alpha") + 30, 1e-3);
}

TEST(PolygonFormats, CsvTextAndSvg) {
  const std::string table = SQUARE + "\n2,2\n2,8\n8,8\n8,2\n";
  // No delimiter is given: the decimal comma alone makes the semicolon the separator, in the table
  // that is read as well as in the output, as the fields below show.
  const Outcome csv = korvan({"polygon", "--format=csv", "--decimal-comma"}, "y;z\n0;0\n10;0\n10;10\n0;10\n");
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(csv_fields(lines[0], ';').front(), "shape");
  EXPECT_EQ(csv_fields(lines[1], ';').front(), "polygon");
  EXPECT_EQ(csv_fields(lines[1], ';')[1], "100");
  // 10^4 / 12 in single precision with a decimal comma; the semicolon between fields makes quotes
  // unnecessary.
  EXPECT_EQ(csv_fields(lines[1], ';')[6], "833,3333");  // I_y

  const std::string path = ::testing::TempDir() + "korvan_corners.csv";
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the program reads it.
  std::ofstream(path) << table;
  const Outcome text = korvan({"polygon", path, "--units=cm"});
  EXPECT_EQ(text.status, 0) << text.err;
  // 100 - 36 = 64 mm^2 are 0.64 cm^2. It is the first line because the text output begins directly
  // with the properties.
  EXPECT_EQ(text_lines(text.out).front(), "A = 6.4000e-01[cm^2]");

  const Outcome svg = korvan({"polygon", path, "-f", "svg"});
  EXPECT_EQ(svg.status, 0) << svg.err;
  // Four corners of the outer square and four of the opening make the 8.
  EXPECT_NE(svg.out.find("1 ring and 1 opening, 8 corners"), std::string::npos);
  EXPECT_NE(svg.out.find("Properties"), std::string::npos);
  // Checking the result of the removal also shows that the file was still there after both runs.
  EXPECT_EQ(std::remove(path.c_str()), 0);
}

// The catalogue in text and CSV; its CSV is a table of sections for a batch.
TEST(Catalogue, EveryDesignationWithItsDimensions) {
  const Outcome csv = korvan({"--catalogue", "--format=csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = text_lines(csv.out);
  // One header line in addition to the sections. The assertion comes before the loop, which reads
  // line i + 1 for each section i.
  ASSERT_EQ(lines.size(), catalogue().size() + 1);
  EXPECT_EQ(lines[0], "section,h,b,tw,tf,r,r2");
  for (std::size_t i = 0; i < catalogue().size(); ++i) {
    const RolledSection& s = catalogue()[i];
    const std::vector<std::string> row = csv_fields(lines[i + 1]);
    ASSERT_EQ(row.size(), 7U);
    EXPECT_EQ(row[0], s.designation);
    // Columns 4 and 6 are tf and r2; together with the designation in column 0 they would show a
    // shifted or swapped column.
    EXPECT_EQ(row[4], shortest(static_cast<float>(s.tf)));
    EXPECT_EQ(row[6], shortest(static_cast<float>(s.r2)));
  }

  const Outcome text = korvan({"--catalogue", "UPN"});
  const std::vector<std::string> upn = text_lines(text.out);
  // The expected count comes from the library's series, so a larger catalogue needs no change
  // here.
  ASSERT_EQ(upn.size(), catalogue(Series::upn).size() + 1);
  EXPECT_EQ(upn[0].substr(0, 7), "section");
  EXPECT_EQ(upn[1].substr(0, 6), "UPN 80");
  // Equal lengths of the header and the first row mean that the last column, too, is padded to a
  // common end.
  EXPECT_EQ(upn[1].size(), upn[0].size());  // aligned

  // Every section of the catalogue computed in one batch.
  const Outcome batch = korvan({"section", "--batch", "-f", "json"}, csv.out);
  // The catalogue's own CSV served as the table. Status 0 means that no row failed, so each
  // printed designation can be read back.
  EXPECT_EQ(batch.status, 0) << batch.err;
  const std::vector<std::string> rows = text_lines(batch.out);
  ASSERT_EQ(rows.size(), catalogue().size());
  const std::optional<std::vector<JsonValue>> last = parse_json(rows.back());
  ASSERT_TRUE(last.has_value());
  // The last row is compared with the last section, which also shows that the rows keep the order
  // of the table.
  expect_json_properties(*last, "properties", rolled_properties(catalogue().back()).section);
  // Columns of the table other than section are carried over under "columns"; here that is h from
  // the catalogue's CSV.
  EXPECT_EQ(json_at(*last, "columns.h")->text, shortest(static_cast<float>(catalogue().back().h)));
}

// A batch of designations of several series: one row each, the unknown
// ones failed with the nearest designations.
TEST(SectionBatch, MixedSeriesAndUnknownDesignations) {
  const std::string table = "id,section,note\n1,IPE 200,a\n2,ipe210,b\n3,L100x10,c\n4,,d\n5,UPN 200,e\n";
  const Outcome csv = korvan({"section", "--batch", "--units=cm"}, table);
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err,
            "korvan: standard input:3: unknown section \"ipe210\"; the nearest: IPE 200, IPE 220 (korvan --catalogue "
            "lists the sections)\n"
            "korvan: standard input:5: section: no designation\n"
            "korvan: 2 of 5 rows failed\n");
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), 6U);
  const std::vector<std::string> header = csv_fields(lines[0]);
  // Three columns of the table, six dimensions, I_t and I_w, the properties and the error. There
  // is no W_t because the first row is an open section.
  EXPECT_EQ(header.size(), 3 + 6 + 2 + property_infos().size() + 1);
  const std::vector<std::string> ipe = csv_fields(lines[1]);
  // The fourth field is h and stays 200 although --units=cm is given: dimensions are not
  // converted, while constants and properties are.
  EXPECT_EQ(std::vector<std::string>(ipe.begin(), ipe.begin() + 4), (std::vector<std::string>{"1", "IPE 200", "a", "200"}));
  // Index 3 + 6 + 2 = 11 is the area, and 1 cm^2 is 100 mm^2.
  EXPECT_EQ(ipe[11], shortest(static_cast<float>(rolled_properties(*find_section("IPE 200")).section.A / 100)));
  EXPECT_EQ(ipe.back(), "");
  const std::vector<std::string> unknown = csv_fields(lines[2]);
  // The calculated fields of a failed row stay empty; the reason is in its last field, without the
  // program's name and the line number that standard error puts in front.
  EXPECT_EQ(unknown[3], "");
  EXPECT_EQ(unknown.back(), "unknown section \"ipe210\"; the nearest: IPE 200, IPE 220 (korvan --catalogue lists the sections)");
  // L100x10 is found as L 100x100x10, so its first dimension is 100.
  EXPECT_EQ(csv_fields(lines[3])[3], "100");
  EXPECT_EQ(csv_fields(lines[5])[1], "UPN 200");

  const Outcome json = korvan({"section", "--batch=-", "-f", "json"}, table);
  const std::vector<std::string> rows = text_lines(json.out);
  ASSERT_EQ(rows.size(), 5U);
  const std::optional<std::vector<JsonValue>> angle = parse_json(rows[2]);
  ASSERT_TRUE(angle.has_value());
  // JSON gives the catalogue's designation and not the text in the table, which was L100x10.
  EXPECT_EQ(json_at(*angle, "section")->text, "L 100x100x10");
  EXPECT_EQ(json_at(*angle, "columns.note")->text, "c");
  // A computed row has the error key too, with null, so a reader can test the same key on each
  // row.
  EXPECT_EQ(json_at(*angle, "error")->kind, JsonValue::null);
  expect_json_properties(*angle, "properties", rolled_properties(*find_section("L 100x100x10")).section);
  const std::optional<std::vector<JsonValue>> failed = parse_json(rows[1]);
  ASSERT_TRUE(failed.has_value());
  // The number of the line in the table, counted with the header, as in the message on standard
  // error.
  EXPECT_EQ(json_at(*failed, "line")->text, "3");
  EXPECT_EQ(json_at(*failed, "error")->text, "unknown section \"ipe210\"; the nearest: IPE 200, IPE 220 (korvan --catalogue lists the sections)");
}

// A table's CSV columns are those of its first row: W_t after I_w when that
// row is a hollow section (empty in the other rows), none otherwise, so that
// a table that begins with an open section stays as it was; JSON gives every
// hollow section's W_t.
struct WtColumnCase {
  const char* name;
  std::vector<std::string> sections;  // the rows' designations
  // Depends on the first designation alone: true if it is found and hollow, false if it is open,
  // unknown or missing.
  bool column;                        // whether the table has W_t
};
void PrintTo(const WtColumnCase& c, std::ostream* os) { *os << c.name; }

class WtColumn : public ::testing::TestWithParam<WtColumnCase> {};

TEST_P(WtColumn, FollowsTheFirstRow) {
  const WtColumnCase& c = GetParam();
  std::string table = "section,id\n";
  // The id is written after the section, which puts the table's two columns at indexes 0 and 1 and
  // I_w at index 9.
  for (std::size_t i = 0; i < c.sections.size(); ++i) table += c.sections[i] + "," + std::to_string(i) + "\n";
  const Outcome csv = korvan({"section", "--batch"}, table);
  const std::vector<std::string> lines = text_lines(csv.out);
  ASSERT_EQ(lines.size(), c.sections.size() + 1) << csv.out << csv.err;
  const std::vector<std::string> header = csv_fields(lines[0]);
  // The list ends with A, the first property. That fixes what follows I_w directly: W_t if the
  // column is expected, otherwise A.
  std::vector<std::string> names{"section", "id", "h", "b", "tw", "tf", "r", "r2", "I_t", "I_w"};
  if (c.column) names.emplace_back("W_t");
  names.emplace_back("A");
  ASSERT_GE(header.size(), names.size());
  EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(names.size())), names);
  // A is counted in the names as well as among the properties, hence the 1 taken off; the 1 added
  // is the error column.
  EXPECT_EQ(header.size(), names.size() - 1 + property_infos().size() + 1);
  for (std::size_t i = 0; i < c.sections.size(); ++i) {
    SCOPED_TRACE(c.sections[i]);
    const std::vector<std::string> row = csv_fields(lines[i + 1]);
    ASSERT_EQ(row.size(), header.size());
    const RolledSection* s = find_section(c.sections[i]);
    // States which of the names are meant to be unknown. A mistyped designation in a case would
    // otherwise pass as a failed row with empty fields.
    EXPECT_EQ(s == nullptr, c.sections[i] == "bogus" || c.sections[i] == "SHS 100x100x5");
    if (c.column) {
      // Two table columns, six dimensions, I_t and I_w come before it, so W_t is at index 10. An
      // open section or a failed row leaves it empty.
      EXPECT_EQ(row[10], s != nullptr && hollow(s->series) ? shortest(shown(rolled_properties(*s).torsion.W_t)) : "");
    }
    if (s != nullptr) {
      // The last of the names is A, so this index is right with or without the W_t column.
      EXPECT_EQ(row[names.size() - 1], shortest(shown(rolled_properties(*s).section.A)));
    }
  }

  const Outcome json = korvan({"section", "--batch", "-f", "json"}, table);
  const std::vector<std::string> rows = text_lines(json.out);
  // One line for each row and no header; a table without rows gives no JSON line at all.
  ASSERT_EQ(rows.size(), c.sections.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::optional<std::vector<JsonValue>> row = parse_json(rows[i]);
    ASSERT_TRUE(row.has_value());
    const RolledSection* s = find_section(c.sections[i]);
    const JsonValue* w_t = json_at(*row, "results.W_t");
    if (s != nullptr && hollow(s->series)) {
      ASSERT_NE(w_t, nullptr);
      EXPECT_EQ(w_t->text, shortest(shown(rolled_properties(*s).torsion.W_t)));
    } else {
      // Holds for open sections and for failed rows; the key is absent, not null.
      EXPECT_EQ(w_t, nullptr);
    }
  }
}

// The cases place a hollow section first, later, alone or not at all. "SHS 100x100x5" exists in
// two processes and fails, and a failed first row leaves the table without the column even if a
// hollow section follows it.
INSTANTIATE_TEST_SUITE_P(
    SectionBatch, WtColumn,
    ::testing::Values(WtColumnCase{"OpenSectionsAlone", {"IPE 200", "HEB 300", "L 100x65x9", "UPE 200"}, false},
                      WtColumnCase{"AHollowSectionFirst", {"SHS 100x100x5 HF", "IPE 200", "bogus", "CHS 168.3x4.5 CF"}, true},
                      WtColumnCase{"HollowSectionsAlone", {"CHS 168.3x5 HF", "SHS 100x100x5 CF", "RHS 200x100x8 HF"}, true},
                      WtColumnCase{"AnOpenSectionFirst", {"IPE 200", "SHS 100x100x5 HF", "RHS 200x100x10 CF"}, false},
                      WtColumnCase{"AFailedRowFirst", {"SHS 100x100x5", "SHS 100x100x5 HF"}, false},
                      WtColumnCase{"NoRows", {}, false}),
    CaseName{});

// An open section's table is the same whatever follows its first row, and
// with --torsion a hollow first row's finite-element W_t is torsion.W_t.
TEST(SectionBatch, AnOpenFirstRowKeepsTheColumnsOfOpenSections) {
  const Outcome open = korvan({"section", "--batch"}, "section\nIPE 200\n");
  const Outcome mixed = korvan({"section", "--batch"}, "section\nIPE 200\nSHS 100x100x5 HF\n");
  // The table with one section must be the beginning of the longer one, so a hollow section
  // further down changes neither the header nor the first row.
  EXPECT_EQ(mixed.out.rfind(open.out, 0), 0U) << mixed.out;

  const auto torsion_header = [](const std::string& table) {
    // The tolerance is coarse because the test looks at the header alone.
    const Outcome o = korvan({"section", "--batch", "--torsion", "--mesh-tolerance=1e-2"}, table);
    EXPECT_EQ(o.status, 0) << o.err;
    // at(0) throws if there is no output, which ends the test with a failure instead of undefined
    // behaviour.
    return csv_fields(text_lines(o.out).at(0));
  };
  const std::vector<std::string> hollow_first = torsion_header("section\nCHS 168.3x5 HF\nIPE 200\n");
  const std::vector<std::string> open_first = torsion_header("section\nIPE 200\nCHS 168.3x5 HF\n");
  // The last nine columns are the eight that --torsion adds and the error column. Counting from
  // the end avoids depending on how many properties stand before them.
  const std::vector<std::string> fe_hollow(hollow_first.end() - 9, hollow_first.end());
  const std::vector<std::string> fe_open(open_first.end() - 9, open_first.end());
  // W_t and I_w already name the norm's or the table's constants in this header, so the
  // finite-element values carry the prefix torsion. to keep the names distinct.
  EXPECT_EQ(fe_hollow, (std::vector<std::string>{"J", "torsion.W_t", "y_m", "z_m", "torsion.I_w", "A_s_y", "A_s_z",
                                                 "elements", "error"}));
  // Without a W_t column before it, the finite-element value has the plain name, while I_w is
  // present in both tables and keeps its prefix.
  EXPECT_EQ(fe_open, (std::vector<std::string>{"J", "W_t", "y_m", "z_m", "torsion.I_w", "A_s_y", "A_s_z", "elements",
                                               "error"}));
}

// The new series' designations as engineers write them in a table: each
// row the section korvan names, the same values as one at a time, and a
// hollow size of both processes failed with both.
TEST(SectionBatch, TheNewSeriesAsWritten) {
  const std::string table =
      "section\nIPN200\nHE 300 AA\nL65x100x9\nchs 168.3\u00d75 hf\nSHS 100x100x5\nRHS 100x200x10 CF\nupe 200\n";
  const Outcome json = korvan({"section", "--batch", "-f", "json", "--units=cm"}, table);
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err,
            "korvan: standard input:6: unknown section \"SHS 100x100x5\"; the nearest: SHS 100x100x5 HF, SHS "
            "100x100x5 CF (korvan --catalogue lists the sections)\n"
            "korvan: 1 of 7 rows failed\n");
  const std::vector<std::string> rows = text_lines(json.out);
  ASSERT_EQ(rows.size(), 7U);
  // Holds the expected designation of each row, in the order of the table. The empty entry marks
  // the row that has to fail.
  const char* const named[] = {"IPN 200", "HEAA 300", "L 100x65x9", "CHS 168.3x5 HF", "", "RHS 200x100x10 CF",
                               "UPE 200"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::optional<std::vector<JsonValue>> row = parse_json(rows[i]);
    ASSERT_TRUE(row.has_value());
    // Tests for the empty marker. That row has no section to compare, so the loop goes on to the
    // next one after checking its message.
    if (*named[i] == '\0') {
      EXPECT_NE(json_at(*row, "error")->text.find("the nearest: SHS 100x100x5 HF, SHS 100x100x5 CF"), std::string::npos);
      continue;
    }
    EXPECT_EQ(json_at(*row, "section")->text, named[i]);
    // The same section is computed on its own by the designation expected for it, so a row matched
    // to a neighbouring size would show different values.
    const std::optional<std::vector<JsonValue>> alone = parse_json(korvan({named[i], "-f", "json", "--units=cm"}).out);
    ASSERT_TRUE(alone.has_value());
    // The paths take samples from both groups, the constants and the properties, and include
    // plastic and principal values.
    for (const char* path : {"results.I_t", "results.I_w", "properties.A", "properties.W_pl_z", "properties.I_2"}) {
      EXPECT_EQ(json_at(*row, path)->text, json_at(*alone, path)->text) << path;
    }
  }
}

// A table of designations is read as a shape's table is: while korvan
// waits for the table it watches the output, so that a reader that has
// gone ends it at once.
TEST(SectionBatch, AClosedPipeEndsItAtOnce) {
  Call waiting;
  waiting.args = {"section", "--batch"};
  waiting.input = "section\nIPE 200\n";
  // The next row comes after a minute, far beyond the limit checked below, so the program is still
  // waiting for it when its output is closed.
  waiting.slow_input = {{milliseconds(60'000), "IPE 300\n"}};
  waiting.close_output_after = 10;
  const Outcome o = run_korvan(waiting);
  EXPECT_TRUE(o.exited);
  EXPECT_EQ(o.status, 1);
  // The end is silent: a reader that has gone is reported by the exit status and not by a message.
  EXPECT_EQ(o.err, "");
  // The limit lies well below the 60 seconds of the delayed row, so a program that notices the
  // closed output only after that row fails here, while a slow machine still has room.
  EXPECT_LT(o.seconds, 20.0) << "korvan waited for the table instead of ending";
}

// The progress line of a slow table of designations: on a terminal only,
// taken away before a message and at the end; --quiet turns it off.
TEST(SectionBatch, ProgressLineOnATerminal) {
  Call run;
  run.args = {"section", "--batch"};
  run.input = "section\nIPE 200\nIPE 300\n";
  // The pause leaves the table incomplete after two rows, long enough for a progress line to
  // appear before the rest arrives.
  run.slow_input = {{milliseconds(1300), "HEB 100\nipe210\nIPE 400\n"}};
  run.stderr_terminal = true;
  const std::string unknown =
      "korvan: standard input:5: unknown section \"ipe210\"; the nearest: IPE 200, IPE 220 (korvan --catalogue "
      "lists the sections)\r\n";
  const Outcome o = run_korvan(run);
  EXPECT_EQ(o.status, 1);
  // The line starts with a carriage return so that it overwrites its predecessor, and it counts
  // the two rows that were read before the pause.
  EXPECT_EQ(o.err.rfind("\rkorvan: 2 rows, ", 0), 0U) << o.err;
  // The escape sequence erases from the cursor to the end of the line, so that a shorter count
  // leaves no remains of a longer one.
  EXPECT_NE(o.err.find(" rows/s\x1b[K"), std::string::npos) << o.err;
  // Before the message the cursor returns to the start and the line is erased; otherwise the
  // message would be written behind the progress text.
  EXPECT_NE(o.err.find("\r\x1b[K" + unknown), std::string::npos) << o.err;
  // The same rows given in one piece, without a terminal, must produce the same table: neither the
  // pause nor the progress line may affect standard output.
  EXPECT_EQ(o.out, korvan({"section", "--batch"}, run.input + run.slow_input[0].second).out);

  // Extends the same call, so the input, the pause and the terminal are those of the run above.
  run.args.emplace_back("--quiet");
  const Outcome quiet = run_korvan(run);
  EXPECT_EQ(quiet.status, 1);
  // The whole of standard error is compared: without progress there are no escape sequences left,
  // but --quiet does not suppress the error or the summary.
  EXPECT_EQ(quiet.err, unknown + "korvan: 1 of 5 rows failed\r\n");
}

}  // namespace
}  // namespace korvan::testing
