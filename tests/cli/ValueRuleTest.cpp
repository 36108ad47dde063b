/*
 * Sends each case down two routes, the functions behind a table cell and the command-line tool,
 * and expects the same outcome from both. The cases name a variable from a small fixed set, whose
 * descriptors SetUp writes into a format file for the tool while the cell route uses them
 * directly. Accepted cases are compared as whole images against one built from the expected bits.
 * Refused cases must give the same reason on both routes and leave nothing stored.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

#include "CliTestSupport.h"
#include "codec/CellEdit.h"
#include "codec/RowColumn.h"
#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "document/FormatFile.h"
#include "document/HexReader.h"

// The cells and the batch tool's set take exactly the same texts and store the same
// bytes: every case goes through the rule as a cell calls it and through the real tool.

namespace {

// nAddress is used twice, as the index of the descriptor in the format table and as the offset of
// the value in the image, so both routes look at the same bytes. A new variable must not overlap
// the others and must stay inside the page.
struct CVariable {
    const char* pszName;
    int nAddress;
    VariableDescriptor descriptor;
};

// One variable of each type and signedness, all inside the 32 bytes of kPageHex.
const auto kVariables = std::to_array<CVariable>({
    {"u8", 0x00, {.nType = 0, .bLittleEndian = 1, .bSigned = 0, .szName = "u8"}},
    {"s8", 0x01, {.nType = 0, .bLittleEndian = 1, .bSigned = 1, .szName = "s8"}},
    {"u16", 0x02, {.nType = 1, .bLittleEndian = 1, .bSigned = 0, .szName = "u16"}},
    {"s16", 0x04, {.nType = 1, .bLittleEndian = 0, .bSigned = 1, .szName = "s16"}},
    {"u32", 0x08, {.nType = 2, .bLittleEndian = 0, .bSigned = 0, .szName = "u32"}},
    {"s32", 0x0C, {.nType = 2, .bLittleEndian = 1, .bSigned = 1, .szName = "s32"}},
    {"fl", 0x10, {.nType = 3, .bLittleEndian = 0, .bSigned = 0, .szName = "fl"}},
    {"db", 0x18, {.nType = 4, .bLittleEndian = 0, .bSigned = 0, .szName = "db"}},
});

// Hand-checked Intel HEX: bytes 0x00 to 0x1F at 0x0000.
constexpr char kPageHex[] = ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
                            ":10001000101112131415161718191A1B1C1D1E1F68\r\n"
                            ":00000001FF";

// Throws for an unknown name, so a misspelt variable in a case fails that test instead of quietly
// checking another variable.
const CVariable& Variable(std::string_view name) {
    for (const CVariable& variable : kVariables)
        if (name == variable.pszName)
            return variable;
    throw std::invalid_argument("no such variable");
}

// The presence of bits decides which outcome is expected: with a value the text must be accepted
// and pszReason is not looked at, without one it must be refused with exactly that reason.
struct ValueCase {
    const char* pszName;
    const char* pszVariable;
    int nColumn;                       // kColDez or kColHex
    std::string text;                  // as the cell holds it (Windows-1252)
    std::string strSet;                // the same value as set takes it (UTF-8, 0x for hex)
    std::optional<std::uint64_t> bits; // stored when accepted
    const char* pszReason;             // the whole reason when refused
};

// Uses one text for both routes, which works only for ASCII, where Windows-1252 and UTF-8 have the
// same bytes.
ValueCase Dez(const char* pszName, const char* pszVariable, std::string text,
              std::optional<std::uint64_t> bits, const char* pszReason = "") {
    return {pszName, pszVariable, kColDez, text, text, bits, pszReason};
}

// The prefix is added for set alone, because the cell's column already says hexadecimal. The odd
// inputs follow from that: an empty cell becomes "0x" for set, and "0x10" becomes "0x0x10", yet
// both routes must name the text without the added prefix.
ValueCase Hex(const char* pszName, const char* pszVariable, std::string text,
              std::optional<std::uint64_t> bits, const char* pszReason = "") {
    return {pszName, pszVariable, kColHex, text, "0x" + text, bits, pszReason};
}

// Integers may be given in either reading of their bits: -128 in an unsigned byte is 256 - 128 =
// 0x80, and 200 in a signed one is the pattern 0xC8, which reads as -56. The limits are therefore
// -128 and 255 for both, and the refused cases lie just outside, at -129 and 256. "fünf" is
// spelled out without the helper because ü is the single byte FC in the cell but two bytes in
// UTF-8.
const ValueCase kValueCases[] = {
    Dez("Unsigned8Highest", "u8", "255", 0xFF),
    Dez("Unsigned8TakesTwosComplement", "u8", "-128", 0x80),
    Dez("Unsigned8LeadingZeros", "u8", "007", 0x07),
    Dez("Signed8Lowest", "s8", "-128", 0x80),
    Dez("Signed8TakesBitPattern", "s8", "200", 0xC8),
    Hex("Hex8LowerCase", "u8", "ff", 0xFF),
    Hex("Hex8LeadingZeros", "u8", "00FF", 0xFF),
    Dez("Unsigned16Highest", "u16", "65535", 0xFFFF),
    Dez("Signed16Lowest", "s16", "-32768", 0x8000),
    Dez("Unsigned32AboveInt32", "u32", "4294967295", 0xFFFFFFFF),
    Dez("Signed32Lowest", "s32", "-2147483648", 0x80000000),
    Hex("Hex32Highest", "u32", "DEADBEEF", 0xDEADBEEF),
    Dez("FloatDecimalComma", "fl", "1,5", 0x3FC00000),
    Dez("FloatExponent", "fl", "-2e-3", 0xBB03126F),
    Dez("FloatLargest", "fl", "3.4028235e38", 0x7F7FFFFF),
    Dez("FloatMinusInfinity", "fl", "-inf", 0xFF800000),
    Hex("FloatBits", "fl", "3F800000", 0x3F800000),
    Dez("DoubleTenth", "db", "0.1", 0x3FB999999999999A),
    Hex("DoubleBits", "db", "3FF0000000000000", 0x3FF0000000000000),

    Dez("Unsigned8TooLarge", "u8", "300", {},
        "Wert 300 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255, im Zweierkomplement auch "
        "-128 bis -1)"),
    Dez("Unsigned8TooSmall", "u8", "-129", {},
        "Wert -129 passt nicht in 8 Bit ohne Vorzeichen (0 bis 255, im Zweierkomplement auch "
        "-128 bis -1)"),
    Dez("Signed8TooLarge", "s8", "256", {},
        "Wert 256 passt nicht in 8 Bit mit Vorzeichen (-128 bis 127, als Bitmuster auch 128 "
        "bis 255)"),
    Dez("Unsigned16TooLarge", "u16", "70000", {},
        "Wert 70000 passt nicht in 16 Bit ohne Vorzeichen (0 bis 65535, im Zweierkomplement "
        "auch -32768 bis -1)"),
    Dez("Signed16TooSmall", "s16", "-32769", {},
        "Wert -32769 passt nicht in 16 Bit mit Vorzeichen (-32768 bis 32767, als Bitmuster "
        "auch 32768 bis 65535)"),
    Dez("Unsigned32TooLarge", "u32", "4294967296", {},
        "Wert 4294967296 passt nicht in 32 Bit ohne Vorzeichen (0 bis 4294967295, im "
        "Zweierkomplement auch -2147483648 bis -1)"),
    Dez("BeyondSixtyFourBits", "s32", "99999999999999999999999", {},
        "Wert 99999999999999999999999 passt nicht in 32 Bit mit Vorzeichen (-2147483648 bis "
        "2147483647, als Bitmuster auch 2147483648 bis 4294967295)"),
    Hex("Hex8TooLarge", "u8", "1FF", {},
        "Wert 1FF passt nicht in 8 Bit ohne Vorzeichen (hexadezimal 0 bis FF)"),
    Dez("Letters", "u8", "x", {}, "„x“ ist keine Zahl"),
    Dez("DigitsThenLetters", "u8", "12abc", {}, "„12abc“ ist keine Zahl"),
    Dez("Fraction", "u8", "1.5", {},
        "„1.5“ ist keine ganze Zahl; eine Variable mit 8 Bit ohne Vorzeichen nimmt "
        "nur ganze Zahlen"),
    Dez("MinusAlone", "s8", "-", {}, "„-“ ist keine Zahl"),
    Dez("PlusSign", "s8", "+5", {}, "„+5“ ist keine Zahl"),
    Dez("LeadingBlank", "s8", " 5", {}, "„ 5“ ist keine Zahl"),
    Dez("Empty", "u8", "", {}, "Kein Wert angegeben"),
    Hex("HexEmpty", "u8", "", {}, "Kein Wert angegeben"),
    Hex("HexMinus", "s8", "-1", {}, "„-1“ ist keine Hexadezimalzahl"),
    Hex("HexTwoPrefixes", "u8", "0x10", {}, "„0x10“ ist keine Hexadezimalzahl"),
    {"Umlaut", "u8", kColDez, "f\xFCnf", "fünf", {}, "„fünf“ ist keine Zahl"},
    {"ControlCharacter", "u8", kColDez, "1\n2", "1\n2", {}, "„1\\x0A2“ ist keine Zahl"},
    Dez("FloatTooLarge", "fl", "3.5e38", {},
        "Wert 3.5e38 passt nicht in float (Betrag bis 3.4028235e+38, kleinster Betrag außer 0: "
        "1e-45)"),
    Dez("FloatTooSmall", "fl", "1e-50", {},
        "Wert 1e-50 passt nicht in float (Betrag bis 3.4028235e+38, kleinster Betrag außer 0: "
        "1e-45)"),
    Dez("FloatPlusSign", "fl", "+1.5", {}, "„+1.5“ ist keine Zahl"),
    Dez("FloatHalfTyped", "fl", "1e", {}, "„1e“ ist keine Zahl"),
    Dez("FloatPointAndComma", "fl", "1.000,5", {}, "„1.000,5“ ist keine Zahl"),
    Hex("FloatBitsTooLong", "fl", "123456789", {},
        "Wert 123456789 passt nicht in float (hexadezimal 0 bis FFFFFFFF)"),
    Dez("DoubleTooLarge", "db", "1e309", {},
        "Wert 1e309 passt nicht in double (Betrag bis 1.7976931348623157e+308, kleinster "
        "Betrag außer 0: 5e-324)"),
};

class ValueRule : public ::testing::TestWithParam<ValueCase> {
protected:
    void SetUp() override {
        // All addresses start with the built-in descriptor, and the loop then replaces those where
        // a test variable begins.
        CFormatTable table(kEepromBytes, kBuiltInDescriptor);
        for (const CVariable& variable : kVariables)
            table[static_cast<std::size_t>(variable.nAddress)] = variable.descriptor;
        ASSERT_TRUE(WriteFormatFile(m_folder.File("rule.HexFormat"), table).bOk);
        WriteBytes(m_folder.File("page.hex"), kPageHex);
    }

    CCliTempFolder m_folder;
};

TEST_P(ValueRule, CellAndSetAcceptAndRefuseAlike) {
    const ValueCase& c = GetParam();
    const CVariable& variable = Variable(c.pszVariable);
    const auto nAddress = static_cast<std::size_t>(variable.nAddress);
    // The common starting point of both routes. It is never changed, so it also serves as the
    // expected image when a text is refused.
    const CEepromImage before = ReadHexText(kPageHex).image;

    // The cell: the rule's verdict, and what the cell's edit stores.
    const CValueVerdict verdict = ReadValueText(variable.descriptor, c.nColumn, c.text);
    // Image and descriptor are copied, since the edit works on them while before and kVariables
    // have to stay as they are for the comparison.
    CEepromImage cellImage = before;
    VariableDescriptor descriptor = variable.descriptor;
    // The edit runs whatever the verdict was, so a refused text also has to prove that it stores
    // nothing. The length passed is what remains of the image from the variable on, which keeps
    // the access inside the buffer.
    ApplyCellEdit(c.nColumn, c.text, descriptor,
                  VariableBytes(&cellImage[nAddress], cellImage.size() - nAddress));

    // The batch tool, on the same bytes.
    const ToolRun run =
        RunTool({"set", m_folder.File("page.hex"), "--format", m_folder.File("rule.HexFormat"),
                 "-o", m_folder.File("out.hex"), std::string(c.pszVariable) + "=" + c.strSet},
                m_folder.File(".stdout"), m_folder.File(".stderr"));

    if (c.bits) {
        ASSERT_TRUE(verdict.Accepted()) << verdict.strReason;
        EXPECT_EQ(verdict.nBits, *c.bits);
        EXPECT_EQ(run.nExitCode, 0) << run.strErr;
        // Built from the input image with only the variable's bytes replaced. Comparing whole
        // images thus also catches a change to a neighbour: "255" in u8 may turn byte 0 into FF,
        // but byte 1 must still be 01.
        CEepromImage expected = before;
        StoreVariableBits(variable.descriptor,
                          VariableBytes(&expected[nAddress], expected.size() - nAddress), *c.bits);
        EXPECT_EQ(cellImage, expected);
        // Reads the file back through the hex reader, so the bytes are compared and not the way
        // the records are written.
        EXPECT_EQ(ReadHexText(ReadBytes(m_folder.File("out.hex"))).image, expected);
    } else {
        EXPECT_FALSE(verdict.Accepted());
        EXPECT_EQ(verdict.strReason, c.pszReason);
        EXPECT_EQ(cellImage, before) << "a refused text stored something";
        EXPECT_EQ(run.nExitCode, 2);
        // The ": " before and the line break after the reason pin both of its ends, so extra words
        // in the tool's message would fail here. What stands before the colon is left open.
        EXPECT_NE(run.strErr.find(std::string(": ") + c.pszReason + "\n"), std::string::npos)
            << run.strErr;
        EXPECT_FALSE(std::filesystem::exists(m_folder.File("out.hex")));
    }
}

// Each row of the table becomes a test of its own, so a further case needs only a row there and,
// for a new kind of variable, an entry in kVariables.
INSTANTIATE_TEST_SUITE_P(Cases, ValueRule, ::testing::ValuesIn(kValueCases), CaseName());

} // namespace
