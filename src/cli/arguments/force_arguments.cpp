// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/arguments/force_arguments.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <tuple>

#include "cli/messages.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// The keys come in the order of force_infos(), so the list in the messages follows that table by
// itself.
std::string force_list() {
  std::string text;
  for (const ForceInfo& f : force_infos()) {
    if (!text.empty()) text += ", ";
    text += f.key;
  }
  return text;
}

// What a number of these values looks like, for the message of one that is
// none.
std::string number_hint(std::string_view text, bool decimal_comma) {
  // Length is tested first, as in parse_value, so an overlong text is refused for its length
  // whatever characters it holds.
  if (text.size() > max_number_text) return number_refusal(text);
  if (decimal_comma) return "not a number (with --decimal-comma digits with an optional comma and exponent, such as -12,5 or 1e3)";
  return "not a number (digits with an optional point and exponent, such as -12.5 or 1e3)";
}

}  // namespace

// Works on a copy because a decimal comma has to become a point before the number rule sees it:
// "-12,5" is checked and read as "-12.5".
std::optional<double> parse_value(std::string_view text, bool decimal_comma) {
  // This bound also keeps the copy loop inside the fixed buffer, so it must stay ahead of it.
  if (text.size() > max_number_text) return std::nullopt;
  std::array<char, max_number_text> copy{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Without this refusal "12.5" would pass beside "12,5" when the comma is the decimal mark.
    if (decimal_comma && c == '.') return std::nullopt;
    copy[i] = decimal_comma && c == ',' ? '.' : c;
  }
  const std::string_view digits(copy.data(), text.size());
  // Only whether the text parses counts here; the value is read again below, as a double.
  if (!parse_dimension(digits)) return std::nullopt;
  return number_text_value(digits);
}

// Reads the pairs from left to right and stops at the first fault. Forces read before it stay in
// the result, so error must be looked at first.
ForcesText parse_forces(std::string_view text, bool decimal_comma) {
  ForcesText result;
  const std::string whole = "--forces=" + shown(text);
  const char separator = list_separator(decimal_comma);
  const std::span<const ForceInfo> infos = force_infos();
  std::array<bool, 6>& given = result.given;
  if (text.empty()) {
    result.error = whole + ": no force given; the forces: " + force_list() + " as KEY=VALUE, such as N=1e5" +
                   separator + "M_y=2e7";
    return result;
  }
  std::size_t start = 0;
  // A trailing or doubled separator gives an empty pair, which is refused for want of '='.
  while (true) {
    const std::size_t end = text.find(separator, start);
    const std::string_view pair = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
      result.error = whole + ": \"" + shown(pair) + "\" is no KEY=VALUE; the forces: " + force_list();
      // Catches a decimal comma typed without the option: "N=12,5" splits into "N=12" and "5", and
      // the lone "5" brings the hint.
      if (!decimal_comma && !pair.empty() && pair.find_first_not_of("0123456789eE+-") == std::string_view::npos) {
        result.error += " (with --decimal-comma the pairs are separated by ';')";
      }
      return result;
    }
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    // k indexes both infos and given, so force_infos() may not hold more entries than given has.
    std::size_t k = 0;
    while (k < infos.size() && infos[k].key != key) ++k;
    if (k == infos.size()) {
      result.error = whole + ": no force \"" + shown(key) + "\"; the forces: " + force_list();
      return result;
    }
    // Tested before the value is read, so a repeated key is reported even if its second value is
    // malformed.
    if (given[k]) {
      result.error = whole + ": " + std::string(key) + " is given twice";
      return result;
    }
    given[k] = true;
    const std::optional<double> v = parse_value(value, decimal_comma);
    if (!v) {
      result.error = whole + ": " + std::string(key) + "=" + shown(value) + ": " +
                     (value.empty() ? std::string("no value") : number_hint(value, decimal_comma));
      return result;
    }
    result.forces.*infos[k].value = *v;
    // The last pair must leave here: npos + 1 wraps to 0 and the text would be read again from its
    // start.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

PointText parse_point(std::string_view text, bool decimal_comma) {
  PointText result;
  const char separator = list_separator(decimal_comma);
  const std::size_t split = text.find(separator);
  const std::string whole = "--at=" + shown(text);
  // Exactly one separator is accepted; "12,5,30" is refused unless the comma is the decimal mark.
  if (split == std::string_view::npos || text.find(separator, split + 1) != std::string_view::npos) {
    result.error = whole + ": a point is Y" + separator + "Z, in mm from the lower left corner of the bounding box";
    return result;
  }
  const std::string_view y = text.substr(0, split), z = text.substr(split + 1);
  // Each tuple carries a pointer to its coordinate, so one body serves both. Y is read first and
  // is the one reported when both are bad.
  for (const auto& [name, part, value] : {std::tuple{"Y", y, &result.point.y}, std::tuple{"Z", z, &result.point.z}}) {
    const std::optional<double> v = parse_value(part, decimal_comma);
    if (!v) {
      result.error = whole + ": " + name + "=" + shown(part) + ": " +
                     (part.empty() ? std::string("no value") : number_hint(part, decimal_comma));
      return result;
    }
    *value = *v;
  }
  return result;
}

}  // namespace korvan::cli
