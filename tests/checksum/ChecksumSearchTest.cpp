#include "checksum/ChecksumSearch.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "checksum/ChecksumPlace.h"

namespace {

using CImage = std::vector<std::uint8_t>;

struct CPlanted {
    const char* pszAlgorithm;
    CChecksumRange range;
    CChecksumPlace place;
};

// A CRC-16/MODBUS over the first block, a CRC-32 over a second, a two's complement sum
// over a third, each stored right after what it covers.
const std::array<CPlanted, 3> kPlanted = {{
    {"CRC-16/MODBUS", {0x000, 0x03D}, {0x03E, 2, ChecksumByteOrder::Little}},
    {"CRC-32", {0x100, 0x1FB}, {0x1FC, 4, ChecksumByteOrder::Big}},
    {"SUM-8/TWOS", {0x300, 0x33E}, {0x33F, 1, ChecksumByteOrder::Little}},
}};
const std::vector<int> kBlockStarts = {0x100, 0x300};

CImage RandomImageWithChecksums(unsigned nSeed) {
    std::mt19937 random(nSeed);
    // 1 KiB holds the three blocks and keeps the test quick; the benchmark takes 4 KiB.
    CImage image(1024);
    for (std::uint8_t& nByte : image)
        nByte = static_cast<std::uint8_t>(random());
    for (const CPlanted& planted : kPlanted) {
        const CChecksumAlgorithm algorithm = *CChecksumAlgorithm::FromName(planted.pszAlgorithm);
        WriteStoredChecksum(image, planted.place, ComputeChecksum(algorithm, image, planted.range));
    }
    return image;
}

bool IsPlanted(const CChecksumCandidate& candidate, const CPlanted& planted) {
    return candidate.algorithm == CChecksumAlgorithm::FromName(planted.pszAlgorithm) &&
           candidate.range == planted.range && candidate.place == planted.place;
}

std::ptrdiff_t RankOf(const CChecksumSearchResult& result, const CPlanted& planted) {
    const auto found =
        std::find_if(result.candidates.begin(), result.candidates.end(),
                     [&](const CChecksumCandidate& c) { return IsPlanted(c, planted); });
    return found == result.candidates.end() ? -1 : found - result.candidates.begin();
}

TEST(ChecksumSearch, FindsPlantedChecksumsInARandomImage) {
    const CImage image = RandomImageWithChecksums(1);
    CChecksumSearchRequest request{{image}, std::nullopt, kBlockStarts, 50};
    const CChecksumSearchResult result = SearchChecksums(request);
    // A random image is full of chance hits of 8 and 16 bits.
    EXPECT_GT(result.nFound, 100'000u);
    ASSERT_EQ(result.candidates.size(), 50u);
    EXPECT_EQ(RankOf(result, kPlanted[1]), 0) << "a CRC-32 beside its block wins";
    EXPECT_GE(RankOf(result, kPlanted[0]), 1);
    EXPECT_LE(RankOf(result, kPlanted[0]), 5);
    // The sum of 8 bits drowns among the chance hits of one image; a second image or the
    // place asked for brings it up (below).
    const CChecksumCandidate& first = result.candidates.front();
    EXPECT_TRUE(first.bStartsAtBlock && first.bEndsBeforeChecksum && first.bBesideRange);
    EXPECT_EQ(first.nStoredValue, ReadStoredChecksum(image, kPlanted[1].place));
}

TEST(ChecksumSearch, ASecondImageOfTheBlockNarrowsTheCandidates) {
    const CImage factory = RandomImageWithChecksums(1);
    const CImage calibrated = RandomImageWithChecksums(2);
    const CChecksumSearchResult one = SearchChecksums({{factory}, std::nullopt, kBlockStarts, 10});
    const CChecksumSearchResult both =
        SearchChecksums({{factory, calibrated}, std::nullopt, kBlockStarts, 10});
    EXPECT_LT(both.nFound * 100, one.nFound);
    EXPECT_EQ(RankOf(both, kPlanted[1]), 0);
    EXPECT_EQ(RankOf(both, kPlanted[0]), 1);
    EXPECT_GE(RankOf(both, kPlanted[2]), 2);
}

TEST(ChecksumSearch, OnePlaceAskedForPutsItsBlockFirst) {
    const CImage image = RandomImageWithChecksums(3);
    for (const CPlanted& planted : kPlanted) {
        const CChecksumSearchResult result =
            SearchChecksums({{image}, planted.place.nAddress, kBlockStarts, 5});
        ASSERT_FALSE(result.candidates.empty()) << planted.pszAlgorithm;
        EXPECT_TRUE(IsPlanted(result.candidates.front(), planted)) << planted.pszAlgorithm;
        for (const CChecksumCandidate& candidate : result.candidates)
            EXPECT_EQ(candidate.place.nAddress, planted.place.nAddress);
    }
}

TEST(ChecksumSearch, RangesNeverCoverTheirOwnChecksum) {
    // XOR-8 over a block that holds its own value would make the whole XOR to zero; the
    // only honest candidates here have the checksum outside what they cover.
    const CImage image = {0x00, 0x00, 0x00, 0x00};
    const CChecksumSearchResult result = SearchChecksums({{image}, std::nullopt, {}, 1000});
    ASSERT_FALSE(result.candidates.empty());
    for (const CChecksumCandidate& candidate : result.candidates) {
        const int nFirst = candidate.place.nAddress;
        const int nLast = nFirst + candidate.place.nSize - 1;
        EXPECT_TRUE(nLast < candidate.range.nFrom || nFirst > candidate.range.nTo)
            << candidate.algorithm.Name() << " " << candidate.range.nFrom << "-"
            << candidate.range.nTo << " at " << nFirst;
    }
    EXPECT_EQ(result.nFound, result.candidates.size());
}

TEST(ChecksumSearch, AskedForNothingFindsNothing) {
    const CImage image(16, 0xFF);
    const CImage shorter(15, 0xFF);
    EXPECT_EQ(SearchChecksums({{}, std::nullopt, {}, 5}).nFound, 0u);
    EXPECT_EQ(SearchChecksums({{image, shorter}, std::nullopt, {}, 5}).nFound, 0u);
    EXPECT_EQ(SearchChecksums({{image}, 16, {}, 5}).nFound, 0u);
    const CChecksumSearchResult counted = SearchChecksums({{image}, std::nullopt, {}, 0});
    EXPECT_GT(counted.nFound, 0u);
    EXPECT_TRUE(counted.candidates.empty());
}

} // namespace
