// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Steps that the end-to-end tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_texts.hpp"
#include "support/pty_session.hpp"

namespace korvan::testing {

// korvan ended by itself with status 0 and left the terminal as it found it.
inline void expect_clean_exit(PtySession& k) {
  const ExitInfo e = k.wait_exit();
  EXPECT_TRUE(e.exited) << "signal " << e.signal << (e.timed_out ? " (timed out)" : "");
  EXPECT_EQ(e.status, 0);
  EXPECT_TRUE(k.termios_unchanged());
}

// korvan was ended by the signal and left the terminal as it found it.
inline void expect_signal_exit(PtySession& k, int signal) {
  const ExitInfo e = k.wait_exit();
  EXPECT_FALSE(e.exited);
  EXPECT_EQ(e.signal, signal);
  EXPECT_TRUE(k.termios_unchanged());
}

// One step of a scripted session: a key sent once korvan waits for a key, a
// line sent once it reads a line, or text that must follow in the output.
struct Step {
  enum class Kind { key, line, shows };
  Kind kind;
  std::string text;
};

inline Step key(std::string_view bytes) { return {Step::Kind::key, std::string(bytes)}; }
inline Step line(std::string_view text) { return {Step::Kind::line, std::string(text)}; }
inline Step shows(std::string_view text) { return {Step::Kind::shows, std::string(text)}; }

// Runs the steps in order and stops at the first that fails; the failure
// names the step and what korvan showed after the last match.
[[nodiscard]] inline ::testing::AssertionResult run_steps(PtySession& k, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    bool done = false;
    const char* what = "";
    switch (step.kind) {
      case Step::Kind::key:
        done = k.send_key(step.text);
        what = "no key read for ";
        break;
      case Step::Kind::line:
        done = k.send_line(step.text);
        what = "no line read for ";
        break;
      case Step::Kind::shows:
        done = k.expect(step.text);
        what = "not shown: ";
        break;
    }
    if (!done) {
      return ::testing::AssertionFailure()
             << "step " << (i + 1) << " of " << steps.size() << ", " << what
             << ::testing::PrintToString(step.text) << "; after the last match: " << ::testing::PrintToString(k.rest());
    }
  }
  return ::testing::AssertionSuccess();
}

// From the title menu into the profile menu.
inline std::vector<Step> to_profile_menu() {
  return {shows(texts::title), key("b"), shows(texts::profile_menu)};
}

// From the title menu straight to the circle's prompt, each key sent as soon
// as korvan waits for it.
inline std::vector<Step> to_circle_prompt() {
  return {key("b"), key("r"), key("k"), shows("Durchmesser d [mm]: ")};
}

// From the title menu into a family's submenu.
[[nodiscard]] inline ::testing::AssertionResult open_family(PtySession& k, std::string_view profile_key,
                                                           const std::string& submenu) {
  std::vector<Step> steps = to_profile_menu();
  steps.push_back(key(profile_key));
  steps.push_back(shows(submenu));
  return run_steps(k, steps);
}

}  // namespace korvan::testing
