#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Number of bytes in an EEPROM image, and so of descriptors in a format table.
inline constexpr int kEepromBytes = 4096;

// What the variable that starts at one address is: the same 24 bytes, in the same
// order, as one record of a format file. Values from a format file are kept as they
// stand, so every field may hold anything.
struct VariableDescriptor {
    std::int32_t nType;         // 0 8-bit, 1 16-bit, 2 32-bit, 3 float, 4 double
    std::int32_t bLittleEndian; // non-zero: least significant byte at the address
    std::int32_t bSigned;       // non-zero: two's complement
    char szName[12];            // Windows-1252, NUL-ended unless all 12 bytes are used

    friend bool operator==(const VariableDescriptor&, const VariableDescriptor&) = default;
};

static_assert(sizeof(VariableDescriptor) == 24);
static_assert(offsetof(VariableDescriptor, nType) == 0);
static_assert(offsetof(VariableDescriptor, bLittleEndian) == 4);
static_assert(offsetof(VariableDescriptor, bSigned) == 8);
static_assert(offsetof(VariableDescriptor, szName) == 12);

// 8-bit, little-endian, signed, no name: what every address is until told otherwise.
inline constexpr VariableDescriptor kBuiltInDescriptor{0, 1, 1, {}};

// Always kEepromBytes entries, entry a for address a.
using CFormatTable = std::vector<VariableDescriptor>;

// The process-wide table every new document copies; built-in descriptors until a
// default format file is read or a document's table is made the default.
CFormatTable& DefaultFormatTable();

// The name up to its NUL, at most 12 bytes.
std::size_t DescriptorNameLength(const VariableDescriptor& descriptor);
