// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "section.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arrays.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/drawing/section_svg.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"
#include "words.hpp"

namespace py = pybind11;

namespace korvan::python {

// Builds Section objects from a shape, a rolled section or a polygon, and answers for them with
// dicts, text, an SVG sheet, torsion and stresses. A section made from a shape or a rolled section
// keeps a pointer to it; a polygon has neither pointer, and the drawing and text code branches on
// that. Drawing a polygon, the torsion and the stresses work from the stored region, which the
// builders fill along with the properties. Solver calls release the interpreter lock while they
// run. The stress call also keeps its prepared section in the object for later calls with the same
// settings.
py::dict Section::results_dict() const {
  py::dict d;
  for (const Value& v : results) d[py::str(v.key)] = v.value;
  return d;
}

py::dict Section::properties_dict() const {
  py::dict d;
  // A shape's section that cannot be outlined (check=False): every key,
  // not a number, as properties() gives them.
  if (!properties && shape != nullptr) {
    for (const PropertyInfo& p : property_infos()) d[py::str(p.key.data(), p.key.size())] = std::nan("");
  }
  // Returns the dict of nan filled above for a shape, or an empty one otherwise. Past this line
  // properties holds a value, so the dereference below is valid.
  if (!properties) return d;
  for (const PropertyInfo& p : property_infos()) {
    // p.value is a pointer to a member of the properties, so the table of infos decides which keys
    // appear. The inner cast rounds to single precision; the outer one widens exactly for Python.
    d[py::str(p.key.data(), p.key.size())] = static_cast<double>(static_cast<float>((*properties).*(p.value)));
  }
  return d;
}

py::dict Section::dimensions_dict() const {
  py::dict d;
  // Widening is exact, so Python sees the rounded dimension: 0.1 stored as a float comes back as
  // 0.10000000149011612.
  for (const auto& [name, value] : dimensions) d[py::str(name)] = static_cast<double>(value);
  return d;
}

std::string Section::svg() const {
  if (shape != nullptr) return drawing::section_svg(*shape, shape_dimensions, shape_results, density);
  if (rolled != nullptr) return drawing::region_svg(drawing::rolled_section_sheet(*rolled, density));
  // Reached only without a shape and without a rolled section, that is for a polygon, whose region
  // polygon_call has set. A shape that could not be outlined has left through the first branch, so
  // the region is not dereferenced for it.
  drawing::RegionSheet sheet;
  sheet.title = title;
  sheet.description = description;
  sheet.region = *region;
  sheet.measures = drawing::overall_measures(*region);
  // polygon_call fills neither dimensions nor results, so for its sections these two loops add
  // nothing to the sheet.
  for (const auto& [name, value] : dimensions) sheet.dimensions.push_back({name, value, ""});
  for (const Value& v : results) sheet.results.push_back({v.key, v.value, v.unit});
  sheet.density = density;
  sheet.properties = properties;
  return drawing::region_svg(sheet);
}

std::string Section::text() const {
  std::string text = title + "\n";
  if (shape != nullptr) {
    for (std::size_t i = 0; i < shape->results.size(); ++i) {
      std::string_view line = shape->results[i].line;
      // The title already ends its line, so a newline that opens the first result's line is
      // dropped; kept, it would put a blank line under the title. Later lines keep theirs.
      if (i == 0 && !line.empty() && line.front() == '\n') line.remove_prefix(1);
      text += format_result(line, static_cast<double>(shape_results[i]));
    }
  } else {
    // Rolled sections and polygons have no line formats of their own, so each result is written as
    // key, value and unit. A polygon has no results and goes straight to its properties.
    for (const Value& v : results) text += v.key + " = " + format_e4(v.value) + "[" + v.unit + "]\n";
  }
  if (properties) {
    text += "\n";
    for (const PropertyInfo& p : property_infos()) {
      text += std::string(p.key) + " = " + format_e4(static_cast<float>((*properties).*(p.value))) + "[" +
              std::string(p.unit) + "]\n";
    }
  }
  return text;
}

namespace {

// Names every dimension, also one left out of the call, which operands() has set to 0. The dims
// must be in the shape's order, as the names are taken by index.
std::string shape_title(const Shape& shape, std::span<const float> dims) {
  std::string text(shape.name);
  for (std::size_t i = 0; i < dims.size(); ++i) {
    text += ' ';
    text += shape.dimensions[i].name;
    text += '=';
    text += shortest_text(dims[i]);
  }
  return text;
}

Section shape_section(const Shape& shape, bool check, double density, const py::kwargs& given) {
  const std::vector<Operand> dims = operands(shape, given);
  if (any_array(dims)) throw py::type_error("a section is drawn from numbers, not from arrays");
  Section s;
  // A pointer and not a copy: the shape must outlive the section, since svg() and text() read it
  // later.
  s.shape = &shape;
  s.density = density;
  for (std::size_t i = 0; i < dims.size(); ++i) {
    // Rounded once here; the evaluation, the title, the outline and the dicts then use this same
    // float. It is stored twice, as a bare list in the shape's order for the library and with its
    // name for Python.
    const float value = to_single_half_away(dims[i].scalar);
    s.shape_dimensions.push_back(value);
    s.dimensions.emplace_back(std::string(shape.dimensions[i].name), value);
  }
  EvaluationRequest request = shape_request(shape, s.shape_dimensions, check);
  request.answers.properties = true;
  request.density = density;
  const Evaluation e = evaluated(request);
  s.shape_results = e.results;
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    s.results.push_back({std::string(shape.results[i].key), e.results[i], std::string(shape.results[i].unit)});
  }
  s.title = shape_title(shape, s.shape_dimensions);
  s.description = std::string(shape.description);
  // With check=False the dimensions may describe no outline. Properties and region are then both
  // left empty, which properties_dict() turns into nan and the torsion and stress calls into a
  // ValueError.
  if (std::optional<Region> region = shape_region(shape, s.shape_dimensions).region) {
    s.properties = e.properties;
    s.region = std::move(region);
  }
  return s;
}

Section rolled_section(const RolledSection& rolled, double density) {
  Section s;
  s.rolled = &rolled;
  s.title = std::string(rolled.designation);
  s.description = std::string(series_info(rolled.series).description);
  s.density = density;
  const std::pair<const char*, double> dims[] = {{"h", rolled.h},   {"b", rolled.b}, {"tw", rolled.tw},
                                                 {"tf", rolled.tf}, {"r", rolled.r}, {"r2", rolled.r2}};
  // All six measures are listed for each series, rounded to single precision with a plain cast.
  for (const auto& [name, value] : dims) s.dimensions.emplace_back(name, static_cast<float>(value));
  EvaluationRequest request;
  request.designation = rolled.designation;
  request.answers.results = false;
  request.answers.properties = true;
  request.density = density;
  request.words = &python_words();
  const Evaluation e = evaluated(request);
  // The keys depend on the series, so a hollow section can list more torsion constants than an
  // open one.
  for (const TorsionInfo& t : torsion_infos(rolled.series)) {
    s.results.push_back({std::string(t.key), static_cast<float>((*e.rolled_torsion).*(t.value)), std::string(t.unit)});
  }
  s.properties = e.properties;
  s.region = section_region(rolled);
  return s;
}

}  // namespace

Section section_call(const std::string& name, bool check, double density, const py::kwargs& dims) {
  check_density(density);
  // Shapes take precedence over designations. When dimensions are given, a shape must have been
  // meant: a rolled section's name is then a TypeError, as in section("IPE 200", h=200), and an
  // unknown name gets the list of shapes. Without dimensions an unknown name gets the message
  // about designations instead.
  if (const Shape* shape = find_shape(name)) return shape_section(*shape, check, density, dims);
  if (!dims.empty()) {
    if (const RolledSection* rolled = find_section(name)) {
      throw py::type_error(std::string(rolled->designation) + " is computed from its designation alone; it takes no dimensions");
    }
    throw py::key_error("unknown shape " + quoted(name) + "; the shapes: " + shape_list());
  }
  if (const RolledSection* rolled = find_section(name)) return rolled_section(*rolled, density);
  throw py::key_error(check_designation(name, python_words())->message);
}

namespace {

// A ring from a sequence of (y, z) points [mm].
Ring ring_of(const py::handle& points) {
  std::vector<SectionPoint> corners;
  for (const py::handle point : points) {
    // The borrow does not test the type; for a bare number in place of a pair, py::len raises
    // Python's own TypeError.
    const py::sequence p = py::reinterpret_borrow<py::sequence>(point);
    if (py::len(p) != 2) throw py::value_error("a point is two numbers (y, z)");
    corners.push_back({number_of(p[0]), number_of(p[1])});
  }
  // A ring closed by repeating its first corner loses the repeat, as
  // korvan polygon reads it.
  if (corners.size() > 1 && corners.back().y == corners.front().y && corners.back().z == corners.front().z) {
    // The corners (0,0), (10,0), (10,5), (0,0) become three. The comparison is exact and one
    // repeat at most is removed, so a last corner that is merely close to the first stays.
    corners.pop_back();
  }
  return polygon_ring(corners);
}

// "1 ring and 1 opening, 8 corners", as the command line describes a polygon.
std::string polygon_description(const Region& region) {
  const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    std::string text = std::to_string(n);
    text += ' ';
    text += n == 1 ? one : many;
    return text;
  };
  // Counted from the finished rings, so a repeated closing corner is not included. One ring of
  // four corners without openings reads "1 ring, 4 corners".
  std::size_t corners = 0;
  for (const Ring& r : region.solids) corners += r.size();
  for (const Ring& r : region.openings) corners += r.size();
  std::string text = count(region.solids.size(), "ring", "rings");
  if (!region.openings.empty()) {
    text += " and ";
    text += count(region.openings.size(), "opening", "openings");
  }
  text += ", ";
  text += count(corners, "corner", "corners");
  return text;
}

}  // namespace

Section polygon_call(const py::sequence& points, const std::vector<py::sequence>& openings, double density,
                     const std::string& title) {
  check_density(density);
  Region region;
  region.solids.push_back(ring_of(points));
  for (const py::sequence& o : openings) region.openings.push_back(ring_of(o));
  EvaluationRequest request;
  // The request points to the local region, so the evaluation has to run before the region is
  // moved into the section at the end.
  request.region = &region;
  request.answers.results = false;
  request.answers.properties = true;
  request.density = density;
  request.words = &python_words();
  request.no_check_hint = false;  // a polygon is always checked
  Section s;
  s.properties = evaluated(request).properties;
  s.title = title;
  s.description = polygon_description(region);
  s.density = density;
  // Moved last, because the evaluation and the description above both still read it.
  s.region = std::move(region);
  return s;
}

// ---------------------------------------------------------------------------
// Torsion by finite elements

namespace {

// The solver's values: J, W_t (None where a sharp re-entrant corner makes
// the stress infinite), the shear centre y_m, z_m and I_w, each rounded once
// to single precision as korvan shows them; and the mesh: elements, nodes,
// the last change of J and whether it converged.
py::dict torsion_dict(const EvaluationRequest& request) {
  // Declared outside the block so that the result outlives it; the lock is back before an
  // exception is thrown or a dict is built.
  EvaluationOutcome outcome;
  {
    py::gil_scoped_release released;
    outcome = evaluate(request);
  }
  if (!outcome.evaluation) throw py::value_error(outcome.problem->message);
  const TorsionProperties& t = *outcome.evaluation->torsion;
  const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  py::dict d;
  d["J"] = single(t.J);
  d["W_t"] = t.W_t ? py::object(py::float_(single(*t.W_t))) : py::object(py::none());
  d["y_m"] = single(t.y_m);
  d["z_m"] = single(t.z_m);
  d["I_w"] = single(t.I_w);
  d["A_s_y"] = t.A_s_y ? py::object(py::float_(single(*t.A_s_y))) : py::object(py::none());
  d["A_s_z"] = t.A_s_z ? py::object(py::float_(single(*t.A_s_z))) : py::object(py::none());
  d["elements"] = t.elements;
  d["nodes"] = t.nodes;
  // Passed on unrounded, unlike the section values above: it describes the mesh and may be
  // infinite.
  d["change"] = t.change;
  d["converged"] = t.converged;
  return d;
}

}  // namespace

py::dict torsion_call(const std::string& name, double tolerance, bool check, const py::kwargs& given) {
  const Shape& shape = shape_named(name);
  std::vector<float> dims;
  for (const Operand& d : operands(shape, given)) {
    if (d.array) throw py::type_error("the torsion solver takes numbers, not arrays");
    dims.push_back(to_single_half_away(d.scalar));
  }
  EvaluationRequest request = shape_request(shape, dims, check);
  // The flags are set by position, so they depend on the order of the members of Answers.
  // torsion_dict() reads the torsion of the evaluation and needs it requested here.
  request.answers = Answers{false, false, true, false};
  request.mesh_tolerance = tolerance;
  return torsion_dict(request);
}

py::dict section_torsion(const Section& s, double tolerance) {
  // Must come before the region is dereferenced below. A shape built with check=False may have no
  // outline.
  if (!s.region) throw py::value_error("the section has no outline: " + s.title);
  EvaluationRequest request;
  request.region = &*s.region;
  request.answers = Answers{false, false, true, false};
  request.mesh_tolerance = tolerance;
  request.words = &python_words();
  return torsion_dict(request);
}

// ---------------------------------------------------------------------------
// Stresses under internal forces

namespace {

// A value as korvan shows it: rounded once to single precision.
double single_value(double v) { return static_cast<double>(static_cast<float>(v)); }

py::dict peak_dict(const StressPeak& peak) {
  py::dict d;
  d["value"] = single_value(peak.value);
  d["y"] = single_value(peak.point.y);
  d["z"] = single_value(peak.point.z);
  return d;
}

}  // namespace

// The peaks as dicts and, with points (an array of (y, z) pairs [mm], its
// last axis of 2), "points": a dict of arrays of the points' shape
// without that axis: y, z, sigma, tau_y, tau_z, tau, sigma_v.
py::dict stresses_call(const Section& s, double N, double V_y, double V_z, double M_x, double M_y, double M_z,
                       double poisson, const py::object& at, double tolerance) {
  if (!s.region) throw py::value_error("the section has no outline: " + s.title);
  std::vector<SectionPoint> points;
  std::vector<py::ssize_t> shape;
  if (!at.is_none()) {
    // Accepts lists, integer arrays and strided views by converting them to contiguous doubles,
    // which the flat reading below depends on. ensure() returns an empty handle when that fails
    // and clears Python's error, hence the explicit TypeError.
    const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(at);
    if (!array) throw py::type_error("at: an array of points (y, z)");
    // The test for no axes comes first, since a scalar has no last axis to look up.
    if (array.ndim() == 0 || array.shape(array.ndim() - 1) != 2) {
      throw py::value_error("at: the points' last axis holds y and z, 2 long");
    }
    // The results take the points' shape without the last axis: an array of shape (4, 5, 2) holds
    // 20 points and gives arrays of shape (4, 5). A single pair, shape (2,), gives arrays without
    // axes.
    shape.assign(array.shape(), array.shape() + array.ndim() - 1);
    const auto count = static_cast<std::size_t>(array.size() / 2);
    const double* data = array.data();
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) points.push_back({data[2 * i], data[2 * i + 1]});
  }
  EvaluationRequest request;
  request.region = &*s.region;
  request.answers = Answers{false, false, false, false};
  request.mesh_tolerance = tolerance;
  request.poisson = poisson;
  request.words = &python_words();
  std::shared_ptr<const StressSection> prepared;
  // The stored section is handed over only when Poisson's ratio and the tolerance are exactly
  // those it was prepared with.
  if (s.stress_section && s.stress_poisson == poisson && s.stress_tolerance == tolerance) prepared = s.stress_section;
  request.stresses = StressRequest{{N, V_y, V_z, M_x, M_y, M_z}, points, prepared};
  EvaluationOutcome outcome;
  {
    py::gil_scoped_release released;
    outcome = evaluate(request);
  }
  if (!outcome.evaluation) throw py::value_error(outcome.problem->message);
  const Evaluation& e = *outcome.evaluation;
  // A meshed section serves every later call; an unmeshed one until one
  // with shear.
  if (!s.stress_section || e.stress_section->shear() || !s.stress_section->shear() ||
      s.stress_poisson != poisson || s.stress_tolerance != tolerance) {
    // With equal settings the stored section stays in one case: it has the shear solution and the
    // new one has not. Replacing it then would throw away the solved mesh. The ratio and tolerance
    // are stored with it, because the test before the next call compares them.
    s.stress_section = e.stress_section;
    s.stress_poisson = poisson;
    s.stress_tolerance = tolerance;
  }
  const Stresses& st = *e.stresses;
  py::dict d;
  d["sigma_max"] = peak_dict(st.sigma_max);
  d["sigma_min"] = peak_dict(st.sigma_min);
  d["tau_max"] = peak_dict(st.tau_max);
  d["sigma_v_max"] = peak_dict(st.sigma_v_max);
  if (!at.is_none()) {
    py::dict values;
    const auto column = [&](auto value) {
      py::array_t<double> a(shape);
      double* out = a.mutable_data();
      // Written in the flat order in which the points were read, so each value lands at its
      // point's index. The arrays are of doubles, holding values already rounded to single
      // precision.
      for (std::size_t i = 0; i < st.points.size(); ++i) out[i] = single_value(value(st.points[i]));
      return a;
    };
    values["y"] = column([](const PointStress& p) { return p.point.y; });
    values["z"] = column([](const PointStress& p) { return p.point.z; });
    values["sigma"] = column([](const PointStress& p) { return p.sigma; });
    values["tau_y"] = column([](const PointStress& p) { return p.tau_y; });
    values["tau_z"] = column([](const PointStress& p) { return p.tau_z; });
    values["tau"] = column([](const PointStress& p) { return p.tau; });
    values["sigma_v"] = column([](const PointStress& p) { return p.sigma_v; });
    d["points"] = values;
  }
  return d;
}

}  // namespace korvan::python
