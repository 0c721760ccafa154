// Tests of the table file text: quoting, line ends, blank lines and the cell readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/config/CsvTable.h"

namespace {

using Fields = std::vector<std::string>;

TEST(CsvTable, SplitsQuotedFieldsAndCountsLines) {
    const std::string text =
        "\xEF\xBB\xBF"
        "id,text,list\r\n"
        "1,\"a, b\",\"3,1,2\"\r\n"
        "\r\n"
        "2,\"say \"\"hi\"\"\",\r\n"
        "3,\"two\nlines\",x\n"
        "4,,\n";
    CsvTable csv;
    CsvTable::Error error;
    ASSERT_TRUE(CsvTable::Parse(text, csv, error)) << error.text;
    EXPECT_EQ(csv.headerLine, 1);
    EXPECT_EQ(csv.header, (Fields{"id", "text", "list"}));
    ASSERT_EQ(csv.records.size(), 4u);
    EXPECT_EQ(csv.records[0].fields, (Fields{"1", "a, b", "3,1,2"}));
    EXPECT_EQ(csv.records[0].line, 2);
    EXPECT_EQ(csv.records[1].fields, (Fields{"2", "say \"hi\"", ""}));
    EXPECT_EQ(csv.records[1].line, 4);  // the blank line 3 is skipped but counted
    EXPECT_EQ(csv.records[2].fields, (Fields{"3", "two\nlines", "x"}));
    EXPECT_EQ(csv.records[3].line, 7);  // the quoted line break counts as a line
    EXPECT_EQ(csv.records[3].fields, (Fields{"4", "", ""}));
}

TEST(CsvTable, RejectsBrokenQuotes) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"id,text\n1,\"open\n2,x\n", 2, 2},
        {"id,text\n1,\"closed\"late\n", 2, 2},
    };
    for (const Case& c : cases) {
        CsvTable csv;
        CsvTable::Error error;
        EXPECT_FALSE(CsvTable::Parse(c.text, csv, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
    }
}

TEST(CsvTable, WrittenRecordsReadBack) {
    const Fields fields{"plain", "a,b", "say \"x\"", " padded ", "", "line\nbreak"};
    CsvTable csv;
    CsvTable::Error error;
    ASSERT_TRUE(
        CsvTable::Parse("h1,h2,h3,h4,h5,h6\n" + CsvTable::JoinRecord(fields) + "\n", csv, error));
    ASSERT_EQ(csv.records.size(), 1u);
    EXPECT_EQ(csv.records[0].fields, fields);

    // Every line end inside quotes reads as '\n': a lone CR before a CR LF was kept as a CR, and
    // the text written back read as one line break fewer.
    ASSERT_TRUE(CsvTable::Parse("h1,h2\n\"a\r\r\nb\",\"c\rd\"\n", csv, error)) << error.text;
    ASSERT_EQ(csv.records.size(), 1u);
    EXPECT_EQ(csv.records[0].fields, (Fields{"a\n\nb", "c\nd"}));
    const Fields written = csv.records[0].fields;
    ASSERT_TRUE(CsvTable::Parse("h1,h2\n" + CsvTable::JoinRecord(written) + "\n", csv, error));
    EXPECT_EQ(csv.records[0].fields, written);

    // A record of one empty field must not turn into a skipped blank line.
    ASSERT_TRUE(CsvTable::Parse("h\n" + CsvTable::JoinRecord({""}) + "\n", csv, error));
    ASSERT_EQ(csv.records.size(), 1u);
    EXPECT_EQ(csv.records[0].fields, Fields{""});
}

TEST(CsvTable, CellReaders) {
    std::string error;
    std::int32_t i = 0;
    EXPECT_TRUE(CsvTable::ReadInt(" 42 ", i, error));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(CsvTable::ReadInt("-7", i, error));
    EXPECT_EQ(i, -7);
    for (const char* bad : {"", "abc", "1.5", "4x", "0x10"}) {
        EXPECT_FALSE(CsvTable::ReadInt(bad, i, error)) << bad;
        EXPECT_EQ(error, std::string("'") + bad + "' is not a whole number");
    }
    EXPECT_FALSE(CsvTable::ReadInt("99999999999", i, error));
    EXPECT_EQ(error, "'99999999999' is out of range");

    float f = 0;
    EXPECT_TRUE(CsvTable::ReadFloat("4.5", f, error));
    EXPECT_EQ(f, 4.5f);
    EXPECT_TRUE(CsvTable::ReadFloat("1e3", f, error));
    EXPECT_EQ(f, 1000.0f);
    EXPECT_FALSE(CsvTable::ReadFloat("fast", f, error));
    EXPECT_EQ(error, "'fast' is not a number");
    EXPECT_FALSE(CsvTable::ReadFloat("4,5", f, error));
    EXPECT_FALSE(CsvTable::ReadFloat("nan", f, error));
    EXPECT_EQ(error, "'nan' is not a finite number");
    EXPECT_FALSE(CsvTable::ReadFloat("1e60", f, error));
    EXPECT_EQ(error, "'1e60' is out of range");

    for (float v : {0.1f, 4.5f, 1.0f / 3.0f, 123456792.0f, 1e-30f}) {
        float back = 0;
        ASSERT_TRUE(CsvTable::ReadFloat(CsvTable::FormatFloat(v), back, error));
        EXPECT_EQ(back, v);
    }
}

}  // namespace
