# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

"""The copyright file of a Debian package against the code compiled into it.

Usage: third_party_headers.py [--compile-commands=FILE] COPYRIGHT SOURCE_DIR BINARY_DIR OBJECT_DIR...

The compiler's dependency files (*.o.d) below the object directories of the
package's targets list every header its objects include. Each header from
outside this source and build tree, apart from the C library, the C++
library, the compiler's own and the Python C API headers, must be matched by
a Files paragraph of the copyright file (by its path below the include
directory, the last matching paragraph wins as in DEP-5); where the header
states its licence (an SPDX line, or a notice this script knows), that
paragraph's licence is it. Each paragraph but the first must match a header
of the package (or name static libraries). clang's dependency files also
name the headers that a __has_include found; with the build's compile
commands, such a header counts only where the preprocessor really reads it
(without them, it counts). Prints each fault and ends with
status 1; 77 when no dependency file is found (a generator that keeps none)
or there is no dpkg.
"""

import fnmatch
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# The toolchain's headers: their code is the C and C++ runtime's interface
# (the C library's headers, the C++ library under the GCC Runtime Library
# Exception, the compiler's intrinsics, the sanitizers' files that a
# sanitizer build's dependency files name) or the Python C API.
TOOLCHAIN_PACKAGES = re.compile(
    r"^(libc6-dev|libc-dev-bin|linux-libc-dev|libcrypt-dev|libstdc\+\+-\d+-dev|libgcc-\d+-dev|"
    r"gcc-\d+|libclang-common-\d+-dev|libclang-rt-\d+-dev|libpython3\.\d+-dev|libpython3-dev|"
    r"python3\.\d+-dev)$")
INCLUDE_ROOTS = ("/usr/local/include/", "/usr/include/")

# SPDX identifiers (the first choice of an "A OR LicenseRef-..." line) and
# notices, as the copyright file's short names.
SPDX_NAMES = {
    "GPL-3.0-or-later": "GPL-3+",
    "LGPL-3.0-or-later": "LGPL-3+",
    "LGPL-2.1-or-later": "LGPL-2.1+",
    "BSL-1.0": "BSL-1.0",
    "MPL-2.0": "MPL-2.0",
    "Apache-2.0": "Apache-2.0",
    "BSD-3-Clause": "BSD-3-clause",
    "MIT": "Expat",
}
NOTICES = [
    ("Mozilla Public License v. 2.0", "MPL-2.0"),
    ("Mozilla\n// Public License v. 2.0", "MPL-2.0"),
    ("Boost Software License", "BSL-1.0"),
    ("LICENSE_1_0.txt", "BSL-1.0"),
    ("Licensed under the Apache License, Version 2.0", "Apache-2.0"),
    ("BSD-style license that can be found in the LICENSE file", "BSD-3-clause"),
    ("Neither the name of", "BSD-3-clause"),
]


def paragraphs(path):
    """The DEP-5 paragraphs as dictionaries of their fields."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        name = None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result


def included_headers(object_dirs):
    """Every header named by a dependency file below the directories."""
    headers = set()
    found = False
    for top in object_dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if not name.endswith(".o.d"):
                    continue
                found = True
                with open(os.path.join(root, name), encoding="utf-8", errors="surrogateescape") as f:
                    text = f.read().replace("\\\n", " ")
                for line in text.split("\n"):
                    _, colon, deps = line.partition(": ")
                    if not colon:
                        continue
                    for dep in re.split(r"(?<!\\) +", deps.strip()):
                        if dep:
                            headers.add(os.path.normpath(dep.replace("\\ ", " ")))
    return headers if found else None


def asked_for(headers):
    """The headers of the list that a file of the list names in __has_include.

    clang's dependency files name every header that __has_include finds, even
    in a condition already false (CGAL asks for <gmp.h> with GMP switched
    off), so such a header may have no code in the objects at all.
    """
    names = set()
    for h in headers:
        try:
            with open(h, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        names.update(re.findall(r"__has_include\s*\(\s*[<\"]([^>\"]+)[>\"]", text))
    return {h for h in headers if any(h.endswith("/" + n) for n in names)}


def preprocessed_files(compile_commands, object_dirs, candidates):
    """The files that the preprocessor really reads for the objects whose
    dependency files name one of the candidates, from the line markers of
    each compile command run with -E; None without the compile commands."""
    if not compile_commands or not os.path.exists(compile_commands):
        return None
    with open(compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    tops = tuple(os.path.abspath(d) + os.sep for d in object_dirs)
    seen = set()
    for entry in entries:
        args = entry.get("arguments") or shlex.split(entry["command"])
        if "-o" not in args:
            continue
        out = os.path.normpath(os.path.join(entry["directory"], args[args.index("-o") + 1]))
        if not out.startswith(tops) or not os.path.exists(out + ".d"):
            continue
        with open(out + ".d", encoding="utf-8", errors="surrogateescape") as f:
            deps = f.read()
        if not any(c in deps for c in candidates):
            continue
        command = [a for i, a in enumerate(args)
                   if a not in ("-o", "-MD", "-MMD", "-MF", "-MT", "-c")
                   and args[i - 1] not in ("-o", "-MF", "-MT")]
        run = subprocess.run(command + ["-E"], cwd=entry["directory"], capture_output=True, text=True,
                             check=False, errors="surrogateescape")
        if run.returncode != 0:
            return None
        for marker in re.finditer(r'^# \d+ "([^"]+)"', run.stdout, re.M):
            seen.add(os.path.normpath(marker.group(1)))
    return seen


def owners(paths):
    """The Debian package of each path, by dpkg -S."""
    result = {}
    if not paths:
        return result
    run = subprocess.run(["dpkg", "-S", *sorted(paths)], capture_output=True, text=True, check=False)
    for line in run.stdout.splitlines():
        package, _, path = line.partition(": ")
        for p in path.split(", "):
            result[p] = package.split(":")[0]
    return result


def stated_licence(path):
    """The licence a header states, as a short name, or None."""
    with open(path, encoding="utf-8", errors="replace") as f:
        head = f.read(4000)
    spdx = re.search(r"SPDX-License-Identifier:\s*([^\s*]+(?: OR [^\s*]+)*)", head)
    if spdx:
        first = spdx.group(1).split(" OR ")[0]
        return SPDX_NAMES.get(first, first)
    for notice, name in NOTICES:
        if notice in head:
            return name
    return None


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    compile_commands = None
    if argv[1].startswith("--compile-commands="):
        compile_commands = argv[1].partition("=")[2]
        argv = argv[:1] + argv[2:]
    copyright_file, source_dir, binary_dir, object_dirs = argv[1], argv[2], argv[3], argv[4:]
    if shutil.which("dpkg") is None:
        print("no dpkg to tell the toolchain's headers")
        return 77
    headers = included_headers(object_dirs)
    if headers is None:
        print("no dependency files (*.o.d) below " + " ".join(object_dirs))
        return 77
    inside = tuple(os.path.abspath(d) + os.sep for d in (source_dir, binary_dir))
    foreign = {h for h in headers if not h.startswith(inside)}
    candidates = asked_for(foreign)
    if candidates:
        read = preprocessed_files(compile_commands, object_dirs, candidates)
        if read is not None:
            foreign -= candidates - read
    package_of = owners(foreign)
    checked = {}
    for h in sorted(foreign):
        if TOOLCHAIN_PACKAGES.match(package_of.get(h, "")) or h.startswith("/usr/lib/gcc/"):
            continue
        root = next((r for r in INCLUDE_ROOTS if h.startswith(r)), None)
        checked[h] = h[len(root):] if root else h.lstrip("/")

    works = paragraphs(copyright_file)
    files_paragraphs = [p for p in works if "Files" in p]
    faults = []
    used = set()
    for path, relative in sorted(checked.items()):
        match = None
        for index, p in enumerate(files_paragraphs):
            if any(fnmatch.fnmatchcase(relative, pattern) for pattern in p["Files"].split()):
                match = index
        if match is None or files_paragraphs[match]["Files"] == "*":
            faults.append(f"{path} ({package_of.get(path, 'no package')}): no paragraph of its own")
            continue
        used.add(match)
        licence = files_paragraphs[match]["License"].split("\n")[0]
        stated = stated_licence(path)
        if stated and stated != licence:
            faults.append(f"{path}: states {stated}, the paragraph of {files_paragraphs[match]['Files'].split()[0]}"
                          f" says {licence}")
    for index, p in enumerate(files_paragraphs):
        patterns = p["Files"].split()
        if patterns == ["*"] or index in used or all(x.endswith(".a") for x in patterns):
            continue
        faults.append(f"paragraph Files: {patterns[0]}: no header of this package matches it")
    for fault in faults:
        print(f"{copyright_file}: {fault}")
    print(f"{len(checked)} headers of others checked against {copyright_file}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
