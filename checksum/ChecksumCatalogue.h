#pragma once

// The catalogue as compile-time data, for the sources of this folder only: Boost's
// table-driven CRC takes its parameters as template arguments, so each entry is
// instantiated from this table.

#include <array>
#include <cstdint>
#include <string_view>

#include "checksum/ChecksumAlgorithm.h"

struct CCatalogueEntry {
    std::string_view strName;
    std::string_view strAlias;
    ChecksumKind kind;
    CCrcParameters crc; // nWidth alone for the sums
    // The value over the ASCII text "123456789", as the published CRC catalogue gives it.
    std::uint32_t nCheck;
};

// CRC parameters and check values as the published catalogue of parametrised CRC
// algorithms lists them; CRCs first, by width, then the sums.
inline constexpr auto kChecksumCatalogue = std::to_array<CCatalogueEntry>({
    {"CRC-8/SMBUS", "", ChecksumKind::Crc, {8, 0x07, 0x00, false, false, 0x00}, 0xF4},
    {"CRC-8/MAXIM-DOW", "", ChecksumKind::Crc, {8, 0x31, 0x00, true, true, 0x00}, 0xA1},
    {"CRC-16/ARC", "", ChecksumKind::Crc, {16, 0x8005, 0x0000, true, true, 0x0000}, 0xBB3D},
    {"CRC-16/MODBUS", "", ChecksumKind::Crc, {16, 0x8005, 0xFFFF, true, true, 0x0000}, 0x4B37},
    {"CRC-16/IBM-3740",
     "CRC-16/CCITT-FALSE",
     ChecksumKind::Crc,
     {16, 0x1021, 0xFFFF, false, false, 0x0000},
     0x29B1},
    {"CRC-16/AUG-CCITT", "", ChecksumKind::Crc, {16, 0x1021, 0x1D0F, false, false, 0x0000}, 0xE5CC},
    {"CRC-16/XMODEM", "", ChecksumKind::Crc, {16, 0x1021, 0x0000, false, false, 0x0000}, 0x31C3},
    {"CRC-16/KERMIT", "", ChecksumKind::Crc, {16, 0x1021, 0x0000, true, true, 0x0000}, 0x2189},
    {"CRC-16/MCRF4XX", "", ChecksumKind::Crc, {16, 0x1021, 0xFFFF, true, true, 0x0000}, 0x6F91},
    {"CRC-32/ISO-HDLC",
     "CRC-32",
     ChecksumKind::Crc,
     {32, 0x04C11DB7, 0xFFFFFFFF, true, true, 0xFFFFFFFF},
     0xCBF43926},
    {"CRC-32/MPEG-2",
     "",
     ChecksumKind::Crc,
     {32, 0x04C11DB7, 0xFFFFFFFF, false, false, 0x00000000},
     0x0376E6E7},
    {"CRC-32/ISCSI",
     "CRC-32C",
     ChecksumKind::Crc,
     {32, 0x1EDC6F41, 0xFFFFFFFF, true, true, 0xFFFFFFFF},
     0xE3069283},
    {"SUM-8", "", ChecksumKind::Sum, {8, 0, 0, false, false, 0}, 0xDD},
    {"SUM-16", "", ChecksumKind::Sum, {16, 0, 0, false, false, 0}, 0x01DD},
    {"SUM-8/TWOS", "", ChecksumKind::TwosSum, {8, 0, 0, false, false, 0}, 0x23},
    {"XOR-8", "", ChecksumKind::Xor, {8, 0, 0, false, false, 0}, 0x31},
});
