/*
 * Checks which EEPROM windows are offered for an Intel HEX text, and which base addresses a window
 * may have. Each case pairs a file's text with the full list of expected offers, compared in
 * order.
 */
#include "document/EepromWindows.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

// GoogleTest finds this by argument-dependent lookup, so it stays outside the unnamed namespace;
// failed comparisons then show readable offers.
void PrintTo(const CEepromWindowOffer& offer, std::ostream* pStream) {
    *pStream << "{kind " << static_cast<int>(offer.kind) << ", base 0x" << std::hex << offer.nBase
             << std::dec << ", " << offer.nBytes << " bytes}";
}

namespace {

struct OfferCase {
    const char* pszName;
    std::string text;
    // Order counts: the AVR place precedes the lowest data. Data at 0x1FFF8 gets base 0x1F000,
    // since a window starting at the data would run past 0x1FFFF.
    std::vector<CEepromWindowOffer> offers;
};

const OfferCase kOfferCases[] = {
    {"AvrFirmwareOffersItsEepromAndItsFlash",
     ":0400000001020304F2\r\n:02000004008179\r\n:020000000102FB\r\n:00000001FF",
     {{EepromWindowKind::kAvr, 0x810000, 2}, {EepromWindowKind::kLowestData, 0, 4}}},
    {"Pic18DataEepromAlone",
     ":0200000400F00A\r\n:020010000102EB\r\n:00000001FF",
     {{EepromWindowKind::kPic18, 0xF00000, 2}}},
    {"LowestDataNearASegmentEndStaysInside",
     ":020000040001F9\r\n:02FFF800010204\r\n:00000001FF",
     {{EepromWindowKind::kLowestData, 0x1F000, 2}}},
    {"NoDataNoOffer", ":00000001FF", {}},
};

class EepromWindowOffersTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(EepromWindowOffersTest, OffersTheUsualPlacesThatHoldDataAndTheLowestData) {
    EXPECT_EQ(EepromWindowOffers(GetParam().text), GetParam().offers);
}

INSTANTIATE_TEST_SUITE_P(Files, EepromWindowOffersTest, ::testing::ValuesIn(kOfferCases),
                         CaseName());

TEST(EepromWindowOffersTest, AWindowMustNotCrossA64KiBBoundary) {
    EXPECT_TRUE(IsEepromWindowBase(0x810000));
    // The last base that fits in its 64 KiB segment; one byte higher crosses into the next.
    EXPECT_TRUE(IsEepromWindowBase(0x81F000));
    EXPECT_FALSE(IsEepromWindowBase(0x81F001));
}

} // namespace
