# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Finds what the Python module needs: Debian's Python 3 with its headers
# (python3-dev) and pybind11 (python3-pybind11), the interpreter given
# explicitly so that no other python3 on PATH is taken. Sets
# korvan_python_found, and korvan_python_missing to what is not found.
set(KORVAN_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")
set(Python_EXECUTABLE ${KORVAN_PYTHON_EXECUTABLE})
set(PYBIND11_FINDPYTHON ON)
find_package(Python 3.9 QUIET COMPONENTS Interpreter Development.Module)
set(korvan_python_found FALSE)
if(NOT Python_FOUND)
  set(korvan_python_missing "Python 3 and its headers at ${KORVAN_PYTHON_EXECUTABLE} (python3-dev)")
else()
  find_package(pybind11 2.6 CONFIG QUIET)
  if(pybind11_FOUND)
    set(korvan_python_found TRUE)
  else()
    set(korvan_python_missing "pybind11 (python3-pybind11)")
  endif()
endif()
