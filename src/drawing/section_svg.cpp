// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "korvan/drawing/section_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/dimension_layout.hpp"
#include "drawing/paper.hpp"
#include "drawing/region_outline.hpp"
#include "drawing/scale.hpp"
#include "drawing/sheet_layout.hpp"
#include "drawing/svg_text.hpp"
#include "drawing/text_metrics.hpp"
#include "korvan/number_text.hpp"
#include "korvan/outline.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"

namespace korvan::drawing {

namespace {

constexpr double CENTROID_RADIUS = 1.2;
// The shear centre's mark: a ring round it and four ticks outward from the
// ring, clear of a centroid's mark on the same point.
constexpr double SHEAR_CENTRE_RADIUS = 2.0;
constexpr double SHEAR_CENTRE_TICK = 1.2;
// Steps down the series of scales before the sheet takes what it has.
constexpr int MAX_SCALE_STEPS = 60;

// ---------------------------------------------------------------------------
// Writing SVG

// Strings here are appended piece by piece rather than as "literal" + a
// string made in the same expression: for that, g++ 12 at -O3 (Release)
// warns falsely with -Wrestrict from inside libstdc++.
std::string attribute(std::string_view name, std::string_view value) {
  std::string text = " ";
  text += name;
  text += "=\"";
  text += value;
  text += '"';
  return text;
}
std::string attribute(std::string_view name, double value) { return attribute(name, paper_number(value)); }

std::string anchor_name(Anchor a) {
  switch (a) {
    case Anchor::start: return "start";
    case Anchor::middle: return "middle";
    case Anchor::end: return "end";
  }
  return "start";
}

void write_text(std::string& svg, const TextLine& t, std::string_view id = {}) {
  svg += "<text";
  if (!id.empty()) svg += attribute("id", id);
  svg += attribute("x", t.at.x) + attribute("y", t.at.y) + attribute("font-size", t.size);
  svg += attribute("text-anchor", anchor_name(t.anchor));
  if (t.upright) {
    svg += attribute("transform", "rotate(-90 " + paper_number(t.at.x) + " " + paper_number(t.at.y) + ")");
  }
  if (t.italic) svg += attribute("font-style", "italic");
  svg += ">" + xml_escaped(t.text) + "</text>\n";
}

void write_line(std::string& svg, const Box& l) {
  svg += "<line" + attribute("x1", l.x0) + attribute("y1", l.y0) + attribute("x2", l.x1) +
         attribute("y2", l.y1) + "/>\n";
}

void write_line(std::string& svg, Point from, Point to) {
  svg += "<line" + attribute("x1", from.x) + attribute("y1", from.y) + attribute("x2", to.x) +
         attribute("y2", to.y) + "/>\n";
}

// ---------------------------------------------------------------------------
// The section at one scale

// What a sheet draws, at the section's size [mm]: the region with its
// bounding box and centroid, and the distances to dimension.
struct Figure {
  Region region;
  SectionRectangle bounds;
  SectionPoint centroid;
  std::vector<SectionMeasure> measures;
  bool thickened = false;  // some part drawn thicker than it is
  const SheetTorsion* torsion = nullptr;  // where the sheet shows it
};
// The figure as drawn at a scale [mm on paper per mm]: a shape's thin parts
// grow as the scale falls, a region stays as it is.
using FigureAt = std::function<Figure(double)>;

// A line between two points on paper, any direction.
struct Segment {
  Point from, to;
};

struct Drawing {
  Scale scale{0};
  Figure figure;
  SectionOnPaper paper;
  Box outline_box;
  // The principal axes 1 and 2, where they are drawn.
  std::optional<std::array<Segment, 2>> principal_axes;
  Annotations annotations{Box{}};
  bool fits = false;
  std::optional<Point> shear_centre;  // on paper, where the torsion is shown
  // The torsion mesh's lines as a path, empty where they are not drawn.
  std::string mesh;
  bool mesh_too_fine = false;  // not drawn: finer than the sheet shows
};

// The part of the line through c along the unit vector u that lies in the
// box (c inside it), from one end to the other.
Segment line_within(Point c, Point u, const Box& box) {
  const auto reach = [&](Point v) {
    double t = HUGE_VAL;
    if (v.x > 0) t = std::min(t, (box.x1 - c.x) / v.x);
    if (v.x < 0) t = std::min(t, (box.x0 - c.x) / v.x);
    if (v.y > 0) t = std::min(t, (box.y1 - c.y) / v.y);
    if (v.y < 0) t = std::min(t, (box.y0 - c.y) / v.y);
    return Point{c.x + v.x * t, c.y + v.y * t};
  };
  return {reach({-u.x, -u.y}), reach(u)};
}

// A slanting line as labels keep clear of it: short pieces, each in its own
// box.
void add_slanting_line(Annotations& a, const Segment& s) {
  const double length = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
  constexpr double PIECE = 1.0;  // [mm]
  constexpr double MOST_PIECES = 1000;
  const int pieces = static_cast<int>(std::ceil(std::min(length / PIECE, MOST_PIECES)));
  Point at = s.from;
  for (int i = 1; i <= pieces; ++i) {
    const double f = static_cast<double>(i) / pieces;
    const Point next{s.from.x + (s.to.x - s.from.x) * f, s.from.y + (s.to.y - s.from.y) * f};
    a.add_line(box_through(at, next));
    at = next;
  }
}

// alpha: the angle of the principal axis 1 from y [degrees], where the
// principal axes are drawn.
Drawing draw_at(const FigureAt& figure_at, Scale scale, std::optional<double> alpha) {
  Drawing d;
  d.scale = scale;
  const double s = scale.factor();
  d.figure = figure_at(s);
  const SectionRectangle& bounds = d.figure.bounds;
  const double w = (bounds.y1 - bounds.y0) * s;
  const double h = (bounds.z1 - bounds.z0) * s;
  const double left = sheet::drawing_centre.x - w / 2;
  const double bottom = sheet::drawing_centre.y + h / 2;
  d.paper = {s, left - bounds.y0 * s, bottom + bounds.z0 * s};
  d.outline_box = {left, bottom - h, left + w, bottom};
  d.annotations = Annotations(d.outline_box);
  Annotations& a = d.annotations;
  const Point c = d.paper.at(d.figure.centroid);
  const Box& o = d.outline_box;
  const double over = centre_line_overhang;
  const Box y_axis{o.x0 - over, c.y, o.x1 + over, c.y};
  const Box z_axis{c.x, o.y0 - over, c.x, o.y1 + over};
  a.add_line(y_axis);
  a.add_line(z_axis);
  a.add_line({c.x - CENTROID_RADIUS, c.y - CENTROID_RADIUS, c.x + CENTROID_RADIUS, c.y + CENTROID_RADIUS});
  if (d.figure.torsion != nullptr) {
    const TorsionProperties& t = d.figure.torsion->values;
    const Point m = d.paper.at({bounds.y0 + t.y_m, bounds.z0 + t.z_m});
    d.shear_centre = m;
    const double reach = SHEAR_CENTRE_RADIUS + SHEAR_CENTRE_TICK;
    a.add_line({m.x - reach, m.y - reach, m.x + reach, m.y + reach});
  }
  // The principal axes as far as the centre lines reach: 1 turned by alpha
  // from y, 2 a quarter further (paper's y runs downward).
  std::array<Point, 2> principal_direction{};
  if (alpha) {
    const double turn = *alpha * std::numbers::pi / 180;
    principal_direction = {Point{std::cos(turn), -std::sin(turn)}, Point{-std::sin(turn), -std::cos(turn)}};
    const Box reach{o.x0 - over, o.y0 - over, o.x1 + over, o.y1 + over};
    d.principal_axes = {line_within(c, principal_direction[0], reach), line_within(c, principal_direction[1], reach)};
    for (const Segment& axis : *d.principal_axes) add_slanting_line(a, axis);
  }
  a.place_dimensions(d.figure.measures, d.paper, sheet::text_size);

  // The names of the axes at their ends, and the centroid's beside it.
  const double size = sheet::text_size;
  const double middle = (text_ascent - text_descent) / 2 * size;  // lifts a text's middle onto a line
  const double gap = 1.0;  // more than twice the room kept round labels
  const auto label = [&](std::string_view text, Point at, Anchor anchor) {
    return TextLine{std::string(text), at, size, anchor, false, true};
  };
  // Beyond the end of the axis, beside its end, then beside it within the
  // section's box, where extension lines from outside do not reach.
  const double above = c.y - gap - text_descent * size;
  const double below = c.y + gap + text_ascent * size;
  a.place_label({label("y", {y_axis.x1 + gap, c.y + middle}, Anchor::start),
                 label("y", {y_axis.x1, above}, Anchor::end), label("y", {y_axis.x1, below}, Anchor::end),
                 label("y", {y_axis.x0 - gap, c.y + middle}, Anchor::end),
                 label("y", {y_axis.x0, above}, Anchor::start), label("y", {o.x1 - gap, above}, Anchor::end),
                 label("y", {o.x1 - gap, below}, Anchor::end), label("y", {o.x0 + gap, above}, Anchor::start),
                 label("y", {o.x0 + gap, below}, Anchor::start),
                 label("y", {o.x1 - (o.x1 - o.x0) / 4, above}, Anchor::end),
                 label("y", {o.x1 - (o.x1 - o.x0) / 4, below}, Anchor::end)});
  const double top = z_axis.y0 + text_ascent * size;
  const double inside_top = o.y0 + gap + text_ascent * size;
  const double inside_bottom = o.y1 - gap - text_descent * size;
  a.place_label({label("z", {c.x, z_axis.y0 - gap - text_descent * size}, Anchor::middle),
                 label("z", {c.x + gap, top}, Anchor::start), label("z", {c.x - gap, top}, Anchor::end),
                 label("z", {c.x, z_axis.y1 + gap + text_ascent * size}, Anchor::middle),
                 label("z", {c.x + gap, inside_top}, Anchor::start),
                 label("z", {c.x - gap, inside_top}, Anchor::end),
                 label("z", {c.x + gap, inside_bottom}, Anchor::start),
                 label("z", {c.x - gap, inside_bottom}, Anchor::end),
                 label("z", {c.x + gap, o.y0 + (o.y1 - o.y0) / 4}, Anchor::start),
                 label("z", {c.x - gap, o.y0 + (o.y1 - o.y0) / 4}, Anchor::end)});
  if (d.principal_axes) {
    // Beyond the axis' end, then beside it on either side, then the same at
    // the other end; a label's middle this far from the point it names.
    const double away = gap + 0.65 * size;
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string name = k == 0 ? "1" : "2";
      const Segment& axis = (*d.principal_axes)[k];
      const Point u = principal_direction[k];
      std::vector<TextLine> candidates;
      for (const auto& [end, out] : {std::pair{axis.to, u}, std::pair{axis.from, Point{-u.x, -u.y}}}) {
        const Point across{-out.y, out.x};
        const Point beyond{end.x + out.x * away, end.y + out.y * away};
        const Point back{end.x - out.x * size, end.y - out.y * size};
        for (const Point m : {beyond, Point{back.x + across.x * away, back.y + across.y * away},
                              Point{back.x - across.x * away, back.y - across.y * away}}) {
          candidates.push_back(label(name, {m.x, m.y + middle}, Anchor::middle));
        }
      }
      a.place_label(candidates);
    }
  }
  const double off = CENTROID_RADIUS + 0.8;
  a.place_label({label("S", {c.x + off, c.y + off + text_ascent * size}, Anchor::start),
                 label("S", {c.x + off, c.y - off - text_descent * size}, Anchor::start),
                 label("S", {c.x - off, c.y + off + text_ascent * size}, Anchor::end),
                 label("S", {c.x - off, c.y - off - text_descent * size}, Anchor::end)});
  if (d.shear_centre) {
    // Beside the mark's ticks, below or above first: beside a centroid on
    // the same point, S takes the corners.
    const Point m = *d.shear_centre;
    const double away = SHEAR_CENTRE_RADIUS + SHEAR_CENTRE_TICK + 0.8;
    const double aside = SHEAR_CENTRE_RADIUS + 0.8;
    a.place_label({label("M", {m.x + aside, m.y + away + text_ascent * size}, Anchor::start),
                   label("M", {m.x - aside, m.y + away + text_ascent * size}, Anchor::end),
                   label("M", {m.x + aside, m.y - away - text_descent * size}, Anchor::start),
                   label("M", {m.x - aside, m.y - away - text_descent * size}, Anchor::end),
                   label("M", {m.x + away, m.y + middle}, Anchor::start),
                   label("M", {m.x - away, m.y + middle}, Anchor::end)});
  }
  d.fits = within(a.extent(), sheet::drawing_area);
  return d;
}

// The largest scale at which the section and its dimensions fit. bounds:
// the figure's at its true size.
Drawing best_drawing(const FigureAt& figure_at, const SectionRectangle& bounds, std::optional<double> alpha) {
  // Room for two rows of dimensions with their labels on each side.
  const double margin = first_row + row_pitch + 4;
  const Box& area = sheet::drawing_area;
  const double fit = std::min((area.x1 - area.x0 - 2 * margin) / (bounds.y1 - bounds.y0),
                              (area.y1 - area.y0 - 2 * margin) / (bounds.z1 - bounds.z0));
  Scale scale = Scale::at_most(fit);
  Drawing d = draw_at(figure_at, scale, alpha);
  for (int step = 0; step < MAX_SCALE_STEPS && !d.fits; ++step) {
    scale = scale.smaller();
    d = draw_at(figure_at, scale, alpha);
  }
  return d;
}

// The angle of the principal axis 1 where the principal axes are turned
// from y and z, so that the sheet draws them.
std::optional<double> principal_turn(const SectionProperties& p) {
  if (!std::isfinite(p.alpha) || p.alpha == 0 || p.alpha == 90) return std::nullopt;
  return p.alpha;
}

// The longest path of mesh lines a sheet holds [bytes]: far below what SVG
// readers take in one attribute (libxml2 stops at 10 MB).
constexpr std::size_t largest_mesh_path = 1000000;

// The mesh's triangles as thin lines, each side once, for the drawing at its
// scale: empty, and too_fine set, where the lines would take more ink than
// the section's whole area on paper (it would show as a blur, not as
// triangles; a mesh refined towards corners is dense there and open
// elsewhere, so a graded mesh reaches about half of it) or more than
// largest_mesh_path.
std::string mesh_path(const TorsionMesh& mesh, const SectionOnPaper& paper, bool& too_fine) {
  too_fine = false;
  std::vector<std::pair<std::size_t, std::size_t>> sides;
  sides.reserve(mesh.triangles.size() * 3);
  double area = 0;  // on paper [mm^2]
  for (const std::array<std::size_t, 3>& t : mesh.triangles) {
    for (std::size_t i = 0; i < 3; ++i) sides.emplace_back(std::minmax(t[i], t[(i + 1) % 3]));
    const Point a = paper.at(mesh.nodes[t[0]]);
    const Point b = paper.at(mesh.nodes[t[1]]);
    const Point c = paper.at(mesh.nodes[t[2]]);
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  double length = 0;  // of the lines on paper [mm]
  for (const auto& [a, b] : sides) {
    const Point p = paper.at(mesh.nodes[a]);
    const Point q = paper.at(mesh.nodes[b]);
    length += std::hypot(q.x - p.x, q.y - p.y);
  }
  if (length * sheet::mesh_line_width > area) {
    too_fine = true;
    return {};
  }
  std::string path;
  for (const auto& [a, b] : sides) {
    path += path.empty() ? "M" : " M";
    path += point_text(paper.at(mesh.nodes[a]));
    path += " L";
    path += point_text(paper.at(mesh.nodes[b]));
    if (path.size() > largest_mesh_path) {
      too_fine = true;
      return {};
    }
  }
  return path;
}

// The mesh's lines for the drawing, where the sheet shows the torsion and
// no part is drawn thicker than it is.
void add_mesh(Drawing& d) {
  if (d.figure.torsion == nullptr || d.figure.thickened) return;
  d.mesh = mesh_path(d.figure.torsion->mesh, d.paper, d.mesh_too_fine);
}

// The mesh's lines inside the section only.
void write_mesh(std::string& svg, const std::string& path) {
  if (path.empty()) return;
  svg += "<path" + attribute("id", "mesh") + attribute("d", path) + attribute("fill", "none") +
         attribute("stroke", sheet::mesh_colour) + attribute("stroke-width", "0.08") +
         attribute("clip-path", "url(#inside)") + "/>\n";
}

void write_section(std::string& svg, const Drawing& d) {
  const std::string path = region_path(d.figure.region, d.paper);
  // The fill, and its edge inside it only: nothing of the section is drawn
  // beyond its outline.
  svg += "<defs>\n<clipPath" + attribute("id", "inside") + ">\n<path" + attribute("d", path) +
         attribute("clip-rule", "evenodd") + "/>\n</clipPath>\n</defs>\n";
  svg += "<path" + attribute("id", "section") + attribute("d", path) + attribute("fill", sheet::section_fill) +
         attribute("fill-rule", "evenodd") + attribute("stroke", sheet::section_edge) + attribute("stroke-width", "0.5") +
         attribute("clip-path", "url(#inside)") + "/>\n";
  write_mesh(svg, d.mesh);

  const Point c = d.paper.at(d.figure.centroid);
  const Box& o = d.outline_box;
  const auto centre_lines = [&](std::string_view id) {
    svg += "<g";
    if (!id.empty()) svg += attribute("id", id);
    svg += attribute("stroke", sheet::line_colour) + attribute("stroke-width", "0.25") +
           attribute("stroke-dasharray", "6 1 0.5 1") + attribute("fill", "none") + ">\n";
  };
  centre_lines({});
  write_line(svg, {o.x0 - centre_line_overhang, c.y, o.x1 + centre_line_overhang, c.y});
  write_line(svg, {c.x, o.y0 - centre_line_overhang, c.x, o.y1 + centre_line_overhang});
  svg += "</g>\n";
  if (d.principal_axes) {
    centre_lines("principal-axes");
    for (const Segment& axis : *d.principal_axes) write_line(svg, axis.from, axis.to);
    svg += "</g>\n";
  }

  svg += "<g" + attribute("stroke", sheet::line_colour) + attribute("stroke-width", "0.25") +
         attribute("fill", "none") + ">\n";
  for (const DrawnDimension& dim : d.annotations.dimensions()) {
    for (const Box& l : dim.extension_lines) write_line(svg, l);
    write_line(svg, dim.line);
  }
  svg += "</g>\n";
  svg += "<g" + attribute("fill", sheet::line_colour) + attribute("stroke", "none") + ">\n";
  for (const DrawnDimension& dim : d.annotations.dimensions()) {
    for (const Arrowhead& a : dim.arrows) {
      const Point back{a.tip.x - a.direction.x * arrow_length, a.tip.y - a.direction.y * arrow_length};
      const Point across{-a.direction.y * arrow_width / 2, a.direction.x * arrow_width / 2};
      // Piece by piece, as attribute() says why.
      std::string outline = "M";
      outline += point_text(a.tip);
      outline += " L";
      outline += point_text({back.x + across.x, back.y + across.y});
      outline += " L";
      outline += point_text({back.x - across.x, back.y - across.y});
      outline += " Z";
      svg += "<path" + attribute("d", outline) + "/>\n";
    }
  }
  svg += "</g>\n";
  svg += "<circle" + attribute("id", "centroid") + attribute("cx", c.x) + attribute("cy", c.y) +
         attribute("r", CENTROID_RADIUS) + attribute("fill", sheet::centroid_fill) + "/>\n";
  if (d.shear_centre) {
    const Point m = *d.shear_centre;
    svg += "<g" + attribute("id", "shear-centre") + attribute("stroke", sheet::shear_centre_colour) +
           attribute("stroke-width", "0.35") + attribute("fill", "none") + ">\n";
    svg += "<circle" + attribute("cx", m.x) + attribute("cy", m.y) + attribute("r", SHEAR_CENTRE_RADIUS) + "/>\n";
    const double r0 = SHEAR_CENTRE_RADIUS, r1 = SHEAR_CENTRE_RADIUS + SHEAR_CENTRE_TICK;
    write_line(svg, {m.x - r1, m.y, m.x - r0, m.y});
    write_line(svg, {m.x + r0, m.y, m.x + r1, m.y});
    write_line(svg, {m.x, m.y - r1, m.x, m.y - r0});
    write_line(svg, {m.x, m.y + r0, m.x, m.y + r1});
    svg += "</g>\n";
  }
}

// ---------------------------------------------------------------------------
// The texts of the sheet

// Words set into lines no wider than width at this font size.
std::vector<std::string> wrapped(std::string_view text, double width, double size) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(at, end - at));
    std::string longer = line;
    if (!longer.empty()) longer += ' ';
    longer += word;
    if (!line.empty() && text_width_bound(longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct SheetText {
  TextLine line;
  std::string id;
};

class Panel {
 public:
  explicit Panel(std::vector<SheetText>& texts) : texts_(texts), y_(sheet::panel.y0 + sheet::heading_size) {}

  void heading(std::string_view text) {
    add(text, sheet::panel.x0, Anchor::start, sheet::heading_size);
    y_ += 6.5;
  }
  void add(std::string_view text, double x, Anchor anchor, double size, std::string_view id = {}) {
    texts_.push_back({TextLine{std::string(text), {x, y_}, size, anchor, false, false}, std::string(id)});
  }
  // Words over as many lines as they need, the first with the id.
  void paragraph(std::string_view text, double size, std::string_view id = {}) {
    for (const std::string& line : wrapped(text, sheet::panel.x1 - sheet::panel.x0, size)) {
      add(line, sheet::panel.x0, Anchor::start, size, id);
      id = {};
      down(size * 1.45);
    }
  }
  void down(double by) { y_ += by; }
  // The baseline of the next line, and a move to another.
  [[nodiscard]] double baseline() const { return y_; }
  void move_to(double baseline) { y_ = baseline; }

 private:
  std::vector<SheetText>& texts_;
  double y_;
};

// A line of results: the label, the value as the dialogue shows it, the unit.
void result_line(Panel& panel, std::string_view label, float value, std::string_view unit) {
  panel.add(label, sheet::panel.x0, Anchor::start, sheet::text_size);
  panel.add(format_e4(static_cast<double>(value)), sheet::panel.x0 + 56, Anchor::end, sheet::text_size);
  panel.add(unit, sheet::panel.x0 + 58, Anchor::start, sheet::text_size);
  panel.down(6);
}

void results_table(Panel& panel, const Shape& shape, const ResultValues& results) {
  panel.heading("Results");
  const std::size_t count = std::min(results.count, shape.results.size());
  for (std::size_t i = 0; i < count; ++i) result_line(panel, shape.results[i].label, results[i], shape.results[i].unit);
  panel.down(3);
}

void results_table(Panel& panel, const std::vector<SheetResult>& results) {
  if (results.empty()) return;
  panel.heading("Results");
  for (const SheetResult& r : results) result_line(panel, r.key, static_cast<float>(r.value), r.unit);
  panel.down(3);
}

// A key, a value as korvan shows results, a unit: a line of a table of two
// columns.
struct KeyedValue {
  std::string key, value, unit;
};

// Rows under a heading in columns, filled one after the other: the key, the
// value, the unit, each as wide as its widest text; at the note size, or
// smaller where that is too wide.
void columns_table(Panel& panel, std::string_view heading, const std::vector<KeyedValue>& rows, std::size_t columns) {
  if (rows.empty()) return;
  const auto widest = [&](std::string KeyedValue::*text) {
    double em = 0;
    for (const KeyedValue& r : rows) em = std::max(em, text_width_bound(r.*text, 1));
    return em;
  };
  constexpr double GAP = 0.4;         // between key, value and unit [em]
  constexpr double COLUMN_GAP = 1.2;  // between the columns [em]
  const double key = widest(&KeyedValue::key);
  const double value = widest(&KeyedValue::value);
  const double column = key + GAP + value + GAP + widest(&KeyedValue::unit) + COLUMN_GAP;
  const double size = std::min(sheet::note_size, (sheet::panel.x1 - sheet::panel.x0) /
                                                    (static_cast<double>(columns) * column - COLUMN_GAP));
  const double pitch = 1.4 * size;
  const std::size_t per_column = (rows.size() + columns - 1) / columns;

  panel.heading(heading);
  const double top = panel.baseline();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t in_column = i / per_column;
    const double x = sheet::panel.x0 + static_cast<double>(in_column) * column * size;
    panel.move_to(top + static_cast<double>(i % per_column) * pitch);
    panel.add(rows[i].key, x, Anchor::start, size);
    panel.add(rows[i].value, x + (key + GAP + value) * size, Anchor::end, size);
    panel.add(rows[i].unit, x + (key + GAP + value + GAP) * size, Anchor::start, size);
  }
  panel.move_to(top + static_cast<double>(per_column) * pitch);
}

std::string shown(double value) { return format_e4(static_cast<double>(static_cast<float>(value))); }

// Every property with its key, its value and its unit.
void properties_table(Panel& panel, const SectionProperties& properties, double density) {
  std::vector<KeyedValue> rows;
  for (const PropertyInfo& info : property_infos()) {
    rows.push_back({std::string(info.key), shown(properties.*info.value), std::string(info.unit)});
  }
  if (rows.empty()) return;
  columns_table(panel, "Properties", rows, 2);
  if (density != steel_density) {
    std::string note = "G for a density of ";
    note += significant_text(density, 6);
    note += " kg/m^3.";
    panel.paragraph(note, sheet::note_size);
  }
  panel.down(4.5);
}

// The torsion by finite elements: J, W_t, I_w, y_m and z_m, each value as
// korvan shows results; then the mesh they come from.
void torsion_table(Panel& panel, const TorsionProperties& t, const Drawing& d) {
  columns_table(panel, "Torsion (finite elements)",
                {{"J", shown(t.J), "mm^4"},
                 {"W_t", t.W_t ? shown(*t.W_t) : "none", "mm^3"},
                 {"I_w", shown(t.I_w), "mm^6"},
                 {"y_m", shown(t.y_m), "mm"},
                 {"z_m", shown(t.z_m), "mm"}},
                2);
  const double size = sheet::note_size;
  std::string note = "M the shear centre; from ";
  note += std::to_string(t.elements);
  if (!d.mesh.empty()) {
    note += " quadratic triangles, drawn in thin lines.";
  } else if (d.mesh_too_fine) {
    note += " quadratic triangles, too fine to be drawn.";
  } else {
    note += " quadratic triangles.";
  }
  panel.paragraph(note, size);
  panel.down(0.5);
}

// One dimension of the list: "b = 20" and its description beside it.
struct ListedDimension {
  std::string label;
  std::string description;
};

// The labels in one column, the descriptions in another beside them, over
// as many lines as they need.
void dimensions_table(Panel& panel, const std::vector<ListedDimension>& dimensions) {
  if (dimensions.empty()) return;
  panel.heading("Dimensions [mm]");
  double labels = 0;
  for (const ListedDimension& d : dimensions) labels = std::max(labels, text_width_bound(d.label, sheet::text_size));
  const double x = sheet::panel.x0 + labels + 2.5;
  const double line_pitch = sheet::note_size * 1.45;
  for (const ListedDimension& d : dimensions) {
    panel.add(d.label, sheet::panel.x0, Anchor::start, sheet::text_size);
    const std::vector<std::string> lines = wrapped(d.description, sheet::panel.x1 - x, sheet::note_size);
    const double top = panel.baseline();
    for (const std::string& line : lines) {
      panel.add(line, x, Anchor::start, sheet::note_size);
      panel.down(line_pitch);
    }
    panel.move_to(top + std::max(5.5, static_cast<double>(lines.size()) * line_pitch + 1.9));
  }
  panel.down(1.5);
}

std::string dimension_label(std::string_view name, float value) {
  std::string label(name);
  label += " = ";
  label += shortest_text(value);
  return label;
}

// walls: the names of a torsion profile's walls, listed under the scale.
void scale_and_notes(Panel& panel, const Drawing* d, const std::vector<std::string_view>& walls) {
  panel.heading("Scale");
  if (d == nullptr) {
    panel.paragraph("No drawing", sheet::text_size, "scale");
    return;
  }
  if (d->figure.thickened) {
    panel.paragraph("Not to scale", sheet::text_size, "scale");
    panel.paragraph("Lengths " + d->scale.text() + "; parts thinner than " + paper_number(sheet::minimum_thickness) +
                        " mm on paper are drawn " + paper_number(sheet::minimum_thickness) + " mm thick.",
                    sheet::note_size, "scale-note");
  } else {
    panel.paragraph(d->scale.text(), sheet::text_size, "scale");
  }
  panel.down(1);
  panel.paragraph(d->principal_axes ? "S the centroid, y and z the axes through it, 1 and 2 the principal axes."
                                    : "S the centroid, y and z the axes through it.",
                  sheet::note_size);
  if (!walls.empty()) {
    panel.down(3);
    panel.heading("Walls");
    for (const std::string_view wall : walls) panel.paragraph(wall, sheet::note_size);
  }
}

// The note in place of a drawing: why, and what the panel's values are then.
void undrawable_note(std::vector<SheetText>& texts, const std::string& reason, std::string_view values) {
  const double width = sheet::drawing_area.x1 - sheet::drawing_area.x0 - 20;
  double y = sheet::drawing_centre.y - 10;
  const double x = sheet::drawing_centre.x;
  const auto add = [&](std::string text, double size, std::string_view id) {
    texts.push_back({TextLine{std::move(text), {x, y}, size, Anchor::middle, false, false}, std::string(id)});
    y += size * 1.6;
  };
  add("The section cannot be drawn:", sheet::heading_size, "note");
  for (const std::string& line : wrapped(reason + ".", width, sheet::text_size)) add(line, sheet::text_size, {});
  y += 3;
  for (const std::string& line : wrapped(values, width, sheet::note_size)) add(line, sheet::note_size, {});
}

// What stands in the drawing area: the section, or why there is none.
struct DrawingArea {
  const Drawing* drawing = nullptr;
  std::string reason;       // without a drawing: why
  std::string_view values;  // without a drawing: what the panel's values are
};

// The whole sheet: the frame, the title and its description, the drawing
// area, and the panel that fill_panel writes.
std::string sheet_document(const std::string& title, std::string_view description, const DrawingArea& area,
                           const std::function<void(Panel&)>& fill_panel) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg") + attribute("version", "1.1") +
         attribute("width", paper_number(sheet::width) + "mm") + attribute("height", paper_number(sheet::height) + "mm") +
         attribute("viewBox", "0 0 " + paper_number(sheet::width) + " " + paper_number(sheet::height)) +
         attribute("font-family", "sans-serif") + ">\n";
  svg += "<title>" + xml_escaped(title) + "</title>\n";
  svg += "<rect" + attribute("x", 0.0) + attribute("y", 0.0) + attribute("width", sheet::width) +
         attribute("height", sheet::height) + attribute("fill", sheet::paper_colour) + "/>\n";
  const Box& f = sheet::frame;
  svg += "<g" + attribute("stroke", sheet::line_colour) + attribute("stroke-width", "0.35") +
         attribute("fill", "none") + ">\n";
  svg += "<rect" + attribute("x", f.x0) + attribute("y", f.y0) + attribute("width", f.x1 - f.x0) +
         attribute("height", f.y1 - f.y0) + "/>\n";
  write_line(svg, {sheet::panel.x0 - 4, sheet::drawing_area.y0 - 2, sheet::panel.x0 - 4, f.y1});
  write_line(svg, {f.x0, sheet::drawing_area.y0 - 2, f.x1, sheet::drawing_area.y0 - 2});
  svg += "</g>\n";

  std::vector<SheetText> texts;
  texts.push_back({TextLine{title, {sheet::drawing_area.x0 + 2, 15}, sheet::title_size, Anchor::start, false, false},
                   "title"});
  texts.push_back({TextLine{std::string(description), {sheet::drawing_area.x0 + 2, 22}, sheet::text_size,
                            Anchor::start, false, false},
                   {}});
  if (area.drawing != nullptr) {
    write_section(svg, *area.drawing);
    for (const DrawnDimension& d : area.drawing->annotations.dimensions()) texts.push_back({d.label, {}});
    for (const TextLine& l : area.drawing->annotations.labels()) texts.push_back({l, {}});
  } else {
    undrawable_note(texts, area.reason, area.values);
  }
  Panel panel(texts);
  fill_panel(panel);

  svg += "<g" + attribute("fill", sheet::text_colour) + attribute("stroke", "none") + ">\n";
  for (const SheetText& t : texts) write_text(svg, t.line, t.id);
  svg += "</g>\n</svg>\n";
  return svg;
}

// A shape's outline as drawn, its circles as rings of two half circles.
Figure shape_figure(SectionOutline outline) {
  Figure f;
  for (const std::vector<SectionPoint>& polygon : outline.solids) f.region.solids.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.solid_circles) f.region.solids.push_back(circle_ring(c.centre, c.diameter));
  for (const std::vector<SectionPoint>& polygon : outline.openings) f.region.openings.push_back(polygon_ring(polygon));
  for (const SectionCircle& c : outline.opening_circles) {
    f.region.openings.push_back(circle_ring(c.centre, c.diameter));
  }
  f.bounds = outline.bounds;
  f.centroid = outline.centroid;
  f.measures = std::move(outline.measures);
  f.thickened = outline.thickened;
  return f;
}

// Of the points, the one farthest along `along` (a unit vector); of those as
// far, the one farthest along `then`.
SectionPoint extreme(const std::vector<SectionPoint>& points, SectionPoint along, SectionPoint then) {
  const auto key = [](const SectionPoint& p, SectionPoint v) { return p.y * v.y + p.z * v.z; };
  return *std::max_element(points.begin(), points.end(), [&](const SectionPoint& a, const SectionPoint& b) {
    const double ka = key(a, along);
    const double kb = key(b, along);
    return ka < kb || (ka == kb && key(a, then) < key(b, then));
  });
}

}  // namespace

namespace {

std::string shape_sheet(const Shape& shape, std::span<const float> dimensions, const ResultValues& results,
                        double density, const SheetTorsion* torsion) {
  const OutlineOutcome outcome = section_outline(shape, dimensions);
  const SectionOutline as_given = outcome.outline.value_or(SectionOutline{});
  const std::string reason = outcome.problem ? outcome.problem->message : std::string();
  std::optional<SectionProperties> properties;
  std::optional<Drawing> drawing;
  if (outcome.outline) {
    if (const std::optional<Region> region = shape_region(shape, dimensions).region) {
      properties = region_properties(*region, density);
    }
    const FigureAt figure_at = [&](double scale) {
      Figure f = shape_figure(section_outline(shape, dimensions, sheet::minimum_thickness / scale).outline.value());
      f.torsion = torsion;
      return f;
    };
    drawing = best_drawing(figure_at, as_given.bounds, properties ? principal_turn(*properties) : std::nullopt);
    add_mesh(*drawing);
  }

  std::string title(shape.name);
  if (shape.alias != shape.name) {
    title += " (";
    title += shape.alias;
    title += ')';
  }
  std::vector<ListedDimension> listed;
  for (std::size_t i = 0; i < std::min(dimensions.size(), shape.dimensions.size()); ++i) {
    const DimensionInfo& info = shape.dimensions[i];
    const bool measured = std::any_of(as_given.measures.begin(), as_given.measures.end(),
                                      [&](const SectionMeasure& m) { return m.dimension == i; });
    std::string description(info.description);
    if (outcome.outline && !measured) description += " (not drawn)";
    listed.push_back({dimension_label(info.name, dimensions[i]), std::move(description)});
  }
  std::vector<std::string_view> walls;
  if (shape.family == Family::thin_walled_torsion) {
    for (const SectionPart& part : as_given.parts) walls.push_back(part.name);
  }
  const DrawingArea area{drawing ? &*drawing : nullptr, reason,
                         "The results are those of the dimensions as given."};
  return sheet_document(title, shape.description, area, [&](Panel& panel) {
    results_table(panel, shape, results);
    if (properties) properties_table(panel, *properties, density);
    if (torsion != nullptr && drawing) torsion_table(panel, torsion->values, *drawing);
    dimensions_table(panel, listed);
    scale_and_notes(panel, area.drawing, walls);
  });
}

}  // namespace

std::string section_svg(const Shape& shape, std::span<const float> dimensions, const ResultValues& results,
                        double density) {
  return shape_sheet(shape, dimensions, results, density, nullptr);
}

std::string section_svg(const Shape& shape, std::span<const float> dimensions, const ResultValues& results,
                        double density, const SheetTorsion& torsion) {
  return shape_sheet(shape, dimensions, results, density, &torsion);
}

std::string region_svg(const RegionSheet& sheet) {
  const std::optional<RegionProblem> problem =
      sheet.properties ? std::nullopt : region_problem(sheet.region);
  std::optional<SectionProperties> properties = sheet.properties;
  std::optional<Drawing> drawing;
  if (!problem) {
    if (!properties) properties = region_properties(sheet.region, sheet.density);
    Figure figure;
    figure.region = sheet.region;
    figure.bounds = region_bounds(sheet.region);
    figure.centroid = {figure.bounds.y0 + properties->y_s, figure.bounds.z0 + properties->z_s};
    figure.measures = sheet.measures;
    if (sheet.torsion) figure.torsion = &*sheet.torsion;
    drawing = best_drawing([&](double) { return figure; }, figure.bounds, principal_turn(*properties));
    add_mesh(*drawing);
  }
  std::vector<ListedDimension> listed;
  for (const SheetDimension& d : sheet.dimensions) listed.push_back({dimension_label(d.name, d.value), d.description});
  const DrawingArea area{drawing ? &*drawing : nullptr, problem ? problem->message : std::string(),
                         "Its properties are not computed."};
  return sheet_document(sheet.title, sheet.description, area, [&](Panel& panel) {
    results_table(panel, sheet.results);
    if (properties) properties_table(panel, *properties, sheet.density);
    if (sheet.torsion && drawing) torsion_table(panel, sheet.torsion->values, *drawing);
    dimensions_table(panel, listed);
    scale_and_notes(panel, area.drawing, {});
  });
}

std::vector<SectionMeasure> overall_measures(const Region& region) {
  const std::vector<SectionPoint> points = boundary_extremes(region);
  if (points.empty()) return {};
  // From the lowest of the leftmost points to the lowest of the rightmost,
  // from the leftmost of the lowest to the leftmost of the highest: the
  // extension lines run down and to the left, clear of the section.
  const SectionPoint left = extreme(points, {-1, 0}, {0, -1});
  const SectionPoint right = extreme(points, {1, 0}, {0, -1});
  const SectionPoint low = extreme(points, {0, -1}, {-1, 0});
  const SectionPoint high = extreme(points, {0, 1}, {-1, 0});
  return {
      {"b", static_cast<float>(right.y - left.y), std::nullopt, left, right, MeasureDirection::along_y,
       MeasureSide::below},
      {"h", static_cast<float>(high.z - low.z), std::nullopt, low, high, MeasureDirection::along_z,
       MeasureSide::left},
  };
}

}  // namespace korvan::drawing
