/*
 * Filters the reader's entries down to those that do not overlap and gives them unique names.
 * Candidates are sorted first, because each one is compared only with the last entry accepted. A
 * rejected entry leaves a note and does not change that state.
 */
#include "firmware/FirmwareLayoutFile.h"

#include <set>

namespace {

bool SharesUnit(const CLayoutEntry& a, const CLayoutEntry& b) {
    return a.kind == LayoutKind::BitField && b.kind == LayoutKind::BitField &&
           a.nAddress == b.nAddress && a.nBytes == b.nBytes && a.bLittleEndian == b.bLittleEndian;
}

// Width 3 at offset 2 gives (4 * 2 - 1) << 2 = 0x1C. Shifting by the width less one and then
// doubling also works for 64 bits, where a shift by the full width would be undefined.
std::uint64_t BitMask(const CLayoutEntry& entry) {
    if (entry.kind != LayoutKind::BitField || entry.nBitWidth == 0)
        return 0;
    return ((std::uint64_t{1} << (entry.nBitWidth - 1)) * 2 - 1) << entry.nBitOffset;
}

} // namespace

CLayout MakeFirmwareLayoutFile(const CFirmwareLayout& layout, int nDescribedBytes,
                               std::vector<std::string>& notes) {
    CLayout candidates;
    // Entries reaching past the described bytes are dropped here without a note.
    for (const CLayoutEntry& entry : layout.layoutEntries)
        if (entry.nAddress + entry.nBytes <= static_cast<std::uint32_t>(nDescribedBytes))
            candidates.entries.push_back(entry);
    candidates.Sort();

    // First come, first served, as the format table's bytes are given; a union's later
    // members never arrive, the reader describes its first one only.
    CLayout result;
    // The bits taken in the storage unit of the last accepted entry; 0 if that is no bit field.
    std::uint64_t nUnitBits = 0;
    std::set<std::string> names;
    for (CLayoutEntry& entry : candidates.entries) {
        const CLayoutEntry* pLast = result.entries.empty() ? nullptr : &result.entries.back();
        if (pLast && SharesUnit(*pLast, entry)) {
            if ((nUnitBits & BitMask(entry)) != 0) {
                notes.push_back(entry.strName + ": teilt Bits mit " + pLast->strName +
                                "; nicht im Layout");
                continue;
            }
            nUnitBits |= BitMask(entry);
        } else if (pLast && entry.nAddress < pLast->nAddress + pLast->nBytes) {
            notes.push_back(entry.strName + ": liegt über " + pLast->strName +
                            "; nicht im Layout");
            continue;
        } else {
            nUnitBits = BitMask(entry);
        }
        // Copies count up until a name is free, so a third "state" becomes "state~3".
        if (!names.insert(entry.strName).second) {
            for (int nCopy = 2;; ++nCopy)
                if (names.insert(entry.strName + "~" + std::to_string(nCopy)).second) {
                    entry.strName += "~" + std::to_string(nCopy);
                    break;
                }
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}
