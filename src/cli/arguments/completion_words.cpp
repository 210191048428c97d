// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Writes the bash completion from its template at build time, with the
// options of the table put in: @KORVAN_OPTIONS@ becomes every option as the
// completion offers it ("--format=" for one with a value after "=",
// "--batch" for one whose value may follow, "-f" for a short one), and
// @KORVAN_OPTIONS_WITH_VALUE@ the case pattern of the long options whose
// value may be the next word ("--format | --delimiter | ...").
// Usage: korvan_completion_words TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/arguments/options.hpp"

namespace {

using korvan::cli::OptionArgument;
using korvan::cli::OptionInfo;

std::string offered_options() {
  std::string words;
  std::string short_words;
  for (const OptionInfo& o : korvan::cli::options()) {
    if (!words.empty()) words += ' ';
    words += o.name;
    if (o.argument == OptionArgument::required) words += '=';
    if (o.short_name != 0) {
      short_words += " -";
      short_words += o.short_name;
    }
  }
  return words + short_words;
}

std::string options_with_value() {
  std::string pattern;
  for (const OptionInfo& o : korvan::cli::options()) {
    if (o.argument != OptionArgument::required) continue;
    if (!pattern.empty()) pattern += " | ";
    pattern += o.name;
  }
  return pattern;
}

bool replace(std::string& text, std::string_view placeholder, const std::string& with) {
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return false;
  text.replace(at, placeholder.size(), with);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    (void)std::fputs("usage: korvan_completion_words TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) {
    (void)std::fprintf(stderr, "korvan_completion_words: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!replace(text, "@KORVAN_OPTIONS@", offered_options()) ||
      !replace(text, "@KORVAN_OPTIONS_WITH_VALUE@", options_with_value())) {
    (void)std::fprintf(stderr, "korvan_completion_words: %s lacks a placeholder\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    (void)std::fprintf(stderr, "korvan_completion_words: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
