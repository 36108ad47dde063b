#pragma once

#include <array>
#include <bit>
#include <cstdint>

// Hex digit tables shared by the reader, the writer and the codec.

// Value of a hexadecimal digit character, -1 for anything else.
inline constexpr std::array<std::int8_t, 256> kHexDigitValue = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<std::int8_t>(10 + i);
        table['a' + i] = static_cast<std::int8_t>(10 + i);
    }
    return table;
}();

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

inline int HexDigitValue(char c) {
    return kHexDigitValue[static_cast<std::uint8_t>(c)];
}

// Writes the two upper-case digits of a byte.
inline char* PutHexByte(char* p, unsigned value) {
    p[0] = kUpperHexDigits[(value >> 4) & 0xF];
    p[1] = kUpperHexDigits[value & 0xF];
    return p + 2;
}

// Eight bytes and their sixteen digits at a time, for the reader and the writer, with
// the compiler's portable vector types: they build to plain SIMD instructions wherever
// there are some. One 16-bit lane holds one digit pair or one byte.
using HexCharBlock = std::uint8_t __attribute__((vector_size(16)));
using HexPairBlock = std::uint16_t __attribute__((vector_size(16)));
using HexByteBlock = std::uint8_t __attribute__((vector_size(8)));
inline constexpr std::size_t kHexBytesPerBlock = 8;

// The sum of the eight lanes, which each add up bytes of one record.
inline unsigned SumOfLanes(const HexPairBlock& sums) {
    // Four lanes to a word; no lane sum comes near a carry into the next.
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(sums);
    std::uint64_t nFolded = words[0] + words[1];
    nFolded += nFolded >> 32;
    nFolded += nFolded >> 16;
    return static_cast<unsigned>(nFolded & 0xFFFF);
}
