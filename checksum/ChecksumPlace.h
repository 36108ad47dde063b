#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "checksum/ChecksumAlgorithm.h"

enum class ChecksumByteOrder { Little, Big };

// Where a checksum's value is stored: nSize bytes (1, 2 or 4) from nAddress.
struct CChecksumPlace {
    int nAddress = 0;
    int nSize = 0;
    ChecksumByteOrder order = ChecksumByteOrder::Little;

    friend bool operator==(const CChecksumPlace&, const CChecksumPlace&) = default;
};

// The bytes a checksum covers, nFrom to nTo inclusive.
struct CChecksumRange {
    int nFrom = 0;
    int nTo = 0;

    int Length() const { return nTo - nFrom + 1; }
    friend bool operator==(const CChecksumRange&, const CChecksumRange&) = default;
};

// Why a checksum of this algorithm cannot be stored there over that range of an image of
// nImageBytes, or nothing: the range and the place inside the image, the place
// outside the range, the size one of 1, 2 and 4 and wide enough for the value.
std::optional<std::string> ChecksumDeclarationProblem(const CChecksumAlgorithm& algorithm,
                                                      CChecksumPlace place, CChecksumRange range,
                                                      int nImageBytes);

// Both take a place that ChecksumDeclarationProblem accepted for this image.
std::uint32_t ReadStoredChecksum(std::span<const std::uint8_t> image, CChecksumPlace place);
// A value wider than the place keeps only its low bytes.
void WriteStoredChecksum(std::span<std::uint8_t> image, CChecksumPlace place, std::uint32_t nValue);

// The algorithm's value over the range of the image.
std::uint32_t ComputeChecksum(const CChecksumAlgorithm& algorithm,
                              std::span<const std::uint8_t> image, CChecksumRange range);
