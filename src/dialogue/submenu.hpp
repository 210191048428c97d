// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A family's submenu as data: its lines in order, each with the key that
// chooses it and the calculation that key runs.
#pragma once

#include <initializer_list>

namespace korvan {

struct Session;

struct SubmenuEntry {
  int key;
  const char* line;
  void (*run)(Session&);  // nullptr: the key runs nothing; the frame acts on it
};

// Shows the lines, reads one key into the last key and runs the calculation of
// the entry with that key, if any. Keys are compared exactly: "K" is not "k".
void run_submenu(Session& s, std::initializer_list<SubmenuEntry> entries);

}  // namespace korvan
