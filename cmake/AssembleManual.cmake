# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Puts the generated tables of shapes into the manual page.
# Usage: cmake -DIN=korvan.1.configured -DTABLES=shape_tables.roff -DOUT=korvan.1 -P AssembleManual.cmake
file(READ ${IN} page)
file(READ ${TABLES} tables)
string(FIND "${page}" ".\\\" (shape tables)\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN}: no line '.\\\" (shape tables)'")
endif()
string(REPLACE ".\\\" (shape tables)\n" "${tables}" page "${page}")
file(WRITE ${OUT}.tmp "${page}")
file(RENAME ${OUT}.tmp ${OUT})
