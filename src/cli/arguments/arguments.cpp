// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/arguments/arguments.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cli/arguments/force_arguments.hpp"
#include "cli/arguments/options.hpp"
#include "cli/evaluating.hpp"
#include "cli/messages.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Turns the command line into an Invocation in two passes. The first sorts each argument into an
// operand, a NAME=VALUE assignment or an option and stores it in members of Reader. The second
// picks the action from what was gathered, checks which options go together and reads the numbers.
// It has to come second because an option further right, such as --decimal-comma, changes how
// earlier texts are read. A problem travels as a message text, empty for success, and the first
// one found is the one reported.
constexpr FormatName FORMATS[] = {
    {"text", Format::text},
    {"csv", Format::csv},
    {"json", Format::json},
    {"svg", Format::svg},
};

// Built from the same table that take_format searches, so a format added there is accepted and
// listed at once: "text, csv, json, svg".
std::string format_list() {
  std::string text;
  for (const FormatName& f : FORMATS) {
    if (!text.empty()) text += ", ";
    text += f.name;
  }
  return text;
}

std::string shape_list() {
  std::string text;
  for (const Shape& s : shapes()) {
    if (!text.empty()) text += ", ";
    text += s.name;
    if (s.alias != s.name) {
      text += " (";
      text += s.alias;
      text += ')';
    }
  }
  return text;
}

// NAME=VALUE: a letter, then letters and digits, then "=". Anything else
// with "=" in it (a path such as ./a=b.csv) is an operand.
bool is_assignment(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  // A leading "=" has no name before it, so "=5" is an operand. What follows the "=" is not looked
  // at: "b=" is still an assignment, and resolve answers it with "no value".
  if (equals == std::string_view::npos || equals == 0) return false;
  for (std::size_t i = 0; i < equals; ++i) {
    const char c = argument[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    // A digit counts only after the first character: "b1=20" is an assignment, "1b=20" an operand.
    if (!(letter || (digit && i > 0))) return false;
  }
  return true;
}

// Quoted for a message: "text".
std::string quoted(std::string_view text) { return '"' + shown(text) + '"'; }

// The operands that name what to compute besides the shapes: a section by
// its corners, and a table of rolled sections.
constexpr std::string_view POLYGON = "polygon";
constexpr std::string_view SECTION = "section";

// take_batch asks this to tell a table's file name from the word that says what to compute.
// Designations and series are not asked for here, so one that follows --batch is taken as the file
// name.
bool names_a_computation(std::string_view operand) {
  return find_shape(operand) != nullptr || operand == POLYGON || operand == SECTION;
}

// Serves one reading: the members start at their defaults, take fills them argument by argument,
// and the resolve methods then turn them into the Invocation. The operands, assignments and kept
// option texts are views, so the arguments' characters must outlive the reader.
class Reader {
 public:
  explicit Reader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  Parsed read() {
    // The index is a member because value, take_batch and take_catalogue move it past an argument
    // they consume. With "--density 7850 kreis" take starts at 0, value moves the index to 1, and
    // the loop goes on at 2.
    for (index_ = 0; index_ < arguments_.size(); ++index_) take(arguments_[index_]);
    Parsed parsed;
    Invocation& inv = parsed.invocation;
    // Help, version and list are answered before any error is looked at, so --help works beside a
    // mistyped option. They win in this order, and the rest of the invocation keeps its defaults.
    if (help_) {
      inv.action = Action::help;
      return parsed;
    }
    if (version_) {
      inv.action = Action::version;
      return parsed;
    }
    if (list_) {
      inv.action = Action::list;
      return parsed;
    }
    // resolve must run first: it sets the action and the format that the two checks below judge
    // by. Each later step runs only while there is no error, so a message is not overwritten by
    // one that follows from it.
    parsed.error = error_.empty() ? resolve(inv) : error_;
    if (parsed.error.empty()) parsed.error = resolve_torsion(inv);
    if (parsed.error.empty()) parsed.error = resolve_stresses(inv);
    // A sizing's requirements are read, and its answer written, in mm: in
    // cm the same numbers would mean other sections.
    const bool sizing = sizing_.any() || inv.action == Action::size || inv.action == Action::series;
    // The action is asked besides the options because a series named as an operand sets
    // Action::series by itself. units_ is read here since inv.units is filled only below.
    if (parsed.error.empty() && units_ == Units::cm && sizing) {
      parsed.error = "--units=cm: a sizing reads its requirements and writes its answer in mm";
    }
    inv.properties = properties_;
    inv.density = density_;
    inv.units = units_;
    return parsed;
  }

 private:
  // Keeps the first message and drops later ones. Reading goes on after a failure, so a --help
  // further right is still seen.
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  void take(std::string_view argument) {
    // A lone "-" and an empty argument are operands, and the test for empty has to stand before
    // argument[0]. After "--" a leading "-" no longer makes an option, but NAME=VALUE is still an
    // assignment.
    if (options_ended_ || argument == "-" || argument.empty() || argument[0] != '-') {
      if (is_assignment(argument)) {
        assignments_.push_back(argument);
      } else {
        operands_.push_back(argument);
      }
      return;
    }
    if (argument == "--") {
      options_ended_ = true;
      return;
    }
    if (argument.substr(0, 2) == "--") {
      take_long(argument);
    } else {
      take_short(argument);
    }
  }

  // The value of an option: after "=" or the next argument.
  std::optional<std::string_view> value(std::string_view option, std::optional<std::string_view> attached,
                                        std::string_view what) {
    // An attached value counts even when empty: "--density=" hands on an empty text, which the
    // option's own check judges. Otherwise the next argument is taken whatever it looks like, so
    // "--density --list" reads "--list" as the density.
    if (attached) return attached;
    if (index_ + 1 < arguments_.size()) return arguments_[++index_];
    fail(std::string(option) + " needs a value: " + std::string(what));
    return std::nullopt;
  }

  // Options are known by the table of cli/options.hpp: a flag takes no
  // value, an option with an argument takes it after "=" or as the next
  // argument (--batch and --catalogue where the next one is theirs).
  void take_long(std::string_view argument) {
    // Only the first "=" splits: "--forces=N=1e5,M_y=2e7" gives the name "--forces" and the value
    // "N=1e5,M_y=2e7". Without an "=" the substr up to npos is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = argument.substr(equals + 1);
    const OptionInfo* option = find_option(name);
    if (option == nullptr) {
      fail("unknown option " + quoted(name) + " (korvan --help shows the options)");
      return;
    }
    switch (option->argument) {
      case OptionArgument::none:
        if (attached) {
          fail(shown(argument) + ": " + std::string(name) + " takes no value");
        } else {
          flag(name) = true;
        }
        return;
      case OptionArgument::optional:
        if (name == "--catalogue") {
          take_catalogue(attached);
        } else {
          take_batch(attached);
        }
        return;
      case OptionArgument::required:
        if (const auto v = value(name, attached, value_hint(name))) take_value(name, name, *v);
        return;
    }
  }

  // The member a flag sets.
  bool& flag(std::string_view name) {
    // Returning a reference lets long and short spellings set the same member through one list.
    // Giving a flag twice changes nothing.
    if (name == "--help") return help_;
    if (name == "--version") return version_;
    if (name == "--list") return list_;
    if (name == "--no-check") return no_check_;
    if (name == "--quiet") return quiet_;
    if (name == "--decimal-comma") return decimal_comma_;
    if (name == "--properties") return properties_;
    if (name == "--torsion") return torsion_;
    if (name == "--all") return sizing_.all;
    // Reached only when the option table has a flag that this list lacks. That is a mistake in the
    // program, not in the command line, hence an exception and not a message.
    throw std::logic_error("the option " + std::string(name) + " is a flag of no member");
  }

  // What the value of an option is, for the message of one that has none.
  static std::string value_hint(std::string_view name) {
    if (name == "--mesh-tolerance") return "the relative change of J, such as 1e-5";
    if (name == "--density") return "the density in kg/m^3, such as 7850";
    if (name == "--units") return "mm or cm";
    if (name == "--format") return "one of " + format_list();
    if (name == "--delimiter") return "one character, such as ';'";
    if (name == "--forces") return "the internal forces as KEY=VALUE, such as N=1e5,M_y=2e7";
    if (name == "--poisson") return "Poisson's ratio, such as 0.3";
    if (name == "--at") return "a point Y,Z in mm";
    if (const std::optional<std::string_view> what = sizing_option_value(name)) return std::string(*what);
    // The hint is built before value looks for the argument, so an option with a required value
    // but no hint throws at its first use, even when its value is given.
    throw std::logic_error("the option " + std::string(name) + " has no value of its own");
  }

  // An option's value; spelling is the option as typed ("-f" or "--format").
  void take_value(std::string_view name, std::string_view spelling, std::string_view v) {
    if (name == "--mesh-tolerance") {
      take_mesh_tolerance(v);
    } else if (name == "--density") {
      take_density(v);
    } else if (name == "--units") {
      take_units(v);
    } else if (name == "--format") {
      take_format(spelling, v);
    } else if (name == "--delimiter") {
      take_delimiter(v);
    } else if (name == "--forces") {
      // Only the text is kept, because a --decimal-comma may still follow; resolve_stresses reads
      // it. A second --forces or --poisson is refused, while for --density, --units and --format
      // the last valid one counts.
      if (forces_text_) {
        fail("--forces is given twice (--forces=" + shown(*forces_text_) + " before); one --forces takes every force");
      } else {
        forces_text_ = v;
      }
    } else if (name == "--poisson") {
      if (poisson_text_) {
        fail("--poisson is given twice (--poisson=" + shown(*poisson_text_) + " before)");
      } else {
        poisson_text_ = v;
      }
    } else if (name == "--at") {
      // May be repeated: each --at adds a point, and their order is kept into the invocation.
      at_texts_.push_back(v);
    } else if (std::string p = take_sizing_option(sizing_, name, v); !p.empty()) {
      fail(std::move(p));
    }
  }

  // --batch=FILE, or --batch FILE where the next argument is neither a
  // shape's name nor an option nor NAME=VALUE ("-" is standard input).
  void take_batch(std::optional<std::string_view> attached) {
    batch_ = true;
    // The next argument is only looked at here; the index moves on once it is accepted as the
    // table. Otherwise the main loop meets it as usual.
    if (!attached && !options_ended_ && index_ + 1 < arguments_.size()) {
      const std::string_view next = arguments_[index_ + 1];
      // The length test lets a lone "-" through as the table's name, while "-q" or "--quiet" stays
      // an option.
      const bool option = next.size() > 1 && next[0] == '-';
      if (!option && !is_assignment(next) && !names_a_computation(next)) {
        attached = next;
        // Remembered for the message about a missing shape: in "korvan --batch kreis.csv" the only
        // operand-like word went to --batch, and resolve then says so.
        table_was_next_ = true;
        ++index_;
      }
    }
    if (!attached) return;
    if (attached->empty()) {
      fail("--batch: the table's file name is empty (without FILE or with - standard input is read)");
      return;
    }
    // Kept apart from operands_, whose first entry must stay the word that names the computation.
    // A second --batch=FILE adds another entry, which the resolve methods refuse as more than one
    // table.
    operands_after_batch_.push_back(*attached);
  }

  // --catalogue=SERIES, or --catalogue SERIES where the next argument names
  // a series; without one every series.
  void take_catalogue(std::optional<std::string_view> attached) {
    catalogue_ = true;
    if (!attached && !options_ended_ && index_ + 1 < arguments_.size() &&
        find_series_name(arguments_[index_ + 1])) {
      // Consumed only when it names a series. Any other word stays for the main loop and is
      // refused by resolve_catalogue as an unexpected operand, whereas an unknown name after "="
      // fails here.
      attached = arguments_[++index_];
    }
    if (!attached) return;
    series_ = find_series_name(*attached);
    if (!series_) fail("--catalogue=" + shown(*attached) + ": unknown series; the series: " + series_names());
  }

  void take_density(std::string_view text) {
    // The density is read with a decimal point whatever --decimal-comma says. A text that is no
    // number goes to the check as 0, outside its range of above 0, so *v is read below only when
    // it holds a value.
    const std::optional<float> v = parse_number(text, false);
    if (const std::optional<EvaluationProblem> p = check_density(v ? static_cast<double>(*v) : 0, text, cli_words())) {
      fail(p->message);
      return;
    }
    density_ = static_cast<double>(*v);
  }

  // A relative change of J: a number of the number rule, read in double
  // precision, above 0 and below 1.
  void take_mesh_tolerance(std::string_view text) {
    const bool number = parse_dimension(text).has_value();
    // parse_dimension only decides whether the text is a number; its single-precision result is
    // dropped and the text read again as a double. A text that is none becomes 0, which the check
    // refuses.
    const double v = number ? number_text_value(text) : 0;
    if (const std::optional<EvaluationProblem> p = check_mesh_tolerance(v, text, cli_words())) {
      fail(p->message);
      return;
    }
    mesh_tolerance_ = v;
    mesh_tolerance_given_ = true;
  }

  // --torsion solves the torsion of a section of its own: a shape's, a
  // designation's or a polygon's; --mesh-tolerance is its option.
  std::string resolve_torsion(Invocation& inv) const {
    inv.torsion = torsion_;
    inv.mesh_tolerance = mesh_tolerance_;
    // A flag of its own records that the option was given, since a typed value equal to the
    // default could not be told from the default.
    if (mesh_tolerance_given_ && !torsion_) return "--mesh-tolerance works with --torsion";
    if (torsion_ && inv.action == Action::catalogue) return "--torsion: --catalogue lists sections, it computes none";
    if (torsion_ && (sizing_.any() || inv.action == Action::size || inv.action == Action::series)) {
      return "--torsion: a sizing does not solve the torsion; size first, then compute the section found with --torsion";
    }
    return {};
  }

  // --forces, --poisson and --at, read once --decimal-comma is known: the
  // stresses of a section of its own (a shape's, a designation's, a
  // polygon's, a table's rows); --poisson works with --torsion too.
  std::string resolve_stresses(Invocation& inv) const {
    // A table's rows may have their forces in columns of their own.
    if (poisson_text_ && !forces_text_ && !torsion_ && !batch_) {
      return "--poisson works with --forces, --torsion or a table's force columns";
    }
    // A batch is let through without --forces because the table may bring the forces itself.
    if (!at_texts_.empty() && !forces_text_ && !batch_) return "--at works with --forces or a table's force columns";
    if (poisson_text_) {
      const std::optional<double> v = parse_value(*poisson_text_, decimal_comma_);
      if (!v) return "--poisson=" + shown(*poisson_text_) + ": not a number; Poisson's ratio is from 0 up to below 0.5, such as 0.3";
      inv.poisson = *v;
      inv.poisson_given = true;
    }
    for (const std::string_view text : at_texts_) {
      PointText point = parse_point(text, decimal_comma_);
      if (!point.error.empty()) return point.error;
      inv.at.push_back(point.point);
    }
    // Poisson's ratio and the points are stored before this return, since --torsion or a table's
    // force columns can use them without --forces.
    if (!forces_text_) return {};
    if (inv.action == Action::catalogue) return "--forces: --catalogue lists sections, it computes none";
    if (sizing_.any() || inv.action == Action::size || inv.action == Action::series) {
      return "--forces: a sizing finds no stresses; size first, then compute the section found with --forces";
    }
    // This sees the format resolve settled on. The order of the checks above it decides which
    // message a command line with several conflicts gets.
    if (inv.format == Format::svg) return "--forces: the drawing shows no stresses; they are written as text, csv or json";
    ForcesText forces = parse_forces(*forces_text_, decimal_comma_);
    if (!forces.error.empty()) return forces.error;
    inv.forces = forces.forces;
    inv.forces_given = forces.given;
    return {};
  }

  void take_units(std::string_view text) {
    if (text == "mm") {
      units_ = Units::mm;
    } else if (text == "cm") {
      units_ = Units::cm;
    } else {
      fail("--units=" + shown(text) + ": the units are mm (the default) or cm");
    }
  }

  void take_short(std::string_view argument) {
    // A cluster of flags ("-hV"); an option with a value (-f) takes the
    // rest or the next argument.
    for (std::size_t i = 1; i < argument.size(); ++i) {
      const char c = argument[i];
      const OptionInfo* option = find_short_option(c);
      if (option == nullptr) {
        fail("unknown option " + quoted(std::string("-") + c) + " (korvan --help shows the options)");
        return;
      }
      // A flag leaves the rest of the cluster to the loop; an option with a value ends it. "-fcsv"
      // attaches "csv", and "-hf csv" sets help and then takes the next argument. An "=" is not
      // cut off here: "-f=csv" has the value "=csv".
      if (option->argument == OptionArgument::none) {
        flag(option->name) = true;
        continue;
      }
      const std::string spelling = std::string("-") + c;
      std::optional<std::string_view> attached;
      if (i + 1 < argument.size()) attached = argument.substr(i + 1);
      if (const auto v = value(spelling, attached, value_hint(option->name))) take_value(option->name, spelling, *v);
      return;
    }
  }

  void take_format(std::string_view option, std::string_view name) {
    // As the message shows it: "--format=csv" or "-f csv".
    const std::string spelling = std::string(option) + (option == "-f" ? " " : "=") + shown(name);
    for (const FormatName& f : FORMATS) {
      if (f.name == name) {
        format_ = f.format;
        // The spelling is kept because a format is judged against the action only in the second
        // pass, and the message should show what was typed.
        format_spelling_ = spelling;
        return;
      }
    }
    fail(spelling + ": unknown format; the formats: " + format_list());
  }

  void take_delimiter(std::string_view text) {
    const std::string_view given = text;
    // The two characters "\t" stand for a tab, which is awkward to type in a shell. The text as
    // typed stays in given for the messages.
    if (text == "\\t") text = "\t";
    // Tested before the length: a character outside ASCII is several bytes in UTF-8 and would
    // otherwise be told to be "one character". The cast matters where char is signed, as such
    // bytes would compare as negative.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      fail("--delimiter=" + shown(given) +
           ": the delimiter must be one byte, an ASCII character other than '\"', CR and LF (\\t for a tab)");
      return;
    }
    // The size comes first so that text[0] is never read from an empty value. A quote or a line
    // break would clash with the quoting and the rows of CSV.
    if (text.size() != 1 || text[0] == '"' || text[0] == '\n' || text[0] == '\r') {
      fail("--delimiter=" + shown(given) +
           ": the delimiter must be one character other than '\"', CR and LF (\\t for a tab)");
      return;
    }
    delimiter_ = text[0];
    delimiter_given_ = true;
  }

  std::string resolve(Invocation& inv) {
    // Provisional: the resolve methods of the other actions overwrite it.
    inv.action = batch_ ? Action::batch : Action::calculate;
    inv.check = !no_check_;
    inv.quiet = quiet_;
    inv.decimal_comma = decimal_comma_;
    // German spreadsheets separate the fields of a decimal comma's table
    // with semicolons.
    inv.delimiter = delimiter_given_ || !decimal_comma_ ? delimiter_ : ';';

    inv.sizing = sizing_;
    // From here the first match decides: --catalogue, a series, polygon, section, a designation,
    // and last a shape. A word that is a shape's name skips the tests between --catalogue and the
    // shape.
    if (catalogue_) return resolve_catalogue(inv);
    const std::optional<Series> series_named =
        operands_.empty() || find_shape(operands_.front()) != nullptr ? std::nullopt
                                                                      : find_series_name(operands_.front());
    if (series_named || (operands_.empty() && sizing_.series_given)) return resolve_series(inv, series_named);
    if (!operands_.empty() && find_shape(operands_.front()) == nullptr) {
      if (operands_.front() == POLYGON) return resolve_polygon(inv);
      if (operands_.front() == SECTION) return resolve_section_batch(inv);
      if (const RolledSection* section = find_section(operands_.front())) return resolve_section(inv, *section);
      // Where no section is near, the operand may be a shape misspelt.
      if (!nearest_sections(operands_.front()).empty()) {
        // find_section has just failed for this operand, so check_designation is counted on to
        // return a problem, which is dereferenced untested.
        return check_designation(operands_.front(), cli_words())->message;
      }
    }

    if (operands_.empty()) {
      std::string text = "no shape given (korvan --list shows the shapes, korvan --help the usage)";
      if (table_was_next_) text += "; " + quoted(operands_after_batch_.front()) + " is read as the table of --batch";
      return text;
    }
    // In "korvan --batch kreis rohr" take_batch leaves "kreis" alone because it names a shape, so
    // both words arrive as operands and nothing tells which one is the table.
    if (batch_ && operands_.size() > 1 && find_shape(operands_.front()) != nullptr &&
        find_shape(operands_[1]) != nullptr) {
      return quoted(operands_.front()) + " and " + quoted(operands_[1]) +
             " are both shape names, and either may be the table of --batch; a table named like a shape "
             "is given as --batch=FILE";
    }
    inv.shape = find_shape(operands_.front());
    if (inv.shape == nullptr) {
      return "unknown shape " + quoted(operands_.front()) + "; the shapes: " + shape_list();
    }
    // Files given with --batch come first, then the operands after the shape, so "kreis t.csv
    // --batch" finds its table too. With no file the table stays unset, which means standard
    // input.
    std::vector<std::string_view> files = operands_after_batch_;
    files.insert(files.end(), operands_.begin() + 1, operands_.end());
    if (!files.empty() && !batch_) {
      return "unexpected argument " + quoted(files.front()) +
             ": dimensions are given as NAME=VALUE (or a table with --batch)";
    }
    if (files.size() > 1) {
      return "unexpected argument " + quoted(files[1]) + ": --batch reads one table";
    }
    if (!files.empty()) inv.table = files.front();

    if (format_) {
      inv.format = *format_;
      if (batch_ && inv.format != Format::csv && inv.format != Format::json) {
        return format_spelling_ + ": a batch writes csv or json";
      }
    } else {
      inv.format = batch_ ? Format::csv : Format::text;
    }
    // A single result as text, json or svg has no fields to separate, so these options are refused
    // instead of being silently ignored.
    if (!batch_ && inv.format != Format::csv) {
      if (delimiter_given_) return "--delimiter works with --batch or --format=csv";
      if (decimal_comma_) return "--decimal-comma works with --batch or --format=csv";
    }

    const Shape& shape = *inv.shape;
    std::optional<std::size_t> sized;
    if (sizing_.any()) {
      if (inv.format == Format::svg) return format_spelling_ + ": sizing writes text, csv or json";
      if (std::string p = sizing_conflict(sizing_, &shape, batch_); !p.empty()) return p;
      // A batch that sizes keeps Action::batch and carries its sizing in inv.sizing.
      if (!batch_) inv.action = Action::size;
      sized = shape.dimension_index(sizing_.size);
    }
    // Holds the whole assignment by dimension index, in step with inv.values, inv.given and
    // inv.texts, so that a repeated dimension can be shown with its earlier value.
    std::array<std::string_view, max_dimensions> first{};
    for (const std::string_view a : assignments_) {
      const std::size_t equals = a.find('=');
      const std::string_view name = a.substr(0, equals);
      const std::string_view text = a.substr(equals + 1);
      const std::optional<std::size_t> i = shape.dimension_index(name);
      if (!i) {
        return shown(a) + ": " + std::string(shape.name) + " has no dimension " + quoted(name) +
               "; its dimensions: " + dimension_names(shape);
      }
      if (inv.given[*i]) {
        return shown(a) + ": " + std::string(name) + " is given twice (" + shown(first[*i]) + " before)";
      }
      if (sized && *i == *sized) {
        return shown(a) + ": " + std::string(name) + " is the dimension sized (--size=" + std::string(name) + ")";
      }
      if (text.empty()) return shown(a) + ": no value";
      const std::optional<float> v = parse_number(text, decimal_comma_);
      if (!v) {
        // parse_number gives the same empty result for a text that is too long and one that is
        // malformed, so the length is tested again to choose the message.
        if (text.size() > max_number_text) return shown(a) + ": " + number_refusal(text);
        if (decimal_comma_) {
          return shown(a) + ": not a number (with --decimal-comma digits with an optional comma and exponent, "
                            "such as 12,5 or 1e3)";
        }
        return shown(a) + ": not a number (digits with an optional point and exponent, such as 12.5 or 1e3)";
      }
      inv.values[*i] = *v;
      inv.given[*i] = true;
      inv.texts[*i] = text;
      first[*i] = a;
    }
    // In a batch the table can supply the dimensions not given here, so only a single calculation
    // has to have them all.
    if (!batch_) {
      std::string missing;
      for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
        // An empty optional equals no index, so without a sizing the last test skips nothing. With
        // one, the dimension to be found is not asked for.
        if (inv.given[i] || !shape.dimensions[i].required || i == sized) continue;
        if (!missing.empty()) missing += ", ";
        missing += shape.dimensions[i].name;
      }
      if (!missing.empty()) {
        return std::string(shape.name) + " needs " + missing + " (every dimension as NAME=VALUE: " +
               dimension_names(shape) + ")";
      }
    }
    return {};
  }

  // What a computation other than a shape's leaves out: no dimensions, no
  // --no-check, and --batch only where a table is read by it.
  std::string unused(std::string_view what, bool table) const {
    if (!assignments_.empty()) {
      return shown(assignments_.front()) + ": " + std::string(what) + " takes no dimensions";
    }
    if (batch_ && !table) return "--batch: " + std::string(what) + " reads no table";
    // A requirement that nothing checks would let a section pass that fails
    // it.
    if (sizing_.any()) {
      // Names one option that was really given, the first in this order. --step and --range are
      // what remains once the others are ruled out.
      const std::string_view option = !sizing_.requirements.empty() ? "--require"
                                      : !sizing_.size.empty()       ? "--size"
                                      : sizing_.series_given        ? "--series"
                                      : sizing_.all                 ? "--all"
                                                                    : "--step and --range";
      return std::string(option) + ": " + std::string(what) +
             " is not sized; a shape's dimension is (--size=NAME), or a series' sections (" + series_names() + ")";
    }
    return {};
  }

  // The format where csv and text (and json unless not) are written.
  std::string take_output_format(Invocation& inv, bool json, bool svg, std::string_view what) {
    inv.format = format_.value_or(Format::text);
    // format_ is surely set when this message is built, because the default is text and only json
    // and svg are refused; format_spelling_ is then filled too.
    if ((inv.format == Format::json && !json) || (inv.format == Format::svg && !svg)) {
      return format_spelling_ + ": " + std::string(what);
    }
    // polygon reads a table of its own, so a delimiter and a decimal comma have a use there
    // whatever the output format.
    if (inv.format != Format::csv && !polygon_) {
      if (delimiter_given_) return "--delimiter works with --batch, polygon or --format=csv";
      if (decimal_comma_) return "--decimal-comma works with --batch, polygon or --format=csv";
    }
    return {};
  }

  std::string resolve_catalogue(Invocation& inv) {
    inv.action = Action::catalogue;
    // Left empty when --catalogue came without a name, which stands for every series.
    inv.series = series_;
    if (!operands_.empty()) return "unexpected argument " + quoted(operands_.front()) + ": --catalogue lists sections";
    if (std::string e = unused("--catalogue", false); !e.empty()) return e;
    return take_output_format(inv, false, false, "--catalogue writes text or csv");
  }

  std::string resolve_polygon(Invocation& inv) {
    inv.action = Action::polygon;
    // Must be set before take_output_format, which reads it to allow --delimiter and
    // --decimal-comma.
    polygon_ = true;
    if (std::string e = unused("polygon", false); !e.empty()) return e;
    if (operands_.size() > 2) return "unexpected argument " + quoted(operands_[2]) + ": polygon reads one table";
    if (operands_.size() == 2) inv.table = operands_[1];
    // Both json and svg are allowed, so the empty text never reaches a message.
    return take_output_format(inv, true, true, "");
  }

  std::string resolve_section(Invocation& inv, const RolledSection& section) {
    inv.action = Action::section;
    // The invocation points at the entry that find_section returned and does not own it.
    inv.section = &section;
    if (operands_.size() > 1) {
      return "unexpected argument " + quoted(operands_[1]) + ": " + std::string(section.designation) +
             " is computed from its designation alone";
    }
    if (std::string e = unused(section.designation, false); !e.empty()) return e;
    return take_output_format(inv, true, true, "");
  }

  std::string resolve_section_batch(Invocation& inv) {
    inv.action = Action::section_batch;
    if (!batch_) return "section needs --batch [FILE]: a table with a column section naming the sections";
    std::vector<std::string_view> files = operands_after_batch_;
    files.insert(files.end(), operands_.begin() + 1, operands_.end());
    if (files.size() > 1) return "unexpected argument " + quoted(files[1]) + ": --batch reads one table";
    if (!files.empty()) inv.table = files.front();
    // Passing true lets --batch through, while dimensions and sizing options are still refused.
    if (std::string e = unused("section", true); !e.empty()) return e;
    inv.format = format_.value_or(Format::csv);
    if (inv.format != Format::csv && inv.format != Format::json) return format_spelling_ + ": a batch writes csv or json";
    return {};
  }

  // A series searched: its name as the operand, or --series.
  std::string resolve_series(Invocation& inv, std::optional<Series> named) {
    inv.action = Action::series;
    inv.format = format_.value_or(Format::text);
    // The index of the first operand too many: 1 where the series itself is the operand, 0 where
    // --series names it.
    const std::size_t extra = named ? 1 : 0;
    if (operands_.size() > extra) {
      return "unexpected argument " + quoted(operands_[extra]) + ": a series is searched by --require";
    }
    if (!assignments_.empty()) {
      return "unexpected argument " + quoted(assignments_.front()) +
             ": the sections of a series have their own dimensions";
    }
    if (named) {
      if (sizing_.series_given) return quoted(operands_.front()) + " and --series both name the series";
      // Goes into the invocation's copy only; sizing_ keeps the options as typed, and those are
      // what sizing_conflict judges below.
      inv.sizing.series = {*named};
    }
    if (inv.format == Format::svg) return format_spelling_ + ": a series' search writes text, csv or json";
    if (inv.format != Format::csv) {
      if (delimiter_given_) return "--delimiter works with --batch or --format=csv";
      if (decimal_comma_) return "--decimal-comma works with --batch or --format=csv";
    }
    return sizing_conflict(sizing_, nullptr, batch_);
  }

  std::span<const std::string_view> arguments_;
  std::size_t index_ = 0;
  bool options_ended_ = false;
  std::string error_;
  bool help_ = false;
  bool version_ = false;
  bool list_ = false;
  bool no_check_ = false;
  bool quiet_ = false;
  bool decimal_comma_ = false;
  bool batch_ = false;
  bool delimiter_given_ = false;
  bool table_was_next_ = false;  // the table is the argument after --batch
  bool properties_ = false;
  bool torsion_ = false;
  bool mesh_tolerance_given_ = false;
  std::optional<std::string_view> forces_text_;
  std::optional<std::string_view> poisson_text_;
  std::vector<std::string_view> at_texts_;
  double mesh_tolerance_ = default_mesh_tolerance;
  bool catalogue_ = false;
  bool polygon_ = false;
  std::optional<Series> series_;
  double density_ = steel_density;
  Units units_ = Units::mm;
  char delimiter_ = ',';
  // Stays empty until a format is given, so each action can choose its default: csv for the
  // batches, text for the others.
  std::optional<Format> format_;
  std::string format_spelling_;
  std::vector<std::string_view> operands_;
  std::vector<std::string_view> operands_after_batch_;  // --batch=FILE
  std::vector<std::string_view> assignments_;
  SizingOptions sizing_;
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const FormatName> format_names() noexcept { return FORMATS; }

std::optional<float> parse_number(std::string_view text, bool decimal_comma) {
  if (!decimal_comma) return parse_dimension(text);
  // Guards the fixed buffer below: a longer text would be written past its end.
  if (text.size() > max_number_text) return std::nullopt;
  char copy[max_number_text];
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With a decimal comma a point is refused outright, so "1.234,5" is not mistaken for another
    // number. "12,5" becomes "12.5"; a second comma becomes a second point and is left to
    // parse_dimension.
    if (text[i] == '.') return std::nullopt;
    copy[i] = text[i] == ',' ? '.' : text[i];
  }
  // The length is passed on because the copy has no terminating zero.
  return parse_dimension(std::string_view(copy, text.size()));
}

// Each call makes its own Reader, so nothing is carried from one command line to the next. A
// user's mistake comes back in Parsed::error, not as an exception.
Parsed parse_arguments(std::span<const std::string_view> arguments) {
  return Reader(arguments).read();
}

}  // namespace korvan::cli
