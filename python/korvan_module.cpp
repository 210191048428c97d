// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The Python module korvan: the library's calculations for Python programs
// and notebooks. Dimensions are Python numbers or NumPy arrays broadcast
// against each other; every value comes from the library, each result
// rounded once to single precision as korvan shows it, so a scalar call,
// an array call and the command line give the same bits.
//
// A dimension given as a Python float (a double) is rounded to single
// precision by korvan's number rule (to_single_half_away), which is what
// the command line does with the double its number text reads as: the same
// number gives the same dimension either way.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/section_svg.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/dimension_rules.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace py = pybind11;

namespace korvan::python {

namespace {

// ---------------------------------------------------------------------------
// Texts

// Strings are appended piece by piece here and below, where g++ 12 at -O3
// warns falsely (-Wrestrict) about a literal + std::string.
std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

std::string shape_list() {
  std::string text;
  for (const Shape& s : shapes()) {
    if (!text.empty()) text += ", ";
    text += s.name;
    if (s.alias != s.name) text += " (" + std::string(s.alias) + ")";
  }
  return text;
}

const Shape& shape_named(std::string_view name) {
  const Shape* shape = find_shape(name);
  if (shape == nullptr) throw py::key_error("unknown shape " + quoted(name) + "; the shapes: " + shape_list());
  return *shape;
}

// The module's words for the messages' hints: its arguments where the
// command line has options.
const CallerWords& python_words() noexcept {
  static const CallerWords words{
      "check=False", {}, "density", "tolerance", "korvan.sections()",
      "a shape of korvan.shapes() with its dimensions, or a rolled section such as \"IPE 200\"", nullptr,
      {}, "poisson", "at"};
  return words;
}

// A request of the shape's dimensions in the module's words.
EvaluationRequest shape_request(const Shape& shape, std::span<const float> dims, bool check) {
  EvaluationRequest request;
  request.shape = &shape;
  request.dimensions = dims;
  request.check = check;
  request.words = &python_words();
  // The module's messages name no way past them: check=False is in every
  // function's documentation.
  request.no_check_hint = false;
  return request;
}

// The evaluation, or its problem's message as a ValueError.
Evaluation evaluated(const EvaluationRequest& request) {
  EvaluationOutcome outcome = evaluate(request);
  if (!outcome.evaluation) throw py::value_error(outcome.problem->message);
  return std::move(*outcome.evaluation);
}

// ---------------------------------------------------------------------------
// Dimensions: Python numbers and arrays, broadcast

double number_of(py::handle value) {
  const double x = PyFloat_AsDouble(value.ptr());
  if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return x;
}

bool is_array_like(py::handle value) {
  return py::isinstance<py::array>(value) || py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value);
}

// One dimension: a number, or a C-ordered array of doubles or of floats
// (float32 arrays are read as they are, without a copy into doubles).
struct Operand {
  double scalar = 0;
  std::optional<py::array> array;
  bool single = false;
};

bool is_float32(py::handle value) {
  return py::isinstance<py::array>(value) &&
         py::reinterpret_borrow<py::array>(value).dtype().is(py::dtype::of<float>());
}

// The dimensions of a shape from keyword arguments, in the shape's order:
// every name must be one of the shape's dimensions; a required one must be
// given, one that is not may be left out and is then 0.
std::vector<Operand> operands(const Shape& shape, const py::dict& given) {
  std::vector<Operand> out(shape.dimensions.size());
  std::vector<bool> seen(shape.dimensions.size(), false);
  for (const auto& [key, value] : given) {
    const std::string name = py::str(key);
    const std::optional<std::size_t> i = shape.dimension_index(name);
    if (!i) {
      throw py::key_error(std::string(shape.name) + " has no dimension " + quoted(name) +
                          "; its dimensions: " + dimension_names(shape));
    }
    seen[*i] = true;
    if (is_array_like(value)) {
      // NumPy converts (and raises its own errors for what it cannot).
      out[*i].single = is_float32(value);
      out[*i].array = py::module_::import("numpy").attr("asarray")(
          value, py::arg("dtype") = out[*i].single ? "float32" : "float64", py::arg("order") = "C");
    } else {
      out[*i].scalar = number_of(value);
    }
  }
  for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
    if (!seen[i] && shape.dimensions[i].required) {
      throw py::type_error(std::string(shape.name) + " needs " + std::string(shape.dimensions[i].name) +
                           " (its dimensions: " + dimension_names(shape) + ")");
    }
  }
  return out;
}

bool any_array(const std::vector<Operand>& dims) {
  return std::any_of(dims.begin(), dims.end(), [](const Operand& d) { return d.array.has_value(); });
}

std::string shape_text(const std::vector<py::ssize_t>& shape) {
  std::string text = "(";
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(shape[i]);
  }
  text += shape.size() == 1 ? ",)" : ")";
  return text;
}

// The shape the arrays broadcast to, by NumPy's rules: aligned at their last
// axis, each axis of length 1 or of the common length.
std::vector<py::ssize_t> broadcast_shape(const std::vector<Operand>& dims) {
  std::vector<py::ssize_t> shape;
  for (const Operand& d : dims) {
    if (!d.array) continue;
    const auto ndim = static_cast<std::size_t>(d.array->ndim());
    if (ndim > shape.size()) shape.insert(shape.begin(), ndim - shape.size(), 1);
    for (std::size_t k = 0; k < ndim; ++k) {
      const py::ssize_t n = d.array->shape(static_cast<py::ssize_t>(k));
      py::ssize_t& m = shape[shape.size() - ndim + k];
      if (n == m || n == 1) continue;
      if (m != 1) {
        std::string shapes;
        for (const Operand& e : dims) {
          if (!e.array) continue;
          if (!shapes.empty()) shapes += ' ';
          shapes += shape_text(std::vector<py::ssize_t>(e.array->shape(), e.array->shape() + e.array->ndim()));
        }
        throw py::value_error("the dimensions' arrays cannot be broadcast together: shapes " + shapes);
      }
      m = n;
    }
  }
  return shape;
}

// The flat index as NumPy's index of an element: "[2, 5]".
std::string index_text(std::size_t flat, const std::vector<py::ssize_t>& shape) {
  std::vector<std::size_t> index(shape.size());
  for (std::size_t k = shape.size(); k-- > 0;) {
    const auto n = static_cast<std::size_t>(shape[k]);
    index[k] = flat % n;
    flat /= n;
  }
  std::string text = "[";
  for (std::size_t k = 0; k < index.size(); ++k) {
    if (k > 0) text += ", ";
    text += std::to_string(index[k]);
  }
  text += "]";
  return text;
}

// An operand of an array call: where its values are and its step in
// elements along each axis of the result (0 where it is broadcast).
struct Source {
  const double* doubles = nullptr;
  const float* floats = nullptr;
  float fixed = 0;  // a number's dimension
  std::vector<std::size_t> steps;

  // n dimensions from the element at offset on, step elements apart.
  void fill(std::size_t offset, std::size_t step, std::size_t n, float* out) const noexcept {
    if (doubles != nullptr) {
      for (std::size_t r = 0; r < n; ++r) out[r] = to_single_half_away(doubles[offset + r * step]);
    } else if (floats != nullptr) {
      // A float32 is a double exactly, which korvan's rule keeps unless it
      // is a zero, a subnormal or not a number.
      for (std::size_t r = 0; r < n; ++r) {
        const float f = floats[offset + r * step];
        out[r] = std::isnormal(f) || std::isinf(f) ? f : to_single_half_away(static_cast<double>(f));
      }
    } else {
      std::fill(out, out + n, fixed);
    }
  }
};

// Sections are read in blocks of this many: each dimension's values first,
// then the sections one by one.
constexpr std::size_t block_size = 256;

// The values of every key for the operands: Python floats for numbers only,
// float32 arrays of the broadcast shape when any operand is an array. The
// arrays are computed with the GIL released; a refused element is a
// ValueError naming its index.
//
// Evaluator: bool operator()(dimensions, values) computes one section's
// values and returns false where it refuses the dimensions, and
// std::string problem(dimensions) says why.
template <class Evaluator>
py::dict evaluate_all(const std::vector<Operand>& dims, std::span<const std::string_view> keys,
                      const Evaluator& evaluate) {
  const std::size_t count = dims.size();
  std::vector<float> row(count);
  std::vector<float> values(keys.size());
  py::dict out;
  if (!any_array(dims)) {
    for (std::size_t i = 0; i < count; ++i) row[i] = to_single_half_away(dims[i].scalar);
    if (!evaluate(row, values)) throw py::value_error(evaluate.problem(row));
    for (std::size_t k = 0; k < keys.size(); ++k) out[py::str(keys[k].data(), keys[k].size())] = values[k];
    return out;
  }

  const std::vector<py::ssize_t> shape = broadcast_shape(dims);
  const std::size_t axes = shape.size();
  std::size_t total = 1;
  for (const py::ssize_t n : shape) total *= static_cast<std::size_t>(n);

  std::vector<Source> sources(count);
  for (std::size_t i = 0; i < count; ++i) {
    Source& s = sources[i];
    s.steps.assign(std::max<std::size_t>(axes, 1), 0);
    if (!dims[i].array) {
      s.fixed = to_single_half_away(dims[i].scalar);
      continue;
    }
    const py::array& a = *dims[i].array;
    if (dims[i].single) {
      s.floats = static_cast<const float*>(a.data());
    } else {
      s.doubles = static_cast<const double*>(a.data());
    }
    const auto ndim = static_cast<std::size_t>(a.ndim());
    std::size_t step = 1;
    for (std::size_t k = ndim; k-- > 0;) {
      const auto n = static_cast<std::size_t>(a.shape(static_cast<py::ssize_t>(k)));
      if (n != 1) s.steps[axes - ndim + k] = step;
      step *= n;
    }
  }

  std::vector<py::array_t<float>> arrays;
  std::vector<float*> targets;
  arrays.reserve(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    arrays.emplace_back(shape);
    targets.push_back(arrays.back().mutable_data());
  }

  std::optional<std::size_t> failed;
  {
    py::gil_scoped_release released;
    std::vector<std::size_t> index(axes, 0);
    std::vector<std::size_t> offset(count, 0);
    const std::size_t inner = axes == 0 ? 1 : static_cast<std::size_t>(shape[axes - 1]);
    const std::size_t last = axes == 0 ? 0 : axes - 1;
    std::vector<float> columns(count * block_size);
    for (std::size_t flat = 0; flat < total && !failed;) {
      // The innermost axis in one run, each operand at its own step, in
      // blocks.
      for (std::size_t j = 0; j < inner && !failed; j += block_size) {
        const std::size_t n = std::min(block_size, inner - j);
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t step = sources[i].steps[last];
          sources[i].fill(offset[i] + j * step, step, n, &columns[i * block_size]);
        }
        for (std::size_t r = 0; r < n; ++r, ++flat) {
          for (std::size_t i = 0; i < count; ++i) row[i] = columns[i * block_size + r];
          if (!evaluate(row, values)) {
            failed = flat;
            break;
          }
          for (std::size_t k = 0; k < values.size(); ++k) targets[k][flat] = values[k];
        }
      }
      if (failed) break;
      // The next run: the odometer over the outer axes.
      for (std::size_t k = last; k-- > 0;) {
        for (std::size_t i = 0; i < count; ++i) offset[i] += sources[i].steps[k];
        if (++index[k] < static_cast<std::size_t>(shape[k])) break;
        for (std::size_t i = 0; i < count; ++i) offset[i] -= index[k] * sources[i].steps[k];
        index[k] = 0;
      }
    }
  }
  if (failed) throw py::value_error("element " + index_text(*failed, shape) + ": " + evaluate.problem(row));
  for (std::size_t k = 0; k < keys.size(); ++k) out[py::str(keys[k].data(), keys[k].size())] = arrays[k];
  return out;
}

// ---------------------------------------------------------------------------
// The shapes' results and properties

std::vector<std::string_view> result_keys(const Shape& shape) {
  std::vector<std::string_view> keys;
  for (const ResultInfo& r : shape.results) keys.push_back(r.key);
  return keys;
}

std::vector<std::string_view> property_keys() {
  std::vector<std::string_view> keys;
  for (const PropertyInfo& p : property_infos()) keys.push_back(p.key);
  return keys;
}

// The shape's results, refused as the command line refuses them unless
// check is false: dimensions that break a rule, a result that is not a
// normal single-precision number.
struct ResultsEvaluator {
  const Shape& shape;
  bool check = true;

  [[nodiscard]] EvaluationOutcome outcome(std::span<const float> dims) const {
    return evaluate(shape_request(shape, dims, check));
  }

  bool operator()(std::span<const float> dims, std::span<float> values) const {
    ResultValues r;
    if (!results_pass(shape, dims, check, r)) return false;
    for (std::size_t k = 0; k < r.count; ++k) values[k] = r[k];
    return true;
  }

  [[nodiscard]] std::string problem(std::span<const float> dims) const { return outcome(dims).problem->message; }
};

void store_properties(const SectionProperties& p, std::span<float> values) {
  const std::span<const PropertyInfo> infos = property_infos();
  for (std::size_t i = 0; i < infos.size(); ++i) values[i] = static_cast<float>(p.*(infos[i].value));
}

// The properties of the shape's exact outline, each rounded once to single
// precision. A section that breaks a geometry rule is refused when check is
// true; otherwise one that cannot be outlined gives not-a-number.
struct PropertiesEvaluator {
  const Shape& shape;
  bool check = true;
  double density = steel_density;

  [[nodiscard]] EvaluationOutcome outcome(std::span<const float> dims) const {
    EvaluationRequest request = shape_request(shape, dims, check);
    request.answers.results = false;
    request.answers.properties = true;
    request.density = density;
    return evaluate(request);
  }

  bool operator()(std::span<const float> dims, std::span<float> values) const {
    SectionProperties p;
    if (!properties_pass(shape, dims, check, density, p)) return false;
    store_properties(p, values);
    return true;
  }

  [[nodiscard]] std::string problem(std::span<const float> dims) const { return outcome(dims).problem->message; }
};

// The density of G as the command line takes it: above 0 and up to 1e6
// kg/m^3 (a negative one would turn the lightest section into the heaviest).
void check_density(double density) {
  if (const std::optional<EvaluationProblem> p = korvan::check_density(density, std::nullopt, python_words())) {
    throw py::value_error(p->message);
  }
}

py::dict compute_call(const std::string& name, bool check, const py::kwargs& dims) {
  const Shape& shape = shape_named(name);
  const std::vector<std::string_view> keys = result_keys(shape);
  return evaluate_all(operands(shape, dims), keys, ResultsEvaluator{shape, check});
}

py::dict properties_call(const std::string& name, double density, bool check, const py::kwargs& dims) {
  check_density(density);
  const Shape& shape = shape_named(name);
  const std::vector<std::string_view> keys = property_keys();
  return evaluate_all(operands(shape, dims), keys, PropertiesEvaluator{shape, check, density});
}

py::list shapes_call() {
  py::list out;
  for (const Shape& s : shapes()) {
    py::list dims;
    for (const DimensionInfo& d : s.dimensions) {
      dims.append(py::dict(py::arg("name") = d.name, py::arg("description") = d.description,
                           py::arg("required") = d.required));
    }
    py::list results;
    for (const ResultInfo& r : s.results) {
      results.append(py::dict(py::arg("key") = r.key, py::arg("label") = r.label, py::arg("unit") = r.unit));
    }
    out.append(py::dict(py::arg("name") = s.name, py::arg("alias") = s.alias,
                        py::arg("family") = family_name(s.family), py::arg("description") = s.description,
                        py::arg("dimensions") = dims, py::arg("results") = results));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Section objects: a shape by its dimensions, a rolled section, a polygon

struct Value {
  std::string key;
  double value = 0;  // the single-precision value, widened
  std::string unit;
};

class Section {
 public:
  std::string title;
  std::string description;
  std::vector<std::pair<std::string, float>> dimensions;
  std::vector<Value> results;
  std::optional<SectionProperties> properties;
  double density = steel_density;
  std::optional<Region> region;  // its outline, where it has one
  const RolledSection* rolled = nullptr;  // a rolled section of the catalogue
  const Shape* shape = nullptr;  // a shape: its dimensions and results
  std::vector<float> shape_dimensions;
  ResultValues shape_results;
  // The section made ready for the stresses last, at its Poisson's ratio
  // and tolerance: the load cases of a loop share its mesh.
  mutable std::shared_ptr<const StressSection> stress_section;
  mutable double stress_poisson = 0, stress_tolerance = 0;

  [[nodiscard]] py::dict results_dict() const {
    py::dict d;
    for (const Value& v : results) d[py::str(v.key)] = v.value;
    return d;
  }

  [[nodiscard]] py::dict properties_dict() const {
    py::dict d;
    // A shape's section that cannot be outlined (check=False): every key,
    // not a number, as properties() gives them.
    if (!properties && shape != nullptr) {
      for (const PropertyInfo& p : property_infos()) d[py::str(p.key.data(), p.key.size())] = std::nan("");
    }
    if (!properties) return d;
    for (const PropertyInfo& p : property_infos()) {
      d[py::str(p.key.data(), p.key.size())] = static_cast<double>(static_cast<float>((*properties).*(p.value)));
    }
    return d;
  }

  [[nodiscard]] py::dict dimensions_dict() const {
    py::dict d;
    for (const auto& [name, value] : dimensions) d[py::str(name)] = static_cast<double>(value);
    return d;
  }

  [[nodiscard]] std::string svg() const {
    if (shape != nullptr) return drawing::section_svg(*shape, shape_dimensions, shape_results, density);
    if (rolled != nullptr) return drawing::region_svg(drawing::rolled_section_sheet(*rolled, density));
    drawing::RegionSheet sheet;
    sheet.title = title;
    sheet.description = description;
    sheet.region = *region;
    sheet.measures = drawing::overall_measures(*region);
    for (const auto& [name, value] : dimensions) sheet.dimensions.push_back({name, value, ""});
    for (const Value& v : results) sheet.results.push_back({v.key, v.value, v.unit});
    sheet.density = density;
    sheet.properties = properties;
    return drawing::region_svg(sheet);
  }

  // The results as korvan shows them: a shape's as the command line's text
  // output, then the properties, one "KEY = VALUE[UNIT]" line each.
  [[nodiscard]] std::string text() const {
    std::string text = title + "\n";
    if (shape != nullptr) {
      for (std::size_t i = 0; i < shape->results.size(); ++i) {
        std::string_view line = shape->results[i].line;
        if (i == 0 && !line.empty() && line.front() == '\n') line.remove_prefix(1);
        text += format_result(line, static_cast<double>(shape_results[i]));
      }
    } else {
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
};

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
  s.shape = &shape;
  s.density = density;
  for (std::size_t i = 0; i < dims.size(); ++i) {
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
  for (const auto& [name, value] : dims) s.dimensions.emplace_back(name, static_cast<float>(value));
  EvaluationRequest request;
  request.designation = rolled.designation;
  request.answers.results = false;
  request.answers.properties = true;
  request.density = density;
  request.words = &python_words();
  const Evaluation e = evaluated(request);
  for (const TorsionInfo& t : torsion_infos()) {
    s.results.push_back({std::string(t.key), static_cast<float>((*e.rolled_torsion).*(t.value)), std::string(t.unit)});
  }
  s.properties = e.properties;
  s.region = section_region(rolled);
  return s;
}

Section section_call(const std::string& name, bool check, double density, const py::kwargs& dims) {
  check_density(density);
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

// A series by its name, case ignored ("IPE", "ipe").
Series series_named(std::string_view name) {
  for (const SeriesInfo& s : catalogue_series()) {
    const bool same = std::equal(name.begin(), name.end(), s.name.begin(), s.name.end(), [](char a, char b) {
      return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
    if (same) return s.series;
  }
  std::string names;
  for (const SeriesInfo& s : catalogue_series()) {
    names += ' ';
    names += s.name;
  }
  throw py::key_error("unknown series " + quoted(name) + "; the series:" + names);
}

py::list sections_call(const std::optional<std::string>& series) {
  py::list out;
  for (const RolledSection& r : series ? catalogue(series_named(*series)) : catalogue()) {
    out.append(py::str(r.designation.data(), r.designation.size()));
  }
  return out;
}

// A ring from a sequence of (y, z) points [mm].
Ring ring_of(const py::handle& points) {
  std::vector<SectionPoint> corners;
  for (const py::handle point : points) {
    const py::sequence p = py::reinterpret_borrow<py::sequence>(point);
    if (py::len(p) != 2) throw py::value_error("a point is two numbers (y, z)");
    corners.push_back({number_of(p[0]), number_of(p[1])});
  }
  // A ring closed by repeating its first corner loses the repeat, as
  // korvan polygon reads it.
  if (corners.size() > 1 && corners.back().y == corners.front().y && corners.back().z == corners.front().z) {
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

Section polygon_call(const py::sequence& points, const std::vector<py::sequence>& openings, double density,
                     const std::string& title) {
  check_density(density);
  Region region;
  region.solids.push_back(ring_of(points));
  for (const py::sequence& o : openings) region.openings.push_back(ring_of(o));
  EvaluationRequest request;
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
  s.region = std::move(region);
  return s;
}

// ---------------------------------------------------------------------------
// Torsion by finite elements

// The solver's values: J, W_t (None where a sharp re-entrant corner makes
// the stress infinite), the shear centre y_m, z_m and I_w, each rounded once
// to single precision as korvan shows them; and the mesh: elements, nodes,
// the last change of J and whether it converged.
py::dict torsion_dict(const EvaluationRequest& request) {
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
  d["A_s_y"] = single(t.A_s_y.value_or(0));
  d["A_s_z"] = single(t.A_s_z.value_or(0));
  d["elements"] = t.elements;
  d["nodes"] = t.nodes;
  d["change"] = t.change;
  d["converged"] = t.converged;
  return d;
}

py::dict torsion_call(const std::string& name, double tolerance, bool check, const py::kwargs& given) {
  const Shape& shape = shape_named(name);
  std::vector<float> dims;
  for (const Operand& d : operands(shape, given)) {
    if (d.array) throw py::type_error("the torsion solver takes numbers, not arrays");
    dims.push_back(to_single_half_away(d.scalar));
  }
  EvaluationRequest request = shape_request(shape, dims, check);
  request.answers = Answers{false, false, true, false};
  request.mesh_tolerance = tolerance;
  return torsion_dict(request);
}

py::dict section_torsion(const Section& s, double tolerance) {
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

// A value as korvan shows it: rounded once to single precision.
double single_value(double v) { return static_cast<double>(static_cast<float>(v)); }

py::dict peak_dict(const StressPeak& peak) {
  py::dict d;
  d["value"] = single_value(peak.value);
  d["y"] = single_value(peak.point.y);
  d["z"] = single_value(peak.point.z);
  return d;
}

// The peaks as dicts and, with points (an array of (y, z) pairs [mm], its
// last axis of 2), "points": a dict of arrays of the points' shape
// without that axis: y, z, sigma, tau_y, tau_z, tau, sigma_v.
py::dict stresses_call(const Section& s, double N, double V_y, double V_z, double M_x, double M_y, double M_z,
                       double poisson, const py::object& at, double tolerance) {
  if (!s.region) throw py::value_error("the section has no outline: " + s.title);
  std::vector<SectionPoint> points;
  std::vector<py::ssize_t> shape;
  if (!at.is_none()) {
    const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(at);
    if (!array) throw py::type_error("at: an array of points (y, z)");
    if (array.ndim() == 0 || array.shape(array.ndim() - 1) != 2) {
      throw py::value_error("at: the points' last axis holds y and z, 2 long");
    }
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

// ---------------------------------------------------------------------------
// Sizing

std::vector<Requirement> requirements_of(const std::vector<std::string>& texts) {
  std::vector<Requirement> out;
  for (const std::string& t : texts) {
    ParsedRequirement p = parse_requirement(t);
    if (!p.requirement) throw py::value_error(quoted(t) + ": " + p.problem->message);
    out.push_back(*p.requirement);
  }
  return out;
}

py::dict keyed_values(std::span<const std::string_view> keys, std::span<const float> values) {
  py::dict d;
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    d[py::str(keys[i].data(), keys[i].size())] = values[i];
  }
  return d;
}

py::dict size_call(const std::string& name, const std::string& size, const std::vector<std::string>& requirements,
                   double step, std::optional<double> low, std::optional<double> high,
                   std::uint64_t max_calculations, double density, const py::kwargs& given) {
  check_density(density);
  const Shape& shape = shape_named(name);
  SizingRequest request;
  request.density = density;
  request.size = size;
  request.requirements = requirements_of(requirements);
  request.step = step;
  request.low = low;
  request.high = high;
  request.max_calculations = max_calculations;
  const std::optional<std::size_t> sized = shape.dimension_index(size);
  if (!sized) {
    throw py::key_error(std::string(shape.name) + " has no dimension " + quoted(size) +
                        "; its dimensions: " + dimension_names(shape));
  }
  // The sized dimension is the one sought: a value given for it would be
  // dropped.
  if (given.contains(py::str(size))) {
    throw py::value_error(size + "=" + py::str(given[py::str(size)]).cast<std::string>() + ": " + size +
                          " is the dimension sized (size=" + quoted(size) + ")");
  }
  const auto dims = given.attr("copy")().cast<py::dict>();
  dims[py::str(size)] = 0.0;
  for (const Operand& d : operands(shape, dims)) {
    if (d.array) throw py::type_error("sizing takes numbers, not arrays");
    request.dimensions.push_back(to_single_half_away(d.scalar));
  }
  SizingResult r;
  {
    py::gil_scoped_release released;
    r = size_dimension(shape, request);
  }
  switch (r.status) {
    case SizingStatus::unknown_dimension:
    case SizingStatus::unknown_key:
      throw py::key_error(r.message);
    case SizingStatus::no_requirement:
    case SizingStatus::bad_grid:
    case SizingStatus::bad_dimensions:
      throw py::value_error(r.message);
    default:
      break;
  }
  py::dict out;
  out["status"] = sizing_status_name(r.status);
  out["value"] = r.value ? py::object(py::float_(static_cast<double>(*r.value))) : py::object(py::none());
  py::dict dimensions;
  for (std::size_t i = 0; i < r.dimensions.size(); ++i) {
    dimensions[py::str(shape.dimensions[i].name.data(), shape.dimensions[i].name.size())] = r.dimensions[i];
  }
  out["dimensions"] = dimensions;
  out["values"] = keyed_values(r.keys, r.values);
  out["grid_value"] = r.grid_value;
  out["grid_index"] = r.grid_index;
  out["calculations"] = r.calculations;
  out["scanned"] = r.scanned;
  out["message"] = r.message;
  return out;
}

py::dict rolled_match(const RolledMatch& m) {
  py::dict d;
  d["designation"] = m.section->designation;
  d["values"] = keyed_values(rolled_keys(), m.values);
  return d;
}

py::object lightest_call(const std::vector<std::string>& requirements, const std::vector<std::string>& series,
                         double density, bool all) {
  check_density(density);
  SeriesRequest request;
  request.requirements = requirements_of(requirements);
  request.density = density;
  request.all = all;
  for (const std::string& name : series) request.series.push_back(series_named(name));
  SeriesResult r;
  {
    py::gil_scoped_release released;
    r = size_from_series(request);
  }
  if (r.status == SizingStatus::unknown_key) throw py::key_error(r.message);
  if (r.status == SizingStatus::no_requirement) throw py::value_error(r.message);
  py::dict out;
  out["status"] = sizing_status_name(r.status);
  py::list sections;
  for (const RolledMatch& m : r.sections) sections.append(rolled_match(m));
  out["sections"] = sections;
  out["best"] = r.best ? py::object(rolled_match(*r.best)) : py::object(py::none());
  out["message"] = r.message;
  return out;
}

}  // namespace

}  // namespace korvan::python

PYBIND11_MODULE(korvan, m) {
  using namespace korvan::python;  // NOLINT(google-build-using-namespace)
  m.doc() =
      "Cross-section properties of beams: korvan's calculations for Python.\n\n"
      "Every dimension is in millimetres and may be a number or a NumPy array (broadcast\n"
      "against the others). Results are korvan's single-precision values: Python floats\n"
      "for numbers, float32 arrays for arrays, the same bits as the korvan program.\n\n"
      "Copyright (C) 2027 The KORVAN developers. Free software under the GNU General\n"
      "Public License, version 3 or later (GPL-3.0-or-later), with NO WARRANTY.";
  m.attr("__version__") = KORVAN_PYTHON_VERSION;
  m.attr("__license__") = "GPL-3.0-or-later";
  m.attr("steel_density") = korvan::steel_density;

  m.def("shapes", &shapes_call,
        "shapes() -> list of dict\n\n"
        "Every shape in the order of korvan's menus: name, alias, family, description,\n"
        "dimensions (name, description, required) and results (key, label, unit).");
  m.def("compute", &compute_call, py::arg("shape"), py::kw_only(), py::arg("check") = true,
        "compute(shape, *, check=True, **dimensions) -> dict\n\n"
        "The results of a shape (a name or alias of shapes()) by their keys, from its\n"
        "dimensions [mm] given by name: compute(\"rohr\", D=100, d=80). Numbers give Python\n"
        "floats, arrays float32 arrays of the broadcast shape.\n"
        "KeyError: an unknown shape or dimension name; TypeError: a required dimension\n"
        "missing; ValueError: dimensions that break a geometry rule or a result outside\n"
        "the single-precision range (for arrays: which element). check=False computes\n"
        "anything, as the command line's --no-check.");
  m.def("properties", &properties_call, py::arg("shape"), py::kw_only(), py::arg("density") = korvan::steel_density,
        py::arg("check") = true,
        "properties(shape, *, density=7850, check=True, **dimensions) -> dict\n\n"
        "The geometric properties of the shape's exact outline (A, U, G, y_s, z_s, I_y,\n"
        "I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z), each\n"
        "rounded once to single precision; density [kg/m^3] for G. Dimensions and errors\n"
        "as compute(), and a property outside the normal single-precision range (I_yz and\n"
        "alpha may be 0) is a ValueError too; with check=False a section that cannot be\n"
        "outlined gives nan.");

  py::class_<Section>(m, "Section",
                      "A section: a shape by its dimensions, a rolled section or a polygon. str() gives\n"
                      "its results as text; in a notebook it shows its SVG sheet.")
      .def_readonly("title", &Section::title, "The sheet's title: \"IPE 200\", \"rohr D=100 d=80\".")
      .def_property_readonly("dimensions", &Section::dimensions_dict, "The dimensions [mm] by name.")
      .def_property_readonly("results", &Section::results_dict,
                             "A shape's results, or a rolled section's I_t and I_w, by key.")
      .def_property_readonly("properties", &Section::properties_dict,
                             "The outline's properties by key, single precision (empty where there is none).")
      .def("torsion", &section_torsion,
           py::arg("tolerance") = korvan::default_mesh_tolerance,
           "torsion(tolerance=1e-05) -> dict\n\n"
           "Saint-Venant torsion of the section's outline by finite elements (see\n"
           "korvan.torsion()).")
      .def("svg", &Section::svg, "The SVG sheet of the section (one document, A4 landscape).")
      .def("_repr_svg_", &Section::svg, "The SVG sheet, for notebooks.")
      .def("__str__", &Section::text)
      .def("__repr__", [](const Section& s) { return "<korvan.Section " + s.title + ">"; });

  m.def("section", &section_call, py::arg("name"), py::kw_only(), py::arg("check") = true,
        py::arg("density") = korvan::steel_density,
        "section(name, *, check=True, density=7850, **dimensions) -> Section\n\n"
        "A shape by its dimensions, section(\"rohr\", D=100, d=80), or a rolled section by\n"
        "its designation, section(\"IPE 200\") (case and blanks ignored). KeyError: neither\n"
        "(with the nearest rolled sections where the series is known); ValueError as for\n"
        "compute().");
  m.def("sections", &sections_call, py::arg("series") = py::none(),
        "sections(series=None) -> list of str\n\n"
        "The designations of the rolled sections, of one series (IPE, HEA, HEB, HEM, UPN, L)\n"
        "or of all.");
  m.def("polygon", &polygon_call, py::arg("points"), py::kw_only(),
        py::arg("openings") = std::vector<py::sequence>{}, py::arg("density") = korvan::steel_density,
        py::arg("title") = "polygon",
        "polygon(points, *, openings=(), density=7850, title=\"polygon\") -> Section\n\n"
        "A region of straight edges through the points, each (y, z) [mm], less the openings\n"
        "(each a sequence of points). ValueError when it is no section (edges that cross, no\n"
        "area, an opening outside) or a property leaves the single-precision range, with\n"
        "korvan's message.");
  m.def("torsion", &torsion_call, py::arg("shape"), py::kw_only(),
        py::arg("tolerance") = korvan::default_mesh_tolerance, py::arg("check") = true,
        "torsion(shape, *, tolerance=1e-05, check=True, **dimensions) -> dict\n\n"
        "Saint-Venant torsion of the shape's exact outline by finite elements, refined\n"
        "until J changes by less than the tolerance: J [mm^4], W_t [mm^3] (None where a\n"
        "sharp re-entrant corner makes the stress infinite), the shear centre y_m, z_m\n"
        "[mm] from the lower left corner of the bounding box, I_w [mm^6], the shear areas\n"
        "A_s_y, A_s_z [mm^2] at Poisson's ratio 0.3, each single precision; elements,\n"
        "nodes, change and converged describe the last mesh.\n"
        "Dimensions and errors as compute(); numbers only. The torsion is solved for a\n"
        "real section only: check=False does not get past a geometry rule here.");
  m.def("stresses", &stresses_call, py::arg("section"), py::kw_only(), py::arg("N") = 0.0, py::arg("V_y") = 0.0,
        py::arg("V_z") = 0.0, py::arg("M_x") = 0.0, py::arg("M_y") = 0.0, py::arg("M_z") = 0.0,
        py::arg("poisson") = korvan::default_poisson, py::arg("at") = py::none(),
        py::arg("tolerance") = korvan::default_mesh_tolerance,
        "stresses(section, *, N=0, V_y=0, V_z=0, M_x=0, M_y=0, M_z=0, poisson=0.3, at=None,\n"
        "         tolerance=1e-05) -> dict\n\n"
        "The stresses [N/mm^2] of a Section under internal forces: N [N] axial, tension\n"
        "positive; V_y, V_z [N] shear forces through the shear centre; M_x [N*mm] torsion;\n"
        "M_y, M_z [N*mm] bending, M_y the integral of sigma*z dA (> 0: tension at the top)\n"
        "and M_z that of sigma*y dA (> 0: tension at the right). The peaks sigma_max,\n"
        "sigma_min, tau_max and sigma_v_max (von Mises), each a dict of value, y and z [mm,\n"
        "from the lower left corner of the bounding box]; with at, an array of points\n"
        "(y, z) (its last axis 2 long), \"points\": arrays y, z, sigma, tau_y, tau_z, tau and\n"
        "sigma_v of the points' shape. Single precision, as korvan shows them. The shear\n"
        "forces' stresses are solved on the torsion's mesh with Poisson's ratio (0 <= nu <\n"
        "0.5); the section keeps the mesh for the next call. ValueError: a force that is\n"
        "not finite, nu outside its range, a point outside the section.");
  m.def("size", &size_call, py::arg("shape"), py::arg("size"), py::arg("requirements"), py::kw_only(),
        py::arg("step") = 1.0, py::arg("low") = py::none(), py::arg("high") = py::none(),
        py::arg("max_calculations") = korvan::default_max_calculations, py::arg("density") = korvan::steel_density,
        "size(shape, size, requirements, *, step=1, low=None, high=None,\n"
        "     max_calculations=10000000, density=7850, **dimensions) -> dict\n\n"
        "The smallest value of the dimension size on the grid low + k*step (up to high,\n"
        "10000 mm by default) for which every requirement (\"WBy>=1.5e5\", \"G<=30\") holds,\n"
        "the other dimensions fixed; density [kg/m^3] for G. Returns status (\"found\", \"no-answer\", \"scan-limit\"),\n"
        "value, dimensions, values (every key there), grid_value, grid_index, calculations,\n"
        "scanned and message. KeyError: an unknown shape, dimension or key; ValueError: a\n"
        "requirement that cannot be read, a bad grid or fixed dimensions that break a rule.");
  m.def("lightest", &lightest_call, py::arg("requirements"), py::kw_only(),
        py::arg("series") = std::vector<std::string>{}, py::arg("density") = korvan::steel_density,
        py::arg("all") = false,
        "lightest(requirements, *, series=(), density=7850, all=False) -> dict\n\n"
        "The lightest rolled section of the series (all when empty) that meets every\n"
        "requirement, or with all=True every such section, lightest first. Returns status,\n"
        "sections (each designation and values by key), best (where none meets them) and\n"
        "message.");
}
