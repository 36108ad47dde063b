#include "codec/VariableListing.h"

#include <algorithm>
#include <array>

#include "codec/LayoutValueText.h"
#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"
#include "platform/Windows1252.h"

namespace {

std::string TypeText(std::int32_t nType) {
    const VariableTypeInfo* pType = FindVariableType(nType);
    if (!pType)
        return Filled(Tr("Typ {0}"), {std::to_string(nType)});
    if (pType->kind == ValueKind::Ieee754)
        return std::string(pType->strCliName);
    return Filled(Tr("{0} Bit"), {pType->strCliName});
}

std::string YesNo(bool bYes) {
    return bYes ? Tr("ja") : Tr("nein");
}

std::string ByteOrderText(bool bLittleEndian) {
    return bLittleEndian ? "Little Endian" : "Big Endian";
}

ListedVariable FormatListed(const CVariable& variable, const VariableDescriptor& descriptor,
                            ConstVariableBytes image) {
    const std::uint32_t nAddress = variable.Address();
    // The codec writes through its span; the listing only reads, so it reads a copy.
    std::array<std::uint8_t, kWidestVariableBytes> bytes{};
    bytes.fill(0xFF);
    const ConstVariableBytes from = image.subspan(std::min<std::size_t>(nAddress, image.size()));
    std::copy_n(from.begin(), std::min(from.size(), bytes.size()), bytes.begin());
    const RowCellTexts texts =
        FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress),
                       VariableBytes(bytes.data(), std::min(from.size(), bytes.size())));
    return {texts.strAddress,
            Windows1252ToUtf8(texts.strName),
            {},
            TypeText(descriptor.nType),
            YesNo(descriptor.bSigned != 0),
            ByteOrderText(descriptor.bLittleEndian != 0),
            texts.Text(kColDez),
            texts.Text(kColHex)};
}

ListedVariable LayoutListed(const CVariable& variable, ConstVariableBytes image) {
    const CLayoutEntry& entry = variable.entry;
    const ConstVariableBytes bytes =
        image.subspan(std::min<std::size_t>(entry.nAddress, image.size()));
    std::string strStored = Windows1252ToUtf8(variable.strStoredName);
    if (strStored == entry.strName)
        strStored.clear();
    std::string strAddress = UpperHexText(entry.nAddress);
    strAddress.insert(0, strAddress.size() < 4 ? 4 - strAddress.size() : 0, '0');
    return {std::move(strAddress),
            entry.strName,
            std::move(strStored),
            std::string(LayoutKindName(entry.kind)),
            YesNo(entry.IsSigned()),
            ByteOrderText(entry.bLittleEndian),
            LayoutValueText(entry, bytes),
            LayoutHexText(entry, bytes).value_or(std::string())};
}

} // namespace

std::vector<ListedVariable> ListNamedVariables(const CVariableList& variables,
                                               const CFormatTable& table,
                                               ConstVariableBytes image) {
    std::vector<ListedVariable> listed;
    for (const CVariable& variable : variables.All()) {
        // A union's alternatives the rows do not show are not on the sheet either.
        if (!variable.HasName() || !variables.IsShown(variable))
            continue;
        // A format variable cut short by a layout entry reads as the list has it.
        const bool bAsDescriptor =
            !variable.bFromLayout &&
            FormatVariableEntry(table[variable.Address()], variable.Address()).nBytes ==
                variable.Bytes();
        listed.push_back(bAsDescriptor ? FormatListed(variable, table[variable.Address()], image)
                                       : LayoutListed(variable, image));
    }
    return listed;
}
