#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

// The upper-case digits of a value, without leading zeros: "0" for 0.
inline std::string UpperHexText(std::uint64_t nValue) {
    std::string digits;
    do {
        digits.insert(digits.begin(), kUpperHexDigits[nValue & 0xF]);
        nValue >>= 4;
    } while (nValue != 0);
    return digits;
}

inline int HexDigitValue(char c) {
    return kHexDigitValue[static_cast<std::uint8_t>(c)];
}

// Writes the two upper-case digits of a byte.
inline char* PutHexByte(char* p, unsigned value) {
    p[0] = kUpperHexDigits[(value >> 4) & 0xF];
    p[1] = kUpperHexDigits[value & 0xF];
    return p + 2;
}

// Decodes nPairs digit pairs at pText into pOut, one pair at a time. Returns the sum of
// the bytes, or nothing (with pOut in any state) when one of the characters is no hex
// digit.
inline std::optional<unsigned> DecodeDigitPairs(const char* pText, std::size_t nPairs,
                                                std::uint8_t* pOut) {
    // A negative digit value anywhere leaves its sign bit in nInvalid.
    int nInvalid = 0;
    unsigned nSum = 0;
    for (std::size_t i = 0; i < nPairs; ++i) {
        const int nHigh = HexDigitValue(pText[2 * i]);
        const int nLow = HexDigitValue(pText[2 * i + 1]);
        nInvalid |= nHigh | nLow;
        pOut[i] = static_cast<std::uint8_t>(nHigh << 4 | nLow);
        nSum += pOut[i];
    }
    if (nInvalid < 0)
        return std::nullopt;
    return nSum;
}
