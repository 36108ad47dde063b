/*
 * Merges the variables of a format table with those of a layout into one list of layout entries,
 * then prints, compares and assigns their values through one codec. VariablesOf builds the list
 * that VarsText and DiffVariables walk, and LayoutDiffText prints the entries DiffVariables
 * picked. For an assignment, FindLayoutTarget chooses the entry and ResolveLayoutAssignment turns
 * the typed text into an edit. The images are only read here; applying an edit is left to the
 * caller.
 */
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

// VarsText fills its cells by position in this order. The arrays there take their size from this
// table, so a column added here without a cell compiles and prints an empty text.
constexpr auto kVarsColumns = std::to_array<CTableColumn>({
    {"Name", "name", false},
    {"Add", "address", false},
    {"Art", "kind", false},
    {"Wert", "value", false},
    {"Roh", "raw", true},
});

// LayoutDiffText relies on this order, with the A column before the B column in both pairs.
constexpr auto kLayoutDiffColumns = std::to_array<CTableColumn>({
    {"Add", "Add", false},
    {"Name", "Name", false},
    {"Wert A", "valueA", false},
    {"Wert B", "valueB", false},
    {"Bytes A", "bytesA", false},
    {"Bytes B", "bytesB", false},
});

// A format variable as a layout entry of its type, so one codec reads both.
CLayoutEntry FormatEntry(const VariableDescriptor& descriptor, std::uint32_t nAddress) {
    CLayoutEntry entry;
    // Names are stored in Windows-1252, while the layout entries and the output use UTF-8.
    entry.strName =
        Windows1252ToUtf8(std::string_view(descriptor.szName, DescriptorNameLength(descriptor)));
    entry.nAddress = nAddress;
    entry.bLittleEndian = descriptor.bLittleEndian != 0;
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    // A type code without an entry in the type table is read as one unsigned byte, whatever its
    // sign flag says.
    entry.nBytes = pType ? static_cast<std::uint32_t>(pType->nBytes) : 1;
    // Floating point is tested before the sign flag, which therefore has no effect on float and
    // double.
    if (pType && pType->kind == ValueKind::Ieee754)
        entry.kind = pType->nBytes == 4 ? LayoutKind::Float : LayoutKind::Double;
    else
        entry.kind = pType && descriptor.bSigned ? LayoutKind::Int : LayoutKind::Uint;
    return entry;
}

ConstVariableBytes From(const CEepromImage& image, std::uint32_t nAddress) {
    // Clamping keeps subspan within its precondition: address 5000 in an image of 4096 bytes gives
    // an empty span. The span runs to the end of the image, not to the end of the variable.
    return ConstVariableBytes(image).subspan(std::min<std::size_t>(nAddress, image.size()));
}

std::string AddressText(std::uint32_t nAddress) {
    return HexNumberText(nAddress, 4);
}

std::string BytesText(const CEepromImage& image, const CLayoutEntry& entry) {
    std::string text;
    // Stops at the end of the image, so a 4-byte entry at 4094 of 4096 shows two bytes.
    for (std::uint32_t i = 0; i < entry.nBytes && entry.nAddress + i < image.size(); ++i) {
        char digits[2];
        PutHexByte(digits, image[entry.nAddress + i]);
        if (i != 0)
            text += ' ';
        // The two digits have no terminating NUL, so the length must be passed.
        text.append(digits, sizeof digits);
    }
    return text;
}

bool SameValue(const CLayoutEntry& entry, const CEepromImage& a, const CEepromImage& b) {
    const ConstVariableBytes bytesA = From(a, entry.nAddress);
    const ConstVariableBytes bytesB = From(b, entry.nAddress);
    // These kinds can't be compared by bytes: a bit field shares its bytes with neighbours whose
    // changes must not count, and equal floating-point values can have different bits.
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
    // Both images have the same type and size, so one clamped end serves for both. The entry must
    // start within the image, or the range would run backwards.
    const std::size_t nEnd = std::min<std::size_t>(entry.nAddress + entry.nBytes, a.size());
    return std::equal(a.begin() + entry.nAddress, a.begin() + nEnd, b.begin() + entry.nAddress);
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

} // namespace

CLayout VariablesOf(const CFormatTable& table, const CLayout& layout, bool bNamedOnly) {
    CLayout variables = layout;
    std::vector<bool> held(kEepromBytes, false);
    std::vector<bool> starts(kEepromBytes, false);
    for (const CLayoutEntry& entry : layout.entries) {
        // Indexes without a check, so layout entries must start below kEepromBytes; only their
        // tails may reach past the end.
        starts[entry.nAddress] = true;
        for (std::uint32_t a = entry.nAddress; a < entry.nAddress + entry.nBytes && a < held.size();
             ++a)
            held[a] = true;
    }
    // A wider format variable holds the addresses after it, as its row does, but never
    // reaches into a layout entry.
    std::uint32_t nFree = 0;
    // nFree is the first address not covered by the previous format variable; descriptors before
    // it are skipped, even named ones.
    for (std::uint32_t a = 0; a < table.size() && a < held.size(); ++a) {
        if (held[a] || a < nFree)
            continue;
        CLayoutEntry entry = FormatEntry(table[a], a);
        std::uint32_t nEnd = a + 1;
        // A 4-byte variable at 0x10 with a layout entry at 0x12 stops with nEnd at 0x12, two bytes
        // short. The end of the EEPROM cuts a variable in the same way.
        while (nEnd < a + entry.nBytes && nEnd < held.size() && !starts[nEnd] && !held[nEnd])
            ++nEnd;
        nFree = nEnd;
        if (nEnd - a < entry.nBytes && entry.nBytes > 1) {
            // Cut short by a layout entry: only its own bytes, as plain bytes.
            entry.kind = LayoutKind::Uint;
            entry.nBytes = 1;
            // Gives the remaining bytes back: in that example 0x11 is looked at next, with its own
            // descriptor.
            nFree = a + 1;
        }
        // Comes after nFree is set, so an unnamed wide variable still covers its bytes and names
        // inside it don't appear.
        if (bNamedOnly && entry.strName.empty())
            continue;
        variables.entries.push_back(std::move(entry));
    }
    // The format's variables were appended behind the layout's entries, so only sorting brings
    // both into address order.
    variables.Sort();
    return variables;
}

std::string VarsText(const CLayout& variables, const CEepromImage& image, bool bJson) {
    CTableWriter writer(kVarsColumns, bJson);
    for (const CLayoutEntry& entry : variables.entries) {
        const ConstVariableBytes bytes = From(image, entry.nAddress);
        const CLayoutRaw raw = LayoutRawValue(entry, bytes);
        const std::array<std::string, kVarsColumns.size()> cells = {
            EscapedText(entry.strName),
            AddressText(entry.nAddress),
            std::string(LayoutKindName(entry.kind)),
            EscapedText(LayoutValueText(entry, bytes)),
            raw.strText,
        };
        // Only the raw cell can be a number, and the codec decides that for each row.
        const std::array<bool, kVarsColumns.size()> numbers = {false, false, false, false,
                                                               raw.bNumber};
        writer.AddRow(cells, numbers);
    }
    return writer.Finish();
}

std::vector<const CLayoutEntry*> DiffVariables(const CLayout& variables, const CEepromImage& a,
                                               const CEepromImage& b) {
    // The pointers refer into variables.entries, so the caller must keep that layout alive and
    // unchanged while using the result.
    std::vector<const CLayoutEntry*> differences;
    for (const CLayoutEntry& entry : variables.entries)
        if (!SameValue(entry, a, b))
            differences.push_back(&entry);
    return differences;
}

std::string LayoutDiffText(const std::vector<const CLayoutEntry*>& differences,
                           const CEepromImage& a, const CEepromImage& b, bool bJson) {
    CTableWriter writer(kLayoutDiffColumns, bJson, false);
    for (const CLayoutEntry* pEntry : differences) {
        // substr(2) drops the "0x", so address 0x0012 appears as 0012 here, unlike in VarsText.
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

const CLayoutEntry* FindLayoutTarget(const CLayout& layout, const CAssignment& assignment) {
    if (!assignment.address)
        return layout.FindByName(assignment.strTarget);
    const std::vector<const CLayoutEntry*> there =
        layout.EntriesAt(static_cast<std::uint32_t>(*assignment.address));
    // Several entries at one address, such as union members, leave the choice open, and a bit
    // field doesn't stand for its whole bytes; both cases yield null.
    if (there.size() == 1 && there.front()->kind != LayoutKind::BitField)
        return there.front();
    return nullptr;
}

CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image) {
    const std::string strVariable = "Die Variable " + Quoted(entry.strName) + " an " +
                                    AddressText(entry.nAddress);
    std::string strValue = assignment.strValue;
    // In a text "0x41" is four characters, and for float and double hexadecimal digits mean the
    // bits, so these kinds reach the codec unconverted.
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
    // The conversion comes before the codec so that lengths count stored bytes: "für" has four
    // bytes in UTF-8 but three in Windows-1252.
    if (!typed)
        return UsageError(strVariable + ": der Wert " + Quoted(strValue) +
                          " enthält Zeichen, die es in Windows-1252 nicht gibt");
    // The codec also gets the current bytes, since a bit field must keep the bits around it.
    const CLayoutVerdict verdict =
        ReadLayoutValueText(entry, From(image, entry.nAddress), *typed);
    if (!verdict.Accepted())
        return UsageError(strVariable + ": " + verdict.strReason);
    CCellEdit edit;
    edit.nAddress = static_cast<int>(entry.nAddress);
    edit.nBytes = static_cast<int>(entry.nBytes);
    // The edit counts as one of the decimal column even for a value typed with 0x, and layoutBytes
    // carries the bytes the codec produced.
    edit.nColumn = kColDez;
    edit.layoutBytes = verdict.bytes;
    return edit;
}
