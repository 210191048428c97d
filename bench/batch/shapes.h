// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* The batch benchmark's view of korvan's shapes: names, dimension names and
 * result keys, in korvan's order. The reference writer checks this table
 * against the library's own table of shapes, so a renamed dimension or result
 * shows up as an error instead of a silently different benchmark. */
#ifndef KORVAN_BENCH_BATCH_SHAPES_H
#define KORVAN_BENCH_BATCH_SHAPES_H

#include <string.h>

enum { BENCH_MAX_DIMS = 6, BENCH_MAX_RESULTS = 6 };

struct bench_shape {
  const char *name;
  int dims;
  const char *dim[BENCH_MAX_DIMS];
  int results;
  const char *result[BENCH_MAX_RESULTS];
};

#define BENCH_TWO_WALLS 4, {"h1", "t1", "h2", "t2"}
#define BENCH_THREE_WALLS 6, {"h1", "t1", "h2", "t2", "h3", "t3"}
#define BENCH_TORSION_RESULTS 3, {"It", "tmax", "Wt"}
#define BENCH_COMPOSITE_RESULTS 3, {"IBy", "WB1y", "WB2y"}

static const struct bench_shape bench_shapes[] = {
    {"kreis", 1, {"d"}, 4, {"IBy", "WBy", "It", "Wt"}},
    {"rohr", 2, {"D", "d"}, 4, {"IBy", "WBy", "It", "Wt"}},
    {"rechteck", 2, {"b", "h"}, 6, {"IBy", "IBz", "WBy", "WBz", "It", "Wt"}},
    {"kastenprofil", 3, {"b", "h", "t"}, 6, {"Iy", "Iz", "Wy", "Wz", "It", "Wt"}},
    {"dreieck", 2, {"b", "h"}, 6, {"Iy", "Iz", "Wy", "Wz", "It", "Wt"}},
    {"trapez", 4, {"b1", "b2", "h", "e"}, 2, {"Iy", "Wy"}},
    {"l-profil", 4, {"B", "b", "H", "h"}, BENCH_COMPOSITE_RESULTS},
    {"u-profil", 5, {"B1", "B2", "b", "H", "h"}, BENCH_COMPOSITE_RESULTS},
    {"t-profil", 5, {"B", "b1", "b2", "H", "h"}, BENCH_COMPOSITE_RESULTS},
    {"i-profil", 4, {"h2", "t2", "h1", "t1"}, 4, {"IBy", "IBz", "WBy", "WBz"}},
    {"kreuz-profil", 4, {"H", "B", "h1", "b1"}, 4, {"IBy", "IBz", "WBy", "WBz"}},
    {"torsion-l", BENCH_TWO_WALLS, BENCH_TORSION_RESULTS},
    {"torsion-u", BENCH_THREE_WALLS, BENCH_TORSION_RESULTS},
    {"torsion-t", BENCH_TWO_WALLS, BENCH_TORSION_RESULTS},
    {"torsion-i", BENCH_THREE_WALLS, BENCH_TORSION_RESULTS},
    {"torsion-ipb", BENCH_THREE_WALLS, BENCH_TORSION_RESULTS},
    {"torsion-kreuz", BENCH_TWO_WALLS, BENCH_TORSION_RESULTS},
};

enum { BENCH_SHAPES = (int)(sizeof bench_shapes / sizeof bench_shapes[0]) };

/* The index of the shape with this name, or -1. */
static inline int bench_shape_index(const char *name) {
  int i;
  for (i = 0; i < BENCH_SHAPES; ++i) {
    if (strcmp(bench_shapes[i].name, name) == 0) return i;
  }
  return -1;
}

#endif
