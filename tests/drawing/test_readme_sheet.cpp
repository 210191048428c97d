// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheet the README shows, doc/i-profil.svg, is what korvan draws for
// that I profile today, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvan/drawing/section_svg.hpp"
#include "korvan/shapes.hpp"
#include "sheet_probe.hpp"

namespace korvan::testing {
namespace {

TEST(ReadmeSheet, IsTheSheetOfTheIProfile) {
  const Shape* shape = find_shape("i-profil");
  ASSERT_NE(shape, nullptr);
  const std::vector<float> dimensions{180, 6, 100, 10};  // h2, t2, h1, t1
  const std::string drawn = drawing::section_svg(*shape, dimensions, compute(*shape, dimensions));
  const std::string committed = read_file(std::string(KORVAN_SOURCE_DIR) + "/doc/i-profil.svg");
  EXPECT_EQ(drawn, committed) << "regenerate doc/i-profil.svg: korvan i-profil h2=180 t2=6 h1=100 t1=10 "
                                 "--format=svg > doc/i-profil.svg";
  // The same bytes again: nothing of the run (time, addresses, locale) enters.
  EXPECT_EQ(drawing::section_svg(*shape, dimensions, compute(*shape, dimensions)), drawn);
}

}  // namespace
}  // namespace korvan::testing
