// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The options: help, version, list, the spellings of each option and their
// places, and what the command line leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// Arguments that must all give the same output as the first of them.
struct SameCase {
  const char* name;
  // The first entry is the reference for the others and is read with front(), so a case needs at
  // least one spelling.
  std::vector<std::vector<std::string>> spellings;
  std::string input;  // standard input
};

// Lets GoogleTest name the case in its failure messages instead of dumping the struct's bytes.
void PrintTo(const SameCase& c, std::ostream* os) { *os << c.name; }

class SameOutput : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameOutput, AsTheFirstSpelling) {
  const SameCase& c = GetParam();
  // The reference run gets the same standard input as the later ones; without that the batch
  // spellings would have no common table.
  const Outcome first = korvan(c.spellings.front(), c.input);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  // Without this, spellings that all print nothing would agree with each other and pass.
  EXPECT_FALSE(first.out.empty());
  // The loop includes the first spelling again, so a command whose output differs between two
  // equal runs fails here too.
  for (const std::vector<std::string>& args : c.spellings) {
    const Outcome o = korvan(args, c.input);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, first.out);
  }
}

// The cases also fix which option wins. Help is printed although --list or -V stands beside it,
// and the version although --list does. Of two formats the last counts: -f json -f csv gives CSV.
// After a bare --batch, the next argument is not taken as the table's file when it is an option or
// a NAME=VALUE such as D=100, and the table then comes from standard input, just as with "-".
INSTANTIATE_TEST_SUITE_P(
    Options, SameOutput,
    ::testing::Values(
        SameCase{"Help", {{"--help"}, {"-h"}, {"kreis", "d=10", "--help"}, {"--colour", "-h"}, {"-hV"}, {"--list", "-h"}}, ""},
        SameCase{"Version", {{"--version"}, {"-V"}, {"kreis", "d=10", "-V"}, {"--list", "--version"}}, ""},
        SameCase{"List", {{"--list"}, {"kreis", "--list"}, {"--list", "--batch", "-f", "text"}}, ""},
        SameCase{"FormatSpellings",
                 {{"kreis", "d=10", "--format=csv"}, {"kreis", "d=10", "--format", "csv"}, {"kreis", "d=10", "-f", "csv"},
                  {"kreis", "d=10", "-fcsv"}, {"kreis", "d=10", "-f", "json", "-f", "csv"}}, ""},
        SameCase{"OptionsAnywhere",
                 {{"rohr", "D=100", "d=80", "-f", "json", "--quiet"},
                  {"-f", "json", "rohr", "D=100", "d=80", "--quiet"},
                  {"d=80", "--quiet", "D=100", "-f", "json", "rohr"},
                  {"--quiet", "-f", "json", "--", "rohr", "d=80", "D=100"},
                  {"tube", "d=80", "D=100", "--format=json", "--quiet"}}, ""},
        SameCase{"BatchFileSpellings",
                 {{"rohr", "--batch", "-f", "json", "-", "D=100"},
                  {"rohr", "--batch=-", "-f", "json", "D=100"},
                  {"D=100", "-f", "json", "rohr", "--batch"},
                  {"--batch", "-", "rohr", "-f", "json", "D=100"},
                  {"--batch", "-f", "json", "rohr", "D=100"},
                  {"--batch", "D=100", "rohr", "-f", "json"}},
                 "id,d\n1,80\n"}),
    CaseName{});

// A table's file may stand before the shape, right after --batch, also when
// its name is German.
TEST(BatchFile, BeforeOrAfterTheShape) {
  const std::string path = ::testing::TempDir() + "korvan_Träger.csv";
  {
    // The stream lives in its own block so that its destructor flushes and closes the file before
    // the program opens it.
    std::ofstream f(path);
    f << "id,d\n1,80\n";
  }
  // The last spelling puts the shape behind "--": what follows it is an operand, and the file
  // already belongs to --batch.
  const std::vector<std::vector<std::string>> spellings = {
      {"rohr", "--batch", path, "D=100"},
      {"--batch", path, "rohr", "D=100"},
      {"--batch=" + path, "rohr", "D=100"},
      {"D=100", "--batch", path, "--", "rohr"},
  };
  const Outcome first = korvan(spellings.front());
  EXPECT_EQ(first.status, 0) << first.err;
  // With D=100 and d=80, It = 3.14/32 * (100^4 - 80^4) = 5793300, IBy is half of that, and each
  // modulus is its moment divided by the radius 50. D is fixed on the command line and gets no
  // column; the trailing comma is the empty error field.
  EXPECT_EQ(first.out, "id,d,IBy,WBy,It,Wt,error\n1,80,2896650,57933,5793300,115866,\n");
  for (const std::vector<std::string>& args : spellings) {
    const Outcome o = korvan(args);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, first.out);
  }
  (void)std::remove(path.c_str());
}

TEST(Help, IsTheUsageOnStandardOutput) {
  const Outcome o = korvan({"--help"});
  EXPECT_EQ(o.status, 0);
  // rfind with position 0 can match at the very start alone, so this is a test for a prefix and
  // does not search the rest of the text.
  EXPECT_EQ(o.out.rfind("Usage: korvan", 0), 0U) << o.out;
  for (const char* part : {"SHAPE NAME=VALUE", "--batch [FILE]", "Exit status", "man korvan"}) {
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
  }
}

TEST(Version, IsTheProjectsVersionCopyrightAndLicence) {
  const Outcome o = korvan({"--version"});
  EXPECT_EQ(o.status, 0);
  // KORVAN_PROJECT_VERSION is joined to the text by the compiler, so it must be defined as a
  // quoted string literal.
  EXPECT_EQ(o.out,
            "korvan " KORVAN_PROJECT_VERSION "\n"
            "Copyright (C) 2027 The KORVAN developers.\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The blocks of --list, split at its empty lines.
std::vector<std::vector<std::string>> list_blocks(const std::string& out) {
  // Starts with one empty block so that back() is valid for the first line. Each empty line opens
  // a new block, and two in a row would leave an empty block between them.
  std::vector<std::vector<std::string>> blocks(1);
  for (const std::string& line : text_lines(out)) {
    if (line.empty()) {
      blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

// The words of a line.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  // Extraction skips runs of blanks, so the padding that aligns the columns does not produce empty
  // words.
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// One shape a line: name, alias, family, dimensions (an optional one in
// brackets), "->", result keys.
TEST(List, EveryShapeOneALine) {
  const Outcome o = korvan({"--list"});
  EXPECT_EQ(o.status, 0);
  // The shapes, then after empty lines the keys of --properties, a rolled
  // section's torsion constants, the keys of --torsion, and the rolled
  // series and polygon.
  const std::vector<std::vector<std::string>> blocks = list_blocks(o.out);
  // An assertion rather than an expectation, because the blocks are indexed up to 4 below.
  ASSERT_EQ(blocks.size(), 5U) << o.out;
  std::vector<std::string> lines = blocks[0];
  const std::vector<std::string>& others = blocks[4];
  ASSERT_EQ(lines.size(), shapes().size());
  // Two lines more than there are series: the heading in front and the polygon line at the end.
  ASSERT_EQ(others.size(), catalogue_series().size() + 2);
  // The names in a column two blanks wider than the longest.
  std::size_t width = 0;
  for (const SeriesInfo& s : catalogue_series()) width = std::max(width, s.name.size());
  for (std::size_t i = 0; i < catalogue_series().size(); ++i) {
    const SeriesInfo& s = catalogue_series()[i];
    const std::span<const RolledSection> series = catalogue(s.series);
    // The index is shifted by one past the heading. The padding fills up to the common width:
    // beside a longest name of 6 letters, a name of 3 gets 6 + 2 - 3 = 5 blanks.
    EXPECT_EQ(others[i + 1], std::string(s.name) + std::string(width + 2 - s.name.size(), ' ') +
                                 std::string(series.front().designation) + " to " +
                                 std::string(series.back().designation) + ": " + std::string(s.description));
  }
  EXPECT_EQ(others.back().rfind("polygon ", 0), 0U) << others.back();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Shape& s = shapes()[i];
    // Comparing words leaves the column widths out of this check; the alignment is checked
    // separately after the loop.
    std::istringstream words(lines[i]);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    std::vector<std::string> expected = {std::string(s.name), std::string(s.alias),
                                         std::string(family_name(s.family))};
    for (const DimensionInfo& d : s.dimensions) {
      expected.push_back(d.required ? std::string(d.name) : "[" + std::string(d.name) + "]");
    }
    expected.emplace_back("->");
    for (const ResultInfo& r : s.results) expected.emplace_back(r.key);
    EXPECT_EQ(w, expected) << lines[i];
  }
  // The columns are aligned.
  EXPECT_EQ(lines[0].find("circle"), lines[16].find("torsion-cross"));
  // The first line has one dimension and the other has four, so the arrows meet only if the
  // dimension column is padded.
  EXPECT_EQ(lines[0].find("->"), lines[16].find("->"));
}

// After the shapes the keys that --properties and --torsion add, each with
// its unit and what it is: the columns those options give a calculation, in
// their order.
TEST(List, NamesThePropertyAndTorsionKeysWithTheirUnits) {
  const std::vector<std::vector<std::string>> blocks = list_blocks(korvan({"--list"}).out);
  ASSERT_EQ(blocks.size(), 5U);
  // This header is the common beginning of the two that follow; what they have beyond it are the
  // columns added by the option.
  const std::vector<std::string> plain = text_lines(korvan({"kreis", "d=10", "-f", "csv"}).out);
  const std::vector<std::string> properties = text_lines(korvan({"kreis", "d=10", "-p", "-f", "csv"}).out);
  // The coarse mesh tolerance does no harm here, as nothing but the header of this output is used.
  const std::vector<std::string> torsion =
      text_lines(korvan({"kreis", "d=10", "--torsion", "--mesh-tolerance=1e-3", "-f", "csv"}).out);
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(properties.empty());
  ASSERT_FALSE(torsion.empty());
  // Cuts off as many characters as the shorter header has, so the longer one must begin with it.
  // What remains starts with a comma, such as ",A,...", and the empty first field that this gives
  // is skipped.
  const auto keys_after = [](const std::string& header, const std::string& before) {
    std::vector<std::string> keys;
    std::istringstream in(header.substr(before.size()));
    for (std::string k; std::getline(in, k, ',');) {
      if (!k.empty()) keys.push_back(k);
    }
    return keys;
  };
  // The lines are held by reference, so the blocks they come from must outlive this table.
  struct Block {
    const std::vector<std::string>& lines;
    std::vector<std::string> keys;
    const char* option;
  };
  // A hollow section's constants, all of them, between its dimensions and
  // its properties.
  const std::string hollow = text_lines(korvan({"SHS 100x100x5 HF", "-f", "csv"}).out).at(0);
  // Cuts just behind the comma before A, leaving the dimensions and the constants with a trailing
  // comma. Taking the dimension names off the front then gives I_t, I_w and W_t.
  const std::string constants = hollow.substr(0, hollow.find(",A,") + 1);
  const Block listed[] = {{blocks[1], keys_after(properties[0], plain[0]), "--properties"},
                          {blocks[2], keys_after(constants, "section,h,b,tw,tf,r,r2,"), "rolled section"},
                          {blocks[3], keys_after(torsion[0], plain[0]), "--torsion"}};
  for (const Block& b : listed) {
    // One line more than there are keys, for the heading that names the option. The assertion also
    // covers the indexing in the loop below.
    ASSERT_EQ(b.lines.size(), b.keys.size() + 1) << b.option;
    EXPECT_NE(b.lines[0].find(b.option), std::string::npos) << b.lines[0];
    for (std::size_t i = 0; i < b.keys.size(); ++i) {
      const std::vector<std::string> w = words_of(b.lines[i + 1]);
      // Besides the key there must be a second word, since the checks after this loop read the
      // unit as word 1.
      ASSERT_GE(w.size(), 2U) << b.lines[i + 1];
      EXPECT_EQ(w[0], b.keys[i]);
    }
  }
  for (std::size_t i = 0; i < property_infos().size(); ++i) {
    EXPECT_EQ(words_of(blocks[1][i + 1])[1], "[" + std::string(property_infos()[i].unit) + "]");
  }
  const std::vector<std::string> constant_units = {"[mm^4]", "[mm^6]", "[mm^3]"};
  // The order is that of the columns: I_t in mm^4, I_w in mm^6 and W_t in mm^3. The index is
  // shifted by one for the heading.
  for (std::size_t i = 0; i < constant_units.size(); ++i) EXPECT_EQ(words_of(blocks[2][i + 1])[1], constant_units[i]);
  // W_t is the hollow sections' alone.
  EXPECT_NE(blocks[2][3].find("(hollow sections)"), std::string::npos) << blocks[2][3];
  const std::vector<std::string> torsion_units = {"[mm^4]", "[mm^3]", "[mm]", "[mm]", "[mm^6]"};
  // Covers the first five keys of the block, from J to the warping constant; the ones after them
  // are compared by name in the loop above.
  for (std::size_t i = 0; i < torsion_units.size(); ++i) EXPECT_EQ(words_of(blocks[3][i + 1])[1], torsion_units[i]);
  // The count of elements has no unit.
  EXPECT_EQ(words_of(blocks[3].back())[1], "triangles");
  // The columns are aligned.
  EXPECT_EQ(blocks[1][1].find("area"), blocks[3].back().find("triangles"));
  EXPECT_EQ(blocks[1][1].find("area"), blocks[2][1].find("torsion constant"));
}

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  std::string out;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class Outputs : public ::testing::TestWithParam<OutputCase> {};

// Compares the complete output including its line ends, so an added column, blank or empty line
// makes a case fail.
TEST_P(Outputs, Exactly) {
  const Outcome o = korvan(GetParam().args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, GetParam().out);
}

// For d=10, IBy = 3.14 * 10^4 / 64 = 490.625; text rounds it to 4.9063e+02, while CSV and JSON
// show the computed float as 490.62503. A decimal comma moves the default delimiter to a
// semicolon, and an explicit comma delimiter makes the values quoted. With --no-check, d=0 divides
// 0 by 0, which CSV shows as -nan and JSON as null; 1e39 exceeds single precision and becomes inf;
// d=-10 keeps the moments, an even power, and turns the sign of the moduli, an odd one.
INSTANTIATE_TEST_SUITE_P(
    Formats, Outputs,
    ::testing::Values(
        OutputCase{"CircleText", {"kreis", "d=10"},
                   "IBy = 4.9063e+02[mm^4]\nWBy = 9.8125e+01[mm^3]\ngleiches fuer z\n\n"
                   "It = 9.8125e+02[mm^4]\nWt = 1.9625e+02[mm^3]\n"},
        OutputCase{"RectangleText", {"rechteck", "b=20", "h=10"},
                   "IBy = 1.6667e+03[mm^4]\nIBz = 6.6667e+03[mm^4]\nWBy = 3.3333e+02[mm^3]\n"
                   "WBz = 6.6667e+02[mm^3]\n\nIt = 4.5736e+03[mm^4]\nWt = 4.9176e+02[mm^3]\n"},
        OutputCase{"CircleCsv", {"kreis", "d=10", "-f", "csv"},
                   "shape,d,IBy,WBy,It,Wt\nkreis,10,490.62503,98.12501,981.25006,196.25002\n"},
        OutputCase{"CircleJson", {"kreis", "d=10", "-f", "json"},
                   "{\"shape\": \"kreis\", \"dimensions\": {\"d\": 10}, \"results\": "
                   "{\"IBy\": 490.62503, \"WBy\": 98.12501, \"It\": 981.25006, \"Wt\": 196.25002}}\n"},
        OutputCase{"TrapezoidEDefaultsToZero", {"trapezoid", "b1=60", "b2=30", "h=40", "-f", "csv"},
                   "shape,b1,b2,h,e,Iy,Wy\ntrapez,60,30,40,0,231111.11,10400\n"},
        OutputCase{"DecimalCommaAndSemicolon", {"kreis", "d=10", "-f", "csv", "--delimiter=;", "--decimal-comma"},
                   "shape;d;IBy;WBy;It;Wt\nkreis;10;490,62503;98,12501;981,25006;196,25002\n"},
        OutputCase{"DecimalCommaQuotedBetweenCommas", {"kreis", "d=10", "-f", "csv", "--decimal-comma", "--delimiter=,"},
                   "shape,d,IBy,WBy,It,Wt\nkreis,10,\"490,62503\",\"98,12501\",\"981,25006\",\"196,25002\"\n"},
        OutputCase{"DecimalCommaWithSemicolons", {"kreis", "d=10,0", "-f", "csv", "--decimal-comma"},
                   "shape;d;IBy;WBy;It;Wt\nkreis;10;490,62503;98,12501;981,25006;196,25002\n"},
        OutputCase{"TabDelimiter", {"kreis", "d=10", "-f", "csv", "--delimiter=\\t"},
                   "shape\td\tIBy\tWBy\tIt\tWt\nkreis\t10\t490.62503\t98.12501\t981.25006\t196.25002\n"},
        OutputCase{"NoCheckZero", {"kreis", "d=0", "--no-check", "-f", "json"},
                   "{\"shape\": \"kreis\", \"dimensions\": {\"d\": 0}, \"results\": "
                   "{\"IBy\": 0, \"WBy\": null, \"It\": 0, \"Wt\": null}}\n"},
        OutputCase{"NoCheckNaNInCsv", {"kreis", "d=0", "--no-check", "-f", "csv"},
                   "shape,d,IBy,WBy,It,Wt\nkreis,0,0,-nan,0,-nan\n"},
        OutputCase{"NoCheckInfinity", {"kreis", "d=1e39", "--no-check", "-f", "csv"},
                   "shape,d,IBy,WBy,It,Wt\nkreis,inf,inf,-nan,inf,-nan\n"},
        OutputCase{"NoCheckNegativeText", {"kreis", "d=-10", "--no-check"},
                   "IBy = 4.9063e+02[mm^4]\nWBy = -9.8125e+01[mm^3]\ngleiches fuer z\n\n"
                   "It = 9.8125e+02[mm^4]\nWt = -1.9625e+02[mm^3]\n"}),
    CaseName{});

// Output that cannot be written: exit status 1 and one line that says why.
TEST(Output, AFullDeviceIsAnError) {
  // Covers a single calculation, the two information texts and a batch, so that each of these ways
  // of writing reports the failure alike.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"kreis", "d=10"}, {"--help"}, {"--list"}, {"kreis", "--batch", "-f", "json"}}) {
    Call run;
    run.args = args;
    // Meant for the batch, the one command here that reads a table; it is set for the other three
    // as well.
    run.input = "d\n10\n";
    // On Linux, each write to this device fails with "no space left", which gives a write error
    // without filling a disk.
    run.output_file = "/dev/full";
    const Outcome o = run_korvan(run);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "korvan: cannot write the output: No space left on device\n");
  }
}

// The command line never changes the terminal's settings, also when its
// table is typed at the terminal.
TEST(Terminal, IsLeftAlone) {
  Call one;
  one.args = {"kreis", "d=10"};
  one.terminal = true;
  const Outcome a = run_korvan(one);
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(a.terminal_untouched);
  // Searches instead of comparing everything, because a terminal may change the line ends of what
  // is written to it.
  EXPECT_NE(a.out.find("IBy = 4.9063e+02[mm^4]"), std::string::npos) << a.out;

  Call typed;
  typed.args = {"kreis", "--batch"};
  typed.terminal = true;
  typed.input = "id,d\n";
  // The rows arrive 300 ms apart after the header, so the program has to work with a table that is
  // not yet complete.
  typed.slow_input = {{std::chrono::milliseconds(300), "a,10\n"}, {std::chrono::milliseconds(300), "b,20\n"}};
  const Outcome b = run_korvan(typed);
  EXPECT_EQ(b.status, 0);
  EXPECT_TRUE(b.terminal_untouched);
  // Each row is shown as soon as it is typed (the terminal echoes the input too).
  EXPECT_NE(b.out.find("a,10,490.62503,98.12501,981.25006,196.25002,"), std::string::npos) << b.out;
  // Doubling d from 10 to 20 multiplies the moments by 16, from 490.625 to 7850, and the moduli by
  // 8, from 98.125 to 785.
  EXPECT_NE(b.out.find("b,20,7850.0005,785.00006,15700.001,1570.0001,"), std::string::npos) << b.out;
}

}  // namespace
}  // namespace korvan::testing
