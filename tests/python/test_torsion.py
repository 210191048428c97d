# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The finite-element torsion solver through the module: a shape, a rolled
section and a polygon, against the closed forms where there are some and
against the command line's --torsion, and its errors."""

import json
import math

import numpy as np
import pytest

import korvan
from conftest import SECTIONS, number_text, run_korvan

KEYS = ["J", "W_t", "y_m", "z_m", "I_w", "A_s_y", "A_s_z", "elements", "nodes", "change", "converged"]


def test_a_circle_has_the_polar_moment_and_no_warping():
    t = korvan.torsion("kreis", d=100)
    assert list(t) == KEYS
    assert t["converged"] and t["elements"] > 0 and t["nodes"] > t["elements"]
    assert t["J"] == pytest.approx(math.pi * 100**4 / 32, rel=1e-4)
    assert t["W_t"] == pytest.approx(math.pi * 100**3 / 16, rel=1e-3)
    assert (t["y_m"], t["z_m"]) == (pytest.approx(50, abs=1e-3), pytest.approx(50, abs=1e-3))
    for key in ("J", "W_t", "y_m", "z_m", "I_w", "A_s_y", "A_s_z"):
        assert float(np.float32(t[key])) == t[key], "single precision"
    # The shear areas of a circle at nu = 0.3 (the elasticity solution's
    # energy): about 0.9 of its area either way.
    area = math.pi * 100**2 / 4
    assert t["A_s_y"] == pytest.approx(t["A_s_z"], rel=1e-3)
    assert 0.85 * area < t["A_s_y"] < 0.95 * area


@pytest.mark.parametrize("D, d", [(1000, 998), (500, 498), (10, 9.98)])
def test_a_thin_tube_has_its_polar_moment(D, d):
    # Its equations once had no solution (a RuntimeError).
    d = float(np.float32(d))
    t = korvan.torsion("rohr", D=D, d=d)
    assert t["converged"]
    assert t["J"] == pytest.approx(math.pi * (D**4 - d**4) / 32, rel=1e-5)


def test_a_square_against_the_series():
    # J = 0.1406 a^4 for a square of side a.
    assert korvan.torsion("rechteck", b=10, h=10)["J"] == pytest.approx(0.14058 * 10**4, rel=1e-3)


def test_sections_and_polygons_solve_their_outline():
    ipe = korvan.section("IPE 200")
    t = ipe.torsion()
    # The catalogue's I_t (a formula of the steel tables) and the solver agree
    # within a few per cent.
    assert t["J"] == pytest.approx(ipe.results["I_t"], rel=0.05)
    assert t["W_t"] is None or t["W_t"] > 0
    square = korvan.polygon([(0, 0), (10, 0), (10, 10), (0, 10)]).torsion(tolerance=1e-4)
    assert square["J"] == pytest.approx(0.14058 * 10**4, rel=1e-3)
    # The sharp inner corner of an L makes the stress infinite: no W_t.
    angle = korvan.polygon([(0, 0), (40, 0), (40, 5), (5, 5), (5, 40), (0, 40)]).torsion()
    assert angle["W_t"] is None


@pytest.mark.parametrize("call, exception, message", [
    (lambda: korvan.torsion("rohr", D=100, d=120), ValueError, "d=120, D=100: the inner diameter"),
    (lambda: korvan.torsion("kreis", d=10, tolerance=0), ValueError,
     "tolerance=0: the tolerance is the relative change of J that ends the refinement, a number above 0 and below 1"),
    # As --mesh-tolerance: a change of 1 or more ends nothing.
    (lambda: korvan.torsion("rechteck", b=10, h=20, tolerance=2), ValueError, "tolerance=2: the tolerance is"),
    (lambda: korvan.torsion("kreis", d=[10]), TypeError, "numbers, not arrays"),
    (lambda: korvan.torsion("kreiss", d=10), KeyError, 'unknown shape "kreiss"'),
    (lambda: korvan.section("IPE 200").torsion(tolerance=float("nan")), ValueError, "tolerance"),
    (lambda: korvan.torsion("rohr", D=100, d=120, check=False), ValueError, ""),
    # Too thin for the largest mesh: a ValueError that says so (the solver
    # once threw a RuntimeError for a thin tube, or ran out of memory).
    (lambda: korvan.polygon([(0, 0), (1000, 0), (0, 0.001)]).torsion(), ValueError,
     "the section is too thin for its size"),
])
def test_torsion_errors(call, exception, message):
    with pytest.raises(exception) as caught:
        call()
    assert message in caught.value.args[0]


# The solver's values are the command line's (--torsion -f json), bit for
# bit: a shape, rolled sections and a polygon.
def cli_torsion(*args, stdin=None):
    status, out, err = run_korvan("--torsion", "-f", "json", *args, stdin=stdin)
    assert status == 0, err
    return json.loads(out)["torsion"]


def same_torsion(ours, theirs):
    for key, value in theirs.items():
        if value is None or ours[key] is None:
            assert ours[key] is None and value is None, key
        elif key == "elements":
            assert ours[key] == value
        else:
            assert np.float32(ours[key]).view(np.uint32) == np.float32(value).view(np.uint32), key


@pytest.mark.parametrize("shape, dims", [
    ("kreis", {"d": 100}),
    ("rohr", {"D": 100, "d": 80}),
    ("i-profil", SECTIONS["i-profil"]),
    ("torsion-u", SECTIONS["torsion-u"]),
])
def test_a_shapes_torsion_is_the_command_lines(shape, dims):
    same_torsion(korvan.torsion(shape, **dims), cli_torsion(shape, *[f"{n}={number_text(v)}" for n, v in dims.items()]))


@pytest.mark.parametrize("designation", ["IPE 200", "UPN 100", "L 100x100x10"])
def test_a_rolled_sections_torsion_is_the_command_lines(designation):
    same_torsion(korvan.section(designation).torsion(), cli_torsion(designation.replace(" ", "")))


def test_a_polygons_torsion_is_the_command_lines():
    corners = [(0, 0), (40, 0), (40, 5), (5, 5), (5, 40), (0, 40)]
    table = "y,z\n" + "".join(f"{y},{z}\n" for y, z in corners)
    same_torsion(korvan.polygon(corners).torsion(), cli_torsion("polygon", stdin=table))
