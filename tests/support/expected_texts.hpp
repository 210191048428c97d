// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What korvan shows, written out independently of the program's sources so
// that a changed text in the program fails the tests.
#pragma once

#include <string>

namespace korvan::testing::texts {

// The tests compare shown text byte for byte, so blanks and line ends count here as much as the
// words.
inline const std::string title =
    "KORVAN fuer TI und PC\n\n i Info KORVAN\nF1 b Berechnung I und W\nF8 q Programm beenden\n";
inline const std::string profile_menu =
    "Welches Profil ?\nF1 r Kreis/Rohr\nF2 k Rechteck/Kastenprofil\nF3 d Dreieck/Trapez\n"
    "F4 c Sonderprofile/Biegung\nF5 s Sonderprofile/Torsion\nF8 q Beenden\n";
inline const std::string again = "Weiter mit bel. Taste...\n";
// Differs from the text above in its small w, the missing blank after "bel." and two dots for
// three, so neither can stand for the other.
inline const std::string info_continue = "weiter mit bel.Taste..\n";

// Ends with its own line end because expect_family_transcript joins menu and after_menu with
// nothing between them.
inline const std::string circle_menu = "F1 k  Kreis\nF2 r  Rohr\n   z  Zurueck\nF8 q  Beenden\n";
inline const std::string rectangle_menu =
    "F1 r  Rechteck\nF2 k  Kastenprofil\n   z  Zurueck\nF8 q  Beenden\n";
inline const std::string triangle_menu = "F1 d  Dreieck\nF2 t  Trapez\n   z  Zurueck\nF8 q  Beenden\n";
inline const std::string bending_menu =
    "F1 l  L-Profil\nF2 u  U-Profil\nF3 t  T-Profil\nF4 i  I-Profil\nF5 k  Kreuz-Profil\n"
    "   z  Zurueck\nF8 q  Beenden\n";
// The last two lines are spaced unlike those of the other submenus.
inline const std::string torsion_menu =
    "F1 l  L-Profil\nF2 u  U-Profil\nF3 t  T-Profil\nF4 i  I-Profil\nF5 p  IPB-Profil\n"
    "F6 k  Kreuz-Profil\nz    Zurueck\nF8 q Beenden\n";

}  // namespace korvan::testing::texts
