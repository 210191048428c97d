// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The character encoding of the terminal. The program's texts are ASCII but
// for the Latin-1 "ö" of two height prompts; a terminal whose locale uses
// UTF-8 gets that letter as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// True when the user's character type locale (LC_ALL, LC_CTYPE, LANG) uses
// UTF-8. Only the character type category is looked at; numbers never go
// through the C library, so no other category is set.
[[nodiscard]] bool locale_uses_utf8();

// The Latin-1 text in UTF-8.
[[nodiscard]] std::string latin1_to_utf8(std::string_view text);

}  // namespace korvan
