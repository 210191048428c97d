// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/arguments/options.hpp"

#include <algorithm>

namespace korvan::cli {

namespace {

using enum OptionArgument;

// The manual's OPTIONS describe the same options; a test holds the two
// together.
constexpr OptionInfo OPTIONS[] = {
    {"--format", 'f', required, "FORMAT",
     "text (the default), csv, json or svg (a drawing of\n"
     "the section); in a batch csv (the default) or json\n"
     "(JSON Lines)"},
    {"--no-check", 0, none, "", "compute without checking the geometry or the results"},
    {"--batch", 0, optional, "FILE",
     "a table from FILE, or from standard input without\n"
     "FILE or with -: a header naming the columns, then\n"
     "one section a line"},
    {"--delimiter", 0, required, "C",
     "the field delimiter of the table and of csv\n"
     "output (default , and ; with --decimal-comma)"},
    {"--decimal-comma", 0, none, "",
     "numbers of the table, of NAME=VALUE and of csv\n"
     "output with a decimal comma"},
    {"--quiet", 0, none, "", "no progress line during a long batch"},
    {"--properties", 'p', none, "",
     "every property of the section after the results\n"
     "(area, centroid, moments, moduli, radii of gyration)"},
    {"--density", 0, required, "KG_PER_M3", "the density of the mass per metre G (7850)"},
    {"--torsion", 0, none, "",
     "the torsion by finite elements after the rest: J,\n"
     "W_t, shear centre y_m, z_m, I_w, the mesh's elements"},
    {"--mesh-tolerance", 0, required, "REL",
     "the change of J between two meshes that ends\n"
     "the refinement, relative (1e-5)"},
    {"--forces", 0, required, "F",
     "the stresses under the internal forces F, any of\n"
     "N=..,V_y=..,V_z=..,M_x=..,M_y=..,M_z=.. [N, N*mm]:\n"
     "the peaks sigma_max, sigma_min, tau_max, sigma_v_max"},
    {"--poisson", 0, required, "NU",
     "Poisson's ratio of the shear forces' stresses and\n"
     "of the shear areas (0.3; 0 <= NU < 0.5)"},
    {"--at", 0, required, "Y,Z",
     "the stresses also at the point Y,Z [mm] from the\n"
     "bounding box's lower left; may be repeated"},
    {"--units", 0, required, "UNITS",
     "mm (the default) or cm: results in cm, cm^2, cm^3,\n"
     "cm^4, cm^6 as steel tables print them"},
    {"--catalogue", 0, optional, "SERIES",
     "every rolled section (of one series) with its\n"
     "dimensions, in text or csv"},
    {"--size", 0, required, "NAME",
     "size the dimension NAME: its smallest value on the\n"
     "grid for which every --require holds"},
    {"--require", 0, required, "REQ",
     "KEY>=VALUE or KEY<=VALUE on a result or property key\n"
     "(WBy, G, W_pl_y, ...); several must all hold"},
    {"--step", 0, required, "S", "the grid's step in mm (default 1)"},
    {"--range", 0, required, "LO:HI", "the grid from LO to HI in mm (default S:10000)"},
    {"--series", 0, required, "LIST",
     "the rolled series searched, such as IPE,HEA,HEB\n"
     "(SERIES: IPE, HEA, HEB, HEM, UPN or L)"},
    {"--all", 0, none, "", "every section that meets REQ, lightest first"},
    {"--list", 0, none, "",
     "every shape: name, alias, family, dimensions ->\n"
     "results; the series of rolled sections"},
    {"--help", 'h', none, "", "this help"},
    {"--version", 'V', none, "", "the version"},
};

// Where the help of every option starts; an option spelled longer keeps
// two blanks before it.
constexpr std::size_t HELP_COLUMN = 23;

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it and
// the pointers into it. Its order is also the order of the help.
std::span<const OptionInfo> options() noexcept { return OPTIONS; }

// The whole spelling must match, dashes included: "--format" is found, "--form" and "--format=csv"
// are not. A value after '=' has to be cut off before the call.
const OptionInfo* find_option(std::string_view name) noexcept {
  const auto* o = std::find_if(std::begin(OPTIONS), std::end(OPTIONS), [&](const OptionInfo& i) { return i.name == name; });
  // The end of the table is turned into null, so a caller tests the pointer before using it.
  return o == std::end(OPTIONS) ? nullptr : o;
}

// Takes the letter without its dash, and case counts: 'V' finds --version, 'v' nothing. Options
// without a short form hold 0, so the extra test keeps a zero letter from matching the first of
// them, --no-check.
const OptionInfo* find_short_option(char letter) noexcept {
  const auto* o = std::find_if(std::begin(OPTIONS), std::end(OPTIONS),
                               [&](const OptionInfo& i) { return i.short_name != 0 && i.short_name == letter; });
  return o == std::end(OPTIONS) ? nullptr : o;
}

// Builds each option's spelling separately, since its length decides the padding before the help
// text.
std::string options_help() {
  std::string text;
  for (const OptionInfo& o : OPTIONS) {
    std::string spelled = "  ";
    if (o.short_name != 0) {
      spelled += '-';
      spelled += o.short_name;
      spelled += ", ";
    } else {
      // Four blanks stand in for "-f, ", so the long names line up whether or not there is a short
      // one.
      spelled += "    ";
    }
    spelled += o.name;
    // A required value is shown after '=', as in "--format=FORMAT", an optional one in brackets,
    // as in "--batch [FILE]"; an option without a value gets nothing more.
    if (o.argument == required) {
      spelled += '=';
      spelled += o.argument_name;
    } else if (o.argument == optional) {
      spelled += " [";
      spelled += o.argument_name;
      spelled += ']';
    }
    text += spelled;
    // "  -f, --format=FORMAT" has 21 characters and gets 2 blanks, which just reaches the column;
    // "      --density=KG_PER_M3" has 25 and gets 2 as well, so its help starts after 27. The
    // comparison has to come before the subtraction, which is unsigned and would wrap to a huge
    // count for such a long spelling.
    text.append(spelled.size() + 2 <= HELP_COLUMN ? HELP_COLUMN - spelled.size() : 2, ' ');
    std::string_view help = o.help;
    // Copies every line but the last with its newline and indents the one that follows.
    // Continuation lines start at the fixed column even where the first was pushed right: for
    // --mesh-tolerance the first starts after 28 characters, the second after 23.
    for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
      text += help.substr(0, end + 1);
      text.append(HELP_COLUMN, ' ');
      // Dropping the copied line lets the next search start at the front of what is left, and ends
      // the loop once no newline remains.
      help.remove_prefix(end + 1);
    }
    // The last line, or the only one, has no newline in the table and gets it here. A help text
    // ending in one would add a line of blanks.
    text += help;
    text += '\n';
  }
  return text;
}

}  // namespace korvan::cli
