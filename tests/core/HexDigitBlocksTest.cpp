#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "document/HexDigitBlocks.h"

namespace {

// The characters right beside the digit ranges, and one whose low bits look like a digit.
struct BadCharacter {
    const char* pszName;
    char c;
};

const BadCharacter kBadCharacters[] = {
    {"SlashBeforeZero", '/'},      {"ColonAfterNine", ':'}, {"AtBeforeUpperA", '@'},
    {"UpperG", 'G'},               {"BacktickBeforeLowerA", '`'}, {"LowerG", 'g'},
    {"HighBitOverDigit", '\xB5'},  {"Nul", '\0'},
};

class HexDigitBlocksTest : public ::testing::TestWithParam<BadCharacter> {};

// Every pair count a record can have (count, address, type, up to 255 data bytes and the
// checksum), clean and with the bad character at every position: the blocks must say
// what the one-by-one decoder says.
TEST_P(HexDigitBlocksTest, AgreeWithThePlainDecoderAtEveryLengthAndBadPosition) {
    constexpr std::size_t kMaxPairs = 4 + 255 + 1;
    std::string digits;
    for (std::size_t i = 0; i < 2 * kMaxPairs; ++i)
        digits += "0123456789abcdefABCDEF"[(i * 7) % 22];

    for (std::size_t nPairs = 0; nPairs <= kMaxPairs; ++nPairs) {
        for (std::size_t nBad = 0; nBad <= 2 * nPairs; ++nBad) { // 2 * nPairs: none
            std::string text = digits.substr(0, 2 * nPairs);
            if (nBad < text.size())
                text[nBad] = GetParam().c;
            std::vector<std::uint8_t> plain(nPairs), blocks(nPairs);
            const auto expected = DecodeDigitPairs(text.data(), nPairs, plain.data());
            const auto actual = DecodeDigitPairsInBlocks(text.data(), nPairs, blocks.data());
            ASSERT_EQ(actual, expected) << nPairs << " pairs, bad character at " << nBad;
            if (expected) {
                ASSERT_EQ(blocks, plain) << nPairs << " pairs";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BadCharacters, HexDigitBlocksTest, ::testing::ValuesIn(kBadCharacters),
                         CaseName());

} // namespace
