#include "codec/VariableCodec.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "document/HexDigits.h"
#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"

namespace {

constexpr std::size_t kNameCellLimit = 11;
constexpr std::uint8_t kPastImageByte = 0xFF;

std::uint8_t ByteAt(VariableBytes bytes, std::size_t i) {
    return i < bytes.size() ? bytes[i] : kPastImageByte;
}

template <typename Integer> std::string DecimalText(Integer value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string HexText(std::uint32_t value) {
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::transform(buffer, result.ptr, buffer, [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return std::string(buffer, result.ptr);
}

// The value the "dez" cell shows; "hex" shows it masked to the type's width.
std::int32_t DezValue(const VariableDescriptor& descriptor, const VariableValues& values) {
    switch (descriptor.nType) {
    case 1:
        return descriptor.bSigned ? values.s16 : values.u16;
    case 2:
        // Always read as signed; the flag is not asked.
        return values.s32;
    default:
        return descriptor.bSigned ? values.s8 : values.u8;
    }
}

std::uint32_t HexMask(std::int32_t nType) {
    return nType == 1 ? 0xFFFFu : nType == 2 ? 0xFFFFFFFFu : 0xFFu;
}

} // namespace

const std::string& RowCellTexts::Text(int nColumn) const {
    static const std::string empty;
    if (nColumn == kColName)
        return strName;
    if (nColumn == kColAddress)
        return strAddress;
    if (nColumn >= kColChar && nColumn <= kColLong)
        return values[static_cast<std::size_t>(nColumn - kColChar)];
    return empty;
}

VariableValues DecodeVariable(const VariableDescriptor& descriptor, VariableBytes bytes) {
    const std::uint32_t b0 = ByteAt(bytes, 0), b1 = ByteAt(bytes, 1), b2 = ByteAt(bytes, 2),
                        b3 = ByteAt(bytes, 3);
    VariableValues values;
    values.u8 = static_cast<std::uint8_t>(b0);
    if (descriptor.bLittleEndian) {
        values.u16 = static_cast<std::uint16_t>(b1 << 8 | b0);
        values.u32 = b3 << 24 | b2 << 16 | b1 << 8 | b0;
    } else {
        values.u16 = static_cast<std::uint16_t>(b0 << 8 | b1);
        values.u32 = b0 << 24 | b1 << 16 | b2 << 8 | b3;
    }
    values.s8 = static_cast<std::int8_t>(values.u8);
    values.s16 = static_cast<std::int16_t>(values.u16);
    values.s32 = static_cast<std::int32_t>(values.u32);
    return values;
}

RowCellTexts FormatRowCells(const VariableDescriptor& descriptor, std::uint16_t nAddress,
                            VariableBytes bytes) {
    const VariableValues values = DecodeVariable(descriptor, bytes);
    RowCellTexts texts;
    texts.strName.assign(descriptor.szName, DescriptorNameLength(descriptor));

    char address[4];
    PutHexByte(PutHexByte(address, nAddress >> 8), nAddress & 0xFF);
    texts.strAddress.assign(address, sizeof address);

    for (const VariableTypeInfo& type : kVariableTypes)
        texts.typeChecked[static_cast<std::size_t>(type.nColumn - kColType8)] =
            descriptor.nType == type.nCode;
    texts.bSignedChecked = descriptor.bSigned != 0;
    texts.bLittleEndianChecked = descriptor.bLittleEndian != 0;

    const auto text = [&](int nColumn) -> std::string& {
        return texts.values[static_cast<std::size_t>(nColumn - kColChar)];
    };
    if (values.u8 != 0)
        text(kColChar).assign(1, static_cast<char>(values.u8));
    char hexByte[2];
    PutHexByte(hexByte, values.u8);
    text(kColHexByte).assign(hexByte, sizeof hexByte);

    const std::int32_t nDez = DezValue(descriptor, values);
    text(kColDez) = DecimalText(nDez);
    text(kColHex) = HexText(static_cast<std::uint32_t>(nDez) & HexMask(descriptor.nType));
    text(kColByte) = DecimalText(values.u8);
    text(kColWord) = DecimalText(values.u16);
    text(kColDword) = DecimalText(values.u32);
    text(kColChar8) = DecimalText(values.s8);
    text(kColShort) = DecimalText(values.s16);
    text(kColLong) = DecimalText(values.s32);
    return texts;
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
        return StoreVariableValue(descriptor, bytes,
                                  static_cast<std::uint32_t>(ParseSignedDecimal(text)));
    case kColHex:
        return StoreVariableValue(descriptor, bytes, ParseHexDigits(text));
    default:
        return false;
    }
}

bool ApplyCellClick(int nColumn, VariableDescriptor& descriptor) {
    if (nColumn >= kColType8 && nColumn <= kColTypeDouble) {
        descriptor.nType = nColumn - kColType8;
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

bool StoreVariableValue(const VariableDescriptor& descriptor, VariableBytes bytes, std::uint32_t v) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType || pType->nStoredBytes == 0)
        return false;
    const auto nWidth = static_cast<std::size_t>(pType->nStoredBytes);
    std::array<std::uint8_t, 4> newBytes{};
    for (std::size_t i = 0; i < nWidth; ++i) {
        const std::size_t nShift = descriptor.bLittleEndian ? i : nWidth - 1 - i;
        newBytes[i] = static_cast<std::uint8_t>(v >> (8 * nShift));
    }
    // Only the bytes inside the image are compared and written.
    const std::size_t nInside = std::min(nWidth, bytes.size());
    if (std::equal(newBytes.begin(), newBytes.begin() + static_cast<std::ptrdiff_t>(nInside),
                   bytes.begin()))
        return false;
    std::copy_n(newBytes.begin(), nInside, bytes.begin());
    return true;
}

std::uint32_t ParseHexDigits(std::string_view text) {
    std::uint32_t nValue = 0;
    for (const char c : text) {
        const int nDigit = HexDigitValue(c);
        if (nDigit >= 0)
            nValue = nValue << 4 | static_cast<std::uint32_t>(nDigit);
    }
    return nValue;
}

std::int32_t ParseSignedDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool bNegative = i < text.size() && text[i] == '-';
    if (bNegative)
        ++i;
    const std::int64_t nLimit = bNegative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t nValue = 0;
    bool bAnyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        nValue = nValue * 10 + (text[i] - '0');
        bAnyDigit = true;
        if (nValue > nLimit)
            return 0;
    }
    if (!bAnyDigit)
        return 0;
    return static_cast<std::int32_t>(bNegative ? -nValue : nValue);
}

bool IsAddressCovered(std::span<const VariableDescriptor> table, int nAddress) {
    if (nAddress <= 0 || static_cast<std::size_t>(nAddress) > table.size())
        return false;
    const auto typeAt = [&](int nBack) {
        return table[static_cast<std::size_t>(nAddress - nBack)].nType;
    };
    return typeAt(1) >= 1 || (nAddress >= 2 && typeAt(2) == 2) || (nAddress >= 3 && typeAt(3) == 2);
}

std::string_view TypeCaption(const VariableDescriptor& descriptor) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    return pType ? pType->strCaption : std::string_view{};
}
