#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "document/Layout.h"

// Where a bit field's bits lie, as DWARF says it in either of its two ways, and the
// storage units the layout file reads and writes them through.

struct CBitFieldPlace {
    std::int64_t nMemberByte = 0;              // DW_AT_data_member_location
    std::optional<std::int64_t> dataBitOffset; // DW_AT_data_bit_offset (DWARF 4 and later)
    std::optional<std::int64_t> bitOffset;     // DW_AT_bit_offset, with its sign
    std::int64_t nUnitBytes = 0;               // DW_AT_byte_size, else the declared type's
    std::int64_t nBits = 0;                    // DW_AT_bit_size
};

// The field's first bit in memory order from the structure's start: bytes ascending,
// and inside each byte from the least significant bit on little-endian targets, from the
// most significant on big-endian ones. Nothing when it would lie before the structure.
std::optional<std::int64_t> BitFieldFirstBit(const CBitFieldPlace& place, bool bLittleEndian);

// The layout entry's storage unit as exactly the bytes the field's bits touch.
void PlaceBitFieldInTouchedBytes(CLayoutEntry& field, std::int64_t nStructAddress,
                                 std::int64_t nFirstBit, bool bLittleEndian);

// Puts bit fields of one structure whose bytes overlap into one storage unit of up to
// 8 bytes, so that a row shows and an edit writes them together; the bits of each stay
// where they are. Fields, each in the bytes it touches, in the structure's order; a
// chain of fields longer than 8 bytes is cut into units that share a byte.
void JoinBitFieldUnits(std::span<CLayoutEntry*> fields);
