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
    SeriesInfo{Series::ipn, "IPN", "I sections with sloping inner flange faces"},
    SeriesInfo{Series::upe, "UPE", "channels with parallel flanges"},
    SeriesInfo{Series::heaa, "HEAA", "wide-flange H sections, lightest series"},
    SeriesInfo{Series::lu, "LU", "unequal angles"},
    SeriesInfo{Series::chs_hf, "CHS-HF", "circular hollow sections, hot-finished"},
    SeriesInfo{Series::chs_cf, "CHS-CF", "circular hollow sections, cold-formed"},
    SeriesInfo{Series::shs_hf, "SHS-HF", "square hollow sections, hot-finished"},
    SeriesInfo{Series::shs_cf, "SHS-CF", "square hollow sections, cold-formed"},
    SeriesInfo{Series::rhs_hf, "RHS-HF", "rectangular hollow sections, hot-finished"},
    SeriesInfo{Series::rhs_cf, "RHS-CF", "rectangular hollow sections, cold-formed"},
};

// How a series' designations read: the letters before the size, and the
// process after it (hollow sections).
struct Naming {
  Series series;
  std::string_view prefix;   // in capitals, as normalised
  std::string_view process;  // "HF", "CF" or empty
};

constexpr std::array namings{
    Naming{Series::ipe, "IPE", ""},      Naming{Series::hea, "HEA", ""},      Naming{Series::heb, "HEB", ""},
    Naming{Series::hem, "HEM", ""},      Naming{Series::upn, "UPN", ""},      Naming{Series::l, "L", ""},
    Naming{Series::ipn, "IPN", ""},      Naming{Series::upe, "UPE", ""},      Naming{Series::heaa, "HEAA", ""},
    Naming{Series::lu, "L", ""},         Naming{Series::chs_hf, "CHS", "HF"}, Naming{Series::chs_cf, "CHS", "CF"},
    Naming{Series::shs_hf, "SHS", "HF"}, Naming{Series::shs_cf, "SHS", "CF"}, Naming{Series::rhs_hf, "RHS", "HF"},
    Naming{Series::rhs_cf, "RHS", "CF"},
};

// data/catalogue/dimensions.csv, series by series, as the build writes it.
constexpr RolledSection sections[] = {
#include "catalogue_table.inc"
};

// ---------------------------------------------------------------------------
// Designations: the series' name and one size ("IPE 200") or, for an angle,
// the legs and the thickness ("L 100x100x10", "L 100x10" for equal legs);
// a hollow section's outside size and wall, then its process ("CHS 168.3x5
// HF", "SHS 100x100x5 CF", "RHS 200x100x8 HF").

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
// sections; by the longer outside dimension, the shorter one, then the
// thickness for angles and hollow sections (a CHS: its diameter twice).
struct Size {
  double first = 0;
  double second = 0;
  double thickness = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

bool before(const Size& a, const Size& b) {
  if (a.first != b.first) return a.first < b.first;
  if (a.second != b.second) return a.second < b.second;
  return a.thickness < b.thickness;
}

// The series a designation may belong to (a hollow size without its
// process: both processes) and its size.
struct Designation {
  std::vector<Series> series;
  Size size;
};

// The kinds of size a series' designations give.
enum class SizeKind { single, angle, circular, box };

SizeKind size_kind(std::string_view prefix) {
  if (prefix == "L") return SizeKind::angle;
  if (prefix == "CHS") return SizeKind::circular;
  if (prefix == "SHS" || prefix == "RHS") return SizeKind::box;
  return SizeKind::single;
}

// The size from its numbers: one for I, H and U sections; the legs (one for
// equal legs) and the thickness of an angle; the diameter and wall of a CHS;
// the sides (one for a square) and wall of an SHS or RHS. The longer side
// first.
std::optional<Size> size_from(SizeKind kind, const std::vector<double>& n) {
  switch (kind) {
    case SizeKind::single:
      if (n.size() != 1) return std::nullopt;
      return Size{n[0], n[0], 0};
    case SizeKind::circular:
      if (n.size() != 2) return std::nullopt;
      return Size{n[0], n[0], n[1]};
    case SizeKind::angle:
    case SizeKind::box:
      if (n.size() == 2) return Size{n[0], n[0], n[1]};
      if (n.size() == 3) return Size{std::max(n[0], n[1]), std::min(n[0], n[1]), n[2]};
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Designation> read_designation(std::string_view text) {
  std::string name = normalised(text);
  // The wide-flange series also go by "HE 200 B", the letters after the size.
  if (name.size() > 3 && name.starts_with("HE") && name[2] >= '0' && name[2] <= '9') {
    if (name.ends_with("AA")) {
      name = "HEAA" + name.substr(2, name.size() - 4);
    } else if (name.back() == 'A' || name.back() == 'B' || name.back() == 'M') {
      name = "HE" + std::string(1, name.back()) + name.substr(2, name.size() - 3);
    }
  }
  const auto letters = std::find_if(name.begin(), name.end(), [](char c) { return c < 'A' || c > 'Z'; });
  const std::string_view prefix(name.data(), static_cast<std::size_t>(letters - name.begin()));
  std::string_view rest = std::string_view(name).substr(prefix.size());
  std::string_view process;
  if (size_kind(prefix) == SizeKind::circular || size_kind(prefix) == SizeKind::box) {
    for (const std::string_view p : {"HF", "CF"}) {
      if (rest.ends_with(p)) {
        process = p;
        rest.remove_suffix(p.size());
      }
    }
  }
  std::vector<double> numbers;
  while (true) {
    const std::size_t cross = rest.find('X');
    const std::optional<double> value = size_value(rest.substr(0, cross));
    if (!value) return std::nullopt;
    numbers.push_back(*value);
    if (cross == std::string_view::npos) break;
    rest.remove_prefix(cross + 1);
  }
  const std::optional<Size> size = size_from(size_kind(prefix), numbers);
  if (!size) return std::nullopt;
  Designation d{{}, *size};
  for (const Naming& n : namings) {
    if (n.prefix != prefix || (!process.empty() && n.process != process)) continue;
    // An angle of equal legs is of the equal series, any other of the unequal.
    if (n.series == Series::l && size->first != size->second) continue;
    if (n.series == Series::lu && size->first == size->second) continue;
    // A square hollow size is an SHS, any other an RHS.
    if (prefix == "SHS" && size->first != size->second) continue;
    d.series.push_back(n.series);
  }
  if (d.series.empty()) return std::nullopt;
  return d;
}

Size size_of(const RolledSection& section) {
  // Every designation of the table reads (a test holds it).
  return read_designation(section.designation).value_or(Designation{}).size;
}

// The sections of a designation's series whose size it is: none, one, or
// one of each process for a hollow size without its process.
std::vector<const RolledSection*> sections_of(const Designation& wanted) {
  std::vector<const RolledSection*> found;
  for (const Series series : wanted.series) {
    for (const RolledSection& s : catalogue(series)) {
      if (size_of(s) == wanted.size) found.push_back(&s);
    }
  }
  return found;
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
    const std::vector<const RolledSection*> found = sections_of(*wanted);
    if (found.size() == 1) return found.front();
  } catch (...) {  // only memory can run out here
  }
  return nullptr;
}

std::vector<const RolledSection*> nearest_sections(std::string_view designation) {
  const std::optional<Designation> wanted = read_designation(designation);
  if (!wanted || find_section(designation) != nullptr) return {};
  // A hollow size of both processes: the two sections it may mean.
  std::vector<const RolledSection*> nearest = sections_of(*wanted);
  if (!nearest.empty()) return nearest;
  for (const Series series : wanted->series) {
    const RolledSection* below = nullptr;
    const RolledSection* above = nullptr;
    for (const RolledSection& s : catalogue(series)) {
      const Size size = size_of(s);
      if (before(size, wanted->size)) below = &s;
      if (above == nullptr && before(wanted->size, size)) above = &s;
    }
    if (below != nullptr) nearest.push_back(below);
    if (above != nullptr) nearest.push_back(above);
  }
  return nearest;
}

}  // namespace korvan
