// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/messages.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "cli/utf8.hpp"
#include "korvan/number_text.hpp"
#include "korvan/single_range.hpp"

namespace korvan::cli {

namespace {

// "d=99.999999 (100 in single precision)": the dimension as typed, and what
// single precision made of it where that is another number.
std::string assignment(std::string_view name, float stored, std::string_view typed) {
  const std::string became = shortest_text(stored);
  if (typed.empty()) return std::string(name) + "=" + became;
  std::string text = std::string(name) + "=" + shown(typed);
  std::string digits(typed);  // a decimal comma read as the point
  std::replace(digits.begin(), digits.end(), ',', '.');
  if (!std::isfinite(stored) || number_text_value(digits) != number_text_value(became)) {
    text += " (" + became + " in single precision)";
  }
  return text;
}

std::string_view typed_at(std::span<const std::string_view> typed, std::size_t i) {
  return i < typed.size() ? typed[i] : std::string_view();
}

}  // namespace

std::string geometry_message(const Shape& shape, std::span<const float> dimensions,
                             const GeometryProblem& problem, std::span<const std::string_view> typed) {
  const auto named = [&](std::size_t i) {
    return assignment(shape.dimensions[i].name, i < dimensions.size() ? dimensions[i] : 0.0F,
                      typed_at(typed, i));
  };
  if (problem.dimension) {
    const DimensionInfo& d = shape.dimensions[*problem.dimension];
    return named(*problem.dimension) + ": " + std::string(d.name) + " must be " +
           std::string(dimension_rule(d));
  }
  if (problem.rule == nullptr) return describe_geometry_problem(shape, dimensions, problem);
  std::string text;
  for (const std::string_view name : problem.rule->dimensions) {
    const std::optional<std::size_t> i = name.empty() ? std::nullopt : shape.dimension_index(name);
    if (!i) continue;
    if (!text.empty()) text += ", ";
    text += named(*i);
  }
  return text + ": " + std::string(problem.rule->meaning) + " (" + std::string(problem.rule->formula) + ")";
}

std::string culprit_text(const Shape& shape, std::span<const float> dimensions, bool beyond,
                         std::span<const std::string_view> typed) {
  const std::optional<std::size_t> culprit = range_culprit(shape, dimensions, beyond);
  if (!culprit) return {};
  return assignment(shape.dimensions[*culprit].name, dimensions[*culprit], typed_at(typed, *culprit)) + ": ";
}

std::string result_range_message(const Shape& shape, std::span<const float> dimensions,
                                 const ResultValues& results, std::span<const std::string_view> typed) {
  const std::size_t count = std::min(results.count, shape.results.size());
  const std::optional<OutOfRange> first =
      first_out_of_range(std::span(results.values.data(), count), [](std::size_t) { return false; });
  if (!first) return {};
  return culprit_text(shape, dimensions, first->beyond, typed) +
         out_of_range_text("the result", shape.results[first->index].key, results[first->index]);
}

std::string field_number_refusal(std::string_view text, bool decimal_comma) {
  std::string message = number_refusal(text);
  if (text.size() > max_number_text) return message;  // too long says why
  if (!decimal_comma && text.find(',') != std::string_view::npos) {
    message += " (--decimal-comma reads a decimal comma)";
  } else if (decimal_comma && text.find('.') != std::string_view::npos) {
    message += " (with --decimal-comma the decimal mark is a comma)";
  }
  return message;
}

std::string number_refusal(std::string_view text) {
  if (text.size() > max_number_text) {
    return "longer than the " + std::to_string(max_number_text) + " characters a number may have";
  }
  return "not a number";
}

std::string shown(std::string_view text) {
  constexpr std::size_t most = 60;
  constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t i = 0;
  const auto escape = [&](std::size_t length) {
    for (const char ch : text.substr(i, length)) {
      const auto c = static_cast<unsigned char>(ch);
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
    i += length;
  };
  while (i < text.size() && i < most) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += text[i++];
      continue;
    }
    const std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0;
    if (n == 0) {
      escape(1);
    } else if (i + n > most) {
      break;  // a character is shown whole or not at all
    } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      escape(n);  // a C1 control character, U+0080 to U+009F
    } else {
      out += text.substr(i, n);
      i += n;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

void report(std::string_view message) noexcept {
  try {
    std::string line = "korvan: ";
    line += message;
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  } catch (...) {  // out of memory for the line: nothing to be done
  }
}

}  // namespace korvan::cli
