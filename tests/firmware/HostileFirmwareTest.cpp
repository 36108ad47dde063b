/*
 * Reads ELF files whose debug information is built to overload or mislead the reader, and checks
 * that each gives the expected message. Where the read ends in an error, that error must contain
 * the text; otherwise the layout goes on into MakeFirmwareFormat, one of the notes must start with
 * the text, and the rows must lie within the EEPROM.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <variant>

#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "tests/core/TestSupport.h"

namespace {

// Each shape ends with a message, never a crash or a hang: a limit reached is an error
// that names the limit; what can be read around the damage is read, with a note.
struct HostileCase {
    const char* pszName;
    const char* pszFile;
    // true: ReadFirmwareLayout itself returns CFirmwareError. false: it returns a layout, and the
    // oddity shows up as a note.
    bool bError;
    const char* pszSays; // in the error, or at the start of a note
};

const HostileCase kHostileCases[] = {
    {"ScopesNestedDeeperThanTheLimit", "nested_scopes.elf", true,
     "Gültigkeitsbereiche tiefer als 16 Ebenen"},
    {"StructuresFanningOut", "fan_out.elf", true, "mehr als 65536 Variablen, Werte und Hinweise"},
    {"EmptyStructuresFanningOut", "fan_out_empty.elf", false,
     "wide: hat keinen Wert, der sich beschreiben lässt"},
    {"PathsFanningOutEachGivingSomething", "fan_out_past_window.elf", true,
     "mehr als 4194304 Einträge in Typen"},
    {"ZeroLengthDimensionBesideAHugeOne", "zero_dimension.elf", false,
     "z: Feld ohne Elemente (flexibel oder Länge 0); belegt kein Byte"},
    {"ManyArraysPastTheEeprom", "many_arrays.elf", false,
     "v: 8187904 Bytes liegen hinter den 4096 Bytes"},
    {"ManyVariablesAtOneAddress", "overlapping_arrays.elf", true,
     "mehr als 65536 Variablen, Werte und Hinweise"},
    {"BoundsAtTheEndsOfTheirRange", "overflowing_values.elf", false,
     "bounds: Feld ohne bekannte Länge"},
    {"ProductOfCountsOverflows", "overflowing_values.elf", false, "product: Feld unplausibel groß"},
    {"MemberOffsetBeyondBelief", "overflowing_values.elf", false,
     "s.far: Lage in der Struktur nicht lesbar"},
    {"BitOffsetBeyondBelief", "overflowing_values.elf", false,
     "s.bits: Adresse oder Größe in den Debug-Informationen ist unplausibel"},
    {"StructureContainingItself", "self_reference.elf", true, "Typen tiefer als 32 Ebenen"},
    {"CompressedDebugClaimingGibibytes", "inflating.elf", true, "größer als 256 MiB"},
};

class HostileFirmwareTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFirmwareTest, EndsWithAMessage) {
    const HostileCase& c = GetParam();
    const CFirmwareReadResult read = ReadFirmwareLayout(
        std::string(QUARNELSTONE_TEST_FIRMWARE_DIR) + "/hostile/" + c.pszFile, ".eeprom");
    if (c.bError) {
        // Fatal, because std::get throws on a variant that holds the other type.
        ASSERT_TRUE(std::holds_alternative<CFirmwareError>(read));
        EXPECT_NE(std::get<CFirmwareError>(read).strMessage.find(c.pszSays), std::string::npos)
            << std::get<CFirmwareError>(read).strMessage;
        return;
    }
    // The streamed text is evaluated only when the assertion fails, and then the variant does hold
    // the error.
    ASSERT_TRUE(std::holds_alternative<CFirmwareLayout>(read))
        << std::get<CFirmwareError>(read).strMessage;
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    // Built over an empty table, so the notes and rows come from this firmware alone.
    const CFirmwareFormat format =
        MakeFirmwareFormat(layout, CFormatTable(kEepromBytes, kBuiltInDescriptor));
    EXPECT_TRUE(std::any_of(format.notes.begin(), format.notes.end(), [&](const std::string& s) {
        return s.starts_with(c.pszSays);
    })) << ::testing::PrintToString(format.notes);
    // Arrays may claim far more bytes than the EEPROM has; only elements inside it may become
    // rows, since their addresses index the table.
    for (const CFirmwareFormatRow& row : format.rows)
        EXPECT_LT(row.nAddress, kEepromBytes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HostileFirmwareTest, ::testing::ValuesIn(kHostileCases),
                         CaseName());

} // namespace
