/*
 * Feeds short texts to the table reader and checks the typed cells, the rows kept and the wording
 * of the errors. The texts are given in memory with a made-up path, which matters only because the
 * errors print it.
 */
#include <gtest/gtest.h>

#include "core/csv_reader.h"

using core::Cell;
using core::CSVReader;

namespace {

TEST(CsvReader, CellsBecomeWholeNumbersDecimalsOrTexts) {
    struct Case {
        const char* text;
        Cell expected;
    };
    // A number must fit its type: 3000000000 is beyond a 32-bit int and becomes a decimal, while
    // "inf" stays text although it could be read as a float.
    const Case cases[] = {
        {"100", Cell(100)},   {"-7", Cell(-7)},           {"007", Cell(7)}, {"1.5", Cell(1.5f)},
        {"1.50", Cell(1.5f)}, {"abc", Cell("abc")},       {"", Cell("")},   {"1/2/3", Cell("1/2/3")},
        {"inf", Cell("inf")}, {"3000000000", Cell(3e9f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ParseCell(c.text), c.expected) << c.text;
    }
    // Text comes from the parsed value, not from the file, so leading and trailing zeros are lost.
    EXPECT_EQ(core::CellText(core::ParseCell("007")), "7");
    EXPECT_EQ(core::CellText(core::ParseCell("1.50")), "1.5");
}

TEST(CsvReader, SplitsLinesAndCellsTheWayTheTablesAreWritten) {
    // Every kind of line end, a quoted comma, backslashes, an empty line, a final line break, a short row
    // and cells beyond the last column.
    auto table = CSVReader::Parse(
        "KEY,_EN,N\r\n"
        "A,\"a, b\",1\n\r"
        "B,back\\sla\\sh,2\r"
        "\n"
        ",skipped,3\n"
        "C,short\n"
        "D,x,4,extra\n",
        "CSV/Test");
    // Kept are A, B, C and D; the row with an empty first cell is dropped.
    ASSERT_EQ(table.Rows().size(), 4u);
    EXPECT_EQ(core::CellText(*table.Rows()[0].Find("_EN")), "a, b");
    EXPECT_EQ(core::CellText(*table.Rows()[1].Find("_EN")), "backslash");
    EXPECT_EQ(table.Rows()[1].line, 3);
    EXPECT_FALSE(table.Rows()[2].Has("N"));
    EXPECT_EQ(table.Rows()[3].cells.size(), 3u);
}

TEST(CsvReader, RepeatedColumnKeepsItsLastValueAndShortFilesHaveNoRows) {
    auto table = CSVReader::Parse("K,V,V\nx,1,2\n", "CSV/Test");
    EXPECT_EQ(*table.Rows()[0].Find("V"), Cell(2));
    EXPECT_TRUE(CSVReader::Parse("K,V", "CSV/Test").Empty());
    EXPECT_TRUE(CSVReader::Parse("", "CSV/Test").Empty());
}

TEST(CsvReader, UnusableTablesAndCellsNameTheFileRowAndColumn) {
    // The byte order mark is refused with an error rather than skipped.
    EXPECT_THROW(CSVReader::Parse("\xEF\xBB\xBFKEY\nA\n", "CSV/Bom"), core::DataError);
    auto table = CSVReader::Parse("LV,GOLD\nUPGRADE0,1.5\nUPGRADE1\n", "CSV/EquipReinforce");
    try {
        table.RequireInt(table.Rows()[0], "GOLD");
        FAIL() << "a decimal passed as a whole number";
    } catch (const core::DataError& error) {
        EXPECT_STREQ(error.what(), "CSV/EquipReinforce.csv: line 2, column GOLD: \"1.5\" is not a whole number");
    }
    try {
        table.RequireInt(table.Rows()[1], "GOLD");
        FAIL() << "a missing cell passed";
    } catch (const core::DataError& error) {
        EXPECT_STREQ(error.what(), "CSV/EquipReinforce.csv: line 3, column GOLD: the cell is missing");
    }
}

}  // namespace
