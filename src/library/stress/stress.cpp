// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The stresses of a section: the normal stress plane from the properties,
// its peaks at the rings' corners and arcs, and the shear stresses of unit
// loads on the torsion solver's mesh, scaled by the forces and added node by
// node.
#include "korvan/stress.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "charconv.hpp"
#include "geometry/ring_edges.hpp"
#include "stress/prepared.hpp"
#include "torsion/flexure.hpp"
#include "torsion/solution.hpp"

namespace korvan {

// Filled by stress::prepare when shear is asked for, then held through a shared pointer to const,
// so copies of a section can share one mesh. The stresses in unit are indexed by the nodes of
// mesh, so the two must come from the same solution.
struct StressSection::Meshed {
  torsion::QuadraticMesh mesh;
  TorsionProperties torsion;
  torsion::UnitShearStresses unit;  // empty for separate parts
  bool separate = false;             // the mesh has separate parts
  std::optional<torsion::MeshLocator> locator;  // of mesh, made once mesh is in place
};

namespace {

// The positions matter: force_problem reports an index into this table, and stresses() writes 1, 2
// and 3 for V_y, V_z and M_x by hand.
constexpr std::array<ForceInfo, 6> FORCES{{
    {"N", "N", &InternalForces::N},
    {"V_y", "N", &InternalForces::V_y},
    {"V_z", "N", &InternalForces::V_z},
    {"M_x", "N*mm", &InternalForces::M_x},
    {"M_y", "N*mm", &InternalForces::M_y},
    {"M_z", "N*mm", &InternalForces::M_z},
}};

// The shortest text that reads back to the value.
std::string number(double value) {
  // The shortest text of a double needs at most 24 characters, so the buffer suffices and only the
  // end pointer is used.
  std::array<char, 32> text{};
  const auto end = charconv::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return {text.data(), end};
}

// Only the solids count, since an opening removes material and cannot widen the box.
geometry::Box region_box(const Region& region) {
  geometry::Box box;
  for (const Ring& ring : region.solids) box.add(geometry::ring_box(ring));
  return box;
}

// The distance of a point from an edge.
double distance(const geometry::Edge& e, SectionPoint p) {
  if (e.arc) {
    const double t = std::atan2(p.z - e.centre.z, p.y - e.centre.y);
    // Where the point's direction from the centre falls within the arc's sweep, the distance is
    // radial: 13 from the centre of a radius 10 gives 3. Otherwise the nearer end of the arc
    // counts.
    if (geometry::on_sweep(e, t)) return std::abs(std::hypot(p.y - e.centre.y, p.z - e.centre.z) - e.radius);
    return std::min(std::hypot(p.y - e.p0.y, p.z - e.p0.z), std::hypot(p.y - e.p1.y, p.z - e.p1.z));
  }
  const double dy = e.p1.y - e.p0.y, dz = e.p1.z - e.p0.z;
  const double length = dy * dy + dz * dz;
  // length is the squared length, so s is the projection as a fraction of the edge, clamped to its
  // ends. For the edge (0, 0) to (10, 0) and the point (13, 4), s = 130 / 100 becomes 1 and the
  // distance is hypot(3, 4) = 5. An edge of no length counts as its first point.
  const double s = length > 0 ? std::clamp(((p.y - e.p0.y) * dy + (p.z - e.p0.z) * dz) / length, 0.0, 1.0) : 0;
  return std::hypot(p.y - (e.p0.y + s * dy), p.z - (e.p0.z + s * dz));
}

// Whether a point lies in the region or on its boundary (within a
// billionth of the region's size).
bool in_region(const Region& region, SectionPoint p, double slack) {
  // The edges are tried first, those of openings too, so a point on the rim of a hole counts as
  // inside whatever inside_ring would say about it.
  for (const std::vector<Ring>* rings : {&region.solids, &region.openings}) {
    for (const Ring& ring : *rings) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        if (distance(geometry::ring_edge(ring, i), p) <= slack) return true;
      }
    }
  }
  bool in_solid = false;
  for (const Ring& ring : region.solids) in_solid = in_solid || geometry::inside_ring(ring, p);
  if (!in_solid) return false;
  for (const Ring& ring : region.openings) {
    if (geometry::inside_ring(ring, p)) return false;
  }
  return true;
}

// Calls each(point) for every corner of the rings and every point of an arc
// where the plane's slope (a, b) is largest or smallest along it.
template <class Each>
void sigma_candidates(const Region& region, double a, double b, Each each) {
  // On an arc the plane varies as a cos t + b sin t, which peaks at t = atan2(b, a) and is lowest
  // half a turn further. For a = 0 and b = 2 these are the angles straight up and down in z. Along
  // a straight edge a plane is extreme at an end, so the corners cover it.
  const double slope = std::atan2(b, a);
  for (const std::vector<Ring>* rings : {&region.solids, &region.openings}) {
    for (const Ring& ring : *rings) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        each(ring[i].point);
        // With no slope the stress is the same everywhere, so the corners suffice.
        if (ring[i].bulge == 0 || (a == 0 && b == 0)) continue;
        const geometry::Edge e = geometry::ring_edge(ring, i);
        if (!e.arc) continue;
        for (const double t : {slope, slope + geometry::pi}) {
          if (geometry::on_sweep(e, t)) each(e.at_angle(t));
        }
      }
    }
  }
}

}  // namespace

std::span<const ForceInfo> force_infos() noexcept { return FORCES; }

std::optional<StressProblem> stress::poisson_problem(double poisson) {
  // Written as the accepted range, so that not-a-number, which fails both comparisons, is refused.
  if (poisson >= 0 && poisson < 0.5) return std::nullopt;
  return StressProblem{StressFault::poisson, std::nullopt, 0,
                       "Poisson's ratio is a number from 0 up to below 0.5: " + number(poisson)};
}

// Reports the first force that is infinite or not-a-number, with its index in force_infos().
std::optional<StressProblem> stress::force_problem(const InternalForces& forces) {
  for (std::size_t k = 0; k < FORCES.size(); ++k) {
    const double value = forces.*FORCES[k].value;
    if (std::isfinite(value)) continue;
    return StressProblem{StressFault::force, std::nullopt, k,
                         "the force " + std::string(FORCES[k].key) + " is not a finite number: " + number(value)};
  }
  return std::nullopt;
}

bool stress::has_shear(const InternalForces& forces) noexcept {
  return forces.V_y != 0 || forces.V_z != 0 || forces.M_x != 0;
}

// Solves unsymmetric bending about the centroid for sigma = N/A + a y + b z. With I_yz = 0 it
// reduces to a = M_z / I_z and b = M_y / I_y: M_y = 1e6 and I_y = 1e7 give b = 0.1, so 5 at z =
// 50. The determinant must not be 0.
NormalStressPlane normal_stress_plane(const SectionProperties& p, const InternalForces& forces) {
  const double det = p.I_y * p.I_z - p.I_yz * p.I_yz;
  return {forces.N / p.A, (forces.M_z * p.I_y - forces.M_y * p.I_yz) / det,
          (forces.M_y * p.I_z - forces.M_z * p.I_yz) / det};
}

StressSection::StressSection(Region region, SectionProperties properties, double poisson,
                             std::shared_ptr<const Meshed> meshed)
    : region_(std::move(region)), properties_(properties), poisson_(poisson), meshed_(std::move(meshed)) {
  // Taken from the member, as the parameter has been moved from. The box's low corner is the
  // origin of the coordinates that callers give and receive.
  const geometry::Box box = region_box(region_);
  low_ = {box.y0, box.z0};
}

std::optional<TorsionProperties> StressSection::torsion() const {
  if (!meshed_) return std::nullopt;
  return meshed_->torsion;
}

std::optional<ShearAreas> StressSection::shear_areas() const {
  // Separate parts leave unit unfilled, so there are no areas to report.
  if (!meshed_ || meshed_->separate) return std::nullopt;
  return ShearAreas{meshed_->unit.A_s_y, meshed_->unit.A_s_z};
}

// Problems come back in a fixed order: forces, then separate parts, then the first point outside.
// Nothing is calculated until all have passed. Points are given and returned relative to the box's
// low corner, while the work is done in the region's own coordinates.
StressOutcome StressSection::stresses(const InternalForces& forces, std::span<const SectionPoint> at) const {
  if (std::optional<StressProblem> problem = stress::force_problem(forces)) return {std::nullopt, std::move(problem)};
  const bool shear = stress::has_shear(forces);
  if (shear && !meshed_) {
    // Asking for shear on a section prepared without it is a caller's error, so it throws instead
    // of returning a StressProblem.
    throw std::invalid_argument("StressSection::stresses: shear forces or torsion on a section made without shear");
  }
  if (shear && meshed_->separate) {
    // Index in FORCES of the first shear force that is not 0; has_shear was true, so if both V_y
    // and V_z are 0 it must be M_x.
    const std::size_t first = forces.V_y != 0 ? 1 : forces.V_z != 0 ? 2 : 3;
    return {std::nullopt, StressProblem{StressFault::separate_parts, std::nullopt, first,
                                        "the section has separate parts, whose shear stresses are not found (no "
                                        "shear flow passes between them); those of N, M_y and M_z are"}};
  }
  const geometry::Box box = region_box(region_);
  // The slack scales with the larger side of the box: a section 200 high allows 2e-7.
  const double slack = 1e-9 * std::max(box.y1 - box.y0, box.z1 - box.z0);
  for (std::size_t k = 0; k < at.size(); ++k) {
    const SectionPoint p{at[k].y + low_.y, at[k].z + low_.z};
    // Finiteness is tested before the geometry, whose comparisons mean nothing for not-a-number.
    // The problem carries the index from 0, the message counts from 1.
    if (!std::isfinite(p.y) || !std::isfinite(p.z) || !in_region(region_, p, slack)) {
      return {std::nullopt, StressProblem{StressFault::point, std::nullopt, k,
                                          "point " + std::to_string(k + 1) + " (y=" + number(at[k].y) +
                                              ", z=" + number(at[k].z) + ") lies outside the section"}};
    }
  }

  Stresses s;
  s.plane = normal_stress_plane(properties_, forces);
  const SectionPoint centroid{low_.y + properties_.y_s, low_.z + properties_.z_s};
  // The plane is defined about the centroid, so region coordinates are shifted by it first. framed
  // is for output only and its results must not be passed here.
  const auto sigma_at = [&](SectionPoint p) { return s.plane.at(p.y - centroid.y, p.z - centroid.z); };
  const auto framed = [&](SectionPoint p) { return SectionPoint{p.y - low_.y, p.z - low_.z}; };

  // The first candidate sets both peaks. Without the flag, the initial value could win: a section
  // stressed from -5 to -2 would report a maximum of 0 if that were the start.
  bool first = true;
  sigma_candidates(region_, s.plane.a, s.plane.b, [&](SectionPoint p) {
    const double sigma = sigma_at(p);
    if (first || sigma > s.sigma_max.value) s.sigma_max = {sigma, framed(p)};
    if (first || sigma < s.sigma_min.value) s.sigma_min = {sigma, framed(p)};
    first = false;
  });

  // The shear stress at a node and, through the mesh, at a point.
  const torsion::UnitShearStresses* unit = meshed_ ? &meshed_->unit : nullptr;
  // Stresses are linear in the forces, so the stress vectors for unit forces are scaled and added
  // by component. Magnitudes must be taken only after this sum, since opposing components cancel.
  const auto combined = [&](SectionPoint v_y, SectionPoint v_z, SectionPoint m_x) {
    return SectionPoint{forces.V_y * v_y.y + forces.V_z * v_z.y + forces.M_x * m_x.y,
                        forces.V_y * v_y.z + forces.V_z * v_z.z + forces.M_x * m_x.z};
  };
  const auto tau_at = [&](SectionPoint p) {
    // Returning early keeps meshed_ and unit from being used when the section was made without
    // shear and both are null.
    if (!shear) return SectionPoint{};
    const torsion::MeshLocator::Place place = meshed_->locator->locate(p);
    return combined(meshed_->locator->interpolate(place, unit->V_y), meshed_->locator->interpolate(place, unit->V_z),
                    meshed_->locator->interpolate(place, unit->M_x));
  };
  // For example, sigma 100 and tau 50 give sqrt(10000 + 7500), about 132.3.
  const auto von_mises = [](double sigma, double tau) { return std::sqrt(sigma * sigma + 3 * tau * tau); };

  const SectionPoint first_corner = region_.solids.front().front().point;
  // Starts at 0 on a real corner, so the peak has a place on the section even when there is no
  // shear.
  s.tau_max = {0, framed(first_corner)};
  // Without shear the von Mises stress is |sigma|, so the larger magnitude wins: for peaks of 80
  // and -120 it is 120, at the point of the minimum. With shear this is the starting value for the
  // search below.
  s.sigma_v_max = std::abs(s.sigma_max.value) >= std::abs(s.sigma_min.value)
                      ? StressPeak{std::abs(s.sigma_max.value), s.sigma_max.point}
                      : StressPeak{std::abs(s.sigma_min.value), s.sigma_min.point};
  if (shear) {
    // The normal stress peaks on arcs need not be mesh nodes, so the shear there is interpolated
    // and these points are tried as well as the nodes.
    for (const StressPeak* peak : {&s.sigma_max, &s.sigma_min}) {
      const SectionPoint p{peak->point.y + low_.y, peak->point.z + low_.z};
      const SectionPoint tau = tau_at(p);
      const double v = von_mises(peak->value, std::hypot(tau.y, tau.z));
      if (v > s.sigma_v_max.value) s.sigma_v_max = {v, peak->point};
    }
    const torsion::QuadraticMesh& mesh = meshed_->mesh;
    // The shear peak is the largest nodal value; the space between nodes is not searched. The von
    // Mises stress is tested at each node in its own right, because its peak may lie where neither
    // sigma nor tau is largest.
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
      const SectionPoint tau = combined(unit->V_y[i], unit->V_z[i], unit->M_x[i]);
      const double t = std::hypot(tau.y, tau.z);
      if (t > s.tau_max.value) s.tau_max = {t, framed(mesh.nodes[i])};
      const double v = von_mises(sigma_at(mesh.nodes[i]), t);
      if (v > s.sigma_v_max.value) s.sigma_v_max = {v, framed(mesh.nodes[i])};
    }
  }

  s.points.reserve(at.size());
  // One result for each point, in the order given and with the caller's own coordinates.
  for (const SectionPoint& q : at) {
    const SectionPoint p{q.y + low_.y, q.z + low_.z};
    PointStress point;
    point.point = q;
    point.sigma = sigma_at(p);
    const SectionPoint tau = tau_at(p);
    point.tau_y = tau.y;
    point.tau_z = tau.z;
    point.tau = std::hypot(tau.y, tau.z);
    point.sigma_v = von_mises(point.sigma, point.tau);
    s.points.push_back(point);
  }
  return {std::move(s), std::nullopt};
}

namespace {

// The region's problem, then Poisson's ratio's.
std::optional<StressProblem> section_problem(const Region& region, double poisson) {
  if (std::optional<RegionProblem> problem = region_problem(region)) {
    // The message is copied before the problem is moved into the result; the other order would
    // read a moved-from string.
    std::string message = problem->message;
    return StressProblem{StressFault::region, std::move(problem), 0, std::move(message)};
  }
  return stress::poisson_problem(poisson);
}

// The section of a region that passed section_problem (a region that
// passed it has torsion values).
StressSection make_section(const Region& region, bool shear, double poisson, double tolerance) {
  stress::Prepared prepared = stress::prepare(region, shear, poisson, tolerance);
  // value() throws if the solver found no values, so an empty section is never dereferenced.
  return std::move(prepared.section.value());
}

}  // namespace

stress::Prepared stress::prepare(const Region& region, bool shear, double poisson, double tolerance,
                                 TorsionMesh* mesh_out) {
  Prepared prepared;
  std::shared_ptr<StressSection::Meshed> meshed;
  if (shear) {
    torsion::TorsionSolution solution = torsion::solve_torsion(region, tolerance, mesh_out);
    // Copied before the check, so that a caller still gets the solver's outcome when it has no
    // properties and the section stays empty.
    prepared.torsion = solution.outcome;
    if (!solution.outcome.properties) return prepared;
    meshed = std::make_shared<StressSection::Meshed>();
    meshed->torsion = *solution.outcome.properties;
    // Separate parts share no shear flow: the shear forces' stresses of
    // each would need its own share of the force, which the section's
    // plane of bending does not give.
    meshed->separate = solution.field.parts.count > 1;
    if (!meshed->separate) {
      // A finer mesh whose equations failed left the field of the last
      // without its factorisation: made again.
      if (!solution.field.stiffness) {
        // unit_shear_stresses needs the factorisation, so the field is solved again on the same
        // mesh and about the same origin, this time asking for it to be kept.
        std::optional<torsion::WarpingField> again = torsion::solve_warping(solution.mesh, solution.field.origin, true);
        if (!again) throw std::runtime_error("the flexure functions' equations cannot be solved on this mesh");
        solution.field = std::move(*again);
      }
      // y_m and z_m are measured from the box's low corner; adding it gives the mesh's
      // coordinates.
      const SectionPoint shear_centre{solution.box.low.y + meshed->torsion.y_m,
                                      solution.box.low.z + meshed->torsion.z_m};
      meshed->unit = torsion::unit_shear_stresses(solution.mesh, solution.field, shear_centre, poisson);
      meshed->torsion.A_s_y = meshed->unit.A_s_y;
      meshed->torsion.A_s_z = meshed->unit.A_s_z;
    }
    // Written back so that the outcome also carries the shear areas just found.
    prepared.torsion.properties = meshed->torsion;
    // The mesh is moved only after its last use through solution, and the locator is built from
    // its final place. Meshed lives on the heap, so handing the shared pointer on does not move
    // the mesh under the locator.
    meshed->mesh = std::move(solution.mesh);
    meshed->locator.emplace(meshed->mesh);
  }
  // Without shear, meshed is still null here, which is how the section later knows that it has no
  // mesh.
  prepared.section.emplace(region, region_properties(region), poisson, std::move(meshed));
  return prepared;
}

StressSectionOutcome stress_section(const Region& region, bool shear, double poisson, double tolerance) {
  if (std::optional<StressProblem> problem = section_problem(region, poisson)) return {std::nullopt, std::move(problem)};
  return {make_section(region, shear, poisson, tolerance), std::nullopt};
}

StressOutcome region_stresses(const Region& region, const InternalForces& forces, std::span<const SectionPoint> at,
                              double poisson, double tolerance) {
  if (std::optional<StressProblem> problem = section_problem(region, poisson)) return {std::nullopt, std::move(problem)};
  // Forces are checked before any meshing, so a bad force costs no solve. The mesh is then made
  // only if V_y, V_z or M_x needs it, which also means that stresses() cannot throw for a missing
  // mesh here.
  if (std::optional<StressProblem> problem = stress::force_problem(forces)) return {std::nullopt, std::move(problem)};
  return make_section(region, stress::has_shear(forces), poisson, tolerance).stresses(forces, at);
}

}  // namespace korvan
