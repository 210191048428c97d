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
//
// This file holds the module's definitions and their documentation; beside
// it are the arrays (arrays.cpp), the section objects (section.cpp), the
// other calls (calls.cpp) and the messages' words (words.cpp).

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "arrays.hpp"
#include "calls.hpp"
#include "korvan/region.hpp"
#include "korvan/sizing.hpp"
#include "korvan/torsion.hpp"
#include "section.hpp"

namespace py = pybind11;

// Runs when Python imports the module and binds each Python name to a C++ function or to a member
// of Section; no calculation happens here. pybind11 pairs the py::arg entries with the C++
// parameters by position, so their order must follow the function's signature, whatever the names
// say. Keywords that match no named argument are gathered into the trailing py::kwargs where the
// function has one, which is how dimensions arrive. Key, value and type errors thrown by the bound
// functions reach Python as KeyError, ValueError and TypeError.
PYBIND11_MODULE(korvan, m) {
  using namespace korvan::python;  // NOLINT(google-build-using-namespace)
  // Becomes the module's __doc__. The adjacent literals join into one string, so line breaks have
  // to be written out in each.
  m.doc() =
      "Cross-section properties of beams: korvan's calculations for Python.\n\n"
      "Every dimension is in millimetres and may be a number or a NumPy array (broadcast\n"
      "against the others). Results are korvan's single-precision values: Python floats\n"
      "for numbers, float32 arrays for arrays, the same bits as the korvan program.\n\n"
      "Copyright (C) 2027 The KORVAN developers. Free software under the GNU General\n"
      "Public License, version 3 or later (GPL-3.0-or-later), with NO WARRANTY.";
  // The macro must be defined when this file is compiled, with a value pybind11 can turn into a
  // Python object.
  m.attr("__version__") = KORVAN_PYTHON_VERSION;
  m.attr("__license__") = "GPL-3.0-or-later";
  // For reading only in effect: the density defaults below are converted when the functions are
  // registered, so assigning another value to this attribute in Python does not change them.
  m.attr("steel_density") = korvan::steel_density;

  // The list is built anew at each call, so a caller may alter it without affecting later calls.
  m.def("shapes", &shapes_call,
        "shapes() -> list of dict\n\n"
        "Every shape in the order of korvan's menus: name, alias, family, description,\n"
        "dimensions (name, description, required) and results (key, label, unit).");
  // For compute("rohr", D=100, d=80) the first argument is the shape, check keeps its default, and
  // D and d land in the keyword dict that operands() reads. Since check and shape are taken by
  // name first, a dimension with either name could not be passed.
  m.def("compute", &compute_call, py::arg("shape"), py::kw_only(), py::arg("check") = true,
        "compute(shape, *, check=True, **dimensions) -> dict\n\n"
        "The results of a shape (a name or alias of shapes()) by their keys, from its\n"
        "dimensions [mm] given by name: compute(\"rohr\", D=100, d=80). Numbers give Python\n"
        "floats, arrays float32 arrays of the broadcast shape.\n"
        "KeyError: an unknown shape or dimension name; TypeError: a required dimension\n"
        "missing; ValueError: dimensions that break a geometry rule or a result outside\n"
        "the single-precision range (for arrays: which element). check=False computes\n"
        "anything, as the command line's --no-check.");
  // Density comes before check here, as in properties_call, while section() has them the other way
  // round. pybind11 converts a number to a bool and a bool to a number, so a swapped pair would
  // raise no error: check would read 7850 as true and the density would become 1.
  m.def("properties", &properties_call, py::arg("shape"), py::kw_only(), py::arg("density") = korvan::steel_density,
        py::arg("check") = true,
        "properties(shape, *, density=7850, check=True, **dimensions) -> dict\n\n"
        "The geometric properties of the shape's exact outline (A, U, G, y_s, z_s, I_y,\n"
        "I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z), each\n"
        "rounded once to single precision; density [kg/m^3] for G. Dimensions and errors\n"
        "as compute(), and a property outside the normal single-precision range (I_yz and\n"
        "alpha may be 0) is a ValueError too; with check=False a section that cannot be\n"
        "outlined gives nan.");

  // No constructor is bound, so Python code gets a Section from section() or polygon() and cannot
  // make one itself. The dict properties are computed at each access and hand out new dicts, so
  // changing one leaves the section as it was. torsion is a free function whose first parameter
  // takes the place of self. _repr_svg_ is the method name notebooks look up to display an object,
  // hence the second binding of the same member.
  py::class_<Section>(m, "Section",
                      "A section: a shape by its dimensions, a rolled section or a polygon. str() gives\n"
                      "its results as text; in a notebook it shows its SVG sheet.")
      .def_readonly("title", &Section::title, "The sheet's title: \"IPE 200\", \"rohr D=100 d=80\".")
      .def_property_readonly("dimensions", &Section::dimensions_dict, "The dimensions [mm] by name.")
      .def_property_readonly("results", &Section::results_dict,
                             "A shape's results, or a rolled section's I_t and I_w (a hollow section's W_t\n"
                             "after them), by key.")
      .def_property_readonly("properties", &Section::properties_dict,
                             "The outline's properties by key, single precision (empty where there is none).")
      .def("torsion", &section_torsion,
           py::arg("tolerance") = korvan::default_mesh_tolerance,
           "torsion(tolerance=1e-05) -> dict\n\n"
           "Saint-Venant torsion of the section's outline by finite elements (see\n"
           "korvan.torsion()); ValueError for an outline too thin for the solver's mesh.")
      .def("svg", &Section::svg, "The SVG sheet of the section (one document, A4 landscape).")
      .def("_repr_svg_", &Section::svg, "The SVG sheet, for notebooks.")
      .def("__str__", &Section::text)
      .def("__repr__", [](const Section& s) { return "<korvan.Section " + s.title + ">"; });

  // One name serves both kinds of section: section_call looks among the shapes first and then
  // among the rolled sections. The order here is check, then density, as in its signature.
  m.def("section", &section_call, py::arg("name"), py::kw_only(), py::arg("check") = true,
        py::arg("density") = korvan::steel_density,
        "section(name, *, check=True, density=7850, **dimensions) -> Section\n\n"
        "A shape by its dimensions, section(\"rohr\", D=100, d=80), or a rolled section by\n"
        "its designation, section(\"IPE 200\") (case and blanks ignored). KeyError: neither\n"
        "(with the nearest rolled sections where the series is known); ValueError as for\n"
        "compute().");
  // The None default arrives as an empty std::optional, a conversion that comes from
  // pybind11/stl.h.
  m.def("sections", &sections_call, py::arg("series") = py::none(),
        "sections(series=None) -> list of str\n\n"
        "The designations of the rolled and hollow sections, of one series (IPE, HEA, HEB,\n"
        "HEM, UPN, L, IPN, UPE, HEAA, LU, CHS-HF, CHS-CF, SHS-HF, SHS-CF, RHS-HF, RHS-CF)\n"
        "or of all.");
  // There is no keyword dict here, so an unknown keyword is a TypeError from pybind11 itself. The
  // points must be a sequence, such as a list, a tuple or an array; a generator is refused. There
  // is no check argument either, because a polygon is checked in every case.
  m.def("polygon", &polygon_call, py::arg("points"), py::kw_only(),
        py::arg("openings") = std::vector<py::sequence>{}, py::arg("density") = korvan::steel_density,
        py::arg("title") = "polygon",
        "polygon(points, *, openings=(), density=7850, title=\"polygon\") -> Section\n\n"
        "A region of straight edges through the points, each (y, z) [mm], less the openings\n"
        "(each a sequence of points). ValueError when it is no section (edges that cross, no\n"
        "area, an opening outside) or a property leaves the single-precision range, with\n"
        "korvan's message.");
  // Starts from a shape's name and dimensions, where Section.torsion starts from an outline
  // already built. Both end in the same conversion, so their dicts have the same keys. Tolerance
  // precedes check, as in torsion_call.
  m.def("torsion", &torsion_call, py::arg("shape"), py::kw_only(),
        py::arg("tolerance") = korvan::default_mesh_tolerance, py::arg("check") = true,
        "torsion(shape, *, tolerance=1e-05, check=True, **dimensions) -> dict\n\n"
        "Saint-Venant torsion of the shape's exact outline by finite elements, refined\n"
        "until J changes by less than the tolerance: J [mm^4], W_t [mm^3] (None where a\n"
        "sharp re-entrant corner makes the stress infinite), the shear centre y_m, z_m\n"
        "[mm] from the lower left corner of the bounding box, I_w [mm^6], the shear areas\n"
        "A_s_y, A_s_z [mm^2] at Poisson's ratio 0.3 (None for separate parts), each single\n"
        "precision; elements, nodes, change and converged describe the last mesh\n"
        "(converged False: the largest mesh, 400 000 triangles, was reached first; change\n"
        "is then the last change of a mesh that refined the boundary, inf without one).\n"
        "Dimensions and errors as compute(); numbers only. ValueError too for a section\n"
        "too thin for its size (its first mesh would pass the largest), with the reason.\n"
        "The torsion is solved for a real section only: check=False does not get past a\n"
        "geometry rule here.");
  // The six forces are all doubles with the same default, so neither the compiler nor pybind11
  // would notice two of them exchanged; keep them in the order of stresses_call. at is passed on
  // as a plain Python object, which lets the function tell None from points and do the array
  // conversion itself. The call also stores the prepared section in the Section object, so it is
  // not free of side effects.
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
        "not finite, nu outside its range, a point outside the section, shear on separate\n"
        "parts.");
  // In size("rohr", "D", ["G<=30"], d=80) the second argument names the dimension sought and d is
  // held fixed; giving D as well is a ValueError. With low=10 and step=5 the grid runs 10, 15, 20
  // and so on. A negative max_calculations is a TypeError, since the parameter is unsigned.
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
  // Requirements and series must be lists or other sequences of strings even for a single entry,
  // as in series=["IPE"]. pybind11 refuses a bare string for a vector, so "IPE" is a TypeError and
  // is not read as three one-letter names.
  m.def("lightest", &lightest_call, py::arg("requirements"), py::kw_only(),
        py::arg("series") = std::vector<std::string>{}, py::arg("density") = korvan::steel_density,
        py::arg("all") = false,
        "lightest(requirements, *, series=(), density=7850, all=False) -> dict\n\n"
        "The lightest rolled section of the series (all when empty) that meets every\n"
        "requirement, or with all=True every such section, lightest first. Returns status,\n"
        "sections (each designation and values by key), best (where none meets them) and\n"
        "message.");
}

