// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* Compares two batch outputs of the benchmark field by field.
 *
 *   compare A B
 *
 * The header lines must be equal. Each field of each row must be the same
 * text, or two numbers whose texts read back to the same single-precision
 * value (so "49582440" and "4.958244e+07" agree, and "1.17330371e+10" from
 * "%.9g" agrees with the shortest text "11733037000"). Prints the first
 * difference and exits 1; exits 0 when the outputs agree. */
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MAX_LINE = 1 << 16 };

static void chomp(char *line) {
  size_t n = strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
}

/* The next field of *p, cut off in place; NULL after the last one. */
static char *next_field(char **p) {
  char *field = *p, *comma;
  if (field == NULL) return NULL;
  comma = strchr(field, ',');
  if (comma != NULL) {
    *comma = '\0';
    *p = comma + 1;
  } else {
    *p = NULL;
  }
  return field;
}

/* Whether the texts are the same number in single precision. */
static int same_float(const char *a, const char *b) {
  char *end_a, *end_b;
  float x, y;
  if (*a == '\0' || *b == '\0') return 0;
  x = strtof(a, &end_a);
  y = strtof(b, &end_b);
  if (*end_a != '\0' || *end_b != '\0') return 0;
  if (isnan(x) && isnan(y)) return 1;
  return memcmp(&x, &y, sizeof x) == 0;
}

int main(int argc, char **argv) {
  static char line_a[MAX_LINE], line_b[MAX_LINE], keep_a[MAX_LINE], keep_b[MAX_LINE];
  FILE *a, *b;
  unsigned long line = 0;
  if (argc != 3) {
    fprintf(stderr, "usage: compare A B\n");
    return 2;
  }
  a = fopen(argv[1], "r");
  b = fopen(argv[2], "r");
  if (a == NULL || b == NULL) {
    fprintf(stderr, "compare: cannot open %s: %s\n", a == NULL ? argv[1] : argv[2], strerror(errno));
    return 2;
  }
  for (;;) {
    const int got_a = fgets(line_a, sizeof line_a, a) != NULL;
    const int got_b = fgets(line_b, sizeof line_b, b) != NULL;
    char *p, *q, *fa, *fb;
    int column = 0;
    ++line;
    if (!got_a || !got_b) {
      if (got_a == got_b) break;
      printf("compare: line %lu: %s ends first\n", line, got_a ? argv[2] : argv[1]);
      return 1;
    }
    chomp(line_a);
    chomp(line_b);
    if (line == 1) {
      if (strcmp(line_a, line_b) != 0) {
        printf("compare: the headers differ:\n  %s\n  %s\n", line_a, line_b);
        return 1;
      }
      continue;
    }
    memcpy(keep_a, line_a, sizeof keep_a);
    memcpy(keep_b, line_b, sizeof keep_b);
    p = line_a;
    q = line_b;
    for (;;) {
      fa = next_field(&p);
      fb = next_field(&q);
      ++column;
      if (fa == NULL || fb == NULL) {
        if (fa == fb) break;
        printf("compare: line %lu: the number of fields differs:\n  %s\n  %s\n", line, keep_a, keep_b);
        return 1;
      }
      if (strcmp(fa, fb) != 0 && !same_float(fa, fb)) {
        printf("compare: line %lu, field %d: %s against %s\n  %s\n  %s\n", line, column, fa, fb,
               keep_a, keep_b);
        return 1;
      }
    }
  }
  if (ferror(a) || ferror(b)) {
    fprintf(stderr, "compare: cannot read\n");
    return 2;
  }
  return 0;
}
