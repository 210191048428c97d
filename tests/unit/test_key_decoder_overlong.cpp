// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// UTF-8 input that is no character: overlong forms of ASCII letters must not
// become menu letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.hpp"
#include "support/scripted_key_bytes.hpp"

namespace korvan {
namespace {

std::vector<int> decode_utf8(const std::string& bytes) { return testing::decode_keys(bytes, true); }

TEST(DecodeKeysUtf8Overlong, ThreeBytesForALetterAreOneUnknownKey) {
  // E0 81 B1 spells "q" in three bytes.
  EXPECT_EQ(decode_utf8("\xE0\x81\xB1"), (std::vector<int>{0, unknown_key}));
  EXPECT_EQ(decode_utf8("\xE0\x81\xB1q"), (std::vector<int>{0, unknown_key, 'q'}));
}

TEST(DecodeKeysUtf8Overlong, FourBytesForALetterAreOneUnknownKey) {
  EXPECT_EQ(decode_utf8("\xF0\x80\x81\xB1"), (std::vector<int>{0, unknown_key}));
}

TEST(DecodeKeysUtf8Overlong, ThreeBytesForALatin1CharacterAreOneUnknownKey) {
  // E0 83 B6 spells the Latin-1 "ö" in three bytes; C3 B6 is its real form.
  EXPECT_EQ(decode_utf8("\xE0\x83\xB6"), (std::vector<int>{0, unknown_key}));
  EXPECT_EQ(decode_utf8("\xC3\xB6"), (std::vector<int>{0xF6}));
}

}  // namespace
}  // namespace korvan
