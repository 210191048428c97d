// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* The batch benchmark's tables: N rows of random, plausible dimensions for
 * one shape, on standard output.
 *
 *   gen SHAPE ROWS [SEED]
 *
 * A header line with the shape's dimension names in korvan's order, then one
 * section a line. Every value is a short decimal in millimetres with three
 * decimals ("123.456", at most seven significant digits, so that its text is
 * also the shortest text of its single-precision value unless it ends in
 * zeros). The rows keep each shape's geometry: a tube's d below D, a box's
 * 2 t below b and h, the crossbar height h below H, an I profile's web no
 * thicker than its flanges are wide, a cross's arms no higher than its web,
 * every wall thinner than it is long. The same SEED gives the same table, and a table of fewer rows
 * is the beginning of a longer one. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "shapes.h"

static uint64_t state;

/* splitmix64: small, fast and the same on every machine. */
static uint64_t next_random(void) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

/* A whole number of thousandths of a millimetre in [lo, hi]. */
static long between(long lo, long hi) {
  if (hi < lo) hi = lo;
  return lo + (long)(next_random() % (uint64_t)(hi - lo + 1));
}

/* Millimetres as thousandths. */
#define MM(x) ((long)((x) * 1000))

static long min_of(long a, long b) { return a < b ? a : b; }

/* One row of the shape, in thousandths, in the shape's dimension order. */
static void row(const char *shape, long *v) {
  if (strcmp(shape, "kreis") == 0) {
    v[0] = between(MM(1), MM(1000));
  } else if (strcmp(shape, "rohr") == 0) {
    v[0] = between(MM(10), MM(1000));
    v[1] = between(v[0] / 10, v[0] * 95 / 100);
  } else if (strcmp(shape, "rechteck") == 0 || strcmp(shape, "dreieck") == 0) {
    v[0] = between(MM(1), MM(1000));
    v[1] = between(MM(1), MM(1000));
  } else if (strcmp(shape, "kastenprofil") == 0) {
    v[0] = between(MM(20), MM(1000));
    v[1] = between(MM(20), MM(1000));
    v[2] = between(MM(0.5), min_of(v[0], v[1]) * 45 / 100);
  } else if (strcmp(shape, "trapez") == 0) {
    v[0] = between(MM(1), MM(1000));
    v[1] = between(MM(1), MM(1000));
    v[2] = between(MM(1), MM(1000));
    v[3] = between(MM(0.1), v[2]);
  } else if (strcmp(shape, "l-profil") == 0) {
    v[0] = between(MM(1), MM(200));
    v[1] = between(MM(10), MM(500));
    v[2] = between(MM(20), MM(1000));
    v[3] = between(MM(1), v[2] * 90 / 100);
  } else if (strcmp(shape, "u-profil") == 0) {
    v[0] = between(MM(1), MM(200));
    v[1] = between(MM(1), MM(200));
    v[2] = between(MM(10), MM(500));
    v[3] = between(MM(20), MM(1000));
    v[4] = between(MM(1), v[3] * 90 / 100);
  } else if (strcmp(shape, "t-profil") == 0) {
    v[0] = between(MM(1), MM(200));
    v[1] = between(MM(10), MM(500));
    v[2] = between(MM(10), MM(500));
    v[3] = between(MM(20), MM(1000));
    v[4] = between(MM(1), v[3] * 90 / 100);
  } else if (strcmp(shape, "i-profil") == 0) {
    v[0] = between(MM(50), MM(1000));
    v[1] = between(MM(1), MM(50));
    v[2] = between(v[1] * 2 > MM(20) ? v[1] * 2 : MM(20), MM(500));
    v[3] = between(MM(1), min_of(MM(50), v[0] / 2));
  } else if (strcmp(shape, "kreuz-profil") == 0) {
    v[0] = between(MM(20), MM(1000));
    v[1] = between(MM(1), v[0] / 4);
    v[2] = between(MM(1), v[0] / 2);
    v[3] = between(MM(1), MM(500));
  } else { /* the torsion walls */
    const int walls = bench_shapes[bench_shape_index(shape)].dims / 2;
    int w;
    for (w = 0; w < walls; ++w) {
      v[2 * w] = between(MM(10), MM(1000));
      v[2 * w + 1] = between(MM(0.5), v[2 * w] / 10);
    }
  }
}

/* "123.456" for 123456 thousandths; returns the end of the text. */
static char *put_thousandths(char *p, long v) {
  char digits[24];
  int n = 0;
  long whole = v / 1000;
  const long frac = v % 1000;
  do {
    digits[n++] = (char)('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (n > 0) *p++ = digits[--n];
  *p++ = '.';
  *p++ = (char)('0' + frac / 100);
  *p++ = (char)('0' + frac / 10 % 10);
  *p++ = (char)('0' + frac % 10);
  return p;
}

int main(int argc, char **argv) {
  int s, i;
  long rows, r;
  unsigned long long seed = 1;
  char *end;
  char line[256];
  long v[BENCH_MAX_DIMS];
  static char out_buffer[1 << 16];

  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: gen SHAPE ROWS [SEED]\n");
    return 1;
  }
  s = bench_shape_index(argv[1]);
  if (s < 0) {
    fprintf(stderr, "gen: unknown shape %s\n", argv[1]);
    return 1;
  }
  errno = 0;
  rows = strtol(argv[2], &end, 10);
  if (errno != 0 || *end != '\0' || rows < 0) {
    fprintf(stderr, "gen: ROWS is a whole number >= 0, not %s\n", argv[2]);
    return 1;
  }
  if (argc == 4) {
    seed = strtoull(argv[3], &end, 10);
    if (*end != '\0') {
      fprintf(stderr, "gen: SEED is a whole number, not %s\n", argv[3]);
      return 1;
    }
  }
  state = seed ^ ((unsigned long long)(s + 1) * 0xD1B54A32D192ED03ULL);
  setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

  for (i = 0; i < bench_shapes[s].dims; ++i) {
    if (i > 0) putchar(',');
    fputs(bench_shapes[s].dim[i], stdout);
  }
  putchar('\n');
  for (r = 0; r < rows; ++r) {
    char *p = line;
    row(bench_shapes[s].name, v);
    for (i = 0; i < bench_shapes[s].dims; ++i) {
      if (i > 0) *p++ = ',';
      p = put_thousandths(p, v[i]);
    }
    *p++ = '\n';
    fwrite(line, 1, (size_t)(p - line), stdout);
  }
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "gen: cannot write the table: %s\n", strerror(errno));
    return 1;
  }
  return 0;
}
