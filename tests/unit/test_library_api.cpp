// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The library's public API as a program meets it: the table of shapes (names,
// aliases, dimensions, results), finding a shape, computing through the table,
// results by key, and the number rule for a whole dimension text.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan {
namespace {

using Words = std::vector<std::string_view>;

// ---------------------------------------------------------------------------
// The table of shapes

struct ShapeRow {
  // Written with "_" because GoogleTest allows only letters, digits and underscores in the name of
  // a case; table_name gives the library's form.
  const char* name;
  // In the library's own spelling, with "-", since it is passed to find_shape unchanged.
  std::string_view alias;
  Family family;
  Words dimensions;  // in the order the dialogue asks for them
  Words optional;    // dimensions that may be left out
  // The keys, labels and units run in parallel: entry i of each belongs to result i. A key is what
  // result() looks up.
  Words keys;
  // What the printed line shows, which can differ from the key: the key Wy has the label "W um y".
  Words labels;
  Words units;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeRow. Without it a failure would print the raw bytes of the row.
void PrintTo(const ShapeRow& r, std::ostream* os) { *os << r.name; }

// Short names to keep the rows below readable. Within this namespace, round means the family and
// hides the function of <cmath>.
constexpr Family round = Family::circle_and_tube;
constexpr Family rect = Family::rectangle_and_box;
constexpr Family tri = Family::triangle_and_trapezoid;
constexpr Family bend = Family::bending_profiles;
constexpr Family tors = Family::thin_walled_torsion;

// These lists are copied into shape_rows when the program starts. Objects of one file are
// initialised from top to bottom, so they must stay above the rows that use them.
const Words round_results = {"IBy", "WBy", "It", "Wt"};
const Words round_units = {"mm^4", "mm^3", "mm^4", "mm^3"};
const Words rectangle_results = {"IBy", "IBz", "WBy", "WBz", "It", "Wt"};
const Words six_units = {"mm^4", "mm^4", "mm^3", "mm^3", "mm^4", "mm^3"};
// For these shapes the keys and the labels are two lists, because the section moduli are labelled
// in words.
const Words plane_keys = {"Iy", "Iz", "Wy", "Wz", "It", "Wt"};
const Words plane_labels = {"Iy", "Iz", "W um y", "W um z", "It", "Wt"};
const Words composite_results = {"IBy", "WB1y", "WB2y"};
const Words composite_units = {"mm^4", "mm^3", "mm^3"};
const Words symmetric_results = {"IBy", "IBz", "WBy", "WBz"};
const Words symmetric_units = {"mm^4", "mm^4", "mm^3", "mm^3"};
const Words two_walls = {"h1", "t1", "h2", "t2"};
const Words three_walls = {"h1", "t1", "h2", "t2", "h3", "t3"};
// The middle result is a length, so its unit in the list below is mm and not a power of it.
const Words torsion_results = {"It", "tmax", "Wt"};
const Words torsion_units = {"mm^4", "mm", "mm^3"};

// In the order of the dialogue's menus.
const ShapeRow shape_rows[] = {
    {"kreis", "circle", round, {"d"}, {}, round_results, round_results, round_units},
    {"rohr", "tube", round, {"D", "d"}, {}, round_results, round_results, round_units},
    {"rechteck", "rectangle", rect, {"b", "h"}, {}, rectangle_results, rectangle_results, six_units},
    {"kastenprofil", "box", rect, {"b", "h", "t"}, {}, plane_keys, plane_labels, six_units},
    {"dreieck", "triangle", tri, {"b", "h"}, {}, plane_keys, plane_labels, six_units},
    {"trapez", "trapezoid", tri, {"b1", "b2", "h", "e"}, {"e"}, {"Iy", "Wy"}, {"Iy", "W um y"},
     {"mm^4", "mm^3"}},
    {"l_profil", "l-profile", bend, {"B", "b", "H", "h"}, {}, composite_results, composite_results,
     composite_units},
    {"u_profil", "u-profile", bend, {"B1", "B2", "b", "H", "h"}, {}, composite_results, composite_results,
     composite_units},
    {"t_profil", "t-profile", bend, {"B", "b1", "b2", "H", "h"}, {}, composite_results, composite_results,
     composite_units},
    {"i_profil", "i-profile", bend, {"h2", "t2", "h1", "t1"}, {}, symmetric_results, symmetric_results,
     symmetric_units},
    {"kreuz_profil", "cross-profile", bend, {"H", "B", "h1", "b1"}, {}, symmetric_results,
     symmetric_results, symmetric_units},
    {"torsion_l", "torsion-l", tors, two_walls, {}, torsion_results, torsion_results, torsion_units},
    {"torsion_u", "torsion-u", tors, three_walls, {}, torsion_results, torsion_results, torsion_units},
    {"torsion_t", "torsion-t", tors, two_walls, {}, torsion_results, torsion_results, torsion_units},
    {"torsion_i", "torsion-i", tors, three_walls, {}, torsion_results, torsion_results, torsion_units},
    {"torsion_ipb", "torsion-ipb", tors, three_walls, {}, torsion_results, torsion_results, torsion_units},
    {"torsion_kreuz", "torsion-cross", tors, two_walls, {}, torsion_results, torsion_results,
     torsion_units},
};

// The table's name: the test names above use "_" where the name has "-".
std::string table_name(const ShapeRow& r) {
  // A copy to change in place: "torsion_kreuz" becomes "torsion-kreuz", and "kreis" stays as it
  // is.
  std::string name = r.name;
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

// Runs each of its tests once for every row of shape_rows.
class ShapeTable : public ::testing::TestWithParam<ShapeRow> {};

// The names are gathered from the library's record into lists and compared with the row as a
// whole, so a changed order fails as well as a changed name. The order is part of the interface,
// as values are passed by position.
TEST_P(ShapeTable, NamesFamilyDimensionsAndResults) {
  const ShapeRow& r = GetParam();
  const Shape* s = find_shape(table_name(r));
  // The lines below read through the pointer, so the test has to stop here if the shape is not
  // found.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, table_name(r));
  EXPECT_EQ(s->alias, r.alias);
  EXPECT_EQ(s->family, r.family);
  EXPECT_FALSE(s->description.empty());
  // A description has to fit on a single line.
  EXPECT_EQ(s->description.find('\n'), std::string_view::npos);

  Words dimensions;
  Words optional;
  for (const DimensionInfo& d : s->dimensions) {
    dimensions.push_back(d.name);
    // Only the dimensions that may be left out are gathered; in the rows above that is the e of
    // the trapezoid and nothing else.
    if (!d.required) optional.push_back(d.name);
    EXPECT_FALSE(d.description.empty()) << d.name;
  }
  EXPECT_EQ(dimensions, r.dimensions);
  EXPECT_EQ(optional, r.optional);
  // ComputeTakesExactlyTheShapesDimensions tries counts up to max_dimensions + 1, so this bound
  // also makes sure that the shape's own count is among them.
  EXPECT_LE(s->dimensions.size(), max_dimensions);

  Words keys;
  Words labels;
  Words units;
  for (const ResultInfo& i : s->results) {
    keys.push_back(i.key);
    labels.push_back(i.label);
    units.push_back(i.unit);
  }
  EXPECT_EQ(keys, r.keys);
  EXPECT_EQ(labels, r.labels);
  EXPECT_EQ(units, r.units);
  EXPECT_LE(s->results.size(), max_results);
}

// Each result line shows its own label and, where it shows a unit, its own unit.
TEST_P(ShapeTable, ResultLinesShowTheirLabelAndUnit) {
  // The string from table_name is needed only for the search; the results belong to the library's
  // record and not to that string.
  for (const ResultInfo& i : find_shape(table_name(GetParam()))->results) {
    std::string_view line = i.line;
    // A line may open with a line feed to set it apart from the one before. It is taken off so
    // that the label comes first. Calling front needs a line that is not empty.
    if (line.front() == '\n') line.remove_prefix(1);
    // The two extra characters are " =". For "W um y" the first 8 characters must be "W um y =",
    // so a longer label that merely begins the same way fails.
    EXPECT_EQ(line.substr(0, i.label.size() + 2), std::string(i.label) + " =") << i.line;
    const std::size_t conversion = line.find("%.4e");
    // The position found here is where the next two searches start, so the test cannot go on
    // without it.
    ASSERT_NE(conversion, std::string_view::npos) << i.line;
    // One line shows one value, so there must be no second conversion.
    EXPECT_EQ(line.find("%.4e", conversion + 1), std::string_view::npos) << i.line;
    // Searched for behind the number only, so that a bracket in front of it is not taken for the
    // unit. A line without a bracket passes.
    const std::size_t bracket = line.find('[', conversion);
    if (bracket != std::string_view::npos) {
      // The two extra characters are the brackets, as in "[mm^4]" for the unit mm^4.
      EXPECT_EQ(line.substr(bracket, i.unit.size() + 2), "[" + std::string(i.unit) + "]") << i.line;
    }
  }
}

// The pointers are compared, so the alias must lead to the very same record and not to one that
// merely looks alike.
TEST_P(ShapeTable, FoundByNameAndByAlias) {
  const ShapeRow& r = GetParam();
  const Shape* by_name = find_shape(table_name(r));
  ASSERT_NE(by_name, nullptr);
  EXPECT_EQ(find_shape(r.alias), by_name);
}

// Looking up the name at index i must give i again. This also rules out a name that occurs twice
// in one shape, as the lookup could give only one of the two indices.
TEST_P(ShapeTable, DimensionAndResultIndices) {
  const Shape& s = *find_shape(table_name(GetParam()));
  for (std::size_t i = 0; i < s.dimensions.size(); ++i) {
    EXPECT_EQ(s.dimension_index(s.dimensions[i].name), i);
  }
  for (std::size_t i = 0; i < s.results.size(); ++i) EXPECT_EQ(s.result_index(s.results[i].key), i);
  EXPECT_EQ(s.dimension_index(""), std::nullopt);
  EXPECT_EQ(s.dimension_index("x"), std::nullopt);
  EXPECT_EQ(s.result_index(""), std::nullopt);
}

// Every count of values but the shape's own is refused; the shape's own gives
// one value per result, the same as the shape's calculation.
TEST_P(ShapeTable, ComputeTakesExactlyTheShapesDimensions) {
  const Shape& s = *find_shape(table_name(GetParam()));
  // One value more than any shape takes, so that the longest span below stays within the vector.
  // All values are 10, which breaks rules such as d < D for the tube: compute takes them all the
  // same, as it checks the count and not the geometry.
  const std::vector<float> too_many(max_dimensions + 1, 10.0F);
  // Runs from no values at all to one more than the limit, and meets the shape's own count once on
  // the way.
  for (std::size_t n = 0; n <= max_dimensions + 1; ++n) {
    const std::span<const float> dims(too_many.data(), n);
    if (n == s.dimensions.size()) {
      const ResultValues v = compute(s, dims);
      EXPECT_EQ(v.count, s.results.size());
      EXPECT_EQ(v.view().size(), v.count);
      // The same calculation without the check of the count that compute makes first.
      const ResultValues direct = s.calculate(dims);
      for (std::size_t i = 0; i < v.count; ++i) {
        // Bits are compared because a NaN is not equal to itself, and because == would not tell 0
        // from -0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v[i]), std::bit_cast<std::uint32_t>(direct[i]));
      }
    } else {
      EXPECT_THROW((void)compute(s, dims), std::invalid_argument) << n << " dimensions";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ShapeTable, ::testing::ValuesIn(shape_rows), testing::CaseName());

// The rows stand in the order of the menus, so comparing index by index fixes that order in the
// library too.
TEST(ShapeTableOrder, MenuOrderWithoutDuplicateNames) {
  // The loop reads shape_rows with an index taken from shapes(), so the sizes must agree before it
  // runs.
  ASSERT_EQ(shapes().size(), std::size(shape_rows));
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < shapes().size(); ++i) {
    EXPECT_EQ(shapes()[i].name, table_name(shape_rows[i]));
    names.push_back(shapes()[i].name);
    // A shape whose alias is the same as its name would otherwise clash with itself in the
    // comparison of pairs.
    if (shapes()[i].alias != shapes()[i].name) names.push_back(shapes()[i].alias);
  }
  // A name or alias of one shape is never the name or alias of another.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each pair is compared once, which covers name with name, name with alias and alias with
    // alias.
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
  }
}

// The check that every record of the table is complete (the table is
// checked with it when korvan is compiled): a record that misses a piece is
// caught, whichever piece it is. Checked when this file is compiled.
constexpr DimensionInfo RECORD_DIMS[] = {{"b", "width"}, {"h", "height"}};
// The key, the label, the unit and the printed line, in this order.
constexpr ResultInfo RECORD_RESULTS[] = {{"A", "A", "mm^2", "A = %.4e[mm^2]\n"}};
// The test gets the values in the order of RECORD_DIMS, so h is d[1] and b is d[0], although the
// rule names h first.
constexpr GeometryRule RECORD_RULES[] = {{"h < b", "lower than wide", {"h", "b"}, [](std::span<const float> d) {
                                            return d[1] < d[0];
                                          }}};
// The dimension t is not in RECORD_DIMS. The test itself reads no value, so the name is the only
// thing wrong.
constexpr GeometryRule UNKNOWN_DIMENSION_RULES[] = {
    {"t < b", "thinner than wide", {"t", "b"}, [](std::span<const float>) { return true; }}};
// One text for each result and in it one letter for each dimension: the probe has one result and
// two dimensions, hence a single "++".
constexpr std::string_view RECORD_GROWTH[] = {"++"};
// One letter for two dimensions: the number of texts is right, the length is not.
constexpr std::string_view SHORT_GROWTH[] = {"+"};
// The right length, so that only the letter x can be objected to.
constexpr std::string_view BAD_GROWTH_LETTER[] = {"+x"};

// The record without a fault that the checks below start from. It is constexpr so that they can
// run in static_assert, and the initialisers have to follow the order of the members of Shape.
constexpr Shape complete_record() {
  return {.name = "probe",
          .alias = "probe",
          .family = Family::rectangle_and_box,
          .description = "a record to check the check",
          .dimensions = RECORD_DIMS,
          .results = RECORD_RESULTS,
          .calculate = [](std::span<const float>) { return ResultValues{}; },
          .rules = RECORD_RULES,
          .outline = [](OutlineBuilder&) {},
          .growth = RECORD_GROWTH,
          .material = "++"};
}
// Gives a complete record with one piece changed. As nothing else differs, the problem reported
// must come from that piece.
template <class Change>
constexpr Shape changed(Change change) {
  Shape s = complete_record();
  change(s);
  return s;
}
// An empty text stands for no problem. The optional ends with this function, so the message must
// view a text that lives on, such as a literal.
constexpr std::string_view problem_of(const Shape& s) {
  const std::optional<ShapeRecordProblem> p = shape_record_problem(s);
  return p ? p->message : std::string_view{};
}

// This has to hold first: if the complete record had a problem of its own, the assertions below
// would prove nothing about the pieces they change.
static_assert(problem_of(complete_record()).empty());
static_assert(problem_of(changed([](Shape& s) { s.description = {}; })) ==
              "a name, the alias or the description is empty");
// Only the outline is taken away; the calculation is still there, and the message covers either
// one.
static_assert(problem_of(changed([](Shape& s) { s.outline = nullptr; })) == "the calculation or the outline is missing");
static_assert(problem_of(changed([](Shape& s) { s.rules = UNKNOWN_DIMENSION_RULES; })) ==
              "a rule names a dimension the shape does not have");
// The rule says h < b, but its test reads d[0] < d[1], which is b < h. The names are known, so
// only trying the test with values can show the mismatch.
constexpr GeometryRule WRONG_INDEX_RULES[] = {
    {"h < b", "lower than wide", {"h", "b"}, [](std::span<const float> d) { return d[0] < d[1]; }}};
static_assert(problem_of(changed([](Shape& s) { s.rules = WRONG_INDEX_RULES; })) ==
              "a rule's test does not compare the dimensions it names");
// No growth text at all for the one result of the probe.
static_assert(problem_of(changed([](Shape& s) { s.growth = {}; })) == "not one growth text per result");
static_assert(problem_of(changed([](Shape& s) { s.growth = SHORT_GROWTH; })) ==
              "a growth text has not one letter per dimension");
static_assert(problem_of(changed([](Shape& s) { s.growth = BAD_GROWTH_LETTER; })) ==
              "a growth letter is not one of +-rf=~");
// The material has one letter per dimension as well, but as a single text for the whole shape and
// not one per result.
static_assert(problem_of(changed([](Shape& s) { s.material = "+"; })) ==
              "the material has not one letter per dimension");
// Fewer letters are allowed here than in a growth text: r, f and ~ are not among them.
static_assert(problem_of(changed([](Shape& s) { s.material = "+?"; })) == "a material letter is not one of +-=");

// The texts are written out here, so that renaming a family is noticed as a change of the
// interface.
TEST(ShapeTableOrder, FamilyNames) {
  EXPECT_EQ(family_name(Family::circle_and_tube), "circle-and-tube");
  EXPECT_EQ(family_name(Family::rectangle_and_box), "rectangle-and-box");
  EXPECT_EQ(family_name(Family::triangle_and_trapezoid), "triangle-and-trapezoid");
  EXPECT_EQ(family_name(Family::bending_profiles), "bending-profiles");
  EXPECT_EQ(family_name(Family::thin_walled_torsion), "thin-walled-torsion");
}

// Names are exact: no other case, no blanks, no abbreviations, no menu keys.
class UnknownShapeName : public ::testing::TestWithParam<const char*> {};

// The answer for an unknown name is a null pointer and not an exception, so callers have to test
// for it.
TEST_P(UnknownShapeName, IsNotFound) { EXPECT_EQ(find_shape(GetParam()), nullptr); }

// "l_profil" is the spelling of the test names and not of the library, "IPE 200" is a rolled
// section and not a shape, and "rectangle,box" shows that a list of names is not split.
INSTANTIATE_TEST_SUITE_P(Names, UnknownShapeName,
                         ::testing::Values("", "Kreis", "KREIS", "Circle", " kreis", "kreis ", "kreis\n",
                                           "kreise", "krei", "k", "r", "torsion", "torsion-", "torsion-x",
                                           "torsion-kreuz-profil", "kreuz", "cross", "l-profile-",
                                           "l_profil", "lprofil", "i-profil2", "IPE 200", "rectangle,box"));

// Some shapes have two dimensions that differ only in case. For the tube, D is the first and d the
// second, so a lookup that ignored case would mix up the two diameters.
TEST(ShapeDimensions, NamesAreCaseSensitive) {
  const Shape& tube = *find_shape("rohr");
  EXPECT_EQ(tube.dimension_index("D"), 0U);
  EXPECT_EQ(tube.dimension_index("d"), 1U);
  EXPECT_EQ(tube.dimension_index("R"), std::nullopt);
  EXPECT_EQ(find_shape("kreis")->dimension_index("D"), std::nullopt);
  EXPECT_EQ(find_shape("u-profil")->dimension_index("b1"), std::nullopt);
  EXPECT_EQ(find_shape("t-profil")->dimension_index("B1"), std::nullopt);
  EXPECT_EQ(find_shape("l-profil")->dimension_index("H"), 2U);
  EXPECT_EQ(find_shape("l-profil")->dimension_index("h"), 3U);
}

// A box of 100 x 200 with walls of 10: every result by its key. The values are
// exact in single precision or the nearest single to the closed form.
TEST(ResultByKey, TheBoxByItsKeys) {
  const Shape& box = *find_shape("box");
  // b, h and t, in the order of the table.
  const float dims[] = {100, 200, 10};
  const ResultValues v = compute(box, dims);
  struct Expected {
    const char* key;
    float value;
  };
  // Iy is 333440000 / 12 = 27786666.67. Between 2^24 and 2^25 the singles lie 2 apart, so the
  // nearest one is 27786666.
  const Expected expected[] = {
      {"Iy", 27786666.0F},  // (100 * 200^3 - 80 * 180^3) / 12
      {"Iz", 8986666.0F},   // (200 * 100^3 - 180 * 80^3) / 12
      {"Wy", 277866.66F},   // Iy / 100
      {"Wz", 179733.33F},   // Iz / 50
      {"It", 19494000.0F},  // 4 (90 * 190)^2 * 10 / 600
      {"Wt", 342000.0F},    // 2 * 90 * 190 * 10
  };
  for (const Expected& e : expected) {
    const std::optional<float> r = result(box, v, e.key);
    ASSERT_TRUE(r.has_value()) << e.key;
    // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place, which leaves room for the
    // rounding within the calculation.
    EXPECT_FLOAT_EQ(*r, e.value) << e.key;
    // Here nothing may differ: result() must hand on the stored value at the index of its key, bit
    // for bit.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*r), std::bit_cast<std::uint32_t>(v[*box.result_index(e.key)]));
  }
}

// A key that does not fit gives an empty optional, whether it is a label, belongs to another
// shape, differs in case or is empty.
TEST(ResultByKey, OnlyKeysOfTheShapeAndOfTheValuesGiven) {
  const Shape& box = *find_shape("kastenprofil");
  const float dims[] = {100, 200, 10};
  const ResultValues v = compute(box, dims);
  EXPECT_EQ(result(box, v, "W um y"), std::nullopt);  // the label, not the key
  EXPECT_EQ(result(box, v, "IBy"), std::nullopt);     // a key of other shapes
  EXPECT_EQ(result(box, v, "wt"), std::nullopt);
  EXPECT_EQ(result(box, v, ""), std::nullopt);
  // Values that hold fewer results than the shape has.
  ResultValues short_values = v;
  // With a count of 2 only Iy and Iz are given. Wy is a key of the box at index 2, and its old
  // value was copied along, but it must not be handed out.
  short_values.count = 2;
  EXPECT_EQ(result(box, short_values, "Iz"), v[1]);
  EXPECT_EQ(result(box, short_values, "Wy"), std::nullopt);
  // Values that were never computed have a count of 0, so even the first key finds nothing.
  EXPECT_EQ(result(box, ResultValues{}, "Iy"), std::nullopt);
}

// ---------------------------------------------------------------------------
// The number rule for a whole text

const float inf = std::numeric_limits<float>::infinity();

// A single-precision value from its bits.
float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// One text and the single that parse_dimension must make of it, or nothing where the text has to
// be refused.
struct DimensionTextCase {
  const char* name;
  // A std::string and not a pointer, as the cases at the length limit are put together when the
  // program starts.
  std::string text;
  std::optional<float> value;  // nothing: the text is no dimension
};

void PrintTo(const DimensionTextCase& c, std::ostream* os) { *os << c.name; }

class ParseDimension : public ::testing::TestWithParam<DimensionTextCase> {};

// The bits are compared because -0 == 0: only so does "-0" show that it is read as positive zero.
TEST_P(ParseDimension, GivesTheBitsOrNothing) {
  const DimensionTextCase& c = GetParam();
  const std::optional<float> v = parse_dimension(c.text);
  // After this both optionals are filled or both are empty, so reading c.value below needs no
  // check of its own.
  ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
  if (v) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*v), std::bit_cast<std::uint32_t>(*c.value))
        << '"' << c.text << "\" gives " << *v << ", expected " << *c.value;
  }
}

// Numbers out of range are accepted: too large gives infinity, too small gives positive zero.
// 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218, and goes to 16777218,
// where ties to even would give 16777216. The longest text has 80 characters, "1." and 78 zeros.
const DimensionTextCase accepted_texts[] = {
    {"Whole", "10", 10.0F},
    {"Decimal", "12.5", 12.5F},
    {"LeadingPoint", ".5", 0.5F},
    {"TrailingPoint", "5.", 5.0F},
    {"LonePoint", ".", 0.0F},
    {"LonePointWithSign", "-.", 0.0F},  // no digits, no sign bit
    {"NegativeZeroIsPositive", "-0", 0.0F},
    {"NegativeZeroDecimalIsPositive", "-0.000", 0.0F},
    {"Plus", "+3", 3.0F},
    {"Minus", "-7.25", -7.25F},
    {"LeadingZeros", "007", 7.0F},
    {"Exponent", "1e3", 1000.0F},
    {"ExponentUpperCaseNegative", "1E-2", 0.01F},
    {"ExponentWithPlus", "-.5e+1", -5.0F},
    {"PointBeforeExponent", "5.e1", 50.0F},
    {"ZeroWithHugeExponent", "0e999", 0.0F},
    {"NearestNotTruncated", "0.1", from_bits(0x3dcccccd)},
    // 1 + 2^-24 lies halfway between 1 and the next single: away from zero.
    {"TieAwayFromZero", "1.000000059604644775390625", from_bits(0x3f800001)},
    {"NegativeTieAwayFromZero", "-1.000000059604644775390625", from_bits(0xbf800001)},
    {"WholeTieAwayFromZero", "16777217", 16777218.0F},
    {"BelowTheTie", "16777216.99999999", 16777216.0F},
    {"AboveTheTie", "16777217.00000001", 16777218.0F},
    {"LargestSingle", "3.4028235e38", FLT_MAX},
    {"BeyondTheLargestSingle", "3.4028236e38", inf},
    {"OverflowToInfinity", "1e39", inf},
    {"NegativeOverflow", "-1e39", -inf},
    {"BeyondTheDoubleRange", "1e400", inf},
    {"NegativeBeyondTheDoubleRange", "-1e400", -inf},
    {"SmallestNormalSingle", "1.1754944e-38", FLT_MIN},
    {"BelowTheSmallestNormalSingle", "1.1754942e-38", 0.0F},  // no subnormal singles
    {"NegativeTinyIsPositiveZero", "-1e-40", 0.0F},
    {"Underflow", "1e-50", 0.0F},
    {"BelowTheDoubleRange", "1e-400", 0.0F},
    {"EightyCharacters", "1." + std::string(78, '0'), 1.0F},
    {"EightyZeros", std::string(80, '0'), 0.0F},
};
INSTANTIATE_TEST_SUITE_P(Accepted, ParseDimension, ::testing::ValuesIn(accepted_texts), testing::CaseName());

// The whole text has to be a number: nothing around it is skipped, not even a blank. Infinity, nan
// and hexadecimal forms are refused although strtod would read them. 81 characters are one too
// many, even where the value would be plain.
const DimensionTextCase rejected_texts[] = {
    {"Empty", "", std::nullopt},
    {"DecimalComma", "12,5", std::nullopt},
    {"Unit", "10mm", std::nullopt},
    {"Infinity", "inf", std::nullopt},
    {"NegativeInfinity", "-inf", std::nullopt},
    {"InfinityWord", "infinity", std::nullopt},
    {"NotANumber", "nan", std::nullopt},
    {"NotANumberUpperCase", "NaN", std::nullopt},
    {"Hexadecimal", "0x10", std::nullopt},
    {"HexadecimalFloat", "0x1p3", std::nullopt},
    {"LeadingBlank", " 1", std::nullopt},
    {"TrailingBlank", "1 ", std::nullopt},
    {"LeadingTab", "\t1", std::nullopt},
    {"TrailingLineFeed", "1\n", std::nullopt},
    {"ExponentWithoutDigits", "1e", std::nullopt},
    {"ExponentSignWithoutDigits", "1e+", std::nullopt},
    {"ExponentWithoutMantissa", "e5", std::nullopt},
    {"ExponentAfterLonePoint", ".e5", std::nullopt},
    {"FractionalExponent", "1e5.5", std::nullopt},
    {"TwoExponents", "1e2e3", std::nullopt},
    {"TwoPoints", "1.2.3", std::nullopt},
    {"DoubleMinus", "--1", std::nullopt},
    {"TwoSigns", "+-1", std::nullopt},
    {"LoneSign", "-", std::nullopt},
    {"DigitSeparator", "1_000", std::nullopt},
    {"EightyOneCharacters", "1." + std::string(79, '0'), std::nullopt},
    {"EightyOneZeros", std::string(81, '0'), std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rejected, ParseDimension, ::testing::ValuesIn(rejected_texts), testing::CaseName());

// The two steps of the rule on their own: the text's double value, and the
// conversion to single precision with ties away from zero.
struct NumberValueCase {
  const char* name;
  const char* text;
  // The expected double, compared without a tolerance.
  double value;
};

void PrintTo(const NumberValueCase& c, std::ostream* os) { *os << c.name; }

class NumberTextValue : public ::testing::TestWithParam<NumberValueCase> {};

// This is the step before the conversion to single precision, so a rounding error made here would
// carry over into the dimension.
TEST_P(NumberTextValue, IsTheCorrectlyRoundedDouble) {
  const NumberValueCase& c = GetParam();
  const double v = number_text_value(c.text);
  if (c.value == 0) {
    EXPECT_EQ(v, 0.0) << c.text;  // either sign
  } else {
    EXPECT_EQ(v, c.value) << c.text;
  }
}

const double dinf = std::numeric_limits<double>::infinity();

// The exponent alone does not decide the range. 100000e304 and 0.00001e314 are both 1e309 and
// overflow, and so does 0.9e309, as 9e308 is above 1.8e308. 1000e-330 is 1e-327, less than half of
// the smallest double, and gives 0. The tie 1 + 2^-24 is exact in double precision, so it is still
// there for the second step to decide.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextValue,
    ::testing::Values(NumberValueCase{"Decimal", "12.5", 12.5}, NumberValueCase{"Tenth", "0.1", 0.1},
                      NumberValueCase{"LonePoint", ".", 0.0}, NumberValueCase{"Exponent", "1E-2", 0.01},
                      NumberValueCase{"TieIsKeptInDouble", "1.000000059604644775390625", 1.0 + 0x1p-24},
                      NumberValueCase{"LargestDouble", "1.7976931348623157e308", DBL_MAX},
                      NumberValueCase{"Overflow", "1e400", dinf},
                      NumberValueCase{"NegativeOverflow", "-1e400", -dinf},
                      NumberValueCase{"OverflowWithDigitsBeforeThePoint", "100000e304", dinf},
                      NumberValueCase{"OverflowWithZerosAfterThePoint", "0.00001e314", dinf},
                      NumberValueCase{"OverflowJustAboveTheLargest", "0.9e309", dinf},
                      NumberValueCase{"Underflow", "1e-400", 0.0},
                      NumberValueCase{"NegativeUnderflow", "-1e-400", 0.0},
                      NumberValueCase{"UnderflowWithDigitsBeforeThePoint", "1000e-330", 0.0}),
    testing::CaseName());

// A double and the single it must become; no text takes part here.
struct SingleCase {
  const char* name;
  double x;
  float expected;
};

void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.name; }

class ToSingleHalfAway : public ::testing::TestWithParam<SingleCase> {};

// Compared by bits, so that a tiny negative value must give 0 and not -0.
TEST_P(ToSingleHalfAway, RoundsTiesAwayAndFlushesTinyValues) {
  const SingleCase& c = GetParam();
  EXPECT_EQ(std::bit_cast<std::uint32_t>(to_single_half_away(c.x)), std::bit_cast<std::uint32_t>(c.expected))
      << c.x;
}

constexpr double flt_max = FLT_MAX;
// FLT_MAX is 2^128 - 2^104, and the singles below it lie 2^104 apart. Half a step more is 2^103,
// and the sum is exact in double precision.
constexpr double overflow_midpoint = flt_max + 0x1p103;  // halfway from FLT_MAX to 2^128

// The neighbours of each limit are one double away, found with nextafter, so the limit itself is
// pinned down. 1 + 3 * 2^-24 lies between the singles ending in 1 and 2, and away from zero means
// the one ending in 2. The midpoint above FLT_MAX counts as a tie too and goes to infinity.
INSTANTIATE_TEST_SUITE_P(
    Values, ToSingleHalfAway,
    ::testing::Values(
        SingleCase{"Exact", 12.5, 12.5F}, SingleCase{"Nearest", 0.1, from_bits(0x3dcccccd)},
        SingleCase{"TieUp", 1.0 + 0x1p-24, from_bits(0x3f800001)},
        SingleCase{"TieDown", -(1.0 + 0x1p-24), from_bits(0xbf800001)},
        // A tie whose upper neighbour is the even one: both rules agree.
        SingleCase{"TieToEvenNeighbour", 1.0 + 3 * 0x1p-24, from_bits(0x3f800002)},
        SingleCase{"JustBelowTie", std::nextafter(1.0 + 0x1p-24, 0.0), 1.0F},
        SingleCase{"NegativeZero", -0.0, 0.0F},
        SingleCase{"SmallestNormal", static_cast<double>(FLT_MIN), FLT_MIN},
        SingleCase{"BelowSmallestNormal", std::nextafter(static_cast<double>(FLT_MIN), 0.0), 0.0F},
        SingleCase{"NegativeSubnormalRange", -1e-40, 0.0F}, SingleCase{"DoubleTiny", 1e-300, 0.0F},
        SingleCase{"Largest", flt_max, FLT_MAX},
        SingleCase{"BelowOverflowMidpoint", std::nextafter(overflow_midpoint, 0.0), FLT_MAX},
        SingleCase{"OverflowMidpoint", overflow_midpoint, inf},
        SingleCase{"NegativeOverflowMidpoint", -overflow_midpoint, -inf},
        SingleCase{"Infinity", dinf, inf}, SingleCase{"NegativeInfinity", -dinf, -inf}),
    testing::CaseName());

// Kept out of the table because the table compares bits, and a NaN has many bit patterns; here any
// of them will do.
TEST(ToSingleHalfAway, NotANumberStays) {
  EXPECT_TRUE(std::isnan(to_single_half_away(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace korvan
