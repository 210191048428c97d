// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the geometry engine: arbitrary bytes as rings of corners, checked
// by region_problem and, where it accepts them, measured by
// region_properties.
//
// Input layout: see fuzz/region_input.hpp.
//
// Checks: nothing crashes or trips a sanitizer; an accepted region has
// finite properties, a positive area, I_1 >= I_2 and alpha in (-90, 90], and
// the same area and polar moment with every ring run the other way round.
// For exact coordinates and straight edges, the crossing verdict and the
// first pair of edges named agree with a slow check of every pair in whole
// numbers; for every input, the problem found by the sweep is the one found
// by comparing every pair of edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "korvan/region.hpp"
#include "library/geometry/crossing_check.hpp"
#include "fuzz/region_input.hpp"

namespace {

using korvan::Region;
using korvan::RegionFault;
using korvan::RegionProblem;
using korvan::Ring;
using korvan::testing::Corner;
using korvan::testing::Input;
using korvan::testing::read;

[[noreturn]] void fail(const char* what) {
  (void)std::fprintf(stderr, "fuzz_region: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

// ---------------------------------------------------------------------------
// The slow check: every pair of straight edges in whole numbers.

std::int64_t cross(Corner a, Corner b, Corner c) { return (b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y); }

bool within(Corner a, Corner b, Corner p) {
  return std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) && std::min(a.z, b.z) <= p.z &&
         p.z <= std::max(a.z, b.z);
}

// Whether the closed segments ab and cd have a point in common.
bool segments_meet(Corner a, Corner b, Corner c, Corner d) {
  const std::int64_t d1 = cross(a, b, c);
  const std::int64_t d2 = cross(a, b, d);
  const std::int64_t d3 = cross(c, d, a);
  const std::int64_t d4 = cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) || (d3 == 0 && within(c, d, a)) ||
         (d4 == 0 && within(c, d, b));
}

// Whether edge ab and edge bc (sharing b) meet anywhere but at b: only when
// they run back along one line.
bool neighbours_overlap(Corner a, Corner b, Corner c) {
  return cross(a, b, c) == 0 && (a.y - b.y) * (c.y - b.y) + (a.z - b.z) * (c.z - b.z) > 0;
}

// The first pair of edges (ring, edge) that meet, in order, or nothing.
std::optional<std::array<std::size_t, 4>> slow_crossing(const std::vector<std::vector<Corner>>& rings) {
  struct E {
    std::size_t ring, index, n;
    Corner a, b;
  };
  std::vector<E> edges;
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const std::size_t n = rings[r].size();
    for (std::size_t i = 0; i < n; ++i) edges.push_back({r, i, n, rings[r][i], rings[r][(i + 1) % n]});
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const E& x = edges[i];
      const E& y = edges[j];
      bool meet = false;
      if (x.ring == y.ring && (x.index + 1) % x.n == y.index && (y.index + 1) % y.n == x.index) {
        meet = false;  // two edges of one ring of two corners: not reached, too few corners
      } else if (x.ring == y.ring && (x.index + 1) % x.n == y.index) {
        meet = neighbours_overlap(x.a, x.b, y.b);
      } else if (x.ring == y.ring && (y.index + 1) % y.n == x.index) {
        meet = neighbours_overlap(y.a, y.b, x.b);
      } else {
        meet = segments_meet(x.a, x.b, y.a, y.b);
      }
      if (meet) return std::array<std::size_t, 4>{x.ring, x.index, y.ring, y.index};
    }
  }
  return std::nullopt;
}

void check_slow_crossing(const Input& in, const std::optional<RegionProblem>& p) {
  if (!in.exact || in.arcs) return;
  for (const auto& ring : in.whole) {
    if (ring.size() < 3) return;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Corner a = ring[i];
      const Corner b = ring[(i + 1) % ring.size()];
      if (a.y == b.y && a.z == b.z) return;  // an edge of no length, reported first
    }
  }
  // The rings in the order the check counts them.
  std::vector<std::vector<Corner>> ordered;
  if (in.nesting) {
    ordered = in.whole;
  } else {
    for (const bool openings : {false, true}) {
      for (std::size_t r = 0; r < in.whole.size(); ++r) {
        if (in.opening[r] == openings) ordered.push_back(in.whole[r]);
      }
    }
  }
  const auto slow = slow_crossing(ordered);
  const bool crossed = p && p->fault == RegionFault::crossing;
  require(crossed == slow.has_value(), "the crossing check and the slow check disagree");
  if (slow) {
    require(p->ring == (*slow)[0] && p->edge == (*slow)[1] && p->other_ring == (*slow)[2] &&
                p->other_edge == (*slow)[3],
            "the crossing check names another pair than the slow check");
  }
}

// ---------------------------------------------------------------------------

Ring reversed(const Ring& ring) {
  Ring r;
  for (std::size_t i = ring.size(); i-- > 0;) {
    r.push_back({ring[i].point, -ring[(i + ring.size() - 1) % ring.size()].bulge});
  }
  return r;
}

void check_properties(const Region& region) {
  const korvan::SectionProperties p = korvan::region_properties(region);
  for (const korvan::PropertyInfo& info : korvan::property_infos()) {
    require(std::isfinite(p.*info.value), "a property of an accepted region is not finite");
  }
  require(p.A > 0, "an accepted region has no positive area");
  require(p.I_1 >= p.I_2, "I_1 is less than I_2");
  require(p.alpha > -90 && p.alpha <= 90, "alpha out of (-90, 90]");

  Region back;
  for (const Ring& r : region.solids) back.solids.push_back(reversed(r));
  for (const Ring& r : region.openings) back.openings.push_back(reversed(r));
  const korvan::SectionProperties q = korvan::region_properties(back);
  // Moments about the first corner: the scale of the rounding.
  double reach = 0;
  for (const auto* rings : {&region.solids, &region.openings}) {
    for (const Ring& r : *rings) {
      for (const korvan::RingVertex& v : r) {
        reach = std::max(reach, std::hypot(v.point.y - region.solids.front().front().point.y,
                                           v.point.z - region.solids.front().front().point.z));
      }
    }
  }
  const double area_scale = 16 * reach * reach;
  require(std::fabs(p.A - q.A) <= 1e-9 * area_scale, "the area depends on the direction of the rings");
  require(std::fabs(p.I_p - q.I_p) <= 1e-9 * area_scale * reach * reach,
          "the polar moment depends on the direction of the rings");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input in = read(data, size);
  std::optional<RegionProblem> problem;
  Region region;
  if (in.nesting) {
    problem = korvan::rings_problem(in.rings);
    region = korvan::region_from_rings(in.rings);
  } else {
    for (std::size_t r = 0; r < in.rings.size(); ++r) {
      (in.opening[r] ? region.openings : region.solids).push_back(in.rings[r]);
    }
    problem = korvan::region_problem(region);
  }
  if (problem) require(!problem->message.empty(), "a problem without a message");
  const std::optional<RegionProblem> every_pair =
      in.nesting ? korvan::geometry::rings_problem(in.rings, korvan::geometry::CrossingSearch::every_pair)
                 : korvan::geometry::region_problem(region, korvan::geometry::CrossingSearch::every_pair);
  require(problem.has_value() == every_pair.has_value(), "the sweep and every pair disagree on a problem");
  if (problem) {
    require(problem->fault == every_pair->fault && problem->ring == every_pair->ring &&
                problem->edge == every_pair->edge && problem->other_ring == every_pair->other_ring &&
                problem->other_edge == every_pair->other_edge && problem->message == every_pair->message,
            "the sweep and every pair name another problem");
  }
  check_slow_crossing(in, problem);
  if (!problem) {
    require(!region.solids.empty(), "a region without a solid accepted");
    check_properties(region);
  }
  return 0;
}
