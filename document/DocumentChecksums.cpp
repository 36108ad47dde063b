/*
 * Compares the checksums a layout declares with those stored in an image, and rewrites them after
 * an edit or on demand. The entries are first gathered as pointers into the layout, then the
 * computed value is set against the stored one. Both writing functions go from the shortest range
 * to the longest and change the image as they go, so a later entry is computed over what an
 * earlier one wrote. The rest turns results into a count or into text.
 */
#include "document/DocumentChecksums.h"

#include <algorithm>
#include <cstdio>

#include "platform/Translation.h"

namespace {

// The pointers lead into layout.entries and end up in the results handed to callers, so the layout
// must outlive those results and its entries must not move.
std::vector<const CLayoutEntry*> ChecksumEntries(const CLayout& layout) {
    std::vector<const CLayoutEntry*> entries;
    for (const CLayoutEntry& entry : layout.entries)
        if (entry.IsChecksum())
            entries.push_back(&entry);
    return entries;
}

std::uint32_t Computed(const CLayoutEntry& entry, std::span<const std::uint8_t> image) {
    return ComputeChecksum(entry.checksum->algorithm, image, ChecksumRangeOf(entry));
}

bool Differ(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
            std::uint32_t nFrom, std::uint32_t nEnd) {
    // Compares [nFrom, nEnd). This form of std::equal does not know where after ends, so the
    // caller must keep nEnd within both spans.
    return !std::equal(before.begin() + nFrom, before.begin() + nEnd, after.begin() + nFrom);
}

void Widen(CChecksumUpkeep& upkeep, const CLayoutEntry& entry) {
    const std::uint32_t nEnd = entry.nAddress + entry.nBytes;
    // Equal bounds mean nothing has been taken in yet; without this case the minimum would stay at
    // 0. Entries at 0x10 and 0x40 of two bytes each give [0x10, 0x42), gap included.
    if (upkeep.nFirst == upkeep.nEnd) {
        upkeep.nFirst = entry.nAddress;
        upkeep.nEnd = nEnd;
        return;
    }
    upkeep.nFirst = std::min(upkeep.nFirst, entry.nAddress);
    upkeep.nEnd = std::max(upkeep.nEnd, nEnd);
}

} // namespace

std::vector<CChecksumCheck> CheckChecksums(const CLayout& layout,
                                           std::span<const std::uint8_t> image) {
    std::vector<CChecksumCheck> checks;
    for (const CLayoutEntry* pEntry : ChecksumEntries(layout))
        checks.push_back({pEntry, ReadStoredChecksum(image, ChecksumPlaceOf(*pEntry)),
                          Computed(*pEntry, image)});
    return checks;
}

std::size_t CountWrongChecksums(std::span<const CChecksumCheck> checks) {
    return static_cast<std::size_t>(
        std::count_if(checks.begin(), checks.end(),
                      [](const CChecksumCheck& check) { return !check.IsRight(); }));
}

CChecksumUpkeep KeepChecksumsTrue(const CLayout& layout, std::span<const std::uint8_t> before,
                                  std::span<std::uint8_t> after) {
    CChecksumUpkeep upkeep;
    std::vector<const CLayoutEntry*> entries = ChecksumEntries(layout);
    // Images of different sizes cannot be compared byte by byte, so nothing is recomputed.
    if (entries.empty() || before.size() != after.size())
        return upkeep;
    // Inner ranges first: an outer checksum that covers an inner one's bytes then sees
    // them as the inner recomputation left them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CLayoutEntry* pA, const CLayoutEntry* pB) {
                         return ChecksumRangeOf(*pA).Length() < ChecksumRangeOf(*pB).Length();
                     });
    for (const CLayoutEntry* pEntry : entries) {
        const CChecksumRange range = ChecksumRangeOf(*pEntry);
        const auto nFrom = static_cast<std::uint32_t>(range.nFrom);
        // nTo is the last covered byte, so a range from 0x0000 to 0x003D ends at 0x3E, exclusive.
        const auto nEnd = static_cast<std::uint32_t>(range.nTo) + 1;
        // The bound is tested first, because Differ would read past the image. As after already
        // holds the inner checksums written here, a range that covers just their bytes counts as
        // changed too.
        if (nEnd > after.size() || !Differ(before, after, nFrom, nEnd))
            continue;
        if (Differ(before, after, pEntry->nAddress, pEntry->nAddress + pEntry->nBytes))
            continue;
        const CChecksumPlace place = ChecksumPlaceOf(*pEntry);
        // Judged on before: in after, a checksum that was right no longer matches once its data
        // has changed, and could not be told from one that was already wrong.
        if (ReadStoredChecksum(before, place) != Computed(*pEntry, before)) {
            upkeep.leftWrong.push_back(pEntry);
            continue;
        }
        WriteStoredChecksum(after, place, Computed(*pEntry, after));
        upkeep.recomputed.push_back(pEntry);
        Widen(upkeep, *pEntry);
    }
    return upkeep;
}

CChecksumUpkeep RecomputeAllChecksums(const CLayout& layout, std::span<std::uint8_t> image) {
    CChecksumUpkeep upkeep;
    std::vector<const CLayoutEntry*> entries = ChecksumEntries(layout);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CLayoutEntry* pA, const CLayoutEntry* pB) {
                         return ChecksumRangeOf(*pA).Length() < ChecksumRangeOf(*pB).Length();
                     });
    for (const CLayoutEntry* pEntry : entries) {
        const CChecksumPlace place = ChecksumPlaceOf(*pEntry);
        // Computed over the image as earlier turns of the loop left it; an outer range therefore
        // takes in an inner checksum's new value.
        const std::uint32_t nComputed = Computed(*pEntry, image);
        if (ReadStoredChecksum(image, place) == nComputed)
            continue;
        WriteStoredChecksum(image, place, nComputed);
        upkeep.recomputed.push_back(pEntry);
        Widen(upkeep, *pEntry);
    }
    return upkeep;
}

std::string ChecksumValueText(const CLayoutEntry& entry, std::uint32_t nValue) {
    char szText[16];
    // The width is a minimum filled with zeros: the value 5 in a two-byte checksum gives "0x0005".
    std::snprintf(szText, sizeof szText, "0x%0*X", static_cast<int>(2 * entry.nBytes), nValue);
    return szText;
}

std::string WrongChecksumText(const CChecksumCheck& check) {
    const CLayoutEntry& entry = *check.pEntry;
    char szFrom[16];
    char szTo[16];
    std::snprintf(szFrom, sizeof szFrom, "0x%04X", entry.checksum->nFrom);
    std::snprintf(szTo, sizeof szTo, "0x%04X", entry.checksum->nTo);
    return Filled(Tr("{0}: gespeichert {1}, berechnet {2} ({3} über {4} bis {5})"),
                  {entry.strName, ChecksumValueText(entry, check.nStored),
                   ChecksumValueText(entry, check.nComputed), entry.checksum->algorithm.Name(),
                   szFrom, szTo});
}
