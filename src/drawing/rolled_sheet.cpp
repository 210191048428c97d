// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The sheet of a rolled section: what region_svg draws for it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "drawing/region_outline.hpp"
#include "korvan/drawing/section_svg.hpp"
#include "korvan/catalogue.hpp"

namespace korvan::drawing {

namespace {

// The root fillet the sheet dimensions: of the arcs of radius r, the one
// nearest the centroid (an angle's single one; of an I's four, or a
// channel's two, the lowest, then the rightmost). Nothing without one.
std::optional<BoundaryArc> root_fillet(const Region& region, double r, SectionPoint centroid) {
  std::optional<BoundaryArc> best;
  double best_distance = HUGE_VAL;
  const auto middle = [](const BoundaryArc& a) { return SectionPoint{(a.from.y + a.to.y) / 2, (a.from.z + a.to.z) / 2}; };
  for (const BoundaryArc& a : boundary_arcs(region)) {
    if (std::fabs(a.radius - r) > 1e-6 * r) continue;
    const SectionPoint m = middle(a);
    // Distances that differ only by rounding count as the same.
    const double distance = std::round(std::hypot(m.y - centroid.y, m.z - centroid.z) * 1e6) / 1e6;
    const bool nearer = !best || distance < best_distance ||
                        (distance == best_distance && (m.z < middle(*best).z ||
                                                       (m.z == middle(*best).z && m.y > middle(*best).y)));
    if (nearer) {
      best = a;
      best_distance = distance;
    }
  }
  return best;
}

// Where the table's tf is measured, where the flange is not of one thickness.
const char* flange_thickness_description(const RolledSection& section) {
  if (section.series == Series::upn) {
    return section.h <= 300 ? "flange thickness at b/2 from the back of the web"
                            : "flange thickness at (b + tw)/2 from the back of the web";
  }
  if (section.series == Series::ipn) return "flange thickness at b/4 from the toe";
  return "flange thickness";
}

}  // namespace

RegionSheet rolled_section_sheet(const RolledSection& section, double density) {
  RegionSheet sheet;
  sheet.title = std::string(section.designation);
  sheet.description = std::string(series_info(section.series).description);
  sheet.region = section_region(section);
  sheet.density = density;
  const RolledProperties p = rolled_properties(section, density);
  sheet.properties = p.section;
  for (const TorsionInfo& info : torsion_infos(section.series)) {
    sheet.results.push_back({std::string(info.key), p.torsion.*info.value, std::string(info.unit)});
  }

  const double h = section.h;
  const double b = section.b;
  const double tw = section.tw;
  const double tf = section.tf;
  const bool angle = section.series == Series::l || section.series == Series::lu;
  const bool channel = section.series == Series::upn || section.series == Series::upe;
  const bool circular = section.series == Series::chs_hf || section.series == Series::chs_cf;
  const bool box_section = section.series == Series::shs_hf || section.series == Series::shs_cf ||
                           section.series == Series::rhs_hf || section.series == Series::rhs_cf;
  const auto value = [](double v) { return static_cast<float>(v); };
  using D = MeasureDirection;
  using S = MeasureSide;
  // Each measure's index is its place in the list below, so that its label
  // shows the dimension as the table gives it.
  if (circular) {
    sheet.dimensions = {{"D", value(h), "outside diameter"}, {"t", value(tf), "wall thickness"}};
    sheet.measures = {{"D", value(h), 0, {0, 0}, {h, 0}, D::along_y, S::below},
                      {"t", value(tf), 1, {h / 2, 0}, {h / 2, tf}, D::along_z, S::right}};
    return sheet;
  }
  if (box_section) {
    // The outer corner radius as the lower right corner's reach along y.
    sheet.dimensions = {{"h", value(h), "depth"},
                        {"b", value(b), "width"},
                        {"t", value(tf), "wall thickness"},
                        {"r_o", value(section.r2), "outer corner radius"},
                        {"r_i", value(section.r), "inner corner radius"}};
    sheet.measures = {{"h", value(h), 0, {b, 0}, {b, h}, D::along_z, S::right},
                      {"b", value(b), 1, {0, h}, {b, h}, D::along_y, S::above},
                      {"t", value(tf), 2, {0, h / 2}, {tf, h / 2}, D::along_y, S::below},
                      {"r_o", value(section.r2), 3, {b - section.r2, 0}, {b, 0}, D::along_y, S::below}};
    return sheet;
  }
  if (angle) {
    sheet.dimensions = {{"h", value(h), "leg along z"},
                        {"b", value(b), "leg along y"},
                        {"t", value(tf), "leg thickness"},
                        {"r", value(section.r), "root radius"},
                        {"r2", value(section.r2), "toe radius"}};
    sheet.measures = {{"h", value(h), 0, {0, 0}, {0, h}, D::along_z, S::left},
                      {"b", value(b), 1, {0, 0}, {b, 0}, D::along_y, S::below},
                      {"t", value(tf), 2, {b, 0}, {b, tf}, D::along_z, S::right}};
  } else {
    sheet.dimensions = {{"h", value(h), "depth"},
                        {"b", value(b), "flange width"},
                        {"tw", value(tw), "web thickness"},
                        {"tf", value(tf), flange_thickness_description(section)},
                        {"r", value(section.r), "root radius"}};
    if (section.r2 > 0) sheet.dimensions.push_back({"r2", value(section.r2), "toe radius"});
    if (channel) {
      // The back of the web at the left, the flanges to the right.
      const double at = h <= 300 || section.series == Series::upe ? b / 2 : (b + tw) / 2;
      sheet.measures = {{"h", value(h), 0, {0, 0}, {0, h}, D::along_z, S::left},
                        {"b", value(b), 1, {0, h}, {b, h}, D::along_y, S::above},
                        {"tw", value(tw), 2, {0, h / 2}, {tw, h / 2}, D::along_y, S::below},
                        {"tf", value(tf), 3, {at, h - tf}, {at, h}, D::along_z, S::right}};
    } else {
      const SectionPoint web_right_bottom{(b + tw) / 2, h / 2};
      sheet.measures = {{"h", value(h), 0, {b, 0}, {b, h}, D::along_z, S::right},
                        {"b", value(b), 1, {0, h}, {b, h}, D::along_y, S::above},
                        {"tw", value(tw), 2, {(b - tw) / 2, h / 2}, web_right_bottom, D::along_y, S::below},
                        {"tf", value(tf), 3, {0, 0}, {0, tf}, D::along_z, S::left}};
      // An IPN's flange is tf thick at b/4 from the toe.
      if (section.series == Series::ipn) {
        sheet.measures.back() = {"tf", value(tf), 3, {b / 4, 0}, {b / 4, tf}, D::along_z, S::left};
      }
    }
  }
  // The root radius as the fillet's reach along y, from the face it leaves.
  const SectionRectangle box = region_bounds(sheet.region);
  const SectionPoint centroid{box.y0 + p.section.y_s, box.z0 + p.section.z_s};
  if (const std::optional<BoundaryArc> fillet = root_fillet(sheet.region, section.r, centroid)) {
    const SectionPoint& left = fillet->from.y < fillet->to.y ? fillet->from : fillet->to;
    const SectionPoint& right = fillet->from.y < fillet->to.y ? fillet->to : fillet->from;
    sheet.measures.push_back({"r", value(section.r), angle ? 3U : 4U, left, right, D::along_y, S::below});
  }
  return sheet;
}

}  // namespace korvan::drawing
