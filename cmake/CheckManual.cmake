# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Checks a manual page with groff's man macros and every warning enabled;
# any message fails.  Usage: cmake -DMANUAL=korvan.1 -P CheckManual.cmake
find_program(GROFF groff)
if(NOT GROFF)
  message(FATAL_ERROR "groff is missing (scripts/bootstrap installs groff-base)")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${MANUAL}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT output STREQUAL "" OR NOT messages STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${MANUAL}: status ${status}\n${output}${messages}")
endif()
message(STATUS "groff -man -ww -z ${MANUAL}: no warning")
