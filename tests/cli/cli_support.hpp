// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What the command-line tests compare korvan's output with: the dialogue's
// result lines for the same typed values, the library's typed functions,
// and strict readers of korvan's CSV and JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/shapes.hpp"

namespace korvan::testing {

// Whether this build (and so the korvan it tests) runs under
// AddressSanitizer, whose allocator, quarantine and shadow memory make a
// resident set that says little about korvan's own: the memory tests then
// leave it to the other builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address_sanitizer = true;
#else
inline constexpr bool address_sanitizer = false;
#endif
#else
inline constexpr bool address_sanitizer = false;
#endif

// The results of the shape from the library's typed functions (not from the
// table of shapes, which the command line uses), in the table's order.
std::vector<float> typed_results(const Shape& shape, std::span<const float> dimensions);

// The result lines the dialogue shows when these texts are typed at the
// shape's prompts (in the shape's order), without the empty line before
// them: what korvan SHAPE ... --format=text must show.
std::string dialogue_results(const Shape& shape, const std::vector<std::string>& typed);

// The fields of one CSV line (RFC 4180 quotes; no line end inside).
std::vector<std::string> csv_fields(std::string_view line, char delimiter = ',');
// The lines of a text, each without its "\n"; the text must end with "\n".
std::vector<std::string> text_lines(std::string_view text);

// The shortest text that reads back to the value (std::to_chars).
std::string shortest(float value);
// The bits of a float.
std::uint32_t bits(float value);

// A JSON text read by a strict parser (nlohmann::json, RFC 8259): every
// value in document order, named by its path ("results.IBy", "columns.id"),
// with numbers as written, strings decoded, and "null", "true", "false".
// Nothing when the text is no valid JSON.
struct JsonValue {
  std::string path;
  enum Kind { number, string, null, boolean, object, array } kind;
  std::string text;
};
std::optional<std::vector<JsonValue>> parse_json(const std::string& text);

// The value at the path, or nullptr.
const JsonValue* json_at(const std::vector<JsonValue>& values, std::string_view path);

// A number text of korvan's output read back to single precision the way
// any C++ program does (std::from_chars, round to nearest); "inf", "-inf",
// "nan" and "-nan" as those values. Nothing for anything else.
std::optional<float> read_back(std::string_view text);

}  // namespace korvan::testing
