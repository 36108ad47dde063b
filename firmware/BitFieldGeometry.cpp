/*
 * Turns a bit field's DWARF position into a byte range and a bit offset inside it.
 * BitFieldFirstBit yields a bit number in memory order, PlaceBitFieldInTouchedBytes stores it as
 * the smallest byte range, and JoinBitFieldUnits then widens overlapping ranges to a common one.
 * That bit number stays the same when a unit grows, whereas nBitOffset may change.
 */
#include "firmware/BitFieldGeometry.h"

#include <algorithm>

namespace {

constexpr std::int64_t kMaxUnitBytes = 8;

// The first bit in memory order (see BitFieldFirstBit) of a field already in a unit.
std::int64_t MemoryFirstBit(const CLayoutEntry& field) {
    const std::int64_t nUnitStart = std::int64_t{field.nAddress} * 8;
    if (field.bLittleEndian)
        return nUnitStart + field.nBitOffset;
    // nBitOffset counts from the least significant bit, which big-endian memory order reaches
    // last: offset 3 and width 5 in a 2-byte unit give 16 - 3 - 5 = 8, the second byte's start.
    return nUnitStart + std::int64_t{field.nBytes} * 8 - field.nBitOffset - field.nBitWidth;
}

// The inverse of MemoryFirstBit. The unit must cover the whole field, or a negative offset would
// wrap in the unsigned cast.
void PlaceInUnit(CLayoutEntry& field, std::int64_t nFirstBit, std::int64_t nUnitAddress,
                 std::int64_t nUnitBytes) {
    const std::int64_t nFromUnitStart = nFirstBit - nUnitAddress * 8;
    const std::int64_t nBitOffset =
        field.bLittleEndian ? nFromUnitStart : nUnitBytes * 8 - nFromUnitStart - field.nBitWidth;
    field.nAddress = static_cast<std::uint32_t>(nUnitAddress);
    field.nBytes = static_cast<std::uint32_t>(nUnitBytes);
    field.nBitOffset = static_cast<std::uint32_t>(nBitOffset);
}

} // namespace

std::optional<std::int64_t> BitFieldFirstBit(const CBitFieldPlace& place, bool bLittleEndian) {
    std::int64_t nFirstBit = 0;
    if (place.dataBitOffset) {
        nFirstBit = *place.dataBitOffset;
    } else if (place.bitOffset) {
        // DW_AT_bit_offset counts from the most significant bit of the storage unit that
        // starts at the member's byte. It goes negative where the field reaches past
        // that unit's end, as packed structures make it: the unit's size then only fixes
        // where the count starts.
        nFirstBit = place.nMemberByte * 8 +
                    (bLittleEndian ? place.nUnitBytes * 8 - *place.bitOffset - place.nBits
                                   : *place.bitOffset);
    } else {
        nFirstBit = place.nMemberByte * 8;
    }
    // Division by 8 rounds towards zero, so bit -3 would otherwise pass for byte 0.
    if (nFirstBit < 0)
        return std::nullopt;
    return nFirstBit;
}

void PlaceBitFieldInTouchedBytes(CLayoutEntry& field, std::int64_t nStructAddress,
                                 std::int64_t nFirstBit, bool bLittleEndian) {
    field.bLittleEndian = bLittleEndian;
    const std::int64_t nFirstByte = nFirstBit / 8;
    // Needs nBitWidth set already, at least 1: bit 6 with width 4 ends in byte (6 + 4 - 1) / 8 =
    // 1.
    const std::int64_t nLastByte = (nFirstBit + field.nBitWidth - 1) / 8;
    PlaceInUnit(field, nStructAddress * 8 + nFirstBit, nStructAddress + nFirstByte,
                nLastByte - nFirstByte + 1);
}

void JoinBitFieldUnits(std::span<CLayoutEntry*> fields) {
    std::size_t nUnitBegin = 0;
    while (nUnitBegin < fields.size()) {
        std::uint32_t nUnitAddress = fields[nUnitBegin]->nAddress;
        std::uint32_t nUnitEnd = nUnitAddress + fields[nUnitBegin]->nBytes;
        std::size_t nUnitFieldsEnd = nUnitBegin + 1;
        for (; nUnitFieldsEnd < fields.size(); ++nUnitFieldsEnd) {
            const CLayoutEntry& next = *fields[nUnitFieldsEnd];
            const std::uint32_t nFirst = std::min(nUnitAddress, next.nAddress);
            const std::uint32_t nEnd = std::max(nUnitEnd, next.nAddress + next.nBytes);
            // Ends are exclusive, so ranges that merely adjoin stay separate units.
            const bool bOverlaps =
                next.nAddress < nUnitEnd && nUnitAddress < next.nAddress + next.nBytes;
            if (!bOverlaps || nEnd - nFirst > kMaxUnitBytes ||
                next.bLittleEndian != fields[nUnitBegin]->bLittleEndian)
                break;
            nUnitAddress = nFirst;
            nUnitEnd = nEnd;
        }
        // MemoryFirstBit reads the old placement before PlaceInUnit overwrites it. A little-endian
        // field at offset 4 of byte 1 gets offset 12 once its unit starts at byte 0.
        for (std::size_t i = nUnitBegin; i < nUnitFieldsEnd; ++i)
            PlaceInUnit(*fields[i], MemoryFirstBit(*fields[i]), nUnitAddress,
                        nUnitEnd - nUnitAddress);
        nUnitBegin = nUnitFieldsEnd;
    }
}
