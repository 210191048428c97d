// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table number text by its plain definition, the reference for
// cli/float_text.hpp: std::to_chars of the float; for a normal value, the
// text read back by korvan's number rule and, where that gives another float,
// nine significant digits instead.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

#include "korvan/number_text.hpp"

namespace korvan::testing {

inline char* plain_number_text(char* first, char* last, float value) {
  char* end = std::to_chars(first, last, value).ptr;
  if (std::isnormal(value)) {
    const std::string_view text(first, static_cast<std::size_t>(end - first));
    if (to_single_half_away(number_text_value(text)) != value) {
      end = std::to_chars(first, last, value, std::chars_format::general, 9).ptr;
    }
  }
  return end;
}

}  // namespace korvan::testing
