/*
 * Walks the format table in address order and turns each named descriptor into one row of texts.
 * Address, name and values come from the codec's row formatter; type, sign and byte order are
 * worded here.
 */
#include "codec/VariableListing.h"

#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"

namespace {

// Codes 3 and 4 are answered before the lookup, which knows them too and would make "float Bit" of
// them. Code 1 gives "16 Bit", an unknown 7 gives "Typ 7".
std::string TypeText(std::int32_t nType) {
    switch (nType) {
    case 3:
        return "float";
    case 4:
        return "double";
    default:
        break;
    }
    if (const VariableTypeInfo* pType = FindVariableType(nType))
        return std::string(pType->strCliName) + " Bit";
    return "Typ " + std::to_string(nType);
}

} // namespace

std::vector<ListedVariable> ListNamedVariables(const CDocumentState& state) {
    // The codec writes through its span; the listing only reads, so it reads a copy.
    auto image = state.image;
    std::vector<ListedVariable> listed;
    for (std::size_t nAddress = 0; nAddress < state.formatTable.size() && nAddress < image.size();
         ++nAddress) {
        const VariableDescriptor& descriptor = state.formatTable[nAddress];
        if (DescriptorNameLength(descriptor) == 0)
            continue;
        // The span runs to the end of the image, so a 32-bit variable two bytes before it is
        // formatted with two real bytes and two read as 0xFF.
        const RowCellTexts texts =
            FormatRowCells(descriptor, static_cast<std::uint16_t>(nAddress),
                           VariableBytes(&image[nAddress], image.size() - nAddress));
        listed.push_back(ListedVariable{
            texts.strAddress,
            texts.strName,
            TypeText(descriptor.nType),
            descriptor.bSigned ? "ja" : "nein",
            descriptor.bLittleEndian ? "Little Endian" : "Big Endian",
            texts.Text(kColDez),
            texts.Text(kColHex),
        });
    }
    return listed;
}
