# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Warnings and floating-point rules shared by every target of the project.
add_library(korvan_options INTERFACE)
target_compile_options(korvan_options INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion
  # Results are part of the output: no fused multiply-add, no value-changing
  # optimisations.
  -ffp-contract=off -fno-fast-math)
if(KORVAN_WERROR)
  target_compile_options(korvan_options INTERFACE -Werror)
endif()
