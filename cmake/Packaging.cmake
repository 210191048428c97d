# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# How korvan is shipped: the linking of the program, what is installed where,
# and the two Debian packages built from it with `cpack -G DEB`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A statically linked korvan starts faster and needs less memory: the dynamic
# loader has no libstdc++, libm and libgcc_s to map and relocate (in the
# benchmark of bench/run the resident set falls from about 2.9 MiB to below
# 1 MiB, and the start-up by about a millisecond). Release builds link
# statically by default; builds with sanitizers cannot, and the test builds
# stay dynamic so that valgrind can watch every allocation.
if(KORVAN_STATIC)
  if(KORVAN_SANITIZE)
    message(FATAL_ERROR "KORVAN_STATIC and KORVAN_SANITIZE cannot be combined")
  endif()
  target_link_options(korvan PRIVATE -static-pie)
  # The program's text is mapped from its file, and the kernel maps up to
  # 64 KiB around each page a run touches: code that a run never calls (most
  # of the mesher and the solver in a dialogue or a table) costs resident
  # memory wherever it lies between code that runs. Each function and datum
  # in its own section lets the linker drop what nothing references and keeps
  # what start-up, the dialogue and a table use closer together (bench/memory-run
  # measures it).
  foreach(target korvan korvan_dialogue korvan_cli korvan_drawing korvan_library korvan_torsion)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endforeach()
  target_link_options(korvan PRIVATE -Wl,--gc-sections)
  # Most of it is the order: the functions that start-up, the dialogue and a
  # table of each shape run (of korvan, the C++ library, libm and libc, the
  # list of cmake/korvan-text-order.txt, written by bench/text-order) go
  # first and together, a few 64 KiB windows instead of one or two for each
  # part of the program they call into. lld takes such a list; without it
  # korvan is linked in the link order, correct but with about 0.7 MiB more
  # resident in a dialogue. Names the list no longer matches are left where
  # they fall, so a stale list costs memory, never correctness.
  find_program(KORVAN_LLD NAMES ld.lld)
  if(KORVAN_LLD)
    set(korvan_text_order ${PROJECT_SOURCE_DIR}/cmake/korvan-text-order.txt)
    target_link_options(korvan PRIVATE -fuse-ld=lld -Wl,--symbol-ordering-file=${korvan_text_order}
                        -Wl,--no-warn-symbol-ordering)
    set_property(TARGET korvan APPEND PROPERTY LINK_DEPENDS ${korvan_text_order})
  else()
    message(STATUS "No ld.lld: the static korvan is linked without its text order (more resident memory)")
  endif()
endif()

# ---------------------------------------------------------------------------
# The components: every install() names one of them, and each becomes one
# Debian package.
#   korvan         the program and what belongs to it: bin/korvan, its manual
#                  page, shell completion, the package's copyright and
#                  changelog
#   libkorvan-dev  the library for C++ programs: include/korvan/*.hpp,
#                  libkorvan.a, the drawing's include/korvan/drawing/*.hpp
#                  and libkorvan-drawing.a, the CMake package and korvan.pc
#   python3-korvan the Python module (with KORVAN_PYTHON): korvan.cpython-*.so
#                  and its type stub korvan.pyi in Debian's dist-packages
# (The program's install() is in src/CMakeLists.txt, the library's in
# src/library/CMakeLists.txt, the drawing's in src/drawing/CMakeLists.txt,
# the module's in python/CMakeLists.txt.)
set(korvan_packages korvan libkorvan-dev)
if(KORVAN_PYTHON)
  list(APPEND korvan_packages python3-korvan)
endif()
set(KORVAN_CONTACT "KORVAN project <korvan@example.invalid>")

# The manual page (built and compressed in doc/CMakeLists.txt).
install(FILES ${PROJECT_BINARY_DIR}/doc/korvan.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT korvan)

# The CMake package: korvan-config.cmake, its version file and the exported
# targets korvan::korvan and korvan::drawing. Any 1.x from 1.2 on satisfies a
# request for 1.2.
set(korvan_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/korvan)
install(EXPORT korvan-targets NAMESPACE korvan:: FILE korvan-targets.cmake
  DESTINATION ${korvan_cmake_dir} COMPONENT libkorvan-dev)
configure_package_config_file(cmake/korvan-config.cmake.in
  ${PROJECT_BINARY_DIR}/korvan-config.cmake INSTALL_DESTINATION ${korvan_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/korvan-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/korvan-config.cmake ${PROJECT_BINARY_DIR}/korvan-config-version.cmake
  DESTINATION ${korvan_cmake_dir} COMPONENT libkorvan-dev)

# The pkg-config file korvan.pc. Its prefix is the one of the installation
# (cmake --install --prefix, or /usr in the package), so it is written when
# installing. Cflags carry the include directory alone: the headers need
# C++20 (the Description says so), and a -std in Cflags would override the
# consumer's own choice of a later standard.
set(KORVAN_PC_PREFIX "@KORVAN_INSTALL_PREFIX@")
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(KORVAN_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(KORVAN_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(cmake/korvan.pc.in ${PROJECT_BINARY_DIR}/korvan.pc.in @ONLY)
install(CODE "
  set(korvan_pc_template \"${PROJECT_BINARY_DIR}/korvan.pc.in\")
  set(korvan_pc_destination \"${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  set(korvan_pc_stage_parent \"${PROJECT_BINARY_DIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallPkgConfig.cmake\")"
  COMPONENT libkorvan-dev)

# What Debian's policy asks of every package: the copyright file and the
# changelog (korvan is a native package: changelog.gz) in its documentation
# directory.
configure_file(cmake/debian-changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -f -k ${PROJECT_BINARY_DIR}/debian/changelog
  COMMAND_ERROR_IS_FATAL ANY)
# The copyright file (machine-readable, DEP-5) of each package: KORVAN's own
# paragraph (GPL-3+), then one of cmake/copyright/ for each work of others
# whose code the package holds, then the licence paragraphs they name, each
# once (cmake/copyright/licence-NAME, blanks in NAME as _). The torsion
# solver compiles CGAL, Eigen and the Boost headers CGAL includes into
# libkorvan.a and so into korvan and the module; the module adds pybind11;
# the static korvan of a Release build holds the C library and GCC's
# runtime. (The compiler's dependency files, *.o.d in the build tree, list
# the headers each object includes; the SPDX lines of CGAL's say which are
# GPL and which LGPL.)
set(korvan_copyright_works_korvan cgal eigen boost)
if(KORVAN_STATIC)
  list(APPEND korvan_copyright_works_korvan runtime)
endif()
set(korvan_copyright_works_libkorvan-dev cgal eigen boost)
set(korvan_copyright_works_python3-korvan cgal eigen boost pybind11)
configure_file(cmake/debian-copyright.in ${PROJECT_BINARY_DIR}/debian/copyright.head @ONLY)
file(GLOB korvan_copyright_parts ${PROJECT_SOURCE_DIR}/cmake/copyright/*)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${korvan_copyright_parts})
foreach(package IN LISTS korvan_packages)
  file(READ ${PROJECT_BINARY_DIR}/debian/copyright.head copyright)
  set(licences "GPL-3+")
  foreach(work IN LISTS korvan_copyright_works_${package})
    file(READ ${PROJECT_SOURCE_DIR}/cmake/copyright/${work} paragraphs)
    string(APPEND copyright "\n${paragraphs}")
    string(REGEX MATCHALL "License: [^\n]+" named "${paragraphs}")
    foreach(licence IN LISTS named)
      string(REGEX REPLACE "^License: " "" licence "${licence}")
      list(APPEND licences "${licence}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES licences)
  foreach(licence IN LISTS licences)
    string(REPLACE " " "_" name "${licence}")
    file(READ ${PROJECT_SOURCE_DIR}/cmake/copyright/licence-${name} paragraph)
    string(APPEND copyright "\n${paragraph}")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/debian/${package}/copyright "${copyright}")
  install(FILES ${PROJECT_BINARY_DIR}/debian/${package}/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${package})
endforeach()
# The statically linked korvan is on purpose (see above): lintian is told so.
if(KORVAN_STATIC)
  install(FILES cmake/korvan.lintian-overrides RENAME korvan
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT korvan)
endif()

# The targets whose code each package holds, for the test that holds the
# copyright files to the headers compiled in (tests/CMakeLists.txt).
set(korvan_package_target_korvan korvan)
set(korvan_package_target_libkorvan-dev korvan_library korvan_drawing)
set(korvan_package_target_python3-korvan korvan_python)

# The object directories (CMakeFiles/<target>.dir) of this project's targets
# that go into the targets given: they, the libraries they link and the
# object libraries in their sources, followed to the end.
function(korvan_object_dirs out)
  set(todo ${ARGN})
  set(seen "")
  set(dirs "")
  while(todo)
    list(POP_FRONT todo target)
    if(NOT TARGET "${target}")
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(target IN_LIST seen OR imported OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(binary_dir ${target} BINARY_DIR)
    list(APPEND dirs ${binary_dir}/CMakeFiles/${target}.dir)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(sources ${target} SOURCES)
    foreach(item IN LISTS libraries sources)
      if(item MATCHES "^\\$<(TARGET_OBJECTS|BUILD_INTERFACE):([^<>]+)>$")
        list(APPEND todo ${CMAKE_MATCH_2})
      elseif(NOT item MATCHES "[$<>]")
        list(APPEND todo ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Stripped installations (the packages, `cmake --install --strip`): the
# libraries lose their debugging information as Debian wants of a static
# library, and all lose the compiler's .comment and .note sections, which
# plain strip keeps.
set(korvan_stripped
    "korvan|${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:korvan>|"
    "libkorvan-dev|${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:korvan_library>|--strip-debug"
    "libkorvan-dev|${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:korvan_drawing>|--strip-debug")
if(KORVAN_PYTHON)
  # A shared object loses its symbol table too (--strip-unneeded, as
  # Debian strips them), keeping what the dynamic loader needs.
  list(APPEND korvan_stripped
    "python3-korvan|${KORVAN_PYTHON_INSTALL_DIR}/$<TARGET_FILE_NAME:korvan_python>|--strip-unneeded")
endif()
foreach(stripped IN LISTS korvan_stripped)
  string(REPLACE "|" ";" stripped "${stripped}")
  list(GET stripped 0 component)
  list(GET stripped 1 file)
  list(GET stripped 2 option)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" ${option} --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endforeach()

# ---------------------------------------------------------------------------
# The Debian packages korvan_<version>_<arch>.deb,
# libkorvan-dev_<version>_<arch>.deb and python3-korvan_<version>_<arch>.deb,
# one per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KORVAN project")
set(CPACK_PACKAGE_CONTACT "${KORVAN_CONTACT}")
set(CPACK_COMPONENTS_ALL ${korvan_packages})
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Installed with DESTDIR, so that the install prefix is /usr while the
# package is staged (korvan.pc names it).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVAN_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# The first line of each description is the package's summary.
set(CPACK_DEBIAN_KORVAN_PACKAGE_NAME korvan)
set(CPACK_DEBIAN_KORVAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_KORVAN_DESCRIPTION
    "interactive calculator for the cross-section properties of beams
KORVAN computes second moments of area, section moduli, torsion constants
and torsion section moduli from a few dimensions typed in millimetres:
circles and tubes, rectangles and box profiles, triangles and trapezoids,
L, U, T, I and cross profiles in bending, and thin-walled open profiles in
torsion. It runs in a text terminal, talks German, and is driven by single
keystrokes and typed numbers; with arguments it computes one section, or a
whole table in batch, as text, CSV or JSON, and draws a section as SVG.")
set(CPACK_DEBIAN_LIBKORVAN-DEV_PACKAGE_NAME libkorvan-dev)
set(CPACK_DEBIAN_LIBKORVAN-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBKORVAN-DEV_DESCRIPTION
    "cross-section properties of beams, C++ library (development files)
The section calculations of KORVAN for C++20 programs: second moments of
area, section moduli, torsion constants and torsion section moduli of 17
shapes, as one typed function per shape and as a table of the shapes with
their dimensions and results, to be looked up by name. The values are those
the korvan program shows, bit for bit.
.
This package holds the headers, the static library libkorvan.a, the
drawing of a section as an SVG sheet (libkorvan-drawing.a), the CMake
package (find_package(korvan)) and the pkg-config file korvan.pc.")
if(KORVAN_PYTHON)
  math(EXPR korvan_python_next_minor "${Python_VERSION_MINOR} + 1")
  # The module is built for one Python version, and NumPy is needed at run
  # time only (the module uses no NumPy headers); the C and C++ libraries
  # come from dpkg-shlibdeps.
  set(CPACK_DEBIAN_PYTHON3-KORVAN_PACKAGE_NAME python3-korvan)
  set(CPACK_DEBIAN_PYTHON3-KORVAN_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON3-KORVAN_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), python3 (<< ${Python_VERSION_MAJOR}.${korvan_python_next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON3-KORVAN_DESCRIPTION
      "cross-section properties of beams, Python 3 module
The section calculations of KORVAN for Python programs and notebooks: import
korvan, then compute the results and properties of 17 shapes by name from
dimensions given as numbers or as NumPy arrays (computed in C++, the same
single-precision values as the korvan program, bit for bit), rolled sections
by designation, polygons, and the sizing of a dimension. In a notebook a
section shows its SVG drawing.")
endif()
include(CPack)
