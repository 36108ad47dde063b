#include "cli/CliAssignment.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "codec/RowColumn.h"

namespace {

// The third descriptor member, the sign flag, is always 0 here, which is why the range messages
// below speak of values without a sign. A name as long as the field or longer fills it without a
// closing NUL.
void Name(CFormatTable& table, int nAddress, std::int32_t nType, std::int32_t bLittleEndian,
          const char* pszName) {
    VariableDescriptor& descriptor = table[static_cast<std::size_t>(nAddress)];
    // Replacing the whole descriptor first clears the name field, so a shorter name copied into it
    // ends in NUL bytes.
    descriptor = VariableDescriptor{nType, bLittleEndian, 0, {}};
    std::memcpy(descriptor.szName, pszName,
                std::min(std::strlen(pszName), sizeof descriptor.szName));
}

// One variable of every kind the checks tell apart.
CFormatTable SampleTable() {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    Name(table, 0x10, 0, 1, "u8");
    Name(table, 0x20, 1, 1, "le16");
    Name(table, 0x24, 1, 0, "be16");
    Name(table, 0x30, 2, 0, "be32");
    Name(table, 0x40, 3, 1, "fl");
    Name(table, 0x90, 4, 0, "db");
    // Type codes 0 to 4 are 8, 16 and 32 bits, float and double; 9 is none of them, so this
    // variable must be refused.
    Name(table, 0x50, 9, 1, "odd");
    Name(table, 0x60, 0, 1, "dup");
    Name(table, 0x70, 0, 1, "dup");
    Name(table, 0x80, 0, 1, "Z\xE4hler"); // Windows-1252, as files made on Windows hold it
    // The image ends at 0x0FFF. Two bytes from 0xFFF, four from 0xFFD and eight from 0xFF9 each
    // run one byte past it, while four from 0xFF8 end at 0xFFB and fit.
    Name(table, 0xFFF, 1, 1, "end16");
    Name(table, 0xFFD, 2, 1, "end32");
    Name(table, 0xFF8, 2, 1, "last32");
    Name(table, 0xFF9, 4, 1, "end64");
    return table;
}

TEST(CliAssignment, ParsesTargetsAndValuesWithoutLookingAnythingUp) {
    // The last equals sign parts target and value, so a=b=3 is the name a=b with the value 3. A
    // target in 0x form is an address and leaves the name empty. The name is turned into
    // Windows-1252, the value stays as typed.
    const struct {
        const char* pszText;
        std::optional<int> address;
        const char* pszName;
        const char* pszValue;
    } cases[] = {
        {"Wert=5", {}, "Wert", "5"},
        {"0x10=0xFF", 0x10, "", "0xFF"},
        {"0X0fff=-1", 0xFFF, "", "-1"},
        {"a=b=3", {}, "a=b", "3"},
        {"Z\u00E4hler=1", {}, "Z\xE4hler", "1"},
        {"\u20AC=1", {}, "\x80", "1"},
        // Whether a value fits is for its variable to say, not for the parser.
        {"Wert=f\u00FCnf", {}, "Wert", "f\u00FCnf"},
        {"Wert=", {}, "Wert", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        const CCliResult<CAssignment> assignment = ParseAssignment(c.pszText);
        ASSERT_TRUE(assignment) << assignment.Error().strMessage;
        EXPECT_EQ(assignment->address, c.address);
        EXPECT_EQ(assignment->strName, c.pszName);
        EXPECT_EQ(assignment->strValue, c.pszValue);
    }
}

TEST(CliAssignment, RejectsMalformedAssignments) {
    const struct {
        std::string text;
        const char* pszMessagePart;
    } cases[] = {
        {"Wert", "keine Zuweisung der Form ZIEL=WERT"},
        {"=5", "fehlt der Name oder die Adresse"},
        {"0x1000=1", "au\u00DFerhalb des EEPROMs"},
        {"0xZZ=1", "ist keine Zahl"},
        {"\u65E5=1", "Windows-1252"},
        {"\xFF=1", "Windows-1252"}, // no UTF-8 at all
    };
    for (const auto& c : cases) {
        const CCliResult<CAssignment> assignment = ParseAssignment(c.text);
        ASSERT_FALSE(assignment) << c.text;
        EXPECT_NE(assignment.Error().strMessage.find(c.pszMessagePart), std::string::npos)
            << assignment.Error().strMessage;
    }
}

TEST(CliAssignment, AcceptsEveryValueThatFitsItsVariableAndNothingElse) {
    const CFormatTable table = SampleTable();
    // An integer may use the signed or the unsigned range of its width: 8 bits take -128 to 255.
    // Hex input is a bit pattern limited only by the width; it goes to the hex column and loses
    // its 0x. For a float 3.5e38 is above the largest value and 1e-50 would round to 0 without
    // being 0, so both are refused. A column of 0 marks a refusal, so kColDez and kColHex must not
    // be 0.
    const struct {
        const char* pszText;
        const char* pszCellOrError; // cell text when it resolves, else part of the message
        int nColumn;                // 0: refused
    } cases[] = {
        {"u8=255", "255", kColDez},
        {"u8=-128", "-128", kColDez},
        {"u8=0xFF", "FF", kColHex},
        {"u8=256", "8 Bit ohne Vorzeichen (0 bis 255, im Zweierkomplement auch -128 bis -1)", 0},
        {"u8=-129", "(0 bis 255, im Zweierkomplement auch -128 bis -1)", 0},
        {"u8=0x100", "(hexadezimal 0 bis FF)", 0},
        {"le16=65535", "65535", kColDez},
        {"le16=-32768", "-32768", kColDez},
        {"le16=65536", "(0 bis 65535, im Zweierkomplement auch -32768 bis -1)", 0},
        {"le16=-32769", "(0 bis 65535, im Zweierkomplement auch -32768 bis -1)", 0},
        {"be32=4294967295", "4294967295", kColDez},
        {"be32=2147483648", "2147483648", kColDez},
        {"be32=-2147483648", "-2147483648", kColDez},
        {"be32=0xFFFFFFFF", "FFFFFFFF", kColHex},
        {"be32=4294967296", "(0 bis 4294967295, im Zweierkomplement auch -2147483648 bis -1)", 0},
        {"be32=-2147483649", "im Zweierkomplement auch -2147483648 bis -1)", 0},
        {"fl=1", "1", kColDez},
        {"fl=1.5", "1.5", kColDez},
        {"fl=-2,5", "-2,5", kColDez},
        {"fl=1e-3", "1e-3", kColDez},
        {"fl=-inf", "-inf", kColDez},
        {"fl=3.4028235e38", "3.4028235e38", kColDez},
        {"fl=3.5e38",
         "Die Variable \u201Efl\u201C an 0x0040: Wert 3.5e38 passt nicht in float (Betrag bis "
         "3.4028235e+38, kleinster Betrag au\u00DFer 0: 1e-45)",
         0},
        {"fl=1e-50", "passt nicht in float", 0},
        {"fl=0x3F800000", "3F800000", kColHex},
        {"fl=0x123456789", "(hexadezimal 0 bis FFFFFFFF)", 0},
        {"db=1e300", "1e300", kColDez},
        {"db=1e309", "passt nicht in double", 0},
        {"db=0x3FF0000000000000", "3FF0000000000000", kColHex},
        {"db=0x3FF00000000000000", "(hexadezimal 0 bis FFFFFFFFFFFFFFFF)", 0},
        {"0x0090=0.5", "0.5", kColDez},
        {"u8=1.5", "\u201Eu8\u201C an 0x0010: \u201E1.5\u201C ist keine ganze Zahl", 0},
        {"0x0030=1e3", "Die Variable an 0x0030: \u201E1e3\u201C ist keine ganze Zahl", 0},
        {"end64=1", "reicht \u00FCber 0x0FFF hinaus", 0},
        {"odd=1", "unbekannten Typcode 9", 0},
        {"dup=1", "an mehreren Adressen (0x0060, 0x0070)", 0},
        {"nirgends=1", "steht nicht in der Format-Tabelle", 0},
        {"U8=1", "steht nicht in der Format-Tabelle", 0},
        {"Z\u00E4hler=7", "7", kColDez},
        {"end16=1", "reicht \u00FCber 0x0FFF hinaus", 0},
        {"end32=1", "reicht \u00FCber 0x0FFF hinaus", 0},
        {"last32=1", "1", kColDez},
        {"0x0FFE=1", "1", kColDez},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        const CCliResult<CAssignment> assignment = ParseAssignment(c.pszText);
        // Parsing must succeed for the refused cases too, since range, type and unknown names are
        // judged only with the table at hand.
        ASSERT_TRUE(assignment);
        const CCliResult<CCellEdit> edit = ResolveAssignment(table, *assignment);
        if (c.nColumn == 0) {
            ASSERT_FALSE(edit);
            EXPECT_EQ(edit.Error().nExitCode, kExitUsageError);
            EXPECT_NE(edit.Error().strMessage.find(c.pszCellOrError), std::string::npos)
                << edit.Error().strMessage;
        } else {
            ASSERT_TRUE(edit) << edit.Error().strMessage;
            EXPECT_EQ(edit->nColumn, c.nColumn);
            EXPECT_EQ(edit->strText, c.pszCellOrError);
        }
    }
}

TEST(CliAssignment, StoresInTheVariablesSizeAndByteOrder) {
    const CFormatTable table = SampleTable();
    std::array<std::uint8_t, kEepromBytes> image;
    image.fill(0xFF);
    // 4660 is 0x1234 and 4294967294 is 0xFFFFFFFE; -2 in 8 bits is 0xFE; -2.5 as a float is
    // 0xC0200000, stored low byte first as 00 00 20 C0.
    for (const char* pszText :
         {"le16=0x1234", "be16=4660", "be32=4294967294", "u8=-2", "fl=-2.5", "db=0.1"})
        ApplyAssignmentEdit(table, *ResolveAssignment(table, *ParseAssignment(pszText)), image);
    const std::vector<std::uint8_t> expected = {0x34, 0x12, 0xFF, 0xFF, 0x12, 0x34};
    // 0x22 and 0x23 lie between the two 16-bit variables and must keep the fill value. The 32-bit
    // and float slices below reach one byte past their variable for the same reason.
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x20, image.begin() + 0x26), expected);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x30, image.begin() + 0x35),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0xFF}));
    EXPECT_EQ(image[0x10], 0xFE);
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x40, image.begin() + 0x45),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x20, 0xC0, 0xFF}));
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x90, image.begin() + 0x98),
              (std::vector<std::uint8_t>{0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}));
    EXPECT_EQ(table, SampleTable()) << "a value edit must not touch the descriptors";
}

TEST(CliAssignment, RefusesVariablesTheWriterWouldLeaveOut) {
    const struct {
        int nAddress;
        int nBytes;
        std::uint32_t nStart;
        std::int32_t nSize;
        bool bWritten;
    } cases[] = {
        {0x10, 4, 0, 20, true},          {0x11, 4, 0, 20, false},   {0x00, 1, 0, 0, false},
        {0x0F, 1, 0x10, 16, false},      {0x1F, 1, 0x10, 16, true}, {0xFFC, 4, 0xF00, 4096, true},
        {0x000, 1, 0x1000, 4096, false},
    };
    for (const auto& c : cases) {
        const CCellEdit edit{c.nAddress, c.nBytes, kColDez, "1", {}, {}};
        EXPECT_EQ(!CheckEditIsWritten(edit, c.nStart, c.nSize).has_value(), c.bWritten)
            << c.nAddress << " " << c.nStart << " " << c.nSize;
    }
}

} // namespace
