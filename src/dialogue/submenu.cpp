// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "dialogue/submenu.hpp"

#include "dialogue/session.hpp"

namespace korvan {

// Prints every line, stores the key read in the session and runs the first entry matching it; an
// unmatched key runs nothing but stays in last_key.
void run_submenu(Session& s, std::initializer_list<SubmenuEntry> entries) {
  for (const SubmenuEntry& e : entries) s.console.show_text(e.line);
  s.last_key = s.console.read_key();
  for (const SubmenuEntry& e : entries) {
    if (e.key == s.last_key) {
      if (e.run != nullptr) e.run(s);
      return;
    }
  }
}

}  // namespace korvan
