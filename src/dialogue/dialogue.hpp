// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The menu dialogue: title menu, info screen, profile menu, the family calls
// and the frame around every submenu.
#pragma once

#include "console/console.hpp"

namespace korvan {

struct Session;

// The info screen's text: "KORVAN 1.2, " and a credit of two lines.
extern const char* const info_text;

// Runs the whole program's dialogue on the console; returns the exit status.
int run_dialogue(Console& console);

// The same on an existing session (the tests look at its cells afterwards).
int run_dialogue(Session& session);

}  // namespace korvan
