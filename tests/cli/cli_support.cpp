// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/cli_support.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "dialogue/dialogue.hpp"
#include "korvan/sections.hpp"
#include "support/scripted_console.hpp"

namespace korvan::testing {

// Gets a shape's results in two ways: as floats from the compute functions chosen by the shape's
// name, and as the text block that a scripted run of the dialogue shows. The other helpers split
// CSV and line-based text and carry floats to text, to bits and back. For JSON, the number tokens
// are cut from the raw text first; the SAX parser then drives Recorder, which pairs each number
// event with the next token and stores values under dotted paths for lookup. The typed results
// keep a fixed order per shape, and d must hold every dimension the chosen branch indexes.
std::vector<float> typed_results(const Shape& shape, std::span<const float> d) {
  const std::string_view n = shape.name;
  if (n == "kreis") {
    const CircleResults r = compute_circle({d[0]});
    return {r.IBy, r.WBy, r.It, r.Wt};
  }
  if (n == "rohr") {
    const TubeResults r = compute_tube({d[0], d[1]});
    return {r.IBy, r.WBy, r.It, r.Wt};
  }
  if (n == "rechteck") {
    const RectangleResults r = compute_rectangle({d[0], d[1]});
    return {r.IBy, r.IBz, r.WBy, r.WBz, r.It, r.Wt};
  }
  if (n == "kastenprofil") {
    const BoxResults r = compute_box({d[0], d[1], d[2]});
    return {r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt};
  }
  if (n == "dreieck") {
    const TriangleResults r = compute_triangle({d[0], d[1]});
    return {r.Iy, r.Iz, r.Wy, r.Wz, r.It, r.Wt};
  }
  if (n == "trapez") {
    const TrapezoidResults r = compute_trapezoid({d[0], d[1], d[2], d[3]});
    return {r.Iy, r.Wy};
  }
  const auto bending = [](const CompositeBendingResults& r) {
    return std::vector<float>{r.IBy, r.WB1y, r.WB2y};
  };
  if (n == "l-profil") return bending(compute_l_profile({d[0], d[1], d[2], d[3]}));
  if (n == "u-profil") return bending(compute_u_profile({d[0], d[1], d[2], d[3], d[4]}));
  if (n == "t-profil") return bending(compute_t_profile({d[0], d[1], d[2], d[3], d[4]}));
  if (n == "i-profil") {
    const IProfileResults r = compute_i_profile({d[0], d[1], d[2], d[3]});
    return {r.IBy, r.IBz, r.WBy, r.WBz};
  }
  if (n == "kreuz-profil") {
    const CrossProfileResults r = compute_cross_profile({d[0], d[1], d[2], d[3]});
    return {r.IBy, r.IBz, r.WBy, r.WBz};
  }
  const std::map<std::string_view, TorsionProfile> torsion = {
      {"torsion-l", TorsionProfile::l},     {"torsion-u", TorsionProfile::u},
      {"torsion-t", TorsionProfile::t},     {"torsion-i", TorsionProfile::i},
      {"torsion-ipb", TorsionProfile::ipb}, {"torsion-kreuz", TorsionProfile::cross}};
  const auto profile = torsion.find(n);
  if (profile == torsion.end()) throw std::invalid_argument("no typed function for " + std::string(n));
  // Four dimensions fill the first wall pairs; h3 and t3 are set only when exactly six come in and
  // otherwise keep their defaults.
  WallDimensions walls{d[0], d[1], d[2], d[3]};
  if (d.size() == 6) {
    walls.h3 = d[4];
    walls.t3 = d[5];
  }
  const TorsionResults r = compute_thin_walled_torsion(profile->second, walls);
  return {r.It, r.tmax, r.Wt};
}

// Runs the whole dialogue on scripted input and cuts the results out of the transcript: what
// stands between the echo of the last input and the pause text. A shape name without a key
// sequence makes keys.at throw.
std::string dialogue_results(const Shape& shape, const std::vector<std::string>& typed) {
  // The keys that lead from the title menu to the shape's prompts.
  const std::map<std::string_view, std::string_view> keys = {
      {"kreis", "brk"},        {"rohr", "brr"},         {"rechteck", "bkr"},
      {"kastenprofil", "bkk"}, {"dreieck", "bdd"},      {"trapez", "bdt"},
      {"l-profil", "bcl"},     {"u-profil", "bcu"},     {"t-profil", "bct"},
      {"i-profil", "bci"},     {"kreuz-profil", "bck"}, {"torsion-l", "bsl"},
      {"torsion-u", "bsu"},    {"torsion-t", "bst"},    {"torsion-i", "bsi"},
      {"torsion-ipb", "bsp"},  {"torsion-kreuz", "bsk"}};
  std::string input;
  for (const std::string& t : typed) input += t + "\n";
  // The x answers the pause after the results and the q leaves the menu, so a circle is run with
  // the keys brkxq.
  ScriptedConsole console(std::string(keys.at(shape.name)) + "xq", input);
  (void)run_dialogue(console);
  const std::string& shown = console.transcript();
  const std::size_t end = shown.find("Weiter mit bel. Taste...\n");
  // typed.back() below needs at least one input, so an empty list ends here too.
  if (end == std::string::npos || typed.empty()) return "(no results shown)";
  const std::string echo = typed.back() + "\n";
  // Searched backwards from the pause text: with 10 typed twice, the first echo is passed over and
  // no prompt gets into the block.
  const std::size_t last = shown.rfind(echo, end);
  if (last == std::string::npos) return "(no echo of the last input)";
  std::string block = shown.substr(last + echo.size(), end - last - echo.size());
  block.erase(0, block.find_first_not_of('\n'));  // the prompts' line ends and the empty line
  return block;
}

// Starts with one field, so an empty line gives one empty field and a delimiter at the end adds
// another. Quotes are dropped and delimiters inside them kept: with ';' as delimiter, "a;""b""";c
// gives a;"b" and c.
std::vector<std::string> csv_fields(std::string_view line, char delimiter) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the single one, which would close the field at
      // its first half.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Lines come without their line ends. A rest after the last one is marked, so "a\nb" and "a\nb\n"
// give different lists; empty text gives none.
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start != text.size()) lines.push_back(std::string(text.substr(start)) + "(no line end)");
  return lines;
}

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// float: 0.1F gives 0.1.
std::string shortest(float value) {
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  return {text, r.ptr};
}

// Tells apart what == does not, such as 0 and -0, and lets a NaN equal itself. The copy avoids
// reading a float through an integer pointer, which the language leaves undefined.
std::uint32_t bits(float value) {
  std::uint32_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

namespace {

// The number tokens of a JSON text in order, as written (the parser gives
// whole numbers as values only, which would turn "-0" into 0).
std::vector<std::string> number_tokens(const std::string& text) {
  std::vector<std::string> tokens;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = text.find_first_not_of("0123456789+-.eE", i);
      tokens.push_back(text.substr(i, end - i));
      // Stops on the token's last character, as the loop's ++i steps past it; a token that reaches
      // the end of the text ends the loop.
      i = (end == std::string::npos ? text.size() : end) - 1;
    }
  }
  return tokens;
}

// Records every value with its path, numbers as written.
class Recorder {
 public:
  using json = nlohmann::json;
  // Keeps a reference to values, which must outlive the recorder; numbers must be in the order of
  // the text.
  Recorder(std::vector<JsonValue>& values, std::vector<std::string> numbers)
      : values_(values), numbers_(std::move(numbers)) {}

  bool null() { return add(JsonValue::null, "null"); }
  bool boolean(bool v) { return add(JsonValue::boolean, v ? "true" : "false"); }
  // The parsed value is ignored in all three number events; they come in text order, so the next
  // token is the right one.
  bool number_integer(json::number_integer_t /*value*/) { return next_number(); }
  bool number_unsigned(json::number_unsigned_t /*value*/) { return next_number(); }
  bool number_float(json::number_float_t /*value*/, const json::string_t& /*text*/) {
    return next_number();
  }
  bool string(json::string_t& v) { return add(JsonValue::string, v); }
  bool binary(json::binary_t& /*value*/) { return false; }
  bool start_object(std::size_t /*size*/) {
    // Recorded before the new level is pushed, so that the object stands under its own path; key()
    // then fills the empty name, anew for each member.
    add(JsonValue::object, "");
    path_.emplace_back();
    return true;
  }
  bool key(json::string_t& k) {
    path_.back() = k;
    return true;
  }
  bool end_object() {
    path_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*size*/) {
    add(JsonValue::array, "");
    // Elements carry no index and share one path: {"a":[{"b":1},{"b":2}]} records a.[].b twice,
    // with 1 and then 2.
    path_.emplace_back("[]");
    return true;
  }
  bool end_array() {
    path_.pop_back();
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) {
    return false;
  }

 private:
  bool next_number() {
    // More number events than tokens means the two scans disagree; false stops the parser.
    if (next_ >= numbers_.size()) return false;
    return add(JsonValue::number, numbers_[next_++]);
  }

  bool add(JsonValue::Kind kind, std::string text) {
    std::string path;
    for (const std::string& p : path_) {
      if (!path.empty()) path += '.';
      path += p;
    }
    values_.push_back({path, kind, std::move(text)});
    return true;
  }

  std::vector<JsonValue>& values_;
  std::vector<std::string> numbers_;
  std::size_t next_ = 0;
  // One name for each object or array now open; empty at the root, whose path is therefore the
  // empty string.
  std::vector<std::string> path_;
};

}  // namespace

std::optional<std::vector<JsonValue>> parse_json(const std::string& text) {
  std::vector<JsonValue> values;
  Recorder recorder(values, number_tokens(text));
  // The last argument makes the parser refuse text after the value. What was recorded before an
  // error is dropped with the local vector.
  if (!nlohmann::json::sax_parse(text, &recorder, nlohmann::json::input_format_t::json, true)) {
    return std::nullopt;
  }
  // The same text through the DOM parser, which also rejects what the SAX
  // interface lets through to its handler.
  if (!nlohmann::json::accept(text)) return std::nullopt;
  return values;
}

// Returns the first match, so of array elements with the same path only the first is found. The
// pointer is into values and lasts as long as that vector is unchanged.
const JsonValue* json_at(const std::vector<JsonValue>& values, std::string_view path) {
  for (const JsonValue& v : values) {
    if (v.path == path) return &v;
  }
  return nullptr;
}

std::optional<float> read_back(std::string_view text) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (text == "inf") return inf;
  if (text == "-inf") return -inf;
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (text == "-nan") return -std::numeric_limits<float>::quiet_NaN();
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text: 1.5x stops at the x and gives nothing, as do empty
  // text and a value out of float's range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace korvan::testing
