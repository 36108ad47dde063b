#include "codec/Navigation.h"

#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "codec/PageArithmetic.h"

// Outside the test's namespace, where the assertions' printing looks for it.
static std::ostream& operator<<(std::ostream& out, const PagePlace& place) {
    return out << "page " << place.nTopAddress << " row " << place.nRow;
}

namespace {

TEST(NavigationTest, RowsMoveWithinThePageAndPageWhenTheyLeaveIt) {
    struct Case {
        PagePlace from;
        int nRows;
        PagePlace expected;
    };
    // In the last row, 4064 + 10 - 40 = 4034, which is row 2 of the page at 4032. A page that
    // starts at 16 moves on to 48, so pages count from the current top and aren't forced back to
    // multiples of 32.
    const Case cases[] = {
        {{0, 5}, 1, {0, 6}},
        {{0, 31}, 1, {32, 0}},       // Down from the last row shows the next page
        {{32, 0}, -1, {0, 31}},      // Up from the first row the previous one
        {{0, 0}, -1, {0, 0}},        // held at the first address
        {{4064, 31}, 1, {4064, 31}}, // and at the last
        {{16, 31}, 1, {16 + 32, 0}}, // a page from the thumb's drag keeps its own rows
        {{4064, 10}, -40, {4032, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveByRows(c.from, c.nRows), c.expected) << c.from << " by " << c.nRows;
}

TEST(NavigationTest, PagesKeepTheRowAndEndOnTheFirstOrLastRowAtTheEnds) {
    struct Case {
        PagePlace from;
        int nPages;
        PagePlace expected;
    };
    // The row is kept as long as the page moves at all: three pages on from 4032 stops at 4064
    // with row 7. If the page can't move, the row goes to the end instead, as from {0, 7} back to
    // {0, 0}.
    const Case cases[] = {
        {{0, 7}, 1, {32, 7}},       {{32, 7}, -1, {0, 7}},     {{0, 7}, -1, {0, 0}},
        {{4064, 7}, 1, {4064, 31}}, {{4032, 7}, 3, {4064, 7}}, {{0, 7}, 500, {4064, 7}},
        {{4064, 7}, -500, {0, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveByPages(c.from, c.nPages), c.expected) << c.from << " by " << c.nPages;
}

TEST(NavigationTest, AnAddressShowsOnItsOwnPageUnlessThePageShownHoldsIt) {
    // The page shown, 0 to 0x1F, doesn't hold 0x100, so the view changes to the page whose top is
    // a multiple of 32.
    EXPECT_EQ(PlaceOfAddress(0, 0x100), (PagePlace{0x100, 0}));
    EXPECT_EQ(PlaceOfAddress(0, 0x11F), (PagePlace{0x100, 31}));
    // The page at 0x110 reaches 0x12F and already holds the address, so it stays in place although
    // it isn't aligned: 0x11F - 0x110 = 15.
    EXPECT_EQ(PlaceOfAddress(0x110, 0x11F), (PagePlace{0x110, 15}));
    EXPECT_EQ(PlaceOfAddress(0, 0xFFF), (PagePlace{kLastPageTopAddress, 31}));
}

TEST(NavigationTest, TheFocusLandsOnAWideVariablesOwnRowOrStepsOverItsInnerBytes) {
    // A 32-bit number at 0x10 in the format; an 8-byte counter at 0x21 and an 8-byte
    // text at 0x2E only in the layout, over bytes the format leaves unnamed; a double at
    // 0x3C reaching over the page's end.
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x10] = VariableDescriptor{2, 0, 1, "runCounter"};
    table[0x3C] = VariableDescriptor{4, 1, 1, "scale"};
    table[0xFFC] = VariableDescriptor{2, 0, 1, "last"};
    CLayout layout;
    for (const auto& [nAddress, kind] :
         {std::pair{0x21u, LayoutKind::Uint}, std::pair{0x2Eu, LayoutKind::Text}}) {
        CLayoutEntry entry;
        entry.nAddress = nAddress;
        entry.nBytes = 8;
        entry.kind = kind;
        layout.entries.push_back(entry);
    }
    struct Case {
        const char* pszMove;
        PagePlace place;
        int nColumn;
        int nStep;
        PagePlace expected;
    };
    const Case cases[] = {
        {"go-to inside a format variable", {0x00, 0x12}, kColDez, 0, {0x00, 0x10}},
        {"go-to inside a layout counter", {0x20, 0x02}, kColDez, 0, {0x20, 0x01}},
        {"PageDown into a layout counter", {0x20, 0x04}, kColDez, 0, {0x20, 0x01}},
        {"go-to inside a layout text", {0x20, 0x0F}, kColHex, 0, {0x20, 0x0E}},
        {"a page onto a double begun on the page before", {0x40, 0x01}, kColDez, 0, {0x20, 0x1C}},
        {"Ctrl+End inside the last variable", {0xFE0, 0x1F}, kColChar, 0, {0xFE0, 0x1C}},
        {"the name cell takes input everywhere", {0x00, 0x12}, kColName, 0, {0x00, 0x12}},
        {"Down over a layout counter", {0x20, 0x02}, kColDez, 1, {0x20, 0x09}},
        {"Up over a layout text", {0x20, 0x15}, kColHexByte, -1, {0x20, 0x0E}},
        {"Down from the last variable turns back", {0xFE0, 0x1D}, kColDez, 1, {0xFE0, 0x1C}},
    };
    CVariableList variables;
    variables.Derive(table, layout);
    for (const Case& c : cases)
        EXPECT_EQ(FocusablePlace(variables, c.place, c.nColumn, c.nStep), c.expected) << c.pszMove;
    EXPECT_TRUE(IsRowCellEnabled(variables, 0x21, kColDez));
    EXPECT_FALSE(IsRowCellEnabled(variables, 0x28, kColDez));
    EXPECT_TRUE(IsRowCellEnabled(variables, 0x28, kColLittleEndian));
}

TEST(NavigationTest, AddressTextsAreReadInTheChosenBaseOrRefusedWithTheReason) {
    struct Case {
        const char* pszText;
        AddressBase base;
        std::optional<std::uint32_t> nExpected;
        const char* pszReasonPart;
    };
    // The highest address is 4095, or FFF; hexadecimal 1000 is 4096 and lies just outside. The
    // twenty F digits exceed even 64 bits and must be reported as out of range, not wrapped to a
    // small address.
    const Case cases[] = {
        {"100", AddressBase::Hexadecimal, 0x100, ""},
        {"0x100", AddressBase::Hexadecimal, 0x100, ""},
        {" 0X0fff ", AddressBase::Hexadecimal, 0xFFF, ""},
        {"0x100", AddressBase::Decimal, 0x100, ""}, // 0x says hexadecimal
        {"256", AddressBase::Decimal, 256, ""},
        {"4095", AddressBase::Decimal, 4095, ""},
        {"1000", AddressBase::Hexadecimal, std::nullopt, "außerhalb des Abbilds"},
        {"4096", AddressBase::Decimal, std::nullopt, "außerhalb des Abbilds"},
        {"FFFFFFFFFFFFFFFFFFFF", AddressBase::Hexadecimal, std::nullopt, "außerhalb"},
        {"", AddressBase::Hexadecimal, std::nullopt, "Bitte eine Adresse"},
        {"0x", AddressBase::Hexadecimal, std::nullopt, "Keine hexadezimale"},
        {"1A", AddressBase::Decimal, std::nullopt, "Keine dezimale"},
        {"-1", AddressBase::Decimal, std::nullopt, "Keine dezimale"},
        {"12 3", AddressBase::Hexadecimal, std::nullopt, "Keine hexadezimale"},
    };
    for (const Case& c : cases) {
        const AddressVerdict verdict = ReadAddressText(c.pszText, c.base);
        EXPECT_EQ(verdict.nAddress, c.nExpected) << '"' << c.pszText << '"';
        // An empty part is found in any string, so this line checks nothing for accepted texts;
        // the check after the next one demands that their reason is empty.
        EXPECT_NE(verdict.strReason.find(c.pszReasonPart), std::string::npos)
            << '"' << c.pszText << "\": " << verdict.strReason;
        EXPECT_EQ(verdict.strReason.empty(), c.nExpected.has_value()) << c.pszText;
    }
}

VariableDescriptor Named(const char* pszName) {
    VariableDescriptor descriptor = kBuiltInDescriptor;
    // Fills the rest of the field with NULs, but adds no terminator if the name takes the whole
    // field. The longest name used here has 11 characters and leaves room for one in the 12 bytes.
    std::strncpy(descriptor.szName, pszName, sizeof descriptor.szName);
    return descriptor;
}

TEST(NavigationTest, NamesAreFoundByAnyPartIgnoringCaseForwardAndBackWrappingRound) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x004] = Named("BaudRate");
    table[0x018] = Named("TempScale");
    table[0x800] = Named("tempLimit");
    table[0x900] = Named("\xC4nderung"); // "Änderung" in Windows-1252
    // The firmware's full names count too: "deviceLabel" is stored cut short.
    table[0x02E] = Named("deviceLa[0]");
    CLayoutEntry label;
    label.strName = "deviceLabel";
    label.nAddress = 0x02E;
    label.nBytes = 8;
    label.kind = LayoutKind::Text;
    CLayout layout;
    layout.entries.push_back(label);
    struct Case {
        const char* pszNeedle;
        std::uint32_t nFrom;
        bool bForward;
        std::optional<std::uint32_t> nExpected;
    };
    const Case cases[] = {
        {"baud", 0, true, 0x004},        {"TEMP", 0, true, 0x018},
        {"temp", 0x018, true, 0x800},    {"temp", 0x800, true, 0x018}, // wraps round the end
        {"temp", 0x018, false, 0x800},                                 // and round the start
        {"rate", 0x004, true, 0x004}, // the only one is found again
        {"\xE4nd", 0, true, 0x900},   // "änd" finds "Änderung"
        {"Gain", 0, true, std::nullopt}, {"", 0, true, std::nullopt},
        {"label", 0, true, 0x02E},       {"LA[0]", 0, true, 0x02E},
    };
    CVariableList variables;
    variables.Derive(table, layout);
    for (const Case& c : cases)
        EXPECT_EQ(FindVariableByName(variables, c.pszNeedle, c.nFrom, c.bForward), c.nExpected)
            << '"' << c.pszNeedle << "\" from " << c.nFrom << (c.bForward ? " on" : " back");
}

TEST(NavigationTest, BytesAreFoundEitherWayRoundTheImageButNeverAcrossItsEnd) {
    std::vector<std::uint8_t> image(kEepromBytes, 0xFF);
    image[0x010] = 0xDE;
    image[0x011] = 0xAD;
    image[0x900] = 0xDE;
    image[0x901] = 0xAD;
    image[0xFFF] = 0xDE; // with 0000's byte it would read DE AD only round the end
    image[0x000] = 0xAD;
    image[0x500] = 0x42;
    struct Case {
        std::vector<std::uint8_t> needle;
        std::uint32_t nFrom;
        bool bForward;
        std::optional<std::uint32_t> nExpected;
    };
    const Case cases[] = {
        {{0xDE, 0xAD}, 0x000, true, 0x010},
        {{0xDE, 0xAD}, 0x010, true, 0x900},
        {{0xDE, 0xAD}, 0x900, true, 0x010},  // round the end, not from 0FFF to 0000
        {{0xDE, 0xAD}, 0x010, false, 0x900}, // round the start
        {{0xDE, 0xAD}, 0x900, false, 0x010},
        {{0xDE}, 0x900, true, 0xFFF},
        {{0xAD}, 0xFFF, true, 0x000},
        {{0x42}, 0x500, true, 0x500}, // the only one is found again
        {{0xBE, 0xEF}, 0x000, true, std::nullopt},
        {{}, 0x000, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindBytes(image, c.needle, c.nFrom, c.bForward), c.nExpected)
            << c.needle.size() << " bytes from " << c.nFrom << (c.bForward ? " on" : " back");
}

TEST(NavigationTest, DataRecordLinesLeadToTheirFirstAddress) {
    // After the colon come two digits for the length, four for the address and two for the record
    // type, where 00 is data. ":04001800" thus leads to 0x018, and the trailing carriage return
    // does no harm. Address 0x1000 is one past the last byte, so that line leads nowhere.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {":10000000E5B6240000E10000F4FF0700FDFFF9035E", 0},
        {":100FF000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF11", 0xFF0},
        {":0400180000CD7C3F5C\r", 0x018},
        {":00000001FF", std::nullopt},                                 // the end record
        {":020000040081", std::nullopt},                               // an extended address
        {":10100000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00", std::nullopt}, // past the image
        {"", std::nullopt},
        {"10000000", std::nullopt},
        {":10G00000FF", std::nullopt},
    };
    for (const auto& [pszLine, nExpected] : cases)
        EXPECT_EQ(RecordLineAddress(pszLine), nExpected) << pszLine;
}

} // namespace
