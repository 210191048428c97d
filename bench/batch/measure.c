// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

/* Runs one program and measures it: wall time and peak resident set.
 *
 *   measure [--resident] OUT PROGRAM [ARG...]
 *
 * PROGRAM runs with its standard output on the file OUT (/dev/null, say) and
 * its standard input and error as measure's own. Prints one line:
 *
 *   <wall seconds> <peak RSS KiB> <ru_maxrss KiB> <user seconds> <sys seconds> <exit status>
 *
 * The peak resident set is the program's own: its VmHWM, read from
 * /proc/PID/status when it is about to exit (measure traces it for exactly
 * that one stop). ru_maxrss from wait4 is printed too, but it cannot go below
 * the resident set of the process that forked, since Linux carries the high
 * water mark over an exec, so it is no measure of a small program. The exit
 * status is the program's, or 128 + the signal that ended it. measure itself
 * exits 0 when it could measure, 1 when not.
 *
 * With --resident, three more numbers follow the exit status: the resident
 * set at that last stop and of it the anonymous and the private KiB
 * (/proc/PID/smaps_rollup); the rest of it is mapped from files, the rest
 * of it shared with other processes. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* VmHWM of the process in KiB, or -1. */
static long peak_resident_kib(pid_t pid) {
  char path[64], line[256];
  long kib = -1;
  FILE *f;
  snprintf(path, sizeof path, "/proc/%ld/status", (long)pid);
  f = fopen(path, "r");
  if (f == NULL) return -1;
  while (fgets(line, sizeof line, f) != NULL) {
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  }
  fclose(f);
  return kib;
}

/* Rss, Anonymous and Private_Clean + Private_Dirty of the process in KiB:
 * 0 where /proc/PID/smaps_rollup cannot be read. */
static void resident_kib(pid_t pid, long *rss, long *anonymous, long *private_kib) {
  char path[64], line[256];
  FILE *f;
  *rss = *anonymous = *private_kib = 0;
  snprintf(path, sizeof path, "/proc/%ld/smaps_rollup", (long)pid);
  f = fopen(path, "r");
  if (f == NULL) return;
  while (fgets(line, sizeof line, f) != NULL) {
    if (strncmp(line, "Rss:", 4) == 0) *rss = strtol(line + 4, NULL, 10);
    if (strncmp(line, "Anonymous:", 10) == 0) *anonymous = strtol(line + 10, NULL, 10);
    if (strncmp(line, "Private_Clean:", 14) == 0) *private_kib += strtol(line + 14, NULL, 10);
    if (strncmp(line, "Private_Dirty:", 14) == 0) *private_kib += strtol(line + 14, NULL, 10);
  }
  fclose(f);
}

static double seconds(struct timeval t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; }

int main(int argc, char **argv) {
  double start, wall;
  pid_t pid;
  int status = 0, exit_status;
  long hwm = -1, rss = 0, anonymous = 0, private_kib = 0;
  int resident = 0;
  struct rusage usage;

  if (argc > 1 && strcmp(argv[1], "--resident") == 0) {
    resident = 1;
    --argc;
    ++argv;
  }
  if (argc < 3) {
    fprintf(stderr, "usage: measure [--resident] OUT PROGRAM [ARG...]\n");
    return 1;
  }
  start = now();
  pid = fork();
  if (pid < 0) {
    perror("measure: fork");
    return 1;
  }
  if (pid == 0) {
    const int out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) {
      fprintf(stderr, "measure: cannot open %s: %s\n", argv[1], strerror(errno));
      _exit(126);
    }
    close(out);
    if (ptrace(PTRACE_TRACEME, 0, NULL, NULL) != 0) {
      perror("measure: ptrace");
      _exit(126);
    }
    execvp(argv[2], argv + 2);
    fprintf(stderr, "measure: cannot run %s: %s\n", argv[2], strerror(errno));
    _exit(127);
  }

  /* The first stop is the exec; from there on only the exit is of interest,
   * and every signal goes on to the program as it came. */
  if (waitpid(pid, &status, 0) != pid) {
    perror("measure: waitpid");
    return 1;
  }
  if (!WIFSTOPPED(status)) return 1; /* it did not get to the exec; it said why */
  if (ptrace(PTRACE_SETOPTIONS, pid, NULL, (void *)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)) != 0 ||
      ptrace(PTRACE_CONT, pid, NULL, NULL) != 0) {
    perror("measure: ptrace");
    kill(pid, SIGKILL);
    return 1;
  }
  for (;;) {
    if (wait4(pid, &status, 0, &usage) != pid) {
      perror("measure: wait4");
      return 1;
    }
    if (!WIFSTOPPED(status)) break;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      hwm = peak_resident_kib(pid);
      if (resident) resident_kib(pid, &rss, &anonymous, &private_kib);
      ptrace(PTRACE_CONT, pid, NULL, NULL);
    } else {
      ptrace(PTRACE_CONT, pid, NULL, (void *)(long)WSTOPSIG(status));
    }
  }
  wall = now() - start;
  if (WIFEXITED(status)) {
    exit_status = WEXITSTATUS(status);
  } else {
    exit_status = 128 + WTERMSIG(status);
  }
  if (hwm < 0) {
    fprintf(stderr, "measure: no peak resident set of %s\n", argv[2]);
    return 1;
  }
  printf("%.6f %ld %ld %.6f %.6f %d", wall, hwm, usage.ru_maxrss, seconds(usage.ru_utime),
         seconds(usage.ru_stime), exit_status);
  if (resident) printf(" %ld %ld %ld", rss, anonymous, private_kib);
  printf("\n");
  return 0;
}
