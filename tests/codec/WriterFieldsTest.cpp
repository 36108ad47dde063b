#include "codec/WriterFields.h"

#include <gtest/gtest.h>

#include "document/CQuarnelstoneDoc.h"

namespace {

constexpr WriterSettings kNewDocument{CQuarnelstoneDoc::kDefaultImageSize, 0};

struct WriterFieldCase {
    const char* pszName;
    WriterSettings before;
    WriterField field;
    const char* pszText;
    std::optional<WriterFieldChange> expected;
};

constexpr long kSizeDec = CQuarnelstoneDoc::kHintSizeDecimal;
constexpr long kSizeHex = CQuarnelstoneDoc::kHintSizeHex;
constexpr long kStartDec = CQuarnelstoneDoc::kHintStartDecimal;
constexpr long kStartHex = CQuarnelstoneDoc::kHintStartHex;

// clang-format off
const WriterFieldCase kWriterFieldCases[] = {
    {"DecimalSizeSetsIt", kNewDocument, WriterField::SizeDecimal, "300",
     WriterFieldChange{{300, 0}, kSizeDec}},
    {"DecimalSizeAboveTheImageIsClamped", kNewDocument, WriterField::SizeDecimal, "5000",
     WriterFieldChange{{kEepromBytes, 0}, kSizeDec}},
    {"NegativeDecimalSizeIsClampedAsUnsigned", kNewDocument, WriterField::SizeDecimal, "-5",
     WriterFieldChange{{kEepromBytes, 0}, kSizeDec}},
    {"TooLargeSizeAnswersEvenWhenTheClampKeepsIt", {kEepromBytes, 0}, WriterField::SizeDecimal,
     "5000", WriterFieldChange{{kEepromBytes, 0}, kSizeDec}},
    {"DecimalSizeZeroIsIgnored", kNewDocument, WriterField::SizeDecimal, "0", std::nullopt},
    {"DecimalSizeNotANumberIsIgnored", kNewDocument, WriterField::SizeDecimal, "abc", std::nullopt},
    {"DecimalSizeUnchangedIsIgnored", kNewDocument, WriterField::SizeDecimal, "256", std::nullopt},
    {"HexSizeZeroEmptiesTheImage", kNewDocument, WriterField::SizeHex, "0",
     WriterFieldChange{{0, 0}, kSizeHex}},
    {"HexSizeAboveTheImageIsClamped", kNewDocument, WriterField::SizeHex, "2000",
     WriterFieldChange{{kEepromBytes, 0}, kSizeHex}},
    {"HexSizeKeepsOnlyItsDigits", kNewDocument, WriterField::SizeHex, "x2y0z0",
     WriterFieldChange{{0x200, 0}, kSizeHex}},
    {"EmptyHexSizeIsIgnored", kNewDocument, WriterField::SizeHex, "", std::nullopt},
    {"DecimalStartIsNotClamped", kNewDocument, WriterField::StartDecimal, "5000",
     WriterFieldChange{{256, 5000}, kStartDec}},
    {"NegativeDecimalStartIsItsUnsignedBits", kNewDocument, WriterField::StartDecimal, "-16",
     WriterFieldChange{{256, 0xFFFFFFF0}, kStartDec}},
    {"DecimalStartZeroIsIgnored", {256, 0x20}, WriterField::StartDecimal, "0", std::nullopt},
    {"EmptyDecimalStartIsIgnored", {256, 0x20}, WriterField::StartDecimal, "", std::nullopt},
    {"HexStartTakesAnyValue", kNewDocument, WriterField::StartHex, "FFFFFFF0",
     WriterFieldChange{{256, 0xFFFFFFF0}, kStartHex}},
    {"HexStartZeroSetsIt", {256, 0x20}, WriterField::StartHex, "0",
     WriterFieldChange{{256, 0}, kStartHex}},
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
