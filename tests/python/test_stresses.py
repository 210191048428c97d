# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The stresses under internal forces through the module: the closed forms
of a rectangle, the points vectorised in NumPy's shapes, the command line's
--forces and --at bit for bit, and the errors."""

import json

import numpy as np
import pytest

import korvan
from conftest import run_korvan

PEAKS = ["sigma_max", "sigma_min", "tau_max", "sigma_v_max"]
POINT_KEYS = ["y", "z", "sigma", "tau_y", "tau_z", "tau", "sigma_v"]


def test_a_rectangle_in_bending_and_shear():
    b, h = 100.0, 200.0
    s = korvan.section("rechteck", b=b, h=h)
    area = b * h
    # M_y alone: the section modulus at the top and the bottom.
    bent = korvan.stresses(s, M_y=1e8)
    assert list(bent) == PEAKS
    assert bent["sigma_max"]["value"] == pytest.approx(1e8 / (b * h**2 / 6), rel=1e-6)
    assert bent["sigma_max"]["z"] == h and bent["sigma_min"]["z"] == 0
    assert bent["tau_max"]["value"] == 0
    # V_z at nu = 0: the parabola 1.5 V/A (1 - (2z/h)^2), uniform across.
    z = np.linspace(0, h, 9)
    points = np.stack([np.full_like(z, b / 3), z], axis=-1)
    sheared = korvan.stresses(s, V_z=1e5, poisson=0, at=points)
    tau_z = sheared["points"]["tau_z"]
    assert tau_z.shape == z.shape
    expected = 1.5 * 1e5 / area * (1 - (2 * (z - h / 2) / h) ** 2)
    np.testing.assert_allclose(tau_z, expected, atol=1e-4 * expected.max())
    assert sheared["tau_max"]["value"] == pytest.approx(1.5 * 1e5 / area, rel=1e-4)


def test_points_keep_their_shape():
    s = korvan.section("kreis", d=50)
    grid = np.zeros((3, 4, 2)) + 25.0
    out = korvan.stresses(s, N=1e4, at=grid)
    for key in POINT_KEYS:
        assert out["points"][key].shape == (3, 4)
    np.testing.assert_allclose(out["points"]["sigma"], 1e4 / s.properties["A"], rtol=1e-6)
    assert (out["points"]["sigma"] == out["points"]["sigma"][0, 0]).all()
    one = korvan.stresses(s, N=1e4, at=(25, 25))
    assert one["points"]["sigma"].shape == ()
    # A list of pairs as well as an array.
    assert korvan.stresses(s, N=1e4, at=[(25, 25), (10, 25)])["points"]["y"].tolist() == [25, 10]


def test_the_command_lines_values_bit_for_bit():
    s = korvan.section("IPE 200")
    forces = {"N": 1e5, "V_z": 5e4, "M_x": 2e5, "M_y": 3e7}
    at = [(50, 100), (0, 0), (50, 191.5)]
    ours = korvan.stresses(s, at=np.array(at), **forces)
    args = ["IPE200", "-f", "json", "--forces=" + ",".join(f"{k}={v:g}" for k, v in forces.items())]
    args += [f"--at={y:g},{z:g}" for y, z in at]
    status, out, err = run_korvan(*args)
    assert status == 0, err
    theirs = json.loads(out)
    for peak in PEAKS:
        for key in ("value", "y", "z"):
            assert np.float32(ours[peak][key]) == np.float32(theirs["stresses"][peak][key]), (peak, key)
    for i, point in enumerate(theirs["points"]):
        for key in POINT_KEYS:
            assert np.float32(ours["points"][key][i]) == np.float32(point[key]), (i, key)


def test_the_section_keeps_its_mesh_for_the_next_load_case():
    s = korvan.section("UPN 100")
    first = korvan.stresses(s, V_z=1e4)
    again = korvan.stresses(s, V_z=2e4)
    assert again["tau_max"]["value"] == pytest.approx(2 * first["tau_max"]["value"], rel=1e-6)
    assert korvan.stresses(s, V_z=1e4) == first


@pytest.mark.parametrize("call, exception, message", [
    (lambda s: korvan.stresses(s, M_y=float("inf")), ValueError, "the force M_y is not a finite number: inf"),
    (lambda s: korvan.stresses(s, V_z=1, poisson=0.5), ValueError,
     "poisson: Poisson's ratio is a number from 0 up to below 0.5: 0.5"),
    (lambda s: korvan.stresses(s, N=1, at=[(5, 5), (50, 50)]), ValueError,
     "at: point 2 (y=50, z=50) lies outside the section"),
    (lambda s: korvan.stresses(s, N=1, at=[1, 2, 3]), ValueError, "last axis"),
    (lambda s: korvan.stresses(s, N=1, at="here"), TypeError, ""),
])
def test_errors_name_their_cause(call, exception, message):
    s = korvan.section("rechteck", b=10, h=20)
    with pytest.raises(exception) as caught:
        call(s)
    assert message in str(caught.value)
