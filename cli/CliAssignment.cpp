#include "cli/CliAssignment.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cli/CliText.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"

namespace {

std::string AddressText(int nAddress) {
    return HexNumberText(static_cast<std::uint64_t>(nAddress), 4);
}

// A number as the float and double cells read it, with the tool's strictness: no blanks
// and no plus sign, so a typing error never turns into a different number.
bool IsDecimalFloatText(std::string_view text) {
    return !text.empty() && text.front() != '+' &&
           text.find_first_of(" \t") == std::string_view::npos &&
           ParseFloatText(text, 8).status != FloatTextStatus::NoNumber;
}

std::string VariableName(const CAssignment& assignment, int nAddress, std::string_view strKind) {
    if (assignment.address)
        return "die " + std::string(strKind) + " an " + AddressText(nAddress);
    return "die " + std::string(strKind) + " " + Quoted(assignment.strTarget);
}

// Float and double values go in through the cell that shows them: decimals through
// "dez", raw bits through "hex".
CCliResult<CCellEdit> ResolveIeeeAssignment(const CAssignment& assignment, int nAddress,
                                            const VariableTypeInfo& type) {
    const std::string strVariable =
        VariableName(assignment, nAddress, std::string(type.strCliName) + "-Variable");
    CCellEdit edit;
    edit.nAddress = nAddress;
    edit.nBytes = type.nBytes;
    if (assignment.bInteger && assignment.value.bHex) {
        const std::optional<std::uint64_t> bits = ParseFloatBits(assignment.strValue, type.nBytes);
        if (!bits)
            return UsageError("Der Wert " + assignment.strValue + " passt nicht in " + strVariable +
                              " (0x0 bis 0x" +
                              std::string(2 * static_cast<std::size_t>(type.nBytes), 'F') + ")");
        edit.nColumn = kColHex;
        edit.strText = assignment.strValue.substr(2);
        return edit;
    }
    const FloatTextBits parsed = ParseFloatText(assignment.strValue, type.nBytes);
    if (parsed.status != FloatTextStatus::Ok) {
        const bool bFloat = type.nBytes == 4;
        return UsageError("Der Wert " + assignment.strValue + " passt nicht in " + strVariable +
                          " (Betrag bis " + (bFloat ? "3.4028235e+38" : "1.7976931348623157e+308") +
                          ", kleinster Betrag außer 0: " + (bFloat ? "1e-45" : "5e-324") + ")");
    }
    edit.nColumn = kColDez;
    edit.strText = assignment.strValue;
    return edit;
}

bool IsHexTarget(std::string_view target) {
    return target.size() >= 2 && target[0] == '0' && (target[1] == 'x' || target[1] == 'X');
}

std::string VariableText(const CAssignment& assignment, int nAddress) {
    if (assignment.address)
        return "Die Variable an " + AddressText(nAddress);
    return "Die Variable " + Quoted(assignment.strTarget) + " an " + AddressText(nAddress);
}

CCliResult<int> FindAddress(const CFormatTable& table, const CAssignment& assignment) {
    if (assignment.address)
        return *assignment.address;
    std::vector<int> matches;
    for (std::size_t a = 0; a < table.size(); ++a) {
        const VariableDescriptor& descriptor = table[a];
        if (DescriptorNameLength(descriptor) == assignment.strName.size() &&
            std::memcmp(descriptor.szName, assignment.strName.data(), assignment.strName.size()) ==
                0)
            matches.push_back(static_cast<int>(a));
    }
    if (matches.empty())
        return UsageError("Die Variable " + Quoted(assignment.strTarget) +
                          " steht nicht in der Format-Tabelle");
    if (matches.size() > 1) {
        std::string strAddresses;
        for (const int nAddress : matches)
            strAddresses += (strAddresses.empty() ? "" : ", ") + AddressText(nAddress);
        return UsageError("Der Name " + Quoted(assignment.strTarget) +
                          " steht an mehreren Adressen (" + strAddresses +
                          "); bitte die Adresse angeben");
    }
    return matches.front();
}

} // namespace

CCliResult<CAssignment> ParseAssignment(std::string_view text) {
    const std::size_t nEquals = text.rfind('=');
    if (nEquals == std::string_view::npos)
        return UsageError(Quoted(text) + " ist keine Zuweisung der Form ZIEL=WERT");
    CAssignment assignment;
    assignment.strTarget = text.substr(0, nEquals);
    assignment.strValue = text.substr(nEquals + 1);
    if (assignment.strTarget.empty())
        return UsageError(Quoted(text) + ": vor dem = fehlt der Name oder die Adresse");

    const std::string strWhat = "Wert für " + Quoted(assignment.strTarget);
    if (assignment.strValue.empty())
        return UsageError(strWhat + " fehlt");
    const CCliResult<CCliNumber> value = ParseCliNumber(assignment.strValue, strWhat);
    if (value) {
        assignment.value = *value;
    } else if (IsDecimalFloatText(assignment.strValue)) {
        assignment.bInteger = false;
    } else {
        return UsageError(value.Error().strMessage + "; float und double nehmen auch "
                                                     "Dezimalzahlen wie 1.5 oder -2e-3");
    }

    if (IsHexTarget(assignment.strTarget)) {
        const std::string strAddressWhat = "Adresse " + Quoted(assignment.strTarget);
        const CCliResult<CCliNumber> address = ParseCliNumber(assignment.strTarget, strAddressWhat);
        if (!address)
            return address.Error();
        if (address->nValue >= kEepromBytes)
            return UsageError(strAddressWhat +
                              " liegt außerhalb des EEPROMs (0x0000 bis 0x0FFF)");
        assignment.address = static_cast<int>(address->nValue);
    } else {
        const std::optional<std::string> name = NameToWindows1252(assignment.strTarget);
        if (!name)
            return UsageError("Der Name " + Quoted(assignment.strTarget) +
                              " enthält Zeichen, die es in Windows-1252 nicht gibt");
        assignment.strName = *name;
    }
    return assignment;
}

CCliResult<CCellEdit> ResolveAssignment(const CFormatTable& table, const CAssignment& assignment) {
    const CCliResult<int> address = FindAddress(table, assignment);
    if (!address)
        return address.Error();
    const int nAddress = *address;
    const VariableDescriptor& descriptor = table[static_cast<std::size_t>(nAddress)];

    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType)
        return UsageError(VariableText(assignment, nAddress) + " hat den unbekannten Typcode " +
                          std::to_string(descriptor.nType) +
                          "; setzen lassen sich nur 8-, 16-, 32-Bit-, float- und "
                          "double-Variablen");
    const int nBits = 8 * pType->nBytes;
    if (nAddress + pType->nBytes > kEepromBytes)
        return UsageError(VariableText(assignment, nAddress) + " hat " + std::to_string(nBits) +
                          " Bit und reicht über 0x0FFF hinaus");
    if (pType->kind == ValueKind::Ieee754)
        return ResolveIeeeAssignment(assignment, nAddress, *pType);
    if (!assignment.bInteger)
        return UsageError(
            "Der Wert " + assignment.strValue + " ist keine ganze Zahl; " +
            VariableName(assignment, nAddress, std::to_string(nBits) + "-Bit-Variable") +
            " nimmt nur ganze Zahlen");

    const std::int64_t nUnsignedMax = (std::int64_t{1} << nBits) - 1;
    const std::int64_t nMin = assignment.value.bHex ? 0 : -(std::int64_t{1} << (nBits - 1));
    const std::int64_t nValue = assignment.value.nValue;
    if (nValue < nMin || nValue > nUnsignedMax) {
        const std::string strRange =
            assignment.value.bHex
                ? "0x0 bis " + HexNumberText(static_cast<std::uint64_t>(nUnsignedMax), 1)
                : std::to_string(nMin) + " bis " + std::to_string(nUnsignedMax);
        return UsageError("Der Wert " + assignment.strValue + " passt nicht in " +
                          (assignment.address ? "die " + std::to_string(nBits) +
                                                    "-Bit-Variable an " + AddressText(nAddress)
                                              : "die " + std::to_string(nBits) + "-Bit-Variable " +
                                                    Quoted(assignment.strTarget)) +
                          " (" + strRange + ")");
    }

    CCellEdit edit;
    edit.nAddress = nAddress;
    edit.nBytes = pType->nBytes;
    const auto nBitsOfValue = static_cast<std::uint32_t>(nValue & 0xFFFFFFFF);
    if (assignment.value.bHex) {
        edit.nColumn = kColHex;
        edit.strText = HexNumberText(nBitsOfValue, 1).substr(2);
    } else {
        // The "dez" cell reads 32-bit signed text; 4294967295 typed there would read as 0.
        // The same bits written as a negative number store what the user asked for.
        edit.nColumn = kColDez;
        edit.strText = std::to_string(static_cast<std::int32_t>(nBitsOfValue));
    }
    return edit;
}

std::optional<CCliError> CheckEditIsWritten(const CCellEdit& edit, std::uint32_t nStartAddress,
                                            std::int32_t nImageSize) {
    const std::uint64_t nFirst = nStartAddress;
    const std::uint64_t nEnd = std::min<std::uint64_t>(
        nFirst + static_cast<std::uint64_t>(std::max(nImageSize, 0)), kEepromBytes);
    const auto nAddress = static_cast<std::uint64_t>(edit.nAddress);
    if (nAddress >= nFirst && nAddress + static_cast<std::uint64_t>(edit.nBytes) <= nEnd)
        return std::nullopt;
    const std::string strWritten =
        nEnd > nFirst ? HexNumberText(nFirst, 4) + " bis " + HexNumberText(nEnd - 1, 4) : "leer";
    return UsageError("Die Variable an " + AddressText(edit.nAddress) +
                      " liegt nicht im Bereich, den die Datei enthält (" + strWritten +
                      "); --start und --size legen ihn fest");
}

void ApplyAssignmentEdit(const CFormatTable& table, const CCellEdit& edit,
                         std::array<std::uint8_t, kEepromBytes>& image) {
    const auto nAddress = static_cast<std::size_t>(edit.nAddress);
    // The cell may write into its descriptor (the name cell does); a value cell must not
    // reach the table, so it gets a copy.
    VariableDescriptor descriptor = table[nAddress];
    ApplyCellEdit(edit.nColumn, edit.strText, descriptor,
                  VariableBytes(&image[nAddress], image.size() - nAddress));
}
