# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""What the Python module's tests share: the korvan program of this build,
its JSON output, and a section of every shape that keeps the geometry rules.

ctest runs the tests with Debian's /usr/bin/python3, the built module first
on PYTHONPATH and KORVAN_EXECUTABLE naming the program of the same build.
"""

import json
import os
import subprocess

import numpy as np
import pytest

KORVAN = os.environ.get("KORVAN_EXECUTABLE", "korvan")
SOURCE_DIR = os.environ.get("KORVAN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

# A section of every shape, in the order of the menus; each keeps the rules.
SECTIONS = {
    "kreis": {"d": 10},
    "rohr": {"D": 100, "d": 80},
    "rechteck": {"b": 20, "h": 30},
    "kastenprofil": {"b": 100, "h": 200, "t": 10},
    "dreieck": {"b": 30, "h": 40},
    "trapez": {"b1": 10, "b2": 20, "h": 30, "e": 5},
    "l-profil": {"B": 10, "b": 50, "H": 100, "h": 10},
    "u-profil": {"B1": 10, "B2": 12, "b": 80, "H": 100, "h": 10},
    "t-profil": {"B": 10, "b1": 45, "b2": 40, "H": 100, "h": 10},
    "i-profil": {"h2": 180, "t2": 6, "h1": 100, "t1": 10},
    "kreuz-profil": {"H": 100, "B": 10, "h1": 10, "b1": 45},
    "torsion-l": {"h1": 100, "t1": 10, "h2": 50, "t2": 8},
    "torsion-u": {"h1": 50, "t1": 8, "h2": 100, "t2": 6, "h3": 50, "t3": 8},
    "torsion-t": {"h1": 100, "t1": 10, "h2": 90, "t2": 7},
    "torsion-i": {"h1": 100, "t1": 10, "h2": 180, "t2": 6, "h3": 100, "t3": 10},
    "torsion-ipb": {"h1": 200, "t1": 15, "h2": 170, "t2": 9, "h3": 200, "t3": 15},
    "torsion-kreuz": {"h1": 100, "t1": 10, "h2": 80, "t2": 12},
}


def run_korvan(*args, stdin=None):
    """korvan with the arguments: its status, standard output and error."""
    r = subprocess.run([KORVAN, *args], input=stdin, capture_output=True, text=True, check=False)
    return r.returncode, r.stdout, r.stderr


def number_text(value):
    """The shortest text of a Python float, which korvan reads as the same double."""
    return repr(float(value))


def cli_results(shape, dimensions, check=True):
    """The results of one calculation from korvan -f json, by key."""
    args = ["-f", "json"] + ([] if check else ["--no-check"]) + [shape]
    args += [f"{name}={number_text(v)}" for name, v in dimensions.items()]
    status, out, err = run_korvan(*args)
    assert status == 0, err
    return json.loads(out)["results"]


def cli_batch(shape, names, rows):
    """The results of a table of calculations (--batch, --no-check) from
    korvan's JSON Lines, one dict a row."""
    table = ",".join(names) + "\n" + "".join(",".join(number_text(v) for v in row) + "\n" for row in rows)
    status, out, err = run_korvan("-f", "json", "--no-check", shape, "--batch", stdin=table)
    assert status == 0, err
    return [json.loads(line)["results"] for line in out.splitlines()]


def as_single(value):
    """A result of korvan's JSON as the single-precision value it stands for
    (null: not finite), as the bits of a float32."""
    if value is None:
        return None
    return np.float32(value).view(np.uint32)


def random_dimensions(generator, names, count, low=0.5, high=500.0):
    """count random dimensions for each name, single-precision values, so that
    their texts read back to the same bits."""
    return {name: generator.uniform(low, high, count).astype(np.float32).astype(np.float64) for name in names}


@pytest.fixture(name="rng")
def fixture_rng():
    return np.random.default_rng(19)
