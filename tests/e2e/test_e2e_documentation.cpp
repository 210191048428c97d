// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sessions shown in the manual page and in README.md are real: each is
// replayed through the real korvan in a pseudo-terminal and must match what
// korvan shows, byte for byte. The section sketches of the README are those
// of the manual, and the manual renders with man.
//
// A session is written as the screen shows it, with these conventions:
//   "$ korvan"         first line: the command (optional)
//   "(key X)"          a line of its own: the keystroke X, which the screen
//                      does not show (leading blanks allowed)
//   "..."              a line of its own: output left out here
//   "PROMPT]: TEXT"    a line with "]:" and text after the blanks that follow
//                      it: the prompt, then TEXT typed and ended with Enter
//   "$"                last line: korvan has ended (exit status 0)
// Every other line is output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/pty_session.hpp"

namespace korvan::testing {
namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Shows control bytes and the end of the text in failure messages.
std::string visible(const std::string& s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      (void)std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
      out += hex;
    } else {
      out.push_back(ch);
    }
  }
  return out + "<end>";
}

// ---------------------------------------------------------------------------
// Sessions

struct Step {
  enum Kind { output, elided, key, line } kind;
  std::string text;
};

struct Session {
  std::string where;  // file and line, for messages
  std::vector<Step> steps;
  bool ends = false;  // the last line is "$"
};

Session parse_session(const std::vector<std::string>& block, const std::string& where) {
  Session s;
  s.where = where;
  std::size_t first = 0;
  std::size_t last = block.size();
  if (first < last && block[first] == "$ korvan") ++first;
  if (first < last && block[last - 1] == "$") {
    s.ends = true;
    --last;
  }
  std::string pending;
  const auto flush = [&] {
    if (!pending.empty()) s.steps.push_back({Step::output, pending});
    pending.clear();
  };
  for (std::size_t i = first; i < last; ++i) {
    const std::string& l = block[i];
    const std::string t = trimmed(l);
    if (t.size() == 7 && t.rfind("(key ", 0) == 0 && t.back() == ')') {
      flush();
      s.steps.push_back({Step::key, t.substr(5, 1)});
      continue;
    }
    if (t == "...") {
      flush();
      s.steps.push_back({Step::elided, {}});
      continue;
    }
    const auto colon = l.rfind("]:");
    if (colon != std::string::npos) {
      auto typed = l.find_first_not_of(' ', colon + 2);
      if (typed != std::string::npos) {
        pending += l.substr(0, typed);
        flush();
        s.steps.push_back({Step::line, l.substr(typed)});
        pending = l.substr(typed) + "\n";  // the terminal's echo
        continue;
      }
    }
    pending += l + "\n";
  }
  flush();
  return s;
}

// Replays a session through korvan and compares what it shows.
void replay(const Session& s, const PtyOptions& options = {}) {
  SCOPED_TRACE(s.where);
  ASSERT_FALSE(s.steps.empty());
  PtySession k(options);
  std::size_t pos = 0;  // how much of korvan's output has been matched
  bool elided = false;
  for (const Step& step : s.steps) {
    switch (step.kind) {
      case Step::output: {
        const bool found = k.expect(step.text);
        const std::string& out = k.output();
        const std::size_t at = found ? out.find(step.text, pos) : std::string::npos;
        ASSERT_TRUE(found && (elided || at == pos))
            << "the session shows:\n"
            << visible(step.text) << "\nkorvan shows:\n"
            << visible(out.substr(pos));
        pos = at + step.text.size();
        elided = false;
        break;
      }
      case Step::elided:
        elided = true;
        break;
      case Step::key:
        ASSERT_TRUE(k.send_key(step.text)) << "korvan does not wait for the key " << step.text;
        break;
      case Step::line:
        ASSERT_TRUE(k.send_line(step.text)) << "korvan does not wait for the line " << step.text;
        break;
    }
  }
  if (s.ends) {
    const ExitInfo e = k.wait_exit();
    EXPECT_TRUE(e.exited) << "signal " << e.signal << (e.timed_out ? " (timed out)" : "");
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(k.termios_unchanged());
    if (!elided) {
      EXPECT_EQ(k.output().substr(pos), "") << "korvan shows more at the end";
    }
  }
}

// ---------------------------------------------------------------------------
// The manual page

const std::string manual_path = std::string(KORVAN_BINARY_DIR) + "/doc/korvan.1";
const std::string readme_path = std::string(KORVAN_SOURCE_DIR) + "/README.md";

// The text of a no-fill block of the manual as it is shown; the escapes the
// manual uses there. Under LANG=C korvan writes the "ö" as the byte 0xF6.
std::string unescape_groff(const std::string& line, const std::string& where) {
  std::string out;
  std::size_t i = 0;
  const std::string l = line.rfind("\\&", 0) == 0 ? line.substr(2) : line;
  while (i < l.size()) {
    if (l[i] != '\\') {
      out.push_back(l[i++]);
      continue;
    }
    const std::string rest = l.substr(i + 1);
    if (rest.rfind('e', 0) == 0) {
      out.push_back('\\');
      i += 2;
    } else if (rest.rfind('&', 0) == 0) {
      i += 2;
    } else if (rest.rfind('-', 0) == 0) {
      out.push_back('-');
      i += 2;
    } else if (rest.rfind("[:o]", 0) == 0) {
      out.push_back('\xF6');
      i += 5;
    } else {
      ADD_FAILURE() << where << ": escape not known to this test: " << l.substr(i);
      return out;
    }
  }
  return out;
}

struct Block {
  std::string where;
  std::vector<std::string> lines;
};

// The .EX blocks of the manual: those after a ".\" sketch: NAME" line, and
// those of the EXAMPLES section.
void manual_blocks(std::map<std::string, Block>& sketches, std::vector<Block>& examples) {
  const std::vector<std::string> lines = read_lines(manual_path);
  std::string section;
  std::string sketch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind(".SH ", 0) == 0) section = l.substr(4);
    if (l.rfind(".\\\" sketch: ", 0) == 0) sketch = l.substr(12);
    if (l != ".EX") continue;
    Block b;
    b.where = manual_path + ":" + std::to_string(i + 1);
    for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
      b.lines.push_back(unescape_groff(lines[i], manual_path + ":" + std::to_string(i + 1)));
    }
    if (!sketch.empty()) {
      sketches[sketch] = b;
    } else if (section == "EXAMPLES") {
      examples.push_back(b);
    }
    sketch.clear();
  }
}

// The fenced blocks of README.md after "<!-- sketch: NAME -->" and after
// "<!-- session -->".
void readme_blocks(std::map<std::string, Block>& sketches, std::vector<Block>& sessions) {
  const std::vector<std::string> lines = read_lines(readme_path);
  std::string marker;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("<!-- ", 0) == 0 && l.size() > 9 && l.compare(l.size() - 4, 4, " -->") == 0) {
      marker = l.substr(5, l.size() - 9);
      continue;
    }
    if (l.rfind("```", 0) != 0) continue;
    Block b;
    b.where = readme_path + ":" + std::to_string(i + 1);
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i) b.lines.push_back(lines[i]);
    if (marker.rfind("sketch: ", 0) == 0) {
      sketches[marker.substr(8)] = b;
    } else if (marker == "session") {
      sessions.push_back(b);
    }
    marker.clear();
  }
}

TEST(Documentation, TheManualsExamplesAreRealSessions) {
  std::map<std::string, Block> sketches;
  std::vector<Block> examples;
  manual_blocks(sketches, examples);
  ASSERT_GE(examples.size(), 3U);
  for (const Block& b : examples) {
    ASSERT_FALSE(b.lines.empty());
    EXPECT_EQ(b.lines.front(), "$ korvan") << b.where;
    replay(parse_session(b.lines, b.where));
  }
}

TEST(Documentation, TheReadmesSessionIsReal) {
  std::map<std::string, Block> sketches;
  std::vector<Block> sessions;
  readme_blocks(sketches, sessions);
  ASSERT_EQ(sessions.size(), 1U) << "README.md has one session marked <!-- session -->";
  replay(parse_session(sessions.front().lines, sessions.front().where));
}

TEST(Documentation, TheReadmeShowsTheManualsSketches) {
  std::map<std::string, Block> manual;
  std::vector<Block> examples;
  manual_blocks(manual, examples);
  std::map<std::string, Block> readme;
  std::vector<Block> sessions;
  readme_blocks(readme, sessions);
  for (const char* name : {"circle", "rectangle", "triangle", "lprofile", "uprofile", "tprofile",
                           "iprofile", "crossprofile", "walls"}) {
    ASSERT_TRUE(manual.count(name) == 1) << "the manual has no sketch " << name;
    ASSERT_TRUE(readme.count(name) == 1) << "README.md has no sketch " << name;
    EXPECT_EQ(readme[name].lines, manual[name].lines)
        << readme[name].where << " differs from " << manual[name].where;
  }
  EXPECT_EQ(readme.size(), manual.size());
}

// The conventions above on a small case, so that a broken parser cannot let
// the real sessions pass unchecked.
TEST(Documentation, TheSessionConventions) {
  const Session s = parse_session({"$ korvan", "KORVAN fuer TI und PC", "...", "(key b)",
                                   "Welches Profil ?", "...", "   (key r)", "F1 k  Kreis", "...",
                                   "(key k)", "Parametereingabe", "Durchmesser d [mm]: 10", "$"},
                                  "inline");
  ASSERT_EQ(s.steps.size(), 12U);
  EXPECT_EQ(s.steps[0].text, "KORVAN fuer TI und PC\n");
  EXPECT_EQ(s.steps[1].kind, Step::elided);
  EXPECT_EQ(s.steps[2].kind, Step::key);
  EXPECT_EQ(s.steps[2].text, "b");
  EXPECT_EQ(s.steps[5].kind, Step::key);
  EXPECT_EQ(s.steps[5].text, "r");
  EXPECT_EQ(s.steps[9].text, "Parametereingabe\nDurchmesser d [mm]: ");
  EXPECT_EQ(s.steps[10].kind, Step::line);
  EXPECT_EQ(s.steps[10].text, "10");
  EXPECT_EQ(s.steps[11].text, "10\n");
  EXPECT_TRUE(s.ends);
}

// The manual renders with man, without a message, in a UTF-8 and in a plain
// ASCII locale.
TEST(Documentation, TheManualRendersWithMan) {
  for (const char* lang : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(lang);
    const std::string command = std::string("LANG=") + lang +
                                " LC_ALL= MANWIDTH=80 man -l '" +
                                manual_path + "' 2>&1 >/dev/null";
    FILE* messages = ::popen(command.c_str(), "r");
    ASSERT_NE(messages, nullptr);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, messages)) > 0;) text.append(buffer, n);
    EXPECT_EQ(::pclose(messages), 0);
    EXPECT_EQ(text, "");

    const std::string render = std::string("LANG=") + lang + " LC_ALL= MANWIDTH=80 man -l '" +
                               manual_path + "' 2>/dev/null";
    FILE* page = ::popen(render.c_str(), "r");
    ASSERT_NE(page, nullptr);
    std::string shown;
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, page)) > 0;) shown.append(buffer, n);
    EXPECT_EQ(::pclose(page), 0);
    for (const char* part : {"NAME", "SYNOPSIS", "DESCRIPTION", "MENUS AND KEYS", "SECTIONS",
                             "RESULTS", "NUMBERS", "INPUT", "SIMPLIFICATIONS", "EXIT STATUS",
                             "EXAMPLES", "Durchmesser D   [mm]: ", ("KORVAN " KORVAN_PROJECT_VERSION)}) {
      EXPECT_NE(shown.find(part), std::string::npos) << "the rendered manual lacks " << part;
    }
  }
}

}  // namespace
}  // namespace korvan::testing
