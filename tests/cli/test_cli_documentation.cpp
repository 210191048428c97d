// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The command line as the manual and the README show it: every example runs
// as shown (those of sizing too), --help names the options of the manual's OPTIONS and no other,
// and the manual lists every geometry rule of the library.
//
// An example is a block of lines:
//   "$ COMMAND"     run by /bin/sh in a directory of its own, with the korvan
//                   of this build first in PATH; standard error goes with
//                   standard output, as a terminal shows both
//   "$ cat FILE"    shows FILE; when FILE is not there yet, the lines after
//                   it are its text (so a table can be shown and used)
//   "$ echo $?"     the exit status of the command before it
// Every other line is output of the command above it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/shapes.hpp"

namespace korvan::testing {
namespace {

const std::string manual_path = std::string(KORVAN_BINARY_DIR) + "/doc/korvan.1";
const std::string readme_path = std::string(KORVAN_SOURCE_DIR) + "/README.md";

std::vector<std::string> file_lines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line of the manual as it is shown. Strict: only the escapes the manual
// uses in examples and options, any other fails; otherwise others are kept.
std::string unescape(const std::string& line, bool strict = true) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const char next = line[++i];
    if (next == '-') {
      out += '-';
    } else if (next == 'e') {
      out += '\\';
    } else if (next == '&') {
    } else if (next == 'f' && i + 1 < line.size()) {
      ++i;  // a font change: \fB, \fI, \fR, \fP
    } else if (line.compare(i, 3, "(aq") == 0) {
      out += '\'';
      i += 2;
    } else if (strict) {
      ADD_FAILURE() << "an escape this test does not know: " << line.substr(i - 1);
    } else {
      out += '\\';
      out += next;
    }
  }
  return out;
}

struct Example {
  std::string where;
  std::vector<std::string> lines;
};

// The .EX blocks of a section of the manual.
std::vector<Example> manual_blocks(const std::string& section) {
  const std::vector<std::string> lines = file_lines(manual_path);
  std::vector<Example> blocks;
  std::string current;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(".SH ", 0) == 0) current = lines[i].substr(4);
    if (current != section || lines[i] != ".EX") continue;
    Example e{manual_path + ":" + std::to_string(i + 1), {}};
    for (++i; i < lines.size() && lines[i] != ".EE"; ++i) e.lines.push_back(unescape(lines[i]));
    blocks.push_back(e);
  }
  return blocks;
}

// The fenced blocks of README.md after a line "<!-- command -->".
std::vector<Example> readme_blocks() {
  const std::vector<std::string> lines = file_lines(readme_path);
  std::vector<Example> blocks;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "<!-- command -->" || lines[i + 1].rfind("```", 0) != 0) continue;
    Example e{readme_path + ":" + std::to_string(i + 1), {}};
    for (i += 2; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) e.lines.push_back(lines[i]);
    blocks.push_back(e);
  }
  return blocks;
}

void replay(const Example& example) {
  SCOPED_TRACE(example.where);
  ASSERT_FALSE(example.lines.empty());
  ASSERT_EQ(example.lines.front().rfind("$ ", 0), 0U) << "an example starts with a command";
  const std::string directory = ::testing::TempDir() + "korvan_example_" + std::to_string(::getpid());
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  const std::string bin = std::filesystem::path(KORVAN_EXECUTABLE).parent_path().string();
  const char* path = std::getenv("PATH");
  const std::string search = "PATH=" + bin + ":" + (path != nullptr ? path : "/usr/bin:/bin");

  int last_status = 0;
  for (std::size_t i = 0; i < example.lines.size();) {
    const std::string command = example.lines[i].substr(2);
    std::string shown;
    for (++i; i < example.lines.size() && example.lines[i].rfind("$ ", 0) != 0; ++i) {
      shown += example.lines[i] + "\n";
    }
    SCOPED_TRACE(command);
    if (command == "echo $?") {
      EXPECT_EQ(shown, std::to_string(last_status) + "\n");
      continue;
    }
    if (command.rfind("cat ", 0) == 0 && command.find_first_of(" |<>", 4) == std::string::npos &&
        !std::filesystem::exists(directory + "/" + command.substr(4))) {
      std::ofstream(directory + "/" + command.substr(4)) << shown;
    }
    Call call;
    call.program = "/bin/sh";
    call.args = {"-c", "exec 2>&1\n" + command};
    call.directory = directory;
    call.environment = {search};
    const Outcome o = run_korvan(call);
    ASSERT_TRUE(o.exited);
    last_status = o.status;
    EXPECT_EQ(o.out, shown);
  }
  std::filesystem::remove_all(directory);
}

TEST(CommandLineDocumentation, TheManualsCommandLineExamplesRunAsShown) {
  const std::vector<Example> examples = manual_blocks("\"EXAMPLES OF THE COMMAND LINE\"");
  ASSERT_GE(examples.size(), 4U);
  for (const Example& e : examples) replay(e);
}

TEST(CommandLineDocumentation, TheManualsSizingExamplesRunAsShown) {
  const std::vector<Example> examples = manual_blocks("SIZING");
  ASSERT_GE(examples.size(), 2U);
  for (const Example& e : examples) replay(e);
}

TEST(CommandLineDocumentation, TheReadmesCommandLineExamplesRunAsShown) {
  const std::vector<Example> examples = readme_blocks();
  ASSERT_GE(examples.size(), 1U) << "README.md shows the command line in blocks after <!-- command -->";
  for (const Example& e : examples) replay(e);
}

// The conventions of an example on a small case, so that a broken replay
// cannot let the real examples pass unchecked.
TEST(CommandLineDocumentation, TheExampleConventions) {
  replay({"inline",
          {"$ cat t.csv", "d", "10", "$ korvan kreis --batch t.csv >out.csv", "$ echo $?", "0",
           "$ korvan kreis d=0", "korvan: d=0: d must be finite and greater than 0; --no-check computes it anyway",
           "$ echo $?", "2", "$ cat out.csv", "d,IBy,WBy,It,Wt,error", "10,490.62503,98.12501,981.25006,196.25002,"}});
  EXPECT_NONFATAL_FAILURE(replay({"inline", {"$ korvan kreis d=10", "IBy = 1.0000e+00[mm^4]"}}), "o.out");
  EXPECT_NONFATAL_FAILURE(replay({"inline", {"$ false", "$ echo $?", "0"}}), "last_status");
}

// The options named in a text: words that start with "-" and a letter, up
// to "=" or a blank or "," ("-f", "--format").
std::set<std::string> option_names(const std::string& text) {
  std::set<std::string> names;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    w = w.substr(0, w.find_first_of("=,"));
    const std::size_t dashes = w.rfind("--", 0) == 0 ? 2 : 1;
    if (w.size() > dashes && w[0] == '-' && std::isalpha(static_cast<unsigned char>(w[dashes]))) names.insert(w);
  }
  return names;
}

TEST(CommandLineDocumentation, HelpNamesTheOptionsOfTheManual) {
  // --help: the lines of its "Options:" part that start with an option.
  const Outcome help = korvan({"--help"});
  std::istringstream lines(help.out);
  bool in_options = false;
  std::string help_options;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Options:") in_options = true;
    if (in_options && line.empty()) in_options = false;
    const std::size_t first = line.find_first_not_of(' ');
    if (in_options && first != std::string::npos && line[first] == '-') {
      help_options += line.substr(0, line.find("  ", first)) + " ";
    }
  }
  // The manual: the tags of the OPTIONS section (the line after each .TP).
  const std::vector<std::string> manual = file_lines(manual_path);
  std::string section;
  std::string manual_options;
  for (std::size_t i = 0; i + 1 < manual.size(); ++i) {
    if (manual[i].rfind(".SH ", 0) == 0) section = manual[i].substr(4);
    if (section == "OPTIONS" && manual[i] == ".TP") {
      std::string tag = unescape(manual[i + 1]);
      for (char& c : tag) {
        if (c == '"') c = ' ';
      }
      manual_options += tag + " ";
    }
  }
  const std::set<std::string> in_help = option_names(help_options);
  EXPECT_GE(in_help.size(), 10U) << help_options;
  EXPECT_EQ(in_help, option_names(manual_options)) << "--help: " << help_options << "\nmanual: " << manual_options;
}

// Each rule of the library is in the manual: with its shape (written from
// the library at build time) and in the summary of GEOMETRY (written by
// hand, so held to the library here).
TEST(CommandLineDocumentation, TheManualListsEveryGeometryRule) {
  const std::vector<std::string> manual = file_lines(manual_path);
  std::string text;
  std::string geometry;
  std::string section;
  for (const std::string& l : manual) {
    if (l.rfind(".SH ", 0) == 0) section = l.substr(4);
    text += unescape(l, false) + "\n";
    if (section == "GEOMETRY") geometry += unescape(l, false) + " ";
  }
  for (const Shape& s : shapes()) {
    for (const GeometryRule& r : geometry_rules(s)) {
      EXPECT_NE(text.find(std::string(r.formula) + ": " + std::string(r.meaning) + "."), std::string::npos)
          << s.name << ": " << r.formula;
      EXPECT_NE(geometry.find(std::string(r.formula)), std::string::npos)
          << "GEOMETRY does not name " << r.formula << " of " << s.name;
    }
    for (const DimensionInfo& d : s.dimensions) {
      EXPECT_NE(geometry.find(std::string(dimension_rule(d))), std::string::npos) << dimension_rule(d);
    }
  }
}

}  // namespace
}  // namespace korvan::testing
