// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// --torsion on the command line: the finite-element values of a shape, a
// rolled section and a polygon in every format and in both batches, each
// the library's region_torsion rounded once to single precision; the
// sections that are none, --mesh-tolerance and its errors. The meshes are
// kept small (a looser tolerance where the value is not the point): the
// sanitizer build runs these too.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/error_cases.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// Takes the first list by value, so a caller can extend the same base arguments several times
// without changing them.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The values with the shear areas at the default Poisson's ratio, as
// --torsion gives them.
TorsionProperties solved(const Region& region, double tolerance) {
  const StressSectionOutcome outcome = stress_section(region, true, default_poisson, tolerance);
  EXPECT_TRUE(outcome.section.has_value()) << (outcome.problem ? outcome.problem->message : "");
  if (!outcome.section) return {};
  const TorsionProperties t = outcome.section->torsion().value();
  // The same values as the torsion solver's own.
  const TorsionOutcome alone = region_torsion(region, tolerance);
  EXPECT_EQ(alone.properties->J, t.J);
  EXPECT_EQ(alone.properties->I_w, t.I_w);
  return t;
}

// The values as korvan shows them: rounded once to single precision, in
// mm or divided by 10^N for a unit of cm^N.
struct Shown {
  const char* key;
  const char* unit;
  // Empty where W_t is undefined; each format has its own way to write that.
  std::optional<float> value;
};
std::vector<Shown> shown_values(const TorsionProperties& t, bool cm = false) {
  const auto in = [cm](double v, double divisor) { return static_cast<float>(cm ? v / divisor : v); };
  std::optional<float> w_t;
  if (t.W_t) w_t = in(*t.W_t, 1e3);
  return {{"J", cm ? "cm^4" : "mm^4", in(t.J, 1e4)},
          {"W_t", cm ? "cm^3" : "mm^3", w_t},
          {"y_m", cm ? "cm" : "mm", in(t.y_m, 10)},
          {"z_m", cm ? "cm" : "mm", in(t.z_m, 10)},
          {"I_w", cm ? "cm^6" : "mm^6", in(t.I_w, 1e6)},
          {"A_s_y", cm ? "cm^2" : "mm^2", in(t.A_s_y.value_or(0), 1e2)},
          {"A_s_z", cm ? "cm^2" : "mm^2", in(t.A_s_z.value_or(0), 1e2)}};
}

// The text block: "J = 2.8585e+06[mm^4]" ... "elements = N". A rolled
// section has the steel tables' I_w before, so its finite elements' I_w is
// torsion.I_w, as in CSV.
// A rolled section's steel-table I_w (and a hollow section's W_t) come
// first, so that the finite elements' are torsion.I_w (torsion.W_t).
std::string torsion_lines(const TorsionProperties& t, bool cm = false, bool rolled = false, bool hollow = false) {
  std::string text;
  for (const Shown& s : shown_values(t, cm)) {
    const std::string key = s.key;
    text += ((rolled && key == "I_w") || (hollow && key == "W_t") ? "torsion." + key : key) + " = ";
    text += s.value ? format_e4(static_cast<double>(*s.value)) + "[" + s.unit + "]\n"
                    : std::string("none (a sharp re-entrant corner)\n");
  }
  return text + "elements = " + std::to_string(t.elements) + "\n";
}

// The CSV fields of the values, after the delimiter each.
std::string csv_values(const TorsionProperties& t) {
  std::string text;
  // The comma in front lets the result be appended straight to a row without torsion. An undefined
  // W_t leaves two commas in a row and the later columns keep their places.
  for (const Shown& s : shown_values(t)) text += "," + (s.value ? shortest(*s.value) : std::string());
  return text + "," + std::to_string(t.elements);
}

void expect_json_torsion(const std::vector<JsonValue>& json, const TorsionProperties& t, bool cm = false) {
  for (const Shown& s : shown_values(t, cm)) {
    const JsonValue* v = json_at(json, std::string("torsion.") + s.key);
    ASSERT_NE(v, nullptr) << s.key;
    if (s.value) {
      EXPECT_EQ(v->kind, JsonValue::number) << s.key;
      EXPECT_EQ(v->text, shortest(*s.value)) << s.key;
    } else {
      EXPECT_EQ(v->kind, JsonValue::null) << s.key;
    }
  }
  const JsonValue* elements = json_at(json, "torsion.elements");
  ASSERT_NE(elements, nullptr);
  EXPECT_EQ(elements->text, std::to_string(t.elements));
  // "converged": false only where the mesh reached its largest size first.
  const JsonValue* converged = json_at(json, "torsion.converged");
  if (t.converged) {
    EXPECT_EQ(converged, nullptr);
  } else {
    ASSERT_NE(converged, nullptr);
    EXPECT_EQ(converged->kind, JsonValue::boolean);
    EXPECT_EQ(converged->text, "false");
  }
}

// What korvan computes the torsion of, with the region the library gets.
struct SectionCase {
  const char* name;
  std::vector<std::string> args;  // without --torsion
  std::string input;              // standard input (a polygon's corners)
  double tolerance;               // given as --mesh-tolerance unless the default
  Region (*region)();
  bool w_t_defined;
  bool hollow = false;  // a hollow section, with the norm's W_t
};
// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// bytes of the struct.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

const Shape& shape(const char* name) { return *find_shape(name); }
Region shape_outline(const char* name, std::vector<float> dimensions) {
  return shape_region(shape(name), dimensions).region.value_or(Region{});
}

// The same six corners as the Region of the Polygon case, in the same order; change both together.
// The corner at 8,8 is the sharp re-entrant one that leaves W_t undefined. It must stay above
// SECTIONS, which copies it: globals of one file are initialised in the order they are defined.
const std::string L_CORNERS = "y,z\n0,0\n60,0\n60,8\n8,8\n8,40\n0,40\n";

const SectionCase SECTIONS[] = {
    // Exact references at the default tolerance: the rectangle of the
    // published tables (J 2 858 521) and the circle.
    {"Rectangle", {"rechteck", "b=100", "h=50"}, "", default_mesh_tolerance,
     [] { return shape_outline("rechteck", {100, 50}); }, true},
    {"Circle", {"kreis", "d=10"}, "", default_mesh_tolerance, [] { return shape_outline("kreis", {10}); }, true},
    {"Tube", {"rohr", "D=100", "d=80"}, "", 1e-3, [] { return shape_outline("rohr", {100, 80}); }, true},
    // A rectangular opening and an inner corner: no W_t.
    {"Box", {"kastenprofil", "b=60", "h=80", "t=6"}, "", 1e-3,
     [] { return shape_outline("kastenprofil", {60, 80, 6}); }, false},
    {"ThinWalledU", {"torsion-u", "h1=50", "t1=5", "h2=80", "t2=4", "h3=40", "t3=6"}, "", 1e-3,
     [] { return shape_outline("torsion-u", {50, 5, 80, 4, 40, 6}); }, false},
    // Fillets tangent to their walls: a finite W_t.
    {"RolledI", {"IPE200"}, "", 1e-3, [] { return section_region(*find_section("IPE 200")); }, true},
    {"RolledAngle", {"L 100x100x10"}, "", 1e-3, [] { return section_region(*find_section("L 100x100x10")); }, true},
    // The hollow sections: a solid with one opening, rounded corners inside
    // too, and the circular one.
    {"SquareHollowColdFormed", {"SHS 100x100x5 CF"}, "", 1e-3,
     [] { return section_region(*find_section("SHS 100x100x5 CF")); }, true, true},
    {"CircularHollowHotFinished", {"CHS 168.3x5 HF"}, "", 1e-3,
     [] { return section_region(*find_section("CHS 168.3x5 HF")); }, true, true},
    {"TaperedI", {"IPN 200"}, "", 1e-3, [] { return section_region(*find_section("IPN 200")); }, true},
    {"UnequalAngle", {"L65x100x9"}, "", 1e-3, [] { return section_region(*find_section("L 100x65x9")); }, true},
    {"Polygon", {"polygon"}, L_CORNERS, 1e-3,
     [] { return Region{{polygon_ring(std::vector<SectionPoint>{{0, 0}, {60, 0}, {60, 8}, {8, 8}, {8, 40}, {0, 40}})}, {}}; },
     false},
};

class Torsion : public ::testing::TestWithParam<SectionCase> {
 protected:
  std::vector<std::string> args(const std::vector<std::string>& more) const {
    std::vector<std::string> a = with(GetParam().args, {"--torsion"});
    // An exact comparison of doubles is enough, as both sides come from the same constant. With
    // the default the option is left out, so those cases also test that korvan picks the library's
    // default by itself.
    if (GetParam().tolerance != default_mesh_tolerance) {
      // The shortest text of the float nearest 1e-3 is again the decimal 0.001, not the long tail
      // a widened float would show. The command line and expected() thus name the same tolerance.
      a.push_back("--mesh-tolerance=" + shortest(static_cast<float>(GetParam().tolerance)));
    }
    return with(a, more);
  }
  Outcome run(const std::vector<std::string>& more = {}) const { return korvan(args(more), GetParam().input); }
  // The same call without --torsion and without its tolerance, which korvan refuses alone. It
  // gives the tests below their baseline.
  Outcome plain(const std::vector<std::string>& more = {}) const {
    return korvan(with(GetParam().args, more), GetParam().input);
  }
  // Solves anew at each call, in the test's own process, so a test that needs the values more than
  // once keeps them. Equality to the last digit relies on the solver giving the same result for
  // the same region and tolerance.
  TorsionProperties expected() const { return solved(GetParam().region(), GetParam().tolerance); }
};

// Text: everything as without --torsion, an empty line, the block.
TEST_P(Torsion, TextAfterEverythingElse) {
  const TorsionProperties t = expected();
  EXPECT_EQ(t.W_t.has_value(), GetParam().w_t_defined);
  const Outcome o = run();
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const RolledSection* rolled = find_section(GetParam().args.front());
  EXPECT_EQ(o.out, plain().out + "\n" + torsion_lines(t, false, rolled != nullptr, rolled != nullptr && GetParam().hollow));
}

// CSV: the same columns and fields as without, then the values.
TEST_P(Torsion, CsvColumnsAfterTheOthers) {
  const TorsionProperties t = expected();
  const std::vector<std::string> lines = text_lines(run({"-f", "csv"}).out);
  const std::vector<std::string> before = text_lines(plain({"-f", "csv"}).out);
  ASSERT_EQ(lines.size(), 2U);
  ASSERT_EQ(before.size(), 2U);
  // A rolled section has the steel tables' I_w before, a hollow one its W_t.
  const bool rolled = find_section(GetParam().args.front()) != nullptr;
  const std::string names = GetParam().hollow ? ",J,torsion.W_t,y_m,z_m,torsion.I_w,A_s_y,A_s_z,elements"
                            : rolled          ? ",J,W_t,y_m,z_m,torsion.I_w,A_s_y,A_s_z,elements"
                                              : ",J,W_t,y_m,z_m,I_w,A_s_y,A_s_z,elements";
  EXPECT_EQ(lines[0], before[0] + names);
  EXPECT_EQ(lines[1], before[1] + csv_values(t));
}

// JSON: the object "torsion" after the others, the rest unchanged.
TEST_P(Torsion, JsonObjectAfterTheOthers) {
  const Outcome o = run({"-f", "json"});
  EXPECT_EQ(o.status, 0) << o.err;
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value()) << o.out;
  expect_json_torsion(*json, expected());
  const std::string before = plain({"-f", "json"}).out;
  // Guards the subtraction in the next line, which would wrap around on shorter output.
  ASSERT_GE(before.size(), 2U);
  // Cuts the closing brace and the line end from the plain object, then asks that the new output
  // start with what is left, followed by the torsion object. Searching backwards from position 0
  // can match at the start alone.
  EXPECT_EQ(o.out.rfind(before.substr(0, before.size() - 2) + ", \"torsion\": {", 0), 0U) << o.out;
}

// SVG: the sheet lists the values in a block of its own, which a sheet
// without --torsion has not.
TEST_P(Torsion, SvgListsTheValues) {
  const Outcome o = run({"-f", "svg"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.rfind("<?xml", 0), 0U);
  EXPECT_NE(o.out.find("Torsion (finite elements)"), std::string::npos);
  // The inner cast rounds J to single precision as korvan does; formatting the double directly
  // could differ in the last digit.
  EXPECT_NE(o.out.find(format_e4(static_cast<double>(static_cast<float>(expected().J)))), std::string::npos);
  EXPECT_EQ(plain({"-f", "svg"}).out.find("Torsion (finite elements)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ShapesSectionsAndPolygons, Torsion, ::testing::ValuesIn(SECTIONS), CaseName{});

// --units=cm: the values in cm^N, converted from mm and rounded once.
TEST(TorsionUnits, Centimetres) {
  const TorsionProperties t = solved(shape_outline("rechteck", {10, 20}), 1e-3);
  const std::vector<std::string> args = {"rechteck", "b=10", "h=20", "--torsion", "--mesh-tolerance=1e-3", "--units=cm"};
  const std::string text = korvan(args).out;
  // The two line ends are that of the line before and the empty line. The text above the block is
  // not compared here.
  EXPECT_NE(text.find("\n\n" + torsion_lines(t, true)), std::string::npos) << text;
  const std::optional<std::vector<JsonValue>> json = parse_json(korvan(with(args, {"-f", "json"})).out);
  ASSERT_TRUE(json.has_value());
  expect_json_torsion(*json, t, true);
}

// The tolerance reaches the solver in either spelling, and the default is
// the library's.
TEST(TorsionTolerance, EitherSpellingAndTheDefault) {
  const std::vector<std::string> shape = {"rechteck", "b=10", "h=20", "--torsion"};
  const Outcome loose = korvan(with(shape, {"--mesh-tolerance=0.01"}));
  EXPECT_EQ(korvan(with(shape, {"--mesh-tolerance", "0.01"})).out, loose.out);
  // Ties the loose result to the library at 0.01; equality of the two spellings alone would also
  // hold if both were ignored.
  EXPECT_EQ(loose.out, korvan({"rechteck", "b=10", "h=20"}).out + "\n" +
                           torsion_lines(solved(shape_outline("rechteck", {10, 20}), 0.01)));
  EXPECT_EQ(korvan(with(shape, {"--mesh-tolerance=1e-5"})).out, korvan(shape).out);
  // Shows that this section is sensitive to the tolerance. Without it the comparison with 1e-5
  // would prove nothing about the default.
  EXPECT_NE(korvan(shape).out, loose.out);
}

// A batch: the columns on every row, a section that is none a failed row
// with empty fields (and {} in JSON), the others as one calculation each.
TEST(TorsionInABatch, EveryRowAndTheFailedOnesEmpty) {
  const std::string table = "id,b,h\nA,10,20\nB,0,20\nC,30,12\nD,40,x\n";
  const std::vector<std::string> args = {"rechteck", "--batch", "--torsion", "--mesh-tolerance=0.01", "--no-check"};
  const TorsionProperties a = solved(shape_outline("rechteck", {10, 20}), 0.01);
  const TorsionProperties c = solved(shape_outline("rechteck", {30, 12}), 0.01);
  const std::string results_a = text_lines(korvan({"rechteck", "b=10", "h=20", "-f", "csv"}).out)[1].substr(15);
  const std::string results_c = text_lines(korvan({"rechteck", "b=30", "h=12", "-f", "csv"}).out)[1].substr(15);
  const std::string none = ",,,,,,,,,,,,,,";
  const std::string geometry = "\"--torsion: b=0: b must be finite and greater than 0; the torsion is solved for a "
                               "real section only, --no-check or not\"";

  const Outcome csv = korvan(args, table);
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.out, "id,b,h,IBy,IBz,WBy,WBz,It,Wt,J,W_t,y_m,z_m,I_w,A_s_y,A_s_z,elements,error\n"
                     "A,10,20," + results_a + csv_values(a) + ",\n"
                     "B,0,20" + none + "," + geometry + "\n"
                     "C,30,12," + results_c + csv_values(c) + ",\n"
                     "D,40,x" + none + ",h=x: not a number\n");
  EXPECT_EQ(csv.err, "korvan: standard input:3: " + geometry.substr(1, geometry.size() - 2) +
                         "\nkorvan: standard input:5: h=x: not a number\nkorvan: 2 of 4 rows failed\n");

  const Outcome json = korvan(with(args, {"-f", "json", "-p"}), table);
  EXPECT_EQ(json.status, 1);
  const std::vector<std::string> rows = text_lines(json.out);
  ASSERT_EQ(rows.size(), 4U);
  for (const auto& [row, t] : {std::pair{0, a}, std::pair{2, c}}) {
    const std::optional<std::vector<JsonValue>> values = parse_json(rows[static_cast<std::size_t>(row)]);
    ASSERT_TRUE(values.has_value()) << rows[static_cast<std::size_t>(row)];
    expect_json_torsion(*values, t);
    EXPECT_NE(json_at(*values, "properties.A"), nullptr);
  }
  for (const std::size_t row : {1U, 3U}) {
    const std::optional<std::vector<JsonValue>> values = parse_json(rows[row]);
    ASSERT_TRUE(values.has_value()) << rows[row];
    const JsonValue* torsion = json_at(*values, "torsion");
    ASSERT_NE(torsion, nullptr) << rows[row];
    EXPECT_EQ(torsion->kind, JsonValue::object);
    EXPECT_EQ(json_at(*values, "torsion.J"), nullptr);
    EXPECT_NE(json_at(*values, "error")->kind, JsonValue::null);
  }
}

const std::string TOO_THIN =
    "the section is too thin for its size: the first mesh that resolves its thinnest part has more than 400000 "
    "triangles, the largest the solver makes";

// A row whose torsion the solver gives up on is a failed row like any
// other: named on standard error, written with its error, and the rows
// after it computed. A tube of D/t 1 000 000 is such a row: its wall is too
// thin for the largest mesh.
TEST(TorsionInABatch, ARowTheSolverGivesUpOnFailsAlone) {
  const std::vector<std::string> args = {"rohr", "--batch", "--torsion"};
  const Outcome o = korvan(args, "id,D,d\nA,100,80\nB,1000,999.999\nC,100,90\n");
  EXPECT_EQ(o.status, 1);
  const std::vector<std::string> a = text_lines(korvan(args, "id,D,d\nA,100,80\n").out);
  const std::vector<std::string> c = text_lines(korvan(args, "id,D,d\nC,100,90\n").out);
  ASSERT_EQ(a.size(), 2U);
  ASSERT_EQ(c.size(), 2U);
  const std::vector<std::string> lines = text_lines(o.out);
  ASSERT_EQ(lines.size(), 4U) << o.out << o.err;
  EXPECT_EQ(lines[0], a[0]);
  EXPECT_EQ(lines[1], a[1]);
  EXPECT_EQ(lines[3], c[1]);
  const std::string message = "--torsion: rohr: " + TOO_THIN;
  EXPECT_EQ(o.err, "korvan: standard input:3: " + message + "\nkorvan: 1 of 3 rows failed\n");
  EXPECT_EQ(lines[2], "B,1000,999.999,,,,,,,,,,,,,\"" + message + "\"");
}

// A table of designations: the values after the properties, an unknown
// designation a failed row.
TEST(TorsionInABatch, Designations) {
  const TorsionProperties t = solved(section_region(*find_section("L 50x50x5")), 0.01);
  const std::string table = "section,id\nL 50x50x5,a\nL 51x5,b\n";
  const std::vector<std::string> plain = text_lines(korvan({"section", "--batch"}, table).out);
  ASSERT_EQ(plain.size(), 3U);
  const Outcome o = korvan({"section", "--batch", "--torsion", "--mesh-tolerance=0.01"}, table);
  EXPECT_EQ(o.status, 1);
  const std::vector<std::string> lines = text_lines(o.out);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], plain[0].substr(0, plain[0].rfind(",error")) + ",J,W_t,y_m,z_m,torsion.I_w,A_s_y,A_s_z,elements,error");
  EXPECT_EQ(lines[1], plain[1].substr(0, plain[1].size() - 1) + csv_values(t) + ",");
  const std::vector<std::string> failed = csv_fields(lines[2]);
  ASSERT_EQ(failed.size(), csv_fields(lines[0]).size());
  for (std::size_t j = 2; j + 1 < failed.size(); ++j) EXPECT_EQ(failed[j], "") << j;

  const std::vector<std::string> rows = text_lines(
      korvan({"section", "--batch", "--torsion", "--mesh-tolerance=0.01", "-f", "json"}, table).out);
  ASSERT_EQ(rows.size(), 2U);
  const std::optional<std::vector<JsonValue>> good = parse_json(rows[0]);
  ASSERT_TRUE(good.has_value());
  expect_json_torsion(*good, t);
  const std::optional<std::vector<JsonValue>> bad = parse_json(rows[1]);
  ASSERT_TRUE(bad.has_value());
  ASSERT_NE(json_at(*bad, "torsion"), nullptr);
  EXPECT_EQ(json_at(*bad, "torsion.J"), nullptr);
}

// Memory stays flat over a batch: twenty times the rows, the same peak.
TEST(TorsionInABatch, MemoryDoesNotGrowWithTheTable) {
  if (std::getenv("KORVAN_TEST_WRAPPER") != nullptr) GTEST_SKIP() << "the wrapper's memory is not korvan's";
  if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer's quarantine keeps the freed meshes";
  // Returns the peak resident set of one korvan process for a table of that many rows.
  const auto peak = [](int rows) {
    std::string table = "b,h\n";
    // The widths repeat after 37 rows and the heights after 23. These have no common factor, so a
    // pair comes back after 851 rows and the 400 are all different: results kept per section would
    // show as growth.
    for (int i = 0; i < rows; ++i) table += std::to_string(10 + i % 37) + "," + std::to_string(10 + i % 23) + "\n";
    Call run;
    // The coarse tolerance keeps each solve short; the values are not looked at.
    run.args = {"rechteck", "--batch", "--torsion", "--mesh-tolerance=0.5", "-f", "json"};
    run.input = table;
    run.output_file = "/dev/null";
    run.measure_memory = true;
    const Outcome o = run_korvan(run);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.peak_kib;
  };
  const long small = peak(20);
  const long large = peak(400);
  // A peak of zero would mean that nothing was measured and the bound below would say little.
  EXPECT_GT(small, 0);
  // A tenth and 512 KiB allow for noise. From 10000 KiB the limit is 11512, about 4 KiB for each
  // of the 380 further rows, so keeping even a small mesh per row would exceed it.
  EXPECT_LE(large, small + small / 10 + 512) << "peak resident set " << small << " KiB for 20 rows, " << large
                                             << " KiB for 400";
}

// Follows the option as the user typed it. Both bounds are excluded, so 0 and 1 are refused like a
// negative number. 1e-400 is above 0 as written but too small for a double, and gets the same
// message; so do a decimal comma and an empty value.
const std::string TOLERANCE_RULE =
    ": the tolerance is the relative change of J that ends the refinement, a number above 0 and below 1, such as 1e-5";
// Shared by the sizing of one dimension, the same in a batch, and the search through a series: all
// three stop with this one line.
const std::string NO_SIZING =
    "--torsion: a sizing does not solve the torsion; size first, then compute the section found with --torsion";
// Follows the broken rule when --no-check was given. Without --no-check the same tube is stopped
// by the ordinary geometry check, whose message has no "--torsion: " in front and ends by offering
// --no-check instead.
const std::string NO_SECTION = "; the torsion is solved for a real section only, --no-check or not";

// Usage and input errors: exit status 2, one line, nothing on standard
// output.
INSTANTIATE_TEST_SUITE_P(
    TorsionArguments, Errors,
    ::testing::Values(
        ErrorCase{"ToleranceWithoutTorsion", {"kreis", "d=10", "--mesh-tolerance=1e-3"}, "",
                  "--mesh-tolerance works with --torsion"},
        ErrorCase{"ToleranceZero", {"kreis", "d=10", "--torsion", "--mesh-tolerance=0"}, "",
                  "--mesh-tolerance=0" + TOLERANCE_RULE},
        ErrorCase{"ToleranceOne", {"kreis", "d=10", "--torsion", "--mesh-tolerance=1"}, "",
                  "--mesh-tolerance=1" + TOLERANCE_RULE},
        ErrorCase{"ToleranceNegative", {"kreis", "d=10", "--torsion", "--mesh-tolerance=-1e-5"}, "",
                  "--mesh-tolerance=-1e-5" + TOLERANCE_RULE},
        ErrorCase{"ToleranceBelowDoublePrecision", {"kreis", "d=10", "--torsion", "--mesh-tolerance=1e-400"}, "",
                  "--mesh-tolerance=1e-400" + TOLERANCE_RULE},
        ErrorCase{"ToleranceNotANumber", {"kreis", "d=10", "--torsion", "--mesh-tolerance=fine"}, "",
                  "--mesh-tolerance=fine" + TOLERANCE_RULE},
        ErrorCase{"ToleranceWithADecimalComma", {"kreis", "d=10", "--torsion", "--mesh-tolerance=0,001"}, "",
                  "--mesh-tolerance=0,001" + TOLERANCE_RULE},
        ErrorCase{"ToleranceEmpty", {"kreis", "d=10", "--torsion", "--mesh-tolerance="}, "",
                  "--mesh-tolerance=" + TOLERANCE_RULE},
        ErrorCase{"ToleranceWithoutValue", {"kreis", "d=10", "--torsion", "--mesh-tolerance"}, "",
                  "--mesh-tolerance needs a value: the relative change of J, such as 1e-5"},
        ErrorCase{"TorsionTakesNoValue", {"kreis", "d=10", "--torsion=yes"}, "",
                  "--torsion=yes: --torsion takes no value"},
        ErrorCase{"NoCatalogue", {"--catalogue", "--torsion"}, "",
                  "--torsion: --catalogue lists sections, it computes none"},
        ErrorCase{"NoSizing", {"rechteck", "h=20", "--size=b", "--require=WBy>=100", "--torsion"}, "", NO_SIZING},
        ErrorCase{"NoSizingInABatch", {"rechteck", "--batch", "--size=b", "--torsion"}, "h,WBy>=\n20,100\n",
                  NO_SIZING},
        ErrorCase{"NoSeriesSearch", {"IPE", "--require=WBy>=100", "--torsion"}, "", NO_SIZING}),
    CaseName{});

// What --no-check lets through is no section for the torsion: never
// repaired and meshed.
INSTANTIATE_TEST_SUITE_P(
    TorsionNoSection, Errors,
    ::testing::Values(
        ErrorCase{"TheHoleWiderThanTheTube", {"rohr", "D=100", "d=120", "--no-check", "--torsion"}, "",
                  "--torsion: d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)" +
                      NO_SECTION},
        ErrorCase{"NoWidth", {"rechteck", "b=0", "h=10", "--no-check", "--torsion", "-f", "json"}, "",
                  "--torsion: b=0: b must be finite and greater than 0" + NO_SECTION},
        ErrorCase{"ANegativeSize", {"dreieck", "b=-3", "h=4", "--no-check", "--torsion"}, "",
                  "--torsion: b=-3: b must be finite and greater than 0" + NO_SECTION},
        ErrorCase{"AWallThickerThanLong", {"torsion-t", "h1=50", "t1=60", "h2=40", "t2=4", "--no-check", "--torsion"},
                  "", "--torsion: t1=60, h1=50: wall 1 must be thinner than it is long (t1 < h1)" + NO_SECTION},
        ErrorCase{"WithTheCheckAsWithout", {"rohr", "D=100", "d=120", "--torsion"}, "",
                  "d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D); --no-check "
                  "computes it anyway"}),
    CaseName{});

// A tube too thin for the largest mesh is an error that names it (its
// equations once had no solution, an internal message with exit status 1).
INSTANTIATE_TEST_SUITE_P(TorsionTooThin, Errors,
                         ::testing::Values(ErrorCase{"ATubeOfDOverT1000000", {"rohr", "D=1000", "d=999.999", "--torsion"},
                                                     "", "--torsion: rohr: " + TOO_THIN}),
                         CaseName{});

// A polygon whose torsion fails keeps its properties: they are written, the
// message says why the torsion is missing, and the exit status is 2. (The
// sliver meshed 1.5 million triangles in 2 GB and gave a J 7 times too low
// with exit status 0; the mesher now gives up as soon as it passes the
// largest mesh.)
TEST(TorsionOfAPolygon, AFailedTorsionLosesNoProperty) {
  const std::string sliver = "y,z\n0,0\n1000,0\n0,0.001\n";
  const Outcome o = korvan({"polygon", "--torsion", "-f", "json"}, sliver);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "korvan: --torsion: " + TOO_THIN + "\n");
  EXPECT_EQ(o.out, korvan({"polygon", "-f", "json"}, sliver).out);
}

// A circle of 100 000 corners: its first mesh, which resolves every chord,
// is near the largest, so no refinement of its boundary follows. The values
// are those of that mesh, exact to far below the tolerance, but they are
// not converged: the warning says so without a change of J that was never
// measured (it once said "changing by 0"), and JSON says "converged":
// false. Single precision turns thousands of its corners slightly inwards,
// by far less than a visible angle: W_t is there.
TEST(TorsionOfAPolygon, AMeshThatReachedItsLargestSizeSaysSo) {
  constexpr int corners = 100000;
  constexpr double radius = 100;
  std::string circle = "y,z\n";
  char text[64];
  for (int i = 0; i < corners; ++i) {
    const double t = 2 * std::numbers::pi * i / corners;
    circle.append(text, std::to_chars(text, text + sizeof text, radius * std::cos(t)).ptr);
    circle += ',';
    circle.append(text, std::to_chars(text, text + sizeof text, radius * std::sin(t)).ptr);
    circle += '\n';
  }
  const Outcome o = korvan({"polygon", "--torsion", "-f", "json"}, circle);
  EXPECT_EQ(o.status, 0) << o.err;
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value()) << o.out;
  const JsonValue* elements = json_at(*json, "torsion.elements");
  ASSERT_NE(elements, nullptr);
  EXPECT_EQ(o.err, "korvan: --torsion: the mesh reached its largest size, " + elements->text +
                       " elements, before a refinement of its boundary showed how much J still changes "
                       "(--mesh-tolerance=1e-05); the values are those of that mesh\n");
  const JsonValue* converged = json_at(*json, "torsion.converged");
  ASSERT_NE(converged, nullptr);
  EXPECT_EQ(converged->text, "false");
  const std::optional<float> j = read_back(json_at(*json, "torsion.J")->text);
  ASSERT_TRUE(j.has_value());
  EXPECT_NEAR(*j / (std::numbers::pi * radius * radius * radius * radius / 2) - 1, 0, 1e-5);
  EXPECT_EQ(json_at(*json, "torsion.W_t")->kind, JsonValue::number);
}

}  // namespace
}  // namespace korvan::testing
