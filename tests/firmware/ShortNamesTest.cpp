/*
 * Pins down how long variable names are cut to the byte limit CShortNamer::kMaxBytes and how a
 * namer keeps its results apart. The table cases pass one name at a time through ShortenName, with
 * no earlier names in play. The CShortNamer tests make several calls on one object, so each
 * expected result depends on the calls before it.
 */
#include "firmware/ShortNames.h"

#include <gtest/gtest.h>
#include <string>

#include "tests/core/TestSupport.h"

namespace {

struct ShortNameCase {
    const char* pszName;
    const char* pszFull;
    const char* pszShort;
};

const ShortNameCase kShortNameCases[] = {
    {"FitsUnchanged", "cfg.baud", "cfg.baud"},
    {"ElevenBytesFit", "abcdefghijk", "abcdefghijk"},
    {"OuterMembersToFirstLetter", "settings.channel[2].gain", "s.c[2].gain"},
    {"LastMemberCutBeforeItsIndex", "calibrationTable[12]", "calibra[12]"},
    {"LastMemberCutAfterLetters", "config.temperature", "c.temperatu"},
    {"PlainNameCut", "temperatureSensor", "temperature"},
    {"IndicesAloneTooLongAreCut", "m[1000][2000][3000]", "m[1000][200"},
    {"NamespacesToFirstLetter", "cfg::inner::deep", "c::i::deep"},
    {"NamespaceAndMember", "config::color.brightness", "c::c.bright"},
};

class ShortNameTest : public ::testing::TestWithParam<ShortNameCase> {};

TEST_P(ShortNameTest, ShortensReadably) {
    const std::string strShort = ShortenName(GetParam().pszFull);
    EXPECT_EQ(strShort, GetParam().pszShort);
    EXPECT_LE(strShort.size(), CShortNamer::kMaxBytes);
}

INSTANTIATE_TEST_SUITE_P(Names, ShortNameTest, ::testing::ValuesIn(kShortNameCases), CaseName());

// The number takes its room from the letters: temperature and temperatu~2 are both 11 bytes long.
// A reserved name counts as taken, so the first abc is already number 2.
TEST(ShortNamerTest, NumbersNamesAlreadyTaken) {
    CShortNamer namer;
    namer.Reserve("abc");
    EXPECT_EQ(namer.Name("abc"), "abc~2");
    EXPECT_EQ(namer.Name("temperatureSensorA"), "temperature");
    EXPECT_EQ(namer.Name("temperatureSensorB"), "temperatu~2");
    EXPECT_EQ(namer.Name("temperatureSensorC"), "temperatu~3");
}

TEST(ShortNamerTest, NumberGoesBeforeTheArrayIndex) {
    CShortNamer namer;
    EXPECT_EQ(namer.Name("e.sbus_channel[3]"), "e.sbus_c[3]");
    EXPECT_EQ(namer.Name("e.sbus_center[3]"), "e.sbus~2[3]");
    EXPECT_EQ(namer.Name("e.sbus_cutoff[3]"), "e.sbus~3[3]");
}

} // namespace
