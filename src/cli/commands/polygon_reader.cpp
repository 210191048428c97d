// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

#include "cli/commands/polygon_reader.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli/arguments/arguments.hpp"
#include "cli/messages.hpp"
#include "korvan/number_text.hpp"

namespace korvan::cli {

namespace {

// Reads the corners of a section from a table and makes a region of them, naming faults by the
// table's lines. Reader goes through the records once: the header tells where the columns stand,
// then each row adds a corner to the ring at the back, which is closed when another begins or the
// table ends. The line of each corner is kept in a list that matches the rings corner by corner.
// With it polygon_region turns the ring and edge numbers of the region's check back into lines.
// The first fault ends the work.
std::string line_range(const std::vector<std::size_t>& lines) {
  if (lines.empty()) return "the ring";
  if (lines.size() == 1) return "the ring of line " + std::to_string(lines.front());
  return "the ring of lines " + std::to_string(lines.front()) + " to " + std::to_string(lines.back());
}

// Good for one read(): the table grows in table_ and is moved out at the end. The fault belongs to
// the caller and is written only when something fails.
class Reader {
 public:
  Reader(TableReader& reader, bool decimal_comma, PolygonFault& fault)
      : reader_(reader), decimal_comma_(decimal_comma), fault_(fault) {}

  std::optional<PolygonTable> read() {
    const TableReader::Status s = reader_.next();
    if (s == TableReader::Status::read_error) return read_failed();
    if (s == TableReader::Status::end) return fail(0, "no header line (the table is empty)");
    if (!header()) return std::nullopt;
    std::size_t end_line = next_line();
    for (;;) {
      const TableReader::Status r = reader_.next();
      if (r == TableReader::Status::read_error) return read_failed();
      if (r == TableReader::Status::end) break;
      const std::size_t line = reader_.line();
      if (!reader_.problem().empty()) return fail(line, std::string(reader_.problem()));
      const std::span<const std::string_view> fields = reader_.fields();
      // Checked before any field is taken by its column, so that the positions found in the header
      // are valid in every row that gets further.
      if (fields.size() != columns_) {
        return fail(line, std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                              ", the header has " + std::to_string(columns_));
      }
      // A blank line before this one, or another ring's name, ends the ring.
      bool next_ring = line > end_line;
      if (ring_) {
        const std::string_view name = trimmed(fields[*ring_]);
        next_ring = next_ring || name != ring_name_;
        // Kept for each row, also where a blank line has already ended the ring, so that the next
        // row is compared with the one just before it.
        ring_name_ = name;
      }
      // The first corner needs the second test: it may follow the header directly and have an
      // empty ring name, equal to the initial ring_name_.
      if (next_ring || table_.rings.empty()) {
        // The old ring must be closed before the new one is added, because close_ring works on the
        // one at the back.
        if (!close_ring()) return std::nullopt;
        table_.rings.emplace_back();
        table_.lines.emplace_back();
      }
      SectionPoint p;
      if (!coordinate(fields, y_, "y", line, p.y) || !coordinate(fields, z_, "z", line, p.z)) return std::nullopt;
      // The 0 stands for a straight edge.
      table_.rings.back().push_back({p, 0});
      // Grows in step with the ring; a corner without its line would shift the lines named in
      // later faults.
      table_.lines.back().push_back(line);
      end_line = next_line();
    }
    if (table_.rings.empty()) return fail(0, "no corners (the table has a header only)");
    // No row follows the last ring to close it, so it is done here.
    if (!close_ring()) return std::nullopt;
    return std::move(table_);
  }

 private:
  // Records the fault; false.
  bool refuse(std::size_t line, std::string message) {
    // The false returned lets a check record its fault and leave in one statement; fail does the
    // same for read() with an empty optional.
    fault_.line = line;
    fault_.message = std::move(message);
    return false;
  }

  std::nullopt_t fail(std::size_t line, std::string message) {
    refuse(line, std::move(message));
    return std::nullopt;
  }

  std::nullopt_t read_failed() {
    fault_.read_error = true;
    return std::nullopt;
  }

  // The line after the record read last: a record spans a line more for
  // every line end inside its quoted fields.
  std::size_t next_line() const {
    std::size_t line = reader_.line() + 1;
    for (const std::string_view f : reader_.fields()) line += static_cast<std::size_t>(std::count(f.begin(), f.end(), '\n'));
    return line;
  }

  bool header() {
    if (!reader_.problem().empty()) return refuse(reader_.line(), "the header: " + std::string(reader_.problem()));
    const std::span<const std::string_view> fields = reader_.fields();
    columns_ = fields.size();
    for (std::size_t j = 0; j < fields.size(); ++j) {
      const std::string_view name = trimmed(fields[j]);
      // Names are compared exactly once trimmed, so "Y" is not y. Only these three are looked for
      // twice; other columns may repeat, as they are passed over.
      std::optional<std::size_t>* column = name == "y" ? &y_ : name == "z" ? &z_ : name == "ring" ? &ring_ : nullptr;
      if (column == nullptr) continue;
      if (*column) return refuse(reader_.line(), "the column " + std::string(name) + " appears twice");
      *column = j;
    }
    if (!y_ || !z_) {
      std::string names;
      for (const std::string_view f : fields) names += (names.empty() ? "\"" : ", \"") + shown(f) + "\"";
      return refuse(reader_.line(), std::string("no column ") + (!y_ && !z_ ? "y and z" : !y_ ? "y" : "z") +
                                       " for the corners (the columns: " + names + ")");
    }
    return true;
  }

  bool coordinate(std::span<const std::string_view> fields, std::optional<std::size_t> column, std::string_view name,
                  std::size_t line, double& value) {
    // The column is set and within the row: header() has refused a table without y or z, and
    // read() a row of another length.
    const std::string_view text = trimmed(fields[*column]);
    if (text.empty()) return refuse(line, std::string(name) + ": no value");
    const std::optional<float> v = parse_number(text, decimal_comma_);
    if (!v) {
      return refuse(line, std::string(name) + "=" + shown(text) + ": " + field_number_refusal(text, decimal_comma_));
    }
    if (!std::isfinite(*v)) {
      return refuse(line, std::string(name) + "=" + shown(text) + ": beyond the single-precision range");
    }
    // Widened from single precision, not parsed again: 0.1 becomes about 0.1000000015.
    value = static_cast<double>(*v);
    return true;
  }

  // The ring read last: without a repeat of its first corner, and with 3
  // corners at least.
  bool close_ring() {
    // Before the first corner there is no ring to close.
    if (table_.rings.empty()) return true;
    Ring& ring = table_.rings.back();
    std::vector<std::size_t>& lines = table_.lines.back();
    // The repeat must match exactly in both coordinates. Corners A B C A become A B C, but A B A
    // is left at three and goes on to the region's check. The line is dropped together with the
    // corner to keep both lists alike.
    if (ring.size() > 3 && ring.back().point.y == ring.front().point.y && ring.back().point.z == ring.front().point.z) {
      ring.pop_back();
      lines.pop_back();
    }
    if (ring.size() >= 3) return true;
    // lines has a front here, since a ring is opened only for a row whose corner is then added, or
    // reading ends.
    return refuse(lines.front(), line_range(lines) + " has " + std::to_string(ring.size()) +
                                    (ring.size() == 1 ? " corner" : " corners") + "; a ring needs at least 3");
  }

  TableReader& reader_;
  bool decimal_comma_;
  PolygonFault& fault_;
  std::size_t columns_ = 0;
  std::optional<std::size_t> y_, z_, ring_;
  std::string ring_name_;
  PolygonTable table_;
};

// "the edge from line 4 to line 5"
std::string edge_text(const PolygonTable& table, std::size_t ring, std::size_t edge) {
  const std::vector<std::size_t>& lines = table.lines[ring];
  // Edge k runs from corner k to the next, and the last one back to the first: of 4 corners, edge
  // 3 ends at (3 + 1) % 4 = 0.
  return "the edge from line " + std::to_string(lines[edge]) + " to line " +
         std::to_string(lines[(edge + 1) % lines.size()]);
}

}  // namespace

std::optional<PolygonTable> read_polygon(TableReader& reader, bool decimal_comma, PolygonFault& fault) {
  return Reader(reader, decimal_comma, fault).read();
}

std::optional<Region> polygon_region(const PolygonTable& table, PolygonFault& fault, const CheckProgress& progress) {
  const std::optional<RegionProblem> p = rings_problem(table.rings, progress);
  if (!p) return region_from_rings(table.rings);
  // The numbers are checked against the lines before they are used as indices. Where one does not
  // fit, the check's own message is given and fault.line is left as it was.
  const bool known = p->ring < table.lines.size() && p->edge < table.lines[p->ring].size() &&
                     p->other_ring < table.lines.size() && p->other_edge < table.lines[p->other_ring].size();
  if (!known) {
    fault.message = p->message;
    return std::nullopt;
  }
  // The line of the corner where the edge begins; the faults of a whole ring replace it with the
  // ring's first line.
  fault.line = table.lines[p->ring][p->edge];
  switch (p->fault) {
    case RegionFault::crossing: {
      // Two corners in a row at one point: an edge of no length, which the
      // region's check names as a crossing of it and the next.
      const Ring& ring = table.rings[p->ring];
      const SectionPoint a = ring[p->edge].point;
      const SectionPoint b = ring[(p->edge + 1) % ring.size()].point;
      const bool repeated = a.y == b.y && a.z == b.z;
      // An edge reported as crossing itself is also named as one of no length, rather than as two
      // edges with the same lines.
      if (repeated || (p->ring == p->other_ring && p->edge == p->other_edge)) {
        fault.message = edge_text(table, p->ring, p->edge) + " has no length";
      } else {
        fault.message = edge_text(table, p->ring, p->edge) + " crosses " + edge_text(table, p->other_ring, p->other_edge);
      }
      break;
    }
    case RegionFault::zero_area:
      fault.line = table.lines[p->ring].front();
      fault.message = line_range(table.lines[p->ring]) + " encloses no area";
      break;
    case RegionFault::too_few_corners:
      fault.line = table.lines[p->ring].front();
      fault.message = line_range(table.lines[p->ring]) + " has too few corners; a ring needs at least 3";
      break;
    // Other faults keep the check's own words, together with the line of the edge.
    default:
      fault.message = p->message;
      break;
  }
  return std::nullopt;
}

}  // namespace korvan::cli
