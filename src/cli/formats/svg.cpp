// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The svg format: the drawing's sheet of one section (src/drawing).
#include <string>

#include "cli/formats/pieces.hpp"
#include "korvan/drawing/section_svg.hpp"

namespace korvan::cli::formats {

namespace {

// "1 ring and 1 opening, 8 corners"
std::string description(const Region& region) {
  // Only exactly 1 takes the singular, so a count of 0 would read "0 corners".
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string text = count(region.solids.size(), "ring", "rings");
  // A region without openings leaves this part out: "1 ring, 4 corners".
  if (!region.openings.empty()) text += " and " + count(region.openings.size(), "opening", "openings");
  // corner_count adds the corners of the openings to those of the solids: a square with a square
  // hole gives 4 + 4 = 8.
  return text + ", " + count(corner_count(region), "corner", "corners");
}

// Each piece it draws is one complete sheet, written in a single call. A shape's calculation goes
// to section_svg with its values, while rolled sections and polygons fill a RegionSheet first,
// which region_svg then draws.
class SvgWriter final : public FormatWriter {
 public:
  explicit SvgWriter(Output& out) : out_(out) {}

  // The sheet of the section; with torsion values it marks the shear
  // centre, draws the mesh and lists the values.
  void calculation(const Calculation& c) override {
    // The sheet's torsion part is built from both the values and the mesh, so with either pointer
    // null the plain sheet is drawn.
    if (c.torsion != nullptr && c.torsion_mesh != nullptr) {
      out_.write(drawing::section_svg(c.shape, c.dimensions, c.results, c.density,
                                      drawing::SheetTorsion{*c.torsion, *c.torsion_mesh}));
    } else {
      out_.write(drawing::section_svg(c.shape, c.dimensions, c.results, c.density));
    }
  }

  // The same sheet as the Python module draws.
  void rolled_section(const RolledSectionValues& s) override {
    drawing::RegionSheet sheet = drawing::rolled_section_sheet(s.section, s.density);
    add_torsion(sheet, s.torsion, s.torsion_mesh);
    out_.write(drawing::region_svg(sheet));
  }

  // A polygon brings no designation or named dimensions, so the title is fixed and the description
  // and measures are derived from the region itself.
  void polygon(const PolygonValues& p) override {
    drawing::RegionSheet sheet;
    sheet.title = POLYGON;
    sheet.description = description(p.region);
    sheet.region = p.region;
    sheet.measures = drawing::overall_measures(p.region);
    sheet.density = p.density;
    add_torsion(sheet, p.torsion, p.torsion_mesh);
    out_.write(drawing::region_svg(sheet));
  }

  // The pieces from here on have no sheet: not_written throws std::logic_error before anything
  // reaches the output.
  void sized_section(const SizedSection&) override { not_written("svg", "sizing"); }
  void series(const SeriesAnswer&) override { not_written("svg", "sizing"); }
  void catalogue(std::span<const RolledSection>) override { not_written("svg", "catalogue"); }
  void batch_header(const BatchTable&) override { not_written("svg", "batch"); }
  void batch_row(const BatchTable&, const BatchRow&) override { not_written("svg", "batch"); }
  void section_batch_header(const SectionTable&) override { not_written("svg", "batch"); }
  void section_batch_row(const SectionTable&, const SectionRow&) override { not_written("svg", "batch"); }

 private:
  // With either pointer null, sheet.torsion stays as it was, so the callers need no check of their
  // own.
  static void add_torsion(drawing::RegionSheet& sheet, const TorsionProperties* torsion, const TorsionMesh* mesh) {
    if (torsion != nullptr && mesh != nullptr) sheet.torsion = drawing::SheetTorsion{*torsion, *mesh};
  }

  // Held by reference: the Output must outlive the writer.
  Output& out_;
};

}  // namespace

std::unique_ptr<FormatWriter> svg_writer(Output& out) { return std::make_unique<SvgWriter>(out); }

}  // namespace korvan::cli::formats
