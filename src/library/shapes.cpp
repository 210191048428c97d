// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/shapes.hpp"

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "korvan/sections.hpp"

namespace korvan {

namespace {

using Dims = std::span<const float>;

// Packs results in the order listed. That order has to match the shape's ResultInfo table, because
// result_index finds a position there and result() reads the same position here: for the circle,
// position 2 is It in both.
ResultValues values(std::initializer_list<float> list) {
  ResultValues v;
  for (const float x : list) v.values[v.count++] = x;
  return v;
}

// Dimensions, each named by the letter of its prompt.
constexpr DimensionInfo CIRCLE_DIMS[] = {{"d", "diameter"}};
// Position is what counts: tube() reads d[0] as the outer and d[1] as the inner diameter. The
// names differ only in case, and dimension_index compares them exactly.
constexpr DimensionInfo TUBE_DIMS[] = {{"D", "outer diameter"}, {"d", "inner diameter"}};
constexpr DimensionInfo RECTANGLE_DIMS[] = {{"b", "width"}, {"h", "height"}};
constexpr DimensionInfo BOX_DIMS[] = {
    {"b", "outer width"}, {"h", "outer height"}, {"t", "wall thickness, all round"}};
constexpr DimensionInfo TRIANGLE_DIMS[] = {{"b", "base width"}, {"h", "height"}};
// The last entry is marked not required, so build_outline skips its finite and positive checks. It
// still counts as a dimension: a trapezoid takes four values, and compute() throws when given
// three.
constexpr DimensionInfo TRAPEZOID_DIMS[] = {{"b1", "width of the lower parallel side"},
                                            {"b2", "width of the upper parallel side"},
                                            {"h", "height"},
                                            {"e", "a distance no result depends on", false}};
constexpr DimensionInfo L_DIMS[] = {{"B", "web width"},
                                    {"b", "crossbar width beside the web"},
                                    {"H", "total height"},
                                    {"h", "crossbar height"}};
constexpr DimensionInfo U_DIMS[] = {{"B1", "width of the left web"},
                                    {"B2", "width of the right web"},
                                    {"b", "crossbar width between the webs"},
                                    {"H", "total height"},
                                    {"h", "crossbar height"}};
constexpr DimensionInfo T_DIMS[] = {{"B", "web width"},
                                    {"b1", "crossbar width left of the web"},
                                    {"b2", "crossbar width right of the web"},
                                    {"H", "total height"},
                                    {"h", "crossbar height"}};
// The same letters mean different things from table to table: h1 is a width here but the height of
// an arm in CROSS_DIMS. An index or a name therefore has a meaning only together with its shape.
constexpr DimensionInfo I_DIMS[] = {{"h2", "web height between the flanges"},
                                    {"t2", "web thickness"},
                                    {"h1", "flange width"},
                                    {"t1", "flange thickness"}};
constexpr DimensionInfo CROSS_DIMS[] = {{"H", "height of the upright web"},
                                        {"B", "thickness of the upright web"},
                                        {"h1", "height of each arm"},
                                        {"b1", "width of each arm beside the web"}};
constexpr DimensionInfo TWO_WALLS[] = {{"h1", "length of wall 1"},
                                       {"t1", "thickness of wall 1"},
                                       {"h2", "length of wall 2"},
                                       {"t2", "thickness of wall 2"}};
// The six entries are what makes torsion() fill in the third wall; the tables with four leave it
// out.
constexpr DimensionInfo THREE_WALLS[] = {{"h1", "length of wall 1"},   {"t1", "thickness of wall 1"},
                                         {"h2", "length of wall 2"},   {"t2", "thickness of wall 2"},
                                         {"h3", "length of wall 3"},   {"t3", "thickness of wall 3"}};

// Results with the dialogue's result lines.
constexpr ResultInfo ROUND_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\ngleiches fuer z\n"},
    {"It", "It", "mm^4", "\nIt = %.4e[mm^4]\n"},
    {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
// format_result replaces the first "%.4e" in a line and copies the rest unchanged, so line breaks
// and spacing here reach the output as they stand. The leading line break before It sets the
// torsion results apart from the bending ones.
constexpr ResultInfo RECTANGLE_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"}, {"IBz", "IBz", "mm^4", "IBz = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\n"},   {"WBz", "WBz", "mm^3", "WBz = %.4e[mm^3]\n"},
    {"It", "It", "mm^4", "\nIt = %.4e[mm^4]\n"},    {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
// The first two texts differ for Wy and Wz: "W um y" is also the wording of the result line, while
// "Wy" is the short form. result_index compares the key alone.
constexpr ResultInfo BOX_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},      {"Iz", "Iz", "mm^4", "Iz = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"}, {"Wz", "W um z", "mm^3", "W um z = %.4e[mm^3]\n"},
    {"It", "It", "mm^4", "It = %.4e[mm^4]\n"},        {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
// The triangle's line of W um z shows no unit.
constexpr ResultInfo TRIANGLE_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},      {"Iz", "Iz", "mm^4", "Iz = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"}, {"Wz", "W um z", "mm^3", "W um z = %.4e\n"},
    {"It", "It", "mm^4", "It = %.4e[mm^4]\n"},        {"Wt", "Wt", "mm^3", "Wt = %.4e[mm^3]\n"},
};
constexpr ResultInfo TRAPEZOID_RESULTS[] = {
    {"Iy", "Iy", "mm^4", "\nIy = %.4e[mm^4]\n"},
    {"Wy", "W um y", "mm^3", "W um y = %.4e[mm^3]\n"},
};
// Shared by the L, U and T profiles, whose values all pass through composite() in this order.
constexpr ResultInfo COMPOSITE_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"WB1y", "WB1y", "mm^3", "WB1y = %.4e[mm^3]\n"},
    {"WB2y", "WB2y", "mm^3", "WB2y = %.4e[mm^3]\n"},
};
constexpr ResultInfo DOUBLY_SYMMETRIC_RESULTS[] = {
    {"IBy", "IBy", "mm^4", "\nIBy = %.4e[mm^4]\n"},
    {"IBz", "IBz", "mm^4", "IBz = %.4e[mm^4]\n"},
    {"WBy", "WBy", "mm^3", "WBy = %.4e[mm^3]\n"},
    {"WBz", "WBz", "mm^3", "WBz = %.4e[mm^3]\n"},
};
// The two spaces after the equals sign in the It and Wt lines, against one for tmax, are part of
// the output text.
constexpr ResultInfo TORSION_RESULTS[] = {
    {"It", "It", "mm^4", "\nIt =  %.4e[mm^4]\n"},
    {"tmax", "tmax", "mm", "tmax = %.4e[mm]\n"},
    {"Wt", "Wt", "mm^3", "Wt =  %.4e[mm^3]\n"},
};

// The calculations over arrays of dimensions, in the table's order.
ResultValues circle(Dims d) {
  // This and the following calculations index d without a check of their own; compute() compares
  // the count with the shape's table before calling them.
  const CircleResults r = compute_circle({d[0]});
  return values({r.IBy, r.WBy, r.It, r.Wt});
}
ResultValues tube(Dims d) {
  const TubeResults r = compute_tube({d[0], d[1]});
  return values({r.IBy, r.WBy, r.It, r.Wt});
}
ResultValues rectangle(Dims d) {
  const RectangleResults r = compute_rectangle({d[0], d[1]});
  return values({r.IBy, r.IBz, r.WBy, r.WBz, r.It, r.Wt});
}
ResultValues box(Dims d) {
  const BoxResults r = compute_box({d[0], d[1], d[2]});
  return values({r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt});
}
ResultValues triangle(Dims d) {
  const TriangleResults r = compute_triangle({d[0], d[1]});
  return values({r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt});
}
ResultValues trapezoid(Dims d) {
  // The fourth value is handed on although no result depends on it, so that the argument list
  // keeps the table's four positions.
  const TrapezoidResults r = compute_trapezoid({d[0], d[1], d[2], d[3]});
  return values({r.Iy, r.Wy});
}
// Passes on three of the fields; the edge distances e1 and e2 in the same struct are not part of
// the result table.
ResultValues composite(const CompositeBendingResults& r) { return values({r.IBy, r.WB1y, r.WB2y}); }
ResultValues l_profile(Dims d) { return composite(compute_l_profile({d[0], d[1], d[2], d[3]})); }
ResultValues u_profile(Dims d) { return composite(compute_u_profile({d[0], d[1], d[2], d[3], d[4]})); }
ResultValues t_profile(Dims d) { return composite(compute_t_profile({d[0], d[1], d[2], d[3], d[4]})); }
ResultValues i_profile(Dims d) {
  const IProfileResults r = compute_i_profile({d[0], d[1], d[2], d[3]});
  return values({r.IBy, r.IBz, r.WBy, r.WBz});
}
ResultValues cross_profile(Dims d) {
  const CrossProfileResults r = compute_cross_profile({d[0], d[1], d[2], d[3]});
  return values({r.IBy, r.IBz, r.WBy, r.WBz});
}
// The profile is a template argument, so each instantiation has the plain signature that the
// calculation column of SHAPES needs, and one body serves all six torsion rows.
template <TorsionProfile P>
ResultValues torsion(Dims d) {
  WallDimensions w{d[0], d[1], d[2], d[3]};
  // Two-wall shapes bring four values and three-wall shapes six. With four, h3 and t3 keep what
  // the initialisation of w gave them, and d[4] and d[5] must not be read.
  if (d.size() == 6) {
    w.h3 = d[4];
    w.t3 = d[5];
  }
  const TorsionResults r = compute_thin_walled_torsion(P, w);
  return values({r.It, r.tmax, r.Wt});
}

// Short names that keep each row of SHAPES compact.
constexpr Family ROUND = Family::circle_and_tube;
constexpr Family RECT = Family::rectangle_and_box;
constexpr Family TRI = Family::triangle_and_trapezoid;
constexpr Family BEND = Family::bending_profiles;
constexpr Family TORS = Family::thin_walled_torsion;

// One row ties a shape's name, alias, family, description, dimension table, result table and
// calculation together. The two tables and the calculation must agree in count and order, as
// nothing checks the order. A new row needs a name and an alias not used before, since find_shape
// returns the first match. Row order is also the order in which shapes() presents them.
const Shape SHAPES[] = {
    {"kreis", "circle", ROUND, "solid circle", CIRCLE_DIMS, ROUND_RESULTS, circle},
    {"rohr", "tube", ROUND, "circular tube", TUBE_DIMS, ROUND_RESULTS, tube},
    {"rechteck", "rectangle", RECT, "solid rectangle, torsion by the Saint-Venant series",
     RECTANGLE_DIMS, RECTANGLE_RESULTS, rectangle},
    {"kastenprofil", "box", RECT, "rectangular hollow section, one wall thickness", BOX_DIMS,
     BOX_RESULTS, box},
    {"dreieck", "triangle", TRI, "isosceles triangle; torsion of the equilateral triangle of side b",
     TRIANGLE_DIMS, TRIANGLE_RESULTS, triangle},
    {"trapez", "trapezoid", TRI, "symmetric trapezoid in bending about y", TRAPEZOID_DIMS,
     TRAPEZOID_RESULTS, trapezoid},
    {"l-profil", "l-profile", BEND, "L profile in bending about y", L_DIMS, COMPOSITE_RESULTS,
     l_profile},
    {"u-profil", "u-profile", BEND, "U profile in bending about y", U_DIMS, COMPOSITE_RESULTS,
     u_profile},
    {"t-profil", "t-profile", BEND, "T profile in bending about y", T_DIMS, COMPOSITE_RESULTS,
     t_profile},
    {"i-profil", "i-profile", BEND, "I profile in bending", I_DIMS, DOUBLY_SYMMETRIC_RESULTS,
     i_profile},
    {"kreuz-profil", "cross-profile", BEND, "cross profile in bending", CROSS_DIMS,
     DOUBLY_SYMMETRIC_RESULTS, cross_profile},
    {"torsion-l", "torsion-l", TORS, "thin-walled L profile in torsion, 2 walls", TWO_WALLS,
     TORSION_RESULTS, torsion<TorsionProfile::l>},
    {"torsion-u", "torsion-u", TORS, "thin-walled U profile in torsion, 3 walls", THREE_WALLS,
     TORSION_RESULTS, torsion<TorsionProfile::u>},
    {"torsion-t", "torsion-t", TORS, "thin-walled T profile in torsion, 2 walls", TWO_WALLS,
     TORSION_RESULTS, torsion<TorsionProfile::t>},
    {"torsion-i", "torsion-i", TORS, "thin-walled I profile in torsion, 3 walls", THREE_WALLS,
     TORSION_RESULTS, torsion<TorsionProfile::i>},
    {"torsion-ipb", "torsion-ipb", TORS, "thin-walled wide-flange I (IPB) profile in torsion, 3 walls",
     THREE_WALLS, TORSION_RESULTS, torsion<TorsionProfile::ipb>},
    {"torsion-kreuz", "torsion-cross", TORS, "thin-walled cross profile in torsion, 2 walls",
     TWO_WALLS, TORSION_RESULTS, torsion<TorsionProfile::cross>},
};

}  // namespace

// The switch has no default, so a compiler with the usual warnings can point out a newly added
// family that has no text yet.
std::string_view family_name(Family family) noexcept {
  switch (family) {
    case Family::circle_and_tube: return "circle-and-tube";
    case Family::rectangle_and_box: return "rectangle-and-box";
    case Family::triangle_and_trapezoid: return "triangle-and-trapezoid";
    case Family::bending_profiles: return "bending-profiles";
    case Family::thin_walled_torsion: return "thin-walled-torsion";
  }
  // Reached only for a value outside the listed families; the result is then an empty view.
  return {};
}

// Exact, case-sensitive search for the position of a dimension: in the tube "D" gives 0, "d" gives
// 1 and "x" gives nothing.
std::optional<std::size_t> Shape::dimension_index(std::string_view dimension) const noexcept {
  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    if (dimensions[i].name == dimension) return i;
  }
  return std::nullopt;
}

// The position found is also the position of the value in the ResultValues of the same shape.
std::optional<std::size_t> Shape::result_index(std::string_view key) const noexcept {
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].key == key) return i;
  }
  return std::nullopt;
}

// A view of the static table, so it stays valid for the whole run of the program once SHAPES
// exists.
std::span<const Shape> shapes() noexcept { return SHAPES; }

// Accepts either text, so "rohr" and "tube" give the same row. The pointer refers to the static
// table and must not be deleted; an unknown name gives null, which the caller has to test.
const Shape* find_shape(std::string_view name_or_alias) noexcept {
  for (const Shape& s : SHAPES) {
    if (s.name == name_or_alias || s.alias == name_or_alias) return &s;
  }
  return nullptr;
}

// The checked way into a calculation: the count is compared first because the calculations index
// the span directly. Only the count is tested here; the values reach the formula as given.
ResultValues compute(const Shape& shape, std::span<const float> dimensions) {
  if (dimensions.size() != shape.dimensions.size()) {
    throw std::invalid_argument("korvan::compute: wrong number of dimensions for " +
                                std::string(shape.name));
  }
  return shape.calculate(dimensions);
}

// Looks a value up by key. The values must come from the same shape, because only the position
// links the two.
std::optional<float> result(const Shape& shape, const ResultValues& values,
                            std::string_view key) noexcept {
  const std::optional<std::size_t> i = shape.result_index(key);
  // The second test covers values that hold fewer entries than the table, such as a ResultValues
  // that was never filled, so the index stays within count.
  if (!i || *i >= values.count) return std::nullopt;
  return values[*i];
}

// Joins the names in table order with single spaces and none at the ends: the T profile gives "B
// b1 b2 H h". A shape without dimensions would give an empty text.
std::string dimension_names(const Shape& shape) {
  std::string text;
  for (const DimensionInfo& d : shape.dimensions) {
    if (!text.empty()) text += ' ';
    text += d.name;
  }
  return text;
}

}  // namespace korvan
