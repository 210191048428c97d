// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Stresses of a section under the internal forces of one cross-section: the
// normal stress of the axial force and the bending moments, exact from the
// properties, and the shear stresses of the shear forces and the torsion
// moment on the torsion solver's mesh (korvan/torsion.hpp); their peaks, the
// stresses at given points, and the shear areas.
//
// Conventions: y to the right, z upward as in korvan/region.hpp; forces [N],
// moments [N*mm], stresses [N/mm^2]. N is positive in tension. M_y is the
// integral of sigma*z dA and M_z that of sigma*y dA, y and z from the
// centroid: M_y > 0 puts tension at the top, M_z > 0 at the right. V_y and
// V_z act through the shear centre (y_m, z_m of korvan/torsion.hpp) and
// twist nothing: their shear stresses have no moment about it; M_x is the
// moment about it of all the shear stresses, counter-clockwise positive (the
// integral of y*tau_z - z*tau_y dA).
//
// Points given and returned are in the frame of SectionProperties' y_s and
// z_s: from the lower left corner of the region's bounding box.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/torsion.hpp"

namespace korvan {

// The internal forces of one cross-section.
struct InternalForces {
  double N = 0;    // axial force [N], tension positive
  double V_y = 0;  // shear force along y [N], through the shear centre
  double V_z = 0;  // shear force along z [N], through the shear centre
  double M_x = 0;  // torsion moment [N*mm]
  double M_y = 0;  // bending moment [N*mm]: integral of sigma * z dA
  double M_z = 0;  // bending moment [N*mm]: integral of sigma * y dA
};

// One force: its key ("N", "V_y", ..., "M_z"), its unit ("N", "N*mm") and
// where it is in InternalForces.
struct ForceInfo {
  std::string_view key;
  std::string_view unit;
  double InternalForces::*value;
};
// The six in InternalForces' order.
[[nodiscard]] std::span<const ForceInfo> force_infos() noexcept;

// Poisson's ratio unless another is given; korvan takes 0 <= nu < 0.5. It
// shapes the shear stresses of the shear forces only.
inline constexpr double default_poisson = 0.3;

// The normal stress, a plane over the section: sigma = sigma_0 + a*y + b*z
// with y and z from the centroid [mm]; sigma_0 = N/A [N/mm^2], a and b
// [N/mm^3] from M_z and M_y with I_y, I_z and I_yz (unsymmetric bending).
struct NormalStressPlane {
  double sigma_0 = 0, a = 0, b = 0;
  [[nodiscard]] double at(double y, double z) const { return sigma_0 + a * y + b * z; }
};
// The plane of these properties and forces (N, M_y and M_z; the rest is
// not read).
[[nodiscard]] NormalStressPlane normal_stress_plane(const SectionProperties& properties,
                                                    const InternalForces& forces);

// A peak: its value [N/mm^2] and where it is.
struct StressPeak {
  double value = 0;
  SectionPoint point;
};

// The stresses at one point [N/mm^2]: tau = sqrt(tau_y^2 + tau_z^2),
// sigma_v = sqrt(sigma^2 + 3 tau^2) (von Mises).
struct PointStress {
  SectionPoint point;
  double sigma = 0;
  double tau_y = 0, tau_z = 0, tau = 0;
  double sigma_v = 0;
};

struct Stresses {
  NormalStressPlane plane;
  // The largest and the smallest sigma, exact: at a corner or where an arc
  // is furthest along the plane's slope (of equal values the first in the
  // rings' order, solids before openings).
  StressPeak sigma_max, sigma_min;
  // The largest tau and sigma_v: over the mesh's nodes (the stresses there
  // the means of the triangles meeting at each) and, for sigma_v, the
  // points of sigma_max and sigma_min. Without shear forces and torsion
  // moment tau_max is 0 at the first corner of the first solid, and
  // sigma_v_max the larger of |sigma_max| and |sigma_min| at its point.
  StressPeak tau_max, sigma_v_max;
  // At the points asked for, in their order.
  std::vector<PointStress> points;
};

// Why there are no stresses.
enum class StressFault {
  region,   // the region is no section (region_problem)
  poisson,  // Poisson's ratio is not in 0 <= nu < 0.5
  force,    // a force is not a finite number
  point,    // a point asked for lies outside the section
  separate_parts,  // V_y, V_z or M_x on a section of separate parts
};

struct StressProblem {
  StressFault fault = StressFault::region;
  std::optional<RegionProblem> region;  // with StressFault::region
  // The force (in InternalForces' order) or the point (in the order given)
  // at fault (for separate parts the first of V_y, V_z, M_x); 0 otherwise.
  std::size_t index = 0;
  // One line in English: "the force M_y is not a finite number: inf",
  // "point 2 (y=5, z=70) lies outside the section", "Poisson's ratio is a
  // number from 0 up to below 0.5: 0.5", or the region's message.
  std::string message;
};

struct StressOutcome {
  std::optional<Stresses> stresses;
  std::optional<StressProblem> problem;  // set exactly when stresses is not
};

// The shear areas [mm^2] by the energy of the shear stresses: V^2 / A_s is
// the integral of tau^2 dA under the shear force V alone (5/6 A for a
// rectangle at nu = 0).
struct ShearAreas {
  double A_s_y = 0, A_s_z = 0;
};

// A section made ready for the stresses of any number of load cases: its
// properties and, with shear, the torsion solver's mesh with the shear
// stresses of unit loads on it (meshed and solved once).
class StressSection {
 public:
  struct Meshed;
  StressSection(Region region, SectionProperties properties, double poisson, std::shared_ptr<const Meshed> meshed);

  [[nodiscard]] const SectionProperties& properties() const { return properties_; }
  [[nodiscard]] double poisson() const { return poisson_; }
  // Whether the shear stresses can be found (the section was meshed).
  [[nodiscard]] bool shear() const { return meshed_ != nullptr; }
  // The torsion values of the mesh, with shear.
  [[nodiscard]] std::optional<TorsionProperties> torsion() const;
  // The shear areas, with shear; none for a section of separate parts.
  [[nodiscard]] std::optional<ShearAreas> shear_areas() const;

  // The stresses of a load case and at the points asked for. A force that
  // is not finite or a point outside the section is a problem; V_y, V_z or
  // M_x other than 0 on a section made without shear is a broken
  // precondition (std::invalid_argument).
  [[nodiscard]] StressOutcome stresses(const InternalForces& forces, std::span<const SectionPoint> at = {}) const;

 private:
  Region region_;
  SectionProperties properties_;
  double poisson_ = default_poisson;
  SectionPoint low_;  // the bounding box's lower left corner, in the region's coordinates
  std::shared_ptr<const Meshed> meshed_;
};

struct StressSectionOutcome {
  std::optional<StressSection> section;
  std::optional<StressProblem> problem;  // set exactly when section is not
};

// A region made ready for the stresses: a region that region_problem
// rejects or a Poisson's ratio outside its range is a problem. shear: mesh
// it for the shear stresses (tolerance as for region_torsion, finite and
// above 0, otherwise std::invalid_argument); without, nothing is meshed and
// only N, M_y and M_z can be taken.
[[nodiscard]] StressSectionOutcome stress_section(const Region& region, bool shear, double poisson = default_poisson,
                                                  double tolerance = default_mesh_tolerance);

// The stresses of one load case: the region is meshed only where V_y, V_z
// or M_x is not 0.
[[nodiscard]] StressOutcome region_stresses(const Region& region, const InternalForces& forces,
                                            std::span<const SectionPoint> at = {}, double poisson = default_poisson,
                                            double tolerance = default_mesh_tolerance);

}  // namespace korvan
