#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "document/HexDigits.h"

// Sixteen digits, eight digit pairs, per step, with the compiler's portable vector
// types: they build to plain SIMD instructions wherever there are some. Only the batch
// tool's large inputs need this: on a whole firmware file, `info` spends most of its own
// time here, and it runs against srec_info's time (bench/budgets). DecodeDigitPairs is
// the reference it must agree with.

namespace hexblocks {

using CharBlock = std::uint8_t __attribute__((vector_size(16)));
using PairBlock = std::uint16_t __attribute__((vector_size(16))); // one pair per lane
using ByteBlock = std::uint8_t __attribute__((vector_size(8)));
inline constexpr std::size_t kPairsPerBlock = 8;

// The sum of the eight lanes, which each add up bytes of one record.
inline unsigned SumOfLanes(const PairBlock& sums) {
    // Four lanes to a word; no lane sum comes near a carry into the next.
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(sums);
    std::uint64_t nFolded = words[0] + words[1];
    nFolded += nFolded >> 32;
    nFolded += nFolded >> 16;
    return static_cast<unsigned>(nFolded & 0xFFFF);
}

// Lanes of a block whose pairs count towards the sum: the last nKept of them, all
// unless a block overlaps the one before it.
inline PairBlock LastLanes(std::size_t nKept) {
    constexpr PairBlock kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    return std::bit_cast<PairBlock>(kLaneIndex >=
                                    static_cast<std::uint16_t>(kPairsPerBlock - nKept));
}

// Adds the pairs of the lanes in countedLanes to sums. False, with pOut and sums in any
// state, when one of the sixteen characters is no hex digit.
inline bool DecodeBlock(const char* pText, std::uint8_t* pOut, PairBlock& sums,
                        const PairBlock& countedLanes) {
    CharBlock chars;
    std::memcpy(&chars, pText, sizeof chars);
    const CharBlock folded = chars | 0x20; // 'A'..'F' as 'a'..'f'
    const auto letter = std::bit_cast<CharBlock>((folded >= 'a') & (folded <= 'f'));
    const auto digit = std::bit_cast<CharBlock>((chars >= '0') & (chars <= '9'));
    const auto valid = std::bit_cast<std::array<std::uint64_t, 2>>(digit | letter);
    if ((valid[0] & valid[1]) != ~std::uint64_t{0})
        return false;
    // Each 16-bit lane holds one pair, its first character in the low byte.
    auto pairs = std::bit_cast<PairBlock>((chars & 0x0F) + (letter & 9));
    pairs = (pairs << 4 | pairs >> 8) & 0xFF;
    sums += pairs & countedLanes;
    const auto bytes = __builtin_convertvector(pairs, ByteBlock);
    std::memcpy(pOut, &bytes, sizeof bytes);
    return true;
}

} // namespace hexblocks

// What DecodeDigitPairs gives, eight pairs per step. The blocks need the first character
// of a pair in the low byte of its lane; elsewhere, and below eight pairs, the pairs go
// one by one.
inline std::optional<unsigned> DecodeDigitPairsInBlocks(const char* pText, std::size_t nPairs,
                                                        std::uint8_t* pOut) {
    using namespace hexblocks;
    if (nPairs < kPairsPerBlock || std::endian::native != std::endian::little)
        return DecodeDigitPairs(pText, nPairs, pOut);
    PairBlock sums{};
    std::size_t i = 0;
    for (; i + kPairsPerBlock <= nPairs; i += kPairsPerBlock)
        if (!DecodeBlock(pText + 2 * i, pOut + i, sums, LastLanes(kPairsPerBlock)))
            return std::nullopt;
    // The rest as one more block that ends with the last pair; the pairs it decodes
    // again come out the same and are not counted twice.
    if (i < nPairs) {
        const std::size_t nLast = nPairs - kPairsPerBlock;
        if (!DecodeBlock(pText + 2 * nLast, pOut + nLast, sums, LastLanes(nPairs - i)))
            return std::nullopt;
    }
    return SumOfLanes(sums);
}
