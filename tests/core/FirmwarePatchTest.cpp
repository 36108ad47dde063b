#include "document/FirmwarePatch.h"

#include <gtest/gtest.h>
#include <optional>
#include <span>

#include "TestSupport.h"
#include "document/CQuarnelstoneDoc.h"

namespace {

// Flash at 0x0000 as avr-objcopy writes a program's first vectors.
constexpr const char* kFlashRecord = ":100000000C9434000C9446000C9446000C9446006A";

// Each case reads a whole file through its window, changes one byte and writes the file
// back; the expected texts are written by hand.
struct PatchCase {
    const char* pszName;
    std::string original;
    std::optional<std::uint32_t> windowBase;
    std::uint32_t nStart; // the writer's start; the end record's address 0 sets 0 on reading
    std::size_t nChanged; // image offset set to 0x99
    std::string expected;
};

const PatchCase kPatchCases[] = {
    {"AvrEepromBehindTheFlashKeepsTheFlash",
     std::string(kFlashRecord) + "\r\n:02000004008179\r\n:0400000001020304F2\r\n:00000001FF\r\n",
     0x810000, 0, 1,
     std::string(kFlashRecord) + "\r\n:02000004008179\r\n:04000000019903045B\r\n:00000001FF\r\n"},
    {"RecordReachingPastTheWindowKeepsItsTail",
     ";Kommentar\r\n:100FF80011111111111111111111111111111111D9\r\n:00000001FF\r\n;CRC=12",
     std::nullopt, 0xFF8, 0xFFA,
     ";Kommentar\r\n:080FF8001111991111111111E1\r\n:08100000111111111111111160\r\n"
     ":00000001FF\r\n;CRC=12"},
    {"CutFileGetsTheWindowAndAnEndRecordInItsLineEnds",
     std::string(kFlashRecord) + "\n:02000004008179\n:0400000001020304F2", 0x810000, 0, 1,
     std::string(kFlashRecord) + "\n:02000004008179\n:04000000019903045B\n:00000001FF\n"},
    {"DataAfterTheWindowGetsItsBaseBack",
     ":02000004008179\r\n:0400000001020304F2\r\n:020000040000FA\r\n:011000007778\r\n"
     ":00000001FF\r\n",
     0x810000, 0, 1,
     ":02000004008179\r\n:04000000019903045B\r\n:020000040000FA\r\n:011000007778\r\n"
     ":00000001FF\r\n"},
    // The split part lies in another segment than the segment record sets; the record
    // after it gets that segment record again.
    {"SegmentBaseIsSetAgainForTheRecordsAfterASplit",
     ":020000021F00DD\r\n:040FFE00AABBCCDDE1\r\n:01001000EE01\r\n:00000001FF", 0x20000, 0, 0,
     ":020000021F00DD\r\n:020000040001F9\r\n:02FFFE00AABB9C\r\n:020000040002F8\r\n"
     ":0200000099DD88\r\n:020000021F00DD\r\n:01001000EE01\r\n:00000001FF"},
    // The window's records stay where the file had them, before the fuses at 0x820000,
    // so that the addresses keep ascending.
    {"AvrFusesAfterTheEepromStayAfterIt",
     std::string(kFlashRecord) + "\r\n:02000004008179\r\n:0400000001020304F2\r\n"
                                 ":02000004008278\r\n:03000000E2D9FF43\r\n:00000001FF\r\n",
     0x810000, 0, 1,
     std::string(kFlashRecord) + "\r\n:02000004008179\r\n:04000000019903045B\r\n"
                                 ":02000004008278\r\n:03000000E2D9FF43\r\n:00000001FF\r\n"},
    {"RecordsSharingALineWithTextAreTakenOneByOne",
     "x :0100000055AA:011000007778 ;c\r\n:00000001FF", std::nullopt, 0, 0,
     "x :011000007778 ;c\r\n:010000009966\r\n:00000001FF"},
};

class FirmwarePatchTest : public ::testing::TestWithParam<PatchCase> {};

TEST_P(FirmwarePatchTest, WritesTheWindowBackAndKeepsEverythingElse) {
    const PatchCase& c = GetParam();
    HexReadResult read = ReadHexText(c.original, {c.windowBase});
    read.image[c.nChanged] = 0x99;
    const HexWriterSettings settings{read.nImageSize - static_cast<std::int32_t>(c.nStart),
                                     c.nStart, read.recordLengthExponent.value_or(4), c.windowBase};
    const std::string strPatched = PatchFirmwareText(c.original, read.image, settings);
    EXPECT_EQ(strPatched, c.expected);
    // Read through the same window, the patched file is the changed image.
    EXPECT_EQ(ReadHexText(strPatched, {c.windowBase}).image, read.image);
}

INSTANTIATE_TEST_SUITE_P(Files, FirmwarePatchTest, ::testing::ValuesIn(kPatchCases), CaseName());

TEST(FirmwarePatchTest, DocumentSavesTheWholeFileOnlyWhenItKeepsOne) {
    const std::string strFile =
        std::string(kFlashRecord) + "\r\n:02000004008179\r\n:0400000001020304F2\r\n:00000001FF\r\n";
    CQuarnelstoneDoc document;
    document.SetWindowBase(0x810000);
    document.SerializeLoad(strFile);
    const std::uint8_t changed = 0x99;
    document.SetBytes(0, std::span(&changed, 1));
    std::string strWritten;
    const auto write = [&](std::string_view text) {
        strWritten = text;
        return true;
    };
    ASSERT_TRUE(document.SerializeStore(write));
    EXPECT_EQ(strWritten, ":02000004008179\r\n:04000000990203045A\r\n:00000001FF");

    document.SetFirmwareText(strFile);
    ASSERT_TRUE(document.SerializeStore(write));
    EXPECT_EQ(strWritten, std::string(kFlashRecord) + "\r\n:02000004008179\r\n"
                                                      ":04000000990203045A\r\n:00000001FF\r\n");
}

} // namespace
