#include "cli/CliAssignment.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cli/CliText.h"
#include "codec/CellEdit.h"
#include "codec/RowColumn.h"
#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

std::string AddressText(int nAddress) {
    return HexNumberText(static_cast<std::uint64_t>(nAddress), 4);
}

// Looks at two characters only, so a bare "0x" counts as well and its missing digits are left to
// whoever reads the number.
bool HasHexPrefix(std::string_view target) {
    return target.size() >= 2 && target[0] == '0' && (target[1] == 'x' || target[1] == 'X');
}

std::string VariableText(const CAssignment& assignment, int nAddress) {
    if (assignment.address)
        return Filled(Tr("Die Variable an {0}"), {AddressText(nAddress)});
    return Filled(Tr("Die Variable {0} an {1}"),
                  {Quoted(assignment.strTarget), AddressText(nAddress)});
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
        return UsageError(Filled(Tr("Die Variable {0} steht nicht in der Format-Tabelle"),
                                 {Quoted(assignment.strTarget)}));
    if (matches.size() > 1) {
        std::string strAddresses;
        for (const int nAddress : matches)
            strAddresses += (strAddresses.empty() ? "" : ", ") + AddressText(nAddress);
        return UsageError(
            Filled(Tr("Der Name {0} steht an mehreren Adressen ({1}); bitte die Adresse angeben"),
                   {Quoted(assignment.strTarget), strAddresses}));
    }
    return matches.front();
}

} // namespace

CCliResult<CAssignment> ParseAssignment(std::string_view text) {
    const std::size_t nEquals = text.rfind('=');
    if (nEquals == std::string_view::npos)
        return UsageError(Filled(Tr("{0} ist keine Zuweisung der Form ZIEL=WERT"), {Quoted(text)}));
    if (nEquals == 0)
        return UsageError(
            Filled(Tr("{0}: vor dem = fehlt der Name oder die Adresse"), {Quoted(text)}));
    return MakeAssignment(text.substr(0, nEquals), text.substr(nEquals + 1));
}

CCliResult<CAssignment> MakeAssignment(std::string_view target, std::string_view value) {
    CAssignment assignment;
    assignment.strTarget = target;
    assignment.strValue = value;
    if (assignment.strTarget.empty())
        return UsageError(
            Filled(Tr("Es fehlt der Name oder die Adresse vor dem Wert {0}"), {Quoted(value)}));

    if (HasHexPrefix(assignment.strTarget)) {
        const std::string strAddressWhat =
            Filled(Tr("Adresse {0}"), {Quoted(assignment.strTarget)});
        const CCliResult<CCliNumber> address = ParseCliNumber(assignment.strTarget, strAddressWhat);
        if (!address)
            return address.Error();
        if (address->nValue >= kEepromBytes)
            return UsageError(Filled(Tr("{0} liegt außerhalb des EEPROMs (0x0000 bis 0x0FFF)"),
                                     {strAddressWhat}));
        assignment.address = static_cast<int>(address->nValue);
    } else {
        const std::optional<std::string> name = NameToWindows1252(assignment.strTarget);
        if (!name)
            return UsageError(Filled(Tr("Der Name {0} enthält Zeichen, die es in Windows-1252 "
                                        "nicht gibt"),
                                     {Quoted(assignment.strTarget)}));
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
        return UsageError(
            Filled(Tr("{0} hat den unbekannten Typcode {1}; setzen lassen sich nur "
                      "8-, 16-, 32-Bit-, float- und double-Variablen"),
                   {VariableText(assignment, nAddress), std::to_string(descriptor.nType)}));
    const int nBits = 8 * pType->nBytes;
    if (nAddress + pType->nBytes > kEepromBytes)
        return UsageError(Filled(Tr("{0} hat {1} Bit und reicht über 0x0FFF hinaus"),
                                 {VariableText(assignment, nAddress), std::to_string(nBits)}));
    // The value goes in as the cell that shows it would take it: after 0x through "hex",
    // otherwise through "dez". The rule is the cells' own, so are its reasons.
    CCellEdit edit;
    edit.nAddress = nAddress;
    edit.nBytes = pType->nBytes;
    const bool bHex = HasHexPrefix(assignment.strValue);
    edit.nColumn = bHex ? kColHex : kColDez;
    // Cells hold Windows-1252; every text the rule takes is ASCII, which reads the same.
    edit.strText = Utf8ToWindows1252(bHex ? assignment.strValue.substr(2) : assignment.strValue);
    const CValueVerdict verdict = ReadValueText(descriptor, edit.nColumn, edit.strText);
    if (!verdict.Accepted())
        return UsageError(VariableText(assignment, nAddress) + ": " + verdict.strReason);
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
        nEnd > nFirst
            ? Filled(Tr("{0} bis {1}"), {HexNumberText(nFirst, 4), HexNumberText(nEnd - 1, 4)})
            : std::string(Tr("leer"));
    return UsageError(Filled(Tr("Die Variable an {0} liegt nicht im Bereich, den die Datei "
                                "enthält ({1}); --start und --size legen ihn fest"),
                             {AddressText(edit.nAddress), strWritten}));
}

void ApplyAssignmentEdit(const CFormatTable& table, const CCellEdit& edit,
                         std::array<std::uint8_t, kEepromBytes>& image) {
    const auto nAddress = static_cast<std::size_t>(edit.nAddress);
    // Layout bytes bypass the cell rule and are copied as they are, up to the end of the image at
    // most.
    if (!edit.layoutBytes.empty()) {
        for (std::size_t i = 0; i < edit.layoutBytes.size() && nAddress + i < image.size(); ++i)
            image[nAddress + i] = edit.layoutBytes[i];
        return;
    }
    // The cell may write into its descriptor (the name cell does); a value cell must not
    // reach the table, so it gets a copy.
    VariableDescriptor descriptor = table[nAddress];
    ApplyCellEdit(edit.nColumn, edit.strText, descriptor,
                  VariableBytes(&image[nAddress], image.size() - nAddress));
}
