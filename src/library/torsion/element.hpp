// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The quadratic (6-node) triangle of the torsion solver's meshes: its shape
// functions, the quadrature rules and the isoparametric map, shared by the
// warping function and the flexure functions.
#pragma once

#include <array>
#include <cstddef>

#include "korvan/outline.hpp"
#include "torsion/mesh.hpp"

namespace korvan::torsion {

// The six quadratic shape functions at a point (xi, eta) of the reference
// triangle (0,0), (1,0), (0,1), with their derivatives by xi and eta.
struct Shape {
  std::array<double, 6> n{}, d_xi{}, d_eta{};
};

constexpr Shape shape_at(double xi, double eta) {
  const double l1 = 1 - xi - eta, l2 = xi, l3 = eta;
  Shape s;
  s.n = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1), 4 * l1 * l2, 4 * l2 * l3, 4 * l3 * l1};
  s.d_xi = {1 - 4 * l1, 4 * l2 - 1, 0, 4 * (l1 - l2), 4 * l3, -4 * l3};
  s.d_eta = {1 - 4 * l1, 0, 4 * l3 - 1, -4 * l2, 4 * l2, 4 * (l1 - l3)};
  return s;
}

// Dunavant's six-point rule, exact to degree 4 on a straight triangle: the
// points and their weights, the weights adding up to 1.
struct QuadraturePoint {
  Shape shape;
  double weight;
};
inline constexpr double qa = 0.445948490915965, qwa = 0.223381589678011;
inline constexpr double qb = 0.091576213509771, qwb = 0.109951743655322;
inline constexpr std::array<QuadraturePoint, 6> quadrature = {{
    {shape_at(qa, qa), qwa},
    {shape_at(1 - 2 * qa, qa), qwa},
    {shape_at(qa, 1 - 2 * qa), qwa},
    {shape_at(qb, qb), qwb},
    {shape_at(1 - 2 * qb, qb), qwb},
    {shape_at(qb, 1 - 2 * qb), qwb},
}};
// On a straight triangle the stiffness, the load and the polar moment are
// polynomials of degree 2, which three points integrate exactly.
inline constexpr std::array<QuadraturePoint, 3> straight_quadrature = {{
    {shape_at(1.0 / 6, 1.0 / 6), 1.0 / 3},
    {shape_at(2.0 / 3, 1.0 / 6), 1.0 / 3},
    {shape_at(1.0 / 6, 2.0 / 3), 1.0 / 3},
}};
// The shape functions at the six nodes, in the nodes' order.
inline constexpr std::array<Shape, 6> at_nodes = {shape_at(0, 0),   shape_at(1, 0),     shape_at(0, 1),
                                           shape_at(0.5, 0), shape_at(0.5, 0.5), shape_at(0, 0.5)};

using ElementNodes = std::array<SectionPoint, 6>;

// The isoparametric map at a point: the point, the area factor (the
// reference triangle's area 1/2 included) and the shape functions'
// gradients by y and z.
struct Mapped {
  double y = 0, z = 0;
  double area = 0;
  std::array<double, 6> d_y{}, d_z{};
};

inline Mapped mapped(const Shape& s, const ElementNodes& x) {
  double y_xi = 0, y_eta = 0, z_xi = 0, z_eta = 0;
  Mapped m;
  for (std::size_t i = 0; i < 6; ++i) {
    m.y += s.n[i] * x[i].y;
    m.z += s.n[i] * x[i].z;
    y_xi += s.d_xi[i] * x[i].y;
    y_eta += s.d_eta[i] * x[i].y;
    z_xi += s.d_xi[i] * x[i].z;
    z_eta += s.d_eta[i] * x[i].z;
  }
  const double det = y_xi * z_eta - y_eta * z_xi;
  m.area = det / 2;
  for (std::size_t i = 0; i < 6; ++i) {
    m.d_y[i] = (z_eta * s.d_xi[i] - z_xi * s.d_eta[i]) / det;
    m.d_z[i] = (y_xi * s.d_eta[i] - y_eta * s.d_xi[i]) / det;
  }
  return m;
}

inline ElementNodes corners_of(const QuadraticMesh& mesh, const Triangle& t, SectionPoint origin) {
  ElementNodes x;
  for (std::size_t i = 0; i < 6; ++i) x[i] = {mesh.nodes[t[i]].y - origin.y, mesh.nodes[t[i]].z - origin.z};
  return x;
}

// Whether a triangle's mid-side nodes are the middles of its sides, as they
// were made (those on arcs are not).
inline bool straight(const QuadraticMesh& mesh, const Triangle& t) {
  const auto middle = [&](std::size_t m, std::size_t a, std::size_t b) {
    const SectionPoint p = mesh.nodes[t[m]], u = mesh.nodes[t[a]], v = mesh.nodes[t[b]];
    return p.y == (u.y + v.y) / 2 && p.z == (u.z + v.z) / 2;
  };
  return middle(3, 0, 1) && middle(4, 1, 2) && middle(5, 2, 0);
}

}  // namespace korvan::torsion
