/*
 * Checks the reading of name and value pairs from CSV or JSON text, and the CSV writing and
 * parsing beneath it. One test writes a line and parses it back, a table of broken inputs checks
 * the refusals, and the last test reads both forms with extra columns and keys. Positions are
 * checked too, since messages point the user to a line or an entry.
 */
#include "document/ValueFile.h"

#include <gtest/gtest.h>

#include "tests/CaseByName.h"

namespace {

TEST(ValueFile, QuotesExactlyTheFieldsThatNeedItAndReadsThemBack) {
    // Holds one field for each reason to quote (comma, quote, line break) and three that must stay
    // bare, among them the empty one. The degree sign is split from the C because the hex escape
    // would otherwise take in that letter.
    const std::vector<std::string> fields = {"plain",
                                             "a,b",
                                             "say \"hi\"",
                                             "",
                                             "two\nlines",
                                             "\xC2\xB0"
                                             "C"};
    const std::string strLine = CsvLine(fields);
    EXPECT_EQ(strLine, "plain,\"a,b\",\"say \"\"hi\"\"\",,\"two\nlines\",\xC2\xB0"
                       "C\r\n");
    // The same line serves as header and as the only data row, so both paths through the parser
    // are compared with the same fields.
    const CCsvReadResult read = ParseCsv(CsvLine(fields) + strLine);
    ASSERT_TRUE(read.bOk) << read.strReason;
    EXPECT_EQ(read.table.header, fields);
    ASSERT_EQ(read.table.rows.size(), 1u);
    EXPECT_EQ(read.table.rows[0], fields);
    EXPECT_EQ(read.table.rowLines[0], 3u) << "the quoted line end counts as a line";
}

struct CsvRefusal {
    const char* pszName;
    const char* pszText;
    const char* pszReason; // part of it
};

class ValueFileRefusal : public ::testing::TestWithParam<CsvRefusal> {};

TEST_P(ValueFileRefusal, NamesTheLine) {
    const CValueFileResult read = ParseValueFile(GetParam().pszText);
    EXPECT_FALSE(read.bOk);
    // A refused file must hand over no values at all, not the ones read before the error.
    EXPECT_TRUE(read.values.empty());
    EXPECT_NE(read.strReason.find(GetParam().pszReason), std::string::npos) << read.strReason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueFileRefusal,
    ::testing::Values(CsvRefusal{"UnclosedQuote", "name,value\nx,\"12\n", "Zeile 2"},
                      CsvRefusal{"TextAfterQuote", "name,value\nx,\"1\"2\n", "Zeile 2"},
                      CsvRefusal{"QuoteInside", "name,value\nx,1\"2\n", "Zeile 2"},
                      CsvRefusal{"ShortRow", "name,value\n\nx\n", "Zeile 3 hat 1 Felder"},
                      CsvRefusal{"NoValueColumn", "name,wert\nx,1\n", "value"},
                      CsvRefusal{"Empty", "", "Kopfzeile"},
                      CsvRefusal{"JsonNoArray", "[1, 2]", "Eintrag 1"},
                      CsvRefusal{"JsonNoName", "[{\"value\": \"1\"}]", "name"},
                      CsvRefusal{"JsonBroken", "[{\"name\": \"x\"", "JSON"}),
    [](const ::testing::TestParamInfo<CsvRefusal>& param) {
        return std::string(param.param.pszName);
    });

TEST(ValueFile, TakesNameAndValueOfEitherFormAndPassesOverTheRest) {
    const CValueFileResult csv =
        ParseValueFile("\xEF\xBB\xBFkind,value,name\r\nuint,\"1,5\",a\r\n\r\nenum,X,b.c\r\n");
    ASSERT_TRUE(csv.bOk) << csv.strReason;
    ASSERT_EQ(csv.values.size(), 2u);
    EXPECT_EQ(csv.values[0].strName, "a");
    EXPECT_EQ(csv.values[0].strValue, "1,5");
    EXPECT_EQ(csv.values[1].strWhere, "Zeile 4");

    // The blank before the bracket must not make this look like CSV. A value may be a string or a
    // number, and the number 2.5 arrives as the text 2.5.
    const CValueFileResult json =
        ParseValueFile(" [{\"name\": \"a\", \"address\": \"0x0000\", \"value\": \"7\", \"raw\": 7},"
                       " {\"name\": \"b\", \"value\": 2.5}]");
    ASSERT_TRUE(json.bOk) << json.strReason;
    ASSERT_EQ(json.values.size(), 2u);
    EXPECT_EQ(json.values[0].strValue, "7");
    EXPECT_EQ(json.values[1].strValue, "2.5");
    EXPECT_EQ(json.values[1].strWhere, "Eintrag 2");
}

} // namespace
