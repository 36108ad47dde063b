/*
 * Answers questions about layout entries without changing them; only Sort reorders a layout.
 * Entries are matched by address range and, where bytes are shared, by bit masks and union
 * alternatives. Lookups scan the entries in order and return pointers into the layout's vector, so
 * those pointers last only until that vector changes. The functions at the end turn entries into
 * number ranges and into what the checksum engine takes.
 */
#include "document/Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace {

// Serves both directions, so a kind without a row here has an empty name and cannot be read from a
// file.
constexpr auto kKindNames = std::to_array<std::pair<LayoutKind, std::string_view>>({
    {LayoutKind::Int, "int"},
    {LayoutKind::Uint, "uint"},
    {LayoutKind::Float, "float"},
    {LayoutKind::Double, "double"},
    {LayoutKind::Bool, "bool"},
    {LayoutKind::Enum, "enum"},
    {LayoutKind::BitField, "bitfield"},
    {LayoutKind::Text, "text"},
    {LayoutKind::Checksum, "checksum"},
});

// Each byte's bits an entry holds, from its first byte on.
std::vector<std::uint8_t> ByteMasks(const CLayoutEntry& entry) {
    if (entry.kind != LayoutKind::BitField)
        return std::vector<std::uint8_t>(entry.nBytes, 0xFF);
    std::vector<std::uint8_t> masks(entry.nBytes, 0);
    // In a two-byte big-endian unit bit 3 is in byte 1 (2 - 1 - 0) with mask 0x08, and bit 9 in
    // byte 0 with mask 0x02.
    for (std::uint32_t nBit = entry.nBitOffset;
         nBit < entry.nBitOffset + entry.nBitWidth && nBit / 8 < entry.nBytes; ++nBit) {
        // Bit nBit of the unit read as one integer in its byte order.
        const std::uint32_t nByte = entry.bLittleEndian ? nBit / 8 : entry.nBytes - 1 - nBit / 8;
        masks[nByte] |= static_cast<std::uint8_t>(1u << (nBit % 8));
    }
    return masks;
}

// One common union with differing members is enough, at whatever depth of nesting it stands.
bool AreAlternatives(const CLayoutEntry& a, const CLayoutEntry& b) {
    for (const CLayoutUnionMember& inA : a.unions)
        for (const CLayoutUnionMember& inB : b.unions)
            if (inA.strUnion == inB.strUnion && inA.nAlternative != inB.nAlternative)
                return true;
    return false;
}

} // namespace

bool CLayoutEntry::IsNumber() const {
    switch (kind) {
    case LayoutKind::Int:
    case LayoutKind::Uint:
    case LayoutKind::Float:
    case LayoutKind::Double:
        return true;
    case LayoutKind::BitField:
        // Named values make a bit field a choice rather than a quantity, so it takes no scale or
        // limits.
        return enumerators.empty();
    case LayoutKind::Bool:
    case LayoutKind::Enum:
    case LayoutKind::Text:
    case LayoutKind::Checksum:
        break;
    }
    return false;
}

CRawRange RawRangeOf(const CLayoutEntry& entry) {
    // The lowest is the negated maximum, because numeric_limits min() is the smallest positive
    // normal value.
    if (entry.kind == LayoutKind::Float)
        return {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false};
    if (entry.kind == LayoutKind::Double)
        return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), false};
    const unsigned nBits =
        entry.kind == LayoutKind::BitField ? entry.nBitWidth : std::min(entry.nBytes, 8u) * 8;
    // Eight bits give a span of 256: -128 to 127 signed, 0 to 255 unsigned. At 64 bits the
    // subtracted 1 is lost in a double's rounding.
    const double span = std::ldexp(1.0, static_cast<int>(nBits));
    if (entry.IsSigned())
        return {-span / 2, span / 2 - 1, true};
    return {0, span - 1, true};
}

bool CLayoutEntry::IsShown() const {
    return std::all_of(unions.begin(), unions.end(),
                       [](const CLayoutUnionMember& member) { return member.nAlternative == 0; });
}

bool EntriesMayShareBytes(const CLayoutEntry& a, const CLayoutEntry& b) {
    // The common bytes run from nFirst up to, but not including, nEnd; entries that merely touch
    // have none.
    const std::uint32_t nFirst = std::max(a.nAddress, b.nAddress);
    const std::uint32_t nEnd = std::min(a.nAddress + a.nBytes, b.nAddress + b.nBytes);
    if (nFirst >= nEnd || AreAlternatives(a, b))
        return true;
    if (a.kind != LayoutKind::BitField || b.kind != LayoutKind::BitField)
        return false;
    const std::vector<std::uint8_t> masksA = ByteMasks(a);
    const std::vector<std::uint8_t> masksB = ByteMasks(b);
    // Each mask is indexed from its own entry's start, so units that overlap only in part are
    // compared byte for byte.
    for (std::uint32_t nAddress = nFirst; nAddress < nEnd; ++nAddress)
        if ((masksA[nAddress - a.nAddress] & masksB[nAddress - b.nAddress]) != 0)
            return false;
    return true;
}

std::string_view LayoutKindName(LayoutKind kind) {
    for (const auto& [known, strName] : kKindNames)
        if (known == kind)
            return strName;
    return {};
}

std::optional<LayoutKind> LayoutKindFromName(std::string_view strName) {
    for (const auto& [kind, strKnown] : kKindNames)
        if (strKnown == strName)
            return kind;
    return std::nullopt;
}

const CLayoutEntry* CLayout::FindByName(std::string_view strName) const {
    for (const CLayoutEntry& entry : entries)
        if (entry.strName == strName)
            return &entry;
    return nullptr;
}

// Entries in a later alternative of a union are left out, so the result can be empty although an
// entry starts here.
std::vector<const CLayoutEntry*> CLayout::EntriesAt(std::uint32_t nAddress) const {
    std::vector<const CLayoutEntry*> found;
    for (const CLayoutEntry& entry : entries)
        if (entry.nAddress == nAddress && entry.IsShown())
            found.push_back(&entry);
    return found;
}

const CLayoutEntry* CLayout::Covering(std::uint32_t nAddress) const {
    // Bit fields of a long packed run start a unit on the last byte of the one before:
    // that address shows its own unit.
    if (!EntriesAt(nAddress).empty())
        return nullptr;
    for (const CLayoutEntry& entry : entries)
        if (entry.nAddress < nAddress && nAddress < entry.nAddress + entry.nBytes &&
            entry.IsShown())
            return &entry;
    return nullptr;
}

void CLayout::Sort() {
    // Entries with equal address and bit offset, such as union alternatives, keep their relative
    // order.
    std::stable_sort(
        entries.begin(), entries.end(), [](const CLayoutEntry& a, const CLayoutEntry& b) {
            return std::tie(a.nAddress, a.nBitOffset) < std::tie(b.nAddress, b.nBitOffset);
        });
}

CChecksumPlace ChecksumPlaceOf(const CLayoutEntry& entry) {
    return {static_cast<int>(entry.nAddress), static_cast<int>(entry.nBytes),
            entry.bLittleEndian ? ChecksumByteOrder::Little : ChecksumByteOrder::Big};
}

CChecksumRange ChecksumRangeOf(const CLayoutEntry& entry) {
    // An entry without a declaration yields the default range instead of reading an empty
    // optional.
    if (!entry.checksum)
        return {};
    return {static_cast<int>(entry.checksum->nFrom), static_cast<int>(entry.checksum->nTo)};
}
