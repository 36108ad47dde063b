#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/VariableDescriptor.h"

// Turns the bytes at one address into the texts of a variable row and edited texts
// back into bytes. No state, no user interface. Texts are Windows-1252 bytes.

// The image bytes from the variable's address to the end of the image. Bytes past the
// end read as 0xFF and are never written.
using VariableBytes = std::span<std::uint8_t>;
// The same bytes where they are only read.
using ConstVariableBytes = std::span<const std::uint8_t>;

// Characters of a name a format file keeps, before the NUL that ends it.
inline constexpr int kStoredNameLength = 11;

struct VariableValues {
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int8_t s8 = 0;
    std::int16_t s16 = 0;
    std::int32_t s32 = 0;
    std::uint64_t u64 = 0; // all eight bytes in the variable's byte order

    // The same bits read as IEEE 754 binary32 and binary64.
    float Float() const { return std::bit_cast<float>(u32); }
    double Double() const { return std::bit_cast<double>(u64); }

    friend bool operator==(const VariableValues&, const VariableValues&) = default;
};

struct RowCellTexts {
    std::string strName;
    std::string strAddress;
    std::array<bool, 5> typeChecked{};  // columns 4 to 8
    bool bSignedChecked = false;        // column 9
    bool bLittleEndianChecked = false;  // column 10
    std::array<std::string, 12> values; // columns 11 to 22

    // Text of an edit column: 0, 3 or 11 to 22; empty for all others.
    const std::string& Text(int nColumn) const;
};

VariableValues DecodeVariable(const VariableDescriptor& descriptor, ConstVariableBytes bytes);

RowCellTexts FormatRowCells(const VariableDescriptor& descriptor, std::uint16_t nAddress,
                            ConstVariableBytes bytes);
// Only the check states of the radios, "s" and "E" the descriptor gives; no texts.
RowCellTexts RowCheckStates(const VariableDescriptor& descriptor);

// Stores v in the size and byte order of an 8, 16 or 32-bit variable; true when a byte
// changed. Other types store nothing.
bool StoreVariableValue(const VariableDescriptor& descriptor, VariableBytes bytes, std::uint32_t v);

// Stores the low bytes of nBits in the variable's size and byte order, whatever its type
// kind; true when a byte changed. Unknown types store nothing.
bool StoreVariableBits(const VariableDescriptor& descriptor, VariableBytes bytes,
                       std::uint64_t nBits);

// Hexadecimal digits in order, everything else skipped; the last eight digits count.
std::uint32_t ParseHexDigits(std::string_view text);

// Leading blanks, one optional minus, digits up to the first other character; 0 when
// there is no digit or the value does not fit 32 bits.
std::int32_t ParseSignedDecimal(std::string_view text);

// Whether a variable that starts before nAddress spans it: a 16-bit one (or one of an
// unknown positive type code) the next address, a 32-bit or float one the next three, a
// double the next seven.
bool IsAddressCovered(std::span<const VariableDescriptor> table, int nAddress);

// Caption of the type radio a descriptor checks: "1", "2", "4", "f", "d" or empty.
std::string_view TypeCaption(const VariableDescriptor& descriptor);

// The shortest decimal text that reads back as the same value; "inf", "-inf" and "nan"
// for the values that are no numbers. No locale: always a decimal point.
std::string FloatText(float value);
std::string FloatText(double value);

// value rounded to at most nSignificantDigits (1 to 17), in fixed or exponent notation,
// whichever is shorter, with an exponent as short as it can be ("1.5e-7"). For cells too
// narrow for the full text.
std::string RoundedFloatText(double value, int nSignificantDigits);

enum class FloatTextStatus { Ok, NoNumber, OutOfRange };

struct FloatTextBits {
    FloatTextStatus status = FloatTextStatus::NoNumber;
    std::uint64_t nBits = 0; // binary32 in the low 32 bits, or binary64
};

// A decimal number as a float (nBytes 4) or a double (nBytes 8): blanks around it, a
// plus or minus sign, a decimal point or comma and an exponent are allowed, as are
// "inf" and "nan". A value beyond the type's range, or one that would round to zero
// though it is not zero, is out of range.
FloatTextBits ParseFloatText(std::string_view text, int nBytes);

// 1 to nBytes * 2 hexadecimal digits, optionally after "0x", blanks around them; the raw
// bits of a float or double. Anything else is no number.
std::optional<std::uint64_t> ParseFloatBits(std::string_view text, int nBytes);
