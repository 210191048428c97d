// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The library gives the bits the dialogue shows. For every shape, random
// dimension texts are typed into the real dialogue (title menu, profile menu,
// submenu, prompts) on the scripted console, and the same texts go through the
// library's number rule, its typed function and its table of shapes. Every
// value cell the dialogue leaves behind must hold the library's bits, and the
// text the dialogue shows must be the table's result lines with those values.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/session.hpp"
#include "korvan/number_text.hpp"
#include "korvan/result_text.hpp"
#include "korvan/sections.hpp"
#include "korvan/shapes.hpp"
#include "support/expected_texts.hpp"
#include "support/random_number_texts.hpp"
#include "support/scripted_console.hpp"

namespace korvan {
namespace {

// Random inputs per shape. The sanitizer build runs the same count: it stays
// well within its time.
constexpr std::size_t inputs_per_shape = 10'000;
constexpr std::uint64_t seed = 0x4b4f5256414eULL;

// A value by name: a result under its key in the table of shapes, or an
// intermediate that the typed function returns and the dialogue keeps.
struct Named {
  std::string_view name;
  float value;
};
using Values = std::vector<Named>;
using Dims = std::vector<float>;

// What the dialogue's cells hold after one calculation: the dimension cells in
// the table's order, and the value cells named as the typed function's values.
struct Cells {
  Dims dimensions;
  Values values;
};

struct ShapeCase {
  const char* name;  // in the table of shapes
  int profile_key;
  int submenu_key;
  Values (*typed)(const Dims& d);
  Cells (*cells)(const ValueCells& c);
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

Values composite(const CompositeBendingResults& r) {
  return {{"e1", r.e1}, {"e2", r.e2}, {"IBy", r.IBy}, {"WB1y", r.WB1y}, {"WB2y", r.WB2y}};
}
// Box and triangle: their results and their cells name the same six values.
template <class Plane>
Values plane(const Plane& r) {
  return {{"Iy", r.Iy}, {"Iz", r.Iz}, {"Wy", r.Wy}, {"Wz", r.Wz}, {"It", r.It}, {"Wt", r.Wt}};
}
Values torsion(const TorsionResults& r) { return {{"It", r.It}, {"tmax", r.tmax}, {"Wt", r.Wt}}; }

template <TorsionProfile P>
Values typed_torsion(const Dims& d) {
  WallDimensions w{d[0], d[1], d[2], d[3]};
  if (d.size() == 6) {
    w.h3 = d[4];
    w.t3 = d[5];
  }
  return torsion(compute_thin_walled_torsion(P, w));
}
Cells torsion_cells_of_two_walls(const ValueCells& c) {
  const TorsionCells& t = c.torsion;
  return {{t.h1, t.t1, t.h2, t.t2}, {{"It", t.It}, {"tmax", t.tmax}, {"Wt", t.Wt}}};
}
Cells torsion_cells_of_three_walls(const ValueCells& c) {
  const TorsionCells& t = c.torsion;
  return {{t.h1, t.t1, t.h2, t.t2, t.h3, t.t3}, {{"It", t.It}, {"tmax", t.tmax}, {"Wt", t.Wt}}};
}
Cells composite_cells(Dims dimensions, const CompositeBending& r) {
  return {std::move(dimensions), composite(r)};
}

const ShapeCase shape_cases[] = {
    {"kreis", 'r', 'k',
     [](const Dims& d) -> Values {
       const CircleResults r = compute_circle({d[0]});
       return {{"IBy", r.IBy}, {"WBy", r.WBy}, {"It", r.It}, {"Wt", r.Wt}};
     },
     [](const ValueCells& c) -> Cells {
       const CircleTubeCells& r = c.circle_tube;
       return {{r.diameter}, {{"IBy", r.I}, {"WBy", r.W}, {"It", r.It}, {"Wt", r.Wt}}};
     }},
    // The tube's dimension cells hold the radii afterwards: they are compared
    // with the radii the typed function returns.
    {"rohr", 'r', 'r',
     [](const Dims& d) -> Values {
       const TubeResults r = compute_tube({d[0], d[1]});
       return {{"R", r.R}, {"r", r.r}, {"IBy", r.IBy}, {"WBy", r.WBy}, {"It", r.It}, {"Wt", r.Wt}};
     },
     [](const ValueCells& c) -> Cells {
       const CircleTubeCells& r = c.circle_tube;
       return {{},
               {{"R", r.diameter}, {"r", r.inner_diameter}, {"IBy", r.I}, {"WBy", r.W}, {"It", r.It},
                {"Wt", r.Wt}}};
     }},
    {"rechteck", 'k', 'r',
     [](const Dims& d) -> Values {
       const RectangleResults r = compute_rectangle({d[0], d[1]});
       return {{"IBy", r.IBy}, {"IBz", r.IBz}, {"WBy", r.WBy}, {"WBz", r.WBz}, {"It", r.It},
               {"Wt", r.Wt},   {"n", r.n},     {"alpha", r.alpha}, {"beta", r.beta}};
     },
     [](const ValueCells& c) -> Cells {
       const RectangleBoxCells& r = c.rectangle_box;
       return {{r.b, r.h},
               {{"IBy", r.Iy}, {"IBz", r.Iz}, {"WBy", r.Wy}, {"WBz", r.Wz}, {"It", r.It}, {"Wt", r.Wt},
                {"n", r.n}, {"alpha", r.alpha}, {"beta", r.beta}}};
     }},
    {"kastenprofil", 'k', 'k', [](const Dims& d) { return plane(compute_box({d[0], d[1], d[2]})); },
     [](const ValueCells& c) -> Cells {
       const RectangleBoxCells& r = c.rectangle_box;
       return {{r.b, r.h, r.t}, plane(r)};
     }},
    {"dreieck", 'd', 'd', [](const Dims& d) { return plane(compute_triangle({d[0], d[1]})); },
     [](const ValueCells& c) -> Cells {
       const TriangleTrapezoidCells& r = c.triangle_trapezoid;
       return {{r.b, r.h}, plane(r)};
     }},
    {"trapez", 'd', 't',
     [](const Dims& d) -> Values {
       const TrapezoidResults r = compute_trapezoid({d[0], d[1], d[2], d[3]});
       return {{"Iy", r.Iy}, {"Wy", r.Wy}};
     },
     [](const ValueCells& c) -> Cells {
       const TriangleTrapezoidCells& r = c.triangle_trapezoid;
       return {{r.b1, r.b2, r.trapezoid_h, r.e}, {{"Iy", r.Iy}, {"Wy", r.Wy}}};
     }},
    {"l-profil", 'c', 'l',
     [](const Dims& d) { return composite(compute_l_profile({d[0], d[1], d[2], d[3]})); },
     [](const ValueCells& c) {
       const BendingCells& b = c.bending;
       return composite_cells({b.B, b.b, b.H, b.h}, b.result);
     }},
    {"u-profil", 'c', 'u',
     [](const Dims& d) { return composite(compute_u_profile({d[0], d[1], d[2], d[3], d[4]})); },
     [](const ValueCells& c) {
       const BendingCells& b = c.bending;
       return composite_cells({b.B1, b.B2, b.b, b.H, b.h}, b.result);
     }},
    {"t-profil", 'c', 't',
     [](const Dims& d) { return composite(compute_t_profile({d[0], d[1], d[2], d[3], d[4]})); },
     [](const ValueCells& c) {
       const BendingCells& b = c.bending;
       return composite_cells({b.B, b.b1, b.b2, b.H, b.h}, b.result);
     }},
    {"i-profil", 'c', 'i',
     [](const Dims& d) -> Values {
       const IProfileResults r = compute_i_profile({d[0], d[1], d[2], d[3]});
       return {{"Iy1", r.Iy1}, {"Iy2", r.Iy2}, {"Iy3", r.Iy3}, {"Iy4", r.Iy4}, {"Iz1", r.Iz1},
               {"Iz2", r.Iz2}, {"IBy", r.IBy}, {"IBz", r.IBz}, {"WBy", r.WBy}, {"WBz", r.WBz}};
     },
     [](const ValueCells& c) -> Cells {
       const IProfileCells& r = c.bending.i_profile;
       return {{r.h2, r.t2, r.h1, r.t1},
               {{"Iy1", r.Iy1}, {"Iy2", r.Iy2}, {"Iy3", r.Iy3}, {"Iy4", r.Iy4}, {"Iz1", r.Iz1},
                {"Iz2", r.Iz2}, {"IBy", r.IBy}, {"IBz", r.IBz}, {"WBy", r.WBy}, {"WBz", r.WBz}}};
     }},
    {"kreuz-profil", 'c', 'k',
     [](const Dims& d) -> Values {
       const CrossProfileResults r = compute_cross_profile({d[0], d[1], d[2], d[3]});
       return {{"Iy1", r.Iy1}, {"Iy2", r.Iy2}, {"Iz1", r.Iz1}, {"Iz2", r.Iz2},
               {"IBy", r.IBy}, {"IBz", r.IBz}, {"WBy", r.WBy}, {"WBz", r.WBz}};
     },
     [](const ValueCells& c) -> Cells {
       const CrossProfileCells& r = c.bending.cross;
       return {{r.H, r.B, r.h1, r.b1},
               {{"Iy1", r.Iy1}, {"Iy2", r.Iy2}, {"Iz1", r.Iz1}, {"Iz2", r.Iz2},
                {"IBy", r.IBy}, {"IBz", r.IBz}, {"WBy", r.WBy}, {"WBz", r.WBz}}};
     }},
    {"torsion-l", 's', 'l', typed_torsion<TorsionProfile::l>, torsion_cells_of_two_walls},
    {"torsion-u", 's', 'u', typed_torsion<TorsionProfile::u>, torsion_cells_of_three_walls},
    {"torsion-t", 's', 't', typed_torsion<TorsionProfile::t>, torsion_cells_of_two_walls},
    {"torsion-i", 's', 'i', typed_torsion<TorsionProfile::i>, torsion_cells_of_three_walls},
    {"torsion-ipb", 's', 'p', typed_torsion<TorsionProfile::ipb>, torsion_cells_of_three_walls},
    {"torsion-kreuz", 's', 'k', typed_torsion<TorsionProfile::cross>, torsion_cells_of_two_walls},
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// A value as shown, with its bits.
std::string shown(float x) {
  std::ostringstream out;
  out << format_e4(static_cast<double>(x)) << " (0x" << std::hex << bits(x) << ")";
  return out.str();
}

std::string typed_texts(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& t : texts) list += (list.empty() ? "\"" : " \"") + t + "\"";
  return list;
}

// The first difference between dialogue and library for one input, or "".
std::string first_difference(const ShapeCase& c, const Shape& shape, const std::vector<std::string>& texts) {
  std::ostringstream out;
  Dims dims;
  std::string input;
  for (const std::string& t : texts) {
    const std::optional<float> v = parse_dimension(t);
    if (!v) return "the generator made a text that is no number: \"" + t + "\"";
    dims.push_back(*v);
    input += t + '\n';
  }

  // The whole dialogue: into the family and its calculation, back to the
  // profile menu through the continue prompt, and out with "q".
  testing::ScriptedConsole console(std::vector<int>{'b', c.profile_key, c.submenu_key, 'x', 'q'}, input);
  Session session(console);
  if (run_dialogue(session) != 0) return "the dialogue did not end with status 0";
  if (console.keys_left() != 0) return "the dialogue left keys unread";
  const Cells cells = c.cells(session.cells);

  for (std::size_t i = 0; i < cells.dimensions.size(); ++i) {
    if (bits(cells.dimensions[i]) != bits(dims[i])) {
      out << "dimension " << shape.dimensions[i].name << ": the dialogue read " << shown(cells.dimensions[i])
          << ", parse_dimension gives " << shown(dims[i]);
      return out.str();
    }
  }

  const Values typed = c.typed(dims);
  if (typed.size() != cells.values.size()) return "the test's lists of values differ in length";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i].name != cells.values[i].name) return "the test's lists of values differ in order";
    if (bits(typed[i].value) != bits(cells.values[i].value)) {
      out << typed[i].name << ": cell " << shown(cells.values[i].value) << ", typed function "
          << shown(typed[i].value);
      return out.str();
    }
  }

  const ResultValues table = compute(shape, dims);
  if (table.count != shape.results.size()) return "compute gave a wrong number of results";
  std::string lines;
  for (std::size_t i = 0; i < table.count; ++i) {
    const ResultInfo& info = shape.results[i];
    const Named* same = nullptr;
    for (const Named& t : typed) {
      if (t.name == info.key) same = &t;
    }
    if (same == nullptr) return "the typed function has no value named " + std::string(info.key);
    if (bits(same->value) != bits(table[i])) {
      out << info.key << ": table " << shown(table[i]) << ", typed function " << shown(same->value);
      return out.str();
    }
    lines += format_result(info.line, static_cast<double>(table[i]));
  }

  const std::string& transcript = console.transcript();
  const std::string ending = lines + testing::texts::again + testing::texts::profile_menu;
  if (transcript.size() < ending.size() ||
      transcript.compare(transcript.size() - ending.size(), ending.size(), ending) != 0) {
    return "the dialogue showed\n" + transcript + "\nand should have ended with\n" + ending;
  }
  return {};
}

class LibraryMatchesDialogue : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LibraryMatchesDialogue, BitForBitOnRandomInputs) {
  const ShapeCase& c = GetParam();
  const Shape* shape = find_shape(c.name);
  ASSERT_NE(shape, nullptr);
  // Each shape its own sequence, so that a shape's inputs do not depend on
  // the shapes before it.
  const auto index = static_cast<std::uint64_t>(shape - shapes().data());
  testing::NumberTextGenerator generator(seed + index);
  std::vector<std::string> texts(shape->dimensions.size());
  for (std::size_t n = 0; n < inputs_per_shape; ++n) {
    for (std::string& t : texts) t = generator.next();
    const std::string difference = first_difference(c, *shape, texts);
    ASSERT_EQ(difference, "") << "input " << n << " of " << c.name << ": " << typed_texts(texts);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, LibraryMatchesDialogue, ::testing::ValuesIn(shape_cases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                           std::string name;
                           for (const char ch : std::string_view(info.param.name)) {
                             name += ch == '-' ? '_' : ch;
                           }
                           return name;
                         });

// The test covers every shape of the table once.
TEST(LibraryMatchesDialogue, CoversEveryShape) {
  ASSERT_EQ(std::size(shape_cases), shapes().size());
  for (std::size_t i = 0; i < shapes().size(); ++i) EXPECT_EQ(shape_cases[i].name, shapes()[i].name);
}

}  // namespace
}  // namespace korvan
