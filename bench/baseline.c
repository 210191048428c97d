// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* The benchmark's baseline: the floor for korvan's input and output.
 *
 * It computes nothing. It writes, before each input of the tour, exactly the
 * bytes that korvan writes there (recorded into tour_bytes.h by
 * bench/driver), with one write as korvan does, and reads its inputs the way
 * korvan reads them: a key raw from the terminal itself (/dev/tty), switched
 * with TCSANOW and restored after the byte; a line from standard input. */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

struct step {
  const char *out;
  unsigned long len;
  char input; /* 'k' a key follows, 'l' a line, 0 the end */
};

#include "tour_bytes.h"

static int tty = -1;
static char line[4096];

static void put(const char *p, unsigned long n) {
  while (n > 0) {
    const ssize_t w = write(STDOUT_FILENO, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) _exit(1);
    p += w;
    n -= (unsigned long)w;
  }
}

static int read_key(void) {
  struct termios saved, raw;
  unsigned char c = 0;
  ssize_t n;
  if (tty < 0 || tcgetattr(tty, &saved) != 0) return -1;
  raw = saved;
  raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~(tcflag_t)(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(tty, TCSANOW, &raw) != 0) return -1;
  do {
    n = read(tty, &c, 1);
  } while (n < 0 && errno == EINTR);
  tcsetattr(tty, TCSANOW, &saved);
  return n == 1 ? c : -1;
}

static void read_line(void) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, line, sizeof line);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || memchr(line, '\n', (size_t)n) != NULL) return;
  }
}

int main(void) {
  const struct step *s;
  tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  for (s = steps;; ++s) {
    put(s->out, s->len);
    if (s->input == 'k') {
      (void)read_key();
    } else if (s->input == 'l') {
      read_line();
    } else {
      break;
    }
  }
  return 0;
}
