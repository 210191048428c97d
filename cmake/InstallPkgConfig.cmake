# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Part of `cmake --install` (see cmake/Packaging.cmake): writes korvan.pc
# with the prefix of this installation and installs it. The file is staged
# under a name of its own, so that installations into different prefixes
# can run at the same time.
string(RANDOM LENGTH 16 korvan_pc_stage)
set(korvan_pc_stage "${korvan_pc_stage_parent}/korvan-pc-${korvan_pc_stage}")
set(KORVAN_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${korvan_pc_template}" "${korvan_pc_stage}/korvan.pc" @ONLY)
if(IS_ABSOLUTE "${korvan_pc_destination}")
  set(korvan_pc_destination_full "${korvan_pc_destination}")
else()
  set(korvan_pc_destination_full "${CMAKE_INSTALL_PREFIX}/${korvan_pc_destination}")
endif()
file(INSTALL DESTINATION "${korvan_pc_destination_full}" TYPE FILE FILES "${korvan_pc_stage}/korvan.pc")
file(REMOVE_RECURSE "${korvan_pc_stage}")
