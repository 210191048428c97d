// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// What the format writers share: the tables of the values they write in the
// same order (a rolled section's dimensions, the torsion values), the rule
// that gives a torsion value a name of its own, and their constructors.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/formats/writer.hpp"

namespace korvan::cli::formats {

struct RolledDimension {
  std::string_view name;
  double RolledSection::*value;
};
// A rolled section's dimensions as the steel tables list them [mm].
inline constexpr std::array<RolledDimension, 6> ROLLED_DIMENSIONS = {{
    {"h", &RolledSection::h},
    {"b", &RolledSection::b},
    {"tw", &RolledSection::tw},
    {"tf", &RolledSection::tf},
    {"r", &RolledSection::r},
    {"r2", &RolledSection::r2},
}};

// The column of the designations.
inline constexpr std::string_view SECTION_COLUMN = "section";
inline constexpr std::string_view POLYGON = "polygon";

// The finite-element torsion values in the order every format writes them,
// each with its unit [mm^N] before --units; then the number of elements.
struct TorsionKey {
  std::string_view key;
  std::string_view unit;
  std::string_view description;  // as --list shows it
  std::optional<double> (*value)(const TorsionProperties&);
};
inline constexpr std::array<TorsionKey, 7> TORSION_KEYS = {{
    {"J", "mm^4", "torsion constant", [](const TorsionProperties& t) -> std::optional<double> { return t.J; }},
    {"W_t", "mm^3", "torsion section modulus, tau_max = T / W_t; none at a sharp re-entrant corner (torsion.W_t after a hollow section's W_t)",
     [](const TorsionProperties& t) { return t.W_t; }},
    {"y_m", "mm", "shear centre from the left edge of the bounding box",
     [](const TorsionProperties& t) -> std::optional<double> { return t.y_m; }},
    {"z_m", "mm", "shear centre from the bottom edge of the bounding box",
     [](const TorsionProperties& t) -> std::optional<double> { return t.z_m; }},
    {"I_w", "mm^6", "warping constant about the shear centre (torsion.I_w after a rolled section's I_w)",
     [](const TorsionProperties& t) -> std::optional<double> { return t.I_w; }},
    {"A_s_y", "mm^2", "shear area for V_y by the energy of the shear stresses (at --poisson, 0.3)",
     [](const TorsionProperties& t) { return t.A_s_y; }},
    {"A_s_z", "mm^2", "shear area for V_z by the energy of the shear stresses (at --poisson, 0.3)",
     [](const TorsionProperties& t) { return t.A_s_z; }},
}};
inline constexpr std::string_view ELEMENTS = "elements";

// The stresses' peaks in the order every format writes them, each with the
// point where it is; and the stresses at a point of --at. Stresses are
// [N/mm^2] whatever --units, the points' coordinates [mm] before --units.
struct PeakKey {
  std::string_view key;
  StressPeak Stresses::*peak;
};
inline constexpr std::array<PeakKey, 4> PEAK_KEYS = {{
    {"sigma_max", &Stresses::sigma_max},
    {"sigma_min", &Stresses::sigma_min},
    {"tau_max", &Stresses::tau_max},
    {"sigma_v_max", &Stresses::sigma_v_max},
}};
struct PointStressKey {
  std::string_view key;
  double PointStress::*value;
};
inline constexpr std::array<PointStressKey, 5> POINT_STRESS_KEYS = {{
    {"sigma", &PointStress::sigma},
    {"tau_y", &PointStress::tau_y},
    {"tau_z", &PointStress::tau_z},
    {"tau", &PointStress::tau},
    {"sigma_v", &PointStress::sigma_v},
}};
inline constexpr std::string_view STRESS_UNIT = "N/mm^2";
inline constexpr std::string_view POINTS = "points";
// A CSV column of a point: "points.2.sigma_v", the points counted from 1.
[[nodiscard]] inline std::string point_column(std::size_t index, std::string_view key) {
  std::string text(POINTS);
  text += '.';
  text += std::to_string(index + 1);
  text += '.';
  text += key;
  return text;
}
inline constexpr std::string_view ELEMENTS_DESCRIPTION = "triangles of the mesh the values come from";

// The corners of a region's rings.
[[nodiscard]] inline std::size_t corner_count(const Region& region) {
  std::size_t n = 0;
  for (const Ring& r : region.solids) n += r.size();
  for (const Ring& r : region.openings) n += r.size();
  return n;
}

// The keys a rolled section writes before its --torsion values: the steel
// tables' constants of its series, I_t, I_w and a hollow section's W_t
// (the dimensions and properties have other keys).
[[nodiscard]] std::vector<std::string_view> rolled_torsion_keys(std::span<const TorsionInfo> constants);
// The keys a shape writes before them: its results, with --properties the
// property keys.
[[nodiscard]] std::vector<std::string_view> shape_keys(const Shape& shape, bool properties);

// A torsion value's name in text and csv: its key, or "torsion.KEY" where a
// value written before it has that key already (a rolled section's I_w of
// the steel tables), so that every value has a name of its own. JSON has
// the values in an object "torsion": the same name as a path.
[[nodiscard]] std::string torsion_value_name(std::string_view key, std::span<const std::string_view> taken);

// A piece this format does not write: the arguments refuse it before.
[[noreturn]] void not_written(std::string_view format, std::string_view piece);

[[nodiscard]] std::unique_ptr<FormatWriter> text_writer(Output& out, Units units);
[[nodiscard]] std::unique_ptr<FormatWriter> csv_writer(Output& out, Units units, const CsvStyle& csv);
[[nodiscard]] std::unique_ptr<FormatWriter> json_writer(Output& out, Units units);
[[nodiscard]] std::unique_ptr<FormatWriter> svg_writer(Output& out);

}  // namespace korvan::cli::formats
