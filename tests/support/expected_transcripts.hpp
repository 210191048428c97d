// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What korvan shows after a family's submenu for the worked examples that the
// in-process and the end-to-end tests both run: the prompts with the echo of
// the typed lines, and the result lines. Written out independently of the
// program's sources.
#pragma once

#include <string>

namespace korvan::testing::transcripts {

// Rectangle 10 x 20.
inline const std::string rectangle_10_20 =
    "Parametereingabe\n"
    "Breite b      [mm]: 10\n"
    "\nHoehe h       [mm]: 20\n"
    "\nIBy = 6.6667e+03[mm^4]\n"
    "IBz = 1.6667e+03[mm^4]\n"
    "WBy = 6.6667e+02[mm^3]\n"
    "WBz = 3.3333e+02[mm^3]\n"
    "\nIt = 4.5736e+03[mm^4]\n"
    "Wt = 4.9176e+02[mm^3]\n";

// Rectangle whose width 7 is left over from the line before; 20 typed.
inline const std::string rectangle_rest_7_20 =
    "Parametereingabe\n"
    "Breite b      [mm]: "
    "\nHoehe h       [mm]: 20\n"
    "\nIBy = 4.6667e+03[mm^4]\n"
    "IBz = 5.7167e+02[mm^4]\n"
    "WBy = 4.6667e+02[mm^3]\n"
    "WBz = 1.6333e+02[mm^3]\n"
    "\nIt = 1.7824e+03[mm^4]\n"
    "Wt = 2.5935e+02[mm^3]\n";

// Box 100 x 200, wall 10.
inline const std::string box_100_200_10 =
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
    "Wt = 3.4200e+05[mm^3]\n";

// Box 100 x 200 with the wall "12," that waits past a blank line for the 7
// (which stays for the next prompt).
inline const std::string box_comma_12 =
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
    "Wt = 3.9706e+05[mm^3]\n";

// The result lines of the triangle 30 x 40.
inline const std::string triangle_30_40_results =
    "\nIy = 5.3333e+04[mm^4]\n"
    "Iz = 2.2500e+04[mm^4]\n"
    "W um y = 2.0000e+03[mm^3]\n"
    "W um z = 1.5000e+03\n"
    "It = 1.7536e+04[mm^4]\n"
    "Wt = 1.3500e+03[mm^3]\n";

// Triangle 30 x 40.
inline const std::string triangle_30_40 =
    "Parametereingabe\n"
    "Breite b        [mm]: 30\n"
    "\n"
    "Hoehe h         [mm]: 40\n"
    "\n" +
    triangle_30_40_results;

// Triangle whose width 30 is left over from the line before; 40 typed.
inline const std::string triangle_rest_30_40 =
    "Parametereingabe\n"
    "Breite b        [mm]: "
    "\n"
    "Hoehe h         [mm]: 40\n"
    "\n" +
    triangle_30_40_results;

// Trapezoid 60, 30, 40 with e typed as "5, 30": the 30 stays for the next
// prompt.
inline const std::string trapezoid_rest_30 =
    "Parametereingabe\n"
    "Breite b1 [mm]: 60\n"
    "\n"
    "Breite b2 [mm]: 30\n"
    "\n"
    "Hoehe h   [mm]: 40\n"
    "\n"
    "Abstand e [mm]: 5, 30\n"
    "\nIy = 2.3111e+05[mm^4]\n"
    "W um y = 1.0400e+04[mm^3]\n";

}  // namespace korvan::testing::transcripts
