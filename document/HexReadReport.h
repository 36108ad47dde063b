#pragma once

#include <cstddef>
#include <vector>

// What the tolerant reader passed over or found wrong, with the lines where it did, so
// that callers can tell the user more than a beep does.
struct HexReadReport {
    // Only the first few lines of each kind are kept; the counts are complete.
    static constexpr std::size_t kMaxLinesKept = 64;

    std::size_t nRecords = 0;        // records of 10 or more digits
    std::size_t nChecksumErrors = 0; // data records whose bytes do not add up to 0
    std::size_t nSkippedRuns = 0;    // colons followed by fewer than 10 digits
    std::vector<std::size_t> checksumErrorLines; // 1-based
    std::vector<std::size_t> skippedRunLines;    // 1-based
};
