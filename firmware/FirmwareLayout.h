#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/Layout.h"

// What a firmware's ELF file says about the variables of one of its sections, before
// any of it becomes descriptors. Addresses count from the section's start.

// One value the format table can describe, or one it cannot (nType < 0, strNote says
// why). Described or not, its bytes belong to a variable and are no padding.
struct CFirmwareLeaf {
    std::string strFullName; // UTF-8, as in C: "cfg.baud", "lut[3]"
    std::string strVariable; // the variable it belongs to: "cfg"
    std::int64_t nAddress = 0;
    std::int64_t nBytes = 0;
    std::int32_t nType = -1; // type code of the descriptor; -1: not describable
    bool bSigned = false;
    std::string strNote; // why not describable (in the user's language)
};

// One variable of the section as a whole.
struct CFirmwareVariable {
    std::string strName;
    std::int64_t nAddress = 0;
    std::int64_t nBytes = 0;
    // Bytes of its values that start past the first kFirmwareWindowBytes of the
    // section: no EEPROM image holds them, so they are counted, not described.
    std::int64_t nBytesPastWindow = 0;
};

// The part of a section a format table can describe (the EEPROM's size).
inline constexpr std::int64_t kFirmwareWindowBytes = 4096;

struct CFirmwareLayout {
    std::string strSection;
    std::uint64_t nSectionAddress = 0;
    std::uint64_t nSectionBytes = 0;
    bool bLittleEndian = true;
    std::vector<CFirmwareVariable> variables; // by address
    std::vector<CFirmwareLeaf> leaves;        // by address
    // The same values with their C types, for the layout file: enumerations with their
    // enumerators, bit fields, char arrays as texts, 8-byte integers. Addresses count
    // from the section's start; an entry may still overlap another or reach past the
    // section (MakeFirmwareLayoutFile sorts that out).
    std::vector<CLayoutEntry> layoutEntries;
    std::vector<std::string> notes;           // found while reading, each naming a variable
    std::vector<std::uint8_t> initialBytes;   // the section's first 4096 bytes at most;
                                              // zeros for a section without content
};
