// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Faults from outside: the terminal goes away, standard output is a closed
// pipe, standard input is a file, signals arrive.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "support/case_name.hpp"
#include "support/e2e_steps.hpp"

namespace korvan::testing {
namespace {

using Clock = std::chrono::steady_clock;

using texts::title;

enum class Waiting { key, number };

struct HangupCase {
  const char* name;
  Waiting waiting;
  bool sighup_ignored;
};

class TerminalGoesAway : public ::testing::TestWithParam<HangupCase> {};

TEST_P(TerminalGoesAway, EndsWithinASecondWithoutSpinning) {
  const HangupCase& c = GetParam();
  PtyOptions options;
  if (c.sighup_ignored) options.ignored_signals = {SIGHUP};
  PtySession k(options);
  ASSERT_TRUE(k.expect(title));
  if (c.waiting == Waiting::number) {
    ASSERT_TRUE(run_steps(k, to_circle_prompt()));
    ASSERT_TRUE(k.wait_canonical());
  } else {
    ASSERT_TRUE(k.wait_raw());
  }
  const auto start = Clock::now();
  k.close_master();
  const ExitInfo e = k.wait_exit(std::chrono::seconds(5));
  const auto elapsed = Clock::now() - start;
  EXPECT_FALSE(e.timed_out);
  EXPECT_LT(elapsed, std::chrono::seconds(1));
  EXPECT_LT(e.cpu_seconds, 0.5);
  if (c.sighup_ignored) {
    EXPECT_TRUE(e.exited);
  } else {
    EXPECT_TRUE(e.exited || e.signal == SIGHUP) << e.signal;
  }
}

INSTANTIATE_TEST_SUITE_P(Hangup, TerminalGoesAway,
                         ::testing::Values(HangupCase{"AtAKey", Waiting::key, false},
                                           HangupCase{"AtANumber", Waiting::number, false},
                                           HangupCase{"AtAKeyUnderNohup", Waiting::key, true},
                                           HangupCase{"AtANumberUnderNohup", Waiting::number, true}),
                         CaseName());

// korvan | head -c 20: the reader goes after 20 bytes while korvan waits for
// a key; korvan ends at once and leaves the terminal as it was.
TEST(ClosedOutput, EndsAtOnceAndLeavesTheTerminal) {
  PtyOptions options;
  options.stdout_pipe_command = "head -c 20 >/dev/null";
  PtySession k(options);
  const ExitInfo e = k.wait_exit(std::chrono::seconds(3));
  EXPECT_FALSE(e.timed_out);
  EXPECT_TRUE(e.exited || e.signal == SIGPIPE);
  EXPECT_TRUE(k.termios_unchanged());
}

TEST(ClosedOutput, AKeyAfterTheReaderWentEndsTheProgram) {
  PtyOptions options;
  options.stdout_pipe_command = "head -c 20 >/dev/null";
  PtySession k(options);
  if (k.send_key("b", std::chrono::milliseconds(500))) {
    const ExitInfo e = k.wait_exit(std::chrono::seconds(3));
    EXPECT_FALSE(e.timed_out);
  } else {
    EXPECT_FALSE(k.wait_exit(std::chrono::seconds(3)).timed_out);
  }
  EXPECT_TRUE(k.termios_unchanged());
}

// Numbers from a file, keys from the terminal.
TEST(FileInput, CalculationsTakeTheirNumbersFromItAndDoNotWaitAtItsEnd) {
  const std::string path = ::testing::TempDir() + "korvan_numbers.txt";
  {
    std::ofstream f(path);
    f << "20 10\n";
  }
  PtyOptions options;
  options.stdin_file = path;
  PtySession k(options);
  ASSERT_TRUE(run_steps(k, {key("b"), key("r"), key("r"),
                            // The numbers come from the file, so the terminal echoes nothing.
                            shows("Durchmesser D   [mm]: \nDurchmesser d [mm]: \nIBy = 7.3594e+03[mm^4]\n"),
                            shows(texts::again), key("x"), key("r"), key("k"),
                            // End of the file: the circle uses the outer radius the tube left behind.
                            shows("Durchmesser d [mm]: \nIBy = 4.9063e+02[mm^4]\n"), key("q"), key("q")}));
  expect_clean_exit(k);
  (void)std::remove(path.c_str());
}

// Signals during a key read after a function key's first code: the terminal
// is restored even then.
TEST(Signals, DuringTheContinuePromptAfterAFunctionKey) {
  PtySession k;
  ASSERT_TRUE(run_steps(k, {key("b"), key("r"), key("x"), shows(texts::again)}));
  ASSERT_TRUE(k.wait_raw());
  k.kill(SIGTERM);
  expect_signal_exit(k, SIGTERM);
}

// Stopped and continued during a key read while the shell put its own
// settings back: korvan reads its key raw again, and ends with the terminal
// as it was.
TEST(Signals, ContinueAfterAStopDuringAKeyReadIsRawAgain) {
  PtySession k;
  ASSERT_TRUE(k.expect(title));
  ASSERT_TRUE(k.wait_raw());
  k.kill(SIGSTOP);
  k.set_termios(k.initial_termios());  // what a job-control shell does
  ASSERT_TRUE(k.wait_canonical());
  k.kill(SIGCONT);
  ASSERT_TRUE(run_steps(k, {key("b"), shows("Welches Profil ?\n"), shows("F8 q Beenden\n")}));
  // A stop request korvan cannot act on (its process group has no shell)
  // must not leave the key read either.
  ASSERT_TRUE(k.wait_raw());
  k.kill(SIGTSTP);
  // Its handler gives the terminal back for a moment before it finds it
  // cannot stop; a key typed in that moment would be echoed. Wait until it
  // has surely taken the signal (a loaded machine may be slow to run it).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(k.wait_raw());
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.rest(), "");
}

}  // namespace
}  // namespace korvan::testing
