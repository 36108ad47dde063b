#include "codec/CellEdit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"

namespace {

constexpr auto kNameCellLimit = static_cast<std::size_t>(kStoredNameLength);

bool IsNanBits(std::uint64_t nBits, int nBytes) {
    return nBytes == 4 ? std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(nBits)))
                       : std::isnan(std::bit_cast<double>(nBits));
}

} // namespace

bool StoreValueVerdict(const VariableDescriptor& descriptor, int nColumn,
                       const CValueVerdict& verdict, VariableBytes bytes) {
    if (!verdict.Accepted())
        return false;
    // "nan" stands for every NaN; reading it back must not replace the bits held.
    if (nColumn == kColDez && IsIeeeType(descriptor.nType)) {
        const int nBytes = FindVariableType(descriptor.nType)->nBytes;
        const VariableValues held = DecodeVariable(descriptor, bytes);
        if (IsNanBits(verdict.nBits, nBytes) &&
            IsNanBits(nBytes == 4 ? held.u32 : held.u64, nBytes))
            return false;
    }
    return StoreVariableBits(descriptor, bytes, verdict.nBits);
}

bool ApplyCellEdit(int nColumn, std::string_view text, VariableDescriptor& descriptor,
                   VariableBytes bytes) {
    switch (nColumn) {
    case kColName: {
        // Only what the cell can hold: up to 11 bytes and a NUL; the rest of the field
        // keeps its old bytes, as the file format allows.
        const std::size_t n = std::min({text.size(), text.find('\0'), kNameCellLimit});
        std::memcpy(descriptor.szName, text.data(), n);
        descriptor.szName[n] = '\0';
        return true;
    }
    case kColChar:
        if (text.empty() || bytes.empty())
            return false;
        bytes[0] = static_cast<std::uint8_t>(text[0]);
        return true;
    case kColHexByte: {
        if (text.empty() || bytes.empty())
            return false;
        const auto nByte = static_cast<std::uint8_t>(ParseHexDigits(text) & 0xFF);
        const bool bChanged = bytes[0] != nByte;
        bytes[0] = nByte;
        return bChanged;
    }
    case kColDez:
    case kColHex:
        // A refused text stores nothing, so a half-typed "1e" or "-" leaves the value alone.
        return StoreValueVerdict(descriptor, nColumn, ReadValueText(descriptor, nColumn, text),
                                 bytes);
    default:
        return false;
    }
}

bool ApplyCellClick(int nColumn, VariableDescriptor& descriptor) {
    for (const VariableTypeInfo& type : kVariableTypes)
        if (type.nColumn == nColumn) {
            descriptor.nType = type.nCode;
            return true;
        }
    if (nColumn == kColSigned) {
        descriptor.bSigned = descriptor.bSigned == 0 ? 1 : 0;
        return true;
    }
    if (nColumn == kColLittleEndian) {
        descriptor.bLittleEndian = descriptor.bLittleEndian == 0 ? 1 : 0;
        return true;
    }
    return false;
}
