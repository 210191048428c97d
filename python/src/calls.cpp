// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "calls.hpp"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arrays.hpp"
#include "korvan/catalogue.hpp"
#include "korvan/number_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/sizing.hpp"
#include "words.hpp"

namespace py = pybind11;

namespace korvan::python {

// Turns Python arguments into the library's requests and its answers back into lists and dicts,
// for the table of shapes, the catalogue and two kinds of sizing. Both sizing calls take the same
// path: the density is checked, the requirement texts are parsed, the request is filled, the
// library runs with the interpreter lock released, and the status is then either raised as a
// Python exception or returned in a dict. Parsing, series lookup and the pairing of keys with
// values sit in small helpers that these calls share. Nothing is kept between calls.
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

namespace {

// A series by its name, case ignored ("IPE", "ipe").
Series series_named(std::string_view name) {
  // Just the given name is raised to upper case, and for a to z alone; the catalogue's name is
  // compared as it stands, so a match relies on that being upper case. The four-iterator
  // std::equal also compares lengths, so "IP" does not match "IPE".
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

}  // namespace

py::list sections_call(const std::optional<std::string>& series) {
  py::list out;
  // None takes the whole catalogue. An empty string is not None: it is looked up as a series name
  // like any other text.
  for (const RolledSection& r : series ? catalogue(series_named(*series)) : catalogue()) {
    out.append(py::str(r.designation.data(), r.designation.size()));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Sizing

namespace {

// Keeps the order of the texts and stops at the first one that cannot be read, quoting it in the
// ValueError. An empty list passes here; the callers raise when the library answers
// no_requirement.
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
  // Keys and values pair by position. The loop ends with the shorter of the two, so an answer
  // without values gives an empty dict.
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    d[py::str(keys[i].data(), keys[i].size())] = values[i];
  }
  return d;
}

}  // namespace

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
  // The copy leaves the caller's keyword dict as it was. The 0.0 stands in for the dimension
  // sought, so that operands() does not report it as missing when the shape requires it, and so
  // that request.dimensions keeps one entry per dimension in the shape's order.
  const auto dims = given.attr("copy")().cast<py::dict>();
  dims[py::str(size)] = 0.0;
  for (const Operand& d : operands(shape, dims)) {
    if (d.array) throw py::type_error("sizing takes numbers, not arrays");
    request.dimensions.push_back(to_single_half_away(d.scalar));
  }
  SizingResult r;
  {
    // The search works on C++ data alone, so other Python threads may run meanwhile. The block
    // ends before the dicts are built, because the lock must be held again to touch Python
    // objects.
    py::gil_scoped_release released;
    r = size_dimension(shape, request);
  }
  // Requests that make no sense become exceptions. Other outcomes, a search without an answer
  // among them, go back to the caller as a status in the dict.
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
  // Both branches are wrapped in py::object because the conditional operator needs one common
  // type.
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

namespace {

py::dict rolled_match(const RolledMatch& m) {
  py::dict d;
  d["designation"] = m.section->designation;
  d["values"] = keyed_values(rolled_keys(), m.values);
  return d;
}

}  // namespace

py::object lightest_call(const std::vector<std::string>& requirements, const std::vector<std::string>& series,
                         double density, bool all) {
  check_density(density);
  SeriesRequest request;
  request.requirements = requirements_of(requirements);
  request.density = density;
  request.all = all;
  // An empty list leaves request.series empty, which stands for all series. An unknown name raises
  // here, before the search starts.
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
  // Converted separately from the list, so changing this dict in Python does not change the entry
  // in sections.
  out["best"] = r.best ? py::object(rolled_match(*r.best)) : py::object(py::none());
  out["message"] = r.message;
  return out;
}

}  // namespace korvan::python
