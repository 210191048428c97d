// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The catalogue of rolled sections: the compiled table against the data it is
// built from, designations found and not found, the outlines (valid regions,
// placed and sized, areas and moments from formulas of their own) and every
// published value of the steel tables within their accuracy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"
#include "support/case_name.hpp"
#include "support/published_sections.hpp"

namespace korvan {
namespace {

using korvan::testing::CaseName;

constexpr double pi = std::numbers::pi;

// The source tree, from this file's place in it.
const std::filesystem::path source_dir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

const RolledSection& section_named(std::string_view designation) {
  const RolledSection* s = find_section(designation);
  if (s == nullptr) throw std::invalid_argument("no section " + std::string(designation));
  return *s;
}

// ---------------------------------------------------------------------------
// The compiled table against the CSV: the project's own copy row for row,
// and the shared ones where this checkout has them beside it, each of their
// rows the section of its designation.

struct DataCase {
  const char* name;
  std::filesystem::path csv;
  bool whole;  // the project's: every section of the table, in its order
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class CatalogueData : public ::testing::TestWithParam<DataCase> {};

// A row's dimensions as the table keeps them: rolled sections h b tw tf r r2;
// hollow ones (the columns t, ro, ri, D) h, b (CHS: D both), tw = tf = t,
// r = ri, r2 = ro.
std::vector<double> row_dimensions(const std::vector<std::string>& f) {
  const auto field = [&](std::size_t i) { return i >= f.size() || f[i].empty() ? 0 : number_text_value(f[i]); };
  if (f.size() < 12 || f[8].empty()) return {field(2), field(3), field(4), field(5), field(6), field(7)};
  const double t = field(8);
  if (!f[11].empty()) return {field(11), field(11), t, t, 0, 0};
  return {field(2), field(3), t, t, field(10), field(9)};
}

TEST_P(CatalogueData, TheCompiledTableIsTheCsv) {
  const DataCase& c = GetParam();
  if (!c.whole && !std::filesystem::exists(c.csv)) GTEST_SKIP() << c.csv << " is not there";
  std::ifstream in(c.csv);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << c.csv;
  const std::vector<std::string> header = korvan::testing::csv_fields(line);
  const std::vector<std::string> rolled{"family", "designation", "h", "b", "tw", "tf", "r", "r2"};
  std::vector<std::string> hollow = rolled;
  for (const char* name : {"t", "ro", "ri", "D"}) hollow.emplace_back(name);
  EXPECT_TRUE(header == hollow || (!c.whole && header == rolled)) << line;
  std::size_t row = 0;
  const std::span<const RolledSection> table = catalogue();
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> f = korvan::testing::csv_fields(line);
    ASSERT_EQ(f.size(), header.size()) << line;
    const RolledSection* s = c.whole ? (row < table.size() ? &table[row] : nullptr) : find_section(f[1]);
    ++row;
    ASSERT_NE(s, nullptr) << "not in the table: " << line;
    EXPECT_EQ(series_info(s->series).name, f[0]) << line;
    EXPECT_EQ(s->designation, f[1]) << line;
    EXPECT_EQ((std::vector<double>{s->h, s->b, s->tw, s->tf, s->r, s->r2}), row_dimensions(f)) << line;
  }
  if (c.whole) {
    EXPECT_EQ(row, table.size()) << "the table has more rows than " << c.csv;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Data, CatalogueData,
    ::testing::Values(DataCase{"Project", source_dir / "data" / "catalogue" / "dimensions.csv", true},
                      DataCase{"Shared", source_dir / ".." / "shared" / "catalogue" / "dimensions.csv", false},
                      DataCase{"SharedNext", source_dir / ".." / "shared" / "catalogue-next" / "dimensions.csv", false}),
    CaseName());

// The series whose designations give the outside dimensions and the
// thickness: angles and hollow sections.
constexpr Series hollow_series[] = {Series::chs_hf, Series::chs_cf, Series::shs_hf,
                                    Series::shs_cf, Series::rhs_hf, Series::rhs_cf};
bool hollow(Series series) { return std::ranges::find(hollow_series, series) != std::end(hollow_series); }
bool by_outside(Series series) { return series == Series::l || series == Series::lu || hollow(series); }

// Each series holds its sections from the smallest to the largest (which the
// nearest designations rely on), and every designation finds its section.
TEST(CatalogueTable, SeriesInOrderAndEveryDesignationFound) {
  std::size_t count = 0;
  for (const SeriesInfo& info : catalogue_series()) {
    const std::span<const RolledSection> sections = catalogue(info.series);
    ASSERT_FALSE(sections.empty()) << info.name;
    count += sections.size();
    for (const RolledSection& section : sections) {
      EXPECT_EQ(find_section(section.designation), &section) << section.designation;
    }
    for (std::size_t i = 1; i < sections.size(); ++i) {
      const RolledSection& a = sections[i - 1];
      const RolledSection& b = sections[i];
      const bool ascending = by_outside(info.series) ? std::tie(a.h, a.b, a.tf) < std::tie(b.h, b.b, b.tf)
                                   : number_text_value(a.designation.substr(info.name.size() + 1)) <
                                         number_text_value(b.designation.substr(info.name.size() + 1));
      EXPECT_TRUE(ascending) << a.designation << " before " << b.designation;
    }
  }
  EXPECT_EQ(count, catalogue().size());
}

// ---------------------------------------------------------------------------
// Designations

struct FindCase {
  const char* name;
  const char* text;
  const char* designation;  // nullptr: not found
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

const FindCase find_cases[] = {
    {"AsPrinted", "IPE 200", "IPE 200"},
    {"WithoutBlank", "IPE200", "IPE 200"},
    {"SmallLetters", "ipe 200", "IPE 200"},
    {"MixedAndBlanks", " Heb  300\t", "HEB 300"},
    {"HemSmallLetters", "hem1000", "HEM 1000"},
    {"Channel", "upn80", "UPN 80"},
    {"WideFlangeLetterAfter", "HE 300 B", "HEB 300"},
    {"WideFlangeLetterAfterSmall", "he1000m", "HEM 1000"},
    {"WideFlangeLightAfter", "HE 100 A", "HEA 100"},
    {"WideFlangeOtherLetter", "HE 300 C", nullptr},
    {"AngleFull", "L100x100x10", "L 100x100x10"},
    {"AngleCapitalX", "l 100X100X10", "L 100x100x10"},
    {"AngleMultiplicationSign", "L 100\u00d7100\u00d710", "L 100x100x10"},
    {"AngleOneLeg", "L100x10", "L 100x100x10"},
    {"AngleFraction", "L203x22.2", "L 203x203x22.2"},
    {"AngleTrailingZero", "L 100x100x10.0", "L 100x100x10"},
    {"SizeNotInSeries", "IPE 210", nullptr},
    {"SeriesWithoutSize", "IPE", nullptr},
    {"NoSeries", "XPE 200", nullptr},
    {"Empty", "", nullptr},
    {"SizeOfAnotherSeries", "HEA 80", nullptr},
    {"TwoSizes", "IPE 200x10", nullptr},
    {"Sign", "IPE -200", nullptr},
    {"Exponent", "IPE 2e2", nullptr},
    {"UnequalAngleNotInSeries", "L 100x90x10", nullptr},
    {"AngleWithoutThickness", "L 100", nullptr},
    {"TaperedI", "IPN200", "IPN 200"},
    {"TaperedIBlank", "IPN 200", "IPN 200"},
    {"FlatChannel", "upe200", "UPE 200"},
    {"LightestH", "HEAA300", "HEAA 300"},
    {"LightestHLettersAfter", "HE 300 AA", "HEAA 300"},
    {"LightestHLettersAfterSmall", "he300aa", "HEAA 300"},
    {"UnequalAngle", "L100x65x9", "L 100x65x9"},
    {"UnequalAngleLegsTurned", "L65x100x9", "L 100x65x9"},
    {"UnequalAngleSign", "L 100\u00d765\u00d79", "L 100x65x9"},
    {"CircularHot", "CHS 168.3x5 HF", "CHS 168.3x5 HF"},
    {"CircularHotNoBlanks", "chs168.3x5hf", "CHS 168.3x5 HF"},
    {"SquareCold", "SHS 100x100x5 CF", "SHS 100x100x5 CF"},
    {"SquareOneSide", "SHS 100x5 CF", "SHS 100x100x5 CF"},
    {"RectangularHot", "RHS 200x100x8 HF", "RHS 200x100x8 HF"},
    {"RectangularSidesTurned", "RHS 100\u00d7200\u00d78HF", "RHS 200x100x8 HF"},
    {"HollowOfBothProcesses", "SHS 100x100x5", nullptr},
    {"HollowOfOneProcess", "CHS 168.3x5", "CHS 168.3x5 HF"},
    {"CircularOfBothProcesses", "CHS 168.3x10", nullptr},
    {"SquareNotRectangular", "SHS 200x100x8 HF", nullptr},
    {"ProcessOfARolledSection", "IPE 200 HF", nullptr},
    {"EmptyNumber", "L 100xx10", nullptr},
};

class FindSection : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSection, FindsTheDesignatedSection) {
  const FindCase& c = GetParam();
  const RolledSection* s = find_section(c.text);
  if (c.designation == nullptr) {
    EXPECT_EQ(s, nullptr) << c.text << " found " << s->designation;
  } else {
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->designation, c.designation);
  }
}

INSTANTIATE_TEST_SUITE_P(Designations, FindSection, ::testing::ValuesIn(find_cases), CaseName());

struct NearestCase {
  const char* name;
  const char* text;
  std::vector<std::string_view> nearest;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

const NearestCase nearest_cases[] = {
    {"BetweenTwo", "IPE 210", {"IPE 200", "IPE 220"}},
    {"BelowTheSeries", "ipe50", {"IPE 80"}},
    {"AboveTheSeries", "IPE 700", {"IPE 600"}},
    {"FractionBetween", "HEB 300.5", {"HEB 300", "HEB 320"}},
    {"SizeOfAnotherSeries", "HEA 80", {"HEA 100"}},
    {"Channel", "UPN 90", {"UPN 80", "UPN 100"}},
    {"WideFlangeLetterAfter", "HE 310 B", {"HEB 300", "HEB 320"}},
    {"AngleThickness", "L 100x11", {"L 100x100x10", "L 100x100x12"}},
    {"AngleLeg", "L 105x105x10", {"L 100x100x12", "L 110x110x10"}},
    {"AngleBelow", "L 10x1", {"L 20x20x3"}},
    {"UnequalAngle", "L 100x90x10", {"L 100x75x12", "L 110x70x10"}},
    {"TaperedI", "IPN 210", {"IPN 200", "IPN 220"}},
    {"HollowOfBothProcesses", "SHS 100x100x5", {"SHS 100x100x5 HF", "SHS 100x100x5 CF"}},
    {"HollowWall", "RHS 200x100x7 HF", {"RHS 200x100x4 HF", "RHS 200x100x8 HF"}},
    {"HollowUnknownOfBothProcesses", "RHS 200x100x7", {"RHS 200x100x4 HF", "RHS 200x100x8 HF", "RHS 200x100x6 CF", "RHS 200x100x10 CF"}},
    {"Known", "IPE 200", {}},
    {"NoSeries", "XPE 210", {}},
    {"NoSize", "IPE", {}},
    {"NotANumber", "IPE two", {}},
};

class NearestSections : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestSections, NameTheNeighboursInTheSeries) {
  const NearestCase& c = GetParam();
  std::vector<std::string_view> got;
  for (const RolledSection* s : nearest_sections(c.text)) got.push_back(s->designation);
  EXPECT_EQ(got, c.nearest) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Designations, NearestSections, ::testing::ValuesIn(nearest_cases), CaseName());

// ---------------------------------------------------------------------------
// The outlines

class EverySection : public ::testing::TestWithParam<RolledSection> {};

std::string section_case_name(const ::testing::TestParamInfo<RolledSection>& info) {
  std::string name;
  for (const char c : info.param.designation) {
    if (c == ' ') continue;
    name += c == '.' ? 'p' : c;
  }
  return name;
}

// A valid region, its bounding box from (0, 0) to (b, h): every extreme lies
// at a corner of a straight edge (the arcs stay inside the faces they join).
TEST_P(EverySection, OutlineIsARegionInItsBox) {
  const RolledSection& s = GetParam();
  const Region region = section_region(s);
  const std::optional<RegionProblem> problem = region_problem(region);
  EXPECT_FALSE(problem) << s.designation << ": " << problem->message;
  ASSERT_EQ(region.solids.size(), 1U);
  EXPECT_EQ(region.openings.size(), hollow(s.series) ? 1U : 0U);
  // A circle's corners lie at the ends of a diameter: its box is its centre
  // and diameter.
  if (s.series == Series::chs_hf || s.series == Series::chs_cf) {
    const SectionProperties p = region_properties(region);
    EXPECT_NEAR(p.y_s, s.h / 2, 1e-12 * s.h);
    EXPECT_NEAR(p.z_s, s.h / 2, 1e-12 * s.h);
    return;
  }
  double y0 = INFINITY, z0 = INFINITY, y1 = -INFINITY, z1 = -INFINITY;
  for (const RingVertex& v : region.solids[0]) {
    y0 = std::min(y0, v.point.y);
    z0 = std::min(z0, v.point.z);
    y1 = std::max(y1, v.point.y);
    z1 = std::max(z1, v.point.z);
  }
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(z0, 0);
  EXPECT_EQ(y1, s.b);
  EXPECT_EQ(z1, s.h);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EverySection, ::testing::ValuesIn(catalogue().begin(), catalogue().end()),
                         section_case_name);

// The area of a fillet: a square r by r less a quarter disc.
double fillet_area(double r) { return r * r * (1 - pi / 4); }

// I and H sections: the flanges and web as rectangles, and the four root
// fillets; each fillet's second moment about y from its centroid and own
// moment (a square less a quarter disc, v measured from the corner along
// either face: integral v dA = r^3 (5/6 - pi/4), integral v^2 dA =
// r^4 (1 - 5 pi/16)).
struct IExpected {
  double A, I_y, I_z;
};
IExpected i_section_expected(const RolledSection& s) {
  const double f = fillet_area(s.r);
  const double first = std::pow(s.r, 3) * (5.0 / 6 - pi / 4);
  const double second = std::pow(s.r, 4) * (1 - 5 * pi / 16);
  const double web = s.h - 2 * s.tf;
  const double a = s.h / 2 - s.tf;  // a corner's distance from y
  const double c = s.tw / 2;        // from z
  const double I_y = s.tw * std::pow(web, 3) / 12 + 2 * (s.b * std::pow(s.tf, 3) / 12 + s.b * s.tf * std::pow(a + s.tf / 2, 2)) +
                     4 * (a * a * f - 2 * a * first + second);
  const double I_z = web * std::pow(s.tw, 3) / 12 + 2 * s.tf * std::pow(s.b, 3) / 12 + 4 * (c * c * f + 2 * c * first + second);
  return {2 * s.b * s.tf + web * s.tw + 4 * f, I_y, I_z};
}

TEST(CatalogueOutline, IAndHSectionsAreRectanglesAndFillets) {
  for (const RolledSection& s : catalogue()) {
    constexpr Series parallel_flanges[] = {Series::ipe, Series::hea, Series::heb, Series::hem, Series::heaa};
    if (std::ranges::find(parallel_flanges, s.series) == std::end(parallel_flanges)) continue;
    const SectionProperties p = region_properties(section_region(s));
    const IExpected e = i_section_expected(s);
    EXPECT_NEAR(p.A / e.A, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.I_y / e.I_y, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.I_z / e.I_z, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.y_s, s.b / 2, 1e-9 * s.b) << s.designation;
    EXPECT_NEAR(p.z_s, s.h / 2, 1e-9 * s.h) << s.designation;
    EXPECT_NEAR(p.I_yz, 0, 1e-12 * p.I_y) << s.designation;
  }
}

// Angles: two legs, the root fillet added, the two toe roundings taken off
// (each a square r2 by r2 less a quarter disc); symmetric about the
// diagonal, so I_y = I_z, the centroid on it and the principal axis at 45
// degrees (I_yz < 0 with the legs along the left and bottom edges).
TEST(CatalogueOutline, AnglesAreLegsAndFillets) {
  for (const RolledSection& s : catalogue(Series::l)) {
    const SectionProperties p = region_properties(section_region(s));
    const double A = s.tf * (2 * s.b - s.tf) + fillet_area(s.r) - 2 * fillet_area(s.r2);
    EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.I_y / p.I_z, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.y_s, p.z_s, 1e-12 * s.b) << s.designation;
    EXPECT_NEAR(p.alpha, 45, 1e-9) << s.designation;
  }
}

// UPN: the flanges' sloping faces, checked by the area (web, two flanges with
// their trapezoidal taper, root fillets added and toe roundings taken off,
// the arcs' segments exact): the fillet of a corner of angle phi between its
// faces with radius r has the area r^2 (cot(phi/2) - (pi - phi)/2).
TEST(CatalogueOutline, ChannelsAreWebTaperedFlangesAndFillets) {
  for (const RolledSection& s : catalogue(Series::upn)) {
    const double slope = s.h <= 300 ? 0.08 : 0.05;
    const double y_tf = s.h <= 300 ? s.b / 2 : (s.b + s.tw) / 2;
    const double at_web = s.tf + slope * (y_tf - s.tw);
    const double at_tip = s.tf + slope * (y_tf - s.b);
    const double flange = (s.b - s.tw) * (at_web + at_tip) / 2;
    // Between the web's face and the flange's on the open side, and between
    // the tip and the flange's face in the steel: both 90 degrees and the
    // slope's angle.
    const double phi = pi / 2 + std::atan(slope);
    const auto fillet = [](double r, double phi) { return r * r * (1 / std::tan(phi / 2) - (pi - phi) / 2); };
    const double A = s.h * s.tw + 2 * flange + 2 * fillet(s.r, phi) - 2 * fillet(s.r2, phi);
    const SectionProperties p = region_properties(section_region(s));
    EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.z_s, s.h / 2, 1e-9 * s.h) << s.designation;
  }
}

// IPN: the web, four half flanges tapering from the web's face to the toe
// (14 %, tf at b/4 from the toe), four root fillets added and four toe
// roundings taken off, each between faces at 90 degrees and the slope's
// angle; symmetric about both axes.
TEST(CatalogueOutline, TaperedIsWebTaperedFlangesAndFillets) {
  for (const RolledSection& s : catalogue(Series::ipn)) {
    const double slope = 0.14;
    const double at_tip = s.tf - slope * s.b / 4;
    const double at_web = s.tf + slope * (s.b / 4 - s.tw / 2);
    const double half_flange = (s.b - s.tw) / 2 * (at_web + at_tip) / 2;
    const double phi = pi / 2 + std::atan(slope);
    const auto fillet = [](double r, double phi) { return r * r * (1 / std::tan(phi / 2) - (pi - phi) / 2); };
    const double A = s.h * s.tw + 4 * half_flange + 4 * fillet(s.r, phi) - 4 * fillet(s.r2, phi);
    const SectionProperties p = region_properties(section_region(s));
    EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.y_s, s.b / 2, 1e-9 * s.b) << s.designation;
    EXPECT_NEAR(p.z_s, s.h / 2, 1e-9 * s.h) << s.designation;
    EXPECT_NEAR(p.I_yz, 0, 1e-12 * p.I_y) << s.designation;
  }
}

// UPE: a channel of flat flanges and root fillets, no toe roundings.
TEST(CatalogueOutline, FlatChannelsAreWebFlangesAndFillets) {
  for (const RolledSection& s : catalogue(Series::upe)) {
    const double A = s.h * s.tw + 2 * (s.b - s.tw) * s.tf + 2 * fillet_area(s.r);
    const SectionProperties p = region_properties(section_region(s));
    EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
    EXPECT_NEAR(p.z_s, s.h / 2, 1e-9 * s.h) << s.designation;
    EXPECT_EQ(s.r2, 0) << s.designation;
  }
}

// Unequal angles: the legs, the root fillet, the two toe roundings; the
// major principal axis turned from the short leg's direction (y) towards
// the long leg, alpha between 0 and 45 degrees with I_yz < 0.
TEST(CatalogueOutline, UnequalAnglesAreLegsAndFillets) {
  for (const RolledSection& s : catalogue(Series::lu)) {
    const SectionProperties p = region_properties(section_region(s));
    const double A = s.tf * (s.h + s.b - s.tf) + fillet_area(s.r) - 2 * fillet_area(s.r2);
    EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
    EXPECT_GT(s.h, s.b) << s.designation;
    EXPECT_GT(p.I_y, p.I_z) << s.designation;
    EXPECT_LT(p.I_yz, 0) << s.designation;
    EXPECT_GT(p.alpha, 0) << s.designation;
    EXPECT_LT(p.alpha, 45) << s.designation;
  }
}

// Hollow sections: the outside less the inside, a rounded corner r by r
// less a quarter disc; a CHS two circles.
TEST(CatalogueOutline, HollowSectionsAreOutsideLessInside) {
  for (const Series series : hollow_series) {
    for (const RolledSection& s : catalogue(series)) {
      const double t = s.tf;
      const double A = series == Series::chs_hf || series == Series::chs_cf
                           ? pi / 4 * (s.h * s.h - (s.h - 2 * t) * (s.h - 2 * t))
                           : s.b * s.h - 4 * fillet_area(s.r2) - ((s.b - 2 * t) * (s.h - 2 * t) - 4 * fillet_area(s.r));
      const SectionProperties p = region_properties(section_region(s));
      EXPECT_NEAR(p.A / A, 1, 1e-12) << s.designation;
      EXPECT_GE(p.I_y, p.I_z * (1 - 1e-12)) << s.designation;
      EXPECT_EQ(p.I_yz, 0) << s.designation;
    }
  }
}

// The norms' corner radii: hot-finished r_o = 1.5 t, r_i = t; cold-formed
// r_o = 2 t up to t = 6 mm, 2.5 t up to 10 mm, 3 t above, r_i = r_o - t.
TEST(CatalogueOutline, HollowCornerRadiiByTheNorms) {
  for (const Series series : hollow_series) {
    for (const RolledSection& s : catalogue(series)) {
      const double t = s.tf;
      if (series == Series::chs_hf || series == Series::chs_cf) {
        EXPECT_EQ(s.r + s.r2, 0) << s.designation;
      } else if (series == Series::shs_hf || series == Series::rhs_hf) {
        EXPECT_DOUBLE_EQ(s.r2, 1.5 * t) << s.designation;
        EXPECT_DOUBLE_EQ(s.r, t) << s.designation;
      } else {
        EXPECT_DOUBLE_EQ(s.r2, (t <= 6 ? 2 : t <= 10 ? 2.5 : 3) * t) << s.designation;
        EXPECT_DOUBLE_EQ(s.r, s.r2 - t) << s.designation;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Torsion and warping against the worked values of the formulas: IPE 200
// 6.92 cm^4 (the table 6.98) and 13 050 cm^6, HEB 200 59.70 cm^4.

TEST(CatalogueTorsion, IAndHSectionsAsWorkedOut) {
  const RolledProperties ipe = rolled_properties(section_named("IPE 200"));
  EXPECT_NEAR(ipe.torsion.I_t / 1e4, 6.92, 0.005);
  EXPECT_NEAR(ipe.torsion.I_w / 1e6, 13050, 5);
  EXPECT_EQ(ipe.torsion.y_m, 50);
  EXPECT_EQ(ipe.torsion.z_m, 100);
  EXPECT_NEAR(rolled_properties(section_named("HEB 200")).torsion.I_t / 1e4, 59.70, 0.005);
}

// An angle's I_t from its legs' centre lines, its shear centre where they meet.
TEST(CatalogueTorsion, AngleLegsOnTheirCentreLines) {
  const RolledProperties l = rolled_properties(section_named("L 100x100x10"));
  EXPECT_DOUBLE_EQ(l.torsion.I_t, 2.0 / 3 * 95 * 1000);
  EXPECT_EQ(l.torsion.I_w, 0);
  EXPECT_EQ(l.torsion.y_m, 5);
  EXPECT_EQ(l.torsion.z_m, 5);
}

// Hollow sections by the norms' formulas: a CHS's I_t = 2 I and W_t =
// 2 W_el; SHS 100x100x5 HF (R_c = 6.25) worked out: h_p = 374.634..., A_p =
// 8991.47..., K = 239.97..., I_t = 4.3171e6 mm^4, W_t = 8.8227e4 mm^3 (the
// tables' 432 cm^4 and 88.4 cm^3, i.e. within their three digits).
TEST(CatalogueTorsion, HollowSectionsByTheNorms) {
  const RolledProperties chs = rolled_properties(section_named("CHS 168.3x5 HF"));
  EXPECT_NEAR(chs.torsion.I_t / (2 * chs.section.I_y), 1, 1e-13);
  EXPECT_NEAR(chs.torsion.W_t / (2 * chs.section.W_el_y), 1, 1e-13);
  EXPECT_EQ(chs.torsion.I_w, 0);
  const RolledProperties shs = rolled_properties(section_named("SHS 100x100x5 HF"));
  const double R_c = 6.25;
  const double h_p = 2 * (95 + 95) - 2 * R_c * (4 - pi);
  const double A_p = 95 * 95 - R_c * R_c * (4 - pi);
  const double K = 2 * 5 * A_p / h_p;
  EXPECT_DOUBLE_EQ(shs.torsion.I_t, 125 * h_p / 3 + 2 * K * A_p);
  EXPECT_DOUBLE_EQ(shs.torsion.W_t, shs.torsion.I_t / (5 + K / 5));
  EXPECT_EQ(shs.torsion.I_w, 0);
  EXPECT_EQ(shs.torsion.y_m, 50);
  EXPECT_EQ(shs.torsion.z_m, 50);
}

// A UPE's shear centre lies beyond the back of its web, an unequal angle's
// where its legs' centre lines meet; neither is zero-sized.
TEST(CatalogueTorsion, ChannelAndAngleShearCentres) {
  const RolledProperties upe = rolled_properties(section_named("UPE 200"));
  EXPECT_LT(upe.torsion.y_m, 0);
  EXPECT_EQ(upe.torsion.z_m, 100);
  EXPECT_GT(upe.torsion.I_w, 0);
  const RolledProperties l = rolled_properties(section_named("L 100x65x9"));
  EXPECT_EQ(l.torsion.y_m, 4.5);
  EXPECT_EQ(l.torsion.z_m, 4.5);
  EXPECT_EQ(l.torsion.I_w, 0);
  EXPECT_GT(l.torsion.I_t, 0);
}

// ---------------------------------------------------------------------------
// The published values

TEST(CataloguePublished, EveryValueWithinTheTablesAccuracy) {
  const std::vector<korvan::testing::PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  ASSERT_FALSE(values.empty());
  for (const auto& v : values) {
    // A printed value that contradicts its own dimensions lies outside the
    // margin, as the notes on the data say.
    if (v.contradicted != nullptr) {
      EXPECT_GT(std::abs(v.difference()), v.margin) << v.section->designation << " " << v.column->key;
      continue;
    }
    EXPECT_LE(std::abs(v.difference()), v.margin)
        << v.section->designation << " " << v.column->key << ": korvan " << v.korvan << ", published " << v.text
        << " (" << v.published << "), difference " << v.difference() * 100 << " %";
  }
}

// The largest difference of each series and value, printed for the record.
TEST(CataloguePublished, LargestDifferences) {
  std::map<std::pair<std::string_view, std::string_view>, const korvan::testing::PublishedValue*> largest;
  const std::vector<korvan::testing::PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  for (const auto& v : values) {
    if (v.contradicted != nullptr) continue;
    auto& worst = largest[{series_info(v.section->series).name, v.column->key}];
    if (worst == nullptr || std::abs(v.difference()) > std::abs(worst->difference())) worst = &v;
  }
  for (const auto& [key, v] : largest) {
    std::cout << std::left << std::setw(7) << key.first << std::setw(10) << key.second << std::right
              << std::fixed << std::setprecision(3) << std::setw(8) << v->difference() * 100 << " %  "
              << v->section->designation << " (published " << v->text << ", margin " << v->margin * 100 << " %)\n";
  }
  EXPECT_FALSE(largest.empty());
}

}  // namespace
}  // namespace korvan
