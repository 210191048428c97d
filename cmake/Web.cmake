# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# The WebAssembly build (emcmake cmake): the library and the page alone.
# scripts/web runs it with Debian's emscripten.
#
# The host's headers of the mesher (CGAL, with the Boost headers it needs)
# and of Eigen are used directly: CGAL's CMake target would put the host's
# whole /usr/include first (-isystem), ahead of emscripten's C library.
# Symbolic links in the build tree give just those directories.
set(korvan_web_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${korvan_web_host_include})
foreach(dir CGAL boost)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the web build needs /usr/include/${dir} (libcgal-dev)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${korvan_web_host_include}/${dir} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/eigen3/Eigen)
  message(FATAL_ERROR "the web build needs /usr/include/eigen3 (libeigen3-dev)")
endif()
add_library(CGAL::CGAL INTERFACE IMPORTED)
# WebAssembly has one rounding mode: CGAL's interval arithmetic must not try
# to change it.
set_target_properties(CGAL::CGAL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${korvan_web_host_include}
  INTERFACE_COMPILE_DEFINITIONS "BOOST_ALL_NO_LIB;CGAL_DISABLE_GMP=1;CGAL_ALWAYS_ROUND_TO_NEAREST")
add_library(Eigen3::Eigen INTERFACE IMPORTED)
set_target_properties(Eigen3::Eigen PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/eigen3)

# Exceptions are part of the library's contract (std::invalid_argument):
# WebAssembly's own, in every object and at the link.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_subdirectory(src/library)
add_subdirectory(src/drawing)
add_subdirectory(web)
