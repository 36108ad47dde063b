/*
 * Checks the choice of the message language from environment variables, the filling of numbered
 * placeholders, and the lookup of translated texts. The language cases run against a map in place
 * of the real environment, so the result does not depend on the machine or on other tests. The
 * last test does change the language that Tr uses, and leaves it on German.
 */
#include "platform/Translation.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace {

struct CLanguageCase {
    const char* pszName;
    // A missing key means the variable is unset, while an empty string means it is set but empty.
    // The EmptyLcAllIsUnset case needs that difference.
    std::map<std::string, std::string> environment;
    MessageLanguage expected;
};

// Keeps the parameter readable in test output, where GoogleTest would otherwise print the struct
// in its own way.
void PrintTo(const CLanguageCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class LanguageOfEnvironmentTest : public testing::TestWithParam<CLanguageCase> {};

TEST_P(LanguageOfEnvironmentTest, ChoosesAsTheLocaleAsks) {
    const auto& environment = GetParam().environment;
    // Behaves like getenv, with nullptr for an unset variable. The returned pointer refers to a
    // string inside the map, so the map must be held by reference and outlive the call.
    const auto lookup = [&](const char* pszName) -> const char* {
        const auto found = environment.find(pszName);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageOfEnvironment(lookup), GetParam().expected);
}

using enum MessageLanguage;
// Together the cases fix an order. A known value in QUARNELSTONE_LANG wins, even over a C locale.
// Then LC_ALL and LC_MESSAGES come before LANG, with an empty one passed over. A C or POSIX locale
// gives German without regard to LANGUAGE; otherwise the first known entry of LANGUAGE decides, so
// fr:en_GB:de gives English. A list with no known entry leaves the locale's choice, and unknown
// locales end in German.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageOfEnvironmentTest,
    testing::Values(
        CLanguageCase{"NothingSet", {}, German}, CLanguageCase{"CLocale", {{"LANG", "C"}}, German},
        CLanguageCase{"CUtf8Locale", {{"LANG", "C.UTF-8"}}, German},
        CLanguageCase{"PosixWithLanguageList", {{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, German},
        CLanguageCase{"EnglishLang", {{"LANG", "en_US.UTF-8"}}, English},
        CLanguageCase{"PlainEn", {{"LANG", "en"}}, English},
        CLanguageCase{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, German},
        CLanguageCase{"FrenchFallsBackToGerman", {{"LANG", "fr_FR.UTF-8"}}, German},
        CLanguageCase{"EnglishNotEnd", {{"LANG", "eng_XX"}}, German},
        CLanguageCase{
            "LcAllBeforeLang", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, German},
        CLanguageCase{"LcMessagesBeforeLang",
                      {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
                      English},
        CLanguageCase{"EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, English},
        CLanguageCase{"LanguageListFirstKnownWins",
                      {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB:de"}},
                      English},
        CLanguageCase{"LanguageListOfUnknownKeepsLocale",
                      {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:it"}},
                      English},
        CLanguageCase{
            "OwnVariableFirst", {{"QUARNELSTONE_LANG", "de"}, {"LANG", "en_US.UTF-8"}}, German},
        CLanguageCase{"OwnVariableEvenInC", {{"QUARNELSTONE_LANG", "en"}, {"LANG", "C"}}, English},
        CLanguageCase{"OwnVariableUnknownIgnored",
                      {{"QUARNELSTONE_LANG", "klingon"}, {"LANG", "en_US.UTF-8"}},
                      English}),
    [](const testing::TestParamInfo<CLanguageCase>& testCase) { return testCase.param.pszName; });

// The number in a placeholder is an index into the values, so a translation may reorder them or
// use one twice.
TEST(Filled, PutsValuesInTheirPlaces) {
    EXPECT_EQ(Filled("Zeile {0}: {1}", {"7", "kaputt"}), "Zeile 7: kaputt");
    EXPECT_EQ(Filled("{1} vor {0}", {"a", "b"}), "b vor a");
    EXPECT_EQ(Filled("{0}{0}", {"x"}), "xx");
    // Braces that are no placeholder, or a value missing, stay as written.
    EXPECT_EQ(Filled("{{0}} {x} {2} {", {"a"}), "{0}} {x} {2} {");
}

// Covers both forms of Tr, for a C string and for a std::string. A text without a translation
// comes back unchanged, so a missing catalogue entry still shows a usable message.
TEST(Tr, GermanIsTheSourceAndAnUnknownTextStays) {
    SetMessageLanguage(MessageLanguage::English);
    EXPECT_STREQ(Tr("Kein Text, den ein Katalog kennt"), "Kein Text, den ein Katalog kennt");
    SetMessageLanguage(MessageLanguage::German);
    EXPECT_EQ(Tr(std::string("Abc")), "Abc");
}

} // namespace
