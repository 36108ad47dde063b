#include "cli/CliLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include "cli/CliNumbers.h"
#include "cli/CliTable.h"
#include "cli/CliText.h"
#include "codec/LayoutValueText.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

constexpr auto kVarsColumns = std::to_array<CTableColumn>({
    {TrNoop("Name"), "name", false},
    {TrNoop("Add"), "address", false},
    {TrNoop("Art"), "kind", false},
    {TrNoop("Wert"), "value", false},
    {TrNoop("Roh"), "raw", true},
});
// In JSON, for a number with a unit, scale or limits, the physical value as a number
// beside the unit and the limits; the text's value column shows them as the program
// does.
constexpr auto kVarsJsonColumns = std::to_array<CTableColumn>({
    {TrNoop("Name"), "name", false},
    {TrNoop("Add"), "address", false},
    {TrNoop("Art"), "kind", false},
    {TrNoop("Wert"), "value", false},
    {TrNoop("Roh"), "raw", true},
    {TrNoop("Einheit"), "unit", false},
    {TrNoop("Physikalisch"), "physical", true},
    {TrNoop("Min"), "min", true},
    {TrNoop("Max"), "max", true},
});

constexpr auto kLayoutDiffColumns = std::to_array<CTableColumn>({
    {TrNoop("Add"), "", false},
    {TrNoop("Name"), "", false},
    {TrNoop("Wert A"), "", false},
    {TrNoop("Wert B"), "", false},
    {TrNoop("Bytes A"), "", false},
    {TrNoop("Bytes B"), "", false},
});

constexpr auto kFormatDiffColumns = std::to_array<CTableColumn>({
    {TrNoop("Add"), "", false},
    {TrNoop("Name"), "", false},
    {TrNoop("dez A"), "", false},
    {TrNoop("dez B"), "", false},
    {TrNoop("Bytes A"), "", false},
    {TrNoop("Bytes B"), "", false},
});

ConstVariableBytes From(const CEepromImage& image, std::uint32_t nAddress) {
    // Clamping keeps subspan within its precondition: address 5000 in an image of 4096 bytes gives
    // an empty span. The span runs to the end of the image, not to the end of the variable.
    return ConstVariableBytes(image).subspan(std::min<std::size_t>(nAddress, image.size()));
}

std::string AddressText(std::uint32_t nAddress) {
    return HexNumberText(nAddress, 4);
}

bool HasHexPrefix(std::string_view text) {
    // A bare "0x" doesn't count as a prefix and goes to the codec as typed, as does "-0x10".
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// "0x" and hexadecimal digits for a whole number, as the format's variables take them:
// turned into the decimal the codec's rule judges, so that the range and its message
// are the same. Nothing when the digits are no hexadecimal number of 64 bits.
std::optional<std::string> HexAsDecimal(std::string_view text) {
    // Relies on the caller having checked HasHexPrefix first.
    text.remove_prefix(2);
    // Sixteen digits fill 64 bits exactly, so the sum below can't overflow. Leading zeros count as
    // digits too.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    std::uint64_t nValue = 0;
    for (const char c : text) {
        const int nDigit = HexDigitValue(c);
        if (nDigit < 0)
            return std::nullopt;
        // For "1F" the value goes from 1 to 1 * 16 + 15 = 31, returned as "31".
        nValue = nValue * 16 + static_cast<unsigned>(nDigit);
    }
    return std::to_string(nValue);
}

std::string NumberText(double value) {
    char szText[32];
    const auto result = std::to_chars(szText, szText + sizeof szText, value);
    return std::string(szText, result.ptr);
}

} // namespace

CVarsCells VarsCells(const CVariable& variable, const CEepromImage& image) {
    const CLayoutEntry& entry = variable.entry;
    const ConstVariableBytes bytes = From(image, entry.nAddress);
    const CLayoutRaw raw = LayoutRawValue(entry, bytes);
    return {{EscapedText(entry.strName), AddressText(entry.nAddress),
             std::string(LayoutKindName(entry.kind)), EscapedText(LayoutValueText(entry, bytes)),
             raw.strText},
            raw.bNumber};
}

std::string VarsText(const CVariableList& variables, const CEepromImage& image, bool bJson,
                     const CVarsRange& range) {
    CTableWriter writer(bJson ? std::span<const CTableColumn>(kVarsJsonColumns)
                              : std::span<const CTableColumn>(kVarsColumns),
                        bJson);
    for (const CVariable& variable : variables.All()) {
        if (!variable.HasName() || !range.Touches(variable))
            continue;
        const CLayoutEntry& entry = variable.entry;
        const CLayoutPhysical& physical = entry.physical;
        const ConstVariableBytes bytes = From(image, entry.nAddress);
        const CLayoutRaw raw = LayoutRawValue(entry, bytes);
        const bool bNumber = entry.IsNumber();
        const std::array<std::string, kVarsJsonColumns.size()> cells = {
            EscapedText(entry.strName),
            AddressText(entry.nAddress),
            std::string(LayoutKindName(entry.kind)),
            EscapedText(LayoutValueText(entry, bytes)),
            raw.strText,
            EscapedText(bNumber ? physical.strUnit : std::string()),
            LayoutPhysicalText(entry, bytes).value_or(std::string()),
            bNumber && physical.min ? NumberText(*physical.min) : std::string(),
            bNumber && physical.max ? NumberText(*physical.max) : std::string(),
        };
        const std::array<bool, kVarsJsonColumns.size()> numbers = {
            false, false, false, false, raw.bNumber, false, true, true, true};
        // Only a number with a unit, scale or limits has more to say than its value.
        const bool bPhysical = bNumber && (physical.IsScaled() || physical.HasLimits());
        const std::size_t nColumns =
            bJson && bPhysical ? kVarsJsonColumns.size() : kVarsColumns.size();
        writer.AddRow(std::span(cells).first(nColumns), std::span(numbers).first(nColumns));
    }
    return writer.Finish();
}

std::string DiffText(const CImageComparison& comparison, bool bLayoutHeader, bool bJson) {
    const CEepromImage& a = comparison.A();
    const CEepromImage& b = comparison.B();
    if (!bJson) {
        CTableWriter writer(bLayoutHeader ? std::span<const CTableColumn>(kLayoutDiffColumns)
                                          : std::span<const CTableColumn>(kFormatDiffColumns),
                            false, false);
        for (const CComparisonLine& line : comparison.VariableLines()) {
            if (!line.bDiffers)
                continue;
            const std::array<std::string, kLayoutDiffColumns.size()> cells = {
                AddressText(line.nAddress).substr(2),
                line.pVariable->FullName(),
                line.strA,
                line.strB,
                ComparisonBytesText(a, line),
                ComparisonBytesText(b, line),
            };
            writer.AddRow(cells);
        }
        return writer.Finish();
    }
    // The objects differ in their keys, so they are written here, not by the table.
    std::string text;
    for (const CComparisonLine& line : comparison.Differences()) {
        text += text.empty() ? "[\n  {" : ",\n  {";
        if (line.IsUnnamedRange()) {
            text += "\"address\": " + JsonString(AddressText(line.nAddress)) +
                    ", \"count\": " + std::to_string(line.nBytes) + ", \"kind\": \"bytes\"";
        } else {
            text += "\"name\": " + JsonString(line.pVariable->FullName()) +
                    ", \"address\": " + JsonString(AddressText(line.nAddress)) +
                    ", \"kind\": " + JsonString(LayoutKindName(line.pVariable->entry.kind)) +
                    ", \"a\": " + JsonString(line.strA) + ", \"b\": " + JsonString(line.strB);
        }
        text += ", \"bytesA\": " + JsonString(ComparisonBytesText(a, line)) +
                ", \"bytesB\": " + JsonString(ComparisonBytesText(b, line));
        if (const std::string strUnit = ComparisonUnit(line); !strUnit.empty())
            text += ", \"unit\": " + JsonString(strUnit);
        text += '}';
    }
    text += text.empty() ? "[]\n" : "\n]\n";
    return text;
}

CCliResult<const CVariable*> FindValueSource(const CVariableList& variables,
                                             const std::string& strName) {
    if (HasHexPrefix(strName)) {
        const CCliResult<std::int64_t> address =
            ParseCliNumberInRange(strName, Tr("Adresse"), 0, kEepromBytes - 1);
        if (!address)
            return address.Error();
        const std::span<const CVariable> there = variables.At(static_cast<std::uint32_t>(*address));
        if (there.size() != 1 || there.front().entry.kind == LayoutKind::BitField)
            return UsageError(Filled(Tr("An {0} beginnt keine einzelne Variable; ein Bitfeld "
                                        "wird mit Namen genannt"),
                                     {AddressText(static_cast<std::uint32_t>(*address))}));
        return &there.front();
    }
    if (const CVariable* pVariable = variables.FindByName(strName))
        return pVariable;
    const std::optional<std::string> stored = NameToWindows1252(strName);
    const CVariable* pFound = nullptr;
    for (const CVariable& variable : variables.All()) {
        if (!stored || variable.strStoredName != *stored)
            continue;
        if (pFound)
            return UsageError(
                Filled(Tr("Der Name {0} steht an mehreren Adressen ({1}); bitte die Adresse "
                          "angeben"),
                       {Quoted(strName),
                        AddressText(pFound->Address()) + ", " + AddressText(variable.Address())}));
        pFound = &variable;
    }
    if (!pFound)
        return UsageError(Filled(Tr("Die Variable {0} steht weder im Layout noch in der "
                                    "Format-Tabelle"),
                                 {Quoted(strName)}));
    return pFound;
}

const CVariable* FindLayoutTarget(const CVariableList& variables, const CAssignment& assignment) {
    const auto onlyOneAt = [&](std::uint32_t nAddress) -> const CVariable* {
        const std::span<const CVariable> there = variables.At(nAddress);
        if (there.size() == 1 && there.front().entry.kind != LayoutKind::BitField)
            return &there.front();
        return nullptr;
    };
    const CVariable* pTarget = nullptr;
    if (!assignment.address) {
        pTarget = variables.FindByName(assignment.strTarget);
        // The format's name of a layout variable reaches it too, so that a scaled
        // value is typed as the row shows it, whichever name the script uses.
        if (!pTarget)
            for (const CVariable& variable : variables.All())
                if (variable.bFromLayout && !assignment.strName.empty() &&
                    variable.strStoredName == assignment.strName) {
                    pTarget = onlyOneAt(variable.Address());
                    break;
                }
    } else {
        pTarget = onlyOneAt(static_cast<std::uint32_t>(*assignment.address));
    }
    return pTarget && pTarget->bFromLayout ? pTarget : nullptr;
}

CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image, bool bRaw) {
    const std::string strVariable =
        Filled(Tr("Die Variable {0} an {1}"), {Quoted(entry.strName), AddressText(entry.nAddress)});
    std::string strValue = assignment.strValue;
    const bool bWhole = entry.kind != LayoutKind::Text && entry.kind != LayoutKind::Float &&
                        entry.kind != LayoutKind::Double;
    // A hexadecimal number is the stored bits, of a scaled variable too.
    if (bWhole && HasHexPrefix(strValue)) {
        bRaw = true;
        const std::optional<std::string> decimal = HexAsDecimal(strValue);
        if (!decimal)
            return UsageError(Filled(Tr("{0}: {1} ist keine Hexadezimalzahl von höchstens 64 Bit"),
                                     {strVariable, Quoted(strValue)}));
        strValue = *decimal;
    }
    // Texts go into the image in Windows-1252, as the cells store them.
    const std::optional<std::string> typed = NameToWindows1252(strValue);
    if (!typed)
        return UsageError(Filled(Tr("{0}: der Wert {1} enthält Zeichen, die es in Windows-1252 "
                                    "nicht gibt"),
                                 {strVariable, Quoted(strValue)}));
    const CLayoutVerdict verdict =
        bRaw ? ReadLayoutRawText(entry, From(image, entry.nAddress), *typed)
             : ReadLayoutValueText(entry, From(image, entry.nAddress), *typed);
    if (!verdict.Accepted())
        return UsageError(strVariable + ": " + verdict.strReason);
    CCellEdit edit;
    edit.nAddress = static_cast<int>(entry.nAddress);
    edit.nBytes = static_cast<int>(entry.nBytes);
    edit.nColumn = kColDez;
    edit.layoutBytes = verdict.bytes;
    if (!verdict.strNote.empty())
        edit.strNote = entry.strName + ": " + verdict.strNote;
    return edit;
}
