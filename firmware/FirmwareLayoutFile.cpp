#include "firmware/FirmwareLayoutFile.h"

#include <algorithm>
#include <set>

#include "platform/Translation.h"

namespace {

// As the layout file's reader takes them: more entries on one byte are refused there.
constexpr std::size_t kMaxEntriesOnOneByte = 256;

} // namespace

CLayout MakeFirmwareLayoutFile(const CFirmwareLayout& layout, int nDescribedBytes,
                               std::vector<std::string>& notes) {
    CLayout candidates;
    for (const CLayoutEntry& entry : layout.layoutEntries)
        if (entry.nAddress + entry.nBytes <= static_cast<std::uint32_t>(nDescribedBytes))
            candidates.entries.push_back(entry);
    candidates.Sort();

    // First come, first served, as the format table's bytes are given. Only bit fields
    // with bits of their own and the alternatives of one union share bytes.
    CLayout result;
    std::vector<std::size_t> reaching; // kept entries whose bytes may reach the next
    std::set<std::string> names;
    for (CLayoutEntry& entry : candidates.entries) {
        std::erase_if(reaching, [&](std::size_t nKept) {
            const CLayoutEntry& kept = result.entries[nKept];
            return kept.nAddress + kept.nBytes <= entry.nAddress;
        });
        auto clash = std::find_if(reaching.begin(), reaching.end(), [&](std::size_t nKept) {
            return !EntriesMayShareBytes(result.entries[nKept], entry);
        });
        if (clash != reaching.end() || reaching.size() >= kMaxEntriesOnOneByte) {
            if (clash == reaching.end())
                clash = reaching.begin();
            const CLayoutEntry& kept = result.entries[*clash];
            const bool bBits =
                kept.kind == LayoutKind::BitField && entry.kind == LayoutKind::BitField;
            notes.push_back(Filled(bBits ? Tr("{0}: teilt Bits mit {1}; nicht im Layout")
                                         : Tr("{0}: liegt über {1}; nicht im Layout"),
                                   {entry.strName, kept.strName}));
            continue;
        }
        if (!names.insert(entry.strName).second) {
            for (int nCopy = 2;; ++nCopy)
                if (names.insert(entry.strName + "~" + std::to_string(nCopy)).second) {
                    entry.strName += '~';
                    entry.strName += std::to_string(nCopy);
                    break;
                }
        }
        reaching.push_back(result.entries.size());
        result.entries.push_back(std::move(entry));
    }
    return result;
}
