// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* The batch benchmark's baseline: a minimal C program that does what
 * `korvan SHAPE --batch` does for a plain table, for comparison.
 *
 *   baseline SHAPE [FILE]
 *
 * It reads the table (FILE, or standard input) line by line, splits each line
 * at commas, reads the dimension columns with strtod, evaluates korvan's
 * formulas for the shape and writes the input's columns, the results with
 * "%.9g" (enough digits to read back the same single-precision value) and an
 * error column. It knows no quotes, no other delimiter and no decimal comma;
 * it checks that every dimension is a number greater than 0 and the shape's
 * own geometry (a tube's d below D, a box's 2 t below b and h, the crossbar
 * height h below H, an I profile's web no thicker than its flanges are wide,
 * a cross's arms no higher than its web, every wall thinner than it is
 * long).
 *
 * The formulas are those of korvan's library, step for step: dimensions in
 * single precision, each formula evaluated in double precision from them,
 * each stored value rounded once to single precision; the rectangle's
 * torsion series summed until a term no longer changes the sum. Built with
 * -ffp-contract=off like korvan, so no multiply-add changes a bit. */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "shapes.h"

/* ------------------------------------------------------------------------ */
/* The formulas. */

static float single(double x) { return (float)x; }
static double pow2(double x) { return x * x; }
static double pow3(double x) { return x * pow2(x); }
static double pow4(double x) { return pow2(x) * pow2(x); }
static double fifth_power(double k) { return pow4(k) * k; }

static const double PI = 3.14159265358979323846;
#define PI_POW2 (PI * PI)
#define PI_POW5 ((PI * PI) * (PI * PI) * PI)

/* The rectangle's torsion series: tanh is 1 in double precision from 22 on;
 * from there the terms are 1/k^5, taken from a table for the first k. */
enum { RECIPROCALS = 1024 };
static double reciprocal_fifth_powers[RECIPROCALS];

static void init_series(void) {
  int i;
  for (i = 0; i < RECIPROCALS; ++i) {
    reciprocal_fifth_powers[i] = 1.0 / fifth_power((double)(2 * i + 1));
  }
}

static double shape_ratio(float n) {
  double r = n < 0 ? -(double)n : (double)n;
  if (r < 1.0) r = 1.0 / r;
  return r;
}

static double tanh_series(double r) {
  double sum = 0;
  long k = 1;
  for (;; k += 2) {
    const double x = (double)k * PI * r / 2.0;
    double next;
    if (!(x < 22.0)) break;
    next = sum + tanh(x) / fifth_power((double)k);
    if (next == sum) return sum;
    sum = next;
  }
  for (;; k += 2) {
    const long i = k / 2;
    const double term = i < RECIPROCALS ? reciprocal_fifth_powers[i] : 1.0 / fifth_power((double)k);
    const double next = sum + term;
    if (next == sum) return sum;
    sum = next;
  }
}

static double rectangle_alpha(float n) {
  double r;
  if (isnan(n)) return n;
  r = shape_ratio(n);
  return (1.0 / 3.0) * (1.0 - 192.0 / (PI_POW5 * r) * tanh_series(r));
}

static double rectangle_beta(float n, float alpha) {
  double r, sum = 0;
  long k;
  if (isnan(n)) return n;
  r = shape_ratio(n);
  for (k = 1;; k += 2) {
    const double kk = (double)k;
    const double next = sum + 1.0 / (pow2(kk) * cosh(kk * PI * r / 2.0));
    if (next == sum) break;
    sum = next;
  }
  return alpha / (1.0 - 8.0 / PI_POW2 * sum);
}

static void circle(const float *v, float *out) {
  const double d = v[0];
  out[0] = single(pow4(d) * 3.14F * 0.015625);
  out[1] = single(out[0] / (d * 0.5F));
  out[2] = single(out[0] * (double)2.0F);
  out[3] = single(out[1] * (double)2.0F);
}

static void tube(const float *v, float *out) {
  const float R = single(v[0] * (double)0.5F);
  const float r = single(v[1] * (double)0.5F);
  out[0] = single((pow4(R) - pow4(r)) * 3.14F * 0.25);
  out[1] = single(out[0] / (double)R);
  out[2] = single(out[0] * (double)2.0F);
  out[3] = single(out[1] * (double)2.0F);
}

static void rectangle(const float *v, float *out) {
  const double b = v[0], h = v[1];
  int h_longer;
  double L, s, ratio;
  float n, alpha, beta;
  out[0] = single(pow3(h) * b / 12.0);
  out[1] = single(pow3(b) * h / 12.0);
  out[2] = single(out[0] / (h * 0.5F));
  out[3] = single(out[1] / (b * 0.5F));
  h_longer = fabs(h) > fabs(b) || (fabs(h) == fabs(b) && h >= b);
  L = h_longer ? h : b;
  s = h_longer ? b : h;
  ratio = L / s;
  if (!isnan(ratio)) ratio = fabs(ratio);
  n = single(ratio);
  alpha = single(rectangle_alpha(n));
  out[4] = single(pow3(s) * (alpha * L));
  beta = single(rectangle_beta(n, alpha));
  out[5] = single(pow2(s) * (beta * L));
}

static void box(const float *v, float *out) {
  const double b = v[0], h = v[1], t = v[2];
  const double two_t = t * 2.0F;
  const double inner_h = h - two_t, inner_b = b - two_t;
  double opening = pow3(inner_h) * inner_b / 12.0;
  out[0] = single(pow3(h) * b / 12.0 - opening);
  opening = pow3(inner_b) * inner_h / 12.0;
  out[1] = single(pow3(b) * h / 12.0 - opening);
  out[2] = single(out[0] / (h * 0.5F));
  out[3] = single(out[1] / (b * 0.5F));
  out[4] = single(pow2(h - t) * pow2(b - t) * t * 4.0 / ((b + h) * 2.0F));
  out[5] = single((b - t) * 2.0F * (h - t) * t);
}

static void triangle(const float *v, float *out) {
  const double b = v[0], h = v[1];
  out[0] = single(pow3(h) * b / 36.0);
  out[1] = single(pow3(b) * h / 48.0);
  out[2] = single(pow2(h) * b / 24.0);
  out[3] = single(pow2(b) * h / 24.0);
  out[4] = single(pow4(b) / 46.19);
  out[5] = single(pow3(b) / 20.0);
}

static void trapezoid(const float *v, float *out) {
  const double b1 = v[0], b2 = v[1], h = v[2];
  const double b_max = b1 < b2 ? b2 : b1;
  const double b_min = b2 < b1 ? b2 : b1;
  double width_term = b1 * b2 * 4.0F;
  width_term = pow2(b1) + width_term;
  width_term = pow2(b2) + width_term;
  out[0] = single(pow3(h) / 36.0 * width_term / (b1 + b2));
  out[1] = single(pow2(h) / 12.0 * width_term / (b_max * 2.0F + b_min));
}

/* L, U and T: the webs' widths Bs and the crossbar's widths bs summed. */
static void composite(double Bs, double bs, float H, float h, float *out) {
  const double area = Bs * H + bs * h;
  const float e1 = single(0.5 * (Bs * pow2(H) + bs * pow2(h)) / area);
  const float e2 = single((double)H - e1);
  const double i0 = (Bs * pow3(H)) / 3.0 + (bs * pow3(h)) / 3.0;
  out[0] = single(i0 - pow2(e1) * area);
  out[1] = single((double)out[0] / e1);
  out[2] = single((double)out[0] / e2);
}

static void l_profile(const float *v, float *out) { composite(v[0], v[1], v[2], v[3], out); }
static void u_profile(const float *v, float *out) {
  composite((double)v[0] + v[1], v[2], v[3], v[4], out);
}
static void t_profile(const float *v, float *out) {
  composite(v[0], (double)v[1] + v[2], v[3], v[4], out);
}

static void i_profile(const float *v, float *out) {
  const float h2 = v[0], t2 = v[1], h1 = v[2], t1 = v[3];
  const float Iy1 = single(pow3(h2) * t2 / 12.0);
  const float Iy2 = single(pow3(t1) * ((double)2.0F * h1) / 3.0);
  const float Iy3 = single(pow2(h2) * h1 * t1 * 0.5);
  const float Iy4 = single(pow2(t1) * h2 * h1);
  const float Iz1 = single(pow3(t2) * h2 / 12.0);
  const float Iz2 = single(pow3(h1) * t1 * 2.0 / 12.0);
  out[0] = single((((double)Iy1 + Iy2) + Iy3) + Iy4);
  out[1] = single((double)Iz1 + Iz2);
  out[2] = single((double)out[0] / ((double)h2 * 0.5 + t1));
  out[3] = single((double)out[1] / ((double)h1 * 0.5));
}

static void cross_profile(const float *v, float *out) {
  const float H = v[0], B = v[1], h1 = v[2], b1 = v[3];
  const float Iy1 = single(pow3(H) * B / 12.0);
  const float Iy2 = single(pow3(h1) * b1 / 12.0);
  const float Iz1 = single(pow3(B) * H / 12.0);
  const float Iz2 = single(pow3(b1) * h1 / 12.0);
  const double dz = (double)b1 * 0.5F + (double)B * 0.5F;
  const double sz = pow2(dz) * ((double)b1 * h1) * 2.0;
  out[0] = single((double)Iy2 * 2.0F + Iy1);
  out[1] = single(sz + ((double)Iz2 * 2.0F + Iz1));
  out[2] = single((double)out[0] / ((double)H * 0.5F));
  out[3] = single((double)out[1] / (((double)b1 * 2.0F + B) * 0.5F));
}

/* Thin-walled torsion: eta/3 times the walls' h t^3, tmax, It / tmax. */
static void torsion(const float *v, int walls, float eta, float *out) {
  const float h3 = walls == 3 ? v[4] : 0.0F;
  const float t3 = walls == 3 ? v[5] : 0.0F;
  double sum = v[0] * pow3(v[1]);
  float tmax;
  sum = v[2] * pow3(v[3]) + sum;
  sum = h3 * pow3(t3) + sum;
  out[0] = single(sum * ((double)eta / (double)3.0F));
  tmax = t3;
  if (v[1] >= v[3] && v[1] >= t3) tmax = v[1];
  if (v[1] < v[3] && v[3] >= t3) tmax = v[3];
  out[1] = tmax;
  out[2] = single((double)out[0] / (double)tmax);
}

/* In the order of the shape table. */
static void calculate(int shape, const float *v, float *out) {
  switch (shape) {
    case 0: circle(v, out); break;
    case 1: tube(v, out); break;
    case 2: rectangle(v, out); break;
    case 3: box(v, out); break;
    case 4: triangle(v, out); break;
    case 5: trapezoid(v, out); break;
    case 6: l_profile(v, out); break;
    case 7: u_profile(v, out); break;
    case 8: t_profile(v, out); break;
    case 9: i_profile(v, out); break;
    case 10: cross_profile(v, out); break;
    case 11: torsion(v, 2, 0.99F, out); break;
    case 12: torsion(v, 3, 1.12F, out); break;
    case 13: torsion(v, 2, 1.12F, out); break;
    case 14: torsion(v, 3, 1.31F, out); break;
    case 15: torsion(v, 3, 1.29F, out); break;
    default: torsion(v, 2, 1.17F, out); break;
  }
}

/* The shape's own geometry; NULL when the dimensions fit. */
static const char *geometry_error(int shape, const float *v) {
  const char *name = bench_shapes[shape].name;
  int i;
  for (i = 0; i < bench_shapes[shape].dims; ++i) {
    if (shape == 5 && i == 3 && v[i] == 0) continue; /* e left out */
    if (!(v[i] > 0 && v[i] <= FLT_MAX)) return "a dimension is not finite and greater than 0";
  }
  if (shape == 1 && !(v[1] < v[0])) return "d must be less than D";
  if (shape == 3 && !(v[2] * 2.0F < v[0] && v[2] * 2.0F < v[1])) return "2*t must be less than b and h";
  if ((shape >= 6 && shape <= 8) && !(v[bench_shapes[shape].dims - 1] < v[bench_shapes[shape].dims - 2])) {
    return "h must be less than H";
  }
  if (shape == 9 && !(v[1] <= v[2])) return "t2 must be at most h1";
  if (shape == 10 && !(v[2] <= v[0])) return "h1 must be at most H";
  if (strncmp(name, "torsion-", 8) == 0) {
    for (i = 0; i < bench_shapes[shape].dims; i += 2) {
      if (!(v[i + 1] < v[i])) return "a wall must be thinner than it is long";
    }
  }
  return NULL;
}

/* ------------------------------------------------------------------------ */
/* The table. */

enum { MAX_LINE = 1 << 16, MAX_COLUMNS = 256 };

/* Splits the line at commas in place; returns the number of fields. */
static int split(char *line, char **field) {
  int n = 0;
  char *p = line;
  for (;;) {
    char *comma = strchr(p, ',');
    if (n == MAX_COLUMNS) return -1;
    field[n++] = p;
    if (comma == NULL) return n;
    *comma = '\0';
    p = comma + 1;
  }
}

/* Cuts the line end off; returns the length left. */
static size_t chomp(char *line) {
  size_t n = strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
  return n;
}

static void fail(const char *what) {
  fprintf(stderr, "baseline: %s\n", what);
  exit(2);
}

int main(int argc, char **argv) {
  static char line[MAX_LINE], text[MAX_LINE];
  static char in_buffer[1 << 16], out_buffer[1 << 16];
  char *field[MAX_COLUMNS];
  int column_dim[MAX_COLUMNS];
  int shape, columns, i, status = 0;
  unsigned long line_number = 1;
  FILE *in = stdin;
  const struct bench_shape *sh;

  if (argc < 2 || argc > 3) fail("usage: baseline SHAPE [FILE]");
  shape = bench_shape_index(argv[1]);
  if (shape < 0) fail("unknown shape");
  sh = &bench_shapes[shape];
  if (argc == 3 && strcmp(argv[2], "-") != 0) {
    in = fopen(argv[2], "r");
    if (in == NULL) {
      fprintf(stderr, "baseline: cannot open %s: %s\n", argv[2], strerror(errno));
      return 2;
    }
  }
  setvbuf(in, in_buffer, _IOFBF, sizeof in_buffer);
  setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  init_series();

  /* The header: which column holds which dimension. */
  if (fgets(line, sizeof line, in) == NULL) fail("no header line");
  chomp(line);
  fputs(line, stdout);
  columns = split(line, field);
  if (columns < 0) fail("too many columns");
  for (i = 0; i < columns; ++i) {
    int d;
    column_dim[i] = -1;
    for (d = 0; d < sh->dims; ++d) {
      if (strcmp(field[i], sh->dim[d]) == 0) column_dim[i] = d;
    }
  }
  for (i = 0; i < sh->dims; ++i) {
    int c, found = 0;
    for (c = 0; c < columns; ++c) found |= column_dim[c] == i;
    /* The trapezoid's e is optional: no result depends on it. */
    if (!found && !(shape == 5 && i == 3)) fail("the header lacks a dimension of the shape");
  }
  for (i = 0; i < sh->results; ++i) printf(",%s", sh->result[i]);
  fputs(",error\n", stdout);

  while (fgets(line, sizeof line, in) != NULL) {
    float v[BENCH_MAX_DIMS] = {0};
    float out[BENCH_MAX_RESULTS];
    const char *error = NULL;
    size_t length;
    int n;
    ++line_number;
    length = chomp(line);
    if (length == 0) continue;
    if (length + 1 == sizeof line) fail("line too long");
    memcpy(text, line, length + 1);
    n = split(line, field);
    if (n != columns) {
      error = "wrong number of fields";
    } else {
      for (i = 0; i < n && error == NULL; ++i) {
        char *end;
        double x;
        if (column_dim[i] < 0) continue;
        x = strtod(field[i], &end);
        if (end == field[i] || *end != '\0') error = "not a number";
        v[column_dim[i]] = (float)x;
      }
    }
    if (error == NULL) error = geometry_error(shape, v);
    fputs(text, stdout);
    if (error == NULL) {
      calculate(shape, v, out);
      for (i = 0; i < sh->results; ++i) printf(",%.9g", (double)out[i]);
      fputs(",\n", stdout);
    } else {
      for (i = 0; i < sh->results; ++i) putchar(',');
      printf(",%s\n", error);
      fprintf(stderr, "baseline: line %lu: %s\n", line_number, error);
      status = 1;
    }
  }
  if (ferror(in)) fail("cannot read the table");
  if (fflush(stdout) != 0 || ferror(stdout)) fail("cannot write");
  return status;
}
