#include "cli/calculation_output.hpp"

#include <string_view>

#include "drawing/section_svg.hpp"
#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

void write_text(Output& out, const Shape& shape, const ResultValues& results) {
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    std::string_view line = shape.results[i].line;
    if (i == 0 && !line.empty() && line.front() == '\n') line.remove_prefix(1);
    out.write(format_result(line, static_cast<double>(results[i])));
  }
}

void write_csv(Output& out, const Shape& shape, std::span<const float> dimensions,
               const ResultValues& results, const CsvStyle& csv) {
  const char d = csv.delimiter;
  write_csv_field(out, "shape", d);
  for (const DimensionInfo& info : shape.dimensions) {
    out.put(d);
    write_csv_field(out, info.name, d);
  }
  for (const ResultInfo& info : shape.results) {
    out.put(d);
    write_csv_field(out, info.key, d);
  }
  out.put('\n');

  write_csv_field(out, shape.name, d);
  for (const float v : dimensions) {
    out.put(d);
    write_csv_number(out, v, csv);
  }
  for (std::size_t i = 0; i < shape.results.size(); ++i) {
    out.put(d);
    write_csv_number(out, results[i], csv);
  }
  out.put('\n');
}

void write_json(Output& out, const Shape& shape, std::span<const float> dimensions,
                const ResultValues& results) {
  out.write("{\"shape\": ");
  write_json_string(out, shape.name);
  out.write(", \"dimensions\": ");
  write_json_dimensions(out, shape, dimensions);
  out.write(", \"results\": ");
  write_json_results(out, shape, results);
  out.write("}\n");
}

}  // namespace

void write_json_dimensions(Output& out, const Shape& shape, std::span<const float> dimensions) {
  out.put('{');
  for (std::size_t i = 0; i < shape.dimensions.size() && i < dimensions.size(); ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, shape.dimensions[i].name);
    out.write(": ");
    write_json_number(out, dimensions[i]);
  }
  out.put('}');
}

void write_json_results(Output& out, const Shape& shape, const ResultValues& results) {
  out.put('{');
  for (std::size_t i = 0; i < shape.results.size() && i < results.count; ++i) {
    if (i > 0) out.write(", ");
    write_json_string(out, shape.results[i].key);
    out.write(": ");
    write_json_number(out, results[i]);
  }
  out.put('}');
}

void write_calculation(Output& out, Format format, const Shape& shape,
                       std::span<const float> dimensions, const ResultValues& results,
                       const CsvStyle& csv) {
  switch (format) {
    case Format::text:
      write_text(out, shape, results);
      return;
    case Format::csv:
      write_csv(out, shape, dimensions, results, csv);
      return;
    case Format::json:
      write_json(out, shape, dimensions, results);
      return;
    case Format::svg:
      out.write(drawing::section_svg(shape, dimensions, results));
      return;
  }
}

}  // namespace korvan::cli
