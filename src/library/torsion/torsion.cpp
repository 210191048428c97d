// The torsion solver: meshes of the region ever finer until the torsion
// constant settles, and the values of the last.
#include "korvan/torsion.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "torsion/mesh.hpp"
#include "torsion/warping.hpp"

namespace korvan {

namespace {

// The first mesh has sides of at most a quarter of the bounding box's
// longer side (thin walls get smaller triangles from the shape bound
// alone); the sizes fall from the longest side it has by sqrt(2) a mesh,
// about twice the triangles each time, everywhere.
constexpr double first_size_part = 4;
constexpr double refinement = std::numbers::sqrt2;
// The corners' meshes are graded within a quarter of the first size.
constexpr double corner_reach_part = 4;
// No mesh beyond this many triangles: a region that needs more ends with
// converged false.
constexpr std::size_t largest_mesh = 400'000;

// The values, and the finest mesh's corners and triangles into mesh_out
// where it is given.
TorsionOutcome solve(const Region& region, double tolerance, TorsionMesh* mesh_out) {
  if (!std::isfinite(tolerance) || tolerance <= 0) {
    throw std::invalid_argument("region_torsion: the mesh tolerance is not a finite value above 0");
  }
  if (std::optional<RegionProblem> problem = region_problem(region)) {
    std::string message = problem->message;
    return {std::nullopt, TorsionProblem{std::move(problem), std::move(message)}};
  }
  const torsion::Box box = torsion::bounding_box(region);
  const torsion::Corners corners = torsion::sharp_corners(region);
  // The sums are taken about the middle of the box, near every point.
  const SectionPoint middle{(box.low.y + box.high.y) / 2, (box.low.z + box.high.z) / 2};
  const double first_size = std::max(box.high.y - box.low.y, box.high.z - box.low.z) / first_size_part;
  const double reach = first_size / corner_reach_part;

  TorsionProperties properties;
  torsion::RegionMesher mesher(region, first_size, corners.sharp, reach);
  torsion::QuadraticMesh mesh = mesher.refine(first_size);
  torsion::WarpingField field = torsion::solve_warping(mesh, middle);
  const double base = std::min(first_size, mesh.longest_side);
  for (int level = 1;; ++level) {
    torsion::QuadraticMesh finer = mesher.refine(base / std::pow(refinement, level));
    torsion::WarpingField finer_field = torsion::solve_warping(finer, middle);
    properties.change = std::abs(finer_field.J - field.J) / std::abs(finer_field.J);
    // A mesh that refined only a few of the triangles before it could show
    // a small change with a large error left: it does not end the search.
    const bool grown = 2 * finer.triangles.size() >= 3 * mesh.triangles.size();
    mesh = std::move(finer);
    field = std::move(finer_field);
    properties.converged = grown && properties.change < tolerance;
    if (properties.converged || 2 * mesh.triangles.size() > largest_mesh) break;
  }

  const torsion::Warping warping = torsion::integrate_warping(mesh, field);
  properties.J = field.J;
  if (!corners.reentrant) properties.W_t = field.J / warping.max_stress_factor;
  properties.y_m = warping.shear_centre.y - box.low.y;
  properties.z_m = warping.shear_centre.z - box.low.z;
  properties.I_w = warping.I_w;
  properties.elements = mesh.triangles.size();
  properties.nodes = mesh.nodes.size();
  if (mesh_out != nullptr) {
    // The corners are the first nodes.
    std::size_t corners = 0;
    for (const torsion::Triangle& t : mesh.triangles) {
      mesh_out->triangles.push_back({t[0], t[1], t[2]});
      corners = std::max({corners, t[0] + 1, t[1] + 1, t[2] + 1});
    }
    mesh_out->nodes.assign(mesh.nodes.begin(), mesh.nodes.begin() + static_cast<std::ptrdiff_t>(corners));
  }
  return {properties, std::nullopt};
}

}  // namespace

TorsionOutcome region_torsion(const Region& region, double tolerance) { return solve(region, tolerance, nullptr); }

MeshedTorsion region_torsion_mesh(const Region& region, double tolerance) {
  MeshedTorsion meshed;
  meshed.outcome = solve(region, tolerance, &meshed.mesh);
  return meshed;
}

TorsionOutcome shape_torsion(const Shape& shape, std::span<const float> dimensions, double tolerance) {
  const std::optional<Region> region = shape_region(shape, dimensions);
  if (!region) {
    return {std::nullopt, TorsionProblem{std::nullopt, std::string(shape.name) + ": the dimensions give no section"}};
  }
  return region_torsion(*region, tolerance);
}

}  // namespace korvan
