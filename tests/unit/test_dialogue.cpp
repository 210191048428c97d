// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/session.hpp"
#include "support/case_name.hpp"
#include "support/expected_texts.hpp"
#include "support/scripted_console.hpp"

namespace korvan {
namespace {

using testing::ScriptedConsole;

using testing::texts::again;
using testing::texts::circle_menu;
using testing::texts::profile_menu;
using testing::texts::title;
const std::string info_screen = std::string(info_text) + "weiter mit bel.Taste..\n";

struct FlowCase {
  const char* name;
  std::vector<int> keys;
  std::string transcript;
  std::size_t keys_left;  // keys the dialogue never read
};

class DialogueFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(DialogueFlow, ShowsExactlyTheMenusAndEnds) {
  const FlowCase& c = GetParam();
  ScriptedConsole console(c.keys);
  EXPECT_EQ(run_dialogue(console), 0);
  EXPECT_EQ(console.transcript(), c.transcript);
  EXPECT_EQ(console.keys_left(), c.keys_left);
}

std::vector<int> k(const std::string& s) { return {s.begin(), s.end()}; }

INSTANTIATE_TEST_SUITE_P(
    Menus, DialogueFlow,
    ::testing::Values(
        FlowCase{"QuitAtTitle", k("qx"), title, 1},
        FlowCase{"NoTerminal", {}, title, 0},
        FlowCase{"BThenQ", k("bq"), title + profile_menu, 0},
        FlowCase{"InfoTwice", k("iaixbq"), title + info_screen + title + info_screen + title + profile_menu, 0},
        // Any other key at the title goes to the profile selection without a menu.
        FlowCase{"OtherKeyAtTitle", k("xrz q"), title + circle_menu + profile_menu, 1},
        FlowCase{"UpperCaseAtTitleThenQ", k("Bq"), title, 0},
        FlowCase{"UnknownProfileKeyEnds", k("bxr"), title + profile_menu, 1},
        FlowCase{"UpperCaseProfileKeyEnds", k("bRr"), title + profile_menu, 1},
        // A function key: 0 is dropped at the title, its second code ends the selection.
        FlowCase{"FunctionKeyAtTitle", {0, 59, 'r'}, title, 1},
        FlowCase{"FunctionKeyAtSelection", {'b', 0, 59, 'r'}, title + profile_menu, 2},
        FlowCase{"ZBackAtOnce", k("brzq"), title + profile_menu + circle_menu + profile_menu, 0},
        FlowCase{"QAtSubmenuEnds", k("brqx"), title + profile_menu + circle_menu, 1},
        FlowCase{"OtherKeyAtSubmenuContinues", k("brxzq"),
                 title + profile_menu + circle_menu + again + profile_menu, 0},
        FlowCase{"UpperCaseAtSubmenu", k("brKqq"),
                 title + profile_menu + circle_menu + again + profile_menu, 0},
        // At the continue prompt every key, "q" included, leads to the profile menu.
        FlowCase{"QAtContinuePrompt", k("brxqq"),
                 title + profile_menu + circle_menu + again + profile_menu, 0},
        // A function key at a submenu: its second code answers the continue prompt.
        FlowCase{"FunctionKeyAtSubmenu", {'b', 'r', 0, 72, 'q'},
                 title + profile_menu + circle_menu + again + profile_menu, 0},
        FlowCase{"NoTerminalAtSubmenu", k("br"),
                 title + profile_menu + circle_menu + again + profile_menu, 0}),
    testing::CaseName());

TEST(Dialogue, LastKeyIsZeroAfterTheProfileMenu) {
  ScriptedConsole console(k("b"));
  Session s(console);
  EXPECT_EQ(run_dialogue(s), 0);
  EXPECT_EQ(s.last_key, -1);  // the selection read nothing: no terminal
}

TEST(Dialogue, InfoCreditIsTwoLinesAfterTheVersion) {
  const std::string text = info_text;
  EXPECT_EQ(text.rfind("KORVAN 1.2, ", 0), 0U);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace korvan
