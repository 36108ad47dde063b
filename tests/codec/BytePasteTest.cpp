/*
 * Checks how a paste of bytes into an EEPROM image is judged: accepted whole, or refused because
 * it runs past the end of the image or would put a variable outside its physical limits. The tests
 * derive a variable list with one limited value, fill an image, and compare the verdict's refusal,
 * end address and fault text.
 */
#include "codec/BytePaste.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Refusal = CBytePasteVerdict::Refusal;

// A 16-bit level at 0010 that must stay between 10 and 100 °C, beside a plain byte.
CVariableList LevelAndByte() {
    CLayoutEntry level;
    level.strName = "level";
    level.nAddress = 0x10;
    level.nBytes = 2;
    level.kind = LayoutKind::Uint;
    level.bLittleEndian = true;
    level.physical.strUnit = "°C";
    level.physical.min = 10;
    level.physical.max = 100;
    CLayout layout;
    layout.entries.push_back(level);
    CVariableList variables;
    variables.Derive(CFormatTable(kEepromBytes, kBuiltInDescriptor), layout);
    return variables;
}

TEST(BytePasteTest, APasteIsTakenWholeOrRefusedWithWhatItWouldBreak) {
    const CVariableList variables = LevelAndByte();
    Bytes image(kEepromBytes, 0xFF);
    // Little-endian 50 lies inside 10 to 100, so only the pasted bytes can bring the level out of
    // its limits.
    image[0x10] = 50;
    image[0x11] = 0;
    struct Case {
        const char* szName;
        // The first address past the image: with 0x40, a byte at 0x3F still fits and the next one
        // does not.
        std::uint32_t nImageEnd;
        std::uint32_t nFirst;
        Bytes bytes;
        Refusal refusal;
        // The end that was crossed, expected for PastTheEnd only; 0 in the other cases.
        std::uint32_t nEnd;
        const char* szFault;
    };
    // A paste may cover part of a variable, so the level is judged from pasted and kept bytes
    // together: 1 at 0x11 joins the 50 (0x32) at 0x10 to 0x0132 = 306.
    const Case cases[] = {
        {"plain bytes", kEepromBytes, 0x20, {1, 2, 3}, Refusal::None, 0, ""},
        {"within the limits", kEepromBytes, 0x0F, {0, 100, 0}, Refusal::None, 0, ""},
        {"up to the last byte", kEepromBytes, 0xFFE, {1, 2}, Refusal::None, 0, ""},
        {"past 0FFF", kEepromBytes, 0xFFE, {1, 2, 3}, Refusal::PastTheEnd, kEepromBytes, ""},
        {"past the image size", 0x40, 0x3F, {1, 2}, Refusal::PastTheEnd, 0x40, ""},
        {"one byte of a level beyond its maximum",
         kEepromBytes,
         0x11,
         {1},
         Refusal::OutsideLimits,
         0,
         "306 °C liegt über dem Höchstwert 100 °C"},
        {"a level below its minimum",
         kEepromBytes,
         0x0E,
         {0, 0, 9, 0},
         Refusal::OutsideLimits,
         0,
         "9 °C liegt unter dem Mindestwert 10 °C"},
    };
    for (const Case& c : cases) {
        const CBytePasteVerdict verdict =
            JudgeBytePaste(variables, CLayout{}, image, c.nImageEnd, c.nFirst, c.bytes);
        EXPECT_EQ(verdict.refusal, c.refusal) << c.szName;
        EXPECT_EQ(verdict.nEnd, c.nEnd) << c.szName;
        EXPECT_EQ(verdict.strFault, c.szFault) << c.szName;
        if (c.refusal == Refusal::OutsideLimits && verdict.pVariable) {
            EXPECT_EQ(verdict.pVariable->FullName(), "level");
        }
    }
}

TEST(BytePasteTest, AValueBeyondItsLimitsAlreadyIsNoReasonWhereThePasteLeavesIt) {
    // A block read from a file may hold one; a paste beside it or of the same bytes
    // changes nothing of it.
    const CVariableList variables = LevelAndByte();
    // All 0xFF makes the level 65535, far above 100. The first paste touches only 0x0F; the second
    // rewrites the level with equal bytes and changes only 0x12.
    Bytes image(kEepromBytes, 0xFF);
    EXPECT_TRUE(
        JudgeBytePaste(variables, CLayout{}, image, kEepromBytes, 0x0F, Bytes{1}).Accepted());
    EXPECT_TRUE(
        JudgeBytePaste(variables, CLayout{}, image, kEepromBytes, 0x10, Bytes{0xFF, 0xFF, 7})
            .Accepted());
}

} // namespace
