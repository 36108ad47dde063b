/*
 * Checks a selection spanned between a fixed anchor address and a movable end. Both ends belong to
 * the range, and it makes no difference to first, last, count or text which of them is higher. A
 * table drives the range cases, and two single tests cover the addresses just outside the range
 * and a second extension.
 */
#include "codec/AddressSelection.h"

#include <gtest/gtest.h>

#include "tests/CaseByName.h"

namespace {

struct SelectionCase {
    const char* szName;
    std::uint32_t nAnchor;
    std::uint32_t nEnd;
    std::uint32_t nFirst;
    std::uint32_t nLast;
    const char* szText;
};

const SelectionCase kSelectionCases[] = {
    {"Forward", 0x19, 0x1C, 0x19, 0x1C, "Auswahl: 0019\u2013001C (4 Bytes)"},
    {"Backward", 0x1C, 0x19, 0x19, 0x1C, "Auswahl: 0019\u2013001C (4 Bytes)"},
    {"OneByte", 0x20, 0x20, 0x20, 0x20, "Auswahl: 0020\u20130020 (1 Byte)"},
    {"WholeImage", 0xFFF, 0, 0, 0xFFF, "Auswahl: 0000\u20130FFF (4096 Bytes)"},
};

std::string CaseName(const testing::TestParamInfo<SelectionCase>& caseInfo) {
    return caseInfo.param.szName;
}

class AddressSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(AddressSelectionTest, SpansFromAnchorToEndEitherWay) {
    const SelectionCase& c = GetParam();
    CAddressSelection selection(c.nAnchor);
    selection.ExtendTo(c.nEnd);
    EXPECT_EQ(selection.Anchor(), c.nAnchor);
    EXPECT_EQ(selection.First(), c.nFirst);
    EXPECT_EQ(selection.Last(), c.nLast);
    // Both ends are inclusive, hence the + 1: 0x19 to 0x1C is 4 bytes, and an anchor extended to
    // itself is 1 byte, not 0.
    EXPECT_EQ(selection.Count(), c.nLast - c.nFirst + 1);
    EXPECT_TRUE(selection.Contains(c.nFirst));
    EXPECT_TRUE(selection.Contains(c.nLast));
    EXPECT_EQ(selection.Text(), c.szText);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AddressSelectionTest, testing::ValuesIn(kSelectionCases),
                         CaseName);

TEST(AddressSelection, ContainsNothingOutsideItsRange) {
    CAddressSelection selection(0x1C);
    selection.ExtendTo(0x19);
    EXPECT_FALSE(selection.Contains(0x18));
    EXPECT_FALSE(selection.Contains(0x1D));
}

TEST(AddressSelection, ExtendingAgainKeepsTheAnchor) {
    CAddressSelection selection(0x19);
    selection.ExtendTo(0x30);
    selection.ExtendTo(0x10);
    // The second call replaces the end 0x30 instead of widening the range, so the anchor 0x19 is
    // now the last address.
    EXPECT_EQ(selection.First(), 0x10u);
    EXPECT_EQ(selection.Last(), 0x19u);
}

} // namespace
