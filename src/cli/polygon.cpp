/*
 * Reads a polygon from a table, turns it into a region and writes the region's section properties,
 * with torsion values when asked for. Each stage needs the one before it: a table that cannot be
 * opened, a polygon that cannot be read or a region that cannot be built ends the run with 2
 * before anything goes to the output. Messages go through report, while the results pass through
 * the format's writer into the Output given by the caller.
 */
#include "cli/polygon.hpp"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "cli/formats/writer.hpp"
#include "cli/messages.hpp"
#include "cli/polygon_reader.hpp"
#include "cli/progress.hpp"
#include "cli/properties_output.hpp"
#include "cli/table_file.hpp"
#include "cli/torsion_output.hpp"

namespace korvan::cli {

int run_polygon(const Invocation& inv, Output& out) {
  std::optional<TableFile> file = TableFile::open(inv.table);
  if (!file) return 2;
  FdSource source(file->fd());
  TableReader reader(source, inv.delimiter);
  PolygonFault fault;
  std::optional<Region> region;
  if (const std::optional<PolygonTable> table = read_polygon(reader, inv.decimal_comma, fault)) {
    Progress progress(!inv.quiet && ::isatty(STDERR_FILENO) == 1);
    region = polygon_region(*table, fault, [&](double done) { progress.share("looking for the first crossing", done); });
  }
  if (!region) {
    if (fault.read_error) {
      report(read_error(file->name(), errno));
    } else if (fault.line == 0) {
      report(file->name() + ": " + fault.message);
    } else {
      report(file->name() + ":" + std::to_string(fault.line) + ": " + fault.message);
    }
    return 2;
  }
  if (inv.check) {
    const SectionProperties properties = region_properties(*region, inv.density);
    if (const std::optional<PropertyRangeProblem> p = property_range_problem(properties, inv.units)) {
      report(file->name() + ": " + p->message + "; --no-check computes it anyway");
      return 2;
    }
  }
  // A torsion that fails (a section too thin for the mesh) loses none of
  // the properties: they are written without it, and the exit status says
  // that it failed.
  std::optional<TorsionResult> torsion;
  bool torsion_failed = false;
  if (inv.torsion) {
    torsion = region_torsion_values(*region, inv);
    torsion_failed = !reported(*torsion);
  }
  const SectionProperties properties = region_properties(*region, inv.density);
  // The values stay null both without --torsion and when the torsion failed; the mesh is handed
  // over in the second case too.
  const TorsionProperties* values = torsion && torsion->values ? &*torsion->values : nullptr;
  make_writer(inv, out)->polygon({*region, properties, values, torsion ? &torsion->mesh : nullptr, inv.density});
  return torsion_failed ? 2 : 0;
}

}  // namespace korvan::cli
