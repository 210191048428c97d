// The bash completion, loaded into a non-interactive bash: the words of a
// command line as bash would split them (it splits at "="), the cursor in
// the last one, and the suggestions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_korvan.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

struct CompletionCase {
  const char* name;
  std::vector<std::string> words;  // after "korvan"; the last is being completed
  std::vector<std::string> suggestions;
};

void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

std::string quoted(const std::string& word) {
  std::string q = "'";
  for (const char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The suggestions of the completion function, sorted, run in a directory
// that holds one table.
std::vector<std::string> complete(const std::vector<std::string>& words) {
  const std::string directory = ::testing::TempDir() + "korvan_completion";
  std::filesystem::create_directories(directory);
  std::ofstream(directory + "/tubes.csv") << "D,d\n100,80\n";
  std::string script = "source " + quoted(KORVAN_COMPLETION) + " || exit 3\n";
  script += "complete -p korvan >/dev/null || exit 4\n";
  script += "COMP_WORDS=(" + quoted(KORVAN_EXECUTABLE);
  for (const std::string& w : words) script += " " + quoted(w);
  script += ")\nCOMP_CWORD=" + std::to_string(words.size()) + "\n";
  script += "_korvan\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  Call call;
  call.program = "/bin/bash";
  call.args = {"--norc", "--noprofile", "-c", script};
  call.directory = directory;
  const Outcome o = run_korvan(call);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> suggestions;
  std::istringstream lines(o.out);
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty()) suggestions.push_back(l);
  }
  std::sort(suggestions.begin(), suggestions.end());
  return suggestions;
}

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, Suggests) {
  std::vector<std::string> expected = GetParam().suggestions;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(complete(GetParam().words), expected);
}

const std::vector<std::string> every_shape = {
    "box", "circle", "cross-profile", "dreieck", "i-profil", "i-profile", "kastenprofil", "kreis",
    "kreuz-profil", "l-profil", "l-profile", "rechteck", "rectangle", "rohr", "t-profil", "t-profile",
    "torsion-cross", "torsion-i", "torsion-ipb", "torsion-kreuz", "torsion-l", "torsion-t", "torsion-u",
    "trapez", "trapezoid", "triangle", "tube", "u-profil", "u-profile"};
const std::vector<std::string> long_options = {"--batch", "--decimal-comma", "--delimiter=", "--format=",
                                                "--help", "--list", "--no-check", "--quiet", "--version"};

INSTANTIATE_TEST_SUITE_P(
    Words, Completion,
    ::testing::Values(
        CompletionCase{"EveryShapeByNameAndAlias", {""}, every_shape},
        CompletionCase{"AShapeByItsStart", {"ro"}, {"rohr"}},
        CompletionCase{"TheTorsionShapes", {"torsion-"},
                       {"torsion-cross", "torsion-i", "torsion-ipb", "torsion-kreuz", "torsion-l", "torsion-t", "torsion-u"}},
        CompletionCase{"TheDimensionsOfTheShape", {"rohr", ""}, {"D=", "d="}},
        CompletionCase{"CaseMatters", {"rohr", "d"}, {"d="}},
        CompletionCase{"OnlyThoseNotGiven", {"rohr", "D", "=", "100", ""}, {"d="}},
        CompletionCase{"AllGiven", {"rohr", "D", "=", "100", "d", "=", "80", ""}, {}},
        CompletionCase{"AnAliasChoosesTheShape", {"-f", "json", "trapezoid", "b1", "=", "6", ""}, {"b2=", "e=", "h="}},
        CompletionCase{"NoValueOfADimension", {"rohr", "D", "=", ""}, {}},
        CompletionCase{"LongOptions", {"--"}, long_options},
        CompletionCase{"AnOptionByItsStart", {"--fo"}, {"--format="}},
        CompletionCase{"ShortOptions", {"-"}, {"--batch", "--decimal-comma", "--delimiter=", "--format=", "--help",
                                               "--list", "--no-check", "--quiet", "--version", "-V", "-f", "-h"}},
        CompletionCase{"FormatsAfterTheEqualsSign", {"--format", "=", ""}, {"csv", "json", "svg", "text"}},
        CompletionCase{"AFormatByItsStart", {"--format", "=", "j"}, {"json"}},
        CompletionCase{"FormatsAfterF", {"kreis", "-f", ""}, {"csv", "json", "svg", "text"}},
        CompletionCase{"FormatInOneWord", {"--format=c"}, {"--format=csv"}},
        CompletionCase{"NoDelimiterToGuess", {"--delimiter", "=", ""}, {}},
        CompletionCase{"DimensionsAndTablesInABatch", {"rohr", "--batch", ""}, {"D=", "d=", "tubes.csv"}},
        CompletionCase{"ATableByItsStart", {"rohr", "--batch", "tu"}, {"tubes.csv"}},
        CompletionCase{"NoShapeNoDimension", {"kreiss", ""}, every_shape}),
    CaseName{});

}  // namespace
}  // namespace korvan::testing
