# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""Dimensions as arrays: NumPy's broadcasting between arrays and numbers,
every element computed as the scalar call computes it."""

import numpy as np
import pytest

import korvan


def scalar_grid(shape, names, arrays):
    """The scalar call at every element of the broadcast arrays."""
    full = np.broadcast_arrays(*arrays)
    info = next(s for s in korvan.shapes() if s["name"] == shape)
    out = {r["key"]: np.empty(full[0].shape, dtype=np.float32) for r in info["results"]}
    for index in np.ndindex(full[0].shape):
        r = korvan.compute(shape, **{n: float(a[index]) for n, a in zip(names, full)})
        for key, v in r.items():
            out[key][index] = v
    return out


CASES = [
    # (what, D, d, the result's shape)
    ("an array against a number", np.array([100.0, 120, 140]), 80, (3,)),
    ("a number against an array", 200, np.array([80.0, 90, 100]), (3,)),
    ("a column against a row", np.array([[100.0], [150], [200]]), np.array([10.0, 20, 30, 40]), (3, 4)),
    ("two arrays of one shape", np.array([[100.0, 110], [120, 130]]), np.array([[10.0, 20], [30, 40]]), (2, 2)),
    ("a list", [100, 110, 120], 50, (3,)),
    ("a tuple of integers", (100, 110), (50, 60), (2,)),
    ("float32 values", np.array([100, 101.5], dtype=np.float32), np.float32(50), (2,)),
    ("integers", np.array([100, 200], dtype=np.int64), 50, (2,)),
    ("a view with steps", np.arange(100.0, 200.0)[::25], 50, (4,)),
    ("a transposed array", np.array([[100.0, 110, 120], [130, 140, 150]]).T, 50, (3, 2)),
    ("a 0-d array", np.array(100.0), 50, ()),
    ("three axes", np.full((2, 1, 3), 100.0), np.array([[10.0], [20]]), (2, 2, 3)),
    ("no element", np.zeros((0,)), 50, (0,)),
    ("no element, two axes", np.zeros((3, 0)), np.zeros((1, 0)), (3, 0)),
]


@pytest.mark.parametrize("what, D, d, shape", CASES, ids=[c[0] for c in CASES])
def test_arrays_broadcast_as_numpy_broadcasts(what, D, d, shape):
    results = korvan.compute("rohr", D=D, d=d)
    expected = scalar_grid("rohr", ["D", "d"], [np.asarray(D, dtype=np.float64), np.asarray(d, dtype=np.float64)])
    for key, array in results.items():
        assert isinstance(array, np.ndarray) and array.dtype == np.float32, key
        assert array.shape == shape, key
        assert array.flags.c_contiguous and array.flags.writeable
        np.testing.assert_array_equal(array.view(np.uint32), expected[key].view(np.uint32), err_msg=key)


def test_properties_broadcast_too():
    p = korvan.properties("rechteck", b=np.array([[10.0], [20]]), h=np.array([30.0, 40, 50]))
    assert p["A"].shape == (2, 3) and p["A"].dtype == np.float32
    np.testing.assert_array_equal(p["A"], np.array([[300, 400, 500], [600, 800, 1000]], dtype=np.float32))


def test_a_number_gives_python_floats_and_an_array_of_one_element_an_array():
    assert all(type(v) is float for v in korvan.compute("kreis", d=10).values())
    assert all(isinstance(v, np.ndarray) and v.shape == (1,) for v in korvan.compute("kreis", d=[10]).values())
    # NumPy's scalars are numbers.
    assert korvan.compute("kreis", d=np.float64(10)) == korvan.compute("kreis", d=10)


def test_the_input_arrays_are_left_as_they_are():
    D = np.array([100.0, 120.0])
    before = D.copy()
    korvan.compute("rohr", D=D, d=80)
    np.testing.assert_array_equal(D, before)


def test_arrays_that_do_not_broadcast_are_a_value_error():
    with pytest.raises(ValueError, match=r"cannot be broadcast together: shapes \(3,\) \(2,\)"):
        korvan.compute("rohr", D=np.ones(3), d=np.ones(2))
    with pytest.raises(ValueError, match=r"cannot be broadcast together: shapes \(2, 3\) \(2,\)"):
        korvan.compute("rohr", D=np.ones((2, 3)), d=np.ones(2))


def test_another_thread_runs_while_an_array_is_computed():
    # The GIL is released during the calculation: a second thread's Python
    # code runs all through it, not only before and after.
    import threading
    import time

    stamps = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            stamps.append(time.perf_counter())

    t = threading.Thread(target=tick)
    t.start()
    try:
        time.sleep(0.01)
        start = time.perf_counter()
        korvan.properties("rohr", D=np.full(20_000, 100.0), d=80)
        end = time.perf_counter()
    finally:
        stop.set()
        t.join()
    # Held, the GIL would leave one gap as long as the calculation.
    points = [start] + [s for s in stamps if start <= s <= end] + [end]
    assert max(b - a for a, b in zip(points, points[1:])) < 0.5 * (end - start)
