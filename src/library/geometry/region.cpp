// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Rings, regions and their properties. Every area integral is a boundary
// integral in dz alone (Green's theorem, for a counter-clockwise boundary):
//   A = ∮ y dz,  ∫z dA = ∮ y z dz,  ∫z² dA = ∮ y z² dz,
//   ∫y dA = ∮ y²/2 dz,  ∫y² dA = ∮ y³/3 dz,  ∫yz dA = ∮ y² z/2 dz.
// Along a straight edge each integrand is a cubic in the edge's parameter,
// which Simpson's rule integrates exactly. Along an arc the integral is the
// one along its chord plus the moments of the circular segment between chord
// and arc, in closed form (a power series for a flat arc). Because a
// horizontal edge adds nothing to an integral in dz, the part of a region
// below a line z = c is the sum over the parts of its edges below c: that
// gives the plastic neutral axis.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "ring_edges.hpp"

namespace korvan {

using geometry::Box;
using geometry::Edge;
using geometry::make_edge;
using geometry::pi;

namespace {

// The area and its first and second moments about the origin.
struct Moments {
  double a = 0, sy = 0, sz = 0, syy = 0, szz = 0, syz = 0;

  void add(const Moments& m, double sign) {
    a += sign * m.a;
    sy += sign * m.sy;
    sz += sign * m.sz;
    syy += sign * m.syy;
    szz += sign * m.szz;
    syz += sign * m.syz;
  }
};

// The integrals in dz along the straight edge from p to q (Simpson's rule,
// exact for the cubics); with area_only the area's alone.
template <bool area_only = false>
Moments chord_moments(SectionPoint p, SectionPoint q) {
  const SectionPoint m{(p.y + q.y) / 2, (p.z + q.z) / 2};
  const double w = (q.z - p.z) / 6;
  const auto simpson = [&](auto f) { return w * (f(p) + 4 * f(m) + f(q)); };
  Moments r;
  r.a = w * 3 * (p.y + q.y);
  if constexpr (area_only) return r;
  r.sz = simpson([](SectionPoint s) { return s.y * s.z; });
  r.szz = simpson([](SectionPoint s) { return s.y * s.z * s.z; });
  r.sy = simpson([](SectionPoint s) { return s.y * s.y / 2; });
  r.syy = simpson([](SectionPoint s) { return s.y * s.y * s.y / 3; });
  r.syz = simpson([](SectionPoint s) { return s.y * s.y * s.z / 2; });
  return r;
}

// The moments of a circular segment over the half turn phi of its arc,
// about the middle of its chord, u from the chord towards the arc and v
// along it, for a unit radius: the first moment in u and the second moments
// in u and in v, phi^5, phi^7 and phi^5 times these power series in phi^2
// (the area's and the reasons are in ring_edges.hpp). The closed forms
// about the centre cancel from phi^3 down to phi^5 and phi^7 here: an arc
// of bulge 1e-5 would put a square's I_y 6e-4 out.
constexpr std::array<double, 12> segment_first_series{
    2.0 / 15.0,
    -11.0 / 315.0,
    17.0 / 3780.0,
    -461.0 / 1247400.0,
    8303.0 / 389188800.0,
    -24911.0 / 27243216000.0,
    168151.0 / 5557616064000.0,
    -1513361.0 / 1900704693888000.0,
    7913.0 / 463788509184000.0,
    -98065811.0 / 323150209236062208000.0,
    2206480753.0 / 484725313854093312000000.0,
    -6619442261.0 / 113425723441857835008000000.0};
constexpr std::array<double, 12> segment_second_u_series{
    4.0 / 105.0,
    -4.0 / 315.0,
    4.0 / 1925.0,
    -64.0 / 289575.0,
    1208.0 / 70945875.0,
    -404.0 / 402026625.0,
    29116.0 / 618718975875.0,
    -12944.0 / 7218388051875.0,
    6904.0 / 121750145141625.0,
    -372824.0 / 246544043911790625.0,
    4971016.0 / 144228265688397515625.0,
    -736448.0 / 1084382886472025765625.0};
constexpr std::array<double, 12> segment_second_v_series{
    2.0 / 15.0,
    -4.0 / 63.0,
    2.0 / 135.0,
    -68.0 / 31185.0,
    124.0 / 552825.0,
    -8.0 / 467775.0,
    10922.0 / 10854718875.0,
    -1028.0 / 21837140325.0,
    292.0 / 162820783125.0,
    -10168.0 / 179304759208575.0,
    243148.0 / 160789593855515625.0,
    -1928.0 / 55938564585028125.0};

// The moments of the circular segment of a circle of radius r cut off by a
// chord with its middle at chord_middle, the arc turning through `turn`
// (0 < turn < 2 pi) about the angle `middle` seen from the centre. In the
// segment's own axes (u from the chord's middle towards the arc's middle, v
// along the chord), then turned and moved into place. Taken about the
// chord's middle, not the centre, which lies far away for a flat arc.
template <bool area_only = false>
Moments segment_moments(SectionPoint chord_middle, double r, double turn, double middle) {
  const double phi = turn / 2;
  const double r2 = r * r;
  const double x = phi * phi;
  const bool series = phi < geometry::series_phi_limit;
  // As geometry::segment_area, its sine kept for the moments.
  const double sin_turn = series ? 0 : std::sin(turn);
  const double area = series ? geometry::segment_area(r, turn) : r2 / 2 * (turn - sin_turn);
  Moments m;
  m.a = area;
  if constexpr (area_only) return m;
  const double r4 = r2 * r2;
  double su = 0;
  double suu = 0;
  double svv = 0;
  if (series) {
    const double p5 = phi * x * x;
    su = r2 * r * p5 * geometry::power_series(segment_first_series, x);
    suu = r4 * p5 * x * geometry::power_series(segment_second_u_series, x);
    svv = r4 * p5 * geometry::power_series(segment_second_v_series, x);
  } else {
    // About the centre (the sector less the triangle of the centre and the
    // chord's ends), then moved the distance d to the chord.
    const double s = std::sin(phi);
    const double k = std::cos(phi);
    const double su_centre = 2.0 / 3.0 * r2 * r * s * s * s;
    const double suu_centre = r4 / 8 * (turn + sin_turn) - r4 * k * k * k * s / 2;
    const double d = r * k;
    su = su_centre - d * area;
    suu = suu_centre - 2 * d * su_centre + d * d * area;
    svv = r4 / 8 * (turn - sin_turn) - r4 * s * s * s * k / 6;
  }
  const SectionPoint& c = chord_middle;
  const double my = std::cos(middle);
  const double mz = std::sin(middle);
  const double ny = -mz;
  const double nz = my;
  m.sy = area * c.y + su * my;
  m.sz = area * c.z + su * mz;
  m.syy = area * c.y * c.y + 2 * c.y * su * my + suu * my * my + svv * ny * ny;
  m.szz = area * c.z * c.z + 2 * c.z * su * mz + suu * mz * mz + svv * nz * nz;
  m.syz = area * c.y * c.z + su * (c.y * mz + c.z * my) + suu * my * mz + svv * ny * nz;
  return m;
}

// The integrals along the part of an arc from s = sa to s = sb of its sweep,
// between the points pa and pb.
template <bool area_only = false>
Moments arc_piece(const Edge& e, double sa, double sb, SectionPoint pa, SectionPoint pb) {
  Moments m = chord_moments<area_only>(pa, pb);
  const double turn = (sb - sa) * e.theta;
  if (turn != 0) {
    const SectionPoint chord_middle{(pa.y + pb.y) / 2, (pa.z + pb.z) / 2};
    m.add(segment_moments<area_only>(chord_middle, e.radius, std::fabs(turn), e.start + (sa + sb) / 2 * e.theta),
          turn > 0 ? 1.0 : -1.0);
  }
  return m;
}

// The integrals along the whole edge.
template <bool area_only = false>
Moments edge_moments(const Edge& e) {
  return e.arc ? arc_piece<area_only>(e, 0, 1, e.p0, e.p1) : chord_moments<area_only>(e.p0, e.p1);
}

// The integrals along the parts of the edge that lie at or below z = c.
// With `width`, also the rate at which the area below grows with c: the y
// of each point where the edge crosses the line, counted positive where the
// edge runs upward and negative where it runs downward (summed over a
// counter-clockwise ring, the section's width at c).
template <bool area_only = false>
Moments edge_moments_below(const Edge& e, double c, double* width = nullptr) {
  if (!e.arc) {
    const bool in0 = e.p0.z <= c;
    const bool in1 = e.p1.z <= c;
    if (in0 && in1) return chord_moments<area_only>(e.p0, e.p1);
    if (!in0 && !in1) return {};
    const double t = (c - e.p0.z) / (e.p1.z - e.p0.z);
    const SectionPoint x{e.p0.y + t * (e.p1.y - e.p0.y), c};
    if (width != nullptr) *width += in0 ? x.y : -x.y;
    return in0 ? chord_moments<area_only>(e.p0, x) : chord_moments<area_only>(x, e.p1);
  }
  const double k = (c - e.centre.z) / e.radius;
  if (k >= 1) return edge_moments<area_only>(e);
  if (k <= -1) return {};
  // Where the circle crosses the line, as parts s of the sweep.
  std::array<double, 4> cuts{0, 1, 1, 1};
  const double turn = std::fabs(e.theta);
  const double first = std::asin(k);
  const std::array<double, 2> angles{first, pi - first};
  // The circle runs upward through the first angle (its cosine positive)
  // and downward through the second when the arc turns counter-clockwise.
  const double across = e.radius * std::sqrt((1 - k) * (1 + k));
  const double upward = e.theta > 0 ? 1.0 : -1.0;
  for (std::size_t n = 0; n < angles.size(); ++n) {
    double d = std::fmod(e.theta > 0 ? angles[n] - e.start : e.start - angles[n], 2 * pi);
    if (d < 0) d += 2 * pi;
    const double s = d / turn;
    if (s > 0 && s < 1) {
      cuts[n + 1] = s;
      if (width != nullptr) *width += n == 0 ? upward * (e.centre.y + across) : -upward * (e.centre.y - across);
    }
  }
  // 0, the two crossings (1 where there is none), 1: in order.
  if (cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  const std::size_t count = cuts.size();
  const auto point = [&](double s) {
    if (s == 0) return e.p0;
    if (s == 1) return e.p1;
    SectionPoint p = e.at_angle(e.start + s * e.theta);
    p.z = c;
    return p;
  };
  Moments m;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double sa = cuts[i];
    const double sb = cuts[i + 1];
    if (sb <= sa) continue;
    if (e.at_angle(e.start + (sa + sb) / 2 * e.theta).z <= c) {
      m.add(arc_piece<area_only>(e, sa, sb, point(sa), point(sb)), 1);
    }
  }
  return m;
}

// The edges of a region with the sign that makes solids count positive and
// openings negative, in coordinates moved by -origin (and with y and z
// swapped when `swapped`: a mirror, so every arc turns the other way).
// Each edge's integrals and box are worked out once, with its sines and
// cosines, and kept with it.
struct SignedEdge {
  Edge edge;
  double sign = 1;
  Moments moments;
  Box box;
};

// The buffers region_properties fills for every region, kept from one call
// to the next on each thread so that a batch of sections allocates nothing
// once they have grown to the largest.
struct Scratch {
  std::vector<SignedEdge> edges, mirrored;
  std::vector<double> levels;
  std::vector<const SignedEdge*> across;
};

void region_edges(const Region& region, SectionPoint origin, bool swapped, std::vector<SignedEdge>& edges) {
  edges.clear();
  const auto add_ring = [&](const Ring& ring, double kind) {
    const std::size_t first = edges.size();
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      SectionPoint p{ring[i].point.y - origin.y, ring[i].point.z - origin.z};
      const SectionPoint& next = ring[(i + 1) % ring.size()].point;
      SectionPoint q{next.y - origin.y, next.z - origin.z};
      double bulge = ring[i].bulge;
      if (swapped) {
        std::swap(p.y, p.z);
        std::swap(q.y, q.z);
        bulge = -bulge;
      }
      const Edge e = make_edge(p, q, bulge);
      const Moments m = edge_moments(e);
      area += m.a;
      edges.push_back({e, kind, m, geometry::edge_box(e)});
    }
    if (area < 0) {
      for (std::size_t i = first; i < edges.size(); ++i) edges[i].sign = -kind;
    }
  };
  for (const Ring& r : region.solids) add_ring(r, 1);
  for (const Ring& r : region.openings) add_ring(r, -1);
}

Moments total(const std::vector<SignedEdge>& edges) {
  Moments m;
  for (const SignedEdge& e : edges) m.add(e.moments, e.sign);
  return m;
}

// The part of the edge at or below z = c: by its box all of it or none of
// it, else its pieces.
template <bool area_only = false>
Moments part_below(const SignedEdge& e, double c) {
  if (e.box.z1 <= c) return e.moments;
  if (e.box.z0 > c) return {};
  return edge_moments_below<area_only>(e.edge, c);
}

Moments below(const std::vector<SignedEdge>& edges, double c) {
  Moments m;
  for (const SignedEdge& e : edges) m.add(part_below(e, c), e.sign);
  return m;
}

// ∫|z - z_p| dA about the line z = zp.
// ∫|z - z_p| dA from the moments of the whole and of the part below z_p.
double plastic_modulus_from(const Moments& all, const Moments& under, double zp) {
  return all.sz - 2 * under.sz - zp * (all.a - 2 * under.a);
}

double plastic_modulus_about(const std::vector<SignedEdge>& edges, const Moments& all, double zp) {
  return plastic_modulus_from(all, below(edges, zp), zp);
}

// ∫|z - z_p| dA about the horizontal line z_p that halves the area. Between
// two heights where an edge starts, ends or turns (its box's bottom and top)
// every edge lies wholly below, wholly above or across: the pair of such
// heights that holds z_p is found by bisection over them. Between them the
// area below c grows with c at the rate of the section's width at c (a
// quadratic in c for straight edges), so z_p follows by Newton's method over
// the edges across alone, started where the area would be half if it grew
// linearly; a step that would leave the bracket is such a guess instead
// (regula falsi, or a bisection where that stalls).
double plastic_modulus(const std::vector<SignedEdge>& edges, const Moments& all, Scratch& scratch) {
  if (edges.empty()) return 0;
  // A section symmetric about the horizontal axis through its centroid, as
  // most are, has its plastic axis there: one evaluation tells, and spares
  // the search. (An axis that halves the area to within 1e-12 of it gives
  // the modulus to far better than that: it depends on the axis only to
  // second order.)
  if (all.a > 0) {
    const double zc = all.sz / all.a;
    const Moments under = below(edges, zc);
    if (std::fabs(2 * under.a - all.a) <= 1e-12 * all.a) return plastic_modulus_from(all, under, zc);
  }
  std::vector<double>& levels = scratch.levels;
  levels.clear();
  for (const SignedEdge& e : edges) {
    levels.push_back(e.box.z0);
    levels.push_back(e.box.z1);
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  const double half = all.a / 2;
  const auto area_below = [&](double c) {
    double a = 0;
    for (const SignedEdge& e : edges) a += e.sign * part_below<true>(e, c).a;
    return a;
  };
  // levels[lo] has at most half the area below it, levels[hi] at least half.
  std::size_t lo = 0;
  std::size_t hi = levels.size() - 1;
  double area_low = 0;
  double area_high = all.a;
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const double a = area_below(levels[mid]);
    if (a == half) return plastic_modulus_about(edges, all, levels[mid]);
    if (a < half) {
      lo = mid;
      area_low = a;
    } else {
      hi = mid;
      area_high = a;
    }
  }
  double low = levels[lo];
  double high = levels[hi];
  double fixed = 0;
  std::vector<const SignedEdge*>& across = scratch.across;
  across.clear();
  for (const SignedEdge& e : edges) {
    if (e.box.z1 <= low) {
      fixed += e.sign * e.moments.a;
    } else if (e.box.z0 < high) {
      across.push_back(&e);
    }
  }
  // Steps shorter than this leave the axis, and the modulus (which depends
  // on it only to second order), as they are.
  const double settled = 1e-15 * (levels.back() - levels.front());
  // Where the area would be half if it grew linearly between the sides of
  // the bracket (the sides move in, and their areas with them).
  const auto between = [&] {
    if (area_high > area_low) {
      const double guess = low + (half - area_low) / (area_high - area_low) * (high - low);
      if (guess > low && guess < high) return guess;
    }
    return low + (high - low) / 2;
  };
  double zp = between();
  for (int step = 0; step < 200; ++step) {
    double a = fixed;
    double width = 0;
    for (const SignedEdge* e : across) {
      double w = 0;
      a += e->sign * edge_moments_below<true>(e->edge, zp, &w).a;
      width += e->sign * w;
    }
    if (a == half) break;
    if (a < half) {
      low = zp;
      area_low = a;
    } else {
      high = zp;
      area_high = a;
    }
    double next = zp - (a - half) / width;
    // A short step ends it, also one that would just cross a side of the
    // bracket (an axis on the corners' height, found from one side).
    if (std::fabs(next - zp) <= settled) {
      if (next > low && next < high) zp = next;
      break;
    }
    if (!(next > low && next < high)) next = between();
    if (!(next > low && next < high)) break;
    zp = next;
  }
  return plastic_modulus_about(edges, all, zp);
}

Box edges_box(const std::vector<SignedEdge>& edges) {
  Box b;
  for (const SignedEdge& e : edges) b.add(e.box);
  return b;
}

}  // namespace

Ring polygon_ring(std::span<const SectionPoint> corners) {
  Ring ring;
  ring.reserve(corners.size());
  for (const SectionPoint& p : corners) ring.push_back({p, 0});
  return ring;
}

Ring circle_ring(SectionPoint centre, double diameter) {
  const double r = diameter / 2;
  // Counter-clockwise: from the left through the bottom to the right, and
  // back over the top.
  return {{{centre.y - r, centre.z}, 1}, {{centre.y + r, centre.z}, 1}};
}

Region region_from_rings(std::vector<Ring> rings) {
  // How many other rings hold each ring (one corner tells, rings do not
  // cross), before any is moved into the region.
  // A ring's box tells most rings apart before the test along its edges.
  std::vector<std::size_t> depth(rings.size(), 0);
  std::vector<Box> boxes;
  boxes.reserve(rings.size());
  for (const Ring& ring : rings) boxes.push_back(geometry::ring_box(ring));
  for (std::size_t i = 0; i < rings.size(); ++i) {
    if (rings[i].empty()) continue;
    const SectionPoint p = rings[i].front().point;
    for (std::size_t j = 0; j < rings.size(); ++j) {
      if (j != i && boxes[j].contains(p) && geometry::inside_ring(rings[j], p)) ++depth[i];
    }
  }
  Region region;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    (depth[i] % 2 == 0 ? region.solids : region.openings).push_back(std::move(rings[i]));
  }
  return region;
}

SectionProperties region_properties(const Region& region, double density) {
  SectionPoint origin;
  if (!region.solids.empty() && !region.solids.front().empty()) {
    origin = region.solids.front().front().point;
  } else if (!region.openings.empty() && !region.openings.front().empty()) {
    origin = region.openings.front().front().point;
  }
  thread_local Scratch scratch;
  const std::vector<SignedEdge>& edges = scratch.edges;
  const std::vector<SignedEdge>& mirrored = scratch.mirrored;
  region_edges(region, origin, false, scratch.edges);
  region_edges(region, origin, true, scratch.mirrored);
  const Moments m = total(edges);
  const Box box = edges_box(edges);

  SectionProperties p;
  p.A = m.a;
  for (const Ring& ring : region.solids) {
    for (std::size_t i = 0; i < ring.size(); ++i) p.U += geometry::ring_edge_length(ring, i);
  }
  // density [kg/m^3] * A [mm^2] * 1e-6 [m^2/mm^2] per metre.
  p.G = m.a * 1e-6 * density;
  const double ys = m.sy / m.a;
  const double zs = m.sz / m.a;
  p.y_s = ys - box.y0;
  p.z_s = zs - box.z0;
  p.I_y = m.szz - m.a * zs * zs;
  p.I_z = m.syy - m.a * ys * ys;
  p.I_yz = m.syz - m.a * ys * zs;
  // What rounding can leave of second moments that should cancel: a
  // millionth of a millionth of the largest terms summed, the edges' own
  // (a thin box's outer and inner rings cancel down to its walls) and the
  // shift to the centroid.
  double terms = m.a * (ys * ys + zs * zs);
  for (const SignedEdge& e : edges) {
    terms += std::fabs(e.moments.syy) + std::fabs(e.moments.szz) + 2 * std::fabs(e.moments.syz);
  }
  const double noise = 1e-12 * std::fmax(terms, p.I_y + p.I_z);
  // A symmetric section's product of inertia is rounding noise: taken as 0.
  if (std::fabs(p.I_yz) <= noise) p.I_yz = 0;
  p.I_p = p.I_y + p.I_z;
  if (p.I_yz == 0) {
    p.I_1 = std::fmax(p.I_y, p.I_z);
    p.I_2 = std::fmin(p.I_y, p.I_z);
    // I_y and I_z that differ by rounding alone (a circle, a square) are equal.
    const bool equal = std::fabs(p.I_y - p.I_z) <= noise;
    p.alpha = equal || p.I_y >= p.I_z ? 0 : 90;
  } else {
    const double mean = (p.I_y + p.I_z) / 2;
    const double radius = std::hypot((p.I_y - p.I_z) / 2, p.I_yz);
    p.I_1 = mean + radius;
    p.I_2 = mean - radius;
    // I(phi) = mean + (I_y - I_z)/2 cos 2phi - I_yz sin 2phi is largest here.
    p.alpha = std::atan2(-2 * p.I_yz, p.I_y - p.I_z) / 2 * 180 / pi;
    // An axis a hair above -90 degrees is shown as -90 once rounded to
    // single precision, outside (-90, 90]: it is the axis at 90.
    if (to_single_half_away(p.alpha) == -90.0F) p.alpha = 90;
  }
  const double e_z = std::fmax(box.z1 - zs, zs - box.z0);
  const double e_y = std::fmax(box.y1 - ys, ys - box.y0);
  p.W_el_y = p.I_y / e_z;
  p.W_el_z = p.I_z / e_y;
  p.W_pl_y = plastic_modulus(edges, m, scratch);
  const Moments mirrored_total = total(mirrored);
  p.W_pl_z = plastic_modulus(mirrored, mirrored_total, scratch);
  p.i_y = std::sqrt(p.I_y / p.A);
  p.i_z = std::sqrt(p.I_z / p.A);
  return p;
}

namespace {

constexpr PropertyInfo PROPERTIES[] = {
    {"A", "mm^2", "area", &SectionProperties::A},
    {"U", "mm", "perimeter of the outer boundary, openings left out", &SectionProperties::U},
    {"G", "kg/m", "mass per metre: area times density", &SectionProperties::G},
    {"y_s", "mm", "centroid from the left edge of the bounding box", &SectionProperties::y_s},
    {"z_s", "mm", "centroid from the bottom edge of the bounding box", &SectionProperties::z_s},
    {"I_y", "mm^4", "second moment of area about the y axis: integral of z^2 dA", &SectionProperties::I_y},
    {"I_z", "mm^4", "second moment of area about the z axis: integral of y^2 dA", &SectionProperties::I_z},
    {"I_yz", "mm^4", "product of inertia: integral of y*z dA", &SectionProperties::I_yz, true},
    {"I_1", "mm^4", "larger principal moment of area", &SectionProperties::I_1},
    {"I_2", "mm^4", "smaller principal moment of area", &SectionProperties::I_2},
    {"alpha", "deg", "angle from the y axis to the axis of I_1, counter-clockwise", &SectionProperties::alpha,
     true},
    {"I_p", "mm^4", "polar moment of area: I_y + I_z", &SectionProperties::I_p},
    {"W_el_y", "mm^3", "elastic modulus about y: I_y / largest distance from the y axis", &SectionProperties::W_el_y},
    {"W_el_z", "mm^3", "elastic modulus about z: I_z / largest distance from the z axis", &SectionProperties::W_el_z},
    {"W_pl_y", "mm^3", "plastic modulus about y: integral of |z - z_p| dA", &SectionProperties::W_pl_y},
    {"W_pl_z", "mm^3", "plastic modulus about z: integral of |y - y_p| dA", &SectionProperties::W_pl_z},
    {"i_y", "mm", "radius of gyration about y: sqrt(I_y / A)", &SectionProperties::i_y},
    {"i_z", "mm", "radius of gyration about z: sqrt(I_z / A)", &SectionProperties::i_z},
};

}  // namespace

std::span<const PropertyInfo> property_infos() noexcept { return PROPERTIES; }

}  // namespace korvan
