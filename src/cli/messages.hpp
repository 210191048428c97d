// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The messages of the command line: one line each on standard error,
// "korvan: " and what is wrong.
#pragma once

#include <string>
#include <string_view>

namespace korvan::cli {

// A text from outside (an argument, a field of a table) as a message shows
// it: at most 60 bytes of it, cut between characters, then "..."; valid
// UTF-8 as it is ("Träger.csv", a backslash too), but a control character
// (C0, DEL, C1) and a byte that is no part of valid UTF-8 as \xNN for each
// of its bytes, so that the message stays one line of valid UTF-8.
[[nodiscard]] std::string shown(std::string_view text);

// Why a value's text is not taken as a number: "longer than the 80
// characters a number may have" for a longer text, whatever it holds,
// otherwise "not a number".
[[nodiscard]] std::string number_refusal(std::string_view text);
// The same for a table's field, with a hint where its decimal mark is the
// other one: " (--decimal-comma reads a decimal comma)", or " (with
// --decimal-comma the decimal mark is a comma)".
[[nodiscard]] std::string field_number_refusal(std::string_view text, bool decimal_comma);

// Writes "korvan: MESSAGE\n" to standard error in one write; a failure to
// write it is ignored (there is nowhere left to report it).
void report(std::string_view message) noexcept;

}  // namespace korvan::cli
