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

}  // namespace

RegionSheet rolled_section_sheet(const RolledSection& section, double density) {
  RegionSheet sheet;
  sheet.title = std::string(section.designation);
  sheet.description = std::string(series_info(section.series).description);
  sheet.region = section_region(section);
  sheet.density = density;
  const RolledProperties p = rolled_properties(section, density);
  sheet.properties = p.section;
  for (const TorsionInfo& info : torsion_infos()) {
    sheet.results.push_back({std::string(info.key), p.torsion.*info.value, std::string(info.unit)});
  }

  const double h = section.h;
  const double b = section.b;
  const double tw = section.tw;
  const double tf = section.tf;
  const bool angle = section.series == Series::l;
  const bool channel = section.series == Series::upn;
  const auto value = [](double v) { return static_cast<float>(v); };
  using D = MeasureDirection;
  using S = MeasureSide;
  // Each measure's index is its place in the list below, so that its label
  // shows the dimension as the table gives it.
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
                        {"tf", value(tf), channel ? (h <= 300 ? "flange thickness at b/2 from the back of the web"
                                                              : "flange thickness at (b + tw)/2 from the back of the web")
                                                  : "flange thickness"},
                        {"r", value(section.r), "root radius"}};
    if (section.r2 > 0) sheet.dimensions.push_back({"r2", value(section.r2), "toe radius"});
    if (channel) {
      // The back of the web at the left, the flanges to the right.
      const double at = h <= 300 ? b / 2 : (b + tw) / 2;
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
