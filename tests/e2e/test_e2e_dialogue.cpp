// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The real korvan in a pseudo-terminal: menus, the circle and the tube, the
// terminal left as it was found.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/case_name.hpp"
#include "support/e2e_steps.hpp"

namespace korvan::testing {
namespace {

using texts::again;
using texts::circle_menu;
using texts::profile_menu;
using texts::title;

// The figures follow with 3.14 for pi: 3.14 * 10^4 / 64 = 490.625 is IBy, and dividing it by the
// radius 5 gives WBy = 98.125. It and Wt are twice these. With more digits of pi IBy would be
// 490.87 and the comparison would fail.
TEST(EndToEnd, TheRoadOfOneCalculation) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "r", circle_menu));
  ASSERT_TRUE(run_steps(k, {key("k"), shows("Durchmesser d [mm]: "), line("10"), shows(again), key("x"),
                            shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + circle_menu +
                            "Parametereingabe\nDurchmesser d [mm]: 10\n"
                            "\nIBy = 4.9063e+02[mm^4]\nWBy = 9.8125e+01[mm^3]\ngleiches fuer z\n"
                            "\nIt = 9.8125e+02[mm^4]\nWt = 1.9625e+02[mm^3]\n" +
                            again + profile_menu);
}

// A word in place of a number is refused and only the same prompt comes again; the outer diameter
// 20 already read is kept. With it IBy = 3.14 * (20^4 - 10^4) / 64 = 7359.4.
TEST(EndToEnd, TubeWithARejectedWord) {
  PtySession k;
  ASSERT_TRUE(run_steps(k, {key("b"), key("r"), shows(circle_menu), key("r"), shows("Durchmesser D   [mm]: "),
                            line("20"), shows("\nDurchmesser d [mm]: "), line("zehn"),
                            shows("zehn\n\nDurchmesser d [mm]: "), line("10"),
                            shows("10\n\nIBy = 7.3594e+03[mm^4]\nWBy = 7.3594e+02[mm^3]\ngleiches fuer z\n"
                                  "\nIt = 1.4719e+04[mm^4]\nWt = 1.4719e+03[mm^3]\n" +
                                  again),
                            key("z"), shows(profile_menu), key("q")}));
  expect_clean_exit(k);
}

// Keys in a menu flow; each key is sent once korvan waits for one, and what it
// shows in answer is checked before the next.
struct FlowCase {
  const char* name;
  std::vector<Step> steps;
};

class MenuFlow : public ::testing::TestWithParam<FlowCase> {};

// The title is awaited here, so a case begins with its first key. The rest() check at the end
// makes sure korvan showed nothing beyond what the steps awaited.
TEST_P(MenuFlow, EndsWithStatusZeroAndTheTerminalAsItWas) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(run_steps(k, GetParam().steps));
  expect_clean_exit(k);
  EXPECT_EQ(k.rest(), "");
}

// What an unassigned key does depends on the place: at the title it goes on to the selection, at
// the profile menu it ends the program, and in a submenu it leads through the continue prompt back
// to the profile menu. A function key at the title thus ends the program, its second code being
// read at the selection. The sequence \x1b[1;5q ends in q, which must not be taken for the quit
// key. \x13 and \x11 are Ctrl-S and Ctrl-Q, which terminal flow control would otherwise swallow.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuFlow,
    ::testing::Values(
        FlowCase{"QuitAtTitle", {key("q"), shows("")}},
        FlowCase{"InfoTwice",
                 {key("i"), shows(texts::info_continue), key("x"), shows(title), key("i"),
                  shows(texts::info_continue), key("q"), shows(title), key("b"), shows(profile_menu),
                  key("q"), shows("")}},
        FlowCase{"BackAndQuitAtSubmenu",
                 {key("b"), shows(profile_menu), key("r"), shows(circle_menu), key("z"), shows(profile_menu),
                  key("r"), shows(circle_menu), key("q"), shows("")}},
        FlowCase{"UnknownAndUpperCaseAtSubmenu",
                 {key("b"), shows(profile_menu), key("r"), shows(circle_menu), key("K"), shows(again),
                  key("q"), shows(profile_menu), key("r"), shows(circle_menu), key("x"), shows(again),
                  key("z"), shows(profile_menu), key("q"), shows("")}},
        FlowCase{"UnknownProfileKeyEnds", {key("b"), shows(profile_menu), key("x"), shows("")}},
        FlowCase{"UpperCaseProfileKeyEnds", {key("b"), shows(profile_menu), key("R"), shows("")}},
        FlowCase{"OtherKeyAtTitleSelectsAtOnce",
                 {key("x"), shows(""), key("r"), shows(circle_menu), key("q"), shows("")}},
        FlowCase{"FunctionKeyAtTitleEnds", {key(keys::f1), shows("")}},
        FlowCase{"FunctionKeyAtSelectionEnds", {key("b"), shows(profile_menu), key(keys::f5), shows("")}},
        FlowCase{"CursorKeyAtSubmenuContinues",
                 {key("b"), shows(profile_menu), key("r"), shows(circle_menu), key(keys::up),
                  shows(again + profile_menu), key("q"), shows("")}},
        FlowCase{"EscapeSequenceNeverGivesALetter",
                 {key("b"), shows(profile_menu), key("r"), shows(circle_menu), key("\x1b[1;5q"),
                  shows(again + profile_menu), key("q"), shows("")}},
        FlowCase{"LoneEscAndCtrlCAreKeys",
                 {key("b"), shows(profile_menu), key("r"), shows(circle_menu), key(keys::esc), shows(again),
                  key(keys::ctrl_c), shows(profile_menu), key("r"), shows(circle_menu), key("\x13"),
                  shows(again), key("\x11"), shows(profile_menu), key("q"), shows("")}}),
    CaseName());

TEST(EndToEnd, KeysAreNotEchoed) {
  PtySession k;
  ASSERT_TRUE(run_steps(k, to_profile_menu()));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu);
}

// With onlcr the terminal turns each newline into \r\n, so the shared texts with a plain \n do not
// fit and the waits here spell out their text. The first q leaves the continue prompt, the second
// ends the program.
TEST(EndToEnd, DefaultTerminalSettingsWork) {
  PtyOptions options;
  options.onlcr = true;
  PtySession k(options);
  ASSERT_TRUE(k.expect("KORVAN fuer TI und PC\r\n"));
  ASSERT_TRUE(run_steps(k, to_circle_prompt()));
  ASSERT_TRUE(run_steps(k, {line("10"), shows("10\r\n\r\nIBy = 4.9063e+02[mm^4]\r\n"), key("q"), key("q")}));
  expect_clean_exit(k);
}

// A signal from outside while korvan waits for a key: the terminal gets its
// settings back and the program ends as the signal says.
class SignalDuringKeyRead : public ::testing::TestWithParam<int> {};

// The signal must come after the terminal has been switched for reading keys; sent earlier, it
// would find no changed settings to restore and the test would show nothing.
TEST_P(SignalDuringKeyRead, RestoresTheTerminal) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(k.wait_raw());
  k.kill(GetParam());
  expect_signal_exit(k, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringKeyRead,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

// Here korvan waits for a whole line, with the terminal in canonical mode, not for a single key.
// Each signal ends the program, so each needs a session of its own.
TEST(EndToEnd, SignalDuringANumberReadLeavesTheTerminalAsItWas) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    PtySession k;
    ASSERT_TRUE(run_steps(k, to_circle_prompt()));
    ASSERT_TRUE(k.wait_canonical());
    k.kill(sig);
    expect_signal_exit(k, sig);
  }
}

// Without a terminal: the title menu, then the end at once.
TEST(EndToEnd, WithoutATerminalShowsTheTitleAndEnds) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();  // no controlling terminal
    std::FILE* in = std::freopen("/dev/null", "r", stdin);
    (void)in;
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(KORVAN_EXECUTABLE, KORVAN_EXECUTABLE, nullptr);
    // Reached only if execl fails. _exit leaves the child without running the test program's exit
    // handlers, and 127 fails the status check below.
    _exit(127);
  }
  // While the parent holds a write end, read would never report the end of the output.
  close(out[1]);
  std::string output;
  char buffer[4096];
  // Reads to the end before waitpid, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(output, title);
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

// Numbers from a file while the keys come from the terminal: a 1 MB line,
// binary bytes and an overlong number are asked about again; at the end of
// the file the reads do not wait.
TEST(EndToEnd, HugeAndBinaryLinesFromAFile) {
  const std::string path = ::testing::TempDir() + "korvan_huge_input.txt";
  {
    std::ofstream f(path, std::ios::binary);
    f << std::string(1 << 20, 'x') << "\n";
    // Leaves out the newline, which would split the line, and the digits, point and signs, which
    // could start a number. The zero byte and the bytes above 127 are in.
    for (int i = 0; i < 256; ++i) {
      if (i != '\n' && (i < '0' || i > '9') && i != '.' && i != '+' && i != '-') f.put(static_cast<char>(i));
    }
    f << "\n" << std::string(100000, '9') << "\n";
    f << "10\n";
  }
  PtyOptions options;
  options.stdin_file = path;
  PtySession k(options);
  // Four prompts for the three refused lines and the 10. Nothing typed appears between them, as
  // the numbers come from the file and the terminal echoes only its own input.
  ASSERT_TRUE(run_steps(k, {key("b"), key("r"), key("k"),
                            shows("Durchmesser d [mm]: Durchmesser d [mm]: Durchmesser d [mm]: "
                                  "Durchmesser d [mm]: \nIBy = 4.9063e+02[mm^4]\n"),
                            shows(again), key("x"), key("r"), key("r"),
                            // The file has ended: no wait, the cells keep what they held (the
                            // circle's 10 in the diameter cell, nothing yet in the inner one).
                            shows("Durchmesser D   [mm]: \nDurchmesser d [mm]: \nIBy = 4.9063e+02[mm^4]\n"),
                            key("q"), key("q")}));
  expect_clean_exit(k);
  (void)std::remove(path.c_str());
}

}  // namespace
}  // namespace korvan::testing
