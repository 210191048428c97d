// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include <cmath>
#include <string>

#include "korvan/number_text.hpp"
#include "korvan/sizing.hpp"

namespace korvan {

namespace {

// Reads a requirement such as h>=2.5 into key, relation and value, and writes one back as text.
// Parsing runs left to right and stops at the first part that does not fit, with a message that
// quotes the whole input.
bool is_letter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_key_char(char c) noexcept { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }

ParsedRequirement problem(std::string text) { return {std::nullopt, RequirementProblem{std::move(text)}}; }

}  // namespace

std::string_view relation_text(Relation relation) noexcept {
  return relation == Relation::at_least ? ">=" : "<=";
}

std::string requirement_text(const Requirement& requirement) {
  std::string text = requirement.key;
  text += relation_text(requirement.relation);
  text += shortest_text(requirement.value);
  return text;
}

ParsedRequirement parse_requirement(std::string_view text) {
  // No spaces are skipped: in "h >=2" the key ends at the space, and the relation test then fails.
  std::size_t end = 0;
  while (end < text.size() && is_key_char(text[end])) ++end;
  const std::string_view key = text.substr(0, end);
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  // The scan also accepts a leading digit or _, so "2h>=1" is refused only here.
  if (key.empty() || !is_letter(key.front())) {
    return problem(quoted + ": a requirement begins with a key (a letter, then letters, digits or _)");
  }
  const std::string_view rest = text.substr(end);
  Relation relation = Relation::at_least;
  if (rest.starts_with(">=")) {
    relation = Relation::at_least;
  } else if (rest.starts_with("<=")) {
    relation = Relation::at_most;
  } else {
    return problem(quoted + ": the key is followed by >= or <=");
  }
  // All that follows the two relation characters must be the number; "h>=2.5" leaves "2.5".
  const std::string_view number = rest.substr(2);
  const std::optional<float> value = parse_dimension(number);
  if (!value) {
    std::string why = quoted;
    why += ": '";
    why += number;
    why += "' is not a number";
    return problem(why);
  }
  // A parsed value may still be infinite; refusing it here keeps every returned limit finite.
  if (!std::isfinite(*value)) {
    return problem(quoted + ": " + std::string(number) + " is beyond the single-precision range");
  }
  return {Requirement{std::string(key), relation, *value}, {}};
}

}  // namespace korvan
