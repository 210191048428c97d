// The real korvan in a pseudo-terminal: rectangle, box profile, triangle and
// trapezoid, byte for byte, and the terminal left as it was found.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e_steps.hpp"

namespace korvan::testing {
namespace {

using texts::again;
using texts::profile_menu;
using texts::rectangle_menu;
using texts::title;
using texts::triangle_menu;

TEST(EndToEndRectangle, RectangleBothWaysRound) {
  PtySession k;
  open_family(k, "k", rectangle_menu);
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect("Parametereingabe\nBreite b      [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect("\nHoehe h       [mm]: "));
  ASSERT_TRUE(k.send_line("20"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key(" "));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect(rectangle_menu));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect("Breite b      [mm]: "));
  ASSERT_TRUE(k.send_line("20"));
  ASSERT_TRUE(k.expect("\nHoehe h       [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + rectangle_menu +
                            "Parametereingabe\n"
                            "Breite b      [mm]: 10\n"
                            "\nHoehe h       [mm]: 20\n"
                            "\nIBy = 6.6667e+03[mm^4]\n"
                            "IBz = 1.6667e+03[mm^4]\n"
                            "WBy = 6.6667e+02[mm^3]\n"
                            "WBz = 3.3333e+02[mm^3]\n"
                            "\nIt = 4.5736e+03[mm^4]\n"
                            "Wt = 4.9176e+02[mm^3]\n" +
                            again + profile_menu + rectangle_menu +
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
  open_family(k, "k", rectangle_menu);
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect("Parametereingabe\nBreite   b[mm]: "));
  ASSERT_TRUE(k.send_line("100"));
  ASSERT_TRUE(k.expect("\nHoehe   h[mm]: "));
  ASSERT_TRUE(k.send_line("200"));
  ASSERT_TRUE(k.expect("\nProfildicke [mm]: "));
  ASSERT_TRUE(k.send_line("12,"));
  ASSERT_TRUE(k.expect("12,\n"));
  ASSERT_TRUE(k.send_line(""));
  ASSERT_TRUE(k.send_line("7"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect(rectangle_menu));
  ASSERT_TRUE(k.send_key("r"));
  ASSERT_TRUE(k.expect("Breite b      [mm]: \nHoehe h       [mm]: "));
  ASSERT_TRUE(k.send_line("20"));
  ASSERT_TRUE(k.expect(again));
  // Any key here, "z" too, only leads back to the profile menu.
  ASSERT_TRUE(k.send_key("z"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + rectangle_menu +
                            "Parametereingabe\n"
                            "Breite   b[mm]: 100\n"
                            "\n"
                            "Hoehe   h[mm]: 200\n"
                            "\n"
                            "Profildicke [mm]: 12,\n"
                            "\n"
                            "7\n"
                            "\nIy = 3.2139e+07[mm^4]\n"
                            "Iz = 1.0228e+07[mm^4]\n"
                            "W um y = 3.2139e+05[mm^3]\n"
                            "W um z = 2.0457e+05[mm^3]\n"
                            "It = 2.1896e+07[mm^4]\n"
                            "Wt = 3.9706e+05[mm^3]\n" +
                            again + profile_menu + rectangle_menu +
                            "Parametereingabe\n"
                            "Breite b      [mm]: "
                            "\nHoehe h       [mm]: 20\n"
                            "\nIBy = 4.6667e+03[mm^4]\n"
                            "IBz = 5.7167e+02[mm^4]\n"
                            "WBy = 4.6667e+02[mm^3]\n"
                            "WBz = 1.6333e+02[mm^3]\n"
                            "\nIt = 1.7824e+03[mm^4]\n"
                            "Wt = 2.5935e+02[mm^3]\n" +
                            again + profile_menu);
}

TEST(EndToEndRectangle, BoxWorkedExample) {
  PtySession k;
  open_family(k, "k", rectangle_menu);
  ASSERT_TRUE(k.send_key("k"));
  ASSERT_TRUE(k.expect("Breite   b[mm]: "));
  ASSERT_TRUE(k.send_line("100"));
  ASSERT_TRUE(k.expect("\nHoehe   h[mm]: "));
  ASSERT_TRUE(k.send_line("200"));
  ASSERT_TRUE(k.expect("\nProfildicke [mm]: "));
  ASSERT_TRUE(k.send_line("10"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("q"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + rectangle_menu +
                            "Parametereingabe\n"
                            "Breite   b[mm]: 100\n"
                            "\n"
                            "Hoehe   h[mm]: 200\n"
                            "\n"
                            "Profildicke [mm]: 10\n"
                            "\nIy = 2.7787e+07[mm^4]\n"
                            "Iz = 8.9867e+06[mm^4]\n"
                            "W um y = 2.7787e+05[mm^3]\n"
                            "W um z = 1.7973e+05[mm^3]\n"
                            "It = 1.9494e+07[mm^4]\n"
                            "Wt = 3.4200e+05[mm^3]\n" +
                            again + profile_menu);
}

TEST(EndToEndTriangle, Triangle) {
  PtySession k;
  open_family(k, "d", triangle_menu);
  ASSERT_TRUE(k.send_key("d"));
  ASSERT_TRUE(k.expect("Parametereingabe\nBreite b        [mm]: "));
  ASSERT_TRUE(k.send_line("30"));
  ASSERT_TRUE(k.expect("\nHoehe h         [mm]: "));
  ASSERT_TRUE(k.send_line("40"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("d"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + triangle_menu +
                            "Parametereingabe\n"
                            "Breite b        [mm]: 30\n"
                            "\n"
                            "Hoehe h         [mm]: 40\n"
                            "\n"
                            "\nIy = 5.3333e+04[mm^4]\n"
                            "Iz = 2.2500e+04[mm^4]\n"
                            "W um y = 2.0000e+03[mm^3]\n"
                            "W um z = 1.5000e+03\n"
                            "It = 1.7536e+04[mm^4]\n"
                            "Wt = 1.3500e+03[mm^3]\n" +
                            again + profile_menu);
}

// The trapezoid's e reads "%f, ": "5, 30" gives 5 to e and leaves 30 for
// the triangle's width that follows.
TEST(EndToEndTriangle, TrapezoidThenTriangleFromTheRestOfTheLine) {
  PtySession k;
  open_family(k, "d", triangle_menu);
  ASSERT_TRUE(k.send_key("t"));
  ASSERT_TRUE(k.expect("Parametereingabe\nBreite b1 [mm]: "));
  ASSERT_TRUE(k.send_line("60"));
  ASSERT_TRUE(k.expect("\nBreite b2 [mm]: "));
  ASSERT_TRUE(k.send_line("30"));
  ASSERT_TRUE(k.expect("\nHoehe h   [mm]: "));
  ASSERT_TRUE(k.send_line("40"));
  ASSERT_TRUE(k.expect("\nAbstand e [mm]: "));
  ASSERT_TRUE(k.send_line("5, 30"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("d"));
  ASSERT_TRUE(k.expect(triangle_menu));
  ASSERT_TRUE(k.send_key("d"));
  ASSERT_TRUE(k.expect("Breite b        [mm]: \nHoehe h         [mm]: "));
  ASSERT_TRUE(k.send_line("40"));
  ASSERT_TRUE(k.expect(again));
  ASSERT_TRUE(k.send_key("x"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("d"));
  ASSERT_TRUE(k.expect(triangle_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), title + profile_menu + triangle_menu +
                            "Parametereingabe\n"
                            "Breite b1 [mm]: 60\n"
                            "\n"
                            "Breite b2 [mm]: 30\n"
                            "\n"
                            "Hoehe h   [mm]: 40\n"
                            "\n"
                            "Abstand e [mm]: 5, 30\n"
                            "\nIy = 2.3111e+05[mm^4]\n"
                            "W um y = 1.0400e+04[mm^3]\n" +
                            again + profile_menu + triangle_menu +
                            "Parametereingabe\n"
                            "Breite b        [mm]: "
                            "\n"
                            "Hoehe h         [mm]: 40\n"
                            "\n"
                            "\nIy = 5.3333e+04[mm^4]\n"
                            "Iz = 2.2500e+04[mm^4]\n"
                            "W um y = 2.0000e+03[mm^3]\n"
                            "W um z = 1.5000e+03\n"
                            "It = 1.7536e+04[mm^4]\n"
                            "Wt = 1.3500e+03[mm^3]\n" +
                            again + profile_menu + triangle_menu);
}

TEST(EndToEndTriangle, TrapezoidDegenerate) {
  PtySession k;
  open_family(k, "d", triangle_menu);
  ASSERT_TRUE(k.send_key("t"));
  ASSERT_TRUE(k.expect("Breite b1 [mm]: "));
  ASSERT_TRUE(k.send_line("0"));
  ASSERT_TRUE(k.expect("\nBreite b2 [mm]: "));
  ASSERT_TRUE(k.send_line("0"));
  ASSERT_TRUE(k.expect("\nHoehe h   [mm]: "));
  ASSERT_TRUE(k.send_line("30"));
  ASSERT_TRUE(k.expect("\nAbstand e [mm]: "));
  ASSERT_TRUE(k.send_line("1"));
  ASSERT_TRUE(k.expect("\nIy = -nan[mm^4]\nW um y = -nan[mm^3]\n" + again));
  ASSERT_TRUE(k.send_key("q"));
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
}

}  // namespace
}  // namespace korvan::testing
