#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checksum/ChecksumAlgorithm.h"
#include "checksum/ChecksumPlace.h"

// What the fixed 24-byte descriptor cannot say about a variable, taken from the
// firmware: its full name and its C type. A layout lies beside a format file and is
// read and written as NAME.HexLayout; the format file itself stays as other programs
// read it.

// Checksum: an unsigned value the program computes over other bytes of the image, never
// one the user types.
enum class LayoutKind { Int, Uint, Float, Double, Bool, Enum, BitField, Text, Checksum };

// The kinds' names in the file and in the batch tool.
std::string_view LayoutKindName(LayoutKind kind);
std::optional<LayoutKind> LayoutKindFromName(std::string_view strName);

struct CLayoutEnumerator {
    std::string strName; // UTF-8
    std::int64_t nValue = 0;
    friend bool operator==(const CLayoutEnumerator&, const CLayoutEnumerator&) = default;
};

// Keys of an entry or of the file that this program does not use (a "unit", a
// "description" added by hand): kept as their JSON text, so that a rewrite from the
// firmware hands them on untouched.
using CLayoutExtraKeys = std::map<std::string, std::string>;

// Where an entry lies inside a union: the union's full name and which of its members,
// counted from 0 in the firmware's order, holds the entry. Entries of different
// alternatives of one union share its bytes.
struct CLayoutUnionMember {
    std::string strUnion;
    std::uint32_t nAlternative = 0;
    friend bool operator==(const CLayoutUnionMember&, const CLayoutUnionMember&) = default;
};

// How a number reads as the engineer thinks of it: physical = raw × factor + offset,
// with a unit, the limits a value may take (in physical units) and decimals to show.
// Each key is kept as given, so a file reads and writes back as it was; an absent
// factor is 1, an absent offset 0.
struct CLayoutPhysical {
    std::string strUnit; // UTF-8, empty: none
    std::optional<double> factor;
    std::optional<double> offset;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<std::uint32_t> digits;
    std::string strDescription; // UTF-8

    double Factor() const { return factor.value_or(1.0); }
    double Offset() const { return offset.value_or(0.0); }
    // Whether the value is shown and taken as a physical value rather than as stored.
    bool IsScaled() const { return factor || offset || digits || !strUnit.empty(); }
    bool HasLimits() const { return min || max; }
    bool IsEmpty() const { return !IsScaled() && !HasLimits() && strDescription.empty(); }
    friend bool operator==(const CLayoutPhysical&, const CLayoutPhysical&) = default;
};

// Decimals a physical value shows at most; more than a double carries would be noise.
inline constexpr std::uint32_t kMaxPhysicalDigits = 15;

// What a checksum entry computes, and over which bytes of the image (inclusive, image
// addresses). The algorithm's name keeps the spelling of the file, so that an alias or a
// name in lower case is written back as it was read; empty for a CRC by parameters.
struct CLayoutChecksum {
    CChecksumAlgorithm algorithm;
    std::string strAlgorithmName;
    std::uint32_t nFrom = 0;
    std::uint32_t nTo = 0;
    friend bool operator==(const CLayoutChecksum&, const CLayoutChecksum&) = default;
};

// One value: a variable, a structure's field or an array's element, as the format file
// has them; a bit field is one entry per field, all naming the storage unit they share.
struct CLayoutEntry {
    std::string strName; // full, UTF-8, as C spells the access: "link.flags.ready"
    std::uint32_t nAddress = 0;
    std::uint32_t nBytes = 1; // a bit field's: its storage unit's
    bool bLittleEndian = true;
    LayoutKind kind = LayoutKind::Uint;
    // Int and Uint say it by their kind; here for enumerations and bit fields.
    bool bSigned = false;
    // Enum, and BitField of an enumeration: in the firmware's order
    std::vector<CLayoutEnumerator> enumerators;
    // BitField only: the bits of the storage unit read as one integer in its byte
    // order, counted from the least significant bit.
    std::uint32_t nBitOffset = 0;
    std::uint32_t nBitWidth = 0;
    // The unions around the entry, outermost first; empty outside any union.
    std::vector<CLayoutUnionMember> unions;
    // Unit, scale, limits and description; numbers only, the description for any.
    CLayoutPhysical physical;
    // Checksum only.
    std::optional<CLayoutChecksum> checksum;
    CLayoutExtraKeys extraKeys;

    bool IsSigned() const { return kind == LayoutKind::Int || bSigned; }
    // Whether it holds one number a scale and limits apply to: an integer, float or
    // double, a bit field without names for its values.
    bool IsNumber() const;
    bool IsChecksum() const { return kind == LayoutKind::Checksum && checksum.has_value(); }
    // Whether the rows show it: outside unions, or in the first alternative of each.
    bool IsShown() const;
    friend bool operator==(const CLayoutEntry&, const CLayoutEntry&) = default;
};

// The smallest and largest raw number the entry's bits hold (a float's and double's
// largest finite magnitudes), and whether only whole numbers are raw values.
struct CRawRange {
    double lowest = 0;
    double highest = 0;
    bool bWhole = true;
};
CRawRange RawRangeOf(const CLayoutEntry& entry);

// Where a checksum entry keeps its value and what it covers, as the checksum engine
// takes them; for a checksum entry only.
CChecksumPlace ChecksumPlaceOf(const CLayoutEntry& entry);
CChecksumRange ChecksumRangeOf(const CLayoutEntry& entry);

// Whether two entries may lie where they lie: no bit of the one is a bit of the other
// (bit fields that share a byte each keep bits of their own), or they are different
// alternatives of one union.
bool EntriesMayShareBytes(const CLayoutEntry& a, const CLayoutEntry& b);

// The entries by address, bit fields of one unit by bit offset.
struct CLayout {
    std::vector<CLayoutEntry> entries;
    CLayoutExtraKeys extraKeys;

    bool IsEmpty() const { return entries.empty(); }
    const CLayoutEntry* FindByName(std::string_view strName) const;
    // The entries that start at nAddress: one, or the bit fields of one storage unit.
    // Of a union only the first alternative is shown; FindByName finds every one.
    std::vector<const CLayoutEntry*> EntriesAt(std::uint32_t nAddress) const;
    // The entry whose bytes hold nAddress, when it does not start there (a text's later
    // characters, say) and nothing else does: such an address shows no variable of its own.
    const CLayoutEntry* Covering(std::uint32_t nAddress) const;
    // Puts the entries in the order the file keeps.
    void Sort();
    friend bool operator==(const CLayout&, const CLayout&) = default;
};
