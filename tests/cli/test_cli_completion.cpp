// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The bash completion, loaded into a non-interactive bash: the words of a
// command line as bash would split them (it splits at "="), the cursor in
// the last one, and the suggestions. A directory among them is shown with
// the "/" that bash adds when the completion asks for file names
// (compopt -o filenames).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_korvan.hpp"
#include "korvan/catalogue.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// One row of the table below: a command line handed to complete(), and what must come back. The
// test sorts both sides and compares them whole, so the order of a row's suggestions is free, but
// a missing, extra or doubled one fails.
struct CompletionCase {
  const char* name;
  // A last word of "" puts the cursor after a blank or a "=": {"rohr"} completes the word rohr
  // itself, {"rohr", ""} the word after it. At least one word is needed, since the cursor would
  // otherwise stand on the program's name.
  std::vector<std::string> words;  // after "korvan"; the last is being completed
  // An empty list is a claim too: the completion must then offer nothing.
  std::vector<std::string> suggestions;
  // The first word as typed; the test's korvan by its full path when empty.
  std::string program = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompletionCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

// The word as a single-quoted bash string, in which bash expands nothing: blanks, "~", backslashes
// and quotes reach the completion just as typed.
std::string quoted(const std::string& word) {
  std::string q = "'";
  // A quote cannot stand inside single quotes, so it closes the string, adds an escaped quote and
  // opens the string again: 'my t becomes ''\''my t'.
  for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The suggestions of the completion function, sorted, run in a directory
// that holds two tables (one with a blank in its name) and a directory of
// tables. The home directory holds korvan as bin/korvan and "my bin/korvan".
std::vector<std::string> complete(const std::vector<std::string>& words, const std::string& program) {
  // A place of this process's own: ctest runs the cases side by side, and
  // other checkouts may run theirs at the same time.
  const std::string root = ::testing::TempDir() + "korvan_completion_" + std::to_string(::getpid());
  // Work and home are siblings and bash starts in work, which is why the case with
  // "../home/bin/korvan" finds the program.
  const std::string directory = root + "/work";
  const std::string home = root + "/home";
  // Parents are made as needed and directories already there are accepted, so one process may call
  // complete() repeatedly.
  std::filesystem::create_directories(directory + "/tables");
  // The stream is a temporary, closed at the end of the statement, so the table is on disk before
  // bash starts. An existing file is truncated, not appended to.
  std::ofstream(directory + "/tubes.csv") << "D,d\n100,80\n";
  std::ofstream(directory + "/my tubes.csv") << "D,d\n100,80\n";
  std::ofstream(directory + "/tables/plates.csv") << "b,h\n100,8\n";
  for (const std::string bin : {"/bin", "/my bin"}) {
    std::filesystem::create_directories(home + bin);
    // create_symlink throws when the name is taken, as it is on a second call in the same process.
    // remove takes away the link, not the program it points to, and does nothing when there is
    // none.
    std::filesystem::remove(home + bin + "/korvan");
    std::filesystem::create_symlink(KORVAN_EXECUTABLE, home + bin + "/korvan");
  }
  // Set before the completion is loaded, so that a "~" in the typed program path means the test's
  // home and not that of the user who runs the tests.
  std::string script = "HOME=" + quoted(home) + "\n";
  // The exit codes 3 and 4 tell a completion that cannot be loaded from one that is loaded but not
  // registered for korvan.
  script += "source " + quoted(KORVAN_COMPLETION) + " || exit 3\n";
  // _korvan is called directly further down, which would work without any registration; this line
  // is what checks that bash would call it for korvan.
  script += "complete -p korvan >/dev/null || exit 4\n";
  // compopt works only while bash completes; here it notes what is asked.
  script += "compopt() { options+=\" $*\"; }\n";
  // Bash keeps the command itself as word 0, so the program comes before the words of the case.
  // Each word is quoted on its own and stays one array element, even with a blank in it or when
  // empty.
  script += "COMP_WORDS=(" + (program.empty() ? quoted(KORVAN_EXECUTABLE) : quoted(program));
  for (const std::string& w : words) script += " " + quoted(w);
  // The index of the word at the cursor. The program takes index 0, so the last word has the index
  // words.size(): {"rohr", ""} makes three elements and COMP_CWORD=2.
  script += ")\nCOMP_CWORD=" + std::to_string(words.size()) + "\n";
  // The quoted [@] gives one turn of the loop for each suggestion, so "my tubes.csv" is not split
  // at its blank.
  script += "_korvan\nfor c in \"${COMPREPLY[@]}\"; do\n";
  // The test for a directory is relative to the working directory. The slash needs both
  // conditions: a directory's name offered without asking for file names stays bare and fails the
  // comparison.
  script += "  [[ $options == *'-o filenames'* && -d $c ]] && c+=/\n";
  // printf ends the loop's body, so a false test in the line before does not become the script's
  // exit status. With no suggestions the loop does not run and the status is 0 as well.
  script += "  printf '%s\\n' \"$c\"\ndone\n";
  Call call;
  call.program = "/bin/bash";
  // Startup files are kept out, so that aliases, functions or completions of the machine cannot
  // change the result.
  call.args = {"--norc", "--noprofile", "-c", script};
  call.directory = directory;
  const Outcome o = run_korvan(call);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns one. The suggestions are still compared after a failure here.
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> suggestions;
  std::istringstream lines(o.out);
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty()) suggestions.push_back(l);
  }
  // Bytewise order, capitals before small letters ("D=" before "d="). The expected lists are
  // sorted by the same comparison, independent of the locale.
  std::sort(suggestions.begin(), suggestions.end());
  return suggestions;
}

class Completion : public ::testing::TestWithParam<CompletionCase> {};

// The completion's series are the catalogue's.
TEST(CompletionSeries, AreTheCatalogues) {
  // Taken from the library and not from every_series below, so a series added to the catalogue
  // fails here until the completion offers it.
  std::vector<std::string> names;
  for (const SeriesInfo& s : catalogue_series()) names.emplace_back(s.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(complete({"--series", "=", ""}, {}), names);
}

TEST_P(Completion, Suggests) {
  std::vector<std::string> expected = GetParam().suggestions;
  // GetParam() returns a const reference, so the list is copied before it is sorted.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(complete(GetParam().words, GetParam().program), expected);
}

const std::vector<std::string> every_shape = {
    "box", "circle", "cross-profile", "dreieck", "i-profil", "i-profile", "kastenprofil", "kreis",
    "kreuz-profil", "l-profil", "l-profile", "rechteck", "rectangle", "rohr", "t-profil", "t-profile",
    "torsion-cross", "torsion-i", "torsion-ipb", "torsion-kreuz", "torsion-l", "torsion-t", "torsion-u",
    "trapez", "trapezoid", "triangle", "tube", "u-profil", "u-profile"};
const std::vector<std::string> every_series = {"CHS-CF", "CHS-HF", "HEA",    "HEAA",   "HEB", "HEM", "IPE", "IPN",
                                               "L",      "LU",     "RHS-CF", "RHS-HF", "SHS-CF", "SHS-HF", "UPE", "UPN"};

// The rolled sections as one word: "IPE200", "L100x100x10"; lower case
// when the word typed begins so.
std::vector<std::string> designations(bool lower = false) {
  std::vector<std::string> words;
  for (const RolledSection& s : catalogue()) {
    std::string w;
    for (const char c : s.designation) {
      // The blank goes because the designation would otherwise be two words on a command line.
      // Only A to Z change: "IPE 200" gives "IPE200", or "ipe200" with lower set.
      if (c != ' ') w += lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    words.push_back(w);
  }
  return words;
}

// What the first operand may be: a shape, a series, polygon, section, a
// designation.
std::vector<std::string> every_operand() {
  std::vector<std::string> words = every_shape;
  words.insert(words.end(), every_series.begin(), every_series.end());
  words.emplace_back("polygon");
  words.emplace_back("section");
  // Kept in a variable because begin() and end() must come from the same vector; two calls of
  // designations() would give iterators into two different ones.
  const std::vector<std::string> d = designations();
  words.insert(words.end(), d.begin(), d.end());
  return words;
}

std::vector<std::string> starting_with(const std::vector<std::string>& words, const std::string& start) {
  std::vector<std::string> chosen;
  for (const std::string& w : words) {
    // rfind with position 0 can match only at the beginning, which makes it a test for a prefix.
    // It heeds case, and an empty start chooses every word.
    if (w.rfind(start, 0) == 0) chosen.push_back(w);
  }
  return chosen;
}

const std::vector<std::string> tables = {"my tubes.csv", "tables/", "tubes.csv"};

INSTANTIATE_TEST_SUITE_P(
    Words, Completion,
    ::testing::Values(
        CompletionCase{"EveryShapeByNameAndAlias", {""}, every_operand()},
        CompletionCase{"DesignationsByTheirStart", {"HE"}, starting_with(every_operand(), "HE")},
        CompletionCase{"DesignationsInLowerCase", {"l100"}, starting_with(designations(true), "l100")},
        CompletionCase{"NothingAfterADesignation", {"ipe200", ""}, {}},
        CompletionCase{"NothingAfterADesignationWithABlank", {"IPE 200", ""}, {}},
        CompletionCase{"HollowDesignationsOfBothProcesses", {"SHS100x100x5"},
                       starting_with(designations(), "SHS100x100x5")},
        CompletionCase{"HollowDesignationsInLowerCase", {"chs168"}, starting_with(designations(true), "chs168")},
        CompletionCase{"UnequalAngleDesignations", {"L100x6"}, starting_with(designations(), "L100x6")},
        CompletionCase{"NothingAfterAHollowDesignation", {"chs168.3x5hf", ""}, {}},
        CompletionCase{"NothingAfterAnAngleWithItsLegsTurned", {"L65x100x9", ""}, {}},
        CompletionCase{"NothingAfterTheLettersAfterTheSize", {"HE 300 AA", ""}, {}},
        CompletionCase{"NothingAfterAnEqualAngleByOneLeg", {"L100x10", ""}, {}},
        CompletionCase{"NothingAfterASizeOfOneProcessOnly", {"CHS168.3x5", ""}, {}},
        CompletionCase{"TheSeriesOfTheCatalogue", {"--catalogue", ""}, every_series},
        CompletionCase{"TheSeriesAfterTheEqualsSign", {"--catalogue", "=", "H"}, {"HEA", "HEAA", "HEB", "HEM"}},
        CompletionCase{"TheUnits", {"kreis", "--units", "=", ""}, {"cm", "mm"}},
        CompletionCase{"NoDensityToGuess", {"kreis", "--density", ""}, {}},
        CompletionCase{"NoToleranceToGuess", {"kreis", "--torsion", "--mesh-tolerance", ""}, {}},
        CompletionCase{"NoToleranceAfterTheEqualsSign", {"kreis", "--mesh-tolerance", "=", ""}, {}},
        CompletionCase{"DimensionsAfterTheTolerance", {"kreis", "--mesh-tolerance", "1e-4", ""}, {"d="}},
        CompletionCase{"APolygonsTable", {"polygon", ""}, tables},
        CompletionCase{"NoFileAfterThePolygonsTable", {"polygon", "tubes.csv", ""}, {}},
        CompletionCase{"ATableOfSections", {"section", "--batch", ""}, tables},
        CompletionCase{"AShapeByItsStart", {"ro"}, {"rohr"}},
        CompletionCase{"TheTorsionShapes", {"torsion-"},
                       {"torsion-cross", "torsion-i", "torsion-ipb", "torsion-kreuz", "torsion-l", "torsion-t", "torsion-u"}},
        CompletionCase{"TheDimensionsOfTheShape", {"rohr", ""}, {"D=", "d="}},
        CompletionCase{"CaseMatters", {"rohr", "d"}, {"d="}},
        CompletionCase{"OnlyThoseNotGiven", {"rohr", "D", "=", "100", ""}, {"d="}},
        CompletionCase{"AllGiven", {"rohr", "D", "=", "100", "d", "=", "80", ""}, {}},
        CompletionCase{"AnAliasChoosesTheShape", {"-f", "json", "trapezoid", "b1", "=", "6", ""}, {"b2=", "e=", "h="}},
        CompletionCase{"NoValueOfADimension", {"rohr", "D", "=", ""}, {}},
        CompletionCase{"AnOptionByItsStart", {"--fo"}, {"--forces=", "--format="}},
        CompletionCase{"FormatsAfterTheEqualsSign", {"--format", "=", ""}, {"csv", "json", "svg", "text"}},
        CompletionCase{"AFormatByItsStart", {"--format", "=", "j"}, {"json"}},
        CompletionCase{"FormatsAfterF", {"kreis", "-f", ""}, {"csv", "json", "svg", "text"}},
        CompletionCase{"FormatInOneWord", {"--format=c"}, {"--format=csv"}},
        CompletionCase{"NoDelimiterToGuess", {"--delimiter", "=", ""}, {}},
        CompletionCase{"DimensionsAndTablesInABatch", {"rohr", "--batch", ""},
                       {"D=", "d=", "my tubes.csv", "tables/", "tubes.csv"}},
        CompletionCase{"ATableByItsStart", {"rohr", "--batch", "tu"}, {"tubes.csv"}},
        CompletionCase{"NoShapeNoDimension", {"kreiss", ""}, every_operand()},
        // File names: one word each, directories with "/", typed with
        // quotes or backslashes.
        CompletionCase{"ANameWithABlankIsOneWord", {"rohr", "--batch", "my"}, {"my tubes.csv"}},
        CompletionCase{"ABlankTypedWithABackslash", {"rohr", "--batch", "my\\ t"}, {"my tubes.csv"}},
        CompletionCase{"ANameTypedInQuotes", {"rohr", "--batch", "'my t"}, {"my tubes.csv"}},
        CompletionCase{"ADirectoryGetsASlash", {"rohr", "--batch", "ta"}, {"tables/"}},
        CompletionCase{"TablesInADirectory", {"rohr", "--batch", "tables/"}, {"tables/plates.csv"}},
        CompletionCase{"ATableAfterTheEqualsSign", {"rohr", "--batch", "=", "my"}, {"my tubes.csv"}},
        CompletionCase{"AFormatIsNoTable", {"rohr", "--batch", "-f", "json", ""},
                       {"D=", "d=", "my tubes.csv", "tables/", "tubes.csv"}},
        CompletionCase{"ShapesOrATableAfterBatch", {"--batch", "tu"}, {"tube", "tubes.csv"}},
        CompletionCase{"TheShapeAfterBatch", {"--batch", "rohr", ""},
                       {"D=", "d=", "my tubes.csv", "tables/", "tubes.csv"}},
        // Once the table is given, no more file names.
        CompletionCase{"NoFileAfterTheTable", {"rohr", "--batch", "tubes.csv", ""}, {"D=", "d="}},
        CompletionCase{"NoFileAfterBatchEqualsTable", {"rohr", "--batch", "=", "tubes.csv", ""}, {"D=", "d="}},
        CompletionCase{"NoFileAfterStandardInput", {"rohr", "--batch", "-", ""}, {"D=", "d="}},
        CompletionCase{"NoFileAfterATableBeforeBatch", {"rohr", "tubes.csv", "--batch", ""}, {"D=", "d="}},
        CompletionCase{"NoFileAfterATableWithABlank", {"rohr", "--batch", "my\\ tubes.csv", "D", "=", "1", ""},
                       {"d="}},
        CompletionCase{"ATableBeforeTheShape", {"--batch", "tubes.csv", "ro"}, {"rohr"}},
        // Sizing: the dimension of --size, the series, and a requirement
        // that bash splits at "=", ">" and "<".
        CompletionCase{"TheDimensionToSize", {"rohr", "--size", "=", ""}, {"D", "d"}},
        CompletionCase{"TheDimensionToSizeInOneWord", {"rohr", "--size=D"}, {"--size=D"}},
        CompletionCase{"TheDimensionToSizeAfterABlank", {"rechteck", "--size", "h"}, {"h"}},
        CompletionCase{"NoDimensionToSizeWithoutAShape", {"--size", "=", ""}, {}},
        CompletionCase{"TheDimensionsBesideSize", {"rohr", "--size", "=", "D", ""}, {"D=", "d="}},
        CompletionCase{"NoValueOfARequirement", {"rohr", "--require", "=", "WBy", ">=", ""}, {}},
        CompletionCase{"DimensionsAfterARequirement", {"rohr", "--require", "=", "WBy", ">=", "1", ""}, {"D=", "d="}},
        CompletionCase{"DimensionsAfterAnUpperLimit", {"rohr", "D", "=", "1", "--require", "=", "G", "<=", "3", ""}, {"d="}},
        CompletionCase{"NoStepToGuess", {"rohr", "--step", "=", ""}, {}},
        CompletionCase{"TheSeriesByTheirStart", {"--series", "=", "HE"}, {"HEA", "HEAA", "HEB", "HEM"}},
        CompletionCase{"TheHollowSeries", {"--series", "=", "SHS"}, {"SHS-CF", "SHS-HF"}},
        CompletionCase{"TheNextSeriesAfterAComma", {"--series", "=", "IPE,HE"}, {"IPE,HEA", "IPE,HEAA", "IPE,HEB", "IPE,HEM"}},
        CompletionCase{"TheSeriesInOneWord", {"--series=U"}, {"--series=UPE", "--series=UPN"}},
        CompletionCase{"ASeriesAsTheOperand", {"IP"}, starting_with(every_operand(), "IP")},
        CompletionCase{"NothingAfterASeries", {"IPE", ""}, {}},
        CompletionCase{"NothingAfterASeriesInLowerCase", {"hea", ""}, {}},
        // korvan by any path: its own --list gives the shapes.
        CompletionCase{"AProgramInTheHomeDirectory", {"rohr", ""}, {"D=", "d="}, "~/bin/korvan"},
        CompletionCase{"AProgramByARelativePath", {"ro"}, {"rohr"}, "../home/bin/korvan"},
        CompletionCase{"AProgramPathInQuotes", {"ro"}, {"rohr"}, "~/'my bin'/korvan"}),
    CaseName{});

// The options as the table of the command line has them, through --help:
// each spelled as the completion offers it, "--format=" for one with a
// value after "=", "--batch" for one whose value may follow, "-f" for a
// short one; and the options whose value may be the next word.
struct HelpOptions {
  std::vector<std::string> long_names;
  std::vector<std::string> short_names;
  std::vector<std::string> with_value;  // "--format", "-f"
};
HelpOptions help_options() {
  HelpOptions options;
  std::istringstream lines(korvan({"--help"}).out);
  bool in_options = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Options:") in_options = true;
    if (line.empty()) in_options = false;
    const std::size_t first = line.find_first_not_of(' ');
    if (!in_options || first == std::string::npos || line[first] != '-') continue;
    std::string spelled = line.substr(first, line.find("  ", first) - first);
    const bool with_value = spelled.find('=') != std::string::npos || spelled.find(" [") != std::string::npos;
    if (spelled.size() > 4 && spelled[1] != '-' && spelled.compare(2, 2, ", ") == 0) {
      options.short_names.push_back(spelled.substr(0, 2));
      if (with_value) options.with_value.push_back(spelled.substr(0, 2));
      spelled = spelled.substr(4);
    }
    if (const std::size_t equals = spelled.find('='); equals != std::string::npos) {
      options.with_value.push_back(spelled.substr(0, equals));
      spelled.resize(equals + 1);
    }
    if (const std::size_t optional = spelled.find(" ["); optional != std::string::npos) spelled.resize(optional);
    options.long_names.push_back(spelled);
  }
  std::sort(options.long_names.begin(), options.long_names.end());
  std::sort(options.short_names.begin(), options.short_names.end());
  return options;
}

// The completion offers every option of the table, and no other.
TEST(CompletionOptions, EveryOptionOfTheTable) {
  const HelpOptions options = help_options();
  ASSERT_GE(options.long_names.size(), 10U);
  EXPECT_EQ(complete({"--"}, ""), options.long_names);
  std::vector<std::string> all = options.long_names;
  all.insert(all.end(), options.short_names.begin(), options.short_names.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(complete({"-"}, ""), all);
}

// Where the word after an option is its value (the pattern before
// "option=$word" in the completion), and no other option's: the options
// of the table with a value, but --batch and --catalogue, whose value
// follows only where it is one (a file, a series) and which the completion
// handles of their own.
TEST(CompletionOptions, TheOptionsWithAValueOfTheTable) {
  std::ifstream in(KORVAN_COMPLETION);
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = script.find(")\n                    option=$word ;;");
  ASSERT_NE(end, std::string::npos);
  const std::size_t start = script.rfind("--batch=) batch=1 ;;", end);
  ASSERT_NE(start, std::string::npos);
  std::vector<std::string> in_completion;
  std::istringstream words(script.substr(start + 20, end - start - 20));
  for (std::string w; words >> w;) {
    if (w != "|" && w != "\\") in_completion.push_back(w);
  }
  std::vector<std::string> expected;
  for (const std::string& o : help_options().with_value) {
    if (o != "--batch" && o != "--catalogue" && o != "-f") expected.push_back(o);
  }
  std::sort(in_completion.begin(), in_completion.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(in_completion, expected);
}

}  // namespace
}  // namespace korvan::testing
