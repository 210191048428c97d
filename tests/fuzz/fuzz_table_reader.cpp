// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Fuzzing the table reader: arbitrary bytes as a table, read record by record
// and checked against a slow model written here, character by character, from
// the quoting rules alone.
//
// Input layout:
//   byte 0   the delimiter: ',' ';' '\t' '|' ' ' or, for other values, the
//            byte itself unless it is a quote or a line end
//   byte 1   how the bytes arrive: at most (byte 1 % 16) + 1 bytes per read,
//            or all at once when byte 1 is 255
//   rest     the table (a byte order mark at its start as it comes); the bytes 0xFE 0xFE followed by a count k stand for
//            k * 16 bytes 'x' (the first such run only), so that long
//            fields come up; fields and lines of a megabyte and more are
//            checked once at the start, with the same model (a megabyte in
//            every input would slow the fuzzing down twentyfold)
//
// The records (fields, line numbers, problems) must agree with the model's,
// the reader must ask the source no more often than the bytes allow, and it
// must end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/table_reader.hpp"

namespace {

using korvan::cli::TableReader;
using korvan::cli::TableSource;

[[noreturn]] void fail(const char* what) {
  (void)std::fprintf(stderr, "fuzz_table_reader: %s\n", what);
  std::abort();
}

void require(bool condition, const char* what) {
  if (!condition) fail(what);
}

class Trickle final : public TableSource {
 public:
  Trickle(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  long read(char* data, std::size_t size) override {
    ++calls_;
    const std::size_t n = std::min({size, step_, bytes_.size()});
    std::memcpy(data, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
  }
  [[nodiscard]] std::size_t calls() const { return calls_; }

 private:
  std::string_view bytes_;
  std::size_t step_;
  std::size_t calls_ = 0;
};

struct Record {
  std::size_t line = 0;
  std::vector<std::string> fields;
  std::string problem;
};

// The model: one character at a time over the whole table.
std::vector<Record> model(const std::string& t, char delim) {
  std::vector<Record> out;
  std::size_t i = t.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // the byte order mark
  std::size_t line = 1;
  while (i < t.size()) {
    Record r;
    r.line = line;
    r.fields.emplace_back();
    std::size_t raw = 0;      // bytes of the record so far; beyond the limit nothing is kept
    bool any_quoted = false;
    const auto keep = [&] { return raw <= TableReader::max_record_bytes; };
    bool quoted = false;      // inside the quotes of a field
    bool was_quoted = false;  // the current field began with a quote
    bool closed = false;      // its closing quote has been seen
    std::string after;        // text after the closing quote
    const auto end_field = [&] {
      if (!after.empty() && r.problem.empty()) r.problem = "text after the closing quote of a field";
      quoted = was_quoted = closed = false;
      after.clear();
    };
    for (; i < t.size(); ++i) {
      const char c = t[i];
      if (quoted) {
        ++raw;
        if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') {
          ++raw;
          if (keep()) r.fields.back() += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
          closed = true;
        } else {
          if (c == '\n') ++line;
          if (keep()) r.fields.back() += c;
        }
        continue;
      }
      if (c == '\n') {
        ++line;
        ++i;
        break;
      }
      ++raw;
      if (c == delim) {
        end_field();
        if (keep()) r.fields.emplace_back();
      } else if (c == '"' && !was_quoted && r.fields.back().empty() && after.empty() &&
                 !closed) {
        quoted = was_quoted = any_quoted = true;
      } else if (keep()) {
        r.fields.back() += c;
        if (closed) after += c;
      }
    }
    // A CR that ends the line is no text of the last field (inside its
    // quotes it is); in a record that was cut it is kept.
    std::string& last = r.fields.back();
    if (quoted) {
      if (r.problem.empty()) r.problem = "unterminated quoted field";
    } else if (!keep()) {
    } else if (!was_quoted && !last.empty() && last.back() == '\r') {
      last.pop_back();
    } else if (closed && !after.empty() && after.back() == '\r') {
      after.pop_back();
      last.pop_back();
    }
    end_field();
    if (!keep()) r.problem = "record longer than 16 MiB, cut in field " + std::to_string(r.fields.size());
    bool blank = r.problem.empty() && !any_quoted;
    for (const std::string& f : r.fields) blank = blank && f.empty();
    if (!blank) out.push_back(std::move(r));
  }
  return out;
}

std::string expand(const std::uint8_t* data, std::size_t size) {
  std::string t;
  bool expanded = false;  // one run per input, so that a run stays short
  for (std::size_t i = 0; i < size; ++i) {
    if (!expanded && data[i] == 0xFE && i + 2 < size && data[i + 1] == 0xFE) {
      expanded = true;
      t.append(std::size_t{data[i + 2]} * 16, 'x');
      i += 2;
    } else {
      t += static_cast<char>(data[i]);
    }
  }
  return t;
}

// Reads the table in pieces of at most step bytes and checks it against the
// model.
void check(const std::string& table, char delim, std::size_t step) {
  Trickle source(table, step);
  TableReader reader(source, delim);
  const std::vector<Record> expected = model(table, delim);
  std::size_t n = 0;
  TableReader::Status status;
  while ((status = reader.next()) == TableReader::Status::record) {
    require(n < expected.size(), "more records than the model");
    const Record& e = expected[n++];
    require(reader.line() == e.line, "line number");
    require(reader.problem() == e.problem, "problem");
    require(reader.fields().size() == e.fields.size(), "number of fields");
    for (std::size_t f = 0; f < e.fields.size(); ++f) {
      require(reader.fields()[f] == e.fields[f], "field text");
    }
  }
  require(status == TableReader::Status::end, "the table ends with its end");
  require(n == expected.size(), "fewer records than the model");
  // Each read but the last brings at least min(step, 4 KiB) bytes.
  const std::size_t per_read = std::min(step, std::size_t{1} << 12);
  require(source.calls() <= table.size() / per_read + 2, "too many reads of the source");
  require(reader.next() == TableReader::Status::end, "the end stays the end");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const std::string mega(std::size_t{1} << 20, 'x');
  check("id,text\n1," + mega + "\n2,\"" + mega + "\"\"\n" + mega + "\",3\r\n", ',', std::size_t{1} << 30);
  check(mega + ";" + mega + "\n\n", ';', 4096);
  check("\"" + std::string(TableReader::max_record_bytes, 'x') + "\"\nb\n", ',', std::size_t{1} << 30);
  check("a,\"" + std::string(TableReader::max_record_bytes - 3, 'x') + "\"\"y,z\r\nb\n", ',', std::size_t{1} << 30);
  check("\xEF\xBB\xBF\"D\";d\r\n;;\n1;2\n", ';', 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  char delim = ',';
  switch (data[0] % 8) {
    case 0: delim = ','; break;
    case 1: delim = ';'; break;
    case 2: delim = '\t'; break;
    case 3: delim = '|'; break;
    case 4: delim = ' '; break;
    default:
      delim = static_cast<char>(data[0]);
      if (delim == '"' || delim == '\n' || delim == '\r') delim = ',';
  }
  const std::string table = expand(data + 2, size - 2);
  const std::size_t step =
      data[1] == 255 ? std::size_t{1} << 30 : static_cast<std::size_t>(data[1] % 16) + 1;
  check(table, delim, step);
  return 0;
}
