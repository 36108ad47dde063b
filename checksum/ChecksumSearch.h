#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "checksum/ChecksumAlgorithm.h"
#include "checksum/ChecksumPlace.h"

// What to search: images of one block (the same length; a candidate must hold in each),
// optionally only one place, and the addresses where a block begins, which make a range
// plausible.
struct CChecksumSearchRequest {
    std::vector<std::span<const std::uint8_t>> images;
    std::optional<int> place;
    std::vector<int> blockStarts; // address 0 counts as one without being listed
    std::size_t nMaxCandidates = 20;
};

struct CChecksumCandidate {
    CChecksumAlgorithm algorithm;
    CChecksumRange range;
    CChecksumPlace place;
    std::uint32_t nStoredValue = 0; // in the first image
    bool bStartsAtBlock = false;
    bool bEndsBeforeChecksum = false; // the checksum follows the range directly
    bool bBesideRange = false;        // the checksum follows or precedes the range directly
};

struct CChecksumSearchResult {
    // The most plausible first, at most nMaxCandidates:
    //  0. the range holds a byte other than 0xFF in some image: erased bytes give
    //     checksums that hold in every image and guard nothing;
    //  1. the range starts at a block start and ends right before the checksum;
    //  2. the checksum lies right after or right before the range;
    //  3. the wider algorithm: a chance hit of 8 bits is 256 times likelier than one of
    //     16, and a 4 KiB image holds thousands of them;
    //  4. the longer range;
    //  5. the lower checksum address, the catalogue's order, the earlier start,
    //     little-endian first.
    std::vector<CChecksumCandidate> candidates;
    // Every algorithm, range, place and byte order that holds in all images.
    std::uint64_t nFound = 0;
};

// Tries every catalogue algorithm on every range and every place outside it (or the one
// place asked for), the value stored in the fewest bytes that hold it (1, 2 or 4), in
// both byte orders. Time grows with the square of the image's length, not its cube: for
// each range start one pass extends every image's checksum byte by byte and looks the
// value up among the stored ones.
CChecksumSearchResult SearchChecksums(const CChecksumSearchRequest& request);
