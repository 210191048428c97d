// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The dimensions of a call as Python numbers and NumPy arrays, broadcast
// against each other, and the shapes' results and properties computed
// element by element over them.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "korvan/shapes.hpp"

namespace korvan::python {

namespace py = pybind11;

// A Python number as a double; the number's own TypeError where it is none.
[[nodiscard]] double number_of(py::handle value);

// One dimension: a number, or a C-ordered array of doubles or of floats
// (float32 arrays are read as they are, without a copy into doubles).
struct Operand {
  double scalar = 0;
  std::optional<py::array> array;
  bool single = false;
};

// The dimensions of a shape from keyword arguments, in the shape's order:
// every name must be one of the shape's dimensions; a required one must be
// given, one that is not may be left out and is then 0.
[[nodiscard]] std::vector<Operand> operands(const Shape& shape, const py::dict& given);

// True when any of the dimensions is an array.
[[nodiscard]] bool any_array(const std::vector<Operand>& dims);

// korvan.compute and korvan.properties: the values of every key, Python
// floats for numbers only, float32 arrays of the broadcast shape when any
// dimension is an array.
[[nodiscard]] py::dict compute_call(const std::string& name, bool check, const py::kwargs& dims);
[[nodiscard]] py::dict properties_call(const std::string& name, double density, bool check, const py::kwargs& dims);

}  // namespace korvan::python
