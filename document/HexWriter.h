#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/HexReader.h"

inline constexpr int kMaxHexRecordLengthExponent = 7;

// The settings that decide which image bytes the writer emits and how.
struct HexWriterSettings {
    std::int32_t nImageSize = 0;        // bytes to write, 0 to 4096
    std::uint32_t nStartAddress = 0;    // first address; nothing at 4096 and above
    std::int32_t nRecordLengthExponent = 0; // records of at most 2^n bytes, 0 to 7
    // Where image address 0 lies in the file's address space, within one 64 KiB
    // segment: one extended linear address record before the data puts it there.
    std::optional<std::uint32_t> windowBase;
};

// Intel HEX text of the image: data records of upper-case digits, each ended by CR LF,
// running contiguously from the start address, then the end-of-file record without a
// line end. Records never reach past address 0x0FFF. With a window, the data records
// follow one extended linear address record.
std::string WriteHexText(const CEepromImage& image, const HexWriterSettings& settings);
