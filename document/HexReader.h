#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "document/HexReadReport.h"
#include "document/VariableDescriptor.h"

using CEepromImage = std::array<std::uint8_t, kEepromBytes>;

// What an image byte holds before any record has stored one.
inline constexpr std::uint8_t kImageFillValue = 0xFF;

// What the tolerant Intel HEX reader makes of a text: the image, the writer settings the
// text provides and what it passed over or found wrong. It sounds nothing and shows
// nothing; the caller decides what the user hears.
struct HexReadResult {
    CEepromImage image;
    std::int32_t nImageSize = 0; // highest address stored + 1, never above 4096
    // The lowest address field of any record (in a window: the lowest offset from its
    // first address of any record at or above it); none when there is none.
    std::optional<std::uint32_t> startAddress;
    // The highest set bit of the longest data record's count; none without data.
    std::optional<std::int32_t> recordLengthExponent;
    HexReadReport report;
};

// One record as the reader took it, for callers that rewrite a file around its records.
struct HexRecordSpan {
    std::size_t nBegin; // the colon
    std::size_t nEnd;   // past the record's last digit
    int nType;
    // Where its first data byte goes: the full address in a window, else the 16-bit one.
    std::uint32_t nAddress;
    const std::uint8_t* pData;
    int nDataBytes; // the data bytes stored; a cut record's whole pairs only
    bool bSetsBase; // an extended address record applied in a window
};

struct HexReadOptions {
    // The image as the 4096 bytes from this address on, in full 32-bit addresses with
    // extended segment (02) and linear (04) address records applied. Without it, every
    // data record goes to the 16-bit address written in it and extended addresses are
    // only reported.
    std::optional<std::uint32_t> windowBase;
    // Told of every record in the order of the text; plain reading leaves it empty.
    std::function<void(const HexRecordSpan&)> onRecord = {};
};

// Reads records wherever a colon stands and skips what it cannot use. Only data records
// store bytes; bytes outside the image are dropped and counted. The text ends at its
// first NUL.
HexReadResult ReadHexText(std::string_view text, const HexReadOptions& options = {});
