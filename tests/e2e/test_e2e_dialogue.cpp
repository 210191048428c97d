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

#include "support/e2e_steps.hpp"

namespace korvan::testing {
namespace {

using texts::again;
using texts::circle_menu;
using texts::profile_menu;
using texts::title;

TEST(EndToEnd, TheRoadOfOneCalculation) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect(circle_menu));
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect("Durchmesser d [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + circle_menu +
                            "Parametereingabe\nDurchmesser d [mm]: 10\n"
                            "\nIBy = 4.9063e+02[mm^4]\nWBy = 9.8125e+01[mm^3]\ngleiches fuer z\n"
                            "\nIt = 9.8125e+02[mm^4]\nWt = 1.9625e+02[mm^3]\n" +
                            again + profile_menu);
}

TEST(EndToEnd, TubeWithARejectedWord) {
  PtySession k;
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect(circle_menu));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect("Durchmesser D   [mm]: "));
  ASSERT_TRUE(k.send_line("20"));
  ASSERT_TRUE(k.expect("\nDurchmesser d [mm]: "));
  ASSERT_TRUE(k.send_line("zehn"));
  ASSERT_TRUE(k.expect("zehn\n\nDurchmesser d [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect("10\n\nIBy = 7.3594e+03[mm^4]\nWBy = 7.3594e+02[mm^3]\ngleiches fuer z\n"
                       "\nIt = 1.4719e+04[mm^4]\nWt = 1.4719e+03[mm^3]\n" + again));
  ASSERT_TRUE(k.send_key("z"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
}

// Keys in a menu flow; each key is sent once korvan waits for one, and what it
// shows in answer is checked before the next.
struct Step {
  std::string key;
  std::string shows;
};

struct FlowCase {
  const char* name;
  std::vector<Step> steps;
};

class MenuFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(MenuFlow, EndsWithStatusZeroAndTheTerminalAsItWas) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  for (const Step& step : GetParam().steps) {
    ASSERT_TRUE(k.send_key(step.key)) << "no key read for " << step.key;
    ASSERT_TRUE(k.expect(step.shows)) << "after " << step.key << ": " << k.rest();
  }
  expect_clean_exit(k);
  EXPECT_EQ(k.rest(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuFlow,
    ::testing::Values(
        FlowCase{"QuitAtTitle", {{"q", ""}}},
        FlowCase{"InfoTwice",
                 {{"i", "weiter mit bel.Taste..\n"},
                  {"x", title},
                  {"i", "weiter mit bel.Taste..\n"},
                  {"q", title},
                  {"b", profile_menu},
                  {"q", ""}}},
        FlowCase{"BackAndQuitAtSubmenu",
                 {{"b", profile_menu}, {"r", circle_menu}, {"z", profile_menu}, {"r", circle_menu},
                  {"q", ""}}},
        FlowCase{"UnknownAndUpperCaseAtSubmenu",
                 {{"b", profile_menu}, {"r", circle_menu}, {"K", again}, {"q", profile_menu},
                  {"r", circle_menu}, {"x", again}, {"z", profile_menu}, {"q", ""}}},
        FlowCase{"UnknownProfileKeyEnds", {{"b", profile_menu}, {"x", ""}}},
        FlowCase{"UpperCaseProfileKeyEnds", {{"b", profile_menu}, {"R", ""}}},
        FlowCase{"OtherKeyAtTitleSelectsAtOnce", {{"x", ""}, {"r", circle_menu}, {"q", ""}}},
        FlowCase{"FunctionKeyAtTitleEnds", {{std::string(keys::f1), ""}}},
        FlowCase{"FunctionKeyAtSelectionEnds", {{"b", profile_menu}, {std::string(keys::f5), ""}}},
        FlowCase{"CursorKeyAtSubmenuContinues",
                 {{"b", profile_menu}, {"r", circle_menu}, {std::string(keys::up), again + profile_menu},
                  {"q", ""}}},
        FlowCase{"EscapeSequenceNeverGivesALetter",
                 {{"b", profile_menu}, {"r", circle_menu}, {"\x1b[1;5q", again + profile_menu},
                  {"q", ""}}},
        FlowCase{"LoneEscAndCtrlCAreKeys",
                 {{"b", profile_menu}, {"r", circle_menu}, {std::string(keys::esc), again},
                  {std::string(keys::ctrl_c), profile_menu}, {"r", circle_menu},
                  {"\x13", again}, {"\x11", profile_menu}, {"q", ""}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EndToEnd, KeysAreNotEchoed) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu);
}

TEST(EndToEnd, DefaultTerminalSettingsWork) {
  PtyOptions options;
  options.onlcr = true;
  PtySession k(options);
  ASSERT_TRUE(k.expect("KORVAN fuer TI und PC\r\n"));
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect("Durchmesser d [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect("10\r\n\r\nIBy = 4.9063e+02[mm^4]\r\n"));
  ASSERT_TRUE(k.send_key("q"));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
}

// A signal from outside while korvan waits for a key: the terminal gets its
// settings back and the program ends as the signal says.
class SignalDuringKeyRead : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringKeyRead, RestoresTheTerminal) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(k.wait_raw());
  k.kill(GetParam());
  const ExitInfo e = k.wait_exit();
  EXPECT_FALSE(e.exited);
  EXPECT_EQ(e.signal, GetParam());
  EXPECT_TRUE(k.termios_unchanged());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringKeyRead,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

TEST(EndToEnd, SignalDuringANumberReadLeavesTheTerminalAsItWas) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    PtySession k;
    ASSERT_TRUE(k.send_key("b"));
    ASSERT_TRUE(k.send_key("r"));
    ASSERT_TRUE(k.send_key("k"));
    ASSERT_TRUE(k.expect("Durchmesser d [mm]: "));
    ASSERT_TRUE(k.wait_canonical());
    k.kill(sig);
    const ExitInfo e = k.wait_exit();
    EXPECT_EQ(e.signal, sig);
    EXPECT_TRUE(k.termios_unchanged());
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
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char buffer[4096];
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
    for (int i = 0; i < 256; ++i) {
      if (i != '\n' && (i < '0' || i > '9') && i != '.' && i != '+' && i != '-') f.put(static_cast<char>(i));
    }
    f << "\n" << std::string(100000, '9') << "\n";
    f << "10\n";
  }
  PtyOptions options;
  options.stdin_file = path;
  PtySession k(options);
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect("Durchmesser d [mm]: Durchmesser d [mm]: Durchmesser d [mm]: "
                       "Durchmesser d [mm]: \nIBy = 4.9063e+02[mm^4]\n"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.send_key("r"));
  // The file has ended: no wait, the cells keep what they held (the circle's 10
  // in the diameter cell, nothing yet in the inner one).
  ASSERT_TRUE(k.expect("Durchmesser D   [mm]: \nDurchmesser d [mm]: \nIBy = 4.9063e+02[mm^4]\n"));
  ASSERT_TRUE(k.send_key("q"));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  (void)std::remove(path.c_str());
}

}  // namespace
}  // namespace korvan::testing
