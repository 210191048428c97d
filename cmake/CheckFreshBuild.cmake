# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# A fresh build as a first user meets it, on a machine where nlohmann-json is
# not found: the configure succeeds and names in one line the test program it
# leaves out, a Release build of korvan (what scripts/run builds) prints no
# warning, and with KORVAN_REQUIRE_TEST_DEPENDENCIES the configure fails and
# names what is missing. Any other outcome fails.
#   cmake -DSOURCE=DIR -DWORK=DIR -DCXX=COMPILER -DCC=COMPILER -P CheckFreshBuild.cmake
# WORK is emptied first and removed at the end.

file(REMOVE_RECURSE ${WORK})
set(without_json -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC})
set(missing "korvan_cli_tests: no nlohmann-json (nlohmann-json3-dev)")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/plain -DCMAKE_BUILD_TYPE=Release ${without_json}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the configure without nlohmann-json failed (status ${status}):\n${output}${errors}")
endif()
# The one line may name more (the Python tests, where pybind11 is missing).
string(FIND "${output}" "-- Tests not built: " at)
set(line "")
if(NOT at EQUAL -1)
  string(SUBSTRING "${output}" ${at} -1 line)
  string(FIND "${line}" "\n" end)
  string(SUBSTRING "${line}" 0 ${end} line)
  string(FIND "${line}" "${missing}" at)
endif()
if(at EQUAL -1)
  message(FATAL_ERROR "the configure without nlohmann-json does not say what it leaves out:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/plain --target korvan --parallel 4
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "korvan does not build without nlohmann-json (status ${status}):\n${output}${errors}")
endif()
if("${output}${errors}" MATCHES "warning:")
  message(FATAL_ERROR "the Release build of korvan is not quiet:\n${output}${errors}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/required -DKORVAN_REQUIRE_TEST_DEPENDENCIES=ON
  ${without_json} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
string(FIND "${errors}" "${missing}" at)
if(status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "with KORVAN_REQUIRE_TEST_DEPENDENCIES the configure without nlohmann-json "
          "does not fail naming it (status ${status}):\n${output}${errors}")
endif()

file(REMOVE_RECURSE ${WORK})
message(STATUS "a fresh build without nlohmann-json: korvan built quietly, the missing tests named")
