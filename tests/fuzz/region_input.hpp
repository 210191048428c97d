// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The fuzzer's input of the geometry engine as rings of corners, for the
// region fuzzer and for the tests that read its corpus. The layout:
//   byte 0   bits 0-1: the coordinates: small whole numbers, eighths (both
//            exact), sevenths (rounded), or whole numbers a million away
//            from the origin; bit 2: arcs allowed; bit 3: the rings
//            classified by nesting (region_from_rings, rings_problem)
//            instead of by their flag
//   then     3 bytes a corner: y and z as signed bytes, and a flag byte:
//            bit 7 starts a new ring (from the second corner on), bit 6
//            makes that ring an opening, bits 0-2 choose the bulge of the
//            edge leaving the corner where arcs are allowed
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvan/region.hpp"

namespace korvan::testing {

inline constexpr std::array<double, 8> bulges{0, 0, 0, 1, -1, 0.41421356237309503, -0.41421356237309503, 3};

struct Corner {
  std::int64_t y, z;  // as read, before scaling
};

struct Input {
  std::vector<Ring> rings;
  std::vector<bool> opening;
  std::vector<std::vector<Corner>> whole;  // the corners as whole numbers
  bool exact = false;
  bool arcs = false;
  bool nesting = false;
};

inline Input read(const std::uint8_t* data, std::size_t size) {
  Input in;
  if (size == 0) return in;
  const int mode = data[0] & 3;
  in.arcs = (data[0] & 4) != 0;
  in.nesting = (data[0] & 8) != 0;
  in.exact = mode <= 1;
  const std::size_t corners = std::min<std::size_t>((size - 1) / 3, 4096);
  for (std::size_t i = 0; i < corners; ++i) {
    const std::uint8_t* c = data + 1 + 3 * i;
    const auto y = static_cast<std::int8_t>(c[0]);
    const auto z = static_cast<std::int8_t>(c[1]);
    const std::uint8_t flag = c[2];
    if (in.rings.empty() || ((flag & 0x80) != 0 && in.rings.size() < 64)) {
      in.rings.emplace_back();
      in.whole.emplace_back();
      in.opening.push_back((flag & 0x40) != 0);
    }
    double fy = y;
    double fz = z;
    if (mode == 1) {
      fy /= 8;
      fz /= 8;
    } else if (mode == 2) {
      fy /= 7;
      fz /= 7;
    } else if (mode == 3) {
      fy += 1e6;
      fz -= 1e6;
    }
    in.rings.back().push_back({{fy, fz}, in.arcs ? bulges[flag & 7] : 0});
    in.whole.back().push_back({y, z});
  }
  return in;
}

}  // namespace korvan::testing
