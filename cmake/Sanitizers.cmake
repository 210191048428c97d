# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

add_library(korvan_sanitizers INTERFACE)
if(KORVAN_SANITIZE)
  target_compile_options(korvan_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(korvan_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
