# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The README's examples of Python, in its tour and in "Use from Python", run
and print what the README says they print."""

import contextlib
import io
import os
import re

import pytest
from conftest import SOURCE_DIR


def block_after(text, marker):
    m = re.search(re.escape(marker) + r"\n```[a-z]*\n(.*?)```\n", text, re.S)
    assert m, marker
    return m.group(1)


@pytest.mark.parametrize("example", ["python example", "python tour"])
def test_the_readme_example_prints_what_the_readme_shows(example):
    with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    code = block_after(readme, f"<!-- {example} -->")
    expected = block_after(readme, f"<!-- {example} output -->")
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(compile(code, "README.md", "exec"), {})  # noqa: S102 - the README's own examples
    assert printed.getvalue() == expected
