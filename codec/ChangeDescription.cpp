#include "codec/ChangeDescription.h"

#include <algorithm>

#include "codec/VariableTypes.h"
#include "document/HexDigits.h"

namespace {

std::string AtAddress(const char* pszWhat, int nAddress) {
    char address[4];
    PutHexByte(PutHexByte(address, static_cast<std::uint32_t>(nAddress) >> 8),
               static_cast<std::uint32_t>(nAddress) & 0xFF);
    return std::string(pszWhat) + " bei " + std::string(address, sizeof address);
}

// The variable a changed byte belongs to: the lowest address within reach whose type
// spans the byte, so an edit of a 32-bit value is named by the row it was typed in.
int VariableAddress(const CFormatTable& table, int nByte) {
    for (int nAddress = std::max(0, nByte - (kWidestVariableBytes - 1)); nAddress < nByte; ++nAddress) {
        if (static_cast<std::size_t>(nAddress) >= table.size())
            break;
        const VariableTypeInfo* pType =
            FindVariableType(table[static_cast<std::size_t>(nAddress)].nType);
        if (pType && nAddress + pType->nBytes > nByte)
            return nAddress;
    }
    return nByte;
}

std::string DescribeFormatChange(const CFormatTable& before, const CFormatTable& after) {
    int nChanged = 0;
    int nAddress = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (!(before[i] == after[i])) {
            if (nChanged++ == 0)
                nAddress = static_cast<int>(i);
        }
    if (nChanged != 1)
        return nChanged == 0 && before.size() == after.size() ? std::string() : "Format";
    const VariableDescriptor& old = before[static_cast<std::size_t>(nAddress)];
    const VariableDescriptor& now = after[static_cast<std::size_t>(nAddress)];
    if (old.nType != now.nType)
        return AtAddress("Typ", nAddress);
    if (old.bSigned != now.bSigned)
        return AtAddress("Vorzeichen", nAddress);
    if (old.bLittleEndian != now.bLittleEndian)
        return AtAddress("Byte-Reihenfolge", nAddress);
    return AtAddress("Name", nAddress);
}

} // namespace

std::string DescribeChange(const CDocumentState& before, const CDocumentState& after) {
    std::string strImage;
    const auto mismatch =
        std::mismatch(before.image.begin(), before.image.end(), after.image.begin());
    if (mismatch.first != before.image.end())
        strImage = AtAddress(
            "Wert", VariableAddress(after.formatTable,
                                    static_cast<int>(mismatch.first - before.image.begin())));
    std::string strSettings;
    if (before.nImageSize != after.nImageSize)
        strSettings = "Größe";
    else if (before.nStartAddress != after.nStartAddress)
        strSettings = "Startadresse";
    else if (before.nRecordLengthExponent != after.nRecordLengthExponent)
        strSettings = "Bytes je Zeile";
    const std::string strFormat = DescribeFormatChange(before.formatTable, after.formatTable);

    const int nKinds = !strImage.empty() + !strSettings.empty() + !strFormat.empty();
    if (nKinds > 1)
        return "Mehrere Änderungen";
    return strImage + strSettings + strFormat;
}
