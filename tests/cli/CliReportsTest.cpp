/*
 * Pins down the exact text and JSON of the tool's reports and escaping helpers by calling them
 * directly on data built in memory. Most report tests fill a CFormatTable and a CEepromImage,
 * derive a CVariableList from table and layout where one is needed, and compare the returned
 * string with a literal, so separators, column order and number formatting all count as behaviour.
 * Derive has to run before the list is handed on, because that is where the list gets its
 * variables. The text tests cover the conversions between Windows-1252 and UTF-8 and the escapes
 * that keep control characters from reaching a terminal.
 */
#include "cli/CliReports.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "cli/CliLayout.h"
#include "cli/CliText.h"
#include "platform/Windows1252.h"

namespace {

// The empty braces zero szName first, so a shorter name ends in NULs although strlen leaves the
// terminator out of the copy. The minimum cuts a longer name at the field's size, and a name that
// fills the field gets no NUL at all. Mind the order of the flags: byte order comes before sign.
VariableDescriptor Descriptor(std::int32_t nType, std::int32_t bLittleEndian, std::int32_t bSigned,
                              const char* pszName) {
    VariableDescriptor descriptor{nType, bLittleEndian, bSigned, {}};
    std::memcpy(descriptor.szName, pszName,
                std::min(std::strlen(pszName), sizeof descriptor.szName));
    return descriptor;
}

// The second record puts 00 FF at 0x0108, so the data ends before 0x010A, which is size 266. Its
// bytes are kept in spite of the wrong checksum (F7 where the sum gives F6). Bytes that are not
// FF: the eight of the first record plus the 00 make 9.
TEST(CliReports, InfoCountsWhatTheReaderFound) {
    CQuarnelstoneDoc document;
    // The second record's checksum is off by one.
    const HexReadReport report = document.SerializeLoad(":080100000001020304050607DB\r\n"
                                                        ":0201080000FFF7\r\n");
    EXPECT_EQ(InfoText(document, report), "size: 266\n"
                                          "start: 0x0100\n"
                                          "record-bytes: 8\n"
                                          "checksum-errors: 1\n"
                                          "bytes-not-ff: 9\n"
                                          "data-records: 2\n"
                                          "bytes-outside: 0\n"
                                          "extended-address-records: 0\n"
                                          "overwritten-bytes: 0\n"
                                          "records-after-end: 0\n"
                                          "incomplete-records: 0\n"
                                          "end-record: 0\n"
                                          "text-after-end-line: 0\n");
}

// Without a count the range runs to the end of the image but covers at least 32 rows: size 256
// from 0x10 gives 256 - 16 = 240, size 20 gives 32. Address 4096 is a hard end, so from 4090 only
// 6 rows remain, even when 100 are asked for. The optional keeps a count of 0 apart from no count.
TEST(CliReports, ShowRangeCoversTheImageAndAtLeastOnePage) {
    const struct {
        std::int32_t nSize;
        std::optional<int> from, count;
        int nFrom, nCount;
    } cases[] = {
        {256, {}, {}, 0, 256},      {20, {}, {}, 0, 32},       {0, {}, {}, 0, 32},
        {256, 0x10, {}, 0x10, 240}, {0, 0x100, {}, 0x100, 32}, {4096, 4090, {}, 4090, 6},
        {256, {}, 0, 0, 0},         {256, 4090, 100, 4090, 6}, {20, 5, 3, 5, 3},
    };
    for (const auto& c : cases) {
        const CAddressRange range = ShowRange(c.nSize, c.from, c.count);
        EXPECT_EQ(range.nFrom, c.nFrom);
        EXPECT_EQ(range.nCount, c.nCount) << c.nSize << " " << c.nFrom;
    }
}

TEST(CliReports, ShowPrintsTheRowTextsUnderTheProgramsLabels) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    // The tab in the name has to come out as \x09: a raw one would add a column and shift the
    // cells after it.
    table[0x10] = Descriptor(1, 1, 1, "Tab\there");
    CEepromImage image;
    // Cells wider than a byte read past the eight bytes set below. At 0x17 the WORD is 80 FF, low
    // byte first, so 0xFF80 = 65408, and as a short -128.
    image.fill(0xFF);
    const std::uint8_t bytes[] = {0xFE, 0xDC, 0x12, 0x34, 0x00, 0x0A, 0xFC, 0x80};
    std::memcpy(&image[0x10], bytes, sizeof bytes);

    // The first fifteen columns, as they were before float and double were added.
    std::string strFirstFifteen;
    const std::string strShown = ShowText(table, image, {0x10, 8}, false);
    std::vector<std::string> floatColumns;
    // Every row, the last one included, must end in a line end: find would otherwise return npos
    // and nEnd + 1 would wrap to 0.
    for (std::size_t nStart = 0; nStart < strShown.size();) {
        const std::size_t nEnd = strShown.find('\n', nStart);
        const std::string strLine = strShown.substr(nStart, nEnd - nStart);
        // The inner rfind finds the tab before the double cell, the outer one the tab before the
        // float cell.
        const std::size_t nCut = strLine.rfind('\t', strLine.rfind('\t') - 1);
        strFirstFifteen += strLine.substr(0, nCut) + "\n";
        floatColumns.push_back(strLine.substr(nCut + 1));
        nStart = nEnd + 1;
    }
    EXPECT_EQ(floatColumns, (std::vector<std::string>{
                                "float\tdouble",
                                "1.3677706e-07\t-6.388632769746769e-304",
                                "4.782211e-39\t-1.4908676106165254e+306",
                                "6.172769e-33\tnan",
                                "-2.8661643e+36\tnan",
                                "-2.3146132e-38\tnan",
                                "nan\tnan",
                                "nan\tnan",
                                "nan\tnan",
                            }));
    // Row 0x10 is a signed 16-bit little-endian variable: FE DC reads as 0xDCFE, 56574 as WORD and
    // -8962 as dez and short. The rows after it use the built-in signed 8-bit descriptor, so their
    // dez cell equals char.
    EXPECT_EQ(strFirstFifteen,
              "Name\tAdd\tTyp\ts\tE\tc\tc\tdez\thex\tBYTE\tWORD\tDWORD\tchar\tshort\tlong\n"
              "Tab\\x09here\t0010\t2\t1\t1\t\u00FE\tFE\t-8962\tDCFE\t254\t56574\t873651454\t-2\t"
              "-8962\t873651454\n"
              "\t0011\t1\t1\t1\t\u00DC\tDC\t-36\tDC\t220\t4828\t3412700\t-36\t4828\t3412700\n"
              "\t0012\t1\t1\t1\t\\x12\t12\t18\t12\t18\t13330\t167785490\t18\t13330\t167785490\n"
              "\t0013\t1\t1\t1\t4\t34\t52\t34\t52\t52\t4228513844\t52\t52\t-66453452\n"
              "\t0014\t1\t1\t1\t\t00\t0\t0\t0\t2560\t2164001280\t0\t2560\t-2130966016\n"
              "\t0015\t1\t1\t1\t\\x0A\t0A\t10\tA\t10\t64522\t4286643210\t10\t-1014\t-8324086\n"
              "\t0016\t1\t1\t1\t\u00FC\tFC\t-4\tFC\t252\t33020\t4294934780\t-4\t-32516\t-32516\n"
              "\t0017\t1\t1\t1\t\u20AC\t80\t-128\t80\t128\t65408\t4294967168\t-128\t-128\t-128\n");

    // The name is escaped for display first and for JSON second, which doubles the backslash of
    // \x09. The second "c" column is called "cx" here, as one object should not hold the same key
    // twice.
    EXPECT_EQ(ShowText(table, image, {0x10, 1}, true),
              "[\n"
              "  {\"Name\": \"Tab\\\\x09here\", \"Add\": \"0010\", \"Typ\": \"2\", \"s\": 1, "
              "\"E\": 1, \"c\": \"\u00FE\", \"cx\": \"FE\", \"dez\": -8962, \"hex\": \"DCFE\", "
              "\"BYTE\": 254, \"WORD\": 56574, \"DWORD\": 873651454, \"char\": -2, \"short\": "
              "-8962, \"long\": 873651454, \"float\": 1.3677706e-07, \"double\": "
              "-6.388632769746769e-304}\n"
              "]\n");
    // JSON has no number for NaN: it goes out as a string.
    EXPECT_NE(ShowText(table, image, {0x12, 1}, true).find("\"double\": \"nan\""),
              std::string::npos);
    EXPECT_EQ(ShowText(table, image, {0, 0}, true), "[]\n");
}

// show reads the rows as the program does: a layout variable's "dez" and "hex" cells as
// the layout says, every other cell as the format's.
TEST(CliReports, ShowReadsALayoutVariablesCellsFromTheList) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    CLayout layout;
    CLayoutEntry seconds;
    seconds.strName = "operatingSeconds";
    seconds.nAddress = 0x21;
    seconds.nBytes = 8;
    layout.entries.push_back(seconds);
    CLayoutEntry label;
    label.strName = "deviceLabel";
    label.nAddress = 0x2E;
    label.nBytes = 4;
    label.kind = LayoutKind::Text;
    layout.entries.push_back(label);
    CVariableList variables;
    variables.Derive(table, layout);
    CEepromImage image;
    image.fill(0);
    // More than 32 bits can hold (0x12A05F200), so a reader that stops at four bytes fails here.
    // The loop stores the low byte first: 00 F2 05 2A 01 from 0x21 on.
    const std::uint64_t nSeconds = 5000000000;
    for (int i = 0; i < 8; ++i)
        image[0x21 + i] = static_cast<std::uint8_t>(nSeconds >> (8 * i));
    image[0x2E] = 'L';
    image[0x2F] = '\n';

    const std::string strSeconds = ShowText(table, image, {0x21, 1}, true, &variables);
    EXPECT_NE(strSeconds.find("\"dez\": 5000000000, \"hex\": \"000000012A05F200\""),
              std::string::npos)
        << strSeconds;
    // A text is one value, its control characters escaped; its hex cell the format's.
    const std::string strLabel = ShowText(table, image, {0x2E, 1}, false, &variables);
    EXPECT_NE(strLabel.find("\tL\\x0A\t4C\t"), std::string::npos) << strLabel;
    // Address 0x40 belongs to no layout entry, so passing the list must not change its row.
    EXPECT_EQ(ShowText(table, image, {0x40, 1}, true, &variables),
              ShowText(table, image, {0x40, 1}, true));
}

TEST(CliText, ShowsWindows1252AsUtf8AndEscapesControlBytes) {
    const struct {
        std::string bytes;
        const char* pszShown;
    } cases[] = {
        {"A", "A"},
        {"\x01", "\\x01"},
        {"\x1F", "\\x1F"},
        {"\x7F", "\\x7F"},
        {" ", " "},
        {"\x80", "\u20AC"},
        {"\x81", "\\x81"},
        {"\x9D", "\\x9D"}, // C1 controls: U+009B starts escape sequences
        {"\xE4\xF6\xFC\xDF", "\u00E4\u00F6\u00FC\u00DF"},
        {"\xFF", "\u00FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayText(c.bytes), c.pszShown);
    EXPECT_EQ(JsonString("a\"b\\c\x01\u00E4"), "\"a\\\"b\\\\c\\u0001\u00E4\"");
}

TEST(CliText, EscapesWhatATerminalWouldObeyInOutsideText) {
    const struct {
        std::string text;
        const char* pszShown;
    } cases[] = {
        {"/tmp/a b.hex", "/tmp/a b.hex"},
        {"\x1B[31mrot", "\\x1B[31mrot"},
        {"eins\nzwei\r\t", "eins\\x0Azwei\\x0D\\x09"},
        {"\x7F", "\\x7F"},
        {"\u00E4\u20AC\U0001F600", "\u00E4\u20AC\U0001F600"}, // valid UTF-8 stays
        {"\u009B"
         "2J",
         "\\u009B2J"},                // the C1 escape sequence start
        {"a\xFF\xC3", "a\\xFF\\xC3"}, // bytes that are no UTF-8
        {"\xC0\xAF", "\\xC0\\xAF"},   // an overlong '/'
        // Characters that reorder the line; their neighbours U+2029 and U+206A stay.
        {"\u202Eexe.txt\u2029", "\\u202Eexe.txt\u2029"},
        {"\u2066\u2069\u206A\u200E\u200F\u061C", "\\u2066\\u2069\u206A\\u200E\\u200F\\u061C"},
    };
    for (const auto& c : cases) {
        // The next check holds because a backslash is left as it is: \x1B written out as four
        // characters contains nothing to escape.
        EXPECT_EQ(EscapedText(c.text), c.pszShown);
        // A message escaped in parts passes the tool's last escape unchanged.
        EXPECT_EQ(EscapedText(c.pszShown), c.pszShown);
    }
}

TEST(CliText, JsonStringsEscapeWhatATerminalWouldObey) {
    // JSON itself demands escapes for the quote, the backslash and codes below 0x20. DEL, U+009B
    // and U+202E are escaped as well, because printed JSON can reach a terminal too.
    EXPECT_EQ(JsonString("a\x1B]0;x\x07\u009B\u202E\u00E4\"\\\x7F"),
              "\"a\\u001B]0;x\\u0007\\u009B\\u202E\u00E4\\\"\\\\\\u007F\"");
}

TEST(CliText, NamesTypedAsUtf8ReachEveryByte) {
    // Every Windows-1252 byte but NUL comes back from its UTF-8 form unchanged.
    for (int nByte = 1; nByte < 256; ++nByte) {
        const std::string byte(1, static_cast<char>(nByte));
        std::string utf8;
        // Codes below 0x80 are their own UTF-8 form, so the control bytes go in directly. A byte
        // such as 0x80 goes in as the three bytes of the euro sign and must come back as one.
        if (nByte < 0x20 || nByte == 0x7F)
            utf8 = byte;
        else
            utf8 = Windows1252ToUtf8(byte);
        EXPECT_EQ(NameToWindows1252(utf8), byte) << nByte;
    }
}

TEST(CliReports, FormatShowListsNamedAndChangedDescriptors) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x000] = Descriptor(2, 0, 0, "Serien\xA7");
    table[0x004] = Descriptor(0, 1, 5, "");             // flag as a file may bring it
    table[0x008] = Descriptor(7, 1, 1, "");             // unknown type code
    table[0x00C] = Descriptor(0, 1, 1, "");             // built-in, listed never
    // A name is compared up to its first NUL, so bytes behind it must not make the descriptor
    // count as changed.
    table[0x00C].szName[5] = 'x';                       // leftover after the NUL
    table[0xFFF] = Descriptor(4, 1, 1, "ABCDEFGHIJKL"); // twelve bytes, no NUL

    EXPECT_EQ(FormatShowText(table, {0, kEepromBytes}, false),
              "Add\tName\tCode\tTyp\ts\tE\n"
              "0000\tSerien\u00A7\t2\t32\t0\t0\n"
              "0004\t\t0\t8\t5\t1\n"
              "0008\t\t7\t\t1\t1\n"
              "0FFF\tABCDEFGHIJKL\t4\tdouble\t1\t1\n");
    // The range is a start and a count: 1 to 7 takes in the descriptor at 4 and leaves out those
    // at 0 and 8.
    EXPECT_EQ(
        FormatShowText(table, {1, 7}, true),
        "[\n"
        "  {\"Add\": \"0004\", \"Name\": \"\", \"Code\": 0, \"Typ\": \"8\", \"s\": 5, \"E\": 1}\n"
        "]\n");
}

// diff as the tool runs it: the list of a format without layout, compared by the core.
std::string Diff(const CFormatTable& table, const CEepromImage& a, const CEepromImage& b,
                 bool bJson) {
    CVariableList variables;
    variables.Derive(table, CLayout{});
    return DiffText(CImageComparison(variables, a, b), false, bJson);
}

// A changed byte is reported at the start of the variable that covers it, with the whole value
// before and after. For 0x12 that is the row of 0x10: big-endian FF FF 00 FF is 4294902015. For
// 0x21 it is the row of 0x20: little-endian FF 12 is 0x12FF = 4863.
TEST(CliReports, DiffCountsCoveredBytesForTheirVariable) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x10] = Descriptor(2, 0, 0, "Serie");
    table[0x20] = Descriptor(1, 1, 0, "Kal");
    table[0x30] = Descriptor(3, 1, 0, "F"); // a float covers three more addresses
    CEepromImage a;
    a.fill(0xFF);
    CEepromImage b = a;
    // Equal images give no text at all, not even the header line, while the JSON form stays a
    // valid empty array.
    EXPECT_EQ(Diff(table, a, b, false), "");
    EXPECT_EQ(Diff(table, a, b, true), "[]\n");

    b[0x12] = 0x00; // inside the 32-bit variable
    b[0x21] = 0x12; // second byte of the 16-bit one
    b[0x33] = 0x00; // covered by the float
    b[0x34] = 0x01; // a plain byte after it
    b[0x35] = 0x02; // and the next: one run of unnamed bytes in JSON
    b[0xFFF] = 0x7F;
    EXPECT_EQ(Diff(table, a, b, false),
              "Add\tName\tdez A\tdez B\tBytes A\tBytes B\n"
              "0010\tSerie\t4294967295\t4294902015\tFF FF FF FF\tFF FF 00 FF\n"
              "0020\tKal\t65535\t4863\tFF FF\tFF 12\n"
              "0030\tF\tnan\t2.3509886e-38\tFF FF FF FF\tFF FF FF 00\n"
              "0034\t\t-1\t1\tFF\t01\n"
              "0035\t\t-1\t2\tFF\t02\n"
              "0FFF\t\t-1\t127\tFF\t7F\n");
    // The table lists 0x34 and 0x35 in a row each; JSON joins such neighbours into one entry with
    // a count.
    const std::string strJson = Diff(table, a, b, true);
    EXPECT_NE(strJson.find("{\"address\": \"0x0034\", \"count\": 2, \"kind\": \"bytes\", "
                           "\"bytesA\": \"FF FF\", \"bytesB\": \"01 02\"}"),
              std::string::npos)
        << strJson;
}

TEST(CliReports, DiffComparesFloatsAndDoublesByValue) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x10] = Descriptor(3, 0, 0, "Null");
    table[0x20] = Descriptor(4, 1, 0, "NaN");
    table[0x30] = Descriptor(4, 0, 0, "Wert");
    CEepromImage a;
    a.fill(0);
    CEepromImage b = a;
    b[0x10] = 0x80; // -0 against +0: the same number
    a[0x26] = 0xF8; // two NaNs with other bits
    a[0x27] = 0x7F;
    b[0x26] = 0xF1;
    b[0x27] = 0xFF;
    // The big-endian double 3F 80 followed by zeros has exponent 0x3F8 - 0x3FF = -7, so it is 2 to
    // the power -7. It is the one entry expected, although bytes differ in all three variables.
    b[0x30] = 0x3F; // 0.0078125 against 0
    b[0x31] = 0x80;
    EXPECT_EQ(Diff(table, a, b, true),
              "[\n"
              "  {\"name\": \"Wert\", \"address\": \"0x0030\", \"kind\": \"double\", \"a\": \"0\", "
              "\"b\": \"0.0078125\", \"bytesA\": \"00 00 00 00 00 00 00 00\", "
              "\"bytesB\": \"3F 80 00 00 00 00 00 00\"}\n"
              "]\n");
}

} // namespace
