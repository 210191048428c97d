# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""Docstrings and the type stub: every function of the module has a
docstring, and the stub korvan.pyi beside it names exactly the module's
functions and classes, with the same keyword arguments."""

import ast
import inspect
import os
import re

import korvan

STUB = os.path.join(os.path.dirname(korvan.__file__), "korvan.pyi")
PUBLIC = sorted(n for n in dir(korvan) if not n.startswith("_"))


def stub_tree():
    with open(STUB, encoding="utf-8") as f:
        return ast.parse(f.read())


def test_every_function_and_class_has_a_docstring():
    for name in PUBLIC:
        obj = getattr(korvan, name)
        if callable(obj):
            assert (obj.__doc__ or "").strip(), name
    for name in ("title", "dimensions", "results", "properties", "svg", "torsion"):
        assert (getattr(korvan.Section, name).__doc__ or "").strip(), name


def test_the_module_says_its_licence():
    assert korvan.__license__ == "GPL-3.0-or-later"
    assert "GPL-3.0-or-later" in korvan.__doc__
    assert "NO WARRANTY" in korvan.__doc__


def test_the_stub_names_the_modules_functions_and_classes():
    tree = stub_tree()
    functions = {n.name for n in tree.body if isinstance(n, ast.FunctionDef)}
    classes = {n.name for n in tree.body if isinstance(n, ast.ClassDef)}
    variables = {t.id for n in tree.body if isinstance(n, ast.AnnAssign) for t in [n.target]}
    module_functions = {n for n in PUBLIC if inspect.isbuiltin(getattr(korvan, n))}
    assert module_functions == functions
    assert "Section" in classes
    assert {"__version__", "__license__", "steel_density"} <= variables
    section = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "Section")
    members = {n.name for n in section.body if isinstance(n, ast.FunctionDef)}
    assert {n for n in dir(korvan.Section) if not n.startswith("__")} <= members


def test_the_stubs_keyword_arguments_are_the_modules():
    tree = stub_tree()
    for node in tree.body:
        if not isinstance(node, ast.FunctionDef):
            continue
        # The docstring begins with the signature pybind11 gives it:
        # "compute(shape: str, *, check: bool = True, **kwargs) -> dict".
        signature = getattr(korvan, node.name).__doc__.split("\n")[0]
        named = set(re.findall(r"(\w+): ", signature))
        stub = {a.arg for a in node.args.args + node.args.kwonlyargs}
        assert stub == named, node.name
