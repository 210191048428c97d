// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "arrays.hpp"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvan/dimension_rules.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "words.hpp"

namespace korvan::python {

// ---------------------------------------------------------------------------
// Dimensions: Python numbers and arrays, broadcast

double number_of(py::handle value) {
  const double x = PyFloat_AsDouble(value.ptr());
  if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return x;
}

namespace {

bool is_array_like(py::handle value) {
  return py::isinstance<py::array>(value) || py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value);
}

bool is_float32(py::handle value) {
  return py::isinstance<py::array>(value) &&
         py::reinterpret_borrow<py::array>(value).dtype().is(py::dtype::of<float>());
}

}  // namespace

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

namespace {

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

}  // namespace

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

}  // namespace korvan::python
