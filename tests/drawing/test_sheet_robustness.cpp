// Any dimensions give a whole, valid sheet: zero, negative, infinite,
// not-a-number, the smallest and the largest single-precision values, and
// wild proportions, for every shape. Its texts never overlap, and the same
// input gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "drawing/section_svg.hpp"
#include "drawing/sheet_layout.hpp"
#include "korvan/shapes.hpp"
#include "sheet_probe.hpp"

namespace korvan::testing {
namespace {

constexpr float SPECIAL[] = {0.0F,
                             -0.0F,
                             -1.0F,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             1e-30F,
                             0.5F,
                             1.0F,
                             7.25F,
                             100.0F,
                             1e6F,
                             1e30F,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};

// A small generator of its own, so that the cases are the same everywhere.
class Dice {
 public:
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Mostly positive sizes from 0.001 to 10000, now and then a special value.
  float dimension() {
    if (next() % 4 == 0) return SPECIAL[next() % std::size(SPECIAL)];
    const double exponent = -3.0 + 7.0 * (next() % 10000) / 10000.0;
    return static_cast<float>(std::pow(10.0, exponent));
  }

 private:
  std::uint32_t state_ = 2463534242U;
};

TEST(SheetRobustness, AnyDimensionsGiveAValidSheet) {
  Dice dice;
  std::vector<std::string> paths;
  for (const Shape& shape : shapes()) {
    for (int round = 0; round < 24; ++round) {
      std::vector<float> d;
      for (std::size_t i = 0; i < shape.dimensions.size(); ++i) d.push_back(dice.dimension());
      const ResultValues results = compute(shape, d);
      const std::string svg = drawing::section_svg(shape, d, results);
      SCOPED_TRACE(std::string(shape.name) + " round " + std::to_string(round));
      EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U);
      EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
      EXPECT_EQ(drawing::section_svg(shape, d, results), svg);
      const std::vector<SheetText> texts = sheet_texts(svg);
      const drawing::Box paper{0, 0, drawing::sheet::width, drawing::sheet::height};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(drawing::within(texts[i].box(), paper)) << texts[i].text;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(drawing::touch(texts[i].box(), texts[j].box(), -0.01))
              << "\"" << texts[i].text << "\" and \"" << texts[j].text << "\" overlap";
        }
      }
      paths.push_back(scratch_path("robust-" + std::string(shape.name) + "-" + std::to_string(round) + ".svg"));
      write_file(paths.back(), svg);
    }
  }
  EXPECT_EQ(svg_problems(paths), "");
}

}  // namespace
}  // namespace korvan::testing
