// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The table reader: records and fields as RFC 4180 quotes them, line ends,
// blank lines, broken records, and the same records however the bytes arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/tables/table_reader.hpp"
#include "support/case_name.hpp"

namespace korvan::cli {
namespace {

// Hands out at most `step` bytes a read, to put every byte at a chunk edge.
class TricklingSource final : public TableSource {
 public:
  // Only a view is kept, so the bytes passed in must outlive the source. The step has to be at
  // least 1, because a step of 0 would return 0 at once and look like the end of the input.
  TricklingSource(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  long read(char* data, std::size_t size) override {
    // The smallest of what the caller has room for, the step and what is left. Five bytes with a
    // step of 2 go out as 2, 2, 1 and then 0, and that 0 is how the end of the input is told.
    const std::size_t n = std::min({size, step_, bytes_.size()});
    std::memcpy(data, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
  }

 private:
  std::string_view bytes_;
  std::size_t step_;
};

// One record copied out of the reader. The defaulted comparison covers the line number and the
// problem text as well as the fields, so a case fails when any of the three differs.
struct Record {
  std::size_t line;
  std::vector<std::string> fields;
  std::string problem;
  bool operator==(const Record&) const = default;
};

// Found by gtest through the namespace of Record when a comparison fails. The angle brackets keep
// empty fields visible: the fields "" and "a" print as <><a>.
void PrintTo(const Record& r, std::ostream* os) {
  *os << "line " << r.line << " [";
  for (const std::string& f : r.fields) *os << '<' << f << '>';
  *os << "] " << r.problem;
}

// Drains the source through a fresh reader. The loop stops at any status other than record, so a
// read error and a normal end look alike here; a test that cares about the difference has to call
// next() itself.
std::vector<Record> read_all(TableSource& source, char delimiter = ',') {
  TableReader reader(source, delimiter);
  std::vector<Record> records;
  while (reader.next() == TableReader::Status::record) {
    // The text is copied into strings the record owns, so the result stays valid after the reader,
    // which is local to this function, is gone.
    Record r{reader.line(), {}, std::string(reader.problem())};
    for (const std::string_view f : reader.fields()) r.fields.emplace_back(f);
    records.push_back(std::move(r));
  }
  return records;
}

struct TableCase {
  const char* name;
  // A std::string and not a C string, so that a case can contain a NUL byte; such a case must pass
  // its length, as the one of 6 bytes does.
  std::string input;
  char delimiter;
  std::vector<Record> expected;
};

class TableReaderReads : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableReaderReads, TheSameRecordsWhateverTheChunks) {
  const TableCase& c = GetParam();
  // Steps of 1 and 2 split a CR LF pair, a doubled quote or a byte order mark across reads. The
  // size plus 1 never limits a read below the whole input, and it keeps the step above zero for
  // the empty input.
  for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, c.input.size() + 1}) {
    TricklingSource source(c.input, step);
    EXPECT_EQ(read_all(source, c.delimiter), c.expected) << "bytes per read: " << step;
  }
}

const char* const AFTER = "text after the closing quote of a field";
const char* const UNTERMINATED = "unterminated quoted field";

INSTANTIATE_TEST_SUITE_P(
    Records, TableReaderReads,
    ::testing::Values(
        TableCase{"HeaderAndRows", "b,h\n20,10\n1,2\n", ',',
                  {{1, {"b", "h"}, ""}, {2, {"20", "10"}, ""}, {3, {"1", "2"}, ""}}},
        TableCase{"NoFinalLineEnd", "b,h\n20,10", ',', {{1, {"b", "h"}, ""}, {2, {"20", "10"}, ""}}},
        TableCase{"CrLfLineEnds", "b,h\r\n20,10\r\n", ',', {{1, {"b", "h"}, ""}, {2, {"20", "10"}, ""}}},
        TableCase{"CrAtTheVeryEnd", "b\r", ',', {{1, {"b"}, ""}}},
        TableCase{"BlankLinesSkippedLinesCounted", "\nb\n\r\n\n2\n\n", ',', {{2, {"b"}, ""}, {5, {"2"}, ""}}},
        TableCase{"EmptyFields", ",a,,\n", ',', {{1, {"", "a", "", ""}, ""}}},
        TableCase{"QuotedDelimiterAndQuote", "\"a, \"\"b\"\"\",c\n", ',', {{1, {"a, \"b\"", "c"}, ""}}},
        TableCase{"QuotedEmptyIsNotBlank", "\"\"\n", ',', {{1, {""}, ""}}},
        TableCase{"LineEndInsideQuotes", "\"x\ny\",1\n2,3\n", ',', {{1, {"x\ny", "1"}, ""}, {3, {"2", "3"}, ""}}},
        TableCase{"QuotedFieldThenCrLf", "\"a\"\r\n\"b\",\"c\"\r\n", ',', {{1, {"a"}, ""}, {2, {"b", "c"}, ""}}},
        TableCase{"QuoteInsideUnquotedIsText", "ab\"c,d\ne\n", ',', {{1, {"ab\"c", "d"}, ""}, {2, {"e"}, ""}}},
        TableCase{"TextAfterClosingQuote", "\"ab\"cd,e\nf\n", ',', {{1, {"abcd", "e"}, AFTER}, {2, {"f"}, ""}}},
        TableCase{"UnterminatedQuoteAtTheEnd", "a,\"bc\nd", ',', {{1, {"a", "bc\nd"}, UNTERMINATED}}},
        TableCase{"SemicolonsAndDecimalCommas", "b;h\n12,5;3\n", ';', {{1, {"b", "h"}, ""}, {2, {"12,5", "3"}, ""}}},
        TableCase{"TabDelimiter", "b\th\n1\t2\n", '\t', {{1, {"b", "h"}, ""}, {2, {"1", "2"}, ""}}},
        TableCase{"NulAndBinaryBytesAreText", std::string("a\0b,\xff\n", 6), ',',
                  {{1, {std::string("a\0b", 3), "\xff"}, ""}}},
        TableCase{"NothingAtAll", "", ',', {}},
        // A spreadsheet's empty rows inside its used range: only delimiters.
        TableCase{"RowsOfOnlyDelimitersAreBlank", "b;h\n;\n;;;;\r\n1;2\n", ';',
                  {{1, {"b", "h"}, ""}, {4, {"1", "2"}, ""}}},
        TableCase{"AQuotedEmptyFieldAmongDelimitersIsNotBlank", ",\"\",\n", ',', {{1, {"", "", ""}, ""}}},
        TableCase{"ACrBeforeADelimiterIsText", "\r,\n", ',', {{1, {"\r", ""}, ""}}},
        // The byte order mark is the file's: taken off before the first
        // field, however that field begins; elsewhere it is text.
        TableCase{"ByteOrderMark", "\xEF\xBB\xBF" "id;D\r\n1;2\r\n", ';', {{1, {"id", "D"}, ""}, {2, {"1", "2"}, ""}}},
        TableCase{"ByteOrderMarkBeforeAQuote", "\xEF\xBB\xBF\"D\";d\n", ';', {{1, {"D", "d"}, ""}}},
        TableCase{"ByteOrderMarkBeforeABlankLine", "\xEF\xBB\xBF\nd\n", ',', {{2, {"d"}, ""}}},
        TableCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", ',', {}},
        TableCase{"HalfAByteOrderMarkIsText", "\xEF\xBB" "d\n", ',', {{1, {"\xEF\xBB" "d"}, ""}}},
        TableCase{"ByteOrderMarkOnlyAtTheStart", "d\n\xEF\xBB\xBF" "1\n", ',', {{1, {"d"}, ""}, {2, {"\xEF\xBB\xBF" "1"}, ""}}},
        TableCase{"OnlyBlankLines", "\n\r\n\n", ',', {}}),
    korvan::testing::CaseName());

// The big field is 1048576 bytes long. The record after it is compared whole, to show that neither
// the position nor the line count is lost after such a field.
TEST(TableReader, AFieldOfOneMegabyte) {
  const std::string big(std::size_t{1} << 20, 'x');
  const std::string input = "id,text\n1," + big + "\n2,y\n";
  MemorySource source(input);
  const std::vector<Record> records = read_all(source);
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[1].fields[1], big);
  EXPECT_EQ(records[2], (Record{3, {"2", "y"}, ""}));
}

// A record over the limit keeps the fields that begin within it, the last
// cut where the limit is, and says where it was cut; the next record is read
// as usual.
TEST(TableReader, ARecordTooLongIsCutAndTheNextOneRead) {
  // The input sizes follow the constant, but the expected messages spell out 16 MiB, so a changed
  // limit needs new texts here too.
  const std::size_t most = TableReader::max_record_bytes;
  // Quotes and delimiters count: "1," is 2 bytes, the quote 1, the text
  // keeps the rest of the limit.
  std::string input = "a\n1,\"";
  input.append(most, 'x');
  // The line end and closing quote lie beyond the limit, so the reader must go on following the
  // quotes while it drops text. Otherwise ",2" would pass for a record of its own.
  input += "\n\",2\nb\n";
  MemorySource source(input);
  const std::vector<Record> records = read_all(source);
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[1], (Record{2, {"1", std::string(most - 3, 'x')}, "record longer than 16 MiB, cut in field 2"}));
  EXPECT_EQ(records[2], (Record{4, {"b"}, ""}));

  // A delimiter beyond the limit begins no field.
  const std::string full = std::string(most, 'y') + ",z,w\n";
  MemorySource at_delimiter(full);
  EXPECT_EQ(read_all(at_delimiter),
            (std::vector<Record>{{1, {std::string(most, 'y')}, "record longer than 16 MiB, cut in field 1"}}));
}

// Serves two whole records and the first byte of a third in one read, then fails on each later
// read.
class FailingSource final : public TableSource {
 public:
  long read(char* data, std::size_t size) override {
    if (served_) return -1;
    served_ = true;
    const std::string_view head = "b,h\n1,2\n3";
    // Whatever does not fit in the first read is never served, so the reader must ask for at least
    // 8 bytes for both whole records to arrive.
    const std::size_t n = std::min(size, head.size());
    std::memcpy(data, head.data(), n);
    return static_cast<long>(n);
  }

 private:
  bool served_ = false;
};

TEST(TableReader, RemembersTheByteOrderMark) {
  // The third input holds the mark and no record, yet the mark must be remembered; the last holds
  // just the first byte of a mark, which does not count.
  for (const auto& [input, mark] : {std::pair{"\xEF\xBB\xBF" "d\n", true}, std::pair{"d\n", false},
                                    std::pair{"\xEF\xBB\xBF", true}, std::pair{"\xEF", false}}) {
    TricklingSource source(input, 1);
    TableReader reader(source, ',');
    (void)reader.next();
    EXPECT_EQ(reader.byte_order_mark(), mark) << input;
  }
}

TEST(TableReader, AReadErrorEndsTheTable) {
  FailingSource source;
  TableReader reader(source, ',');
  EXPECT_EQ(reader.next(), TableReader::Status::record);
  EXPECT_EQ(reader.next(), TableReader::Status::record);
  // The "3" had already arrived, but the failure must not let it pass as a finished last record.
  EXPECT_EQ(reader.next(), TableReader::Status::read_error);
}

TEST(TableReader, RefusesDelimitersThatCannotSeparateFields) {
  MemorySource source("");
  for (const char d : {'"', '\n', '\r'}) {
    // The cast prints the character code, as a raw line end would be unreadable in the failure
    // message.
    EXPECT_THROW(TableReader(source, d), std::invalid_argument) << static_cast<int>(d);
  }
}

}  // namespace
}  // namespace korvan::cli
