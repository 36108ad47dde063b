/*
 * Runs a table of codec calls that produce messages and compares the full text in German, in
 * English and in German again. The chosen language is a shared setting that outlasts a test, so a
 * case sets it before it calls, and German is restored at the end for whatever runs next. Small
 * helpers build the descriptors, layout entries and document states that the calls need. A last
 * test checks the words that must not change with the language.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScalingCases.h"
#include "TestSupport.h"
#include "codec/AddressSelection.h"
#include "codec/ByteText.h"
#include "codec/ChangeDescription.h"
#include "codec/ImageMigration.h"
#include "codec/LayoutValueText.h"
#include "codec/Navigation.h"
#include "codec/PhysicalValue.h"
#include "codec/RowColumn.h"
#include "codec/ValueText.h"
#include "codec/VariableTypes.h"
#include "codec/WriterFields.h"
#include "platform/Translation.h"

// The same call in both languages: German word for word as the other tests know it, and
// English whole, values in their places, when English is chosen.

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixed to little-endian and unnamed, since the cases differ only in type and sign.
constexpr VariableDescriptor Type(std::int32_t nType, std::int32_t bSigned) {
    return {.nType = nType, .bLittleEndian = 1, .bSigned = bSigned, .szName = {}};
}

CLayoutEntry Mode() {
    CLayoutEntry entry;
    entry.strName = "mode";
    entry.kind = LayoutKind::Enum;
    entry.nBytes = 2;
    entry.bLittleEndian = true;
    entry.enumerators = {{"MODE_OFF", 0}, {"MODE_ON", 1}};
    return entry;
}

// A plain value without enumerators or limits; Switch() builds its one-byte enumeration on it.
CLayoutEntry Whole(LayoutKind kind, std::uint32_t nBytes) {
    CLayoutEntry entry;
    entry.strName = "v";
    entry.kind = kind;
    entry.nBytes = nBytes;
    entry.bLittleEndian = true;
    return entry;
}

// nOn is the number behind MODE_ON. Two layouts made with 1 and 4 agree on the name but not on the
// number, which is what the renumbering case needs.
CLayoutEntry Switch(std::int64_t nOn) {
    CLayoutEntry entry = Whole(LayoutKind::Enum, 1);
    entry.enumerators = {{"MODE_OFF", 0}, {"MODE_ON", nOn}};
    return entry;
}

// The note on the one variable carried from an old layout to a new one.
std::string MigrationNote(const CLayoutEntry& from, const Bytes& oldBytes, const CLayoutEntry& to) {
    // Both layouts are named locals because MigrateImage() is given their addresses, which have to
    // stay valid during the call.
    const CLayout oldLayout{{from}, {}};
    const CLayout newLayout{{to}, {}};
    const CMigration migration = MigrateImage({&oldLayout, oldBytes, &newLayout, {}, 0, false});
    // Without lines there is no note to take, so the refusal is returned: front() is not called on
    // an empty list, and a failed comparison shows the reason.
    return migration.lines.empty() ? migration.strRefusal : migration.lines.front().strNote;
}

// Turns one unnamed byte from 0xFF to 0 and returns the name of that edit; the table below refers
// to this function directly.
std::string ByteChangeDescription() {
    CDocumentState before;
    before.image.fill(0xFF);
    before.formatTable.assign(kEepromBytes, kBuiltInDescriptor);
    CDocumentState after = before;
    after.image[0x1A] = 0;
    CVariableList variables;
    variables.Derive(after.formatTable, after.layout);
    return DescribeEdit(CDocumentEdit::Between(before, after), variables);
}

struct MessageCase {
    const char* pszName;
    // Called once for each language change. A finished string would stay in the language that was
    // set when the table was built.
    std::function<std::string()> message;
    const char* pszGerman;
    const char* pszEnglish;
};

// Expected texts are complete, so a wrong number, unit or quotation mark fails as surely as a
// wrong word. A line feed in quoted input appears as \x0A, which keeps the message on one line.
const MessageCase kMessageCases[] = {
    {"IntegerOutOfRange", [] { return ReadValueText(Type(kType8, 0), kColDez, "300").strReason; },
     "Wert 300 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255, im Zweierkomplement auch -128 "
     "bis -1)",
     "Value 300 does not fit in 8-bit unsigned (0 to 255, in two’s complement also -128 to -1)"},
    {"QuotedTypingNoHex", [] { return ReadValueText(Type(kType16, 1), kColHex, "x\ny").strReason; },
     "„x\\x0Ay“ ist keine Hexadezimalzahl", "“x\\x0Ay” is not a hexadecimal number"},
    {"FractionForAnInteger",
     [] { return ReadValueText(Type(kType16, 1), kColDez, "1.5").strReason; },
     "„1.5“ ist keine ganze Zahl; eine Variable mit 16 Bit mit Vorzeichen nimmt nur ganze Zahlen",
     "“1.5” is not a whole number; a variable of type 16-bit signed takes whole numbers only"},
    {"StepPastTheHighest",
     [] {
         // 255 is the highest unsigned 8-bit value, so a step up must be refused and not wrap
         // around to 0.
         Bytes bytes{0xFF};
         return StepValue(Type(kType8, 0), bytes, +1).strReason;
     },
     "255 + 1 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255)",
     "255 + 1 does not fit in 8-bit unsigned (0 to 255)"},
    {"VariableType", [] { return VariableTypeText(Type(kType32, 0)); },
     "32 Bit ohne Vorzeichen, Little Endian", "32-bit unsigned, Little Endian"},
    {"EnumerationRefusal",
     [] {
         return ReadLayoutValueText(Mode(), Bytes{0, 0}, "MODE_X").strReason;
     },
     "„MODE_X“ ist weder ein Name der Aufzählung (MODE_OFF, MODE_ON) noch eine ganze Zahl",
     "“MODE_X” is neither a name of the enumeration (MODE_OFF, MODE_ON) nor a whole number"},
    {"EnumerationType",
     [] {
         const CLayoutEntry entry = Mode();
         // LayoutTypeText() takes a list of pointers to entries, so the entry is a local that
         // lives until the text is built.
         const CLayoutEntry* entries[] = {&entry};
         return LayoutTypeText(entries);
     },
     "Aufzählung, 16 Bit, Little Endian", "enumeration, 16 bits, Little Endian"},
    {"AboveTheMaximum",
     [] {
         // The raw number counts tenths of a degree: 201 means 20.1 °C, just one step above the
         // maximum of 20 °C.
         return ReadLayoutRawText(TenthsOfADegree(), Bytes{0, 0}, "201").strReason;
     },
     "20.1 °C liegt über dem Höchstwert 20 °C", "20.1 °C is above the maximum 20 °C"},
    {"RoundedOnTheWay",
     [] {
         // 12.55 falls between the steps 12.5 and 12.6, so the note has to say which value is
         // stored.
         return ReadLayoutValueText(TenthsOfADegree(), Bytes{0, 0}, "12.55").strNote;
     },
     "gespeichert als 12.6 °C", "stored as 12.6 °C"},
    {"Limits", [] { return PhysicalLimitsText(TenthsOfADegree().physical); }, "-10 bis 20 °C",
     "-10 to 20 °C"},
    {"AddressOutsideTheImage",
     [] { return ReadAddressText("1000", AddressBase::Hexadecimal).strReason; },
     "Die Adresse liegt außerhalb des Abbilds (0000 bis 0FFF).",
     "The address lies outside the image (0000 to 0FFF)."},
    {"Selection",
     [] {
         CAddressSelection selection(0x19);
         selection.ExtendTo(0x1C);
         return selection.Text();
     },
     "Auswahl: 0019\u2013001C (4 Bytes)", "Selection: 0019\u2013001C (4 bytes)"},
    {"WriterField", [] { return WriterFieldRefusal(WriterField::SizeDecimal, "abc").value(); },
     "„abc“ ist keine Dezimalzahl", "“abc” is not a decimal number"},
    {"HexBytes", [] { return ReadHexBytes("12 3").strReason; },
     "Der Text ist kein Hex: jedes Byte braucht zwei Hex-Ziffern.",
     "The text is not hex: every byte needs two hex digits."},
    {"UndoText", ByteChangeDescription, "Wert bei 001A", "Value at 001A"},
    {"MigrationRenumbered", [] { return MigrationNote(Switch(1), Bytes{1}, Switch(4)); },
     "MODE_ON: Wert 1 → 4", "MODE_ON: value 1 → 4"},
    {"MigrationNegativeIntoUnsigned",
     [] {
         // FF FF is -1 as a signed 16-bit value. The same bytes would fit the unsigned field as
         // 65535, so the note shows that the value is judged and not its bytes.
         return MigrationNote(Whole(LayoutKind::Int, 2), Bytes{0xFF, 0xFF},
                              Whole(LayoutKind::Uint, 2));
     },
     "Wert -1 passt nicht in 16 Bit ohne Vorzeichen", "value -1 does not fit in 16 unsigned bits"},
    {"MigrationFate", [] { return std::string(MigrationFateText(MigrationFate::Dropped)); },
     "entfallen", "dropped"},
};

class CodecInEnglishTest : public testing::TestWithParam<MessageCase> {
protected:
    // Also runs after a failed check, so a case cannot leave English set for tests that compare
    // German texts.
    void TearDown() override { SetMessageLanguage(MessageLanguage::German); }
};

TEST_P(CodecInEnglishTest, SaysInEachLanguageWhatTheGermanSays) {
    SetMessageLanguage(MessageLanguage::German);
    EXPECT_EQ(GetParam().message(), GetParam().pszGerman);
    SetMessageLanguage(MessageLanguage::English);
    EXPECT_EQ(GetParam().message(), GetParam().pszEnglish);
    // Going back shows that the switch works in both directions and that nothing of the English
    // text is kept.
    SetMessageLanguage(MessageLanguage::German);
    EXPECT_EQ(GetParam().message(), GetParam().pszGerman);
}

INSTANTIATE_TEST_SUITE_P(Messages, CodecInEnglishTest, testing::ValuesIn(kMessageCases),
                         CaseName());

// What machines read stays one word in every language; the row headers are the columns'
// names, the same in both, as the program's rows and help name them.
TEST(CodecInEnglishTest, MachineKeysAndHeadersStayAsTheyAre) {
    SetMessageLanguage(MessageLanguage::English);
    EXPECT_STREQ(MigrationFateKey(MigrationFate::Dropped), "dropped");
    EXPECT_STREQ(MigrationFateKey(MigrationFate::Carried), "carried");
    // Passed through Tr() while English is chosen, the header must come out as it went in.
    EXPECT_EQ(Tr(std::string(RowColumnHeader(kColDez))), "dez");
    EXPECT_EQ(Tr(std::string(RowColumnHeader(kColHex))), "hex");
    EXPECT_EQ(RowColumnHeader(kColDez), "dez");
    // TEST() does not use the fixture class above, so no TearDown() resets the language here. The
    // checks before are EXPECT and not ASSERT, so a failure does not skip this line.
    SetMessageLanguage(MessageLanguage::German);
}

} // namespace
