/*
 * Checks the count of data bytes that a save would leave out because they lie outside the start
 * and size in the settings. Each case is judged twice: FindOmittedBytes is compared with the
 * expected numbers, and the image is written, read back and compared byte by byte. A rule that
 * drifts away from the writer therefore fails even if its own numbers look right.
 */
#include "document/OmittedBytes.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

// Data at 0x0000 to 0x000F and at 0x0FFF; 0xFF at 0x0010 counts as none.
CEepromImage SampleImage() {
    CEepromImage image;
    image.fill(0xFF);
    for (std::uint8_t a = 0; a < 0x10; ++a)
        image[a] = a;
    image[0xFFF] = 0x42;
    return image;
}

struct OmittedCase {
    const char* pszName;
    HexWriterSettings settings;
    std::int32_t nCount;
    std::uint32_t nFirstAddress;
};

// The sample holds 17 data bytes, so 17 means that none is written. Size 4080 from 0x10 ends
// exactly at 0x1000 and loses only the first 16; size 20 from 0 loses only the byte at 0x0FFF.
const OmittedCase kOmittedCases[] = {
    {"WholeImage", {.nImageSize = 4096, .nStartAddress = 0, .windowBase = {}}, 0, 0},
    {"StartSixteenLeavesOutTheFirstSixteen",
     {.nImageSize = 4080, .nStartAddress = 0x10, .windowBase = {}},
     16,
     0x0000},
    {"SizeEndsBeforeTheLastByte",
     {.nImageSize = 20, .nStartAddress = 0, .windowBase = {}},
     1,
     0x0FFF},
    {"StartPastTheImage",
     {.nImageSize = 4096, .nStartAddress = 65536, .windowBase = {}},
     17,
     0x0000},
    {"SizeZero", {.nImageSize = 0, .nStartAddress = 0, .windowBase = {}}, 17, 0x0000},
    {"SizeNegative", {.nImageSize = -5, .nStartAddress = 0, .windowBase = {}}, 17, 0x0000},
    {"FirmwareWindow", {.nImageSize = 4096, .nStartAddress = 0, .windowBase = 0x810000}, 0, 0},
};

class OmittedBytes : public ::testing::TestWithParam<OmittedCase> {};

// Counted by the rule and checked against what the writer's text really loses.
TEST_P(OmittedBytes, CountsTheDataTheWriterLeavesOut) {
    const OmittedCase& c = GetParam();
    const CEepromImage image = SampleImage();
    const COmittedBytes omitted = FindOmittedBytes(image, c.settings);
    EXPECT_EQ(omitted.nCount, c.nCount);
    EXPECT_EQ(omitted.nFirstAddress, c.nFirstAddress);

    HexReadOptions options;
    // The reader needs the writer's base, so that the window's addresses lead back to image
    // addresses.
    options.windowBase = c.settings.windowBase;
    const CEepromImage written = ReadHexText(WriteHexText(image, c.settings), options).image;
    std::int32_t nLost = 0;
    // An address missing from the text reads as 0xFF, so a left-out 0xFF byte compares equal and
    // is not counted.
    for (std::size_t a = 0; a < image.size(); ++a)
        nLost += image[a] != written[a] ? 1 : 0;
    EXPECT_EQ(nLost, c.nCount) << "the writer loses a different number of bytes";
}

INSTANTIATE_TEST_SUITE_P(Cases, OmittedBytes, ::testing::ValuesIn(kOmittedCases), CaseName());

// A count of one changes noun and verbs, and a count of zero gives no text at all.
TEST(OmittedBytesText, NamesCountAndFirstAddress) {
    EXPECT_EQ(OmittedBytesText({12, 0x0000}),
              "12 Bytes ab 0x0000 liegen außerhalb von Start und Größe und werden nicht "
              "gespeichert");
    EXPECT_EQ(OmittedBytesText({1, 0x0FFF}),
              "1 Byte ab 0x0FFF liegt außerhalb von Start und Größe und wird nicht gespeichert");
    EXPECT_EQ(OmittedBytesText({}), "");
}

} // namespace
