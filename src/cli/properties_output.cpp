#include "cli/properties_output.hpp"

#include <algorithm>
#include <array>

#include "korvan/result_text.hpp"

namespace korvan::cli {

namespace {

// "A = 2.8260e+03[mm^2]"
template <typename Info, typename Values>
void write_lines(Output& out, std::span<const Info> infos, const Values& values, Units units) {
  for (const Info& info : infos) {
    out.write(info.key);
    out.write(" = ");
    out.write(format_e4(static_cast<double>(shown_value(values.*info.value, info.unit, units))));
    out.put('[');
    out.write(shown_unit(info.unit, units));
    out.write("]\n");
  }
}

template <typename Info>
void write_csv_names(Output& out, std::span<const Info> infos, char delimiter) {
  for (const Info& info : infos) {
    out.put(delimiter);
    write_csv_field(out, info.key, delimiter);
  }
}

template <typename Info, typename Values>
void write_csv_values(Output& out, std::span<const Info> infos, const Values* values, const CsvStyle& csv,
                      Units units) {
  for (const Info& info : infos) {
    out.put(csv.delimiter);
    if (values != nullptr) write_csv_number(out, shown_value(values->*info.value, info.unit, units), csv);
  }
}

template <typename Info, typename Values>
void write_json_values(Output& out, std::span<const Info> infos, const Values& values, Units units) {
  out.put('{');
  bool first = true;
  for (const Info& info : infos) {
    if (!first) out.write(", ");
    first = false;
    write_json_string(out, info.key);
    out.write(": ");
    write_json_number(out, shown_value(values.*info.value, info.unit, units));
  }
  out.put('}');
}

}  // namespace

void write_property_lines(Output& out, const SectionProperties& properties, Units units) {
  write_lines(out, property_infos(), properties, units);
}

void write_torsion_lines(Output& out, const TorsionConstants& torsion, Units units) {
  write_lines(out, torsion_infos(), torsion, units);
}

void write_csv_property_names(Output& out, char delimiter) { write_csv_names(out, property_infos(), delimiter); }

void write_csv_properties(Output& out, const SectionProperties* properties, const CsvStyle& csv, Units units) {
  write_csv_values(out, property_infos(), properties, csv, units);
}

void write_csv_torsion_names(Output& out, char delimiter) { write_csv_names(out, torsion_infos(), delimiter); }

void write_csv_torsion(Output& out, const TorsionConstants* torsion, const CsvStyle& csv, Units units) {
  write_csv_values(out, torsion_infos(), torsion, csv, units);
}

void write_json_properties(Output& out, const SectionProperties& properties, Units units) {
  write_json_values(out, property_infos(), properties, units);
}

void write_json_torsion(Output& out, const TorsionConstants& torsion, Units units) {
  write_json_values(out, torsion_infos(), torsion, units);
}

}  // namespace korvan::cli
