// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Every error of the command line: its one line on standard error, its exit
// status, and that nothing is written to standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/error_cases.hpp"
#include "cli/run_korvan.hpp"
#include "support/case_name.hpp"

namespace korvan::testing {
namespace {

// The body runs once for each ErrorCase of the five suites instantiated below: Usage, Dimensions,
// Results, Geometry and Sizing. A new error therefore needs only a new row in one of those tables.
// googletest demands that the names made by a suite's name generator are unique within that suite
// and hold only letters, digits and underscores.
TEST_P(Errors, OneLineOnStandardErrorAndTheStatus) {
  // googletest keeps the parameter alive for the whole test, so a reference is enough and no row
  // is copied.
  const ErrorCase& c = GetParam();
  // The input matters for the batch rows, whose table comes from here: BatchSizedColumn passes
  // "b,h\n1,2\n" and its message points to "standard input:1". Most other rows pass an empty
  // string.
  const Outcome o = korvan(c.args, c.input);
  // EXPECT rather than ASSERT, so that the status and both streams are still compared and printed
  // when this check fails.
  EXPECT_TRUE(o.exited);
  // The rows of the five tables expect 2, for a call that is refused as a whole. The status 1, for
  // a batch in which single rows fail, is held by the RowErrors tests.
  EXPECT_EQ(o.status, c.status);
  // The program's name and the line end are added here, so a message in the tables carries
  // neither. The whole text is compared, so a second line or a stray warning fails the case as
  // well.
  EXPECT_EQ(o.err, "korvan: " + c.message + "\n");
  // This holds for the batch rows too: when the table's header is refused, as in BatchSizedColumn,
  // no header of the result table may have been written before the error.
  EXPECT_EQ(o.out, "");
}

// A row's value beyond the single range is named as the table has it; the
// row is written with its error, as every failing row is.
TEST(RowErrors, NameAValueBeyondTheRangeAsTheTableHasIt) {
  const Outcome wide = korvan({"kreis", "--batch"}, "d\n5\n-2e39\n");
  // The status is 1 and not 2, because the call itself was accepted and the good row 5 was
  // computed.
  EXPECT_EQ(wide.status, 1);
  // A failing row gives one line, and a count of the failures closes the output. The row's line
  // lacks the hint about --no-check that the same error has outside a batch, so the suffix
  // "anyway" must not be added here.
  EXPECT_EQ(wide.err,
            "korvan: standard input:3: d=-2e39 (-inf in single precision): d must be finite and greater than 0\n"
            "korvan: 1 of 2 rows failed\n");
  // The delimiter has to be something other than a comma here, since the comma now belongs to the
  // number: 1,5e-60 is read as 1.5e-60. That is below the smallest float above zero, about
  // 1.4e-45, and so becomes 0. The message keeps the comma of the table and does not turn it into
  // a point.
  const Outcome comma = korvan({"kreis", "--batch", "--delimiter=;", "--decimal-comma"}, "d\n1,5e-60\n");
  // Even when the only row fails the status stays 1; it tells a failed row from a refused call,
  // not some failures from a total failure.
  EXPECT_EQ(comma.status, 1);
  // The closing count says "row" for a table of one and "rows" otherwise, so both forms are part
  // of the expected text.
  EXPECT_EQ(comma.err,
            "korvan: standard input:2: d=1,5e-60 (0 in single precision): d must be finite and greater than 0\n"
            "korvan: 1 of 1 row failed\n");
}

// A row whose properties leave the range fails as a row too, with every
// property's field empty.
TEST(RowErrors, PropertiesOutsideTheRange) {
  // With both widths 2e13 and h=1, I_z is 1 * (2e13)^3 / 12, about 6.7e38, which is more than a
  // float can hold. The bending value about the other axis is only 2e13 / 12, about 1.7e12, so
  // without -p this row would not show the overflow. The row 1,1,1 passes and makes the count "1
  // of 2".
  const Outcome checked = korvan({"trapez", "--batch", "-p"}, "b1,b2,h\n1,1,1\n2e13,2e13,1\n");
  // A property out of range counts like a result out of range: the row fails, the batch goes on.
  EXPECT_EQ(checked.status, 1);
  // Both widths are 2e13, but the message names just one dimension, b1, next to the property.
  EXPECT_EQ(checked.err,
            "korvan: standard input:3: b1=2e13: the property I_z is inf, beyond the single-precision range (largest "
            "3.4028235e+38)\n"
            "korvan: 1 of 2 rows failed\n");
  // The 2 results and 18 properties empty before the error.
  EXPECT_NE(checked.out.find("\n2e13,2e13,1" + std::string(21, ',') + "\"b1=2e13: the property I_z is inf,"),
            std::string::npos)
      << checked.out;
  // The header and the row are the same as before without the passing row, so the flag alone turns
  // the failure into output.
  const Outcome unchecked = korvan({"trapez", "--batch", "-p", "--no-check"}, "b1,b2,h\n2e13,2e13,1\n");
  // The error text is streamed into the failure message, because it tells which check still
  // refused the row.
  EXPECT_EQ(unchecked.status, 0) << unchecked.err;
  // The search needs a comma on both sides, so it matches a complete field and not the "inf"
  // inside an error text. It does not fix which column holds the value.
  EXPECT_NE(unchecked.out.find(",inf,"), std::string::npos) << unchecked.out;
}

// A row whose results leave the single-precision range fails as a row; with
// --no-check it is computed as the dialogue would.
TEST(RowErrors, ResultsOutsideTheRange) {
  const std::string table = "d\n5\n1e10\n1e-30\n";
  // The same table is run twice, so the two outputs differ only through --no-check.
  const Outcome checked = korvan({"kreis", "--batch"}, table);
  // Several failing rows give the same status as one.
  EXPECT_EQ(checked.status, 1);
  // The lines come in the order of the table, with one count after them. Each end of the range has
  // its own wording: inf is compared with the largest float, 0 with the smallest normal one. Only
  // the first result, IBy, is named, although the other results of the row are left empty too.
  EXPECT_EQ(checked.err,
            "korvan: standard input:3: d=1e10: the result IBy is inf, beyond the single-precision range (largest "
            "3.4028235e+38)\n"
            "korvan: standard input:4: d=1e-30: the result IBy is 0, below the normal single-precision range "
            "(smallest 1.1754944e-38)\n"
            "korvan: 2 of 3 rows failed\n");
  // The circle has four results, so four empty fields and the error field after them need five
  // commas. By the same count the 20 empty fields of the trapezoid row take 21 commas. The error
  // text is in quotes because it contains a comma itself.
  EXPECT_NE(checked.out.find("\n1e10,,,,,\"d=1e10: the result IBy is inf,"), std::string::npos) << checked.out;
  // No row is dropped or left empty here: the values are written as single precision gives them.
  const Outcome unchecked = korvan({"kreis", "--batch", "--no-check"}, table);
  // Infinite and zero results count as success once the checks are off.
  EXPECT_EQ(unchecked.status, 0) << unchecked.err;
  // Neither a line for a row nor the closing count may appear, since no row failed.
  EXPECT_EQ(unchecked.err, "");
  // The last field, the error, is empty, hence the comma before each line end. WBy is inf as well,
  // although 3.14 * d^3 / 32 is only about 9.8e28 for d=1e10 and would fit in a float. The
  // expected row thus depends on the order in which the results are computed, and a rearranged
  // formula would change it.
  EXPECT_NE(unchecked.out.find("\n1e10,inf,inf,inf,inf,\n1e-30,0,0,0,0,\n"), std::string::npos) << unchecked.out;
}

// The names stand in the order in which the message lists them, with the second name in
// parentheses where a shape has one. The text is compared whole, so a shape that is added, renamed
// or moved must be changed here as well.
const std::string all_shapes =
    "kreis (circle), rohr (tube), rechteck (rectangle), kastenprofil (box), dreieck (triangle), "
    "trapez (trapezoid), l-profil (l-profile), u-profil (u-profile), t-profil (t-profile), "
    "i-profil (i-profile), kreuz-profil (cross-profile), torsion-l, torsion-u, torsion-t, "
    "torsion-i, torsion-ipb, torsion-kreuz (torsion-cross)";
// This suffix starts with the colon, so a row reads as the argument followed by it: "b=12,5" +
// not_a_number. It serves the dimensions; the numbers in --require, --range and --step have
// shorter messages of their own.
const std::string not_a_number = ": not a number (digits with an optional point and exponent, such as 12.5 or 1e3)";
// The length is judged before the form: 80 digits and an "x" make 81 characters and give this
// message, not the one about numbers. The argument is shown only up to 60 bytes, so "d=" leaves
// room for 58 digits before the "...".
const std::string too_long = ": longer than the 80 characters a number may have";
// This must be defined before the next two strings, which copy it when they are initialised;
// within one source file that happens in the order of definition. It ends the messages of Geometry
// and Results. The sizing errors and the rows of a batch do not have it.
const std::string anyway = "; --no-check computes it anyway";
// One infinite result is enough: for a rectangle with b=1e30 and h=1, IBy is about 8.3e28 and
// fits, but IBz has b^3 = 1e90 and does not, so IBz is the one named.
const std::string beyond = ", beyond the single-precision range (largest 3.4028235e+38)" + anyway;
// The limit is the smallest normal float, not zero, because smaller values keep fewer digits. A
// circle of d=1e-10 gives 3.14e-40 / 64 = 4.906e-42, which a float can still store but not to full
// precision, so it is refused like a plain 0.
const std::string below = ", below the normal single-precision range (smallest 1.1754944e-38)" + anyway;

// Apart from its one mistake a row is mostly a valid call, so that no other check can answer
// first. The operand after --batch is its table: "--batch kreiss" leaves no shape, and with two
// shape names the call is refused instead of guessed. The empty file names come with a good table
// on standard input, which must not be used in their place. In UTF-8 the character § is two bytes
// and is shown as it is, while the single byte A7 is no valid text and is shown as \xA7.
INSTANTIATE_TEST_SUITE_P(
    Usage, Errors,
    ::testing::Values(
        ErrorCase{"NoShape", {"--format=csv"}, "", "no shape given (korvan --list shows the shapes, korvan --help the usage)", 2},
        ErrorCase{"UnknownShape", {"kreiss", "d=10"}, "", "unknown shape \"kreiss\"; the shapes: " + all_shapes, 2},
        ErrorCase{"ShapeNamesAreLowerCase", {"Kreis", "d=10"}, "", "unknown shape \"Kreis\"; the shapes: " + all_shapes, 2},
        ErrorCase{"UnknownLongOption", {"kreis", "d=10", "--colour"}, "", "unknown option \"--colour\" (korvan --help shows the options)", 2},
        ErrorCase{"UnknownShortOption", {"-x", "kreis", "d=10"}, "", "unknown option \"-x\" (korvan --help shows the options)", 2},
        ErrorCase{"FormatWithoutValue", {"kreis", "d=10", "--format"}, "", "--format needs a value: one of text, csv, json, svg", 2},
        ErrorCase{"ShortFormatWithoutValue", {"kreis", "d=10", "-f"}, "", "-f needs a value: one of text, csv, json, svg", 2},
        ErrorCase{"UnknownFormat", {"kreis", "d=10", "--format=xml"}, "", "--format=xml: unknown format; the formats: text, csv, json, svg", 2},
        ErrorCase{"UnknownShortFormat", {"kreis", "d=10", "-fyaml"}, "", "-f yaml: unknown format; the formats: text, csv, json, svg", 2},
        ErrorCase{"FlagWithValue", {"kreis", "d=10", "--quiet=yes"}, "", "--quiet=yes: --quiet takes no value", 2},
        ErrorCase{"NoCheckWithValue", {"kreis", "d=10", "--no-check=1"}, "", "--no-check=1: --no-check takes no value", 2},
        ErrorCase{"DelimiterOfTwo", {"kreis", "--batch", "--delimiter=;;"}, "", "--delimiter=;;: the delimiter must be one character other than '\"', CR and LF (\\t for a tab)", 2},
        ErrorCase{"DelimiterQuote", {"kreis", "--batch", "--delimiter=\""}, "", "--delimiter=\": the delimiter must be one character other than '\"', CR and LF (\\t for a tab)", 2},
        ErrorCase{"DelimiterEmpty", {"kreis", "--batch", "--delimiter="}, "", "--delimiter=: the delimiter must be one character other than '\"', CR and LF (\\t for a tab)", 2},
        ErrorCase{"DelimiterWithoutValue", {"kreis", "--batch", "--delimiter"}, "", "--delimiter needs a value: one character, such as ';'", 2},
        ErrorCase{"DelimiterForText", {"kreis", "d=10", "--delimiter=;"}, "", "--delimiter works with --batch or --format=csv", 2},
        ErrorCase{"DecimalCommaForJson", {"kreis", "d=10", "-f", "json", "--decimal-comma"}, "", "--decimal-comma works with --batch or --format=csv", 2},
        ErrorCase{"TextInBatch", {"kreis", "--batch", "-f", "text"}, "id,d\n1,2\n", "-f text: a batch writes csv or json", 2},
        ErrorCase{"OperandWithoutBatch", {"kreis", "10"}, "", "unexpected argument \"10\": dimensions are given as NAME=VALUE (or a table with --batch)", 2},
        ErrorCase{"TwoTables", {"kreis", "--batch", "a.csv", "b.csv"}, "", "unexpected argument \"b.csv\": --batch reads one table", 2},
        ErrorCase{"TwoTablesOneAttached", {"kreis", "--batch=a.csv", "b.csv"}, "", "unexpected argument \"b.csv\": --batch reads one table", 2},
        ErrorCase{"TwoTablesBeforeTheShape", {"--batch", "a.csv", "kreis", "b.csv"}, "", "unexpected argument \"b.csv\": --batch reads one table", 2},
        ErrorCase{"BatchEmptyFile", {"kreis", "--batch="}, "d\n1\n", "--batch: the table's file name is empty (without FILE or with - standard input is read)", 2},
        ErrorCase{"BatchEmptyNextFile", {"--batch", "", "kreis"}, "d\n1\n", "--batch: the table's file name is empty (without FILE or with - standard input is read)", 2},
        ErrorCase{"BatchFileButNoShape", {"--batch", "kreiss"}, "", "no shape given (korvan --list shows the shapes, korvan --help the usage); \"kreiss\" is read as the table of --batch", 2},
        ErrorCase{"BatchTwoShapeNames", {"--batch", "kreis", "rohr"}, "", "\"kreis\" and \"rohr\" are both shape names, and either may be the table of --batch; a table named like a shape is given as --batch=FILE", 2},
        ErrorCase{"BatchShapeNamedTable", {"rohr", "--batch", "kreis"}, "", "\"rohr\" and \"kreis\" are both shape names, and either may be the table of --batch; a table named like a shape is given as --batch=FILE", 2},
        ErrorCase{"BatchGermanFileName", {"rohr", "--batch", "/nonexistent/Träger.csv"}, "", "cannot open /nonexistent/Träger.csv: No such file or directory", 2},
        ErrorCase{"DelimiterNotAscii", {"kreis", "--batch", "--delimiter=§"}, "", "--delimiter=§: the delimiter must be one byte, an ASCII character other than '\"', CR and LF (\\t for a tab)", 2},
        ErrorCase{"DelimiterByteAboveAscii", {"kreis", "--batch", "--delimiter=\xA7"}, "", "--delimiter=\\xA7: the delimiter must be one byte, an ASCII character other than '\"', CR and LF (\\t for a tab)", 2}),
    CaseName{});

// Bytes that are not valid UTF-8 and control characters are shown as \xNN, so a message cannot
// steer the terminal; C2 85 is valid UTF-8 but a control character, so it is escaped too. In
// CutBetweenCharacters "d=" and 57 digits fill 59 bytes, and the two bytes of "ä" would pass the
// limit of 60, so the cut comes before it. In a C++ literal a hex escape takes in every hex digit
// that follows, so new rows must not put one directly after it.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, Errors,
    ::testing::Values(
        ErrorCase{"UnknownDimension", {"rohr", "D=100", "x=3"}, "", "x=3: rohr has no dimension \"x\"; its dimensions: D d", 2},
        ErrorCase{"CaseMatters", {"rechteck", "B=20", "h=10"}, "", "B=20: rechteck has no dimension \"B\"; its dimensions: b h", 2},
        ErrorCase{"GivenTwice", {"rohr", "D=100", "d=80", "D=120"}, "", "D=120: D is given twice (D=100 before)", 2},
        ErrorCase{"Missing", {"rohr", "D=100"}, "", "rohr needs d (every dimension as NAME=VALUE: D d)", 2},
        ErrorCase{"AllMissing", {"u-profil"}, "", "u-profil needs B1, B2, b, H, h (every dimension as NAME=VALUE: B1 B2 b H h)", 2},
        ErrorCase{"NoValue", {"kreis", "d="}, "", "d=: no value", 2},
        ErrorCase{"DecimalComma", {"rechteck", "b=12,5", "h=10"}, "", "b=12,5" + not_a_number, 2},
        ErrorCase{"Unit", {"rechteck", "b=10mm", "h=10"}, "", "b=10mm" + not_a_number, 2},
        ErrorCase{"Infinity", {"rechteck", "b=inf", "h=10"}, "", "b=inf" + not_a_number, 2},
        ErrorCase{"NotANumberWord", {"rechteck", "b=nan", "h=10"}, "", "b=nan" + not_a_number, 2},
        ErrorCase{"Hexadecimal", {"rechteck", "b=0x10", "h=10"}, "", "b=0x10" + not_a_number, 2},
        ErrorCase{"Blank", {"rechteck", "b= 10", "h=10"}, "", "b= 10" + not_a_number, 2},
        ErrorCase{"ExponentWithoutDigits", {"rechteck", "b=1e", "h=10"}, "", "b=1e" + not_a_number, 2},
        ErrorCase{"TooLong", {"kreis", "d=" + std::string(81, '1')}, "", "d=" + std::string(58, '1') + "..." + too_long, 2},
        ErrorCase{"HundredDigits", {"kreis", "d=" + std::string(100, '9')}, "", "d=" + std::string(58, '9') + "..." + too_long, 2},
        ErrorCase{"LongestNumber", {"kreis", "d=" + std::string(80, '1') + "x"}, "", "d=" + std::string(58, '1') + "..." + too_long, 2},
        ErrorCase{"ControlBytesShown", {"kreis", "d=1\x1b[2J"}, "", "d=1\\x1B[2J" + not_a_number, 2},
        ErrorCase{"GermanShownAsItIs", {"kreis", "d=5µm"}, "", "d=5µm" + not_a_number, 2},
        ErrorCase{"BackslashShownAsItIs", {"kreis", "d=1\\2"}, "", "d=1\\2" + not_a_number, 2},
        ErrorCase{"InvalidBytesShown", {"kreis", "d=1\xC3(\xE2\x82"}, "", "d=1\\xC3(\\xE2\\x82" + not_a_number, 2},
        ErrorCase{"C1ControlShown", {"kreis", "d=1\xC2\x85"}, "", "d=1\\xC2\\x85" + not_a_number, 2},
        ErrorCase{"CutBetweenCharacters", {"kreis", "d=" + std::string(57, '1') + "äb"}, "", "d=" + std::string(57, '1') + "..." + not_a_number, 2},
        ErrorCase{"GermanOperand", {"rohr", "Länge=5"}, "", "unexpected argument \"Länge=5\": dimensions are given as NAME=VALUE (or a table with --batch)", 2}),
    CaseName{});

// Results outside the single-precision range, checked once they are computed.
INSTANTIATE_TEST_SUITE_P(
    Results, Errors,
    ::testing::Values(
        ErrorCase{"Overflow", {"kreis", "d=1e10"}, "", "d=1e10: the result IBy is inf" + beyond, 2},
        ErrorCase{"OverflowOfOneResult", {"rechteck", "b=1e30", "h=1"}, "", "b=1e30: the result IBz is inf" + beyond, 2},
        ErrorCase{"OverflowNamedAsTyped", {"rohr", "D=100e18", "d=5e19"}, "", "D=100e18: the result IBy is inf" + beyond, 2},
        ErrorCase{"Underflow", {"kreis", "d=1.2e-38"}, "", "d=1.2e-38: the result IBy is 0" + below, 2},
        ErrorCase{"UnderflowOfTheSmallest", {"rechteck", "b=1e-20", "h=1"}, "", "b=1e-20: the result IBz is 0" + below, 2},
        ErrorCase{"Subnormal", {"kreis", "d=1e-10"}, "", "d=1e-10: the result IBy is 4.906e-42" + below, 2},
        // In centimetres: 8.3e-38 mm^4 is 8.3e-42 cm^4, subnormal, its digits lost.
        ErrorCase{"UnderflowInCentimetres", {"rechteck", "b=1e-9", "h=1e-9", "--units=cm"}, "",
                  "b=1e-9: the result IBy is 8.334e-42" + below, 2},
        // Properties the dialogue's results do not show: the trapezoid's I_z.
        ErrorCase{"PropertyOverflow", {"trapez", "b1=2e13", "b2=2e13", "h=1", "-p"}, "",
                  "b1=2e13: the property I_z is inf" + beyond, 2},
        ErrorCase{"PropertyUnderflow", {"trapez", "b1=1e-14", "b2=1e-14", "h=1", "--properties", "-f", "json"}, "",
                  "b1=1e-14: the property I_z is 8.3e-44" + below, 2},
        // In centimetres: I_z is 8.3e-35 mm^4, 8.3e-39 cm^4.
        ErrorCase{"PropertyUnderflowInCentimetres", {"trapez", "b1=1e-11", "b2=1e-11", "h=1", "-p", "--units=cm"}, "",
                  "b1=1e-11: the property I_z is 8.333333e-39" + below, 2}),
    CaseName{});

// The geometry, checked before anything is computed.
INSTANTIATE_TEST_SUITE_P(
    Geometry, Errors,
    ::testing::Values(
        ErrorCase{"Zero", {"kreis", "d=0"}, "", "d=0: d must be finite and greater than 0" + anyway, 2},
        ErrorCase{"Negative", {"rechteck", "b=20", "h=-10"}, "", "h=-10: h must be finite and greater than 0" + anyway, 2},
        ErrorCase{"NegativeZero", {"rechteck", "b=-0", "h=10"}, "", "b=-0: b must be finite and greater than 0" + anyway, 2},
        ErrorCase{"ChangedBySinglePrecision", {"rohr", "D=100", "d=99.999999"}, "", "d=99.999999 (100 in single precision), D=100: the inner diameter must be smaller than the outer diameter (d < D)" + anyway, 2},
        ErrorCase{"OtherSpellingOfTheSameNumber", {"rohr", "D=1e2", "d=100.0"}, "", "d=100.0, D=1e2: the inner diameter must be smaller than the outer diameter (d < D)" + anyway, 2},
        ErrorCase{"BeyondTheRange", {"rechteck", "b=1e39", "h=10"}, "", "b=1e39 (inf in single precision): b must be finite and greater than 0" + anyway, 2},
        ErrorCase{"BelowTheRange", {"rechteck", "b=20", "h=1e-50"}, "", "h=1e-50 (0 in single precision): h must be finite and greater than 0" + anyway, 2},
        ErrorCase{"OptionalNegative", {"trapez", "b1=60", "b2=30", "h=40", "e=-1"}, "", "e=-1: e must be finite and at least 0" + anyway, 2},
        ErrorCase{"FirstDimensionFirst", {"rohr", "D=-1", "d=-2"}, "", "D=-1: D must be finite and greater than 0" + anyway, 2},
        ErrorCase{"TubeBore", {"rohr", "D=100", "d=120"}, "", "d=120, D=100: the inner diameter must be smaller than the outer diameter (d < D)" + anyway, 2},
        ErrorCase{"BoxWidth", {"kastenprofil", "b=10", "h=20", "t=5"}, "", "t=5, b=10: the two side walls together must be thinner than the outer width (2*t < b)" + anyway, 2}),
    CaseName{});

// Sizing: its options, what they need and exclude, and the searches
// without an answer.
const std::string series = "IPE, HEA, HEB, HEM, UPN, L, IPN, UPE, HEAA, LU, CHS-HF, CHS-CF, SHS-HF, SHS-CF, RHS-HF, RHS-CF";
// A rectangle with b=10 reaches WBy = 10 * 100^2 / 6 = 16666.67 at h=100, the end of its range, so
// 1e9 has no answer and the nearest try is reported. For a tube with d=50 the range 1:40 never
// gives D > d, and the first value, D=1, is named. A wrong header refuses the whole batch with
// status 2, unlike a failing row. Shapes and series have different keys, so the two key lists must
// be kept up to date separately.
INSTANTIATE_TEST_SUITE_P(
    Sizing, Errors,
    ::testing::Values(
        ErrorCase{"SizeWithoutRequirement", {"rechteck", "b=10", "--size=h"}, "", "--size=h needs a requirement, such as --require=IBy>=1000", 2},
        ErrorCase{"RequireWithoutSize", {"rechteck", "b=10", "--require=WBy>=1"}, "", "--require needs --size=NAME, the dimension to size (or a series: " + series + ")", 2},
        ErrorCase{"SizeUnknownDimension", {"rechteck", "b=10", "--size=x", "--require=WBy>=1"}, "", "--size=x: rechteck has no dimension \"x\"; its dimensions: b h", 2},
        ErrorCase{"SizeEmpty", {"rechteck", "b=10", "--size=", "--require=WBy>=1"}, "", "--size: the name of the dimension to size is empty", 2},
        ErrorCase{"SizedAndGiven", {"rechteck", "b=10", "h=5", "--size=h", "--require=WBy>=1"}, "", "h=5: h is the dimension sized (--size=h)", 2},
        ErrorCase{"SizeOtherMissing", {"rechteck", "--size=h", "--require=WBy>=1"}, "", "rechteck needs b (every dimension as NAME=VALUE: b h)", 2},
        ErrorCase{"RequireWithoutRelation", {"rechteck", "b=1", "--size=h", "--require=WBy"}, "", "--require=WBy: the key is followed by >= or <=", 2},
        ErrorCase{"RequireNoNumber", {"rechteck", "b=1", "--size=h", "--require=WBy>=abc"}, "", "--require=WBy>=abc: 'abc' is not a number", 2},
        ErrorCase{"RequireDecimalComma", {"rechteck", "b=1", "--size=h", "--require=WBy>=1,5"}, "", "--require=WBy>=1,5: '1,5' is not a number", 2},
        ErrorCase{"RequireWithoutKey", {"rechteck", "b=1", "--size=h", "--require=>=1"}, "", "--require=>=1: a requirement begins with a key (a letter, then letters, digits or _)", 2},
        ErrorCase{"RequireBeyondTheRange", {"rechteck", "b=1", "--size=h", "--require=WBy>=1e39"}, "", "--require=WBy>=1e39: 1e39 is beyond the single-precision range", 2},
        ErrorCase{"RequireControlBytesShown", {"rechteck", "b=1", "--size=h", "--require=W\x1b>=1"}, "", "--require=W\\x1B>=1: a requirement is KEY>=VALUE or KEY<=VALUE, such as WBy>=150000", 2},
        ErrorCase{"RequireWithoutValue", {"rechteck", "b=1", "--size=h", "--require"}, "", "--require needs a value: KEY>=VALUE or KEY<=VALUE", 2},
        ErrorCase{"UnknownKeyNamesTheKeys", {"rechteck", "b=10", "--size=h", "--require=wby>=1"}, "", "rechteck has no key 'wby'; its keys: IBy, IBz, WBy, WBz, It, Wt, A, U, G, y_s, z_s, I_y, I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z", 2},
        ErrorCase{"NoAnswerInTheRange", {"rechteck", "b=10", "--size=h", "--require=WBy>=1e9", "--range=1:100"}, "", "no value of h from 1 to 100 (step 1) meets every requirement; the best, h=100, fails WBy>=1e+09 (WBy=16666.666)", 2},
        ErrorCase{"RangeWithoutColon", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--range=100"}, "", "--range=100: the range is LO:HI in mm, such as 100:600", 2},
        ErrorCase{"RangeEmpty", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--range=100:10"}, "", "the range 100:10 is empty", 2},
        ErrorCase{"RangeNoNumber", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--range=a:10"}, "", "--range=a:10: LO is not a number", 2},
        ErrorCase{"StepZero", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--step=0"}, "", "the step must be finite and greater than 0, not 0", 2},
        ErrorCase{"StepNoNumber", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--step=x"}, "", "--step=x: not a number", 2},
        ErrorCase{"StepWithoutSize", {"rechteck", "b=10", "--step=2"}, "", "--step and --range work with --size=NAME", 2},
        ErrorCase{"SizingDrawing", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "-f", "svg"}, "", "-f svg: sizing writes text, csv or json", 2},
        ErrorCase{"AllWithAShape", {"rechteck", "b=10", "--size=h", "--require=WBy>=1", "--all"}, "", "--all works with a series (" + series + "), not with the shape rechteck", 2},
        ErrorCase{"NoGridValueKeepsTheRules", {"rohr", "d=50", "--size=D", "--require=IBy>=1", "--range=1:40"}, "", "no value of D in the range keeps the geometry rules: d=50, D=1: the inner diameter must be smaller than the outer diameter (d < D)", 2},
        ErrorCase{"FixedDimensionBreaksItsRule", {"rohr", "D=0", "--size=d", "--require=IBy>=1"}, "", "D=0: D must be finite and greater than 0", 2},
        ErrorCase{"SeriesNoAnswer", {"IPE", "--require=W_el_y>=1e12"}, "", "no section of IPE meets every requirement; the best, IPE 600, fails W_el_y>=1e+12 (W_el_y=3069448.5)", 2},
        ErrorCase{"SeriesUnknownKey", {"IPE", "--require=WBy>=1"}, "", "a rolled section has no key 'WBy'; its keys: h, b, tw, tf, r, r2, A, U, G, y_s, z_s, I_y, I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z, I_t, I_w", 2},
        ErrorCase{"SizeInCentimetres", {"rohr", "d=80", "--size=D", "--require=WBy>=1000", "--units=cm"}, "", "--units=cm: a sizing reads its requirements and writes its answer in mm", 2},
        ErrorCase{"SeriesInCentimetres", {"IPE", "--require=W_el_y>=200", "--units=cm"}, "", "--units=cm: a sizing reads its requirements and writes its answer in mm", 2},
        ErrorCase{"SizingBatchInCentimetres", {"rohr", "--batch", "--size=D", "--require=WBy>=1000", "--units=cm"}, "D,d\n100,80\n", "--units=cm: a sizing reads its requirements and writes its answer in mm", 2},
        ErrorCase{"SeriesWithoutRequirement", {"IPE"}, "", "searching the series needs a requirement, such as --require=W_el_y>=150000", 2},
        ErrorCase{"SeriesWithSize", {"IPE", "--size=h", "--require=G>=1"}, "", "--size sizes a dimension of a shape; a series' sections are searched whole", 2},
        ErrorCase{"SeriesWithStep", {"IPE", "--step=2", "--require=G>=1"}, "", "--step and --range work with --size; a series' sections are searched whole", 2},
        ErrorCase{"SeriesWithDimension", {"IPE", "h=5", "--require=G>=1"}, "", "unexpected argument \"h=5\": the sections of a series have their own dimensions", 2},
        ErrorCase{"TwoSeriesOperands", {"IPE", "HEA", "--require=G>=1"}, "", "unexpected argument \"HEA\": a series is searched by --require", 2},
        ErrorCase{"SeriesNamedTwice", {"IPE", "--series=HEA", "--require=G>=1"}, "", "\"IPE\" and --series both name the series", 2},
        ErrorCase{"UnknownSeries", {"--series=IPE,XY", "--require=G>=1"}, "", "--series=IPE,XY: unknown series \"XY\"; the series: " + series, 2},
        ErrorCase{"SeriesInABatch", {"--series=IPE", "--require=G>=1", "--batch"}, "", "--batch works with a shape; a series is searched once", 2},
        ErrorCase{"SeriesDrawing", {"IPE", "--require=G>=1", "-f", "svg"}, "", "-f svg: a series' search writes text, csv or json", 2},
        ErrorCase{"SeriesWithAShape", {"kreis", "d=10", "--series=IPE"}, "", "--series works with a series (" + series + "), not with the shape kreis", 2},
        ErrorCase{"BatchSizedColumn", {"rechteck", "--size=h", "--batch"}, "b,h\n1,2\n", "standard input:1: the column h is the dimension sized (--size=h)", 2},
        ErrorCase{"BatchUnknownKeyColumn", {"rechteck", "--size=h", "--batch"}, "b,Foo>=\n1,2\n", "standard input:1: the column Foo>=: rechteck has no key \"Foo\"; its keys: IBy, IBz, WBy, WBz, It, Wt, A, U, G, y_s, z_s, I_y, I_z, I_yz, I_1, I_2, alpha, I_p, W_el_y, W_el_z, W_pl_y, W_pl_z, i_y, i_z", 2},
        ErrorCase{"BatchWithoutRequirement", {"rechteck", "--size=h", "--batch"}, "b\n1\n", "standard input:1: sizing h needs a requirement: a column named like KEY>= or KEY<= (such as IBy>=), or --require=KEY>=VALUE", 2}),
    CaseName{});

}  // namespace
}  // namespace korvan::testing
