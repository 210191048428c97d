// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The command line's options, one table: each option's names, its argument
// and its help. The usage text (--help) is written from it, the argument
// reader knows the options by it, and the bash completion's list of options
// is held to it by a test (through --help).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace korvan::cli {

enum class OptionArgument {
  none,      // a flag: --quiet
  required,  // --format=FORMAT or --format FORMAT
  optional,  // --batch [FILE]: the next argument where it is one
};

struct OptionInfo {
  std::string_view name;          // "--format"
  char short_name;                // 'f', or 0 for none
  OptionArgument argument;
  std::string_view argument_name; // "FORMAT"; empty for a flag
  // The help, its lines after the first indented to the help's column.
  std::string_view help;
};

// Every option, in the order --help lists them.
[[nodiscard]] std::span<const OptionInfo> options() noexcept;

// The option of this long name ("--format") or short letter, or none.
[[nodiscard]] const OptionInfo* find_option(std::string_view name) noexcept;
[[nodiscard]] const OptionInfo* find_short_option(char letter) noexcept;

// The lines of --help's "Options:", one option each (and the lines of its
// help after the first):
//   "  -f, --format=FORMAT  text (the default), ..."
[[nodiscard]] std::string options_help();

}  // namespace korvan::cli
