#include "commands/engine/row_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/command_test_support.h"

namespace {

constexpr Column kColumns[] = {{"name", ColumnType::kText, 6, 0},
                               {"length_m", ColumnType::kNumber, 2, 1},
                               {"count", ColumnType::kNumber, 0, 0},
                               {"result_ohm", ColumnType::kNumber, 9, 2}};

RowCell T(const char* text) {
  return {0, text};
}
RowCell N(double number, const char* shown = "") {
  return {number, shown};
}

// Writes a header and the rows (each: cells, how many present, error) in the format.
std::string Written(OutputFormat format, std::initializer_list<std::vector<RowCell>> rows,
                    std::size_t present = 4) {
  CapturedFile file;
  {
    OutputBuffer out(file.fd());
    RowWriter writer(format, kColumns, out);
    writer.WriteHeader();
    for (const std::vector<RowCell>& row : rows) writer.WriteRow(row, present, "error 200: why");
    EXPECT_TRUE(out.Flush());
  }
  return file.Text();
}

TEST(RowWriter, CsvQuotesTextThatNeedsItAndEndsLinesWithCrLf) {
  EXPECT_EQ(Written(OutputFormat::kCsv, {{T("plain"), N(1.5), N(3), N(2)},
                                         {T("a, b"), N(0.1), N(16), N(-0.0)},
                                         {T("say \"hi\""), N(1e-8), N(1000), N(1e300)},
                                         {T("two\nlines"), N(123456789.125), N(1), N(1.0 / 3)}}),
            "name,length_m,count,result_ohm\r\n"
            "plain,1.5,3,2\r\n"
            "\"a, b\",0.1,16,-0\r\n"
            "\"say \"\"hi\"\"\",1e-08,1000,1e+300\r\n"
            "\"two\nlines\",123456789.125,1,0.3333333333333333\r\n");
}

TEST(RowWriter, CsvAndJsonLeaveOutResultsNotWorkedOut) {
  EXPECT_EQ(Written(OutputFormat::kCsv, {{T("x"), N(2), N(4), N(0)}}, 3),
            "name,length_m,count,result_ohm\r\nx,2,4,\r\n");
  EXPECT_EQ(Written(OutputFormat::kJson, {{T("x"), N(2), N(4), N(0)}}, 3),
            "{\"name\":\"x\",\"length_m\":2,\"count\":4,\"result_ohm\":null,"
            "\"error\":\"error 200: why\"}\n");
}

TEST(RowWriter, JsonLinesEscapeTextAndCarryEveryDigit) {
  EXPECT_EQ(Written(OutputFormat::kJson, {{T("q\"\\\x01"), N(0.1), N(16), N(2.0 / 3)}}),
            "{\"name\":\"q\\\"\\\\\\u0001\",\"length_m\":0.1,\"count\":16,"
            "\"result_ohm\":0.6666666666666666}\n");
}

TEST(RowWriter, TableRoundsAsTheScreensAndAligns) {
  EXPECT_EQ(Written(OutputFormat::kTable, {{T("ab"), N(10.05), N(16), N(2.345)},
                                           {T("longer name"), N(-0.04), N(1), N(12345.678)},
                                           {T("shown"), N(3, "> 3"), N(2), N(0)}}),
            "name    length_m  count  result_ohm\n"
            "ab          10.1     16        2.35\n"
            "longer name      -0.0      1    12345.68\n"  // a long text pushes the rest on
            "shown        > 3      2        0.00\n");
}

TEST(RowWriter, TableGivesTheErrorInPlaceOfTheResults) {
  EXPECT_EQ(Written(OutputFormat::kTable, {{T("x"), N(2), N(4), N(0)}}, 3),
            "name    length_m  count  result_ohm\n"
            "x            2.0      4  error 200: why\n");
}

TEST(RowWriter, AnAbsentCellIsEmptyNullOrItsText) {
  const RowCell absent{7, "-", true};
  EXPECT_EQ(Written(OutputFormat::kCsv, {{T("x"), N(2), absent, N(1.5)}}),
            "name,length_m,count,result_ohm\r\nx,2,,1.5\r\n");
  EXPECT_EQ(Written(OutputFormat::kJson, {{T("x"), N(2), absent, N(1.5)}}),
            "{\"name\":\"x\",\"length_m\":2,\"count\":null,\"result_ohm\":1.5}\n");
  EXPECT_EQ(Written(OutputFormat::kTable, {{T("x"), N(2), absent, N(1.5)}}),
            "name    length_m  count  result_ohm\n"
            "x            2.0      -        1.50\n");
}

TEST(RowWriter, TakesAHeadFromTheRowBeforeOnlyAsFarAsTheSameNumbersLead) {
  constexpr Column kNumberFirst[] = {kColumns[1], kColumns[0], kColumns[2], kColumns[3]};
  struct Row {
    std::vector<RowCell> cells;
    std::size_t same;
  };
  CapturedFile file;
  {
    OutputBuffer out(file.fd());
    RowWriter writer(OutputFormat::kCsv, kNumberFirst, out, 3);
    for (const Row& row : std::initializer_list<Row>{
             {{N(1), T("a"), N(2), N(3)}, 0},
             {{N(1), T("a"), N(2), N(4)}, 3},  // a text ends the head that can be reused
             {{N(1), T("b"), N(2), N(4)}, 1},
             {{N(1.5), T("b"), N(2), N(4)}, 0},
             {{N(1.5), T("b"), {2, {}, true}, N(4)}, 2},
             {{N(1.5), T("b"), N(2), N(4)}, 2}})
      writer.WriteRow(row.cells, 4, "", row.same);
    EXPECT_TRUE(out.Flush());
  }
  EXPECT_EQ(file.Text(), "1,a,2,3\r\n1,a,2,4\r\n1,b,2,4\r\n1.5,b,2,4\r\n1.5,b,,4\r\n1.5,b,2,4\r\n");
}

// A row that stops short of the head leaves none to take: its empty fields are not the
// text of the cells the next row has.
TEST(RowWriter, KeepsNoHeadFromARowWithoutIt) {
  constexpr Column kNumbers[] = {kColumns[1], kColumns[2], kColumns[3]};
  for (OutputFormat format : {OutputFormat::kCsv, OutputFormat::kJson}) {
    CapturedFile file;
    {
      OutputBuffer out(file.fd());
      RowWriter writer(format, kNumbers, out, 2);
      const std::vector<RowCell> row = {N(1), N(2), N(3)};
      writer.WriteRow(row, 1, "e", 0);
      writer.WriteRow(row, 3, "e", 2);
      EXPECT_TRUE(out.Flush());
    }
    EXPECT_EQ(file.Text(),
              format == OutputFormat::kCsv
                  ? "1,,\r\n1,2,3\r\n"
                  : "{\"length_m\":1,\"count\":null,\"result_ohm\":null,\"error\":\"e\"}\n"
                    "{\"length_m\":1,\"count\":2,\"result_ohm\":3}\n");
  }
}

// A row that says its head is the row before's but stops short, at any cell: what it has
// not is empty (null, or the error in a table), whatever the row before held there, and
// the row after it, saying the same of its head, is whole.
TEST(RowWriter, ARowThatStopsShortAnywhereLeavesTheRestEmptyAndTheNextRowWhole) {
  constexpr Column kNumbers[] = {{"a", ColumnType::kNumber, 1, 0},
                                 {"b", ColumnType::kNumber, 1, 0},
                                 {"c", ColumnType::kNumber, 1, 0},
                                 {"d", ColumnType::kNumber, 1, 0}};
  const std::vector<RowCell> before = {N(1), N(2), N(3), N(4)};
  const std::vector<RowCell> stopping = {N(1), N(2), N(7), N(8)};
  const std::vector<RowCell> after = {N(1), N(2), N(5), N(6)};
  // The short row in each format, after the whole row before it.
  const struct {
    std::size_t present;
    const char *csv, *json, *table;
  } cases[] = {
      {0, ",,,", R"({"a":null,"b":null,"c":null,"d":null,"error":"e"})", "e"},
      {1, "1,,,", R"({"a":1,"b":null,"c":null,"d":null,"error":"e"})", "1  e"},
      {2, "1,2,,", R"({"a":1,"b":2,"c":null,"d":null,"error":"e"})", "1  2  e"},
      {3, "1,2,7,", R"({"a":1,"b":2,"c":7,"d":null,"error":"e"})", "1  2  7  e"},
      {4, "1,2,7,8", R"({"a":1,"b":2,"c":7,"d":8})", "1  2  7  8"},
  };
  const struct {
    OutputFormat format;
    const char *before, *after, *end;
  } formats[] = {
      {OutputFormat::kCsv, "1,2,3,4", "1,2,5,6", "\r\n"},
      {OutputFormat::kJson, R"({"a":1,"b":2,"c":3,"d":4})", R"({"a":1,"b":2,"c":5,"d":6})", "\n"},
      {OutputFormat::kTable, "1  2  3  4", "1  2  5  6", "\n"},
  };
  for (const auto& f : formats) {
    for (const auto& c : cases) {
      CapturedFile file;
      {
        OutputBuffer out(file.fd());
        RowWriter writer(f.format, kNumbers, out, 2);
        writer.WriteRow(before, 4, "e", 0);
        writer.WriteRow(stopping, c.present, "e", 2);
        writer.WriteRow(after, 4, "e", 2);
        EXPECT_TRUE(out.Flush());
      }
      const char* shortRow = f.format == OutputFormat::kCsv    ? c.csv
                             : f.format == OutputFormat::kJson ? c.json
                                                               : c.table;
      EXPECT_EQ(file.Text(), std::string(f.before) + f.end + shortRow + f.end + f.after + f.end)
          << "format " << static_cast<int>(f.format) << ", " << c.present << " present";
    }
  }
}

// The rows of a long sweep, its inputs repeating as a sweep's do, through the head and the
// texts of keys, are the rows each worked out afresh; across many sends of the buffer.
TEST(RowWriter, HeadsAndKeysChangeNoByte) {
  constexpr Column kNumbers[] = {{"a_m", ColumnType::kNumber, 0, 1},
                                 {"b_m", ColumnType::kNumber, 0, 2},
                                 {"c", ColumnType::kNumber, 0, 0},
                                 {"r_ohm", ColumnType::kNumber, 9, 3}};
  const double kAs[] = {0.1, 2.5, 1e-300, 123456.789};
  for (OutputFormat format : {OutputFormat::kTable, OutputFormat::kCsv, OutputFormat::kJson}) {
    std::string texts[2];
    for (int reusing = 0; reusing < 2; ++reusing) {
      CapturedFile file;
      {
        OutputBuffer out(file.fd());
        RowWriter writer(format, kNumbers, out, reusing != 0 ? 3 : 0);
        for (int row = 0; row < 20'000; ++row) {
          const int a = row / 5000, b = row / 50 % 100, c = row % 50;
          std::vector<RowCell> cells = {N(kAs[a]), N(b / 7.0), N(c), N(row / 3.0)};
          if (reusing != 0) {
            cells[1].key = static_cast<std::uint32_t>(b + 1);
            cells[2].key = static_cast<std::uint32_t>(c + 1);
          }
          const std::size_t same = row % 5000 == 0 ? 0 : row % 50 == 0 ? 1 : 2;
          writer.WriteRow(cells, row % 97 == 0 ? 3 : 4, "error 200: why", same);
        }
        EXPECT_TRUE(out.Flush());
      }
      texts[reusing] = file.Text();
    }
    EXPECT_GT(texts[0].size(), 4 * OutputBuffer::kCapacity);
    EXPECT_TRUE(texts[0] == texts[1]) << "format " << static_cast<int>(format);
  }
}

TEST(RowWriter, FormatNames) {
  OutputFormat format = OutputFormat::kTable;
  EXPECT_TRUE(ParseFormat("csv", &format));
  EXPECT_EQ(format, OutputFormat::kCsv);
  EXPECT_TRUE(ParseFormat("json", &format));
  EXPECT_EQ(format, OutputFormat::kJson);
  EXPECT_TRUE(ParseFormat("table", &format));
  EXPECT_EQ(format, OutputFormat::kTable);
  for (const char* bad : {"", "CSV", "xml", "tables"}) EXPECT_FALSE(ParseFormat(bad, &format));
}

}  // namespace
