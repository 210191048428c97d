# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2027 The KORVAN developers

# Turns the rolled and hollow sections' dimensions (data/catalogue/dimensions.csv)
# into the rows of the library's table, one C++ initialiser a section.
# Usage: cmake -DIN=dimensions.csv -DOUT=catalogue_table.inc -P CatalogueTable.cmake
#
# The CSV: the header "family,designation,h,b,tw,tf,r,r2,t,ro,ri,D", then one
# section a line, dimensions in mm as plain decimals, an empty field where a
# series has no such dimension. Rolled sections give h b tw tf r (r2 for a toe
# radius); hollow sections their wall t, outer and inner corner radii ro ri
# (SHS, RHS: h b; CHS: the diameter D). A hollow section's row becomes
# h, b (CHS: D both), tw = tf = t, r = ri, r2 = ro, as the library keeps it.
# The numbers are copied as written, so the compiler rounds each to the
# double the text names. Anything else stops the build with the line.
cmake_policy(SET CMP0007 NEW)  # keep the empty fields
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
file(STRINGS "${IN}" lines ENCODING UTF-8)
list(POP_FRONT lines header)
string(REGEX REPLACE "\r$" "" header "${header}")
set(expected_header "family,designation,h,b,tw,tf,r,r2,t,ro,ri,D")
if(NOT header STREQUAL expected_header)
  message(FATAL_ERROR "${IN}:1: the header should be ${expected_header}, not ${header}")
endif()

# Each family: its series, the designation's prefix and suffix, and its kind.
foreach(entry IN ITEMS "IPE;ipe;IPE;;rolled" "HEA;hea;HEA;;rolled" "HEB;heb;HEB;;rolled" "HEM;hem;HEM;;rolled"
                       "UPN;upn;UPN;;rolled" "L;l;L;;rolled" "IPN;ipn;IPN;;rolled" "UPE;upe;UPE;;rolled"
                       "HEAA;heaa;HEAA;;rolled" "LU;lu;L;;rolled"
                       "CHS-HF;chs_hf;CHS; HF;circular" "CHS-CF;chs_cf;CHS; CF;circular"
                       "SHS-HF;shs_hf;SHS; HF;box" "SHS-CF;shs_cf;SHS; CF;box"
                       "RHS-HF;rhs_hf;RHS; HF;box" "RHS-CF;rhs_cf;RHS; CF;box")
  list(GET entry 0 family)
  list(GET entry 1 series_${family})
  list(GET entry 2 prefix_${family})
  list(GET entry 3 suffix_${family})
  list(GET entry 4 kind_${family})
endforeach()
set(number "^[0-9]+(\\.[0-9]+)?$")

get_filename_component(source_name "${IN}" NAME)
set(rows "// Written by cmake/CatalogueTable.cmake from ${source_name}; do not edit.\n")
set(line_number 1)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "," ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 12)
    message(FATAL_ERROR "${IN}:${line_number}: 12 fields expected, ${count} found")
  endif()
  list(GET fields 0 family)
  list(GET fields 1 designation)
  if(NOT DEFINED series_${family})
    message(FATAL_ERROR "${IN}:${line_number}: no series ${family}")
  endif()
  if(NOT designation MATCHES "^${prefix_${family}} [0-9.x]+${suffix_${family}}$")
    message(FATAL_ERROR "${IN}:${line_number}: the designation ${designation} does not name its series ${family}")
  endif()
  # The fields by name; each used one must be a dimension, each unused empty.
  set(names h b tw tf r r2 t ro ri D)
  set(index 2)
  foreach(name IN LISTS names)
    list(GET fields ${index} field_${name})
    math(EXPR index "${index} + 1")
  endforeach()
  if(kind_${family} STREQUAL "rolled")
    set(used h b tw tf r)
    set(optional r2)
    set(order h b tw tf r r2)
  elseif(kind_${family} STREQUAL "box")
    set(used h b t ro ri)
    set(optional "")
    set(order h b t t ri ro)
  else()
    set(used D t)
    set(optional "")
    set(order D D t t ri ro)
    set(field_ro 0)
    set(field_ri 0)
  endif()
  foreach(name IN LISTS names)
    if(name IN_LIST used)
      if(NOT field_${name} MATCHES "${number}")
        message(FATAL_ERROR "${IN}:${line_number}: ${name} ${field_${name}} is not a dimension in mm")
      endif()
    elseif(name IN_LIST optional)
      if(field_${name} STREQUAL "")
        set(field_${name} 0)
      elseif(NOT field_${name} MATCHES "${number}")
        message(FATAL_ERROR "${IN}:${line_number}: ${name} ${field_${name}} is not a dimension in mm")
      endif()
    elseif(NOT field_${name} STREQUAL "" AND NOT (name MATCHES "^r[oi]$" AND kind_${family} STREQUAL "circular"))
      message(FATAL_ERROR "${IN}:${line_number}: ${family} has no ${name}, the field should be empty")
    endif()
  endforeach()
  set(values "")
  foreach(name IN LISTS order)
    string(APPEND values ", ${field_${name}}")
  endforeach()
  string(APPEND rows "{Series::${series_${family}}, \"${designation}\"${values}},\n")
endforeach()

# Written only when it changes, so that an unchanged table compiles nothing.
# The table then stays older than a changed input and is written again on
# each build, also by builds running at once (cpack's, in the tests): each
# writes a temporary file of its own.
string(RANDOM LENGTH 12 temporary)
file(WRITE "${OUT}.${temporary}.tmp" "${rows}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.${temporary}.tmp" "${OUT}"
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUT}.${temporary}.tmp")
