#include "codec/VariableCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "codec/RowColumn.h"
#include "codec/VariableTypes.h"
#include "document/HexDigits.h"

namespace {

constexpr std::uint8_t kPastImageByte = 0xFF;

std::uint8_t ByteAt(ConstVariableBytes bytes, std::size_t i) {
    return i < bytes.size() ? bytes[i] : kPastImageByte;
}

// Made for up to 32 bits: -2147483648 takes 11 of the 16 characters. to_chars prints a
// std::uint8_t as a number and writes no NUL, so the end pointer gives the length.
template <typename Integer> std::string DecimalText(Integer value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Upper-case hexadecimal, at least nDigits long.
std::string HexText(std::uint64_t value, int nDigits = 1) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::transform(buffer, result.ptr, buffer, [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    std::string text(buffer, result.ptr);
    if (text.size() < static_cast<std::size_t>(nDigits))
        text.insert(0, static_cast<std::size_t>(nDigits) - text.size(), '0');
    return text;
}

// The value the "dez" cell shows for an integer type; "hex" shows it masked to the
// type's width.
std::int32_t DezValue(const VariableDescriptor& descriptor, const VariableValues& values) {
    switch (descriptor.nType) {
    case kType16:
        return descriptor.bSigned ? values.s16 : values.u16;
    case kType32:
        // Always read as signed; the flag is not asked.
        return values.s32;
    // Unknown type codes land here too and show as one byte.
    default:
        return descriptor.bSigned ? values.s8 : values.u8;
    }
}

// Cuts off the sign extension: a signed byte of -1 is FFFFFFFF in 32 bits and has to show as FF.
std::uint32_t HexMask(std::int32_t nType) {
    return nType == kType16 ? 0xFFFFu : nType == kType32 ? 0xFFFFFFFFu : 0xFFu;
}

template <typename Float> std::string IeeeText(Float value) {
    // Handled by hand because to_chars may print a NaN with a sign or a suffix.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[32];
    // Gives the shortest text that reads back to the same value in this type, at most 24
    // characters for a double. Converted to double first, a float 0.1 would show as
    // 0.10000000149011612.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "1.500e+07" becomes "1.5e7": a cell has room for every character saved.
std::string CompactNumberText(std::string text) {
    const std::size_t nE = text.find('e');
    std::string exponent;
    if (nE != std::string::npos) {
        exponent = text.substr(nE + 1);
        text.erase(nE);
        const bool bNegative = !exponent.empty() && exponent[0] == '-';
        // Skips the sign and leading zeros, so +07 leaves 7 and -05 becomes e-5. An exponent of
        // nothing but zeros keeps a single 0.
        const std::size_t nDigits = exponent.find_first_not_of("+-0");
        exponent = (bNegative ? "e-" : "e") +
                   (nDigits == std::string::npos ? std::string("0") : exponent.substr(nDigits));
    }
    // Zeros are cut only when there is a point; in 100 they carry the value. 2.000 loses its zeros
    // and then the bare point.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text + exponent;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(" \t");
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(" \t") - nFirst + 1);
}

template <typename Float> FloatTextBits ParseIeee(const std::string& number) {
    Float value{};
    const char* pEnd = number.data() + number.size();
    // Reads straight into Float, so a float is rounded once and checked against its own range.
    const auto [ptr, ec] = std::from_chars(number.data(), pEnd, value);
    // Comes before the range test: from_chars stops at the first character that does not belong,
    // so 1e leaves its e over, and 1e999x is no number rather than out of range.
    if (ptr != pEnd || ec == std::errc::invalid_argument)
        return {FloatTextStatus::NoNumber, 0};
    if (ec == std::errc::result_out_of_range)
        return {FloatTextStatus::OutOfRange, 0};
    if constexpr (sizeof(Float) == 4)
        return {FloatTextStatus::Ok, std::bit_cast<std::uint32_t>(value)};
    else
        return {FloatTextStatus::Ok, std::bit_cast<std::uint64_t>(value)};
}

} // namespace

// The reference is to a member of this object or, for columns without text, to a static empty
// string, so it never points to a temporary.
const std::string& RowCellTexts::Text(int nColumn) const {
    static const std::string empty;
    if (nColumn == kColName)
        return strName;
    if (nColumn == kColAddress)
        return strAddress;
    // values begins with kColChar, so kColDouble is entry 22 - 11 = 11.
    if (nColumn >= kColChar && nColumn <= kColDouble)
        return values[static_cast<std::size_t>(nColumn - kColChar)];
    return empty;
}

VariableValues DecodeVariable(const VariableDescriptor& descriptor, ConstVariableBytes bytes) {
    // Each reading is the first bytes of the eight, as the byte order lines them up.
    std::uint64_t nBigEndian = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kWidestVariableBytes); ++i)
        nBigEndian = nBigEndian << 8 | ByteAt(bytes, i);
    const auto firstBytes = [&](int nBytes) -> std::uint64_t {
        // Byte 0 sits on top, so a shift drops the bytes not wanted: for two of eight it is 48
        // bits, and 12 34 gives 1234.
        if (!descriptor.bLittleEndian)
            return nBigEndian >> (8 * (kWidestVariableBytes - nBytes));
        std::uint64_t nValue = 0;
        // Runs from the last byte down, so byte 0 ends up lowest: 12 34 gives 3412.
        for (int i = nBytes - 1; i >= 0; --i)
            nValue = nValue << 8 | ByteAt(bytes, static_cast<std::size_t>(i));
        return nValue;
    };
    VariableValues values;
    values.u8 = static_cast<std::uint8_t>(ByteAt(bytes, 0));
    values.u16 = static_cast<std::uint16_t>(firstBytes(2));
    values.u32 = static_cast<std::uint32_t>(firstBytes(4));
    values.u64 = firstBytes(8);
    values.s8 = static_cast<std::int8_t>(values.u8);
    values.s16 = static_cast<std::int16_t>(values.u16);
    values.s32 = static_cast<std::int32_t>(values.u32);
    return values;
}

RowCellTexts RowCheckStates(const VariableDescriptor& descriptor) {
    RowCellTexts texts;
    for (const VariableTypeInfo& type : kVariableTypes)
        texts.typeChecked[static_cast<std::size_t>(type.nColumn - kColType8)] =
            descriptor.nType == type.nCode;
    texts.bSignedChecked = descriptor.bSigned != 0;
    texts.bLittleEndianChecked = descriptor.bLittleEndian != 0;
    return texts;
}

RowCellTexts FormatRowCells(const VariableDescriptor& descriptor, std::uint16_t nAddress,
                            ConstVariableBytes bytes) {
    const VariableValues values = DecodeVariable(descriptor, bytes);
    RowCellTexts texts = RowCheckStates(descriptor);
    texts.strName.assign(descriptor.szName, DescriptorNameLength(descriptor));

    char address[4];
    PutHexByte(PutHexByte(address, nAddress >> 8), nAddress & 0xFF);
    texts.strAddress.assign(address, sizeof address);

    const auto text = [&](int nColumn) -> std::string& {
        return texts.values[static_cast<std::size_t>(nColumn - kColChar)];
    };
    if (values.u8 != 0)
        text(kColChar).assign(1, static_cast<char>(values.u8));
    char hexByte[2];
    PutHexByte(hexByte, values.u8);
    text(kColHexByte).assign(hexByte, sizeof hexByte);

    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (pType && pType->kind == ValueKind::Ieee754 && pType->nBytes == 4) {
        text(kColDez) = FloatText(values.Float());
        text(kColHex) = HexText(values.u32, 8);
    } else if (pType && pType->kind == ValueKind::Ieee754) {
        text(kColDez) = FloatText(values.Double());
        text(kColHex) = HexText(values.u64, 16);
    } else {
        const std::int32_t nDez = DezValue(descriptor, values);
        text(kColDez) = DecimalText(nDez);
        text(kColHex) = HexText(static_cast<std::uint32_t>(nDez) & HexMask(descriptor.nType));
    }
    text(kColByte) = DecimalText(values.u8);
    text(kColWord) = DecimalText(values.u16);
    text(kColDword) = DecimalText(values.u32);
    text(kColChar8) = DecimalText(values.s8);
    text(kColShort) = DecimalText(values.s16);
    text(kColLong) = DecimalText(values.s32);
    text(kColFloat) = FloatText(values.Float());
    text(kColDouble) = FloatText(values.Double());
    return texts;
}

bool StoreVariableValue(const VariableDescriptor& descriptor, VariableBytes bytes,
                        std::uint32_t v) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    // Keeps an integer from being written over float or double bits. For integer types v is cut to
    // the width: 300 in one byte stores 2C.
    if (!pType || pType->kind != ValueKind::Integer)
        return false;
    return StoreVariableBits(descriptor, bytes, v);
}

// False means an unknown type or bytes that already hold the value, so by itself it is no sign of
// failure.
bool StoreVariableBits(const VariableDescriptor& descriptor, VariableBytes bytes, std::uint64_t v) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    if (!pType)
        return false;
    const auto nWidth = static_cast<std::size_t>(pType->nBytes);
    std::array<std::uint8_t, kWidestVariableBytes> newBytes{};
    for (std::size_t i = 0; i < nWidth; ++i) {
        // Tells which byte of v goes to place i: 1234 in two bytes is stored as 34 12 little
        // endian and 12 34 big endian. Bits above the width are dropped.
        const std::size_t nShift = descriptor.bLittleEndian ? i : nWidth - 1 - i;
        newBytes[i] = static_cast<std::uint8_t>(v >> (8 * nShift));
    }
    // Only the bytes inside the image are compared and written.
    const std::size_t nInside = std::min(nWidth, bytes.size());
    // For an empty span nInside is 0, so the ranges count as equal and nothing is written.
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
        // Other characters are skipped, not refused. Beyond eight digits the first ones shift out,
        // and a text without digits gives 0.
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
    // The negative side reaches one further: -2147483648 is taken, while 2147483648 gives 0.
    const std::int64_t nLimit = bNegative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t nValue = 0;
    bool bAnyDigit = false;
    // Stops at the first character that is no digit, so 12abc reads as 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        nValue = nValue * 10 + (text[i] - '0');
        bAnyDigit = true;
        // Leaving at the first excess keeps nValue far inside 64 bits, however long the text is.
        if (nValue > nLimit)
            return 0;
    }
    // A 0 stands for no number, for overflow and for a typed zero; the caller cannot tell them
    // apart.
    if (!bAnyDigit)
        return 0;
    return static_cast<std::int32_t>(bNegative ? -nValue : nValue);
}

bool IsAddressCovered(std::span<const VariableDescriptor> table, int nAddress) {
    if (nAddress <= 0 || static_cast<std::size_t>(nAddress) > table.size())
        return false;
    for (int nBack = 1; nBack < kWidestVariableBytes && nBack <= nAddress; ++nBack)
        if (FormatSpannedBytes(table[static_cast<std::size_t>(nAddress - nBack)].nType) > nBack)
            return true;
    return false;
}

std::string_view TypeCaption(const VariableDescriptor& descriptor) {
    const VariableTypeInfo* pType = FindVariableType(descriptor.nType);
    return pType ? pType->strCaption : std::string_view{};
}

std::string FloatText(float value) {
    return IeeeText(value);
}

std::string FloatText(double value) {
    return IeeeText(value);
}

std::string RoundedFloatText(double value, int nSignificantDigits) {
    if (!std::isfinite(value))
        return IeeeText(value);
    // 17 digits tell every double apart. The lower bound keeps the precision nDigits - 1 below
    // from going negative.
    const int nDigits = std::clamp(nSignificantDigits, 1, 17);
    char buffer[64];
    const auto general =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, nDigits);
    std::string text = CompactNumberText(std::string(buffer, general.ptr));
    // The precision counts digits behind the point, hence one less. For 100000 and 6 digits the
    // general form is 100000, while this gives 1.00000e+05, compacted to 1e5, and wins as the
    // shorter; on equal length the general form stays.
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::scientific, nDigits - 1);
    std::string exponentText = CompactNumberText(std::string(buffer, scientific.ptr));
    return exponentText.size() < text.size() ? exponentText : text;
}

FloatTextBits ParseFloatText(std::string_view text, int nBytes) {
    text = TrimBlanks(text);
    // from_chars takes no plus sign; a sign after it would be a second one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, +-5 would lose its plus and pass as -5.
        if (!text.empty() && text.front() == '-')
            return {};
    }
    std::string number(text);
    // A decimal comma as German users type it; with a point beside it the text is
    // ambiguous and no number.
    const std::size_t nComma = number.find(',');
    if (nComma != std::string::npos) {
        // 1,5 goes on as 1.5, while 1.000,5 and 1,2,3 are refused.
        if (number.find_first_of(".,", nComma + 1) != std::string::npos ||
            number.find('.') != std::string::npos)
            return {};
        number[nComma] = '.';
    }
    if (number.empty())
        return {};
    return nBytes == 4 ? ParseIeee<float>(number) : ParseIeee<double>(number);
}

std::optional<std::uint64_t> ParseFloatBits(std::string_view text, int nBytes) {
    text = TrimBlanks(text);
    // A bare 0x is too short to be stripped, so its x fails as a digit below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Leading zeros count here, unlike in the "hex" cell. The limit also keeps the shifts from
    // losing digits: 4 bytes take up to 8, such as 3F800000 for 1.0.
    if (text.empty() || text.size() > static_cast<std::size_t>(2 * nBytes))
        return std::nullopt;
    std::uint64_t nBits = 0;
    for (const char c : text) {
        const int nDigit = HexDigitValue(c);
        if (nDigit < 0)
            return std::nullopt;
        nBits = nBits << 4 | static_cast<std::uint64_t>(nDigit);
    }
    return nBits;
}
