/*
 * Checks the step of one up or down for each variable type and the German description of a type. A
 * row of the step table gives a descriptor, the bytes held and a direction; StepValue answers with
 * new bits or with a reason. Integers must stay within the range of their sign and width.
 * Floating-point values must be finite and small enough for 1 to make a difference.
 */
#include "codec/ValueText.h"

#include <gtest/gtest.h>
#include <optional>

#include "TestSupport.h"

// Which texts the cells take is tested once for the cells and the batch tool together
// (tests/cli/ValueRuleTest.cpp); here the "+" and "-" steps.

namespace {

struct StepCase {
    const char* pszName;
    VariableDescriptor descriptor;
    std::vector<std::uint8_t> bytes;
    int nDirection;
    // Optional, so that an accepted result of zero, as when -1 goes up, differs from a refusal.
    std::optional<std::uint64_t> bits; // stored when accepted
    const char* pszReason;             // the whole reason when refused
};

// Leaves the name empty, as these cases depend just on type, byte order and sign.
constexpr VariableDescriptor Type(std::int32_t nType, std::int32_t bLittleEndian,
                                  std::int32_t bSigned) {
    return {.nType = nType, .bLittleEndian = bLittleEndian, .bSigned = bSigned, .szName = {}};
}

// Expected bits are the value itself and not its order in memory: big-endian 00 FF plus 1 gives
// 0x0100, and little-endian 00 01 is 0x0100, which minus 1 gives 0x00FF. Near 1e20 neighbouring
// floats lie 2 to the 43rd apart, so adding 1 rounds back to the same value and is refused rather
// than accepted without effect. NaN and infinity are refused for a similar reason: no step leads
// away from them.
const StepCase kStepCases[] = {
    {"Unsigned8Up", Type(0, 1, 0), {0x7F}, +1, 0x80, ""},
    {"Unsigned8PastHighest",
     Type(0, 1, 0),
     {0xFF},
     +1,
     {},
     "255 + 1 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255)"},
    {"Unsigned8BelowZero",
     Type(0, 1, 0),
     {0x00},
     -1,
     {},
     "0 - 1 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255)"},
    {"Signed8DownThroughZero", Type(0, 1, 1), {0x00}, -1, 0xFF, ""},
    {"Signed8PastHighest",
     Type(0, 1, 1),
     {0x7F},
     +1,
     {},
     "127 + 1 passt nicht in 8 Bit mit Vorzeichen (-128 bis 127)"},
    {"Signed8PastLowest",
     Type(0, 1, 1),
     {0x80},
     -1,
     {},
     "-128 - 1 passt nicht in 8 Bit mit Vorzeichen (-128 bis 127)"},
    {"Unsigned16BigEndianCarry", Type(1, 0, 0), {0x00, 0xFF}, +1, 0x0100, ""},
    {"Unsigned16LittleEndianBorrow", Type(1, 1, 0), {0x00, 0x01}, -1, 0x00FF, ""},
    {"Signed16PastLowest",
     Type(1, 0, 1),
     {0x80, 0x00},
     -1,
     {},
     "-32768 - 1 passt nicht in 16 Bit mit Vorzeichen (-32768 bis 32767)"},
    {"Unsigned32PastHighest",
     Type(2, 1, 0),
     {0xFF, 0xFF, 0xFF, 0xFF},
     +1,
     {},
     "4294967295 + 1 passt nicht in 32 Bit ohne Vorzeichen (0 bis 4294967295)"},
    {"Signed32AcrossZero", Type(2, 1, 1), {0xFF, 0xFF, 0xFF, 0xFF}, +1, 0, ""},
    {"FloatUp", Type(3, 0, 0), {0x3F, 0xC0, 0x00, 0x00}, +1, 0x40200000, ""}, // 1.5 to 2.5
    {"DoubleDown", Type(4, 0, 0), {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, -1, 0, ""}, // 1 to 0
    {"FloatTooLargeToChange",
     Type(3, 0, 0),
     {0x60, 0xAD, 0x78, 0xEC},
     +1,
     {},
     "1e+20 + 1 ergibt in float denselben Wert: so große Werte haben keine Einerstelle mehr"},
    {"FloatNan",
     Type(3, 0, 0),
     {0x7F, 0xC0, 0x00, 0x00},
     -1,
     {},
     "nan lässt sich nicht um 1 ändern"},
    {"DoubleInfinity",
     Type(4, 0, 0),
     {0x7F, 0xF0, 0, 0, 0, 0, 0, 0},
     +1,
     {},
     "inf lässt sich nicht um 1 ändern"},
    {"UnknownType",
     Type(9, 0, 0),
     {0x01},
     +1,
     {},
     "Die Variable hat den unbekannten Typcode 9 und nimmt keinen Wert"},
};

class ValueStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ValueStep, StepsByOneInsideTheTypeOrSaysWhyNot) {
    const StepCase& c = GetParam();
    // The parameter is constant, so its bytes are copied into a vector from which the view can be
    // made; the vector has to outlive the call.
    std::vector<std::uint8_t> bytes = c.bytes;
    const CValueVerdict verdict = StepValue(c.descriptor, VariableBytes(bytes), c.nDirection);
    if (c.bits) {
        // Ends the test on a refusal and prints the reason, since the bits mean nothing then.
        ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
        EXPECT_EQ(verdict.nBits, *c.bits);
    } else {
        EXPECT_FALSE(verdict.Accepted());
        EXPECT_EQ(verdict.strReason, c.pszReason);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueStep, ::testing::ValuesIn(kStepCases), CaseName());

} // namespace

TEST(VariableTypeTextTest, NamesWidthSignAndByteOrderOfEachType) {
    // The braces give type, little-endian flag, signed flag and name. A single byte has no byte
    // order to mention, and float and double leave out the sign even when its flag is set.
    const std::pair<VariableDescriptor, const char*> cases[] = {
        {{2, 1, 0, ""}, "32 Bit ohne Vorzeichen, Little Endian"},
        {{1, 0, 1, ""}, "16 Bit mit Vorzeichen, Big Endian"},
        {{0, 1, 1, ""}, "8 Bit mit Vorzeichen"},
        {{3, 1, 1, ""}, "float, Little Endian"},
        {{4, 0, 0, ""}, "double, Big Endian"},
        {{9, 1, 1, ""}, "unbekannter Typ 9"},
    };
    for (const auto& [descriptor, pszExpected] : cases)
        EXPECT_EQ(VariableTypeText(descriptor), pszExpected) << pszExpected;
}
