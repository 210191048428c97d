// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/arguments/sizing_arguments.hpp"

#include <algorithm>

#include "cli/messages.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Reads the values of the sizing options into a SizingOptions and, once the whole command line is
// known, says whether they fit together with the shape or series. take_sizing_option sends each
// value to the reader of its option, and sizing_conflict then judges what those readers have
// stored. A problem comes back as one line of text and an empty string means success; nothing is
// printed here. The options keep views of the argument text, so that text must outlive them.
bool same_letters(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only the ASCII letters are folded, without the locale: "hea" equals "HEA", and any other
    // byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A length of the grid: a number text of the number rule, kept in double
// precision as the grid is computed; nothing for any other text.
std::optional<double> grid_number(std::string_view text) {
  // parse_dimension only decides whether the text is accepted; the value returned comes from
  // number_text_value.
  if (!parse_dimension(text)) return std::nullopt;
  return number_text_value(text);
}

std::string quoted(std::string_view text) { return '"' + shown(text) + '"'; }

// Both sides are read before anything is stored, so a refused range leaves the options as they
// were.
std::string take_range(SizingOptions& options, std::string_view text) {
  const std::string spelling = "--range=" + shown(text);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return spelling + ": the range is LO:HI in mm, such as 100:600";
  const std::string_view low = text.substr(0, colon);
  // The split is at the first colon: in "1:2:3" LO is "1" and HI is "2:3", which is then judged as
  // one number.
  const std::string_view high = text.substr(colon + 1);
  const std::optional<double> lo = grid_number(low);
  const std::optional<double> hi = grid_number(high);
  // An empty side is not refused, so a range may be open: "100:" names only its LO. Only a side
  // with text that is no number is an error.
  if (!low.empty() && !lo) return spelling + ": LO is " + number_refusal(low);
  if (!high.empty() && !hi) return spelling + ": HI is " + number_refusal(high);
  options.low = lo;
  options.high = hi;
  // An accepted range holds at least its colon, so range_text is never empty after --range;
  // sizing_conflict relies on this to see that the option was given.
  options.range_text = text;
  return {};
}

// The step has a default of 1, so the number alone cannot show that --step was given; step_text is
// kept for that.
std::string take_step(SizingOptions& options, std::string_view text) {
  const std::optional<double> step = grid_number(text);
  if (!step) return "--step=" + shown(text) + ": " + number_refusal(text);
  options.step = *step;
  options.step_text = text;
  return {};
}

// Collects the names in a list of its own and stores it only when every name is known. A later
// --series replaces the earlier list. A series named twice keeps its first place: "IPE,HEA,ipe"
// gives IPE, HEA.
std::string take_series(SizingOptions& options, std::string_view text) {
  std::vector<Series> series;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // For the last name comma is npos, and substr then takes all that is left.
    const std::string_view name = rest.substr(0, comma);
    const std::optional<Series> s = find_series_name(name);
    if (!s) {
      return "--series=" + shown(text) + ": unknown series " + quoted(name) + "; the series: " + series_names();
    }
    if (std::find(series.begin(), series.end(), *s) == series.end()) series.push_back(*s);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  options.series = std::move(series);
  options.series_given = true;
  return {};
}

// Each accepted requirement is added to those before it, so --require can be repeated.
std::string take_requirement(SizingOptions& options, std::string_view text) {
  const std::string spelling = "--require=" + shown(text);
  const ParsedRequirement parsed = parse_requirement(text);
  if (parsed.requirement) {
    options.requirements.push_back(*parsed.requirement);
    return {};
  }
  // The library's reason begins with the text quoted as it is, "'TEXT': ";
  // the rest is taken where a message may show the text unchanged.
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict)
  // about "'" + a string made in the same expression.
  std::string opening(1, '\'');
  opening += text;
  opening += "': ";
  // The reason is used only if shown() leaves the text unchanged and the message really has the
  // opening that is cut off: for the text "WBy>5" that opening is 9 characters long. Otherwise the
  // general message below is given.
  if (shown(text) == text && parsed.problem->message.starts_with(opening)) {
    return spelling + ": " + parsed.problem->message.substr(opening.size());
  }
  return spelling + ": a requirement is KEY>=VALUE or KEY<=VALUE, such as WBy>=150000";
}

}  // namespace

std::optional<std::string_view> sizing_option_value(std::string_view name) noexcept {
  if (name == "--size") return "the name of the dimension to size";
  if (name == "--require") return "KEY>=VALUE or KEY<=VALUE";
  if (name == "--step") return "the grid's step in mm";
  if (name == "--range") return "LO:HI in mm";
  if (name == "--series") return "series separated by commas, such as IPE,HEA,HEB";
  return std::nullopt;
}

// The name must be one that sizing_option_value knows: whatever is not matched by the tests here
// is read as --series.
std::string take_sizing_option(SizingOptions& options, std::string_view name, std::string_view value) {
  if (name == "--size") {
    // An empty size stands for "no dimension is sized" in SizingOptions, so an empty name would
    // pass for an option not given.
    if (value.empty()) return "--size: the name of the dimension to size is empty";
    options.size = value;
    return {};
  }
  if (name == "--require") return take_requirement(options, value);
  if (name == "--step") return take_step(options, value);
  if (name == "--range") return take_range(options, value);
  return take_series(options, value);
}

std::optional<Series> find_series_name(std::string_view name) noexcept {
  for (const SeriesInfo& info : catalogue_series()) {
    if (same_letters(info.name, name)) return info.series;
  }
  return std::nullopt;
}

std::string series_names() {
  std::string text;
  for (const SeriesInfo& info : catalogue_series()) {
    if (!text.empty()) text += ", ";
    text += info.name;
  }
  return text;
}

// The first conflict found is the one returned, so the order of the tests decides which message
// the user sees.
std::string sizing_conflict(const SizingOptions& options, const Shape* shape, bool batch) {
  const bool grid = !options.step_text.empty() || !options.range_text.empty();
  if (shape == nullptr) {
    if (!options.size.empty()) return "--size sizes a dimension of a shape; a series' sections are searched whole";
    if (grid) return "--step and --range work with --size; a series' sections are searched whole";
    if (batch) return "--batch works with a shape; a series is searched once";
    if (options.requirements.empty()) {
      return "searching the series needs a requirement, such as --require=W_el_y>=150000";
    }
    return {};
  }
  if (options.series_given || options.all) {
    return std::string(options.series_given ? "--series" : "--all") +
           " works with a series (" + series_names() + "), not with the shape " + std::string(shape->name);
  }
  if (options.size.empty()) {
    if (!options.requirements.empty()) {
      return "--require needs --size=NAME, the dimension to size (or a series: " + series_names() + ")";
    }
    if (grid) return "--step and --range work with --size=NAME";
    return {};
  }
  if (!shape->dimension_index(options.size)) {
    return "--size=" + shown(options.size) + ": " + std::string(shape->name) + " has no dimension " +
           quoted(options.size) + "; its dimensions: " + dimension_names(*shape);
  }
  // In a batch the lack of a requirement passes here; without one, the message builds its example
  // from the shape's first result, so the shape must have at least one.
  if (options.requirements.empty() && !batch) {
    return "--size=" + std::string(options.size) + " needs a requirement, such as --require=" +
           std::string(shape->results.front().key) + ">=1000";
  }
  return {};
}

}  // namespace korvan::cli
