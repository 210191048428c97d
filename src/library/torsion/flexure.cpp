// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The flexure functions by the finite-element method. A shear force makes
// the normal stress grow along the beam by s = a'*y + b'*z (y and z from the
// centroid; a' and b' carry V_y = integral of tau_y dA and V_z = integral of
// tau_z dA as a and b carry M_z and M_y). The shear stresses then satisfy
//   div(tau) = -s,  curl(tau) = nu/(1 + nu) * (b'*y - a'*z)
// in the region (equilibrium along the beam and compatibility, no twist)
// and tau . n = 0 on every boundary. With tau = grad(chi) + f, where
//   f = (a'/2 * (k*z^2 - y^2), b'/2 * (k*y^2 - z^2)),  k = nu/(1 + nu),
// takes both the divergence and the curl, chi is a displacement along the
// beam with the weak form, for every test function v,
//   integral of grad(v) . grad(chi) dA = integral of v*s - grad(v) . f dA,
// the warping function's stiffness matrix with another load. (For a
// rectangle at nu = 0 the exact chi is linear: the mesh gives it exactly.)
// The stresses so found have a moment about the shear centre where nu is not
// 0 (and a rounding one where it is); the torsion stress that cancels it is
// taken away, so that the shear forces twist nothing.
#include "torsion/flexure.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "torsion/element.hpp"

namespace korvan::torsion {

namespace {

// The moments of the mesh about its centroid, by the quadrature that the
// loads are integrated with (so that the loads sum to 0 and the stresses
// give the forces).
struct MeshMoments {
  SectionPoint centroid;  // from the field's origin
  double I_y = 0, I_z = 0, I_yz = 0;
};

MeshMoments mesh_moments(const QuadraticMesh& mesh, SectionPoint origin) {
  double area = 0, s_y = 0, s_z = 0, s_yy = 0, s_zz = 0, s_yz = 0;
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (const QuadraturePoint& q : quadrature) {
      const Mapped m = mapped(q.shape, x);
      const double w = q.weight * m.area;
      area += w;
      s_y += w * m.y;
      s_z += w * m.z;
    }
  }
  MeshMoments moments;
  moments.centroid = {s_y / area, s_z / area};
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (const QuadraturePoint& q : quadrature) {
      const Mapped m = mapped(q.shape, x);
      const double w = q.weight * m.area;
      const double y = m.y - moments.centroid.y, z = m.z - moments.centroid.z;
      s_yy += w * z * z;
      s_zz += w * y * y;
      s_yz += w * y * z;
    }
  }
  moments.I_y = s_yy;
  moments.I_z = s_zz;
  moments.I_yz = s_yz;
  return moments;
}

// One shear force's gradient of the normal stress, s = a*y + b*z, and the
// field f that takes its divergence and curl.
struct Flexure {
  double a = 0, b = 0, k = 0;
  [[nodiscard]] SectionPoint f(double y, double z) const {
    return {a / 2 * (k * z * z - y * y), b / 2 * (k * y * y - z * z)};
  }
};

Flexure flexure_of(const MeshMoments& m, double V_y, double V_z, double poisson) {
  const double det = m.I_y * m.I_z - m.I_yz * m.I_yz;
  return {(V_y * m.I_y - V_z * m.I_yz) / det, (V_z * m.I_z - V_y * m.I_yz) / det, poisson / (1 + poisson)};
}

std::vector<double> flexure_load(const QuadraticMesh& mesh, SectionPoint origin, const MeshMoments& moments,
                                 const Flexure& flexure) {
  std::vector<double> load(mesh.nodes.size(), 0);
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (const QuadraturePoint& q : quadrature) {
      const Mapped m = mapped(q.shape, x);
      const double w = q.weight * m.area;
      const double y = m.y - moments.centroid.y, z = m.z - moments.centroid.z;
      const double s = flexure.a * y + flexure.b * z;
      const SectionPoint f = flexure.f(y, z);
      for (std::size_t i = 0; i < 6; ++i) load[t[i]] += w * (q.shape.n[i] * s - m.d_y[i] * f.y - m.d_z[i] * f.z);
    }
  }
  return load;
}

// The gradient of the nodes' values at a point of a triangle.
SectionPoint gradient(const Mapped& m, const Triangle& t, std::span<const double> values) {
  SectionPoint g;
  for (std::size_t i = 0; i < 6; ++i) {
    g.y += m.d_y[i] * values[t[i]];
    g.z += m.d_z[i] * values[t[i]];
  }
  return g;
}

// The three stress fields of unit loads at a point of a triangle, before
// the shear forces' moment is taken away.
struct Fields {
  SectionPoint v_y, v_z, m_x;
};

class FieldsAt {
 public:
  FieldsAt(const WarpingField& field, const MeshMoments& moments, const Flexure& fy, const Flexure& fz,
           const std::vector<double>& chi_y, const std::vector<double>& chi_z)
      : field_(&field), moments_(&moments), fy_(fy), fz_(fz), chi_y_(&chi_y), chi_z_(&chi_z) {}

  // m.y, m.z from the field's origin.
  [[nodiscard]] Fields at(const Mapped& m, const Triangle& t) const {
    const double y = m.y - moments_->centroid.y, z = m.z - moments_->centroid.z;
    const SectionPoint gy = gradient(m, t, *chi_y_), gz = gradient(m, t, *chi_z_);
    const SectionPoint go = gradient(m, t, field_->omega);
    const SectionPoint f_y = fy_.f(y, z), f_z = fz_.f(y, z);
    return {{gy.y + f_y.y, gy.z + f_y.z}, {gz.y + f_z.y, gz.z + f_z.z}, {go.y - m.z, go.z + m.y}};
  }

 private:
  const WarpingField* field_;
  const MeshMoments* moments_;
  Flexure fy_, fz_;
  const std::vector<double>* chi_y_;
  const std::vector<double>* chi_z_;
};

double dot(SectionPoint a, SectionPoint b) { return a.y * b.y + a.z * b.z; }

}  // namespace

UnitShearStresses unit_shear_stresses(const QuadraticMesh& mesh, const WarpingField& field, SectionPoint shear_centre,
                                      double poisson) {
  const SectionPoint origin = field.origin;
  const MeshMoments moments = mesh_moments(mesh, origin);
  const Flexure fy = flexure_of(moments, 1, 0, poisson);
  const Flexure fz = flexure_of(moments, 0, 1, poisson);
  const std::vector<double> chi_y = field.stiffness->solve(flexure_load(mesh, origin, moments, fy));
  const std::vector<double> chi_z = field.stiffness->solve(flexure_load(mesh, origin, moments, fz));
  const FieldsAt fields(field, moments, fy, fz, chi_y, chi_z);

  // The moments about the shear centre and the energies, over the triangles.
  const SectionPoint pole{shear_centre.y - origin.y, shear_centre.z - origin.z};
  double moment_y = 0, moment_z = 0, moment_t = 0;
  double yy = 0, yt = 0, zz = 0, zt = 0, tt = 0;
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (const QuadraturePoint& q : quadrature) {
      const Mapped m = mapped(q.shape, x);
      const double w = q.weight * m.area;
      const Fields s = fields.at(m, t);
      const double r_y = m.y - pole.y, r_z = m.z - pole.z;
      moment_y += w * (r_y * s.v_y.z - r_z * s.v_y.y);
      moment_z += w * (r_y * s.v_z.z - r_z * s.v_z.y);
      moment_t += w * (r_y * s.m_x.z - r_z * s.m_x.y);
      yy += w * dot(s.v_y, s.v_y);
      yt += w * dot(s.v_y, s.m_x);
      zz += w * dot(s.v_z, s.v_z);
      zt += w * dot(s.v_z, s.m_x);
      tt += w * dot(s.m_x, s.m_x);
    }
  }
  // Taking c times the torsion stress away: the energy of tau - c*t.
  const double c_y = moment_y / moment_t, c_z = moment_z / moment_t;
  UnitShearStresses result;
  result.A_s_y = 1 / (yy - 2 * c_y * yt + c_y * c_y * tt);
  result.A_s_z = 1 / (zz - 2 * c_z * zt + c_z * c_z * tt);

  // The nodes' stresses: the means of the triangles meeting there. The
  // torsion stress of M_x = 1 is that of a unit twist over J.
  std::vector<Fields> sums(mesh.nodes.size(), Fields{});
  std::vector<double> count(mesh.nodes.size(), 0);
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (std::size_t node = 0; node < 6; ++node) {
      const Fields s = fields.at(mapped(at_nodes[node], x), t);
      Fields& sum = sums[t[node]];
      sum.v_y = {sum.v_y.y + s.v_y.y, sum.v_y.z + s.v_y.z};
      sum.v_z = {sum.v_z.y + s.v_z.y, sum.v_z.z + s.v_z.z};
      sum.m_x = {sum.m_x.y + s.m_x.y, sum.m_x.z + s.m_x.z};
      count[t[node]] += 1;
    }
  }
  result.V_y.resize(mesh.nodes.size());
  result.V_z.resize(mesh.nodes.size());
  result.M_x.resize(mesh.nodes.size());
  for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
    const Fields& s = sums[i];
    const double n = count[i];
    const SectionPoint t{s.m_x.y / n, s.m_x.z / n};
    result.V_y[i] = {s.v_y.y / n - c_y * t.y, s.v_y.z / n - c_y * t.z};
    result.V_z[i] = {s.v_z.y / n - c_z * t.y, s.v_z.z / n - c_z * t.z};
    result.M_x[i] = {t.y / field.J, t.z / field.J};
  }
  return result;
}

namespace {

std::uint64_t cell_key(std::int64_t y, std::int64_t z) {
  return (static_cast<std::uint64_t>(y) << 32) ^ static_cast<std::uint64_t>(z);
}

// How far reference coordinates lie outside the reference triangle.
double outside(double xi, double eta) { return std::max({0.0, -xi, -eta, xi + eta - 1}); }

// The reference coordinates of a point in a triangle by Newton's method on
// the isoparametric map, from the straight triangle's.
MeshLocator::Place place_in(const QuadraticMesh& mesh, std::size_t f, SectionPoint p) {
  const Triangle& t = mesh.triangles[f];
  const ElementNodes x = corners_of(mesh, t, p);  // p is the origin: the map should reach 0
  const double det = (x[1].y - x[0].y) * (x[2].z - x[0].z) - (x[2].y - x[0].y) * (x[1].z - x[0].z);
  double xi = ((0 - x[0].y) * (x[2].z - x[0].z) - (x[2].y - x[0].y) * (0 - x[0].z)) / det;
  double eta = ((x[1].y - x[0].y) * (0 - x[0].z) - (0 - x[0].y) * (x[1].z - x[0].z)) / det;
  if (!straight(mesh, t)) {
    for (int step = 0; step < 8; ++step) {
      const Shape s = shape_at(xi, eta);
      double y = 0, z = 0, y_xi = 0, y_eta = 0, z_xi = 0, z_eta = 0;
      for (std::size_t i = 0; i < 6; ++i) {
        y += s.n[i] * x[i].y;
        z += s.n[i] * x[i].z;
        y_xi += s.d_xi[i] * x[i].y;
        y_eta += s.d_eta[i] * x[i].y;
        z_xi += s.d_xi[i] * x[i].z;
        z_eta += s.d_eta[i] * x[i].z;
      }
      const double j = y_xi * z_eta - y_eta * z_xi;
      const double d_xi = (z_eta * y - y_eta * z) / j, d_eta = (y_xi * z - z_xi * y) / j;
      xi -= d_xi;
      eta -= d_eta;
      if (std::abs(d_xi) + std::abs(d_eta) < 1e-14) break;
    }
  }
  return {f, xi, eta};
}

}  // namespace

MeshLocator::MeshLocator(const QuadraticMesh& mesh) : mesh_(&mesh) {
  double y0 = std::numeric_limits<double>::infinity(), z0 = y0, y1 = -y0, z1 = -y0;
  for (const SectionPoint& p : mesh.nodes) {
    y0 = std::min(y0, p.y);
    z0 = std::min(z0, p.z);
    y1 = std::max(y1, p.y);
    z1 = std::max(z1, p.z);
  }
  y0_ = y0;
  z0_ = z0;
  // About two triangles to a cell.
  cell_ = std::max(std::sqrt((y1 - y0) * (z1 - z0) / static_cast<double>(std::max<std::size_t>(mesh.triangles.size(), 1))) * 2,
                   std::max(y1 - y0, z1 - z0) * 1e-6);
  for (std::size_t f = 0; f < mesh.triangles.size(); ++f) {
    double a0 = std::numeric_limits<double>::infinity(), b0 = a0, a1 = -a0, b1 = -a0;
    for (const std::size_t n : mesh.triangles[f]) {
      a0 = std::min(a0, mesh.nodes[n].y);
      b0 = std::min(b0, mesh.nodes[n].z);
      a1 = std::max(a1, mesh.nodes[n].y);
      b1 = std::max(b1, mesh.nodes[n].z);
    }
    const auto lo_y = static_cast<std::int64_t>(std::floor((a0 - y0_) / cell_)) - 1;
    const auto hi_y = static_cast<std::int64_t>(std::floor((a1 - y0_) / cell_)) + 1;
    const auto lo_z = static_cast<std::int64_t>(std::floor((b0 - z0_) / cell_)) - 1;
    const auto hi_z = static_cast<std::int64_t>(std::floor((b1 - z0_) / cell_)) + 1;
    for (std::int64_t cy = lo_y; cy <= hi_y; ++cy) {
      for (std::int64_t cz = lo_z; cz <= hi_z; ++cz) cells_[cell_key(cy, cz)].push_back(f);
    }
  }
}

std::vector<std::size_t> MeshLocator::candidates(SectionPoint p) const {
  const auto cy = static_cast<std::int64_t>(std::floor((p.y - y0_) / cell_));
  const auto cz = static_cast<std::int64_t>(std::floor((p.z - z0_) / cell_));
  const auto found = cells_.find(cell_key(cy, cz));
  if (found != cells_.end()) return found->second;
  // Far from every triangle: all of them.
  std::vector<std::size_t> all(mesh_->triangles.size());
  for (std::size_t f = 0; f < all.size(); ++f) all[f] = f;
  return all;
}

MeshLocator::Place MeshLocator::locate(SectionPoint p) const {
  Place best;
  double best_outside = std::numeric_limits<double>::infinity();
  for (const std::size_t f : candidates(p)) {
    const Place place = place_in(*mesh_, f, p);
    const double out = outside(place.xi, place.eta);
    if (out < best_outside) {
      best = place;
      best_outside = out;
      if (out == 0) break;
    }
  }
  // Onto the triangle: the nearest point of the reference triangle.
  double xi = std::max(best.xi, 0.0), eta = std::max(best.eta, 0.0);
  if (xi + eta > 1) {
    const double excess = (xi + eta - 1) / 2;
    xi = std::clamp(xi - excess, 0.0, 1.0);
    eta = 1 - xi;
  }
  best.xi = xi;
  best.eta = eta;
  return best;
}

SectionPoint MeshLocator::interpolate(const Place& place, std::span<const SectionPoint> values) const {
  const Shape s = shape_at(place.xi, place.eta);
  const Triangle& t = mesh_->triangles[place.triangle];
  SectionPoint v;
  for (std::size_t i = 0; i < 6; ++i) {
    v.y += s.n[i] * values[t[i]].y;
    v.z += s.n[i] * values[t[i]].z;
  }
  return v;
}

}  // namespace korvan::torsion
