#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/VariableDescriptor.h"

// Turns the bytes at one address into the texts of a variable row and edited texts
// back into bytes. No state, no user interface. Texts are Windows-1252 bytes.

// The image bytes from the variable's address to the end of the image. Bytes past the
// end read as 0xFF and are never written.
using VariableBytes = std::span<std::uint8_t>;

struct VariableValues {
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int8_t s8 = 0;
    std::int16_t s16 = 0;
    std::int32_t s32 = 0;

    friend bool operator==(const VariableValues&, const VariableValues&) = default;
};

struct RowCellTexts {
    std::string strName;
    std::string strAddress;
    std::array<bool, 5> typeChecked{}; // columns 4 to 8
    bool bSignedChecked = false;       // column 9
    bool bLittleEndianChecked = false; // column 10
    std::array<std::string, 10> values; // columns 11 to 20

    // Text of an edit column: 0, 3 or 11 to 20; empty for all others.
    const std::string& Text(int nColumn) const;
};

VariableValues DecodeVariable(const VariableDescriptor& descriptor, VariableBytes bytes);

RowCellTexts FormatRowCells(const VariableDescriptor& descriptor, std::uint16_t nAddress,
                            VariableBytes bytes);

// Applies the new text of the cell in nColumn. True: show the row again with nColumn as
// its source column.
bool ApplyCellEdit(int nColumn, std::string_view text, VariableDescriptor& descriptor,
                   VariableBytes bytes);

// Applies a click on the button cell in nColumn; never changes image bytes.
bool ApplyCellClick(int nColumn, VariableDescriptor& descriptor);

// Stores v in the variable's size and byte order; true when a byte changed.
bool StoreVariableValue(const VariableDescriptor& descriptor, VariableBytes bytes, std::uint32_t v);

// Hexadecimal digits in order, everything else skipped; the last eight digits count.
std::uint32_t ParseHexDigits(std::string_view text);

// Leading blanks, one optional minus, digits up to the first other character; 0 when
// there is no digit or the value does not fit 32 bits.
std::int32_t ParseSignedDecimal(std::string_view text);

// Whether a 16-bit, float or double variable at nAddress - 1, or a 32-bit one at
// nAddress - 2 or - 3, spans nAddress.
bool IsAddressCovered(std::span<const VariableDescriptor> table, int nAddress);

// Caption of the type radio a descriptor checks: "1", "2", "4", "f", "d" or empty.
std::string_view TypeCaption(const VariableDescriptor& descriptor);
