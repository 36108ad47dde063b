#pragma once

#include <array>
#include <cstdint>

// Hex digit tables shared by the reader, the writer, the codec and the batch tool.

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
