// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// A section object of the module: a shape by its dimensions, a rolled
// section of the catalogue or a polygon, with its results, its properties,
// its sheet and its torsion by finite elements.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"

namespace korvan::python {

namespace py = pybind11;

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


  // The results, the properties and the dimensions by key, each value the
  // single-precision one widened; a shape's section that cannot be outlined
  // (check=False) has every property, not a number.
  [[nodiscard]] py::dict results_dict() const;
  [[nodiscard]] py::dict properties_dict() const;
  [[nodiscard]] py::dict dimensions_dict() const;

  // The SVG sheet of the section.
  [[nodiscard]] std::string svg() const;

  // The results as korvan shows them: a shape's as the command line's text
  // output, then the properties, one "KEY = VALUE[UNIT]" line each.
  [[nodiscard]] std::string text() const;
};

// korvan.section: a shape by its dimensions or a rolled section by its
// designation.
[[nodiscard]] Section section_call(const std::string& name, bool check, double density, const py::kwargs& dims);

// korvan.polygon: a section by its corners and those of its openings.
[[nodiscard]] Section polygon_call(const py::sequence& points, const std::vector<py::sequence>& openings,
                                   double density, const std::string& title);

// Torsion by finite elements: korvan.torsion of a shape, Section.torsion.
[[nodiscard]] py::dict torsion_call(const std::string& name, double tolerance, bool check, const py::kwargs& given);
[[nodiscard]] py::dict section_torsion(const Section& s, double tolerance);
// korvan.stresses(section, N=..., ..., poisson=0.3, at=points, tolerance=1e-5).
[[nodiscard]] py::dict stresses_call(const Section& s, double N, double V_y, double V_z, double M_x, double M_y,
                                     double M_z, double poisson, const py::object& at, double tolerance);

}  // namespace korvan::python
