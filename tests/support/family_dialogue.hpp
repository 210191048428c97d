// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// In-process runs of a family's submenu and of whole sessions on a scripted
// console, checked byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/session.hpp"
#include "support/scripted_console.hpp"

namespace korvan::testing {

// One key at a family's submenu, the standard input, and what the family
// shows after its menu.
struct FamilyCase {
  const char* name;
  int key;
  std::string input;
  std::string after_menu;
};

inline void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// Runs the family once: it shows its menu and then after_menu, keeps the key
// as the session's last key, and reads no other key.
inline void expect_family_transcript(void (*run_family)(Session&), const std::string& menu,
                                     const FamilyCase& c) {
  ScriptedConsole console(std::vector<int>{c.key}, c.input);
  Session s(console);
  run_family(s);
  EXPECT_EQ(console.transcript(), menu + c.after_menu);
  EXPECT_EQ(s.last_key, c.key);
  EXPECT_EQ(console.key_reads(), 1U);
}

// A whole session from the title menu on: the keys, the standard input and
// everything shown.
struct SessionCase {
  const char* name;
  std::vector<int> keys;
  std::string input;
  std::string transcript;
};

inline void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

// Runs the session: it ends with 0, shows the transcript and uses every key.
inline void expect_session_transcript(const SessionCase& c) {
  ScriptedConsole console(c.keys, c.input);
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_EQ(console.transcript(), c.transcript);
  EXPECT_EQ(console.keys_left(), 0U);
}

}  // namespace korvan::testing
