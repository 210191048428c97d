# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# The installation directories: those of GNUInstallDirs, except that the
# library, its CMake package and korvan.pc go to the multiarch directory
# (lib/x86_64-linux-gnu) under every prefix where the system has one, as
# Debian's tools look for them there (GNUInstallDirs does so for /usr only).
# A directory given with -DCMAKE_INSTALL_LIBDIR is kept; a build directory
# configured before this rule, holding GNUInstallDirs' "lib", moves once.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{KORVAN_LIBDIR_CHOSEN})
  if(NOT DEFINED CMAKE_INSTALL_LIBDIR
     OR (DEFINED _GNUInstallDirs_LAST_CMAKE_INSTALL_PREFIX AND CMAKE_INSTALL_LIBDIR STREQUAL "lib"))
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (LIBDIR)" FORCE)
  endif()
  set(KORVAN_LIBDIR_CHOSEN ON CACHE INTERNAL "CMAKE_INSTALL_LIBDIR has had its default")
endif()
include(GNUInstallDirs)
