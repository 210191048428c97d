# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The module's values against the command line's and against each other:
a scalar call against korvan -f json for every shape, arrays against the
scalar call on 10 000 random sections per shape, and arrays against a
table of the same sections through korvan --batch, bit for bit."""

import numpy as np
import pytest

import korvan
from conftest import SECTIONS, as_single, cli_batch, cli_results, random_dimensions

SHAPES = list(SECTIONS)
COUNT = 10_000


def bits(values):
    return np.asarray(values, dtype=np.float32).view(np.uint32)


@pytest.mark.parametrize("shape", SHAPES)
def test_a_scalar_call_gives_the_command_lines_json(shape):
    dims = SECTIONS[shape]
    results = korvan.compute(shape, **dims)
    expected = cli_results(shape, dims)
    assert list(results) == list(expected)
    for key, value in results.items():
        assert isinstance(value, float)
        assert bits(value) == as_single(expected[key]), key


@pytest.mark.parametrize("shape", ["rohr", "trapez", "torsion-u"])
def test_the_trapezoids_e_and_the_aliases(shape):
    info = next(s for s in korvan.shapes() if s["name"] == shape)
    dims = SECTIONS[shape]
    assert korvan.compute(info["alias"], **dims) == korvan.compute(shape, **dims)
    optional = [d["name"] for d in info["dimensions"] if not d["required"]]
    for name in optional:  # left out, a dimension that is not required is 0
        fewer = {k: v for k, v in dims.items() if k != name}
        assert korvan.compute(shape, **fewer) == korvan.compute(shape, **fewer, **{name: 0})


@pytest.mark.parametrize("shape", SHAPES)
def test_arrays_give_the_scalar_calls_bits(shape, rng):
    names = list(SECTIONS[shape])
    dims = random_dimensions(rng, names, COUNT)
    # Some sections that break the rules, and values no section has.
    dims[names[0]][:50] = np.nan
    dims[names[-1]][50:100] = 0
    dims[names[0]][100:150] = -dims[names[0]][100:150]
    dims[names[0]][150:200] = np.inf
    arrays = korvan.compute(shape, check=False, **dims)
    for key, array in arrays.items():
        assert array.dtype == np.float32 and array.shape == (COUNT,)
    scalars = [korvan.compute(shape, check=False, **{n: float(dims[n][i]) for n in names}) for i in range(COUNT)]
    for key, array in arrays.items():
        np.testing.assert_array_equal(array.view(np.uint32), bits([s[key] for s in scalars]), err_msg=key)


@pytest.mark.parametrize("shape", SHAPES)
def test_arrays_give_the_command_lines_batch(shape, rng):
    names = list(SECTIONS[shape])
    dims = random_dimensions(rng, names, COUNT)
    arrays = korvan.compute(shape, check=False, **dims)
    rows = cli_batch(shape, names, list(zip(*(dims[n] for n in names))))
    assert len(rows) == COUNT
    for key, array in arrays.items():
        expected = [as_single(r[key]) for r in rows]
        finite = np.array([e is not None for e in expected])
        np.testing.assert_array_equal(array[finite].view(np.uint32),
                                      np.array([e for e in expected if e is not None], dtype=np.uint32), err_msg=key)
        assert not np.isfinite(array[~finite]).any(), key


@pytest.mark.parametrize("shape", SHAPES)
def test_properties_arrays_give_the_scalar_calls_bits(shape, rng):
    names = list(SECTIONS[shape])
    dims = random_dimensions(rng, names, 500)
    arrays = korvan.properties(shape, check=False, **dims)
    scalars = [korvan.properties(shape, check=False, **{n: float(dims[n][i]) for n in names}) for i in range(500)]
    for key, array in arrays.items():
        np.testing.assert_array_equal(array.view(np.uint32), bits([s[key] for s in scalars]), err_msg=key)


def test_a_valid_section_is_the_same_with_and_without_the_check():
    for shape, dims in SECTIONS.items():
        assert korvan.compute(shape, **dims) == korvan.compute(shape, check=False, **dims)
        assert korvan.properties(shape, **dims) == korvan.properties(shape, check=False, **dims)


# A Python float is rounded to single precision by korvan's number rule
# (ties away from zero), as the command line rounds the same number.
@pytest.mark.parametrize("text", ["0.1", "16777217", "100.000003", "1e-40", "3.4028235e38", "123456.789"])
def test_a_number_becomes_the_dimension_the_command_line_reads(text):
    value = float(text)
    ours = korvan.compute("kreis", check=False, d=value)
    theirs = cli_results("kreis", {"d": value}, check=False)
    array = korvan.compute("kreis", check=False, d=np.array([value]))
    for key, v in ours.items():
        assert as_single(theirs[key]) == (bits(v) if np.isfinite(v) else None), key
        assert array[key].view(np.uint32)[0] == bits(v), key


def test_shapes_lists_names_dimensions_and_result_keys():
    table = korvan.shapes()
    assert [s["name"] for s in table] == SHAPES
    tube = table[1]
    assert tube["alias"] == "tube" and tube["family"] == "circle-and-tube"
    assert [d["name"] for d in tube["dimensions"]] == ["D", "d"]
    assert [r["key"] for r in tube["results"]] == ["IBy", "WBy", "It", "Wt"]
    assert tube["results"][0]["unit"] == "mm^4"
    trapez = table[5]
    assert [d["required"] for d in trapez["dimensions"]] == [True, True, True, False]
    for s in table:
        assert list(korvan.compute(s["name"], **SECTIONS[s["name"]])) == [r["key"] for r in s["results"]]
