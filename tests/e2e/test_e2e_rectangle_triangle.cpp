// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The real korvan in a pseudo-terminal: rectangle, box profile, triangle and
// trapezoid, byte for byte, and the terminal left as it was found.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e_steps.hpp"
#include "support/expected_transcripts.hpp"

namespace korvan::testing {
namespace {

using texts::again;
using texts::profile_menu;
using texts::rectangle_menu;
using texts::title;
using texts::triangle_menu;

TEST(EndToEndRectangle, RectangleBothWaysRound) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "k", rectangle_menu));
  // The second round swaps the two sides. A key after the results leads back to the profile menu,
  // so the family has to be chosen again.
  ASSERT_TRUE(run_steps(k, {key("r"), shows("Parametereingabe\nBreite b      [mm]: "), line("10"),
                            shows("\nHoehe h       [mm]: "), line("20"), shows(again), key(" "),
                            shows(profile_menu), key("k"), shows(rectangle_menu), key("r"),
                            shows("Breite b      [mm]: "), line("20"), shows("\nHoehe h       [mm]: "),
                            line("10"), shows(again), key("x"), shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  // The terminal echoes the typed lines, so they are part of the output, while the menu keys leave
  // no trace. For b = 20 and h = 10, IBy is 20 * 10^3 / 12 = 1666.7 and IBz is 10 * 20^3 / 12 =
  // 6666.7.
  EXPECT_EQ(k.output(), title + profile_menu + rectangle_menu + transcripts::rectangle_10_20 + again +
                            profile_menu + rectangle_menu +
                            "Parametereingabe\n"
                            "Breite b      [mm]: 20\n"
                            "\nHoehe h       [mm]: 10\n"
                            "\nIBy = 1.6667e+03[mm^4]\n"
                            "IBz = 6.6667e+03[mm^4]\n"
                            "WBy = 3.3333e+02[mm^3]\n"
                            "WBz = 6.6667e+02[mm^3]\n"
                            "\nIt = 4.5736e+03[mm^4]\n"
                            "Wt = 4.9176e+02[mm^3]\n" +
                            again + profile_menu);
}

// The wall thickness "12," waits past a blank line; the 7 of the next line
// answers the rectangle's first prompt without a wait.
TEST(EndToEndRectangle, BoxWithCommaThenRectangle) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "k", rectangle_menu));
  // After "12," korvan prints nothing new, so the echo "12,\n" is the only text to wait for before
  // the blank line is sent. The 7 ends the wait and stays unread through the menus. The
  // rectangle's two prompts then come back to back, with no echo between them, and 20 answers the
  // second.
  ASSERT_TRUE(run_steps(k, {key("k"), shows("Parametereingabe\nBreite   b[mm]: "), line("100"),
                            shows("\nHoehe   h[mm]: "), line("200"), shows("\nProfildicke [mm]: "),
                            line("12,"), shows("12,\n"), line(""), line("7"), shows(again), key("x"),
                            shows(profile_menu), key("k"), shows(rectangle_menu), key("r"),
                            shows("Breite b      [mm]: \nHoehe h       [mm]: "), line("20"), shows(again),
                            // Any key here, "z" too, only leads back to the profile menu.
                            key("z"), shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + rectangle_menu + transcripts::box_comma_12 + again +
                            profile_menu + rectangle_menu + transcripts::rectangle_rest_7_20 + again +
                            profile_menu);
}

TEST(EndToEndRectangle, BoxWorkedExample) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "k", rectangle_menu));
  // A thickness without a comma brings the results at once, unlike "12," above. The first q merely
  // answers the prompt after the results; the second, in the profile menu, ends korvan.
  ASSERT_TRUE(run_steps(k, {key("k"), shows("Breite   b[mm]: "), line("100"), shows("\nHoehe   h[mm]: "),
                            line("200"), shows("\nProfildicke [mm]: "), line("10"), shows(again), key("q"),
                            shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(),
            title + profile_menu + rectangle_menu + transcripts::box_100_200_10 + again + profile_menu);
}

TEST(EndToEndTriangle, Triangle) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "d", triangle_menu));
  ASSERT_TRUE(run_steps(k, {key("d"), shows("Parametereingabe\nBreite b        [mm]: "), line("30"),
                            shows("\nHoehe h         [mm]: "), line("40"), shows(again), key("d"),
                            shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  // The d after the results would open the triangle menu if the profile menu received it. The
  // output ends with the profile menu, so the key was used up before.
  EXPECT_EQ(k.output(),
            title + profile_menu + triangle_menu + transcripts::triangle_30_40 + again + profile_menu);
}

// The trapezoid's e reads "%f, ": "5, 30" gives 5 to e and leaves 30 for
// the triangle's width that follows.
TEST(EndToEndTriangle, TrapezoidThenTriangleFromTheRestOfTheLine) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "d", triangle_menu));
  // The 30 ends the wait that the comma and the space begin, so no further line is needed here. It
  // outlasts the keys x, d and d, which are read as keys and not mixed with the rest of the line.
  // The triangle then shows both prompts together and only its height, 40, is typed.
  ASSERT_TRUE(run_steps(k, {key("t"), shows("Parametereingabe\nBreite b1 [mm]: "), line("60"),
                            shows("\nBreite b2 [mm]: "), line("30"), shows("\nHoehe h   [mm]: "), line("40"),
                            shows("\nAbstand e [mm]: "), line("5, 30"), shows(again), key("x"),
                            shows(profile_menu), key("d"), shows(triangle_menu), key("d"),
                            shows("Breite b        [mm]: \nHoehe h         [mm]: "), line("40"), shows(again),
                            key("x"), shows(profile_menu), key("d"), shows(triangle_menu), key("q")}));
  expect_clean_exit(k);
  // This time q is pressed in the triangle menu, which ends korvan from there, so no profile menu
  // follows at the end.
  EXPECT_EQ(k.output(), title + profile_menu + triangle_menu + transcripts::trapezoid_rest_30 + again +
                            profile_menu + triangle_menu + transcripts::triangle_rest_30_40 + again +
                            profile_menu + triangle_menu);
}

TEST(EndToEndTriangle, TrapezoidDegenerate) {
  PtySession k;
  ASSERT_TRUE(open_family(k, "d", triangle_menu));
  // With both widths 0 the area is 0, and formulas that divide by the sum of the widths come to 0
  // / 0, which is not a number. The minus sign is part of the expected text. The "1" has no comma
  // after it, so the results follow without another line.
  ASSERT_TRUE(run_steps(k, {key("t"), shows("Breite b1 [mm]: "), line("0"), shows("\nBreite b2 [mm]: "),
                            line("0"), shows("\nHoehe h   [mm]: "), line("30"), shows("\nAbstand e [mm]: "),
                            line("1"), shows("\nIy = -nan[mm^4]\nW um y = -nan[mm^3]\n" + again), key("q"),
                            shows(profile_menu), key("q")}));
  // No comparison of the whole output follows: the last result lines are checked in the steps
  // above, together with the prompt after them, which shows that korvan carries on after such a
  // result.
  expect_clean_exit(k);
}

}  // namespace
}  // namespace korvan::testing
