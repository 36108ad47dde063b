#include "codec/WriterFields.h"

#include <gtest/gtest.h>

#include "document/CQuarnelstoneDoc.h"
#include "tests/CaseByName.h"

namespace {

// The size comes first, the start second. Rows rely on the default size being 256: typing "256"
// must count as unchanged.
constexpr WriterSettings kNewDocument{CQuarnelstoneDoc::kDefaultImageSize, 0};

struct WriterFieldCase {
    const char* pszName;
    WriterSettings before;
    // The field decides what the same text means: "0" is ignored in both decimal fields but
    // accepted in both hex ones. Sizes are clamped as unsigned numbers, so "-5" reads as
    // 0xFFFFFFFB and ends at kEepromBytes; starts are not clamped, so "-16" stays 0xFFFFFFF0.
    WriterField field;
    const char* pszText;
    // nullopt means the text was ignored. A clamped size is still an answer when it equals the old
    // one, so this is not the same as "nothing changed".
    std::optional<WriterSettings> expected;
};

// clang-format off
const WriterFieldCase kWriterFieldCases[] = {
    {"DecimalSizeSetsIt", kNewDocument, WriterField::SizeDecimal, "300",
     WriterSettings{300, 0}},
    {"DecimalSizeAboveTheImageIsClamped", kNewDocument, WriterField::SizeDecimal, "5000",
     WriterSettings{kEepromBytes, 0}},
    {"NegativeDecimalSizeIsClampedAsUnsigned", kNewDocument, WriterField::SizeDecimal, "-5",
     WriterSettings{kEepromBytes, 0}},
    {"TooLargeSizeAnswersEvenWhenTheClampKeepsIt", {kEepromBytes, 0}, WriterField::SizeDecimal,
     "5000", WriterSettings{kEepromBytes, 0}},
    {"DecimalSizeZeroIsIgnored", kNewDocument, WriterField::SizeDecimal, "0", std::nullopt},
    {"DecimalSizeNotANumberIsIgnored", kNewDocument, WriterField::SizeDecimal, "abc", std::nullopt},
    {"DecimalSizeUnchangedIsIgnored", kNewDocument, WriterField::SizeDecimal, "256", std::nullopt},
    {"HexSizeZeroEmptiesTheImage", kNewDocument, WriterField::SizeHex, "0",
     WriterSettings{0, 0}},
    {"HexSizeAboveTheImageIsClamped", kNewDocument, WriterField::SizeHex, "2000",
     WriterSettings{kEepromBytes, 0}},
    {"HexSizeKeepsOnlyItsDigits", kNewDocument, WriterField::SizeHex, "x2y0z0",
     WriterSettings{0x200, 0}},
    {"EmptyHexSizeIsIgnored", kNewDocument, WriterField::SizeHex, "", std::nullopt},
    {"DecimalStartIsNotClamped", kNewDocument, WriterField::StartDecimal, "5000",
     WriterSettings{256, 5000}},
    {"NegativeDecimalStartIsItsUnsignedBits", kNewDocument, WriterField::StartDecimal, "-16",
     WriterSettings{256, 0xFFFFFFF0}},
    {"DecimalStartZeroIsIgnored", {256, 0x20}, WriterField::StartDecimal, "0", std::nullopt},
    {"EmptyDecimalStartIsIgnored", {256, 0x20}, WriterField::StartDecimal, "", std::nullopt},
    {"HexStartTakesAnyValue", kNewDocument, WriterField::StartHex, "FFFFFFF0",
     WriterSettings{256, 0xFFFFFFF0}},
    {"HexStartZeroSetsIt", {256, 0x20}, WriterField::StartHex, "0",
     WriterSettings{256, 0}},
    {"EmptyHexStartIsIgnored", {256, 0x20}, WriterField::StartHex, "", std::nullopt},
};
// clang-format on

class WriterFieldsTest : public ::testing::TestWithParam<WriterFieldCase> {};

TEST_P(WriterFieldsTest, TypedTextGivesTheNewSettingsAndTheFieldsHint) {
    const WriterFieldCase& c = GetParam();
    EXPECT_EQ(ApplyWriterField(c.field, c.pszText, c.before), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterFieldsTest, ::testing::ValuesIn(kWriterFieldCases),
                         [](const ::testing::TestParamInfo<WriterFieldCase>& caseInfo) {
                             return std::string(caseInfo.param.pszName);
                         });

} // namespace
