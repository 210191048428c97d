// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.hpp"
#include "support/scripted_key_bytes.hpp"

namespace korvan {
namespace {

using testing::ScriptedKeyBytes;
using testing::decode_keys;

// The bytes a terminal sends and the codes read_key gives for them. A key that is no character
// gives two codes, 0 and then its number, so F1 is 0, 59. A '|' in the bytes gives no code but
// ends a sequence: Esc, '|', q are two keys, while Esc directly before q is one.
struct KeyCase {
  const char* name;
  // A hex escape in a literal takes in every hex digit that follows, so a byte before a digit or
  // one of the letters a to f needs the literal split in two.
  std::string bytes;
  std::vector<int> keys;
};

class DecodeKeys : public ::testing::TestWithParam<KeyCase> {};

// The whole list is compared, so a code too many fails as well as a missing one.
TEST_P(DecodeKeys, GivesTheCodes) { EXPECT_EQ(decode_keys(GetParam().bytes), GetParam().keys); }

std::string name_of(const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

// Control characters come through as their own numbers, Ctrl-S as 19 and Ctrl-Q as 17. The byte F6
// must give 246 and not a negative number, as it would from a signed char.
INSTANTIATE_TEST_SUITE_P(Characters, DecodeKeys, ::testing::Values(
    KeyCase{"Letters", "bq", {'b', 'q'}},
    KeyCase{"CtrlC", "\x03", {3}},
    KeyCase{"CtrlSCtrlQ", "\x13\x11", {19, 17}},
    KeyCase{"Enter", "\r", {13}},
    KeyCase{"Latin1Byte", "\xF6", {0xF6}},
    KeyCase{"LoneEsc", "\x1b|q", {27, 'q'}},
    KeyCase{"EscAtEnd", "\x1b", {27}},
    KeyCase{"EscEsc", "\x1b\x1b|", {27, 27}}), name_of);

// Terminals differ in what they send for F1 to F5, and all forms end in 59 to 63. F11 and F12 do
// not follow on from F10 at 68 but are 133 and 134. A modifier such as ";2" or ";5" is dropped.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, DecodeKeys, ::testing::Values(
    KeyCase{"XtermF1toF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 59, 0, 60, 0, 61, 0, 62}},
    KeyCase{"Vt220F1toF5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
            {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    KeyCase{"F6toF12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
            {0, 64, 0, 65, 0, 66, 0, 67, 0, 68, 0, 133, 0, 134}},
    KeyCase{"LinuxConsoleF1toF5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
            {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    KeyCase{"ShiftF1Xterm", "\x1b[1;2P", {0, 59}},
    KeyCase{"CtrlF5", "\x1b[15;5~", {0, 63}}), name_of);

// Up, down, right and left are 72, 80, 77 and 75 in both cursor modes, and the four pairs of Home
// and End sequences all give 71 and 79.
INSTANTIATE_TEST_SUITE_P(CursorAndEditing, DecodeKeys, ::testing::Values(
    KeyCase{"Arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
    KeyCase{"ApplicationArrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {0, 72, 0, 80, 0, 77, 0, 75}},
    KeyCase{"CtrlUp", "\x1b[1;5A", {0, 72}},
    KeyCase{"HomeEndForms", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
            {0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79}},
    KeyCase{"InsDelPages", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, 82, 0, 83, 0, 73, 0, 81}}), name_of);

// Unknown or broken sequences are consumed whole and never give a letter.
INSTANTIATE_TEST_SUITE_P(Unknown, DecodeKeys, ::testing::Values(
    KeyCase{"UnknownTilde", "\x1b[99~q", {0, unknown_key, 'q'}},
    KeyCase{"UnknownFinalLetter", "\x1b[2;3;4zq", {0, unknown_key, 'q'}},
    KeyCase{"FinalIsALetter", "\x1b[q", {0, unknown_key}},
    KeyCase{"LongParameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20q",
            {0, unknown_key}},
    KeyCase{"AltLetter", "\x1bq", {0, unknown_key}},
    KeyCase{"CutShort", "\x1b[1;|q", {0, unknown_key, 'q'}},
    KeyCase{"ControlInside", "\x1b[1\x03q", {0, unknown_key, 3, 'q'}},
    KeyCase{"Ss3Unknown", "\x1bOz", {0, unknown_key}},
    KeyCase{"LinuxConsoleUnknown", "\x1b[[Z", {0, unknown_key}},
    KeyCase{"EscBracketAtEnd", "\x1b[", {0, unknown_key}}), name_of);

// C3 B6 joins to (3 << 6) | 0x36 = 0xF6, which fits into one code; characters above FF become the
// unknown key. The q after each shows that no byte of the character is left over.
TEST(DecodeKeysUtf8, ACharacterOfSeveralBytesIsOneKey) {
  EXPECT_EQ(decode_keys("\xC3\xB6q", true), (std::vector<int>{0xF6, 'q'}));
  EXPECT_EQ(decode_keys("\xE2\x82\xACq", true), (std::vector<int>{0, unknown_key, 'q'}));
  EXPECT_EQ(decode_keys("\xF0\x9F\x98\x80q", true), (std::vector<int>{0, unknown_key, 'q'}));
  // A broken character: the byte that does not continue it is the next key.
  EXPECT_EQ(decode_keys("\xC3q", true), (std::vector<int>{0, unknown_key, 'q'}));
  // Alt with a character of several bytes.
  EXPECT_EQ(decode_keys("\x1b\xC3\xB6q", true), (std::vector<int>{0, unknown_key, 'q'}));
  // Without UTF-8 every byte is a key of its own.
  EXPECT_EQ(decode_keys("\xC3\xB6", false), (std::vector<int>{0xC3, 0xB6}));
}

// One sequence gives two codes, so the decoder holds the second until the next call.
TEST(DecodeKeysPending, TheSecondCodeComesWithoutReading) {
  ScriptedKeyBytes source = ScriptedKeyBytes::from("\x1b[A");
  KeyDecoder decoder(false);
  EXPECT_EQ(decoder.read_key(source), 0);
  EXPECT_TRUE(decoder.has_pending_code());
  // The count of calls must stay the same over the second read_key; otherwise a program could wait
  // for input although a code is ready.
  const std::size_t calls = source.calls();
  EXPECT_EQ(decoder.read_key(source), 72);
  EXPECT_EQ(source.calls(), calls);
  EXPECT_FALSE(decoder.has_pending_code());
}

// Three of the four bytes belong to the arrow key; the b must still be in the source for whoever
// reads next.
TEST(DecodeKeysPending, NothingBeyondTheSequenceIsRead) {
  ScriptedKeyBytes source = ScriptedKeyBytes::from("\x1b[Ab");
  KeyDecoder decoder(false);
  EXPECT_EQ(decoder.read_key(source), 0);
  EXPECT_EQ(source.consumed(), 3U);
}

}  // namespace
}  // namespace korvan
