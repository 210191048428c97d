// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The module's other calls: the table of shapes, the catalogue's
// designations, and sizing.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvan::python {

namespace py = pybind11;

// korvan.shapes: every shape with its dimensions and results.
[[nodiscard]] py::list shapes_call();

// korvan.sections: the designations of the catalogue, or of one series.
[[nodiscard]] py::list sections_call(const std::optional<std::string>& series);

// korvan.size: the value of one dimension that meets the requirements.
[[nodiscard]] py::dict size_call(const std::string& name, const std::string& size,
                                 const std::vector<std::string>& requirements, double step, std::optional<double> low,
                                 std::optional<double> high, std::uint64_t max_calculations, double density,
                                 const py::kwargs& given);

// korvan.lightest: the lightest rolled section of the series that meets them.
[[nodiscard]] py::object lightest_call(const std::vector<std::string>& requirements,
                                       const std::vector<std::string>& series, double density, bool all);

}  // namespace korvan::python
