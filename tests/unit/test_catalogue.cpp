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
// The compiled table against the CSV: the project's own copy, and the shared
// one where this checkout has it beside it.

struct DataCase {
  const char* name;
  std::filesystem::path csv;
  bool optional;  // skipped when the file is absent
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class CatalogueData : public ::testing::TestWithParam<DataCase> {};

TEST_P(CatalogueData, TheCompiledTableIsTheCsv) {
  const DataCase& c = GetParam();
  if (c.optional && !std::filesystem::exists(c.csv)) GTEST_SKIP() << c.csv << " is not there";
  std::ifstream in(c.csv);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << c.csv;
  EXPECT_EQ(korvan::testing::csv_fields(line),
            (std::vector<std::string>{"family", "designation", "h", "b", "tw", "tf", "r", "r2"}));
  std::size_t row = 0;
  const std::span<const RolledSection> table = catalogue();
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> f = korvan::testing::csv_fields(line);
    ASSERT_EQ(f.size(), 8U) << line;
    ASSERT_LT(row, table.size()) << "the CSV has more rows than the table: " << line;
    const RolledSection& s = table[row++];
    EXPECT_EQ(series_info(s.series).name, f[0]) << line;
    EXPECT_EQ(s.designation, f[1]) << line;
    const double dims[] = {s.h, s.b, s.tw, s.tf, s.r, s.r2};
    for (std::size_t i = 0; i < 6; ++i) {
      const double expected = f[2 + i].empty() ? 0 : number_text_value(f[2 + i]);
      EXPECT_EQ(dims[i], expected) << line << ", field " << 3 + i;
    }
  }
  EXPECT_EQ(row, table.size()) << "the table has more rows than " << c.csv;
}

INSTANTIATE_TEST_SUITE_P(
    Data, CatalogueData,
    ::testing::Values(DataCase{"Project", source_dir / "data" / "catalogue" / "dimensions.csv", false},
                      DataCase{"Shared", source_dir / ".." / "shared" / "catalogue" / "dimensions.csv", true}),
    CaseName());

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
      const bool ascending = info.series == Series::l ? std::tie(a.b, a.tf) < std::tie(b.b, b.tf)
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
    {"UnequalAngle", "L 100x90x10", nullptr},
    {"AngleWithoutThickness", "L 100", nullptr},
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
    {"UnequalAngle", "L 100x90x10", {"L 100x100x10"}},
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
  EXPECT_TRUE(region.openings.empty());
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
    if (s.series == Series::upn || s.series == Series::l) continue;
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

// ---------------------------------------------------------------------------
// The published values

TEST(CataloguePublished, EveryValueWithinTheTablesAccuracy) {
  const std::vector<korvan::testing::PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  ASSERT_FALSE(values.empty());
  for (const auto& v : values) {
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
    auto& worst = largest[{series_info(v.section->series).name, v.column->key}];
    if (worst == nullptr || std::abs(v.difference()) > std::abs(worst->difference())) worst = &v;
  }
  for (const auto& [key, v] : largest) {
    std::cout << std::left << std::setw(4) << key.first << std::setw(10) << key.second << std::right
              << std::fixed << std::setprecision(3) << std::setw(8) << v->difference() * 100 << " %  "
              << v->section->designation << " (published " << v->text << ", margin " << v->margin * 100 << " %)\n";
  }
  EXPECT_FALSE(largest.empty());
}

}  // namespace
}  // namespace korvan
