# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The Python module's benchmark: N sections of every shape through one
vectorised call (korvan.compute on float64 arrays), against the library's
own C++ loop over the same sections (compute_loop.cpp), and against a plain
Python loop over the scalar call.

    /usr/bin/python3 bench/python/bench.py BUILD_DIR [N] [RUNS]

BUILD_DIR holds python/ (the module) and compute_loop. Every section of a
shape is its section of tests/python/conftest.py scaled by
(1 + (i mod 1000) / 10000), so that it keeps the rules; the check is on, as
by default. Two inputs: float64 arrays (the C++ loop rounds the doubles by
korvan's number rule in its loop, as the module does) and float32 arrays
(the C++ loop reads floats). The Python loop runs over a tenth of the
sections. Each is timed RUNS times in each of three rounds, the C++ loop and
the module by turns, and the best time kept. Prints one line per shape, nanoseconds per section and the
ratios; exit status 1 when the vectorised call takes more than 1.5 times
the C++ loop for a shape.
"""

import os
import subprocess
import sys
import time

build = sys.argv[1]
N = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
ROUNDS = 3
LOOP = max(N // 10, 1)  # the Python loop runs over a tenth of the sections
sys.path.insert(0, os.path.join(build, "python"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "python"))

import numpy as np  # noqa: E402

import korvan  # noqa: E402
from conftest import SECTIONS  # noqa: E402

factor = 1 + (np.arange(N) % 1000) / 10000


def best_time(call, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def cpp_loop(shape, base):
    args = [f"{k}={v!r}" for k, v in base.items()]
    out = subprocess.run([os.path.join(build, "compute_loop"), shape, str(N), str(RUNS), *args],
                         capture_output=True, text=True, check=True).stdout.split()
    return float(out[1]), float(out[5])


print(f"{N} sections per shape, best of {ROUNDS} x {RUNS} runs, ns per section")
print(f"{'shape':14} {'float64: C++':>12} {'module':>7} {'ratio':>5}  {'float32: C++':>12} {'module':>7} {'ratio':>5}"
      f"  {'Python loop':>11} {'/ module':>8}")
worst = 0.0
for shape, base in SECTIONS.items():
    arrays = {k: np.float64(v) * factor for k, v in base.items()}
    singles = {k: a.astype(np.float32) for k, a in arrays.items()}
    # The C++ loop and the module by turns, ROUNDS times, the best of each:
    # the machine's load changes from second to second.
    cpp64 = cpp32 = mod64 = mod32 = float("inf")
    for _ in range(ROUNDS):
        c64, c32 = cpp_loop(shape, base)
        cpp64, cpp32 = min(cpp64, c64), min(cpp32, c32)
        mod64 = min(mod64, best_time(lambda: korvan.compute(shape, **arrays), RUNS) / N * 1e9)
        mod32 = min(mod32, best_time(lambda: korvan.compute(shape, **singles), RUNS) / N * 1e9)
    rows = [{k: float(a[i]) for k, a in arrays.items()} for i in range(LOOP)]
    loop = best_time(lambda: [korvan.compute(shape, **r) for r in rows], 1) / LOOP * 1e9
    worst = max(worst, mod64 / cpp64, mod32 / cpp32)
    print(f"{shape:14} {cpp64:12.1f} {mod64:7.1f} {mod64 / cpp64:5.2f}  {cpp32:12.1f} {mod32:7.1f} {mod32 / cpp32:5.2f}"
          f"  {loop:11.0f} {loop / mod64:8.0f}")
print(f"largest ratio module / C++ loop: {worst:.2f} (at most 1.5)")
sys.exit(0 if worst <= 1.5 else 1)
