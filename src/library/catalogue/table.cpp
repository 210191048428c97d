// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The series and their sections, and finding a section by its designation.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"

namespace korvan {
namespace {

constexpr std::array series_table{
    SeriesInfo{Series::ipe, "IPE", "I sections with parallel flanges"},
    SeriesInfo{Series::hea, "HEA", "wide-flange H sections, light series"},
    SeriesInfo{Series::heb, "HEB", "wide-flange H sections"},
    SeriesInfo{Series::hem, "HEM", "wide-flange H sections, heavy series"},
    SeriesInfo{Series::upn, "UPN", "channels with sloping inner flange faces"},
    SeriesInfo{Series::l, "L", "equal angles"},
};

// data/catalogue/dimensions.csv, series by series, as the build writes it.
constexpr RolledSection sections[] = {
#include "catalogue_table.inc"
};

// ---------------------------------------------------------------------------
// Designations: the series' name and one size ("IPE 200") or, for an angle,
// the legs and the thickness ("L 100x100x10", "L 100x10" for equal legs).

// The text in capitals without blanks, "x" and "×" alike.
std::string normalised(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (c == '\xC3' && i + 1 < text.size() && text[i + 1] == '\x97') {  // U+00D7 in UTF-8
      out += 'X';
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else {
      out += c;
    }
  }
  return out;
}

// Digits with an optional fraction, "200" or "22.2", as a size in mm.
std::optional<double> size_value(std::string_view text) {
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(text.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !digits(text.substr(point + 1))) return std::nullopt;
  return number_text_value(text);
}

// Where a designation lies in its series: by the size for I, H and U
// sections; by leg, then thickness for angles (the second leg must equal the
// first for a section of the catalogue, and is kept apart to tell).
struct Size {
  double first = 0;
  double second = 0;
  double thickness = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

bool before(const Size& a, const Size& b) {
  if (a.first != b.first) return a.first < b.first;
  return a.thickness < b.thickness;
}

struct Designation {
  Series series;
  Size size;
};

std::optional<Designation> read_designation(std::string_view text) {
  std::string name = normalised(text);
  // The wide-flange series also go by "HE 200 B", the letter after the size.
  if (name.size() > 3 && name.starts_with("HE") && name[2] >= '0' && name[2] <= '9' &&
      (name.back() == 'A' || name.back() == 'B' || name.back() == 'M')) {
    name = "HE" + std::string(1, name.back()) + name.substr(2, name.size() - 3);
  }
  const auto letters = std::find_if(name.begin(), name.end(), [](char c) { return c < 'A' || c > 'Z'; });
  const std::string_view prefix(name.data(), static_cast<std::size_t>(letters - name.begin()));
  const auto info = std::find_if(series_table.begin(), series_table.end(),
                                 [&](const SeriesInfo& s) { return s.name == prefix; });
  if (info == series_table.end()) return std::nullopt;
  std::vector<double> numbers;
  std::string_view rest = std::string_view(name).substr(prefix.size());
  while (true) {
    const std::size_t cross = rest.find('X');
    const std::optional<double> value = size_value(rest.substr(0, cross));
    if (!value) return std::nullopt;
    numbers.push_back(*value);
    if (cross == std::string_view::npos) break;
    rest.remove_prefix(cross + 1);
  }
  if (info->series != Series::l) {
    if (numbers.size() != 1) return std::nullopt;
    return Designation{info->series, {numbers[0], numbers[0], 0}};
  }
  if (numbers.size() == 2) return Designation{Series::l, {numbers[0], numbers[0], numbers[1]}};
  if (numbers.size() == 3) return Designation{Series::l, {numbers[0], numbers[1], numbers[2]}};
  return std::nullopt;
}

Size size_of(const RolledSection& section) {
  // Every designation of the table reads (a test holds it).
  return read_designation(section.designation).value_or(Designation{}).size;
}

}  // namespace

std::span<const SeriesInfo> catalogue_series() noexcept { return series_table; }

const SeriesInfo& series_info(Series series) noexcept { return series_table.at(static_cast<std::size_t>(series)); }

std::span<const RolledSection> catalogue() noexcept { return sections; }

std::span<const RolledSection> catalogue(Series series) noexcept {
  const auto first = std::find_if(std::begin(sections), std::end(sections),
                                  [&](const RolledSection& s) { return s.series == series; });
  const auto last = std::find_if(first, std::end(sections), [&](const RolledSection& s) { return s.series != series; });
  return {first, last};
}

const RolledSection* find_section(std::string_view designation) noexcept {
  try {
    const std::optional<Designation> wanted = read_designation(designation);
    if (!wanted) return nullptr;
    for (const RolledSection& s : catalogue(wanted->series)) {
      if (size_of(s) == wanted->size) return &s;
    }
  } catch (...) {  // only memory can run out here
  }
  return nullptr;
}

std::vector<const RolledSection*> nearest_sections(std::string_view designation) {
  const std::optional<Designation> wanted = read_designation(designation);
  if (!wanted || find_section(designation) != nullptr) return {};
  const RolledSection* below = nullptr;
  const RolledSection* above = nullptr;
  for (const RolledSection& s : catalogue(wanted->series)) {
    const Size size = size_of(s);
    // An unequal angle of an equal one's first leg and thickness: that one.
    if (!before(size, wanted->size) && !before(wanted->size, size)) return {&s};
    if (before(size, wanted->size)) below = &s;
    if (above == nullptr && before(wanted->size, size)) above = &s;
  }
  std::vector<const RolledSection*> nearest;
  if (below != nullptr) nearest.push_back(below);
  if (above != nullptr) nearest.push_back(above);
  return nearest;
}

}  // namespace korvan
