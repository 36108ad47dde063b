/*
 * Names an edit by comparing the before and after values it recorded, so a change that ended where
 * it began counts for nothing. DescribeEdit gathers at most one text for each of three kinds,
 * bytes, settings and format. It gives the single text found, a general phrase when several kinds
 * changed, or an empty string.
 */
#include "codec/ChangeDescription.h"

#include "document/HexDigits.h"
#include "platform/Translation.h"

namespace {

// pszPattern names what changed and has the address as {0}.
std::string AtAddress(const char* pszPattern, int nAddress) {
    // Exactly four digits without a NUL, high byte first: 0x0123 is put as "01" and then "23". The
    // length is therefore passed along with the array.
    char address[4];
    PutHexByte(PutHexByte(address, static_cast<std::uint32_t>(nAddress) >> 8),
               static_cast<std::uint32_t>(nAddress) & 0xFF);
    return Filled(pszPattern, {std::string_view(address, sizeof address)});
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
            // Holds the latest changed entry, and is read below only when it was the sole one.
            pOnly = &entry;
            ++nChanged;
        }
    if (nChanged != 1)
        return nChanged == 0 ? std::string() : "Format";
    const int nAddress = static_cast<int>(pOnly->first);
    const VariableDescriptor& old = pOnly->second.before;
    const VariableDescriptor& now = pOnly->second.after;
    // The first difference in this order gives the name: a variable whose type and sign both
    // changed is reported by its type. What is left over counts as a change of name.
    if (old.nType != now.nType)
        return AtAddress(Tr("Typ bei {0}"), nAddress);
    if (old.bSigned != now.bSigned)
        return AtAddress(Tr("Vorzeichen bei {0}"), nAddress);
    if (old.bLittleEndian != now.bLittleEndian)
        return AtAddress(Tr("Byte-Reihenfolge bei {0}"), nAddress);
    return AtAddress(Tr("Name bei {0}"), nAddress);
}

} // namespace

std::string DescribeEdit(const CDocumentEdit& edit, const CVariableList& variables) {
    std::string strImage;
    for (const auto& [nAddress, change] : edit.Bytes())
        if (change.before != change.after) {
            // The first byte that differs names the edit, however many follow.
            strImage = AtAddress(Tr("Wert bei {0}"),
                                 VariableAddress(variables, static_cast<int>(nAddress)));
            break;
        }
    std::string strSettings;
    if (const auto& settings = edit.Settings(); settings && settings->before != settings->after) {
        if (settings->before.nImageSize != settings->after.nImageSize)
            strSettings = Tr("Größe");
        else
            strSettings = Tr("Startadresse");
    } else if (const auto& length = edit.RecordLength();
               length && length->before != length->after) {
        strSettings = Tr("Bytes je Zeile");
    }
    std::string strFormat = DescribeFormatChange(edit.Variables());
    // A layout changes with its format, or alone when a variable leaves it.
    if (const auto& layout = edit.LayoutChange();
        strFormat.empty() && layout && layout->before != layout->after)
        strFormat = "Layout";

    // Each non-empty text counts as one. With at most one of them set, joining the three below
    // yields just that text, or nothing.
    const int nKinds = !strImage.empty() + !strSettings.empty() + !strFormat.empty();
    if (nKinds > 1)
        return Tr("Mehrere Änderungen");
    return strImage + strSettings + strFormat;
}
