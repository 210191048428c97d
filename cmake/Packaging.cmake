# How korvan is shipped: the linking of the program, what is installed where,
# and the Debian package built from it with `cpack -G DEB`.
include(GNUInstallDirs)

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
  set_target_properties(korvan korvan_dialogue korvan_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_options(korvan PRIVATE -static-pie)
endif()

# The manual page (built in doc/CMakeLists.txt).
install(FILES ${PROJECT_BINARY_DIR}/doc/korvan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KORVAN project")
set(CPACK_PACKAGE_CONTACT "KORVAN project <korvan@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interactive calculator for the cross-section properties of beams")
set(CPACK_PACKAGE_DESCRIPTION
    "KORVAN computes second moments of area, section moduli, torsion constants
and torsion section moduli from a few dimensions typed in millimetres:
circles and tubes, rectangles and box profiles, triangles and trapezoids,
L, U, T, I and cross profiles in bending, and thin-walled open profiles in
torsion. It runs in a text terminal, talks German, and is driven by single
keystrokes and typed numbers.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
