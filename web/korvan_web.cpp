// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The page's way into the library: C functions that answer in JSON text,
// the shapes with their dimensions, the rolled sections' designations, and
// the library's evaluation of a shape's dimensions as typed or of a rolled
// section, every value both as the text format shows it (format_e4) and as
// its shortest text (the JSON format's number), with the drawing's sheet.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/drawing/section_svg.hpp"
#include "korvan/evaluation.hpp"
#include "korvan/number_text.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[(c >> 4) & 0xF];
      out += hex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The command line's words, so that a problem reads as korvan says it.
const korvan::CallerWords& words() {
  static const korvan::CallerWords w{"--no-check", "--torsion", "--density", "--mesh-tolerance",
                                     "korvan --catalogue", {}, nullptr};
  return w;
}

// A value shown in the units asked for (already converted), with its unit
// as shown there.
std::string value_json(std::string_view key, float value, std::string_view unit, korvan::Units units) {
  return "{\"key\":" + quoted(key) + ",\"text\":" + quoted(korvan::format_e4(static_cast<double>(value))) +
         ",\"value\":" + quoted(korvan::shortest_text(value)) +
         ",\"unit\":" + quoted(korvan::shown_unit(unit, units)) + "}";
}

// 1: cm, as steel tables print values; otherwise mm.
korvan::Units units_of(int cm) { return cm == 1 ? korvan::Units::cm : korvan::Units::mm; }

std::string answer;  // the last answer, read by the page before the next call

}  // namespace

extern "C" {

// [{"name": "rohr", "alias": "tube", "description": ..., "dimensions":
// [{"name": "D", "description": ..., "required": true}, ...]}, ...]
EMSCRIPTEN_KEEPALIVE const char* korvan_shapes() {
  answer = "[";
  for (const korvan::Shape& shape : korvan::shapes()) {
    if (answer.size() > 1) answer += ',';
    answer += "{\"name\":" + quoted(shape.name) + ",\"alias\":" + quoted(shape.alias) +
              ",\"family\":" + quoted(korvan::family_name(shape.family)) +
              ",\"description\":" + quoted(shape.description) + ",\"dimensions\":[";
    for (std::size_t i = 0; i < shape.dimensions.size(); ++i) {
      const korvan::DimensionInfo& d = shape.dimensions[i];
      answer += std::string(i > 0 ? "," : "") + "{\"name\":" + quoted(d.name) +
                ",\"description\":" + quoted(d.description) + ",\"required\":" + (d.required ? "true" : "false") + "}";
    }
    answer += "]}";
  }
  answer += "]";
  return answer.c_str();
}

// The evaluation of a shape (name) from its dimensions as typed, one per
// line in the shape's order (an empty line: left out, 0): {"results":
// [...], "properties": [...]} or {"problem": {"for": "D", "message": ...}}.
EMSCRIPTEN_KEEPALIVE const char* korvan_evaluate(const char* shape_name, const char* typed_lines, int properties,
                                                 int cm) {
  const korvan::Units units = units_of(cm);
  const korvan::Shape* shape = korvan::find_shape(shape_name);
  if (shape == nullptr) {
    answer = "{\"problem\":{\"for\":\"\",\"message\":" + quoted(std::string("unknown shape ") + shape_name) + "}}";
    return answer.c_str();
  }
  std::vector<std::string> texts;
  std::string_view rest(typed_lines);
  for (std::size_t i = 0; i < shape->dimensions.size(); ++i) {
    const std::size_t end = rest.find('\n');
    texts.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // As the command line: a text that is no number first, then every
  // dimension left out that the shape needs.
  std::vector<float> dimensions;
  std::vector<std::string_view> typed;
  std::vector<std::string_view> missing;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const korvan::DimensionInfo& d = shape->dimensions[i];
    typed.emplace_back(texts[i]);
    if (texts[i].empty()) {
      if (d.required) missing.push_back(d.name);
      dimensions.push_back(0.0F);
      continue;
    }
    const std::optional<float> value = korvan::parse_dimension(texts[i]);
    if (!value) {
      const std::string name(d.name);
      answer = "{\"problem\":{\"for\":" + quoted(name) + ",\"message\":" +
               quoted(name + "=" + texts[i] +
                      ": not a number (digits with an optional point and exponent, such as 12.5 or 1e3)") +
               "}}";
      return answer.c_str();
    }
    dimensions.push_back(*value);
  }
  if (!missing.empty()) {
    std::string what = std::string(shape->name) + " needs ";
    for (std::size_t i = 0; i < missing.size(); ++i) what += std::string(i > 0 ? ", " : "") + std::string(missing[i]);
    answer = "{\"problem\":{\"for\":" + quoted(missing.front()) + ",\"message\":" + quoted(what) + "}}";
    return answer.c_str();
  }
  korvan::EvaluationRequest request;
  request.shape = shape;
  request.dimensions = dimensions;
  request.typed = typed;
  request.answers.properties = properties != 0;
  request.units = units;
  request.words = &words();
  const korvan::EvaluationOutcome outcome = korvan::evaluate(request);
  if (outcome.problem) {
    const std::optional<std::size_t> at = outcome.problem->dimension;
    answer = "{\"problem\":{\"for\":" + quoted(at ? shape->dimensions[*at].name : std::string_view()) +
             ",\"message\":" + quoted(outcome.problem->message) + "}}";
    return answer.c_str();
  }
  const korvan::Evaluation& e = *outcome.evaluation;
  answer = "{\"results\":[";
  for (std::size_t i = 0; i < shape->results.size(); ++i) {
    const korvan::ResultInfo& info = shape->results[i];
    if (i > 0) answer += ',';
    answer += value_json(info.key, korvan::shown_result(e.results[i], info.unit, units), info.unit, units);
  }
  answer += "],\"properties\":[";
  if (e.properties) {
    bool first = true;
    for (const korvan::PropertyInfo& info : korvan::property_infos()) {
      if (!first) answer += ',';
      first = false;
      answer += value_json(info.key, korvan::shown_value((*e.properties).*info.value, info.unit, units), info.unit,
                           units);
    }
  }
  answer += "],\"svg\":" + quoted(korvan::drawing::section_svg(*shape, dimensions, e.results, request.density)) + "}";
  return answer.c_str();
}

// The designations of the catalogue that begin with what is typed, case and
// blanks ignored as korvan reads a designation ("ipe2": IPE 200, IPE 220,
// ...), in the catalogue's order: ["IPE 200", ...]; every one for "".
EMSCRIPTEN_KEEPALIVE const char* korvan_sections(const char* typed) {
  const auto folded = [](std::string_view text) {
    std::string out;
    for (const char c : text) {
      if (c == ' ' || c == '\t') continue;
      out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
  };
  const std::string wanted = folded(typed);
  answer = "[";
  for (const korvan::RolledSection& section : korvan::catalogue()) {
    if (folded(section.designation).compare(0, wanted.size(), wanted) != 0) continue;
    if (answer.size() > 1) answer += ',';
    answer += quoted(section.designation);
  }
  answer += "]";
  return answer.c_str();
}

// The evaluation of a rolled section by its designation (as korvan takes
// it): {"section": "IPE 200", "results": [I_t, I_w, and W_t for a hollow
// section], "properties": [...],
// "svg": ...} or {"problem": {"for": "section", "message": ...}}.
EMSCRIPTEN_KEEPALIVE const char* korvan_section(const char* designation, int cm) {
  const korvan::Units units = units_of(cm);
  korvan::EvaluationRequest request;
  request.units = units;
  request.designation = designation;
  request.answers.results = false;
  request.answers.properties = true;
  request.words = &words();
  if (request.designation.empty()) {
    answer = "{\"problem\":{\"for\":\"section\",\"message\":\"\"}}";
    return answer.c_str();
  }
  const korvan::EvaluationOutcome outcome = korvan::evaluate(request);
  if (outcome.problem) {
    answer = "{\"problem\":{\"for\":\"section\",\"message\":" + quoted(outcome.problem->message) + "}}";
    return answer.c_str();
  }
  const korvan::Evaluation& e = *outcome.evaluation;
  answer = "{\"section\":" + quoted(e.section->designation) + ",\"results\":[";
  bool first = true;
  for (const korvan::TorsionInfo& info : korvan::torsion_infos(e.section->series)) {
    if (!first) answer += ',';
    first = false;
    answer += value_json(info.key, korvan::shown_value((*e.rolled_torsion).*info.value, info.unit, units), info.unit,
                         units);
  }
  answer += "],\"properties\":[";
  first = true;
  for (const korvan::PropertyInfo& info : korvan::property_infos()) {
    if (!first) answer += ',';
    first = false;
    answer += value_json(info.key, korvan::shown_value((*e.properties).*info.value, info.unit, units), info.unit,
                         units);
  }
  answer += "],\"svg\":" + quoted(korvan::drawing::region_svg(korvan::drawing::rolled_section_sheet(*e.section))) +
            "}";
  return answer.c_str();
}

}  // extern "C"
