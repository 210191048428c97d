// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The standard streams without their start-up cost. libstdc++'s <iostream>
// (before GCC 13) gives every file that includes it a static
// std::ios_base::Init, whose constructor builds the eight standard streams
// and the classic locale with all its facets as the program starts: in the
// static korvan that touches several hundred KiB of program text that a
// dialogue or a table never uses. CGAL's headers include <iostream> for their
// messages, so the mesher's file includes this header first: it declares the
// streams as <iostream> does, without the static object, and the mesher
// builds them (open_standard_streams) before it first runs.
#pragma once

#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
// <iostream>'s own include guard: its later inclusions add nothing.
#define _GLIBCXX_IOSTREAM 1  // NOLINT(bugprone-reserved-identifier)
namespace std {              // NOLINT(cert-dcl58-cpp): the declarations of <iostream>, word for word
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
extern wistream wcin;
extern wostream wcout;
extern wostream wcerr;
extern wostream wclog;
}  // namespace std
#endif

namespace korvan::torsion {

// Builds the standard streams once, on the first call (what <iostream>'s
// static object would have done at start), so that CGAL's messages can be
// written from then on. Every entry into CGAL calls it first.
inline void open_standard_streams() {
  static const std::ios_base::Init streams;
  (void)streams;
}

}  // namespace korvan::torsion
