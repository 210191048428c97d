// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The drawing of one section through the real korvan: the README's sheet as
// korvan writes it, a sheet for every shape, the geometry rules before the
// drawing, a note where unchecked values cannot be drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_korvan.hpp"
#include "korvan/shapes.hpp"

namespace korvan::testing {
namespace {

// Reads in binary mode so that line endings reach the comparison unchanged. A file that cannot be
// opened gives an empty string, so a missing reference sheet shows up as a mismatch in the caller,
// not as an error here.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tests the two ends and the presence of an svg element, without parsing the XML. The closing tag
// and its newline are 7 characters. The size test must come before the compare, since size() - 7
// would wrap around on shorter output and compare would throw.
bool is_one_svg_document(const std::string& out) {
  return out.rfind("<?xml", 0) == 0 && out.find("<svg") != std::string::npos &&
         out.size() >= 7 && out.compare(out.size() - 7, 7, "</svg>\n") == 0;
}

TEST(Svg, TheReadmesSheetIsWhatKorvanDraws) {
  const Outcome o = korvan({"i-profil", "h2=180", "t2=6", "h1=100", "t1=10", "--format=svg"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.err.empty()) << o.err;
  // Compared byte for byte, so any change to the drawing needs the file regenerated. The command
  // in the message must keep the same dimensions as the call above.
  EXPECT_EQ(o.out, read_file(std::string(KORVAN_SOURCE_DIR) + "/doc/i-profil.svg"))
      << "regenerate it: korvan i-profil h2=180 t2=6 h1=100 t1=10 --format=svg > doc/i-profil.svg";
}

// A typical section of every shape, its dimensions in the table's order.
const std::vector<std::pair<std::string, std::vector<std::string>>> typical = {
    {"kreis", {"d=10"}},
    {"rohr", {"D=100", "d=80"}},
    {"rechteck", {"b=20", "h=10"}},
    {"kastenprofil", {"b=100", "h=200", "t=10"}},
    {"dreieck", {"b=30", "h=40"}},
    {"trapez", {"b1=60", "b2=30", "h=40", "e=5"}},
    {"l-profil", {"B=10", "b=20", "H=100", "h=10"}},
    {"u-profil", {"B1=10", "B2=10", "b=80", "H=60", "h=10"}},
    {"t-profil", {"B=10", "b1=25", "b2=25", "H=100", "h=10"}},
    {"i-profil", {"h2=180", "t2=6", "h1=100", "t1=10"}},
    {"kreuz-profil", {"H=100", "B=10", "h1=10", "b1=45"}},
    {"torsion-l", {"h1=100", "t1=10", "h2=90", "t2=8"}},
    {"torsion-u", {"h1=80", "t1=6", "h2=100", "t2=12", "h3=80", "t3=6"}},
    {"torsion-t", {"h1=100", "t1=10", "h2=90", "t2=8"}},
    {"torsion-i", {"h1=200", "t1=15", "h2=300", "t2=10", "h3=200", "t3=15"}},
    {"torsion-ipb", {"h1=200", "t1=15", "h2=170", "t2=9", "h3=200", "t3=15"}},
    {"torsion-kreuz", {"h1=200", "t1=10", "h2=190", "t2=10"}},
};

TEST(Svg, EveryShapeDrawsOneDocumentWithItsNameAndResults) {
  // Ties the table to the library: a shape added there without a row here fails at once, before
  // anything is drawn.
  ASSERT_EQ(typical.size(), shapes().size());
  for (const auto& [name, dims] : typical) {
    std::vector<std::string> args{name};
    args.insert(args.end(), dims.begin(), dims.end());
    // The format attached to the short option; the other tests use --format=svg or -f svg. The
    // first row thus runs as kreis d=10 -fsvg.
    args.emplace_back("-fsvg");
    const Outcome o = korvan(args);
    EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    EXPECT_TRUE(is_one_svg_document(o.out)) << name;
    const Shape* shape = find_shape(name);
    ASSERT_NE(shape, nullptr);
    // No closing "<" here, so more text may follow the name in its element. A result label below
    // must fill its element entirely.
    EXPECT_NE(o.out.find(">" + std::string(shape->name)), std::string::npos) << name;
    for (const ResultInfo& r : shape->results) {
      EXPECT_NE(o.out.find(">" + std::string(r.label) + "<"), std::string::npos) << name << " " << r.label;
    }
  }
}

struct SvgCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;       // the error line, empty when none
  const char* in_sheet;  // a text the sheet must hold, or nullptr for no sheet
};

class SvgCalls : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgCalls, EndAsExpected) {
  const SvgCase& c = GetParam();
  const Outcome o = korvan(c.args);
  EXPECT_EQ(o.status, c.status) << o.err;
  // The whole of standard error is compared, so a second line or a stray warning fails the case
  // too.
  EXPECT_EQ(o.err, c.err.empty() ? "" : "korvan: " + c.err + "\n");
  if (c.in_sheet == nullptr) {
    // A refused call must leave standard output empty, without even the start of a sheet. The
    // message is cut to 200 characters to keep a failure readable.
    EXPECT_TRUE(o.out.empty()) << o.out.substr(0, 200);
  } else {
    EXPECT_TRUE(is_one_svg_document(o.out));
    EXPECT_NE(o.out.find(c.in_sheet), std::string::npos) << c.in_sheet;
  }
}

// Refused calls end with status 2 and no sheet. With --no-check the status is 0 and a sheet always
// comes: d=20 or d=-20 in D=10 gives the note, while d=0 for kreis shows its results as -nan. The
// names become part of the test names, so they must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Calls, SvgCalls,
    ::testing::Values(
        SvgCase{"GeometryRulesComeFirst", {"rohr", "D=10", "d=20", "--format=svg"}, 2,
                "d=20, D=10: the inner diameter must be smaller than the outer diameter (d < D); "
                "--no-check computes it anyway",
                nullptr},
        SvgCase{"UncheckedNegativeGivesANote", {"rohr", "D=10", "d=-20", "--no-check", "-f", "svg"}, 0, "",
                "The section cannot be drawn:"},
        SvgCase{"UncheckedInconsistentGivesANote", {"rohr", "D=10", "d=20", "--no-check", "-f", "svg"}, 0, "",
                "The section cannot be drawn:"},
        SvgCase{"UncheckedNotANumberResultsStillDraw", {"kreis", "d=0", "--no-check", "-f", "svg"}, 0, "",
                "-nan"},
        SvgCase{"ABatchDoesNotDraw", {"kreis", "--batch", "-f", "svg"}, 2,
                "-f svg: a batch writes csv or json", nullptr}),
    [](const ::testing::TestParamInfo<SvgCase>& info) { return std::string(info.param.name); });

TEST(Svg, AFullOutputIsAFailure) {
  Call call;
  call.args = {"kreis", "d=10", "--format=svg"};
  // On Linux this device opens normally but fails every write as if the disk were full, so the
  // error arises only while the finished sheet is written. That ends with status 1, unlike the 2
  // of a refused call.
  call.output_file = "/dev/full";
  const Outcome o = run_korvan(call);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("korvan: "), std::string::npos) << o.err;
}

}  // namespace
}  // namespace korvan::testing
