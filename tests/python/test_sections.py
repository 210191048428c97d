# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""Section objects (a shape, a rolled section, a polygon): their SVG sheet
for notebooks, their text, their values; rolled sections by designation;
sizing and the lightest rolled section."""

import xml.etree.ElementTree as ET

import numpy as np
import pytest

import korvan
from conftest import SECTIONS, number_text, run_korvan

SVG = "{http://www.w3.org/2000/svg}svg"

OBJECTS = {
    "a shape": lambda: korvan.section("rohr", D=100, d=80),
    "an I profile": lambda: korvan.section("i-profil", **SECTIONS["i-profil"]),
    "a torsion shape": lambda: korvan.section("torsion-u", **SECTIONS["torsion-u"]),
    "a rolled section": lambda: korvan.section("IPE 200"),
    "a channel": lambda: korvan.section("upn 100"),
    "an angle": lambda: korvan.section("L 100x100x10"),
    "a polygon": lambda: korvan.polygon([(0, 0), (100, 0), (100, 10), (10, 10), (10, 80), (0, 80)]),
    "a polygon with an opening": lambda: korvan.polygon([(0, 0), (60, 0), (60, 40), (0, 40)],
                                                        openings=[[(10, 10), (50, 10), (50, 30), (10, 30)]],
                                                        title="box"),
}


@pytest.mark.parametrize("make", OBJECTS.values(), ids=list(OBJECTS))
def test_a_section_shows_a_valid_svg_sheet(make):
    section = make()
    svg = section._repr_svg_()
    assert svg == section.svg()
    root = ET.fromstring(svg.encode("utf-8"))
    assert root.tag == SVG
    assert root.get("width", "").endswith("mm") and root.get("viewBox")
    assert [e for e in root.iter() if e.tag.endswith("script")] == []


@pytest.mark.parametrize("shape", list(SECTIONS))
def test_a_shapes_sheet_is_the_command_lines(shape):
    dims = SECTIONS[shape]
    status, out, err = run_korvan("-f", "svg", shape, *[f"{n}={number_text(v)}" for n, v in dims.items()])
    assert status == 0, err
    assert korvan.section(shape, **dims).svg() == out


@pytest.mark.parametrize("shape", ["rohr", "kastenprofil", "trapez", "torsion-i"])
def test_str_gives_the_title_the_command_lines_text_and_the_properties(shape):
    dims = SECTIONS[shape]
    section = korvan.section(shape, **dims)
    status, out, _ = run_korvan(shape, *[f"{n}={number_text(v)}" for n, v in dims.items()])
    assert status == 0
    text = str(section)
    title = shape + "".join(f" {n}={number_text(v).removesuffix('.0')}" for n, v in dims.items())
    assert text.startswith(title + "\n" + out + "\n")
    assert "\nA = " in text and "[mm^2]\n" in text
    assert section.results == korvan.compute(shape, **dims)
    assert section.properties == korvan.properties(shape, **dims)
    assert section.dimensions == {n: float(v) for n, v in dims.items()}
    assert repr(section) == f"<korvan.Section {title}>"


def test_a_rolled_section_by_its_designation():
    ipe = korvan.section("IPE 200")
    assert korvan.section("ipe200").title == "IPE 200"
    assert ipe.dimensions == {"h": 200.0, "b": 100.0, "tw": 5.599999904632568, "tf": 8.5, "r": 12.0, "r2": 0.0}
    assert list(ipe.results) == ["I_t", "I_w"]
    # The values sizing compares are the section's, the same bits.
    match = korvan.lightest(["h>=200", "h<=200"], series=["IPE"])["sections"][0]
    assert match["designation"] == "IPE 200"
    for key, value in {**ipe.properties, **ipe.results}.items():
        assert np.float32(match["values"][key]) == np.float32(value), key
    text = str(ipe)
    assert text.startswith("IPE 200\nI_t = ") and "\nW_pl_y = " in text


def test_the_catalogue_lists_its_series():
    ipe = korvan.sections("IPE")
    assert ipe[0] == "IPE 80" and "IPE 200" in ipe
    assert korvan.sections("ipe") == ipe
    everything = korvan.sections()
    assert everything[: len(ipe)] == ipe
    assert all(korvan.section(d).title == d for d in everything)


def test_the_new_series_by_their_designations():
    assert korvan.section("HE 300 AA").title == "HEAA 300"
    assert korvan.section("L65x100x9").title == "L 100x65x9"
    assert korvan.section("rhs 200\u00d7100\u00d78 hf").title == "RHS 200x100x8 HF"
    shs = korvan.sections("SHS-CF")
    assert shs[0] == "SHS 25x25x2 CF" and all(d.endswith(" CF") for d in shs)
    # A hollow size of both processes without its process: both named.
    with pytest.raises(KeyError, match="the nearest: SHS 100x100x5 HF, SHS 100x100x5 CF \\("):
        korvan.section("SHS 100x100x5")


def test_a_polygons_properties():
    # A rectangle 10 x 20 with its corner at (5, 5).
    p = korvan.polygon([(5, 5), (15, 5), (15, 25), (5, 25)]).properties
    assert p["A"] == 200 and p["I_y"] == np.float32(10 * 20**3 / 12) and p["I_z"] == np.float32(20 * 10**3 / 12)
    # The properties of a shape's outline are those of the same polygon.
    rect = korvan.properties("rechteck", b=10, h=20)
    assert {k: p[k] for k in ("A", "I_y", "I_z", "W_el_y")} == {k: rect[k] for k in ("A", "I_y", "I_z", "W_el_y")}
    holed = korvan.polygon([(0, 0), (60, 0), (60, 40), (0, 40)], openings=[[(10, 10), (50, 10), (50, 30), (10, 30)]])
    assert holed.properties["A"] == 60 * 40 - 40 * 20
    assert korvan.polygon(np.array([[0, 0], [10, 0], [0, 10]])).properties["A"] == 50


def test_sizing_finds_the_smallest_grid_value():
    r = korvan.size("rohr", "D", ["WBy>=1.5e5"], d=80)
    assert r["status"] == "found" and r["value"] == 124
    assert r["dimensions"] == {"D": 124.0, "d": 80.0}
    assert r["values"] == korvan.compute("rohr", D=124, d=80)
    assert korvan.compute("rohr", D=123, d=80)["WBy"] < 1.5e5 <= r["values"]["WBy"]
    # A property key sizes by the outline; a grid of halves.
    g = korvan.size("rechteck", "h", ["W_pl_y>=5000"], step=0.5, b=20)
    assert g["status"] == "found" and g["value"] == 32 and g["values"]["W_pl_y"] >= 5000
    assert korvan.size("kreis", "d", ["IBy>=1e30"])["status"] == "no-answer"


def test_the_lightest_rolled_section():
    r = korvan.lightest(["W_el_y>=1e5"], series=["IPE", "HEA"])
    assert r["status"] == "found" and [s["designation"] for s in r["sections"]] == ["IPE 160"]
    every = korvan.lightest(["W_el_y>=1e5"], series=["IPE"], all=True)["sections"]
    assert every[0]["designation"] == "IPE 160" and len(every) == len(korvan.sections("IPE")) - 4
    none = korvan.lightest(["G<=0.5"])
    assert none["status"] == "no-answer" and none["sections"] == [] and none["best"]["designation"]


# The command line's own output for the same sections: its JSON (-f json,
# --properties) and its sheets.

def json_of(*args, stdin=None):
    import json

    status, out, err = run_korvan("-f", "json", *args, stdin=stdin)
    assert status == 0, err
    return json.loads(out)


def same_bits(ours, theirs):
    assert list(ours) == list(theirs)
    for key, value in ours.items():
        assert np.float32(value).view(np.uint32) == np.float32(theirs[key]).view(np.uint32), key


@pytest.mark.parametrize("shape", list(SECTIONS))
def test_properties_are_the_command_lines(shape):
    dims = SECTIONS[shape]
    theirs = json_of("--properties", shape, *[f"{n}={number_text(v)}" for n, v in dims.items()])
    same_bits(korvan.properties(shape, **dims), theirs["properties"])


@pytest.mark.parametrize(
    "designation",
    ["IPE 200", "HEA 100", "HEB 300", "HEM 1000", "UPN 100", "L 100x100x10", "IPN 200", "UPE 200", "HEAA 300",
     "L 100x65x9", "CHS 168.3x5 HF", "SHS 100x100x5 CF", "RHS 200x100x8 HF"],
)
def test_a_rolled_sections_values_are_the_command_lines(designation):
    ours = korvan.section(designation)
    theirs = json_of(designation.replace(" ", ""))
    assert theirs["section"] == ours.title
    same_bits(ours.dimensions, {k: v for k, v in theirs["dimensions"].items()})
    same_bits(ours.results, theirs["results"])
    same_bits(ours.properties, theirs["properties"])


@pytest.mark.parametrize(
    "designation, keys",
    [("IPE 200", ["I_t", "I_w"]), ("UPE 200", ["I_t", "I_w"]), ("L 100x65x9", ["I_t", "I_w"]),
     ("CHS 168.3x5 HF", ["I_t", "I_w", "W_t"]), ("CHS 168.3x4.5 CF", ["I_t", "I_w", "W_t"]),
     ("SHS 100x100x5 HF", ["I_t", "I_w", "W_t"]), ("SHS 100x100x5 CF", ["I_t", "I_w", "W_t"]),
     ("RHS 200x100x8 HF", ["I_t", "I_w", "W_t"]), ("RHS 200x100x10 CF", ["I_t", "I_w", "W_t"])],
)
def test_a_hollow_section_alone_has_the_norms_w_t(designation, keys):
    section = korvan.section(designation)
    assert list(section.results) == keys
    # Its line after I_w as the command line writes it, and on the sheet.
    _, out, _ = run_korvan(designation)
    lines = out.splitlines()
    start = lines.index(next(line for line in lines if line.startswith("I_t = ")))
    assert str(section).splitlines()[1 : 1 + len(keys)] == lines[start : start + len(keys)]
    assert ("W_t" in section.svg()) == ("W_t" in keys)


def test_a_polygon_closed_by_its_first_corner_loses_the_repeat():
    # As korvan polygon reads such a table.
    closed = korvan.polygon([(0, 0), (100, 0), (0, 50), (0, 0)])
    assert closed.properties == korvan.polygon([(0, 0), (100, 0), (0, 50)]).properties
    assert closed.properties["A"] == 2500


def test_a_polygon_is_the_command_lines():
    corners = [(0, 0), (100, 0), (100, 10), (10, 10), (10, 80), (0, 80)]
    table = "y,z\n" + "".join(f"{y},{z}\n" for y, z in corners)
    ours = korvan.polygon(corners)
    same_bits(ours.properties, json_of("polygon", stdin=table)["properties"])
    status, svg, err = run_korvan("-f", "svg", "polygon", stdin=table)
    assert status == 0, err
    assert ours.svg() == svg


def test_sizing_is_the_command_lines():
    theirs = json_of("rohr", "d=80", "--size=D", "--require=WBy>=1.5e5")
    ours = korvan.size("rohr", "D", ["WBy>=1.5e5"], d=80)
    same_bits(ours["dimensions"], theirs["dimensions"])
    same_bits(ours["values"], theirs["results"])
    # The weight of another density, in the search and the answer.
    theirs = json_of("rohr", "d=80", "--size=D", "--require=G>=10", "--density=2700")
    ours = korvan.size("rohr", "D", ["G>=10"], d=80, density=2700)
    same_bits(ours["dimensions"], theirs["dimensions"])
    same_bits({"G": ours["values"]["G"]}, {"G": theirs["properties"]["G"]})
    assert ours["values"]["G"] >= 10
