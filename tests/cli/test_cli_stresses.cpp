// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// --forces, --poisson and --at on the command line: the peaks and the
// points against the closed forms (the normal stress of the rectangle, the
// circle and an unequal angle, the circle's torsion, the flexure of the
// rectangle and the circle, von Mises of an axial force with a shear
// force), the layout of every format, the force columns of both batches,
// the shear areas of --torsion, and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/error_cases.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/region.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

constexpr double pi = std::numbers::pi;

// The numbers at a path of korvan's JSON, in document order (the elements
// of an array share the path "points.[].KEY").
std::vector<double> numbers_at(const std::vector<JsonValue>& values, std::string_view path) {
  // An absent path yields an empty vector, not an error, so a caller checks the size or reads with
  // at(0), which throws on an empty vector.
  std::vector<double> found;
  for (const JsonValue& v : values) {
    // Values of another kind at the same path are skipped, so a position in the result counts
    // numbers and matches the array element as long as the elements all hold a number there.
    if (v.path == path && v.kind == JsonValue::number) found.push_back(std::stod(v.text));
  }
  return found;
}

// One value expected: at a path of the JSON (the index-th of its array),
// within a relative tolerance, or an absolute one where it is 0.
struct Expect {
  // The path as numbers_at() compares it, spelled in full: "stresses.sigma_max.value" for a peak,
  // "points.[].sigma" for a value at the points of --at.
  std::string path;
  double value;
  // Relative for a value that is not 0: 2e-7 on 150 allows a difference of 3e-5. Where the value
  // is 0 it is an absolute bound, and a tolerance of 0 then demands exactly 0.
  double tolerance;
  // Counts from 0 in the order of the --at options, so index 1 is what the program's text calls
  // point 2. Peaks appear once and keep the default.
  std::size_t index = 0;
};

// One run of the program and what it must print. The args leave out the output format, since the
// test appends "-f json" itself; input goes to the program's standard input and stays empty for
// shapes given by their dimensions.
struct StressCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<Expect> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StressCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const StressCase& c, std::ostream* os) { *os << c.name; }

class ClosedForms : public ::testing::TestWithParam<StressCase> {};

// Runs the case once, flattens its JSON into path and value pairs, and checks each expected number
// against the one at its path and index. A failed run or unreadable JSON ends the test at once
// with the program's output, as nothing after it could be compared.
TEST_P(ClosedForms, PeaksAndPointsAsTheyShouldBe) {
  // A copy, because GetParam() returns a const reference and the format has to be appended.
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"-f", "json"});
  const Outcome o = korvan(args, GetParam().input);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value()) << o.out;
  for (const Expect& e : GetParam().expected) {
    const std::vector<double> found = numbers_at(*json, e.path);
    // An ASSERT, since the next line reads found[e.index] unchecked. A misspelt path gives a size
    // of 0, and 0 < 0 fails here with the path in the message.
    ASSERT_LT(e.index, found.size()) << e.path;
    const double got = found[e.index];
    // An expected 0 can't be divided by, so it is compared absolutely. The other branch compares
    // the ratio with 1, which works for negative values too: -149 for -149 gives 1, while a wrong
    // sign gives -1 and fails.
    if (e.value == 0) {
      EXPECT_NEAR(got, 0, e.tolerance) << e.path << " " << e.index;
    } else {
      EXPECT_NEAR(got / e.value, 1, e.tolerance) << e.path << " " << e.index << ": " << got << " for " << e.value;
    }
  }
}

// Single precision shows about 7 digits.
constexpr double exact = 2e-7;
// The rectangle 100 x 200 [mm], A = 20000 mm^2.
constexpr double A_rect = 100.0 * 200.0;
// b h^2 / 6 = 666666.7 mm^3, so M_y = 1e8 gives 150 N/mm^2 at the top and bottom edges. The
// leading 100.0 keeps the division in floating point.
constexpr double W_y_rect = 100.0 * 200 * 200 / 6;
// h b^2 / 6 = 333333.3 mm^3, half of W_y_rect, so the same moment about z gives 300 N/mm^2 at the
// left and right edges.
constexpr double W_z_rect = 200.0 * 100 * 100 / 6;
// The circle d = 100.
constexpr double d = 100;
// About 7854 mm^2: N = -5e4 gives roughly -6.37 N/mm^2, the value expected at the centre, where
// bending adds nothing.
const double A_circle = pi * d * d / 4;
// About 98175 mm^3, the same about any axis through the centre. That is why equal moments about y
// and z combine to sqrt(2) times one of them, with the peak on the diagonal.
const double W_circle = pi * d * d * d / 32;
// The parabola of the rectangle's shear stress at nu = 0.
double parabola(double V, double z) { return 1.5 * V / A_rect * (1 - std::pow((z - 100) / 100, 2)); }

// The unequal angle 60 x 40 x 8 by its corners, bent by M_y alone: the
// plane sigma = M_y (I_z z - I_yz y) / (I_y I_z - I_yz^2) of its
// properties, from the centroid; its peaks at corners.
const std::string ANGLE_CORNERS = "y,z\n0,0\n60,0\n60,8\n8,8\n8,40\n0,40\n";
// The same corners in the same order as ANGLE_CORNERS. The text goes to the program and this list
// yields the expected values, so a change to one needs the same change to the other; the order
// also decides which corner angle_peak() returns among equals.
const std::vector<SectionPoint> ANGLE = {{0, 0}, {60, 0}, {60, 8}, {8, 8}, {8, 40}, {0, 40}};
// Takes a point in the coordinates of the corners, with the origin at the outer corner of the
// angle, and returns the normal stress there for M_y in N mm.
double angle_sigma(SectionPoint p, double M_y) {
  // The section properties come from the library, not from constants, so a test built on this
  // checks how the stresses follow from the properties rather than the properties themselves.
  const SectionProperties s = region_properties(Region{{polygon_ring(ANGLE)}, {}});
  // The formula holds for axes through the centroid, here at about y = 20.96, z = 10.96, so the
  // point is shifted there first.
  const double y = p.y - s.y_s, z = p.z - s.z_s;
  // With I_yz = 0 this reduces to M_y z / I_y. For this angle I_yz is not 0, so the stress varies
  // along y as well: for M_y = 1e6 it is about -290 at (0, 0) but +35 at (60, 0), on the same
  // bottom edge.
  return M_y * (s.I_z * z - s.I_yz * y) / (s.I_y * s.I_z - s.I_yz * s.I_yz);
}
// The largest (or the smallest) over the corners, the first of equals.
SectionPoint angle_peak(double M_y, bool largest) {
  // Starting from a real corner instead of a stress of 0 gives a right answer even if all the
  // stresses had one sign.
  SectionPoint best = ANGLE.front();
  for (const SectionPoint& p : ANGLE) {
    const double v = angle_sigma(p, M_y), b = angle_sigma(best, M_y);
    // The strict comparison keeps the earlier corner when two are equal.
    if (largest ? v > b : v < b) best = p;
  }
  return best;
}

// Expands one peak into three expectations: "sigma_max" becomes the paths
// stresses.sigma_max.value, .y and .z. The tolerance argument applies to the value alone; the
// coordinates keep their own.
std::vector<Expect> peak(const std::string& key, double value, double y, double z, double tolerance = exact) {
  // The coordinates in single precision: a 0 is exactly 0.
  return {{"stresses." + key + ".value", value, tolerance},
          {"stresses." + key + ".y", y, y == 0 ? 0 : exact},
          {"stresses." + key + ".z", z, z == 0 ? 0 : exact}};
}
// Lets a case mix the triples of peak() with single expectations, which are written as a braced
// list of one. The order of the parts doesn't matter, as each expectation carries its own path and
// index.
std::vector<Expect> joined(std::initializer_list<std::vector<Expect>> parts) {
  std::vector<Expect> all;
  for (const std::vector<Expect>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Normal stresses are held to single precision, while the circle's shear stresses, which come from
// a mesh, get 1e-3. Where a whole edge shares a peak, the expected corner fixes which one is
// reported: M_y = 1e8 on the rectangle gives (100, 200), not (0, 200). The factor 3.6 / 2.6 is (3
// + 2 nu) / (2 (1 + nu)) at nu = 0.3, which applies without --poisson. In the von Mises case sigma
// = 2e4 / 20000 = 1 and tau = 1.5 * 1e5 / 20000 = 7.5, so sigma_v = sqrt(169.75), about 13.03.
INSTANTIATE_TEST_SUITE_P(
    Stresses, ClosedForms,
    ::testing::Values(
        // N/A everywhere, the peaks at the first corner; nothing meshed, so
        // no shear stress.
        StressCase{"RectangleAxial", {"rechteck", "b=100", "h=200", "--forces=N=2e4"}, "",
                   joined({peak("sigma_max", 1, 0, 0), peak("sigma_min", 1, 0, 0), peak("sigma_v_max", 1, 0, 0),
                           {{"stresses.tau_max.value", 0, 0}}})},
        // M_y > 0: tension along the top, M / W_y.
        StressCase{"RectangleBentAboutY",
                   {"rechteck", "b=100", "h=200", "--forces=M_y=1e8"},
                   "",
                   joined({peak("sigma_max", 1e8 / W_y_rect, 100, 200), peak("sigma_min", -1e8 / W_y_rect, 0, 0),
                           {{"stresses.sigma_v_max.value", 1e8 / W_y_rect, exact}}})},
        // M_z < 0: tension at the left.
        StressCase{"RectangleBentAboutZ",
                   {"rechteck", "b=100", "h=200", "--forces=M_z=-1e8"},
                   "",
                   joined({peak("sigma_max", 1e8 / W_z_rect, 0, 0), peak("sigma_min", -1e8 / W_z_rect, 100, 0)})},
        // The arc's extremes, exactly: at the top and the bottom, and along
        // the diagonal for a moment about both axes.
        StressCase{"CircleBentAboutY",
                   {"kreis", "d=100", "--forces=M_y=1e7"},
                   "",
                   joined({peak("sigma_max", 1e7 / W_circle, 50, 100), peak("sigma_min", -1e7 / W_circle, 50, 0)})},
        StressCase{"CircleBentAboutTheDiagonal",
                   {"kreis", "d=100", "--forces=M_y=1e7,M_z=1e7"},
                   "",
                   joined({peak("sigma_max", std::sqrt(2.0) * 1e7 / W_circle, 50 + 50 / std::sqrt(2.0),
                                50 + 50 / std::sqrt(2.0)),
                           peak("sigma_min", -std::sqrt(2.0) * 1e7 / W_circle, 50 - 50 / std::sqrt(2.0),
                                50 - 50 / std::sqrt(2.0))})},
        StressCase{"CircleAxialAndBending",
                   {"kreis", "d=100", "--forces=N=-5e4,M_z=2e7", "--at=50,50"},
                   "",
                   joined({peak("sigma_max", -5e4 / A_circle + 2e7 / W_circle, 100, 50),
                           peak("sigma_min", -5e4 / A_circle - 2e7 / W_circle, 0, 50),
                           {{"points.[].sigma", -5e4 / A_circle, 1e-6}}})},
        // The unequal angle under M_y alone: its neutral axis is not
        // horizontal, so the bottom corners differ.
        StressCase{"UnequalAngleBentAboutYAlone",
                   {"polygon", "--forces=M_y=1e6", "--at=0,0", "--at=60,0"},
                   ANGLE_CORNERS,
                   joined({peak("sigma_max", angle_sigma(angle_peak(1e6, true), 1e6), angle_peak(1e6, true).y,
                                angle_peak(1e6, true).z),
                           peak("sigma_min", angle_sigma(angle_peak(1e6, false), 1e6), angle_peak(1e6, false).y,
                                angle_peak(1e6, false).z),
                           {{"points.[].sigma", angle_sigma({0, 0}, 1e6), 1e-6, 0},
                            {"points.[].sigma", angle_sigma({60, 0}, 1e6), 1e-6, 1}}})},
        // The circle's torsion: tau_max = 16 M_x / (pi d^3) along the rim.
        StressCase{"CircleTorsion",
                   {"kreis", "d=100", "--forces=M_x=1e6"},
                   "",
                   {{"stresses.tau_max.value", 16e6 / (pi * d * d * d), 1e-3},
                    {"stresses.sigma_v_max.value", std::sqrt(3.0) * 16e6 / (pi * d * d * d), 1e-3}}},
        // The rectangle at nu = 0: tau_z the parabola, uniform across the
        // width (the edges too), tau_y 0; its peak 1.5 V / A.
        StressCase{"RectangleFlexureAtZeroPoisson",
                   {"rechteck", "b=100", "h=200", "--forces=V_z=1e5", "--poisson=0", "--at=50,100", "--at=0,150",
                    "--at=100,50", "--at=30,190"},
                   "",
                   {{"stresses.tau_max.value", parabola(1e5, 100), 1e-6},
                    {"stresses.tau_max.z", 100, 1e-9},
                    {"points.[].tau_z", parabola(1e5, 100), 1e-6, 0},
                    {"points.[].tau_z", parabola(1e5, 150), 1e-6, 1},
                    {"points.[].tau_z", parabola(1e5, 50), 1e-6, 2},
                    {"points.[].tau_z", parabola(1e5, 190), 1e-5, 3},
                    {"points.[].tau_y", 0, 1e-6, 0},
                    {"points.[].tau_y", 0, 1e-6, 3}}},
        // The circle's centre: (3 + 2 nu) / (2 (1 + nu)) V / A.
        StressCase{"CircleFlexureCentre",
                   {"kreis", "d=100", "--forces=V_y=1e4", "--at=50,50"},
                   "",
                   {{"points.[].tau_y", 3.6 / 2.6 * 1e4 / A_circle, 1e-3},
                    {"points.[].tau_z", 0, 1e-3 * 1e4 / A_circle}}},
        StressCase{"CircleFlexureCentreAtZeroPoisson",
                   {"kreis", "d=100", "--forces=V_z=1e4", "--poisson=0", "--at=50,50"},
                   "",
                   {{"points.[].tau_z", 1.5 * 1e4 / A_circle, 1e-3}}},
        // Von Mises of N with V on the rectangle's centre line.
        StressCase{"VonMisesAxialAndShear",
                   {"rechteck", "b=100", "h=200", "--forces=N=2e4,V_z=1e5", "--poisson=0", "--at=50,100"},
                   "",
                   {{"points.[].sigma", 1, 1e-6},
                    {"points.[].sigma_v", std::sqrt(1 + 3 * 7.5 * 7.5), 1e-6},
                    {"stresses.sigma_v_max.value", std::sqrt(1 + 3 * 7.5 * 7.5), 1e-6},
                    {"stresses.sigma_v_max.z", 100, 1e-9}}}),
    CaseName{});

// The same stresses in every format, laid out as the results are.
TEST(StressFormats, TextCsvAndJson) {
  // N / A = 1 and M_y / W_y = 150, so the peaks are 151 and -149. The point at z = 150 lies
  // halfway from the centroid to the top: 1 + 75 = 76.
  const std::vector<std::string> args = {"rechteck", "b=100", "h=200", "--forces=N=2e4,M_y=1e8", "--at=50,150"};
  const Outcome text = korvan(args);
  ASSERT_EQ(text.status, 0) << text.err;
  // The same call without forces supplies the first part of the expected text, so this test pins
  // what the forces append and not how the section's own results are written.
  const std::string plain = korvan({"rechteck", "b=100", "h=200"}).out;
  EXPECT_EQ(text.out, plain + "\n"
                              "sigma_max = 1.5100e+02[N/mm^2] at y = 1.0000e+02[mm], z = 2.0000e+02[mm]\n"
                              "sigma_min = -1.4900e+02[N/mm^2] at y = 0.0000e+00[mm], z = 0.0000e+00[mm]\n"
                              "tau_max = 0.0000e+00[N/mm^2] at y = 0.0000e+00[mm], z = 0.0000e+00[mm]\n"
                              "sigma_v_max = 1.5100e+02[N/mm^2] at y = 1.0000e+02[mm], z = 2.0000e+02[mm]\n"
                              "point 1: y = 5.0000e+01[mm], z = 1.5000e+02[mm], sigma = 7.6000e+01[N/mm^2], "
                              "tau_y = 0.0000e+00[N/mm^2], tau_z = 0.0000e+00[N/mm^2], tau = 0.0000e+00[N/mm^2], "
                              "sigma_v = 7.6000e+01[N/mm^2]\n");

  std::vector<std::string> csv_args = args;
  csv_args.insert(csv_args.end(), {"-f", "csv"});
  const std::vector<std::string> csv = text_lines(korvan(csv_args).out);
  // Must stop the test, since both lines are indexed below.
  ASSERT_EQ(csv.size(), 2U);
  // Three columns for each of the four peaks, then seven for each point, numbered from 1 as in the
  // text output.
  EXPECT_EQ(csv[0],
            "shape,b,h,IBy,IBz,WBy,WBz,It,Wt,sigma_max,sigma_max.y,sigma_max.z,sigma_min,sigma_min.y,sigma_min.z,"
            "tau_max,tau_max.y,tau_max.z,sigma_v_max,sigma_v_max.y,sigma_v_max.z,points.1.y,points.1.z,"
            "points.1.sigma,points.1.tau_y,points.1.tau_z,points.1.tau,points.1.sigma_v");
  const std::string results = text_lines(korvan({"rechteck", "b=100", "h=200", "-f", "csv"}).out)[1];
  // Read in threes as value, y, z: 151 at (100, 200), -149 at (0, 0), 0 at (0, 0), 151 at (100,
  // 200). The last seven are the point: y, z, sigma, tau_y, tau_z, tau, sigma_v.
  EXPECT_EQ(csv[1], results + ",151,100,200,-149,0,0,0,0,0,151,100,200,50,150,76,0,0,0,76");

  std::vector<std::string> json_args = args;
  json_args.insert(json_args.end(), {"-f", "json"});
  const std::string json = korvan(json_args).out;
  // The text sought begins with a comma and ends with the closing brace and newline, which fixes
  // the stresses and points as the last members of the object, in this order.
  EXPECT_NE(json.find(", \"stresses\": {\"sigma_max\": {\"value\": 151, \"y\": 100, \"z\": 200}, \"sigma_min\": "
                      "{\"value\": -149, \"y\": 0, \"z\": 0}, \"tau_max\": {\"value\": 0, \"y\": 0, \"z\": 0}, "
                      "\"sigma_v_max\": {\"value\": 151, \"y\": 100, \"z\": 200}}, \"points\": [{\"y\": 50, \"z\": "
                      "150, \"sigma\": 76, \"tau_y\": 0, \"tau_z\": 0, \"tau\": 0, \"sigma_v\": 76}]}\n"),
            std::string::npos)
      << json;
}

// A decimal comma: the pairs and the coordinates separated by ';'; the
// points' coordinates in cm with --units=cm, the stresses in N/mm^2 still.
TEST(StressFormats, DecimalCommaAndCentimetres) {
  // N is 2,5e4 = 25000, so sigma = 25000 / 20000 = 1.25 all over the section, written as 1,25.
  const Outcome o = korvan({"rechteck", "b=100", "h=200", "-f", "csv", "--decimal-comma", "--forces=N=2,5e4;M_y=0",
                            "--at=50,5;150"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = text_lines(o.out);
  ASSERT_EQ(lines.size(), 2U);
  const std::vector<std::string> fields = csv_fields(lines[1], ';');
  // Counted from the end because the point's seven fields come last: seven back is its y, five
  // back its sigma.
  EXPECT_EQ(fields[fields.size() - 7], "50,5");
  EXPECT_EQ(fields[fields.size() - 5], "1,25");

  const Outcome cm = korvan({"rechteck", "b=100", "h=200", "-f", "json", "--units=cm", "--forces=M_y=1e8"});
  ASSERT_EQ(cm.status, 0) << cm.err;
  // The sides on the command line are still read as mm: the corner (100, 200) is reported as (10,
  // 20), and 1e8 / W_y stays 150 N/mm^2.
  EXPECT_NE(cm.out.find("\"sigma_max\": {\"value\": 150, \"y\": 10, \"z\": 20}"), std::string::npos) << cm.out;
}

// --torsion's shear areas: 5/6 A for the rectangle at nu = 0, less at 0.3
// for a wide one (its shear stress no longer uniform across).
TEST(ShearAreas, RectangleAtZeroPoissonIsFiveSixthsOfTheArea) {
  // The area expected is 20000 * 5 / 6, about 16667 mm^2.
  const Outcome o = korvan({"rechteck", "b=100", "h=200", "--torsion", "--poisson=0", "-f", "json"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::optional<std::vector<JsonValue>> json = parse_json(o.out);
  ASSERT_TRUE(json.has_value());
  // At nu = 0 the factor 5/6 doesn't depend on the ratio of the sides, so both directions share
  // one expected value.
  for (const char* key : {"torsion.A_s_y", "torsion.A_s_z"}) {
    EXPECT_NEAR(numbers_at(*json, key).at(0) / (A_rect * 5 / 6), 1, 1e-6) << key;
  }
  const std::optional<std::vector<JsonValue>> wide =
      parse_json(korvan({"rechteck", "b=200", "h=50", "--torsion", "-f", "json"}).out);
  ASSERT_TRUE(wide.has_value());
  // 200 * 50 * 5 / 6 is about 8333 mm^2. The factor 0.99 asks for a drop of at least 1 %, so a
  // small numerical error below 5/6 A can't pass for the effect of Poisson's ratio.
  EXPECT_LT(numbers_at(*wide, "torsion.A_s_z").at(0), 200.0 * 50 * 5 / 6 * 0.99);
}

// Separate parts have no shear areas; their normal stress is found.
TEST(ShearAreas, NoneForSeparateParts) {
  // The blank line ends the first outline. The two 10 x 10 squares stand 10 apart, from y = 10 to
  // y = 20.
  const std::string parts = "y,z\n0,0\n10,0\n10,10\n0,10\n\n20,0\n30,0\n30,10\n20,10\n";
  const Outcome o = korvan({"polygon", "--torsion", "--mesh-tolerance=1e-3"}, parts);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("A_s_y = none (separate parts)\nA_s_z = none (separate parts)\n"), std::string::npos) << o.out;
  // A bending moment alone brings no shear stress, so the gap between the parts is no obstacle
  // here; ShearOnSeparateParts below has the error for M_x. All four top corners have the same
  // stress, and (10, 10) is the first of them in the input.
  const Outcome bent = korvan({"polygon", "--forces=M_y=1e4", "-f", "json"}, parts);
  ASSERT_EQ(bent.status, 0) << bent.err;
  // I_y = 2 * 10 * 10^3 / 12: M_y / I_y * 5 at the top.
  EXPECT_NE(bent.out.find("\"sigma_max\": {\"value\": 30, \"y\": 10, \"z\": 10}"), std::string::npos) << bent.out;
}

// A table of load cases: its force columns over --forces, each row as the
// one calculation of its forces, bit for bit (the rows share one mesh);
// a field that is no number fails its row alone.
TEST(StressesInABatch, ForceColumnsAreLoadCases) {
  const std::vector<std::string> base = {"rechteck", "b=100", "h=200"};
  // Row b leaves N blank, which counts as no normal force; row c holds the field that is no
  // number; row d gives an explicit 0 for M_y.
  const std::string table = "id,N,M_y\na,1e4,1e7\nb,,2e7\nc,x,1\nd,-3e4,0\n";
  std::vector<std::string> args = base;
  // V_z comes from the option and applies to all the rows, N and M_y from the columns. The two
  // sets must not overlap: a force given in both places is the error ForceColumnAndOption below.
  args.insert(args.end(), {"--batch", "--forces=V_z=1e5", "--at=50,100"});
  const Outcome o = korvan(args, table);
  // One failed row makes the exit status 1, yet the other rows are still computed and written.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "korvan: standard input:4: N=x: not a number\nkorvan: 1 of 4 rows failed\n");
  const std::vector<std::string> rows = text_lines(o.out);
  // The header and all four rows: the failed one keeps its place, so row d is still found at index
  // 4.
  ASSERT_EQ(rows.size(), 5U);
  // Runs one load case by itself and returns the end of its CSV row from the results on. The
  // prefix "rechteck,100,200" is cut because a batch row starts with the table's own fields
  // instead; the comma after it stays and joins the two.
  const auto single = [&](const std::string& forces) {
    std::vector<std::string> a = base;
    a.insert(a.end(), {"--forces=" + forces, "--at=50,100", "-f", "csv"});
    const std::vector<std::string> lines = text_lines(korvan(a).out);
    return lines.at(1).substr(std::string("rechteck,100,200").size());
  };
  // Used for its header alone, so the values of the force and the point don't matter. Both have to
  // be given, though, or the columns of the stresses and the point would be missing.
  const std::vector<std::string> one =
      text_lines(korvan({"rechteck", "b=100", "h=200", "--forces=N=1", "--at=1,1", "-f", "csv"}).out);
  EXPECT_EQ(rows[0], "id,N,M_y" + one.at(0).substr(std::string("shape,b,h").size()) + ",error");
  // The comparison is on text, so the batch must print the very digits of the single run. The last
  // comma opens the error field, which is empty for a row that succeeds.
  EXPECT_EQ(rows[1], "a,1e4,1e7" + single("N=1e4,M_y=1e7,V_z=1e5") + ",");
  EXPECT_EQ(rows[2], "b,,2e7" + single("M_y=2e7,V_z=1e5") + ",");
  // The single run leaves M_y out where the table has 0, so the two must give the same output.
  EXPECT_EQ(rows[4], "d,-3e4,0" + single("N=-3e4,V_z=1e5") + ",");

  args.insert(args.end(), {"-f", "json"});
  const std::vector<std::string> json = text_lines(korvan(args, table).out);
  // One object per line and no header line, so row c is at index 2 here, not 3.
  ASSERT_EQ(json.size(), 4U);
  // The failed row keeps the key with an empty object.
  EXPECT_NE(json[2].find("\"stresses\": {}"), std::string::npos) << json[2];
  EXPECT_NE(json[0].find("\"stresses\": {\"sigma_max\": "), std::string::npos) << json[0];
}

TEST(StressesInABatch, DesignationsWithForceColumns) {
  // The table writes the designations with a space and the single runs below without one; both
  // must find the same section.
  const Outcome o = korvan({"section", "--batch"}, "section,M_y\nIPE 200,1e7\nHEB 300,2e7\n");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> rows = text_lines(o.out);
  ASSERT_EQ(rows.size(), 3U);
  // The row index starts at 1 to pass over the header.
  for (const auto& [row, designation, moment] :
       {std::tuple{1, "IPE200", "1e7"}, std::tuple{2, "HEB300", "2e7"}}) {
    const std::vector<std::string> single =
        text_lines(korvan({designation, "--forces=M_y=" + std::string(moment), "-f", "csv"}).out);
    const std::vector<std::string> got = csv_fields(rows[static_cast<std::size_t>(row)]);
    const std::vector<std::string> want = csv_fields(single.at(1));
    // The stresses' twelve fields before the error.
    ASSERT_GE(got.size(), 13U);
    // No points are asked for, so the single run ends with the twelve fields of the four peaks.
    // The batch row has the error field after them, hence the range from 13 before its end to 1
    // before it; the check above keeps that range inside the vector.
    EXPECT_EQ(std::vector<std::string>(got.end() - 13, got.end() - 1),
              std::vector<std::string>(want.end() - 12, want.end()));
  }
}

// Ends the message of NoRealSection, where d = 120 exceeds D = 100: --no-check is given and the
// stresses are refused all the same.
const std::string NO_SECTION = "; the stresses are found for a real section only, --no-check or not";

// Each case gives a name, the arguments, the standard input and the message. Messages that quote
// the whole argument, such as "--forces=N=abc:", concern text that can't be read; "--forces:"
// concerns a value or a section that doesn't fit; "standard input:1:" names a line of the input.
// So the text "inf" is not a number, while 1e400 is read and then refused as not finite. In
// "N=1,5" the comma separates pairs, which leaves "5" as a pair without a key.
INSTANTIATE_TEST_SUITE_P(
    StressArguments, Errors,
    ::testing::Values(
        ErrorCase{"ForcesEmpty", {"kreis", "d=10", "--forces="}, "",
                  "--forces=: no force given; the forces: N, V_y, V_z, M_x, M_y, M_z as KEY=VALUE, such as "
                  "N=1e5,M_y=2e7"},
        ErrorCase{"ForcesWithoutValue", {"kreis", "d=10", "--forces"}, "",
                  "--forces needs a value: the internal forces as KEY=VALUE, such as N=1e5,M_y=2e7"},
        ErrorCase{"UnknownForce", {"kreis", "d=10", "--forces=N=1,Q=2"}, "",
                  "--forces=N=1,Q=2: no force \"Q\"; the forces: N, V_y, V_z, M_x, M_y, M_z"},
        ErrorCase{"ForceKeysAreCaseSensitive", {"kreis", "d=10", "--forces=m_y=2"}, "",
                  "--forces=m_y=2: no force \"m_y\"; the forces: N, V_y, V_z, M_x, M_y, M_z"},
        ErrorCase{"ForceTwice", {"kreis", "d=10", "--forces=N=1,N=2"}, "", "--forces=N=1,N=2: N is given twice"},
        ErrorCase{"ForcesTwice", {"kreis", "d=10", "--forces=N=1", "--forces=M_y=2"}, "",
                  "--forces is given twice (--forces=N=1 before); one --forces takes every force"},
        ErrorCase{"ForceNotANumber", {"kreis", "d=10", "--forces=N=abc"}, "",
                  "--forces=N=abc: N=abc: not a number (digits with an optional point and exponent, such as -12.5 "
                  "or 1e3)"},
        ErrorCase{"ForceInfinityIsNoNumber", {"kreis", "d=10", "--forces=N=inf"}, "",
                  "--forces=N=inf: N=inf: not a number (digits with an optional point and exponent, such as -12.5 "
                  "or 1e3)"},
        ErrorCase{"ForceEmpty", {"kreis", "d=10", "--forces=N="}, "", "--forces=N=: N=: no value"},
        ErrorCase{"ForceNoPair", {"kreis", "d=10", "--forces=N"}, "",
                  "--forces=N: \"N\" is no KEY=VALUE; the forces: N, V_y, V_z, M_x, M_y, M_z"},
        ErrorCase{"ForceCommaWithoutDecimalComma", {"kreis", "d=10", "--forces=N=1,5"}, "",
                  "--forces=N=1,5: \"5\" is no KEY=VALUE; the forces: N, V_y, V_z, M_x, M_y, M_z (with "
                  "--decimal-comma the pairs are separated by ';')"},
        ErrorCase{"ForcePointWithDecimalComma", {"kreis", "d=10", "-f", "csv", "--decimal-comma", "--forces=N=1.5"},
                  "",
                  "--forces=N=1.5: N=1.5: not a number (with --decimal-comma digits with an optional comma and "
                  "exponent, such as -12,5 or 1e3)"},
        ErrorCase{"ForceBeyondTheDoubleRange", {"kreis", "d=10", "--forces=M_y=1e400"}, "",
                  "--forces: the force M_y is not a finite number: inf"},
        ErrorCase{"ForceBeyondTheDoubleRangeNegative", {"kreis", "d=10", "--forces=V_z=-1e999"}, "",
                  "--forces: the force V_z is not a finite number: -inf"},
        ErrorCase{"PoissonAHalf", {"kreis", "d=10", "--forces=V_z=1", "--poisson=0.5"}, "",
                  "--poisson: Poisson's ratio is a number from 0 up to below 0.5: 0.5"},
        ErrorCase{"PoissonNegative", {"kreis", "d=10", "--torsion", "--poisson=-0.1"}, "",
                  "--poisson: Poisson's ratio is a number from 0 up to below 0.5: -0.1"},
        ErrorCase{"PoissonNotANumber", {"kreis", "d=10", "--forces=N=1", "--poisson=steel"}, "",
                  "--poisson=steel: not a number; Poisson's ratio is from 0 up to below 0.5, such as 0.3"},
        ErrorCase{"PoissonAlone", {"kreis", "d=10", "--poisson=0.3"}, "",
                  "--poisson works with --forces, --torsion or a table's force columns"},
        ErrorCase{"PoissonTwice", {"kreis", "d=10", "--torsion", "--poisson=0.3", "--poisson=0.2"}, "",
                  "--poisson is given twice (--poisson=0.3 before)"},
        ErrorCase{"PointAlone", {"kreis", "d=10", "--at=5,5"}, "",
                  "--at works with --forces or a table's force columns"},
        ErrorCase{"PointOneCoordinate", {"kreis", "d=10", "--forces=N=1", "--at=5"}, "",
                  "--at=5: a point is Y,Z, in mm from the lower left corner of the bounding box"},
        ErrorCase{"PointThreeCoordinates", {"kreis", "d=10", "--forces=N=1", "--at=5,5,5"}, "",
                  "--at=5,5,5: a point is Y,Z, in mm from the lower left corner of the bounding box"},
        ErrorCase{"PointNotANumber", {"kreis", "d=10", "--forces=N=1", "--at=5,x"}, "",
                  "--at=5,x: Z=x: not a number (digits with an optional point and exponent, such as -12.5 or 1e3)"},
        ErrorCase{"PointOutside", {"kreis", "d=10", "--forces=N=1", "--at=5,5", "--at=0,0"}, "",
                  "--at: point 2 (y=0, z=0) lies outside the section"},
        ErrorCase{"PointInTheHole", {"rohr", "D=100", "d=80", "--forces=V_z=1", "--at=50,50"}, "",
                  "--at: point 1 (y=50, z=50) lies outside the section"},
        ErrorCase{"PointNotFinite", {"kreis", "d=10", "--forces=N=1", "--at=1e400,5"}, "",
                  "--at: point 1 (y=inf, z=5) lies outside the section"},
        ErrorCase{"NoDrawing", {"kreis", "d=10", "--forces=N=1", "-f", "svg"}, "",
                  "--forces: the drawing shows no stresses; they are written as text, csv or json"},
        ErrorCase{"NoCatalogue", {"--catalogue", "--forces=N=1"}, "",
                  "--forces: --catalogue lists sections, it computes none"},
        ErrorCase{"NoSizing", {"rechteck", "h=20", "--size=b", "--require=WBy>=100", "--forces=N=1"}, "",
                  "--forces: a sizing finds no stresses; size first, then compute the section found with --forces"},
        ErrorCase{"NoRealSection", {"rohr", "D=100", "d=120", "--no-check", "--forces=N=1"}, "",
                  "--forces: d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)" +
                      NO_SECTION},
        ErrorCase{"ARegionThatIsNoSection", {"polygon", "--forces=N=1"}, "y,z\n0,0\n10,10\n10,0\n0,10\n",
                  "standard input:2: the edge from line 2 to line 3 crosses the edge from line 4 to line 5"},
        ErrorCase{"ForceColumnAndOption", {"rechteck", "b=1", "h=2", "--batch", "--forces=N=1"}, "id,N\na,1\n",
                  "standard input:1: N is a column of the table and given by --forces too"},
        ErrorCase{"ShearOnSeparateParts", {"polygon", "--forces=N=1,M_x=2"},
                  "y,z\n0,0\n10,0\n10,10\n0,10\n\n20,0\n30,0\n30,10\n20,10\n",
                  "--forces: the section has separate parts, whose shear stresses are not found (no shear flow "
                  "passes between them); those of N, M_y and M_z are"},
        ErrorCase{"PointsWithoutForcesInATable", {"rechteck", "b=1", "h=2", "--batch", "--at=0,0"}, "id\na\n",
                  "standard input:1: --at works with --forces or a table's force columns (none in this table)"},
        ErrorCase{"PoissonWithoutForcesInATable", {"rechteck", "b=1", "h=2", "--batch", "--poisson=0.2"}, "id\na\n",
                  "standard input:1: --poisson works with --forces, --torsion or a table's force columns (none in "
                  "this table)"},
        ErrorCase{"ForceColumnTwice", {"rechteck", "b=1", "h=2", "--batch"}, "N,M_y,N\n1,2,3\n",
                  "standard input:1: the column N appears twice"}),
    CaseName{});

}  // namespace
}  // namespace korvan::testing
