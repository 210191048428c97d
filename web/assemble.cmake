# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# korvan.html: the template with the module (WebAssembly inside) and the
# page's script in place of its two markers.
file(READ ${TEMPLATE} page)
file(READ ${MODULE} module)
file(READ ${SCRIPT} script)
string(REPLACE "/*KORVAN_MODULE*/" "${module}" page "${page}")
string(REPLACE "/*KORVAN_SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUT} "${page}")
