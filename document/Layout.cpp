/*
 * Translates kinds to and from their text names through one shared table and finds entries by
 * linear searches that work in any order, handing out pointers that hold only until the entries
 * vector changes.
 */
#include "document/Layout.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

constexpr auto kKindNames = std::to_array<std::pair<LayoutKind, std::string_view>>({
    {LayoutKind::Int, "int"},
    {LayoutKind::Uint, "uint"},
    {LayoutKind::Float, "float"},
    {LayoutKind::Double, "double"},
    {LayoutKind::Bool, "bool"},
    {LayoutKind::Enum, "enum"},
    {LayoutKind::BitField, "bitfield"},
    {LayoutKind::Text, "text"},
});

} // namespace

std::string_view LayoutKindName(LayoutKind kind) {
    for (const auto& [known, strName] : kKindNames)
        if (known == kind)
            return strName;
    return {};
}

// The match is exact, case included: "int" is found, "Int" gives nullopt.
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

std::vector<const CLayoutEntry*> CLayout::EntriesAt(std::uint32_t nAddress) const {
    std::vector<const CLayoutEntry*> found;
    for (const CLayoutEntry& entry : entries)
        if (entry.nAddress == nAddress)
            found.push_back(&entry);
    return found;
}

// An entry at 0x0010 with 4 bytes covers 0x0011 to 0x0013. Its own start gives null here and is
// found through EntriesAt.
const CLayoutEntry* CLayout::Covering(std::uint32_t nAddress) const {
    for (const CLayoutEntry& entry : entries)
        if (entry.nAddress < nAddress && nAddress < entry.nAddress + entry.nBytes)
            return &entry;
    return nullptr;
}

void CLayout::Sort() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CLayoutEntry& a, const CLayoutEntry& b) {
                         // The bit offset only breaks ties between equal addresses. Entries equal
                         // in both keep their relative order, because the sort is stable.
                         return std::tie(a.nAddress, a.nBitOffset) <
                                std::tie(b.nAddress, b.nBitOffset);
                     });
}
