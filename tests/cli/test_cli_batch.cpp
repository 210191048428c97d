// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Batches: tables with bad rows among good ones, odd line ends, long
// fields, other delimiters and decimal commas, header faults, closed pipes,
// streaming, memory and the progress line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_support.hpp"
#include "cli/run_korvan.hpp"
#include "korvan/shapes.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

using std::chrono::milliseconds;

// The results of the shape as korvan writes them in a CSV row.
std::string results(const char* shape, std::vector<float> dims, char delimiter = ',', bool comma = false) {
  // The expected numbers come from the library's own functions for the same single-precision
  // dimensions, so the tests compare the program with the library rather than with fixed figures.
  std::string text;
  for (const float v : typed_results(*find_shape(shape), dims)) {
    std::string number = shortest(v);
    for (char& c : number) {
      // The decimal mark changes before the search for the delimiter below, and the order matters:
      // with a comma for both, 2.5 becomes 2,5 and only then is seen to need quotes.
      if (c == '.' && comma) c = ',';
    }
    if (number.find(delimiter) != std::string::npos) {
      number.insert(0, 1, '"');
      number += '"';
    }
    // Delimiters stand between the results, none before the first or after the last. The callers
    // add the one that leads to the error column themselves.
    if (!text.empty()) text += delimiter;
    text += number;
  }
  return text;
}

// Empty result fields: one delimiter for each result.
std::string no_results(const char* shape, char delimiter = ',') {
  // The fields are empty, so n results need n - 1 delimiters between them. For rohr with its four
  // results this is ",,,", and the delimiters that the callers write on either side complete the
  // row. The shape must have at least one result, as the subtraction is unsigned.
  return std::string(find_shape(shape)->results.size() - 1, delimiter);
}

// One run of korvan and everything it must produce: the arguments after the program's name, the
// text on standard input, then the exact standard output, standard error and exit status.
struct BatchCase {
  // Becomes part of the test's name, so it must be unique within its instantiation and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// GoogleTest finds this overload through the argument's namespace and prints the short name in its
// reports instead of the bytes of the struct.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

// One test body serves two instantiations: Tables, where rows are read and written, and Headers,
// where the run is refused before a single row is written.
class Batches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batches, OutputErrorsAndStatus) {
  const BatchCase& c = GetParam();
  // No shell is involved, so arguments such as --delimiter=; reach korvan exactly as written.
  const Outcome o = korvan(c.args, c.input);
  // Whole texts are compared byte for byte, so a changed quote, line end or order of rows fails
  // the case.
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err, c.err);
  // The cases use 0 when every row was computed, 1 when at least one row failed and 2 when the
  // table or an argument was refused as a whole. A run that ended by a signal leaves the status at
  // -1 and so fails here as well.
  EXPECT_EQ(o.status, c.status);
}

// What korvan writes above the rows for rohr when the input header is id,D,d: the input's columns
// as they came, then the four results, then the error column.
const std::string tube_header = "id,D,d,IBy,WBy,It,Wt,error\n";

INSTANTIATE_TEST_SUITE_P(
    Tables, Batches,
    ::testing::Values(
        BatchCase{"GoodRows", {"rohr", "--batch"}, "id,D,d\na,100,80\nb,50,20\n",
                  tube_header + "a,100,80," + results("rohr", {100, 80}) + ",\nb,50,20," +
                      results("rohr", {50, 20}) + ",\n",
                  "", 0},
        // Every kind of bad row between good ones: each keeps its columns and
        // its place, with its reason, and is reported with its line.
        BatchCase{"BadRowsInTheMiddle", {"rohr", "--batch"},
                  "id,D,d\n"
                  "a,100,80\n"
                  "b,100,zwanzig\n"
                  "c,100,120\n"
                  "d,,80\n"
                  "e,100\n"
                  "f,100,80,extra\n"
                  "g,100,12,5\n"
                  "h,\"100\"x,80\n"
                  "i,50,20\n",
                  tube_header + "a,100,80," + results("rohr", {100, 80}) + ",\n" +
                      "b,100,zwanzig," + no_results("rohr") + ",d=zwanzig: not a number\n" +
                      "c,100,120," + no_results("rohr") +
                      ",\"d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)\"\n" +
                      "d,,80," + no_results("rohr") + ",D: no value\n" +
                      "e,100,," + no_results("rohr") + ",\"2 fields, the header has 3\"\n" +
                      "f,100,80," + no_results("rohr") + ",\"4 fields, the header has 3; the fields after the last column: extra\"\n" +
                      "g,100,12," + no_results("rohr") + ",\"4 fields, the header has 3; the fields after the last column: 5\"\n" +
                      "h,100x,80," + no_results("rohr") + ",text after the closing quote of a field\n" +
                      "i,50,20," + results("rohr", {50, 20}) + ",\n",
                  "korvan: standard input:3: d=zwanzig: not a number\n"
                  "korvan: standard input:4: d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)\n"
                  "korvan: standard input:5: D: no value\n"
                  "korvan: standard input:6: 2 fields, the header has 3\n"
                  "korvan: standard input:7: 4 fields, the header has 3; the fields after the last column: extra\n"
                  "korvan: standard input:8: 4 fields, the header has 3; the fields after the last column: 5\n"
                  "korvan: standard input:9: text after the closing quote of a field\n"
                  "korvan: 7 of 9 rows failed\n",
                  1},
        BatchCase{"NoCheckComputesEveryRow", {"rohr", "--batch", "--no-check"}, "D,d\n100,120\n0,0\n",
                  "D,d,IBy,WBy,It,Wt,error\n100,120," + results("rohr", {100, 120}) + ",\n0,0," +
                      results("rohr", {0, 0}) + ",\n",
                  "", 0},
        BatchCase{"NoFinalLineEnd", {"kreis", "--batch"}, "d\n10\n20",
                  "d,IBy,WBy,It,Wt,error\n10," + results("kreis", {10}) + ",\n20," + results("kreis", {20}) + ",\n", "", 0},
        BatchCase{"CrLfLineEnds", {"kreis", "--batch"}, "id,d\r\na,10\r\nb,20\r\n",
                  "id,d,IBy,WBy,It,Wt,error\na,10," + results("kreis", {10}) + ",\nb,20," + results("kreis", {20}) + ",\n",
                  "", 0},
        BatchCase{"BlankLinesSkippedAndCounted", {"kreis", "--batch"}, "\nd\n\n\r\n0\n\n",
                  "d,IBy,WBy,It,Wt,error\n0," + no_results("kreis") + ",d=0: d must be finite and greater than 0\n",
                  "korvan: standard input:5: d=0: d must be finite and greater than 0\nkorvan: 1 of 1 row failed\n", 1},
        BatchCase{"QuotedFieldsCopiedAsTheirText", {"kreis", "--batch"},
                  "\"name, long\",d,\"note\"\n\"x, \"\"y\"\"\",\"10\",\"two\nlines\"\n",
                  "\"name, long\",d,note,IBy,WBy,It,Wt,error\n\"x, \"\"y\"\"\",10,\"two\nlines\"," +
                      results("kreis", {10}) + ",\n",
                  "", 0},
        // A lone CR would end the row for a reader that takes CR as a line
        // end (the old Mac's): the field that holds one is quoted.
        BatchCase{"LoneCarriageReturnQuoted", {"kreis", "--batch"}, "note,d\n\"a\rb\",10\n",
                  "note,d,IBy,WBy,It,Wt,error\n\"a\rb\",10," + results("kreis", {10}) + ",\n", "", 0},
        BatchCase{"LineNumbersCountLinesInsideQuotes", {"kreis", "--batch"}, "note,d\n\"a\nb\nc\",10\nx,y\n",
                  "note,d,IBy,WBy,It,Wt,error\n\"a\nb\nc\",10," + results("kreis", {10}) + ",\nx,y," +
                      no_results("kreis") + ",d=y: not a number\n",
                  "korvan: standard input:5: d=y: not a number\nkorvan: 1 of 2 rows failed\n", 1},
        BatchCase{"UnterminatedQuoteAtTheEnd", {"kreis", "--batch"}, "d,note\n10,\"open\n",
                  "d,note,IBy,WBy,It,Wt,error\n10,\"open\n\"," + no_results("kreis") + ",unterminated quoted field\n",
                  "korvan: standard input:2: unterminated quoted field\nkorvan: 1 of 1 row failed\n", 1},
        BatchCase{"ColumnsInAnyOrder", {"rohr", "--batch"}, "d,note,D\n80,x,100\n",
                  "d,note,D,IBy,WBy,It,Wt,error\n80,x,100," + results("rohr", {100, 80}) + ",\n", "", 0},
        BatchCase{"OneDimensionForEveryRow", {"rohr", "--batch", "D=100"}, "id,d\na,80\nb,90\n",
                  "id,d,IBy,WBy,It,Wt,error\na,80," + results("rohr", {100, 80}) + ",\nb,90," +
                      results("rohr", {100, 90}) + ",\n",
                  "", 0},
        BatchCase{"TrapezoidWithoutEColumn", {"trapez", "--batch"}, "b1,b2,h\n60,30,40\n",
                  "b1,b2,h,Iy,Wy,error\n60,30,40," + results("trapez", {60, 30, 40, 0}) + ",\n", "", 0},
        BatchCase{"TrapezoidEmptyE", {"trapez", "--batch"}, "b1,b2,h,e\n60,30,40,\n",
                  "b1,b2,h,e,Iy,Wy,error\n60,30,40,," + results("trapez", {60, 30, 40, 0}) + ",\n", "", 0},
        BatchCase{"OnlyAHeader", {"kreis", "--batch"}, "id,d\n", "id,d,IBy,WBy,It,Wt,error\n", "", 0},
        BatchCase{"ByteOrderMarkOfASpreadsheet", {"kreis", "--batch"}, "\xEF\xBB\xBF" "d\n10\n",
                  "\xEF\xBB\xBF" "d,IBy,WBy,It,Wt,error\n10," + results("kreis", {10}) + ",\n", "", 0},
        // A German spreadsheet's table: semicolons and decimal commas, read
        // back and written the same way.
        BatchCase{"SemicolonsAndDecimalCommas", {"rechteck", "--batch", "--delimiter=;", "--decimal-comma"},
                  "Nr;b;h;Text\n1;20,5;10;\"a;b\"\n2;20.5;10;x\n3;1,5e1;,5;y\n",
                  "Nr;b;h;Text;IBy;IBz;WBy;WBz;It;Wt;error\n1;20,5;10;\"a;b\";" +
                      results("rechteck", {20.5F, 10}, ';', true) + ";\n2;20.5;10;x;" + no_results("rechteck", ';') +
                      ";b=20.5: not a number (with --decimal-comma the decimal mark is a comma)\n3;1,5e1;,5;y;" +
                      results("rechteck", {15, 0.5F}, ';', true) + ";\n",
                  "korvan: standard input:3: b=20.5: not a number (with --decimal-comma the decimal mark is a comma)\n"
                  "korvan: 1 of 3 rows failed\n", 1},
        BatchCase{"DecimalCommaWithoutTheOption", {"kreis", "--batch", "--delimiter=;"}, "d\n12,5\n",
                  "d;IBy;WBy;It;Wt;error\n12,5;" + no_results("kreis", ';') +
                      ";d=12,5: not a number (--decimal-comma reads a decimal comma)\n",
                  "korvan: standard input:2: d=12,5: not a number (--decimal-comma reads a decimal comma)\n"
                  "korvan: 1 of 1 row failed\n", 1},
        BatchCase{"DecimalCommasBetweenCommasAreQuoted", {"kreis", "--batch", "--decimal-comma", "--delimiter=,"},
                  "d\n\"2,5\"\n",
                  "d,IBy,WBy,It,Wt,error\n\"2,5\"," + results("kreis", {2.5F}, ',', true) + ",\n", "", 0},
        // A delimiter that a number's text holds quotes the number.
        BatchCase{"PointAsDelimiterQuotesNumbers", {"kreis", "--batch", "--delimiter=."}, "d\n12\n",
                  "d.IBy.WBy.It.Wt.error\n12.\"1017.36005\".\"169.56001\".\"2034.7201\".\"339.12003\".\n", "", 0},
        // A decimal comma without a delimiter: semicolons, as German
        // spreadsheets write, and the constants take the comma too.
        BatchCase{"DecimalCommaReadsAndWritesSemicolons", {"rohr", "--batch", "--decimal-comma", "D=100,5"},
                  "d;Bem\n80,25;x\n",
                  "d;Bem;IBy;WBy;It;Wt;error\n80,25;x;" + results("rohr", {100.5F, 80.25F}, ';', true) + ";\n", "", 0},
        BatchCase{"ByteOrderMarkNotInJsonKeys", {"kreis", "--batch", "-f", "json"}, "\xEF\xBB\xBFid,d\r\n1,x\r\n",
                  "{\"line\": 2, \"shape\": \"kreis\", \"columns\": {\"id\": \"1\"}, \"dimensions\": {\"d\": \"x\"}, "
                  "\"results\": {}, \"error\": \"d=x: not a number\"}\n",
                  "korvan: standard input:2: d=x: not a number\nkorvan: 1 of 1 row failed\n", 1},
        BatchCase{"ByteOrderMarkBeforeAQuotedName", {"rohr", "--batch", "--delimiter=;"},
                  "\xEF\xBB\xBF\"D\";d\r\n100;80\r\n",
                  "\xEF\xBB\xBF" "D;d;IBy;WBy;It;Wt;error\n100;80;" + results("rohr", {100, 80}, ';') + ";\n", "", 0},
        // Nothing of a row is lost: the fields beyond the header, quoted as
        // the table needs them, are in its error.
        BatchCase{"ExtraFieldsKeptInTheError", {"rohr", "--batch", "--delimiter=;"},
                  "Pos;D;d;Bem\n7;100;80;zu;viele;\"mehr;x\"\n",
                  "Pos;D;d;Bem;IBy;WBy;It;Wt;error\n7;100;80;zu;" + no_results("rohr", ';') +
                      ";\"6 fields, the header has 4; the fields after the last column: viele;\"\"mehr;x\"\"\"\n",
                  "korvan: standard input:2: 6 fields, the header has 4; the fields after the last column: "
                  "viele;\"mehr;x\"\nkorvan: 1 of 1 row failed\n",
                  1},
        BatchCase{"RowsOfOnlyDelimitersAreBlank", {"rohr", "--batch", "--delimiter=;"}, "D;d;Bem\n;;\n100;80;x\n;;\r\n",
                  "D;d;Bem;IBy;WBy;It;Wt;error\n100;80;x;" + results("rohr", {100, 80}, ';') + ";\n", "", 0},
        // Blanks typed around numbers and names are no part of them; inside
        // a number they still are.
        BatchCase{"BlanksAroundNumbersAndNames", {"rohr", "--batch"}, "id, D , d\na, 100 ,\t80\nb,1 00,80\n",
                  "id, D , d,IBy,WBy,It,Wt,error\na, 100 ,\t80," + results("rohr", {100, 80}) + ",\nb,1 00,80," +
                      no_results("rohr") + ",D=1 00: not a number\n",
                  "korvan: standard input:3: D=1 00: not a number\nkorvan: 1 of 2 rows failed\n", 1},
        BatchCase{"TabSeparated", {"kreis", "--batch", "--delimiter=\\t"}, "id\td\na\t10\n",
                  "id\td\tIBy\tWBy\tIt\tWt\terror\na\t10\t" + results("kreis", {10}, '\t') + "\t\n", "", 0}),
    CaseName{});

// A table that cannot be computed at all: nothing is written, exit status 2.
INSTANTIATE_TEST_SUITE_P(
    Headers, Batches,
    ::testing::Values(
        BatchCase{"MissingDimension", {"rohr", "--batch"}, "id,D\na,100\n", "",
                  "korvan: standard input:1: no column d for rohr (the dimensions: D d; the columns: \"id\", "
                  "\"D\"; a dimension the same for every row is given as NAME=VALUE)\n",
                  2},
        BatchCase{"MissingDimensionAfterBlankLines", {"rohr", "--batch", "d=1"}, "\n\nid\n", "",
                  "korvan: standard input:3: no column D for rohr (the dimensions: D d; the columns: \"id\"; "
                  "a dimension the same for every row is given as NAME=VALUE)\n",
                  2},
        BatchCase{"CaseMattersInTheHeader", {"kreis", "--batch"}, "D\n10\n", "",
                  "korvan: standard input:1: no column d for kreis (the dimensions: d; the columns: \"D\"; a "
                  "dimension the same for every row is given as NAME=VALUE)\n",
                  2},
        BatchCase{"DimensionTwice", {"kreis", "--batch"}, "d,d\n10,20\n", "",
                  "korvan: standard input:1: the column d appears twice\n", 2},
        BatchCase{"ColumnAndArgument", {"rohr", "--batch", "D=100"}, "D,d\n100,80\n", "",
                  "korvan: standard input:1: D is a column of the table and given as D=VALUE too\n", 2},
        BatchCase{"EmptyTable", {"kreis", "--batch"}, "", "",
                  "korvan: standard input: no header line (the table is empty)\n", 2},
        BatchCase{"BlankTable", {"kreis", "--batch"}, "\n\r\n\n", "",
                  "korvan: standard input: no header line (the table is empty)\n", 2},
        BatchCase{"BrokenHeader", {"kreis", "--batch"}, "\"d\nx\n", "",
                  "korvan: standard input:1: the header: unterminated quoted field\n", 2},
        BatchCase{"JsonNeedsNamesThatDiffer", {"kreis", "--batch", "-f", "json"}, "x,d,x\n1,10,2\n", "",
                  "korvan: standard input:1: the column \"x\" appears twice, and JSON needs names that differ\n", 2},
        BatchCase{"MissingFile", {"kreis", "--batch", "/nonexistent/table.csv"}, "", "",
                  "korvan: cannot open /nonexistent/table.csv: No such file or directory\n", 2},
        BatchCase{"DirectoryAsFile", {"kreis", "--batch", "/"}, "", "",
                  "korvan: cannot read /: Is a directory\n", 2},
        // A constant that breaks its own rule would fail every row: an error
        // before any.
        BatchCase{"ConstantBreaksItsRule", {"rohr", "--batch", "D=0"}, "d\n80\n", "",
                  "korvan: D=0: D must be finite and greater than 0 (given for every row; --no-check computes it "
                  "anyway)\n",
                  2},
        BatchCase{"ConstantMadeInfinite", {"kreis", "--batch", "d=1e39"}, "x\n1\n", "",
                  "korvan: d=1e39 (inf in single precision): d must be finite and greater than 0 (given for every "
                  "row; --no-check computes it anyway)\n",
                  2},
        BatchCase{"ConstantWithAPointAndADecimalComma", {"rohr", "--batch", "--decimal-comma", "D=100.5"}, "d\n80\n",
                  "",
                  "korvan: D=100.5: not a number (with --decimal-comma digits with an optional comma and exponent, "
                  "such as 12,5 or 1e3)\n",
                  2}),
    CaseName{});

// The same names twice are no fault in CSV: they are copied as they are.
TEST(Batch, CsvKeepsRepeatedNames) {
  // The column d is found between the two x columns and both of those are copied. The same table
  // with -f json is refused with status 2 in the Headers cases, because there the names become
  // keys.
  const Outcome o = korvan({"kreis", "--batch"}, "x,d,x\n1,10,2\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "x,d,x,IBy,WBy,It,Wt,error\n1,10,2," + results("kreis", {10}) + ",\n");
}

// JSON Lines: one object a row, in order, with the other columns, the
// dimensions (a value that is no number as its text, a missing one null)
// and the results or the reason.
TEST(Batch, JsonLinesWithBadRows) {
  // The note of row b holds bytes that are not valid UTF-8: F6 is expected back as U+00F6, 80 as
  // U+20AC and 9F as U+0178, while 81, which has no letter in Windows-1252, stays U+0081. Row a
  // has doubled quotes, which CSV reads as single ones and JSON must escape again.
  const Outcome o = korvan({"rohr", "--batch", "-f", "json"},
                           "id,D,d,note\na,100,80,\"x \"\"q\"\"\"\nb,100,zehn,\xF6l \x80\x81\x9F\nc,,80,\n");
  // Two bad rows make the status 1, yet all three rows still get their object.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "korvan: standard input:3: d=zehn: not a number\nkorvan: standard input:4: D: no value\n"
            "korvan: 2 of 3 rows failed\n");
  const std::vector<std::string> lines = text_lines(o.out);
  // Fatal on a mismatch, because the checks below index the lines.
  ASSERT_EQ(lines.size(), 3U);
  // Each line is parsed by itself, which shows that no object is spread over several lines or
  // depends on its neighbours.
  for (const std::string& l : lines) EXPECT_TRUE(parse_json(l).has_value()) << l;
  EXPECT_EQ(lines[0],
            "{\"line\": 2, \"shape\": \"rohr\", \"columns\": {\"id\": \"a\", \"note\": \"x \\\"q\\\"\"}, "
            "\"dimensions\": {\"D\": 100, \"d\": 80}, \"results\": {\"IBy\": " +
                shortest(typed_results(*find_shape("rohr"), std::vector<float>{100, 80})[0]) + ", \"WBy\": " +
                shortest(typed_results(*find_shape("rohr"), std::vector<float>{100, 80})[1]) + ", \"It\": " +
                shortest(typed_results(*find_shape("rohr"), std::vector<float>{100, 80})[2]) + ", \"Wt\": " +
                shortest(typed_results(*find_shape("rohr"), std::vector<float>{100, 80})[3]) + "}, \"error\": null}");
  // A byte that is no UTF-8 is taken as Windows-1252.
  EXPECT_EQ(lines[1],
            "{\"line\": 3, \"shape\": \"rohr\", \"columns\": {\"id\": \"b\", \"note\": \"\\u00f6l \\u20ac\\u0081\\u0178\"}, "
            "\"dimensions\": {\"D\": 100, \"d\": \"zehn\"}, \"results\": {}, \"error\": \"d=zehn: not a number\"}");
  // An empty dimension is null, while an empty ordinary column is an empty string. The valid d
  // stays a number although the row failed.
  EXPECT_EQ(lines[2],
            "{\"line\": 4, \"shape\": \"rohr\", \"columns\": {\"id\": \"c\", \"note\": \"\"}, "
            "\"dimensions\": {\"D\": null, \"d\": 80}, \"results\": {}, \"error\": \"D: no value\"}");
}

// Texts of any bytes stay valid JSON: control bytes, broken and valid
// UTF-8, quotes and backslashes.
TEST(Batch, JsonStringsOfAnyBytes) {
  std::string note;
  // Starts at 1, so NUL is not tried. The ascending order puts 01 02 03 at the front, which the
  // last check of this test relies on.
  for (int c = 1; c < 256; ++c) {
    // These four would end the record or the field or bring in CSV quoting, and the note is
    // written without quotes. The backslash stays in, as JSON has to escape it.
    if (c != '\n' && c != '\r' && c != ',' && c != '"') note += static_cast<char>(c);
  }
  // First valid sequences of two, three and four bytes, then three that only look like UTF-8: ED
  // A0 80 encodes a surrogate, and C0 AF and E0 80 AF are overlong forms of a slash.
  note += "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\xA0\x80 \xC0\xAF \xE0\x80\xAF";
  std::string table = "d,note\n10,";
  table += note;
  table += "\n";
  const Outcome o = korvan({"kreis", "--batch", "-f", "json"}, table);
  // Odd bytes in a column that is no dimension do not make the row fail.
  EXPECT_EQ(o.status, 0) << o.err;
  // The table has one row, so the whole output is a single JSON document.
  const std::optional<std::vector<JsonValue>> doc = parse_json(o.out);
  ASSERT_TRUE(doc.has_value()) << o.out;
  const JsonValue* n = json_at(*doc, "columns.note");
  // Fatal, since the checks below read through the pointer.
  ASSERT_NE(n, nullptr);
  // Valid UTF-8 is kept as it is; each other byte becomes its Windows-1252
  // letter.
  EXPECT_NE(n->text.find("\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80 "), std::string::npos);
  // ED, A0 and 80 are each taken as a letter of their own, U+00ED, U+00A0 and U+20AC, which in
  // UTF-8 are C3 AD, C2 A0 and E2 82 AC.
  EXPECT_NE(n->text.find("\xC3\xAD\xC2\xA0\xE2\x82\xAC"), std::string::npos) << "a surrogate's bytes as Windows-1252";
  // The parser has undone the escapes, so the control bytes must be back as they went in.
  EXPECT_EQ(n->text.substr(0, 3), "\x01\x02\x03");
}

// A field of a megabyte: copied through unchanged; as a dimension it is
// no number, and its message shows the start of it.
TEST(Batch, AFieldOfAMegabyte) {
  // 1 << 20 is 1,048,576 characters, far more than one read of 65,536 bytes in run_korvan takes,
  // so both the input and the output pass in many parts.
  const std::string long_text(1 << 20, 'x');
  // The short second row shows that reading finds its place again after the long field.
  const Outcome copied = korvan({"kreis", "--batch"}, "note,d\n" + long_text + ",10\nshort,20\n");
  EXPECT_EQ(copied.status, 0);
  EXPECT_EQ(copied.out, "note,d,IBy,WBy,It,Wt,error\n" + long_text + ",10," + results("kreis", {10}) +
                            ",\nshort,20," + results("kreis", {20}) + ",\n");

  const std::string long_number(1 << 20, '1');
  const Outcome number = korvan({"kreis", "--batch"}, "d\n" + long_number + "\n20\n");
  EXPECT_EQ(number.status, 1);
  // The message shows the first 60 characters and three dots, although the limit it speaks of is
  // 80.
  const std::string message = "d=" + std::string(60, '1') + "...: longer than the 80 characters a number may have";
  EXPECT_EQ(number.err, "korvan: standard input:2: " + message + "\nkorvan: 1 of 2 rows failed\n");
  // Only the message is shortened: the field itself is still copied whole into the failed row, and
  // the row after it is computed.
  EXPECT_EQ(number.out, "d,IBy,WBy,It,Wt,error\n" + long_number + "," + no_results("kreis") + "," + message +
                            "\n20," + results("kreis", {20}) + ",\n");
}

// A record over the limit keeps its first fields, the last cut short, and
// says where it was cut; the rows after it are read as usual.
TEST(Batch, ARecordOverTheLimitKeepsItsFirstFields) {
  // 16U << 20 is 16,777,216 bytes, the 16 MiB that the message names.
  const std::size_t most = 16U << 20;
  // The note alone is as long as the limit, so the "a,10," in front of it pushes the record over
  // by five bytes.
  const std::string note(most, 'x');
  const Outcome o = korvan({"kreis", "--batch"}, "id,d,note\na,10," + note + "\nb,20,y\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "korvan: standard input:2: record longer than 16 MiB, cut in field 3\nkorvan: 1 of 2 rows failed\n");
  // The "a,10," takes five bytes of the limit, so most - 5 characters of the note remain and five
  // are dropped. The message has a comma in it and is therefore quoted in the CSV row, though not
  // on standard error.
  EXPECT_EQ(o.out, "id,d,note,IBy,WBy,It,Wt,error\na,10," + note.substr(0, most - 5) + "," + no_results("kreis") +
                       ",\"record longer than 16 MiB, cut in field 3\"\nb,20,y," + results("kreis", {20}) + ",\n");
}

// The table from a file, named in messages by its path.
TEST(Batch, FromAFile) {
  const std::string path = ::testing::TempDir() + "korvan_batch_table.csv";
  {
    // The inner block closes the stream, so the table is on disk before korvan opens it.
    std::ofstream f(path);
    f << "d\n10\nx\n";
  }
  // Standard input is empty here, so the rows can come only from the file.
  const Outcome o = korvan({"kreis", "--batch", path});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "d,IBy,WBy,It,Wt,error\n10," + results("kreis", {10}) + ",\nx," + no_results("kreis") +
                       ",d=x: not a number\n");
  EXPECT_EQ(o.err, "korvan: " + path + ":3: d=x: not a number\nkorvan: 1 of 2 rows failed\n");
  // The same file has no column D, which rohr needs, so this run is refused at the header.
  const Outcome header = korvan({"rohr", "--batch", path});
  EXPECT_EQ(header.status, 2);
  // rfind with position 0 looks only at the start of the text, so this checks a prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(header.err.rfind("korvan: " + path + ":1: no column D for rohr", 0), 0U) << header.err;
  (void)std::remove(path.c_str());
}

// Rows are written as they are computed: the first is out before the table
// has ended.
TEST(Batch, StreamsRowByRow) {
  Call run;
  run.args = {"kreis", "--batch"};
  run.input = "d\n10\n";
  // The input stays open for 1.5 seconds after the first row has been written, and then the last
  // row follows.
  run.slow_input = {{milliseconds(1500), "20\n"}};
  const Outcome o = run_korvan(run);
  EXPECT_EQ(o.status, 0);
  // Proves that the pause really took place, without which the bound on the first output would
  // show nothing.
  EXPECT_GE(o.seconds, 1.5);
  // The value is -1 when no output came at all, and that would pass the upper bound below, so it
  // is excluded first.
  EXPECT_GE(o.first_output_seconds, 0.0);
  // The bound lies below the 1.5 seconds of the pause, so output held back until the last row or
  // the end of the input fails it.
  EXPECT_LT(o.first_output_seconds, 1.4) << "the first row waited for the end of the table";
  EXPECT_EQ(o.out, "d,IBy,WBy,It,Wt,error\n10," + results("kreis", {10}) + ",\n20," + results("kreis", {20}) + ",\n");
}

// A reader of the output that goes away ends the batch at once, quietly,
// whether korvan is busy writing or waiting for more of the table.
TEST(Batch, AClosedPipeEndsItAtOnce) {
  Call busy;
  busy.args = {"rechteck", "--batch"};
  busy.input = "b,h\n";
  // The text is repeated end to end, so it must consist of whole rows with the final line end.
  busy.endless_input = "20,10\n30,10\n40,10\n50,10\n";
  // run_korvan closes its end of the pipe after 100 bytes while it goes on feeding rows, so korvan
  // meets the closed pipe in the middle of writing.
  busy.close_output_after = 100;
  const Outcome a = run_korvan(busy);
  // run_korvan starts the program with SIGPIPE at its default, which would kill it on such a
  // write. A normal exit with status 1 therefore means that korvan deals with the closed pipe
  // itself.
  EXPECT_TRUE(a.exited);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.err, "");
  // The reading stops at exactly the requested count, even when more bytes were ready.
  EXPECT_EQ(a.out.size(), 100U);
  // Well under the default timeout of 120 seconds, so a korvan that keeps running fails here and
  // not merely by being killed.
  EXPECT_LT(a.seconds, 30.0);

  Call waiting;
  waiting.args = {"kreis", "--batch"};
  waiting.input = "d\n10\n";
  // The next row is due only after 60 seconds, so korvan has nothing to write and can notice the
  // closed pipe only while it waits for input.
  waiting.slow_input = {{milliseconds(60'000), "20\n"}};
  // The header line alone is 22 bytes, so the pipe is closed before the first row has been read
  // from it.
  waiting.close_output_after = 10;
  const Outcome b = run_korvan(waiting);
  EXPECT_TRUE(b.exited);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.err, "");
  // The limit lies far below the 60 seconds of the pause: an end that came only with the next row
  // would be too late.
  EXPECT_LT(b.seconds, 20.0) << "korvan waited for the table instead of ending";
}

std::string many_rows(int rows) {
  std::string table = "id,d\n";
  // Row 0 is "0,1.5", row 996 is "996,997.5" and row 997 starts over with "997,1.5". The diameters
  // stay positive, so no row fails, and they stay short however many rows there are.
  for (int i = 0; i < rows; ++i) table += std::to_string(i) + "," + std::to_string(1 + i % 997) + ".5\n";
  return table;
}

// Memory stays flat: two hundred times the rows, the same peak resident set.
TEST(Batch, MemoryDoesNotGrowWithTheTable) {
  // The memory is read for the process that run_korvan forks, and under a wrapper that process is
  // the wrapper.
  if (std::getenv("KORVAN_TEST_WRAPPER") != nullptr) GTEST_SKIP() << "the wrapper's memory is not korvan's";
  if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer's memory is not korvan's";
  // Runs a table of the given size and returns the peak in KiB. The checks inside are EXPECT ones
  // because ASSERT returns without a value and so cannot stand in a lambda that returns one.
  const auto peak = [](int rows) {
    Call run;
    run.args = {"kreis", "--batch", "-f", "json"};
    run.input = many_rows(rows);
    // The empty piece writes nothing and only delays the end of the input. This leaves time for
    // several readings, even for the small table, which might otherwise be finished before the
    // first one.
    run.slow_input = {{milliseconds(300), ""}};  // korvan waits a while before the end
    // The rows go to the null device, so the test does not collect them and the loop in run_korvan
    // follows only standard error.
    run.output_file = "/dev/null";
    run.measure_memory = true;
    const Outcome o = run_korvan(run);
    EXPECT_EQ(o.status, 0) << o.err;
    // A peak of 0 means that no reading succeeded, and two such runs would pass the comparison
    // below.
    EXPECT_GT(o.peak_kib, 0);
    return o.peak_kib;
  };
  const long small = peak(1000);
  const long large = peak(200'000);
  // The allowance is a tenth plus 512 KiB: a small peak of 4000 KiB permits 4912. The large table
  // is over 2 MB of text, so a korvan that held all of it would go past that.
  EXPECT_LE(large, small + small / 10 + 512) << "peak resident set " << small << " KiB for 1000 rows, " << large
                                             << " KiB for 200000";
}

// The progress line: on a terminal only, after a second, rewritten in place
// and cleared at the end; --quiet turns it off.
TEST(Batch, ProgressLineOnATerminal) {
  Call run;
  run.args = {"kreis", "--batch"};
  run.input = "d\n10\n20\n";
  // The pause is longer than the second after which the line appears, so it shows up while exactly
  // two rows are done. The three rows after it bring one failure, which tests how a message and
  // the line share the terminal.
  run.slow_input = {{milliseconds(1300), "30\nx\n40\n"}};
  run.stderr_terminal = true;
  const Outcome o = run_korvan(run);
  // The x among the later rows is the failure.
  EXPECT_EQ(o.status, 1);
  // The line shows the rows done so far and the rate; it is taken away
  // before a message and at the end.
  EXPECT_EQ(o.err.rfind("\rkorvan: 2 rows, ", 0), 0U) << o.err;
  // The escape sequence clears to the end of the line, which removes what a longer line left
  // behind.
  EXPECT_NE(o.err.find(" rows/s\x1b[K"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("\r\x1b[Kkorvan: standard input:5: d=x: not a number\r\n"), std::string::npos) << o.err;
  // Standard output is still a pipe here and must stay free of the progress line and its control
  // characters.
  EXPECT_EQ(o.out, "d,IBy,WBy,It,Wt,error\n10," + results("kreis", {10}) + ",\n20," + results("kreis", {20}) +
                       ",\n30," + results("kreis", {30}) + ",\nx," + no_results("kreis") +
                       ",d=x: not a number\n40," + results("kreis", {40}) + ",\n");

  // The same call again, so the long pause is still there and only the option can keep the line
  // away.
  run.args.emplace_back("--quiet");
  const Outcome quiet = run_korvan(run);
  EXPECT_EQ(quiet.status, 1);
  // The error message and the closing count remain, so --quiet silences the progress line alone.
  // The five rows are 10, 20, 30, x and 40.
  EXPECT_EQ(quiet.err, "korvan: standard input:5: d=x: not a number\r\nkorvan: 1 of 5 rows failed\r\n");

  // A short batch shows none.
  run.args.pop_back();
  // Without the slow piece the input is two good rows followed at once by its end, so the run
  // should finish before the line is due.
  run.slow_input.clear();
  const Outcome quick = run_korvan(run);
  // The bad row was in the removed piece, so this run succeeds and standard error stays empty,
  // although it is still a terminal.
  EXPECT_EQ(quick.status, 0);
  EXPECT_EQ(quick.err, "");
}

}  // namespace
}  // namespace korvan::testing
