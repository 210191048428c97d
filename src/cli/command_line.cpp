// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/command_line.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments/arguments.hpp"
#include "cli/commands/calculation.hpp"
#include "cli/commands/information.hpp"
#include "cli/commands/polygon.hpp"
#include "cli/commands/rolled_sections.hpp"
#include "cli/commands/sizing_output.hpp"
#include "cli/messages.hpp"
#include "cli/output.hpp"
#include "cli/tables/section_rows.hpp"
#include "cli/tables/shape_rows.hpp"

namespace korvan::cli {

namespace {

// Turns the command line into one action, runs it and makes an exit status of the outcome. The
// arguments are parsed first, and an error there gives 2 before any Output is made. Otherwise the
// switch hands the parsed invocation and the one Output to the command, whose own status comes
// back, or 0 from those that return none. Writes that fail are looked at once, by the flush after
// the command.
int run_invocation(const Invocation& inv, Output& out) {
  switch (inv.action) {
    case Action::help:
      write_help(out);
      return 0;
    case Action::version:
      write_version(out);
      return 0;
    case Action::list:
      write_list(out);
      return 0;
    case Action::calculate:
      return run_calculation(inv, out);
    case Action::batch:
      return run_batch(inv, out);
    case Action::section:
      return write_section(out, inv);
    case Action::section_batch:
      return run_section_batch(inv, out);
    case Action::catalogue:
      write_catalogue(out, inv);
      return 0;
    case Action::polygon:
      return run_polygon(inv, out);
    case Action::size:
      return run_size(inv, out);
    case Action::series:
      return run_series(inv, out);
  }
  // Reached only by an action that no case names; it ends as a usage error does.
  return 2;
}

}  // namespace

int run(int argc, const char* const* argv) {
  // A reader of the output that has gone is seen as a failed write (EPIPE),
  // which ends korvan quietly, rather than as a signal.
  (void)std::signal(SIGPIPE, SIG_IGN);
  try {
    // Leaves out argv[0]. The views point into argv, so nothing is copied here.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Parsed parsed = parse_arguments(arguments);
    if (!parsed.error.empty()) {
      report(parsed.error);
      return 2;
    }
    Output out(STDOUT_FILENO);
    int status = run_invocation(parsed.invocation, out);
    // Flushed here rather than left to the end of out, so that a failed write can still change the
    // status: 0 becomes 1, while a 2 from the command stays 2. EPIPE counts as a failure too, only
    // without a message.
    if (!out.flush()) {
      if (out.error() != EPIPE) report(std::string("cannot write the output: ") + std::strerror(out.error()));
      if (status == 0) status = 1;
    }
    return status;
  } catch (const std::exception& e) {
    report(e.what());
    return 1;
  }
}

}  // namespace korvan::cli
