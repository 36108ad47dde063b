#include "cli/CliLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "cli/CliTable.h"
#include "cli/CliText.h"
#include "codec/LayoutValueText.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Windows1252.h"

namespace {

constexpr auto kVarsColumns = std::to_array<CTableColumn>({
    {"Name", "name", false},
    {"Add", "address", false},
    {"Art", "kind", false},
    {"Wert", "value", false},
    {"Roh", "raw", true},
});

constexpr auto kLayoutDiffColumns = std::to_array<CTableColumn>({
    {"Add", "Add", false},
    {"Name", "Name", false},
    {"Wert A", "valueA", false},
    {"Wert B", "valueB", false},
    {"Bytes A", "bytesA", false},
    {"Bytes B", "bytesB", false},
});

ConstVariableBytes From(const CEepromImage& image, std::uint32_t nAddress) {
    return ConstVariableBytes(image).subspan(std::min<std::size_t>(nAddress, image.size()));
}

std::string AddressText(std::uint32_t nAddress) {
    return HexNumberText(nAddress, 4);
}

std::string BytesText(const CEepromImage& image, const CLayoutEntry& entry) {
    std::string text;
    for (std::uint32_t i = 0; i < entry.nBytes && entry.nAddress + i < image.size(); ++i) {
        char digits[2];
        PutHexByte(digits, image[entry.nAddress + i]);
        if (i != 0)
            text += ' ';
        text.append(digits, sizeof digits);
    }
    return text;
}

bool SameValue(const CLayoutEntry& entry, const CEepromImage& a, const CEepromImage& b) {
    const ConstVariableBytes bytesA = From(a, entry.nAddress);
    const ConstVariableBytes bytesB = From(b, entry.nAddress);
    if (entry.kind == LayoutKind::BitField || entry.kind == LayoutKind::Float ||
        entry.kind == LayoutKind::Double) {
        const CLayoutRaw rawA = LayoutRawValue(entry, bytesA);
        const CLayoutRaw rawB = LayoutRawValue(entry, bytesB);
        if (entry.kind == LayoutKind::BitField)
            return rawA.strText == rawB.strText;
        // The shortest texts of two values are equal exactly when the values are, -0 and
        // +0 aside; NaNs all read "nan".
        return rawA.strText == rawB.strText || (rawA.strText == "-0" && rawB.strText == "0") ||
               (rawA.strText == "0" && rawB.strText == "-0");
    }
    const std::size_t nEnd = std::min<std::size_t>(entry.nAddress + entry.nBytes, a.size());
    return std::equal(a.begin() + entry.nAddress, a.begin() + nEnd, b.begin() + entry.nAddress);
}

bool HasHexPrefix(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// "0x" and hexadecimal digits for a whole number, as the format's variables take them:
// turned into the decimal the codec's rule judges, so that the range and its message
// are the same. Nothing when the digits are no hexadecimal number of 64 bits.
std::optional<std::string> HexAsDecimal(std::string_view text) {
    text.remove_prefix(2);
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    std::uint64_t nValue = 0;
    for (const char c : text) {
        const int nDigit = HexDigitValue(c);
        if (nDigit < 0)
            return std::nullopt;
        nValue = nValue * 16 + static_cast<unsigned>(nDigit);
    }
    return std::to_string(nValue);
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

std::string VarsText(const CVariableList& variables, const CEepromImage& image, bool bJson) {
    CTableWriter writer(kVarsColumns, bJson);
    for (const CVariable& variable : variables.All()) {
        if (!variable.HasName())
            continue;
        const CVarsCells cells = VarsCells(variable, image);
        const std::array<bool, kVarsColumns.size()> numbers = {false, false, false, false,
                                                               cells.bRawNumber};
        writer.AddRow(cells.cells, numbers);
    }
    return writer.Finish();
}

std::vector<const CVariable*> DiffVariables(const CVariableList& variables, const CEepromImage& a,
                                            const CEepromImage& b) {
    std::vector<const CVariable*> differences;
    for (const CVariable& variable : variables.All())
        if (!SameValue(variable.entry, a, b))
            differences.push_back(&variable);
    return differences;
}

std::string LayoutDiffText(const std::vector<const CVariable*>& differences, const CEepromImage& a,
                           const CEepromImage& b, bool bJson) {
    CTableWriter writer(kLayoutDiffColumns, bJson, false);
    for (const CVariable* pVariable : differences) {
        const CLayoutEntry* pEntry = &pVariable->entry;
        const std::array<std::string, kLayoutDiffColumns.size()> cells = {
            AddressText(pEntry->nAddress).substr(2),
            EscapedText(pEntry->strName),
            EscapedText(LayoutValueText(*pEntry, From(a, pEntry->nAddress))),
            EscapedText(LayoutValueText(*pEntry, From(b, pEntry->nAddress))),
            BytesText(a, *pEntry),
            BytesText(b, *pEntry),
        };
        writer.AddRow(cells);
    }
    return writer.Finish();
}

const CVariable* FindLayoutTarget(const CVariableList& variables, const CAssignment& assignment) {
    const CVariable* pTarget = nullptr;
    if (!assignment.address) {
        pTarget = variables.FindByName(assignment.strTarget);
    } else {
        const std::span<const CVariable> there =
            variables.At(static_cast<std::uint32_t>(*assignment.address));
        if (there.size() == 1 && there.front().entry.kind != LayoutKind::BitField)
            pTarget = &there.front();
    }
    return pTarget && pTarget->bFromLayout ? pTarget : nullptr;
}

CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image) {
    const std::string strVariable =
        "Die Variable " + Quoted(entry.strName) + " an " + AddressText(entry.nAddress);
    std::string strValue = assignment.strValue;
    const bool bWhole = entry.kind != LayoutKind::Text && entry.kind != LayoutKind::Float &&
                        entry.kind != LayoutKind::Double;
    if (bWhole && HasHexPrefix(strValue)) {
        const std::optional<std::string> decimal = HexAsDecimal(strValue);
        if (!decimal)
            return UsageError(strVariable + ": " + Quoted(strValue) +
                              " ist keine Hexadezimalzahl von höchstens 64 Bit");
        strValue = *decimal;
    }
    // Texts go into the image in Windows-1252, as the cells store them.
    const std::optional<std::string> typed = NameToWindows1252(strValue);
    if (!typed)
        return UsageError(strVariable + ": der Wert " + Quoted(strValue) +
                          " enthält Zeichen, die es in Windows-1252 nicht gibt");
    const CLayoutVerdict verdict = ReadLayoutValueText(entry, From(image, entry.nAddress), *typed);
    if (!verdict.Accepted())
        return UsageError(strVariable + ": " + verdict.strReason);
    CCellEdit edit;
    edit.nAddress = static_cast<int>(entry.nAddress);
    edit.nBytes = static_cast<int>(entry.nBytes);
    edit.nColumn = kColDez;
    edit.layoutBytes = verdict.bytes;
    return edit;
}
