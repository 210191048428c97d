// Steps that the end-to-end tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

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

// From the title menu into a family's submenu.
inline void open_family(PtySession& k, const char* profile_key, const std::string& submenu) {
  ASSERT_TRUE(k.expect(texts::title));
  ASSERT_TRUE(k.send_key("b"));
  ASSERT_TRUE(k.expect(texts::profile_menu));
  ASSERT_TRUE(k.send_key(profile_key));
  ASSERT_TRUE(k.expect(submenu));
}

}  // namespace korvan::testing
