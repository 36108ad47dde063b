/*
 * Runs the Windows-1252 conversions in both directions, byte by byte and as UTF-8 strings,
 * including bytes without an assigned character and characters without a byte.
 */
#include <gtest/gtest.h>

#include "platform/Windows1252.h"

namespace {

TEST(Windows1252Test, EveryByteSurvivesTheRoundTrip) {
    for (int nByte = 0; nByte < 256; ++nByte) {
        const char32_t cp = Windows1252ToUnicode(static_cast<std::uint8_t>(nByte));
        ASSERT_EQ(UnicodeToWindows1252(cp), nByte) << nByte;
        const std::string byte(1, static_cast<char>(nByte));
        ASSERT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(byte)), byte) << nByte;
    }
}

TEST(Windows1252Test, MapsTheBytesThatDifferFromLatin1) {
    EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Windows1252ToUnicode(0xE4), U'\u00E4');
    // Unassigned bytes become the code point of the same number, so they survive the round trip
    // too.
    for (const int nUnassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Windows1252ToUnicode(static_cast<std::uint8_t>(nUnassigned)),
                  static_cast<char32_t>(nUnassigned));
    EXPECT_EQ(Windows1252ToUtf8("Gr\xFC\xDF \x80"), "Grüß €");
    EXPECT_EQ(Utf8ToWindows1252("Grüß €"), "Gr\xFC\xDF \x80");
}

TEST(Windows1252Test, CharactersWithoutCodeBecomeQuestionMarks) {
    EXPECT_FALSE(UnicodeToWindows1252(U'\u0100').has_value());
    // The euro sign becomes 0x80; the three-byte and the four-byte character give one question
    // mark each, not one per byte.
    EXPECT_EQ(Utf8ToWindows1252("a\xE2\x82\xAC\xE6\x97\xA5\xF0\x9F\x98\x80z"), "a\x80??z");
    EXPECT_EQ(Utf8ToWindows1252("\xFF\xC3"), "??") << "broken UTF-8";
}

} // namespace
