# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""Every exception of the module, with korvan's message: an unknown name is
a KeyError, a value that breaks a rule a ValueError (for arrays: which
element), a missing dimension or a value of the wrong type a TypeError."""

import numpy as np
import pytest

import korvan
from conftest import run_korvan

CASES = [
    # (call, exception, the message or a part of it)
    (lambda: korvan.compute("rohrr", D=1), KeyError, 'unknown shape "rohrr"; the shapes: kreis (circle), rohr (tube)'),
    (lambda: korvan.compute("Kreis", d=1), KeyError, 'unknown shape "Kreis"'),
    (lambda: korvan.compute("rohr", D=100, d=80, x=2), KeyError, 'rohr has no dimension "x"; its dimensions: D d'),
    (lambda: korvan.properties("rohr", D=100, dd=80), KeyError, 'rohr has no dimension "dd"'),
    (lambda: korvan.compute("rohr", D=100), TypeError, "rohr needs d (its dimensions: D d)"),
    (lambda: korvan.compute("rohr", D="100", d=80), TypeError, "must be real number, not str"),
    (lambda: korvan.compute("rohr", D=["a"], d=80), ValueError, "could not convert string to float"),
    (lambda: korvan.compute("rohr", D=100, d=120), ValueError,
     "d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)"),
    (lambda: korvan.compute("rechteck", b=-5, h=2), ValueError, "b=-5: b must be finite and greater than 0"),
    (lambda: korvan.compute("trapez", b1=1, b2=2, h=3, e=-1), ValueError, "e=-1: e must be finite and at least 0"),
    (lambda: korvan.compute("kreis", d=float("nan")), ValueError, "d=nan: d must be finite and greater than 0"),
    (lambda: korvan.compute("kreis", d=1e30), ValueError,
     "d=1e+30: the result IBy is inf, beyond the single-precision range (largest 3.4028235e+38)"),
    (lambda: korvan.compute("kreis", d=1e-12), ValueError,
     "d=1e-12: the result IBy is 0, below the normal single-precision range (smallest 1.1754944e-38)"),
    (lambda: korvan.compute("rohr", D=np.array([100, 100, 100]), d=np.array([80, 90, 120])), ValueError,
     "element [2]: d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)"),
    (lambda: korvan.compute("rohr", D=np.array([[100, 100], [100, 100]]), d=np.array([[80, 90], [120, 130]])),
     ValueError, "element [1, 0]: d=120, D=100"),
    (lambda: korvan.compute("rohr", D=100, d=np.where(np.arange(1000) == 700, 120.0, 80.0)), ValueError,
     "element [700]: d=120, D=100"),
    (lambda: korvan.compute("rohr", D=np.full((3, 1), 100.0),
                            d=np.where(np.arange(600) == 300, 120.0, 80.0).astype(np.float32)), ValueError,
     "element [0, 300]: d=120, D=100"),
    (lambda: korvan.properties("kastenprofil", b=np.array([10, 20]), h=20, t=5), ValueError,
     "element [0]: t=5, b=10: the two side walls together must be thinner than the outer width (2*t < b)"),
    # Properties the results do not show: the trapezoid's I_z.
    (lambda: korvan.properties("trapez", b1=np.array([1, 2e13]), b2=2e13, h=1), ValueError,
     "element [1]: b1=2e+13: the property I_z is inf, beyond the single-precision range (largest 3.4028235e+38)"),
    (lambda: korvan.section("trapez", b1=1e-14, b2=1e-14, h=1), ValueError,
     "b1=1e-14: the property I_z is 8.3e-44, below the normal single-precision range (smallest 1.1754944e-38)"),
    (lambda: korvan.polygon([(0, 0), (1e20, 0), (1e20, 1e20), (0, 1e20)]), ValueError,
     "the property A is inf, beyond the single-precision range"),
    # The density of G as the command line takes it (a negative one made the
    # heaviest section the lightest).
    (lambda: korvan.lightest(["W_el_y>=1e5"], density=-1), ValueError,
     "density=-1: the density is a number of kg/m^3 above 0 and up to 1e6, such as 7850"),
    (lambda: korvan.properties("rechteck", b=10, h=20, density=0), ValueError, "density=0: the density is"),
    (lambda: korvan.section("IPE 200", density=float("nan")), ValueError, "density=nan: the density is"),
    (lambda: korvan.polygon([(0, 0), (10, 0), (0, 10)], density=1e7), ValueError, "density=1e+07: the density is"),
    (lambda: korvan.size("rohr", "D", ["G>=1"], d=80, density=float("inf")), ValueError, "density=inf: the density is"),
    (lambda: korvan.section("IPE 200", h=5), TypeError, "IPE 200 is computed from its designation alone"),
    (lambda: korvan.size("rechteck", "b", ["WBy>=100"], b=10, h=5), ValueError, "b=10: b is the dimension sized"),
    (lambda: korvan.section("IPE 210"), KeyError,
     'unknown section "IPE 210"; the nearest: IPE 200, IPE 220 (korvan.sections() lists the sections)'),
    (lambda: korvan.section("XYZ 1"), KeyError, 'unknown section "XYZ 1" (a shape of korvan.shapes()'),
    (lambda: korvan.section("rohrr", D=1), KeyError, 'unknown shape "rohrr"'),
    (lambda: korvan.section("rohr", D=100, d=120), ValueError, "d=120, D=100: the inner diameter"),
    (lambda: korvan.section("rohr", D=[100], d=80), TypeError, "a section is drawn from numbers, not from arrays"),
    (lambda: korvan.sections("IPX"), KeyError, 'unknown series "IPX"; the series: IPE HEA HEB HEM UPN L IPN UPE HEAA LU CHS-HF CHS-CF SHS-HF SHS-CF RHS-HF RHS-CF'),
    (lambda: korvan.polygon([(0, 0), (10, 0)]), ValueError, "ring 1"),
    (lambda: korvan.polygon([(0, 0), (10, 10), (10, 0), (0, 10)]), ValueError, "crosses"),
    (lambda: korvan.polygon([(0, 0), (10, 0), (10, 10)], openings=[[(20, 20), (30, 20), (30, 30)]]), ValueError,
     "not inside"),
    (lambda: korvan.polygon([(0, 0), (10,), (10, 10)]), ValueError, "a point is two numbers (y, z)"),
    (lambda: korvan.size("rohr", "x", ["WBy>=1"], d=80), KeyError, 'rohr has no dimension "x"'),
    (lambda: korvan.size("rohr", "D", ["Q>=1"], d=80), KeyError, "Q"),
    (lambda: korvan.size("rohr", "D", ["WBy=>1"], d=80), ValueError, '"WBy=>1": '),
    (lambda: korvan.size("rohr", "D", [], d=80), ValueError, "requirement"),
    (lambda: korvan.size("rohr", "D", ["WBy>=1"], step=0, d=80), ValueError, "step"),
    (lambda: korvan.size("rohr", "D", ["WBy>=1"], d=-80), ValueError, "d=-80"),
    (lambda: korvan.size("rohr", "D", ["WBy>=1"], d=[80]), TypeError, "sizing takes numbers, not arrays"),
    (lambda: korvan.lightest(["Q>=1"]), KeyError, "Q"),
    (lambda: korvan.lightest([]), ValueError, "requirement"),
    (lambda: korvan.lightest(["G<=30"], series=["IPX"]), KeyError, 'unknown series "IPX"'),
]


@pytest.mark.parametrize("call, exception, message", CASES, ids=[c[2][:40] for c in CASES])
def test_each_error_is_its_exception_with_korvans_message(call, exception, message):
    with pytest.raises(exception) as caught:
        call()
    text = caught.value.args[0] if caught.value.args else str(caught.value)
    assert message in text


@pytest.mark.parametrize("shape, args, dims", [
    ("rohr", ["D=100", "d=120"], {"D": 100, "d": 120}),
    ("kastenprofil", ["b=10", "h=20", "t=5"], {"b": 10, "h": 20, "t": 5}),
    ("i-profil", ["h2=100", "t2=20", "h1=10", "t1=5"], {"h2": 100, "t2": 20, "h1": 10, "t1": 5}),
    ("kreis", ["d=1e+30"], {"d": 1e30}),
    ("rechteck", ["b=0", "h=2"], {"b": 0, "h": 2}),
])
def test_a_refused_section_has_the_command_lines_message(shape, args, dims):
    status, _, err = run_korvan(shape, *args)
    assert status == 2
    with pytest.raises(ValueError) as caught:
        korvan.compute(shape, **dims)
    message = caught.value.args[0]
    assert message.endswith("; check=False computes it anyway")
    assert err == f"korvan: {message.removesuffix('; check=False computes it anyway')}; --no-check computes it anyway\n"


def test_a_refused_property_has_the_command_lines_message():
    status, _, err = run_korvan("trapez", "b1=2e+13", "b2=2e+13", "h=1", "-p")
    assert status == 2
    with pytest.raises(ValueError) as caught:
        korvan.properties("trapez", b1=2e13, b2=2e13, h=1)
    message = caught.value.args[0]
    assert message.endswith("; check=False computes it anyway")
    assert err == f"korvan: {message.removesuffix('; check=False computes it anyway')}; --no-check computes it anyway\n"


# The torsion is solved for a real section only: check=False does not get
# past the geometry, as --no-check does not; the message is the command
# line's in the module's words.
@pytest.mark.parametrize("shape, args, dims", [
    ("l-profil", ["B=10", "b=20", "H=10", "h=20"], {"B": 10, "b": 20, "H": 10, "h": 20}),
    ("rohr", ["D=100", "d=120"], {"D": 100, "d": 120}),
])
def test_torsion_without_checks_refuses_what_the_command_line_refuses(shape, args, dims):
    status, _, err = run_korvan(shape, *args, "--torsion", "--no-check")
    assert status == 2
    with pytest.raises(ValueError) as caught:
        korvan.torsion(shape, check=False, **dims)
    message = caught.value.args[0]
    assert message.endswith("; the torsion is solved for a real section only, check=False or not")
    assert err == "korvan: --torsion: " + message.replace("check=False", "--no-check") + "\n"


def test_check_false_computes_what_the_rules_refuse():
    assert korvan.compute("rohr", D=100, d=120, check=False)["IBy"] < 0
    assert korvan.compute("kreis", d=1e30, check=False)["IBy"] == float("inf")
    assert korvan.properties("trapez", b1=2e13, b2=2e13, h=1, check=False)["I_z"] == float("inf")
    r = korvan.compute("rohr", D=np.array([100.0, 100]), d=np.array([80.0, 120]), check=False)
    assert r["IBy"][1] < 0
    # A section that cannot be outlined has no properties: not-a-number.
    p = korvan.properties("rohr", D=100, d=120, check=False)
    assert all(np.isnan(v) for v in p.values())
    s = korvan.section("rohr", D=100, d=120, check=False).properties
    assert s.keys() == p.keys() and all(np.isnan(v) for v in s.values())
