// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The real korvan in a pseudo-terminal: the bending family (L, U, T, I and
// cross profiles), the torsion family, the "ö" of the height prompts by
// locale, and one tour through every calculation of the program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.hpp"
#include "support/e2e_steps.hpp"

namespace korvan::testing {
namespace {

using texts::again;
using texts::bending_menu;
using texts::circle_menu;
using texts::profile_menu;
using texts::rectangle_menu;
using texts::title;
using texts::torsion_menu;
using texts::triangle_menu;

// The "ö" as korvan writes it under LANG=C.
const std::string oe = "\xF6";

// The locale tests pass entries in two forms, "NAME=value" and a bare variable name such as
// "LC_ALL". Both go into the options unchanged.
PtyOptions with_environment(const std::vector<std::string>& environment) {
  PtyOptions options;
  options.environment = environment;
  return options;
}

// One calculation: family key and submenu, calculation key, each prompt with
// the line typed at it, and the result lines that follow the last answer.
struct Calculation {
  const char* name;
  const char* family_key;
  // Points at one of the shared menu texts and owns nothing, so the text has to outlive the case.
  // run_calculation dereferences it without a check.
  const std::string* submenu;
  const char* key;
  // Each pair is the prompt, then the line typed at it. A prompt's leading "\n" belongs to the
  // expected bytes: it follows the newline that ends the typed line before it and so makes a blank
  // line. Spacing after the colon differs between prompts and has to be kept exactly.
  std::vector<std::pair<std::string, std::string>> prompts;
  // Runs from the newline after the last answer up to the continue prompt, which run_calculation
  // appends itself and which must not be repeated here.
  std::string results;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Calculation. Without it a failing case would be printed as raw bytes.
void PrintTo(const Calculation& c, std::ostream* os) { *os << c.name; }

// Runs one calculation from the profile menu up to the continue prompt;
// returns the bytes this part of the session shows.
std::string run_calculation(PtySession& k, const Calculation& c) {
  // The session must already stand at the profile menu; that menu is not part of the returned
  // text, so callers add it themselves. The checks here are EXPECT, since ASSERT needs a function
  // returning void, so after a failure the remaining steps still run.
  std::string shown = *c.submenu;
  EXPECT_TRUE(k.send_key(c.family_key)) << c.name;
  EXPECT_TRUE(k.expect(*c.submenu)) << c.name;
  EXPECT_TRUE(k.send_key(c.key)) << c.name;
  for (const auto& [prompt, line] : c.prompts) {
    EXPECT_TRUE(k.expect(prompt)) << c.name << ": " << prompt;
    EXPECT_TRUE(k.send_line(line)) << c.name << ": " << prompt;
    // The expected text counts the typed line and its newline as shown, because the terminal's
    // echo is part of the session's output.
    shown += prompt + line + "\n";
  }
  // Results and continue prompt are expected as one string, so nothing may stand between them. The
  // prompt is left unanswered: the caller has to send a key before the session can go on.
  EXPECT_TRUE(k.expect(c.results + again)) << c.name;
  return shown + c.results + again;
}

// The torsion family's prompts for two or three walls, with the lines typed.
std::vector<std::pair<std::string, std::string>> wall_prompts(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> prompts;
  // Lines alternate between h and t, two to a wall, with the wall number from i / 2 + 1. For i = 3
  // that gives "\nParameter t2 [mm]: ". Four lines thus make two walls and six make three; an
  // empty list gives no prompts.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the first prompt carries the heading; the later ones start with the newline that
    // separates them from the line before.
    std::string prompt = i == 0 ? "Parametereingabe\nParameter " : "\nParameter ";
    prompt += i % 2 == 0 ? 'h' : 't';
    prompt += std::to_string(i / 2 + 1);
    prompt += " [mm]: ";
    prompts.emplace_back(prompt, lines[i]);
  }
  return prompts;
}

// Built once, on the first call, and shared by the single-session tests and the tour. A case added
// here therefore runs in both, and the tour's totals of 17 have to grow with it.
const std::vector<Calculation>& bending_and_torsion() {
  // The numbers can be checked by hand. L: areas 10 x 100 and 20 x 10 put the centroid at (1000*50
  // + 200*5) / 1200 = 42.5, which gives IBy = 1172500, and dividing by 42.5 and 57.5 gives 27588
  // and 20391. TorsionU: (80*6^3 + 100*12^3 + 80*6^3) / 3 = 69120, times 1.12 is 77414 for It;
  // divided by the thickest wall, 12, it is 6451.2 for Wt.
  static const std::vector<Calculation> calculations = {
      {"L", "c", &bending_menu, "l",
       {{"Breite Steg B [mm]: ", "10"},
        {"\nBreite b [mm]: ", "20"},
        {"\nGesamth" + oe + "he H [mm]: ", "100"},
        {"\nH" + oe + "he Quersteg h [mm]: ", "10"}},
       "\nIBy = 1.1725e+06[mm^4]\nWB1y = 2.7588e+04[mm^3]\nWB2y = 2.0391e+04[mm^3]\n"},
      {"U", "c", &bending_menu, "u",
       {{"Breite Steg B1 [mm]: ", "8"},
        {"\nBreite Steg B2 [mm]: ", "8"},
        {"\nBreite b [mm]: ", "84"},
        {"\nGesamth" + oe + "he H [mm]: ", "60"},
        {"\nH" + oe + "he Quersteg h [mm]: ", "6"}},
       "\nIBy = 5.3044e+05[mm^4]\nWB1y = 2.5619e+04[mm^3]\nWB2y = 1.3499e+04[mm^3]\n"},
      {"T", "c", &bending_menu, "t",
       {{"Breite Steg B [mm]:", "10"},
        {"\nBreite b1 [mm]: ", "45"},
        {"\nBreite b2 [mm]: ", "45"},
        {"\nGesamth" + oe + "he H [mm]:   ", "100"},
        {"\nH" + oe + "he Quersteg h [mm]:    ", "12"}},
       "\nIBy = 1.8515e+06[mm^4]\nWB1y = 6.8186e+04[mm^3]\nWB2y = 2.5417e+04[mm^3]\n"},
      {"I", "c", &bending_menu, "i",
       {{"\nHoehe Steg h2 [mm]: ", "180"},
        {"\nDicke Steg t2 [mm]: ", "6"},
        {"\nBreite Gurt h1;3 [mm]: ", "100"},
        {"\nDicke Gurte t1;3 [mm]: ", "10"}},
       "\nIBy = 2.0983e+07[mm^4]\nIBz = 1.6699e+06[mm^4]\nWBy = 2.0983e+05[mm^3]\n"
       "WBz = 3.3398e+04[mm^3]\n"},
      {"Cross", "c", &bending_menu, "k",
       {{"\nHoehe  Steg H [mm]: ", "100"},
        {"\nDicke Steg B [mm]: ", "10"},
        {"\nHoehe Steg h1 [mm]: ", "10"},
        {"\nBreite Steg b1 [mm]: ", "45"}},
       "\nIBy = 8.4083e+05[mm^4]\nIBz = 8.4083e+05[mm^4]\nWBy = 1.6817e+04[mm^3]\n"
       "WBz = 1.6817e+04[mm^3]\n"},
      {"TorsionL", "s", &torsion_menu, "l", wall_prompts({"100", "10", "90", "8"}),
       "\nIt =  4.8206e+04[mm^4]\ntmax = 1.0000e+01[mm]\nWt =  4.8206e+03[mm^3]\n"},
      {"TorsionU", "s", &torsion_menu, "u", wall_prompts({"80", "6", "100", "12", "80", "6"}),
       "\nIt =  7.7414e+04[mm^4]\ntmax = 1.2000e+01[mm]\nWt =  6.4512e+03[mm^3]\n"},
      {"TorsionT", "s", &torsion_menu, "t", wall_prompts({"100", "10", "90", "8"}),
       "\nIt =  5.4537e+04[mm^4]\ntmax = 1.0000e+01[mm]\nWt =  5.4537e+03[mm^3]\n"},
      {"TorsionI", "s", &torsion_menu, "i", wall_prompts({"200", "15", "300", "10", "200", "15"}),
       "\nIt =  7.2050e+05[mm^4]\ntmax = 1.5000e+01[mm]\nWt =  4.8033e+04[mm^3]\n"},
      {"TorsionIPB", "s", &torsion_menu, "p", wall_prompts({"100", "10", "90", "8", "50", "4"}),
       "\nIt =  6.4190e+04[mm^4]\ntmax = 1.0000e+01[mm]\nWt =  6.4190e+03[mm^3]\n"},
      {"TorsionCross", "s", &torsion_menu, "k", wall_prompts({"100", "10", "90", "8"}),
       "\nIt =  5.6971e+04[mm^4]\ntmax = 1.0000e+01[mm]\nWt =  5.6971e+03[mm^3]\n"},
  };
  return calculations;
}

// ---------------------------------------------------------------------------
// One calculation per session, byte for byte.

class EndToEndBendingTorsion : public ::testing::TestWithParam<Calculation> {};

TEST_P(EndToEndBendingTorsion, OneCalculationByteForByte) {
  const Calculation& c = GetParam();
  PtySession k;
  ASSERT_TRUE(run_steps(k, to_profile_menu()));
  const std::string shown = run_calculation(k, c);
  // The key "x" answers the continue prompt and brings back the profile menu; only there does "q"
  // end the program.
  ASSERT_TRUE(run_steps(k, {key("x"), shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  // The profile menu stands twice, before the calculation and after it. The comparison covers the
  // whole output, so a stray byte anywhere fails the case.
  EXPECT_EQ(k.output(), title + profile_menu + shown + profile_menu);
}

// GoogleTest needs the generated names to be unique within the suite and free of spaces and
// punctuation, which is why the cases are called "TorsionIPB" or "Cross".
INSTANTIATE_TEST_SUITE_P(Profiles, EndToEndBendingTorsion,
                         ::testing::ValuesIn(bending_and_torsion()),
                         CaseName());

// ---------------------------------------------------------------------------
// Submenu keys that run nothing.

struct SubmenuKey {
  const char* name;
  const char* family_key;
  const std::string* submenu;
  std::string key;       // as the terminal sends it
  bool continue_prompt;  // false: "z", straight back to the profile menu
  bool two_codes;        // the key's second code answers the continue prompt
};

void PrintTo(const SubmenuKey& c, std::ostream* os) { *os << c.name; }

class EndToEndSubmenuKey : public ::testing::TestWithParam<SubmenuKey> {};

// The expected output is built along the same branches as the session: title, profile menu and
// submenu, then the continue prompt where there is one, then the profile menu again. No
// calculation prompt may appear in between.
TEST_P(EndToEndSubmenuKey, RunsNothing) {
  const SubmenuKey& c = GetParam();
  PtySession k;
  ASSERT_TRUE(open_family(k, c.family_key, *c.submenu));
  ASSERT_TRUE(k.send_key(c.key));
  std::string expected = title + profile_menu + *c.submenu;
  if (c.continue_prompt) {
    ASSERT_TRUE(k.expect(again));
    // With a two-code key the second code has already answered the prompt. A "q" sent here as well
    // would reach the profile menu and end the program before the test's own "q".
    if (!c.two_codes) {
      ASSERT_TRUE(k.send_key("q"));  // only leads back
    }
    expected += again;
  }
  ASSERT_TRUE(k.expect(profile_menu));
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  EXPECT_EQ(k.output(), expected + profile_menu);
}

// The letters are chosen close to valid ones: "l" and "t" run calculations but "L" and "T" do not,
// and "p" is a calculation of the torsion submenu but not of the bending one.
INSTANTIATE_TEST_SUITE_P(
    Keys, EndToEndSubmenuKey,
    ::testing::Values(
        SubmenuKey{"BendingBack", "c", &bending_menu, "z", false, false},
        SubmenuKey{"BendingUpperCase", "c", &bending_menu, "L", true, false},
        SubmenuKey{"BendingOtherLetter", "c", &bending_menu, "p", true, false},
        SubmenuKey{"BendingFunctionKey", "c", &bending_menu, std::string(keys::f5), true, true},
        SubmenuKey{"BendingCursorKey", "c", &bending_menu, std::string(keys::up), true, true},
        SubmenuKey{"TorsionBack", "s", &torsion_menu, "z", false, false},
        SubmenuKey{"TorsionUpperCase", "s", &torsion_menu, "T", true, false},
        SubmenuKey{"TorsionOtherLetter", "s", &torsion_menu, "x", true, false},
        SubmenuKey{"TorsionFunctionKey", "s", &torsion_menu, std::string(keys::f1), true, true}),
    CaseName());

TEST(EndToEndBendingTorsionQuit, QAtEitherSubmenuEndsTheProgram) {
  // Each family needs a session of its own, because the "q" at its submenu ends the program.
  for (const char* family : {"c", "s"}) {
    SCOPED_TRACE(family);
    PtySession k;
    ASSERT_TRUE(run_steps(k, to_profile_menu()));
    ASSERT_TRUE(run_steps(k, {key(family), shows("Beenden\n"), key("q")}));
    expect_clean_exit(k);
    // The output stops at the submenu, with no second profile menu. That sets this "q" apart from
    // one typed at the continue prompt, which only leads back.
    EXPECT_EQ(k.output(),
              title + profile_menu + (family[0] == 'c' ? bending_menu : torsion_menu));
  }
}

// ---------------------------------------------------------------------------
// The "ö" of the height prompts: Latin-1 unless the character type locale
// uses UTF-8. The numbers are read and shown the same either way.

struct LocaleCase {
  const char* name;
  std::vector<std::string> environment;
  // The bytes expected for the letter: one in Latin-1 (F6), two in UTF-8 (C3 B6).
  std::string oe;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class EndToEndUmlaut : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(EndToEndUmlaut, HeightPromptsOfTheTProfile) {
  const LocaleCase& c = GetParam();
  PtySession k(with_environment(c.environment));
  ASSERT_TRUE(open_family(k, "c", bending_menu));
  // The dimensions are those of the T case above, but two are spelled differently: "10.0" for 10
  // and "4.5e1" for 45. The results must come out the same. The steps wait only for the continue
  // prompt; the result lines are checked by the comparison of the whole output.
  ASSERT_TRUE(run_steps(k, {key("t"), shows("Breite Steg B [mm]:"), line("10.0"), shows("\nBreite b1 [mm]: "),
                            line("45"), shows("\nBreite b2 [mm]: "), line("4.5e1"),
                            shows("\nGesamth" + c.oe + "he H [mm]:   "), line("100"),
                            shows("\nH" + c.oe + "he Quersteg h [mm]:    "), line("12"), shows(again),
                            key("x"), shows(profile_menu), key("q")}));
  expect_clean_exit(k);
  // The echo keeps each number as it was typed, so "10.0" and "4.5e1" appear here and not their
  // plain values.
  EXPECT_EQ(k.output(), title + profile_menu + bending_menu +
                            "Breite Steg B [mm]:10.0\n"
                            "\nBreite b1 [mm]: 45\n"
                            "\nBreite b2 [mm]: 4.5e1\n"
                            "\nGesamth" + c.oe + "he H [mm]:   100\n"
                            "\nH" + c.oe + "he Quersteg h [mm]:    12\n"
                            "\nIBy = 1.8515e+06[mm^4]\n"
                            "WB1y = 6.8186e+04[mm^3]\n"
                            "WB2y = 2.5417e+04[mm^3]\n" +
                            again + profile_menu);
}

// Together the cases fix the precedence LC_ALL, then LC_CTYPE, then LANG: each of the first two is
// set against a lower one that names the other encoding.
INSTANTIATE_TEST_SUITE_P(
    Locales, EndToEndUmlaut,
    ::testing::Values(LocaleCase{"LangC", {"LANG=C"}, "\xF6"},
                      LocaleCase{"NoLocaleAtAll", {"LANG", "LC_ALL", "LC_CTYPE"}, "\xF6"},
                      LocaleCase{"LcAllUtf8", {"LC_ALL=C.UTF-8"}, "\xC3\xB6"},
                      LocaleCase{"LangUtf8", {"LANG=C.UTF-8", "LC_ALL"}, "\xC3\xB6"},
                      LocaleCase{"LcCtypeUtf8", {"LANG=C", "LC_CTYPE=C.UTF-8"}, "\xC3\xB6"},
                      // LC_ALL overrides the others.
                      LocaleCase{"LcAllCOverLangUtf8", {"LANG=C.UTF-8", "LC_ALL=C"}, "\xF6"},
                      LocaleCase{"LcAllUtf8OverLcCtypeC", {"LC_CTYPE=C", "LC_ALL=C.UTF-8"},
                                 "\xC3\xB6"}),
    CaseName());

TEST(EndToEndUmlautOnly, NoOtherByteOutsideAsciiUnderEitherEncoding) {
  // These names serve only as trace text, so "UTF-8" may contain a hyphen, which a parameterised
  // test's name could not.
  for (const LocaleCase& c : {LocaleCase{"C", {"LANG=C"}, "\xF6"},
                              LocaleCase{"UTF-8", {"LC_ALL=C.UTF-8"}, "\xC3\xB6"}}) {
    SCOPED_TRACE(c.name);
    PtySession k(with_environment(c.environment));
    ASSERT_TRUE(open_family(k, "c", bending_menu));
    // All five dimensions of the U case go in at its first prompt, so the next thing awaited is
    // the continue prompt. The checks below show that the height prompts are still written and
    // that the numbers are read in order.
    ASSERT_TRUE(run_steps(k, {key("u"), shows("Breite Steg B1 [mm]: "), line("8 8 84 60 6"), shows(again),
                              key("x"), shows(profile_menu), key("q")}));
    expect_clean_exit(k);
    std::string rest;
    for (const char ch : k.output()) {
      // Where char is signed, the byte F6 is -10 and would never compare as 0x80 or more; the cast
      // makes the test work on every platform.
      if (static_cast<unsigned char>(ch) >= 0x80) rest += ch;
    }
    EXPECT_EQ(rest, c.oe + c.oe);  // one "ö" in each of the two height prompts
    // The bytes collected above show which letters were sent but not where, so one height prompt
    // is also looked up in full.
    EXPECT_NE(k.output().find("\nGesamth" + c.oe + "he H [mm]: "), std::string::npos);
    EXPECT_NE(k.output().find("WB2y = 1.3499e+04[mm^3]\n"), std::string::npos);
  }
}

// ---------------------------------------------------------------------------
// A tour: one session, every family, every calculation once.

TEST(EndToEndTour, EveryCalculationOnceInOneSession) {
  // The other families' calculations: their prompts and the first and last
  // result labels; their numbers are checked by their own tests.
  struct Other {
    const char* family_key;
    const std::string* submenu;
    const char* key;
    std::vector<std::pair<std::string, std::string>> prompts;
    // Labels only, without numbers. The tour expects this one first, then last_result, then the
    // continue prompt.
    std::string first_result;
    std::string last_result;
  };
  const std::vector<Other> others = {
      {"r", &circle_menu, "k", {{"Parametereingabe\nDurchmesser d [mm]: ", "10"}}, "\nIBy = ",
       "\nWt = "},
      {"r", &circle_menu, "r",
       {{"Parametereingabe\nDurchmesser D   [mm]: ", "20"}, {"\nDurchmesser d [mm]: ", "10"}},
       "\nIBy = ", "\nWt = "},
      {"k", &rectangle_menu, "r",
       {{"Parametereingabe\nBreite b      [mm]: ", "10"}, {"\nHoehe h       [mm]: ", "20"}},
       "\nIBy = ", "\nWt = "},
      {"k", &rectangle_menu, "k",
       {{"Parametereingabe\nBreite   b[mm]: ", "100"},
        {"\nHoehe   h[mm]: ", "200"},
        {"\nProfildicke [mm]: ", "10"}},
       "\nIy = ", "\nWt = "},
      {"d", &triangle_menu, "d",
       {{"Parametereingabe\nBreite b        [mm]: ", "30"}, {"\nHoehe h         [mm]: ", "40"}},
       "\nIy = ", "\nWt = "},
      {"d", &triangle_menu, "t",
       {{"Parametereingabe\nBreite b1 [mm]: ", "60"},
        {"\nBreite b2 [mm]: ", "30"},
        {"\nHoehe h   [mm]: ", "40"},
        {"\nAbstand e [mm]: ", "5"}},
       "\nIy = ", "\nW um y = "},
  };

  PtySession k;
  ASSERT_TRUE(run_steps(k, to_profile_menu()));
  int calculations = 0;
  for (const Other& o : others) {
    SCOPED_TRACE(std::string(o.family_key) + " " + o.key);
    std::vector<Step> steps = {key(o.family_key), shows(*o.submenu), key(o.key)};
    for (const auto& [prompt, typed] : o.prompts) {
      steps.push_back(shows(prompt));
      steps.push_back(line(typed));
    }
    for (const std::string* text : {&o.first_result, &o.last_result, &again}) steps.push_back(shows(*text));
    steps.push_back(key(" "));
    steps.push_back(shows(profile_menu));
    // Stops the tour at the first failure, since each calculation starts from the profile menu
    // that the one before it led back to.
    ASSERT_TRUE(run_steps(k, steps));
    ++calculations;
  }
  // Collects the expected bytes of this part of the session. run_calculation returns text only up
  // to the continue prompt, so the profile menu that follows is added after each call.
  std::string own;
  for (const Calculation& c : bending_and_torsion()) {
    SCOPED_TRACE(c.name);
    own += run_calculation(k, c);
    ASSERT_TRUE(run_steps(k, {key("x"), shows(profile_menu)}));
    own += profile_menu;
    ++calculations;
  }
  ASSERT_TRUE(k.send_key("q"));
  expect_clean_exit(k);
  // Six calculations of the other families and eleven from bending_and_torsion().
  EXPECT_EQ(calculations, 17);

  // The bending and torsion part of the session, byte for byte.
  const std::string& out = k.output();
  // The first bending menu marks where the collected text begins. This holds because the families
  // before it show other submenus and the shared list starts with a bending case; putting a
  // torsion case first would break it.
  const std::size_t start = out.find(bending_menu);
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(out.substr(start), own);
  // Every calculation ended in the continue prompt, and nothing followed the
  // last profile menu.
  std::size_t prompts = 0;
  for (std::size_t at = out.find(again); at != std::string::npos; at = out.find(again, at + 1)) {
    ++prompts;
  }
  // Counted in the output itself, independently of the loop counter: a calculation that showed the
  // continue prompt twice, or not at all, would change the number.
  EXPECT_EQ(prompts, 17U);
  EXPECT_EQ(out.substr(0, title.size() + profile_menu.size()), title + profile_menu);
}

}  // namespace
}  // namespace korvan::testing
