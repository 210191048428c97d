# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Turns the rolled sections' dimensions (data/catalogue/dimensions.csv) into
# the rows of the library's table, one C++ initialiser a section.
# Usage: cmake -DIN=dimensions.csv -DOUT=catalogue_table.inc -P CatalogueTable.cmake
#
# The CSV: the header "family,designation,h,b,tw,tf,r,r2", then one section a
# line, dimensions in mm as plain decimals (r2 empty where a series has no toe
# radius). The numbers are copied as written, so the compiler rounds each to
# the double the text names. Anything else stops the build with the line.
cmake_policy(SET CMP0007 NEW)  # keep the empty field of a missing r2
file(STRINGS "${IN}" lines ENCODING UTF-8)
list(POP_FRONT lines header)
string(REGEX REPLACE "\r$" "" header "${header}")
if(NOT header STREQUAL "family,designation,h,b,tw,tf,r,r2")
  message(FATAL_ERROR "${IN}:1: the header should be family,designation,h,b,tw,tf,r,r2, not ${header}")
endif()

set(series_IPE ipe)
set(series_HEA hea)
set(series_HEB heb)
set(series_HEM hem)
set(series_UPN upn)
set(series_L l)
set(number "^[0-9]+(\\.[0-9]+)?$")

get_filename_component(source_name "${IN}" NAME)
set(rows "// Written by cmake/CatalogueTable.cmake from ${source_name}; do not edit.\n")
set(line_number 1)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "," ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 8)
    message(FATAL_ERROR "${IN}:${line_number}: 8 fields expected, ${count} found")
  endif()
  list(GET fields 0 family)
  list(GET fields 1 designation)
  if(NOT DEFINED series_${family})
    message(FATAL_ERROR "${IN}:${line_number}: no series ${family}")
  endif()
  if(NOT designation MATCHES "^${family} [0-9.x]+$")
    message(FATAL_ERROR "${IN}:${line_number}: the designation ${designation} does not name its series ${family}")
  endif()
  set(values "")
  foreach(index RANGE 2 7)
    list(GET fields ${index} value)
    if(index EQUAL 7 AND value STREQUAL "")
      set(value 0)
    endif()
    if(NOT value MATCHES "${number}")
      message(FATAL_ERROR "${IN}:${line_number}: ${value} is not a dimension in mm")
    endif()
    string(APPEND values ", ${value}")
  endforeach()
  string(APPEND rows "{Series::${series_${family}}, \"${designation}\"${values}},\n")
endforeach()

# Written only when it changes, so that an unchanged table compiles nothing.
# The table then stays older than a changed input and is written again on
# each build, also by builds running at once (cpack's, in the tests): each
# writes a temporary file of its own.
string(RANDOM LENGTH 12 temporary)
file(WRITE "${OUT}.${temporary}.tmp" "${rows}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.${temporary}.tmp" "${OUT}"
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUT}.${temporary}.tmp")
