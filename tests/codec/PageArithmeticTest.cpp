#include "codec/PageArithmetic.h"

#include <gtest/gtest.h>

namespace {

TEST(PageArithmeticTest, MovedTopAddressWrapsUnsignedAndHoldsAtTheLastPage) {
    struct Case {
        std::uint32_t nTop;
        int nDelta;
        std::uint32_t nExpected;
    };
    // 0 - 32 in unsigned 32-bit arithmetic is 4294967264, which is above 4064 and so ends on the
    // last page, not on the first.
    const Case cases[] = {
        {0, 32, 32},      {32, -32, 0},    {4032, 32, 4064},
        {4064, 32, 4064}, {4064, 0, 4064}, {0, -32, 4064}, // below 0 wraps to a huge address
        {4096, 0, 4064},  {160, 0, 160},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovedTopAddress(c.nTop, c.nDelta), c.nExpected) << c.nTop << " + " << c.nDelta;
}

TEST(PageArithmeticTest, EachScrollPositionShowsOnePageAndTheLastOnesTheLastPage) {
    const std::pair<int, std::uint32_t> cases[] = {
        {0, 0}, {1, 32}, {5, 160}, {126, 4032}, {127, 4064}, {128, 4064}, {-1, 0},
    };
    for (const auto& [nPosition, nTop] : cases) {
        EXPECT_EQ(TopAddressAt(nPosition), nTop) << "position " << nPosition;
        // Outside 0 to 127 there is no way back: 128 and -1 are drawn to 4064 and 0, whose
        // positions are 127 and 0.
        if (nPosition >= 0 && nPosition <= 127) {
            EXPECT_EQ(PageScrollPosition(nTop), nPosition);
        }
    }
    // Position 128 ends on the last page, whose thumb stands at 127.
    EXPECT_EQ(PageScrollPosition(TopAddressAt(128)), 127);
}

TEST(PageArithmeticTest, EnablePassDisablesOnlyTheValueCellsOfCoveredAddresses) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    table[0x1F].nType = 2; // spans 0x20 to 0x22
    table[0x40].nType = 3; // a float spans 0x41 to 0x43
    table[0x50].nType = 4; // a double spans 0x51 to 0x57
    CLayout layout;
    CLayoutEntry label;
    label.strName = "label";
    label.nAddress = 0x60;
    label.nBytes = 4; // a text spans 0x61 to 0x63
    label.kind = LayoutKind::Text;
    layout.entries.push_back(label);
    CVariableList variables;
    variables.Derive(table, layout);

    struct Case {
        std::uint32_t nAddress;
        bool bValueCellsEnabled;
    };
    const Case cases[] = {{0x1F, true},  {0x20, false}, {0x21, false}, {0x22, false},
                          {0x23, true},  {0x41, false}, {0x43, false}, {0x44, true},
                          {0x51, false}, {0x57, false}, {0x58, true},  {0x60, true},
                          {0x61, false}, {0x63, false}, {0x64, true},  {0, true}};
    for (const Case& c : cases) {
        for (int nColumn = 0; nColumn < kRowColumns; ++nColumn) {
            const bool bValueCell = nColumn >= kColChar && nColumn <= kColHex;
            const bool bExpected = !bValueCell || c.bValueCellsEnabled;
            EXPECT_EQ(IsRowCellEnabled(variables, c.nAddress, nColumn), bExpected)
                << "address " << c.nAddress << ", column " << nColumn;
        }
    }
}

} // namespace
