#include "codec/ChangeDescription.h"

#include "document/HexDigits.h"

namespace {

std::string AtAddress(const char* pszWhat, int nAddress) {
    char address[4];
    PutHexByte(PutHexByte(address, static_cast<std::uint32_t>(nAddress) >> 8),
               static_cast<std::uint32_t>(nAddress) & 0xFF);
    return std::string(pszWhat) + " bei " + std::string(address, sizeof address);
}

// The variable a changed byte belongs to, so an edit of a 32-bit value or of a text's
// later character is named by the row it was typed in.
int VariableAddress(const CVariableList& variables, int nByte) {
    const CVariable* pHolding = variables.Holding(static_cast<std::uint32_t>(nByte));
    return pHolding ? static_cast<int>(pHolding->Address()) : nByte;
}

std::string DescribeFormatChange(const CDocumentEdit::VariableChanges& changes) {
    const CDocumentEdit::VariableChanges::value_type* pOnly = nullptr;
    int nChanged = 0;
    for (const auto& entry : changes)
        if (!(entry.second.before == entry.second.after)) {
            pOnly = &entry;
            ++nChanged;
        }
    if (nChanged != 1)
        return nChanged == 0 ? std::string() : "Format";
    const int nAddress = static_cast<int>(pOnly->first);
    const VariableDescriptor& old = pOnly->second.before;
    const VariableDescriptor& now = pOnly->second.after;
    if (old.nType != now.nType)
        return AtAddress("Typ", nAddress);
    if (old.bSigned != now.bSigned)
        return AtAddress("Vorzeichen", nAddress);
    if (old.bLittleEndian != now.bLittleEndian)
        return AtAddress("Byte-Reihenfolge", nAddress);
    return AtAddress("Name", nAddress);
}

} // namespace

std::string DescribeEdit(const CDocumentEdit& edit, const CVariableList& variables) {
    std::string strImage;
    for (const auto& [nAddress, change] : edit.Bytes())
        if (change.before != change.after) {
            strImage = AtAddress("Wert", VariableAddress(variables, static_cast<int>(nAddress)));
            break;
        }
    std::string strSettings;
    if (const auto& settings = edit.Settings(); settings && settings->before != settings->after) {
        if (settings->before.nImageSize != settings->after.nImageSize)
            strSettings = "Größe";
        else
            strSettings = "Startadresse";
    } else if (const auto& length = edit.RecordLength();
               length && length->before != length->after) {
        strSettings = "Bytes je Zeile";
    }
    std::string strFormat = DescribeFormatChange(edit.Variables());
    // A layout changes with its format, or alone when a variable leaves it.
    if (const auto& layout = edit.LayoutChange();
        strFormat.empty() && layout && layout->before != layout->after)
        strFormat = "Layout";

    const int nKinds = !strImage.empty() + !strSettings.empty() + !strFormat.empty();
    if (nKinds > 1)
        return "Mehrere Änderungen";
    return strImage + strSettings + strFormat;
}
