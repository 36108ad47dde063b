/*
 * Checks the Windows-1252 conversion in both directions.
 */
#include "rows/Windows1252Text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Windows1252TextTest, CellTextsAreUnicodeAndCharactersWithoutACodeBecomeQuestionMarks) {
    EXPECT_EQ(Windows1252ToQString("\x80\xE4\x9F"), QStringLiteral("€äŸ"));
    // The emoji, two UTF-16 units, gives one question mark, not two.
    EXPECT_EQ(QStringToWindows1252(QStringLiteral("a€你😀")), std::string("a\x80??"));
}

} // namespace
