#include "drawing/section_svg.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/dimension_layout.hpp"
#include "drawing/paper.hpp"
#include "drawing/scale.hpp"
#include "drawing/sheet_layout.hpp"
#include "drawing/svg_text.hpp"
#include "drawing/text_metrics.hpp"
#include "korvan/outline.hpp"
#include "korvan/result_text.hpp"

namespace korvan::drawing {

namespace {

constexpr double CENTROID_RADIUS = 1.2;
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

std::string point_text(Point p) { return paper_number(p.x) + "," + paper_number(p.y); }

// ---------------------------------------------------------------------------
// The section at one scale

struct Drawing {
  Scale scale{0};
  SectionOutline outline;
  SectionOnPaper paper;
  Box outline_box;
  Annotations annotations{Box{}};
  bool fits = false;
};

Drawing draw_at(const Shape& shape, std::span<const float> dimensions, Scale scale) {
  Drawing d;
  d.scale = scale;
  const double s = scale.factor();
  d.outline = section_outline(shape, dimensions, sheet::minimum_thickness / s);
  const double w = d.outline.bounds.y1 * s;
  const double h = d.outline.bounds.z1 * s;
  d.paper = {s, sheet::drawing_centre.x - w / 2, sheet::drawing_centre.y + h / 2};
  d.outline_box = {d.paper.left, d.paper.bottom - h, d.paper.left + w, d.paper.bottom};
  d.annotations = Annotations(d.outline_box);
  Annotations& a = d.annotations;
  const Point c = d.paper.at(d.outline.centroid);
  const Box& o = d.outline_box;
  const double over = centre_line_overhang;
  const Box y_axis{o.x0 - over, c.y, o.x1 + over, c.y};
  const Box z_axis{c.x, o.y0 - over, c.x, o.y1 + over};
  a.add_line(y_axis);
  a.add_line(z_axis);
  a.add_line({c.x - CENTROID_RADIUS, c.y - CENTROID_RADIUS, c.x + CENTROID_RADIUS, c.y + CENTROID_RADIUS});
  a.place_dimensions(d.outline.measures, d.paper, sheet::text_size);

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
  const double off = CENTROID_RADIUS + 0.8;
  a.place_label({label("S", {c.x + off, c.y + off + text_ascent * size}, Anchor::start),
                 label("S", {c.x + off, c.y - off - text_descent * size}, Anchor::start),
                 label("S", {c.x - off, c.y + off + text_ascent * size}, Anchor::end),
                 label("S", {c.x - off, c.y - off - text_descent * size}, Anchor::end)});
  d.fits = within(a.extent(), sheet::drawing_area);
  return d;
}

// The largest scale at which the section and its dimensions fit.
Drawing best_drawing(const Shape& shape, std::span<const float> dimensions, const SectionOutline& as_given) {
  // Room for two rows of dimensions with their labels on each side.
  const double margin = first_row + row_pitch + 4;
  const Box& area = sheet::drawing_area;
  const double fit = std::min((area.x1 - area.x0 - 2 * margin) / as_given.bounds.y1,
                              (area.y1 - area.y0 - 2 * margin) / as_given.bounds.z1);
  Scale scale = Scale::at_most(fit);
  Drawing d = draw_at(shape, dimensions, scale);
  for (int step = 0; step < MAX_SCALE_STEPS && !d.fits; ++step) {
    scale = scale.smaller();
    d = draw_at(shape, dimensions, scale);
  }
  return d;
}

void write_section(std::string& svg, const Drawing& d) {
  const SectionOnPaper& p = d.paper;
  std::string path;
  for (const auto* polygons : {&d.outline.solids, &d.outline.openings}) {
    for (const std::vector<SectionPoint>& polygon : *polygons) {
      for (std::size_t i = 0; i < polygon.size(); ++i) path += (i == 0 ? "M" : " L") + point_text(p.at(polygon[i]));
      path += " Z ";
    }
  }
  for (const auto* circles : {&d.outline.solid_circles, &d.outline.opening_circles}) {
    for (const SectionCircle& c : *circles) {
      const Point centre = p.at(c.centre);
      const double r = c.diameter / 2 * p.scale;
      // Two half circles from the leftmost point round to it again.
      const std::string left = point_text({centre.x - r, centre.y});
      std::string arc = " A";
      arc += paper_number(r) + "," + paper_number(r);
      arc += " 0 1 0 ";
      path += "M";
      path += left;
      path += arc;
      path += point_text({centre.x + r, centre.y});
      path += arc;
      path += left;
      path += " Z ";
    }
  }
  path.pop_back();
  // The fill, and its edge inside it only: nothing of the section is drawn
  // beyond its outline.
  svg += "<defs>\n<clipPath" + attribute("id", "inside") + ">\n<path" + attribute("d", path) +
         attribute("clip-rule", "evenodd") + "/>\n</clipPath>\n</defs>\n";
  svg += "<path" + attribute("id", "section") + attribute("d", path) + attribute("fill", sheet::section_fill) +
         attribute("fill-rule", "evenodd") + attribute("stroke", sheet::section_edge) + attribute("stroke-width", "0.5") +
         attribute("clip-path", "url(#inside)") + "/>\n";

  const Point c = p.at(d.outline.centroid);
  const Box& o = d.outline_box;
  svg += "<g" + attribute("stroke", sheet::line_colour) + attribute("stroke-width", "0.25") +
         attribute("stroke-dasharray", "6 1 0.5 1") + attribute("fill", "none") + ">\n";
  write_line(svg, {o.x0 - centre_line_overhang, c.y, o.x1 + centre_line_overhang, c.y});
  write_line(svg, {c.x, o.y0 - centre_line_overhang, c.x, o.y1 + centre_line_overhang});
  svg += "</g>\n";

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

 private:
  std::vector<SheetText>& texts_;
  double y_;
};

void results_table(Panel& panel, const Shape& shape, const ResultValues& results) {
  panel.heading("Results");
  const std::size_t count = std::min(results.count, shape.results.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ResultInfo& r = shape.results[i];
    panel.add(r.label, sheet::panel.x0, Anchor::start, sheet::text_size);
    panel.add(format_e4(static_cast<double>(results[i])), sheet::panel.x0 + 56, Anchor::end, sheet::text_size);
    panel.add(r.unit, sheet::panel.x0 + 58, Anchor::start, sheet::text_size);
    panel.down(6);
  }
  panel.down(3);
}

void dimensions_table(Panel& panel, const Shape& shape, std::span<const float> dimensions,
                      const SectionOutline& drawn) {
  panel.heading("Dimensions [mm]");
  const std::size_t count = std::min(dimensions.size(), shape.dimensions.size());
  for (std::size_t i = 0; i < count; ++i) {
    const DimensionInfo& info = shape.dimensions[i];
    panel.add(std::string(info.name) + " = " + value_text(dimensions[i]), sheet::panel.x0, Anchor::start,
              sheet::text_size);
    panel.down(3.8);
    const bool measured = std::any_of(drawn.measures.begin(), drawn.measures.end(),
                                      [&](const SectionMeasure& m) { return m.dimension == i; });
    std::string description(info.description);
    if (drawn.status == OutlineStatus::drawable && !measured) description += " (not drawn)";
    panel.paragraph(description, sheet::note_size);
    panel.down(2.2);
  }
  panel.down(1);
}

void scale_and_notes(Panel& panel, const Shape& shape, const Drawing* d) {
  panel.heading("Scale");
  if (d == nullptr) {
    panel.paragraph("No drawing", sheet::text_size, "scale");
    return;
  }
  if (d->outline.thickened) {
    panel.paragraph("Not to scale", sheet::text_size, "scale");
    panel.paragraph("Lengths " + d->scale.text() + "; parts thinner than " + paper_number(sheet::minimum_thickness) +
                        " mm on paper are drawn " + paper_number(sheet::minimum_thickness) + " mm thick.",
                    sheet::note_size, "scale-note");
  } else {
    panel.paragraph(d->scale.text(), sheet::text_size, "scale");
  }
  panel.down(1);
  panel.paragraph("S the centroid, y and z the axes through it.", sheet::note_size);
  if (shape.family == Family::thin_walled_torsion) {
    panel.down(3);
    panel.heading("Walls");
    for (const SectionPart& part : d->outline.parts) panel.paragraph(part.name, sheet::note_size);
  }
}

// The note in place of a drawing.
void undrawable_note(std::vector<SheetText>& texts, const SectionOutline& outline) {
  const double width = sheet::drawing_area.x1 - sheet::drawing_area.x0 - 20;
  double y = sheet::drawing_centre.y - 10;
  const double x = sheet::drawing_centre.x;
  const auto add = [&](std::string text, double size, std::string_view id) {
    texts.push_back({TextLine{std::move(text), {x, y}, size, Anchor::middle, false, false}, std::string(id)});
    y += size * 1.6;
  };
  add("The section cannot be drawn:", sheet::heading_size, "note");
  for (const std::string& line : wrapped(outline.reason + ".", width, sheet::text_size)) add(line, sheet::text_size, {});
  y += 3;
  for (const std::string& line : wrapped("The results are those of the dimensions as given.", width, sheet::note_size)) {
    add(line, sheet::note_size, {});
  }
}

}  // namespace

std::string section_svg(const Shape& shape, std::span<const float> dimensions, const ResultValues& results) {
  const SectionOutline as_given = section_outline(shape, dimensions);
  std::optional<Drawing> drawing;
  if (as_given.status == OutlineStatus::drawable) drawing = best_drawing(shape, dimensions, as_given);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg" + attribute("xmlns", "http://www.w3.org/2000/svg") + attribute("version", "1.1") +
         attribute("width", paper_number(sheet::width) + "mm") + attribute("height", paper_number(sheet::height) + "mm") +
         attribute("viewBox", "0 0 " + paper_number(sheet::width) + " " + paper_number(sheet::height)) +
         attribute("font-family", "sans-serif") + ">\n";
  const std::string title = shape.alias == shape.name
                                ? std::string(shape.name)
                                : std::string(shape.name) + " (" + std::string(shape.alias) + ")";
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
  texts.push_back({TextLine{std::string(shape.description), {sheet::drawing_area.x0 + 2, 22}, sheet::text_size,
                            Anchor::start, false, false},
                   {}});
  if (drawing) {
    write_section(svg, *drawing);
    for (const DrawnDimension& d : drawing->annotations.dimensions()) texts.push_back({d.label, {}});
    for (const TextLine& l : drawing->annotations.labels()) texts.push_back({l, {}});
  } else {
    undrawable_note(texts, as_given);
  }
  Panel panel(texts);
  results_table(panel, shape, results);
  dimensions_table(panel, shape, dimensions, drawing ? drawing->outline : as_given);
  scale_and_notes(panel, shape, drawing ? &*drawing : nullptr);

  svg += "<g" + attribute("fill", sheet::text_colour) + attribute("stroke", "none") + ">\n";
  for (const SheetText& t : texts) write_text(svg, t.line, t.id);
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace korvan::drawing
