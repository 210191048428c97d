// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The warping function omega by the finite-element method. Its weak form,
// for every test function v,
//   integral of grad(v) . grad(omega) dA = integral of z*dv/dy - y*dv/dz dA,
// holds the boundary condition d(omega)/dn = z*n_y - y*n_z (Green's theorem
// turns the boundary integral of v*(z*n_y - y*n_z) into the right-hand
// side, as (z, -y) has no divergence). Omega is fixed only up to a
// constant: one node is held at 0, the mean is taken out afterwards.
#include "torsion/warping.hpp"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <optional>
#include <utility>
#include <vector>

#include "torsion/element.hpp"

namespace korvan::torsion {

namespace {

// The order in which the factorisation eliminates the nodes, a list of the
// nodes: the corners in the approximate minimum degree order of the graph of
// the triangles' sides, each followed by the middles of the sides it ends
// that are not placed yet. A middle's neighbours are all neighbours of the
// corner before it, so it adds nothing to the fill that corner made; and
// the graph of the corners has a sixth of the entries of the whole matrix,
// which makes the ordering that much cheaper.
std::vector<Eigen::Index> elimination_order(const QuadraticMesh& mesh) {
  std::size_t corners = 0;
  for (const Triangle& t : mesh.triangles) corners = std::max({corners, t[0] + 1, t[1] + 1, t[2] + 1});
  std::vector<Eigen::Triplet<double>> sides;
  sides.reserve(mesh.triangles.size() * 3 + corners);
  for (std::size_t v = 0; v < corners; ++v) {
    sides.emplace_back(static_cast<Eigen::Index>(v), static_cast<Eigen::Index>(v), 1);
  }
  for (const Triangle& t : mesh.triangles) {
    for (std::size_t i = 0; i < 3; ++i) {
      const std::size_t a = t[i], b = t[(i + 1) % 3];
      sides.emplace_back(static_cast<Eigen::Index>(std::max(a, b)), static_cast<Eigen::Index>(std::min(a, b)), 1);
    }
  }
  const auto n = static_cast<Eigen::Index>(corners);
  Eigen::SparseMatrix<double> graph(n, n);
  graph.setFromTriplets(sides.begin(), sides.end());
  Eigen::AMDOrdering<int>::PermutationType corner_order;
  Eigen::AMDOrdering<int>()(graph.selfadjointView<Eigen::Lower>(), corner_order);

  // The middles of the sides that each corner ends.
  std::vector<std::size_t> first(corners + 1, 0);
  for (const Triangle& t : mesh.triangles) {
    for (std::size_t i = 0; i < 3; ++i) {
      ++first[t[i] + 1];
      ++first[t[(i + 1) % 3] + 1];
    }
  }
  for (std::size_t v = 0; v < corners; ++v) first[v + 1] += first[v];
  std::vector<std::size_t> middles(first[corners]);
  std::vector<std::size_t> filled(first.begin(), first.end() - 1);
  for (const Triangle& t : mesh.triangles) {
    for (std::size_t i = 0; i < 3; ++i) {
      middles[filled[t[i]]++] = t[i + 3];
      middles[filled[t[(i + 1) % 3]]++] = t[i + 3];
    }
  }
  std::vector<Eigen::Index> order;
  order.reserve(mesh.nodes.size());
  std::vector<bool> placed(mesh.nodes.size(), false);
  for (Eigen::Index k = 0; k < n; ++k) {
    const auto v = static_cast<std::size_t>(corner_order.indices()[k]);
    order.push_back(static_cast<Eigen::Index>(v));
    for (std::size_t m = first[v]; m < first[v + 1]; ++m) {
      if (placed[middles[m]]) continue;
      placed[middles[m]] = true;
      order.push_back(static_cast<Eigen::Index>(middles[m]));
    }
  }
  return order;
}

// Calls each(triangle, node, stress) with the shear stress per unit twist,
// (d(omega)/dy - z, d(omega)/dz + y) about the origin, of each triangle at
// each of its six nodes.
template <class Each>
void for_each_node_stress(const QuadraticMesh& mesh, const WarpingField& field, Each each) {
  for (std::size_t f = 0; f < mesh.triangles.size(); ++f) {
    const Triangle& t = mesh.triangles[f];
    const ElementNodes x = corners_of(mesh, t, field.origin);
    for (std::size_t node = 0; node < 6; ++node) {
      const Mapped m = mapped(at_nodes[node], x);
      double g_y = 0, g_z = 0;
      for (std::size_t i = 0; i < 6; ++i) {
        g_y += m.d_y[i] * field.omega[t[i]];
        g_z += m.d_z[i] * field.omega[t[i]];
      }
      each(f, node, SectionPoint{g_y - x[node].z, g_z + x[node].y});
    }
  }
}

// The sums of the triangles' stresses at each node and how many triangles
// meet there: their mean is the node's stress.
std::vector<std::array<double, 3>> node_stresses(const QuadraticMesh& mesh, const WarpingField& field) {
  std::vector<std::array<double, 3>> stress(mesh.nodes.size(), {0, 0, 0});
  for_each_node_stress(mesh, field, [&](std::size_t f, std::size_t node, SectionPoint s) {
    std::array<double, 3>& sum = stress[mesh.triangles[f][node]];
    sum[0] += s.y;
    sum[1] += s.z;
    sum[2] += 1;
  });
  return stress;
}

}  // namespace

// The factorisation and the equation of each node.
struct Stiffness::Factors {
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::NaturalOrdering<int>> ldlt;
  std::vector<Eigen::Index> unknown;
};

std::optional<WarpingField> solve_warping(const QuadraticMesh& mesh, SectionPoint origin, bool keep_stiffness) {
  const auto n = static_cast<Eigen::Index>(mesh.nodes.size());
  // The equations are numbered in the elimination order: the node at
  // order[k] is unknown k.
  const std::vector<Eigen::Index> order = elimination_order(mesh);
  std::vector<Eigen::Index> unknown(mesh.nodes.size());
  for (Eigen::Index k = 0; k < n; ++k) unknown[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = k;

  // The stiffness matrix, the load and the polar moment about the origin.
  double i_p = 0;
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(mesh.triangles.size() * 21);
  Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    std::array<Eigen::Index, 6> u{};
    for (std::size_t i = 0; i < 6; ++i) u[i] = unknown[t[i]];
    std::array<std::array<double, 6>, 6> k{};
    const std::span<const QuadraturePoint> points =
        straight(mesh, t) ? std::span<const QuadraturePoint>(straight_quadrature) : std::span<const QuadraturePoint>(quadrature);
    for (const QuadraturePoint& q : points) {
      const Mapped m = mapped(q.shape, x);
      const double w = q.weight * m.area;
      i_p += w * (m.y * m.y + m.z * m.z);
      for (std::size_t i = 0; i < 6; ++i) {
        load[u[i]] += w * (m.z * m.d_y[i] - m.y * m.d_z[i]);
        for (std::size_t j = i; j < 6; ++j) k[i][j] += w * (m.d_y[i] * m.d_y[j] + m.d_z[i] * m.d_z[j]);
      }
    }
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = i; j < 6; ++j) {
        // The lower triangle, the one the factorisation reads.
        entries.emplace_back(std::max(u[i], u[j]), std::min(u[i], u[j]), k[i][j]);
      }
    }
  }
  Eigen::SparseMatrix<double> stiffness(n, n);
  stiffness.setFromTriplets(entries.begin(), entries.end());
  // Adding c to a diagonal entry holds that node at 0: the load sums to 0
  // and the rows of the stiffness too, so the sum of the equations leaves
  // c * omega = 0 there, and the matrix is positive definite. Each separate
  // part has its own such sums, and its first unknown is held.
  MeshParts parts = mesh_parts(mesh);
  std::vector<bool> held(parts.count, false);
  for (Eigen::Index k = 0; k < n; ++k) {
    const std::size_t part = parts.of_node[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
    if (held[part]) continue;
    held[part] = true;
    stiffness.coeffRef(k, k) += stiffness.coeff(k, k);
  }
  auto kept = std::make_unique<Stiffness::Factors>();
  auto& factors = kept->ldlt;
  factors.compute(stiffness);
  if (factors.info() != Eigen::Success) return std::nullopt;
  const Eigen::VectorXd solution = factors.solve(load);

  // J = I_p - integral of z*d(omega)/dy - y*d(omega)/dz dA, the latter the
  // load applied to omega. (A move of the origin adds a linear function to
  // omega and leaves J as it is, in each part.)
  WarpingField field{origin, std::vector<double>(mesh.nodes.size()), i_p - load.dot(solution), std::move(parts),
                     nullptr};
  if (!std::isfinite(field.J)) return std::nullopt;
  for (std::size_t node = 0; node < mesh.nodes.size(); ++node) field.omega[node] = solution[unknown[node]];
  if (keep_stiffness) {
    kept->unknown = std::move(unknown);
    field.stiffness = std::make_shared<const Stiffness>(std::move(kept));
  }
  return field;
}

Stiffness::Stiffness(std::unique_ptr<Factors> factors) : factors_(std::move(factors)) {}

Stiffness::~Stiffness() = default;

std::vector<double> Stiffness::solve(std::span<const double> load) const {
  const std::vector<Eigen::Index>& unknown = factors_->unknown;
  Eigen::VectorXd b(static_cast<Eigen::Index>(unknown.size()));
  for (std::size_t node = 0; node < unknown.size(); ++node) b[unknown[node]] = load[node];
  const Eigen::VectorXd solution = factors_->ldlt.solve(b);
  std::vector<double> values(unknown.size());
  for (std::size_t node = 0; node < unknown.size(); ++node) values[node] = solution[unknown[node]];
  return values;
}

Warping integrate_warping(const QuadraticMesh& mesh, const WarpingField& field) {
  const SectionPoint origin = field.origin;
  const auto at = [&](std::size_t node) { return field.omega[node]; };
  const auto omega_at = [&](const Shape& s, const Triangle& t) {
    double v = 0;
    for (std::size_t i = 0; i < 6; ++i) v += s.n[i] * at(t[i]);
    return v;
  };

  // The points of the quadrature once: where they are from the origin, their
  // weights, omega there and the part they lie in.
  struct Sample {
    double y, z, w, omega;
    std::size_t part;
  };
  std::vector<Sample> samples;
  samples.reserve(mesh.triangles.size() * quadrature.size());
  for (const Triangle& t : mesh.triangles) {
    const ElementNodes x = corners_of(mesh, t, origin);
    for (const QuadraturePoint& q : quadrature) {
      const Mapped m = mapped(q.shape, x);
      samples.push_back({m.y, m.z, q.weight * m.area, omega_at(q.shape, t), field.parts.of_node[t[0]]});
    }
  }

  // The area and the centroid, of the whole and of each part.
  Warping result;
  const std::size_t parts = field.parts.count;
  std::vector<double> a_part(parts, 0), s_y(parts, 0), s_z(parts, 0);
  double total_y = 0, total_z = 0;
  for (const Sample& p : samples) {
    result.A += p.w;
    a_part[p.part] += p.w;
    s_y[p.part] += p.w * p.y;
    s_z[p.part] += p.w * p.z;
  }
  for (std::size_t k = 0; k < parts; ++k) {
    total_y += s_y[k];
    total_z += s_z[k];
  }
  const SectionPoint c{total_y / result.A, total_z / result.A};  // from the origin
  result.centroid = {origin.y + c.y, origin.z + c.z};
  std::vector<SectionPoint> c_part(parts);
  for (std::size_t k = 0; k < parts; ++k) c_part[k] = parts == 1 ? c : SectionPoint{s_y[k] / a_part[k], s_z[k] / a_part[k]};

  // The second moments of each part about its centroid and the moments of
  // omega.
  double i_y = 0, i_z = 0, i_yz = 0, s_wy = 0, s_wz = 0;
  std::vector<double> s_w(parts, 0);
  for (const Sample& p : samples) {
    const double y = p.y - c_part[p.part].y, z = p.z - c_part[p.part].z;
    i_y += p.w * z * z;
    i_z += p.w * y * y;
    i_yz += p.w * y * z;
    s_w[p.part] += p.w * p.omega;
    s_wy += p.w * p.omega * y;
    s_wz += p.w * p.omega * z;
  }
  // The shear centre: the pole, (a, b) from the origin, whose warping
  // function omega - b*y + a*z (plus a constant in each part) is orthogonal
  // to y and z.
  const double det = i_y * i_z - i_yz * i_yz;
  const double a = (i_yz * s_wy - i_z * s_wz) / det;
  const double b = (i_y * s_wy - i_yz * s_wz) / det;
  result.shear_centre = {origin.y + a, origin.z + b};

  // I_w: the integral of the square of that warping function, its mean in
  // each part (that of omega: y and z have none about the part's centroid)
  // taken out.
  std::vector<double> mean(parts);
  for (std::size_t k = 0; k < parts; ++k) mean[k] = s_w[k] / a_part[k];
  for (const Sample& p : samples) {
    const double v = p.omega - b * (p.y - c_part[p.part].y) + a * (p.z - c_part[p.part].z) - mean[p.part];
    result.I_w += p.w * v * v;
  }

  const std::vector<std::array<double, 3>> stress = node_stresses(mesh, field);
  for (const std::array<double, 3>& s : stress) {
    result.max_stress_factor = std::max(result.max_stress_factor, std::hypot(s[0], s[1]) / s[2]);
  }
  return result;
}

std::vector<double> stress_errors(const QuadraticMesh& mesh, const WarpingField& field) {
  const std::vector<std::array<double, 3>> stress = node_stresses(mesh, field);
  std::vector<double> errors(mesh.triangles.size(), 0);
  for_each_node_stress(mesh, field, [&](std::size_t f, std::size_t node, SectionPoint s) {
    const std::array<double, 3>& sum = stress[mesh.triangles[f][node]];
    const double d_y = s.y - sum[0] / sum[2], d_z = s.z - sum[1] / sum[2];
    errors[f] += d_y * d_y + d_z * d_z;
  });
  for (std::size_t f = 0; f < mesh.triangles.size(); ++f) {
    const Triangle& t = mesh.triangles[f];
    const SectionPoint a = mesh.nodes[t[0]], b = mesh.nodes[t[1]], c = mesh.nodes[t[2]];
    const double area = ((b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y)) / 2;
    errors[f] *= area / 6;
  }
  return errors;
}

}  // namespace korvan::torsion
