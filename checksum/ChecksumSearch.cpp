#include "checksum/ChecksumSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <optional>
#include <system_error>
#include <thread>

#include "checksum/ChecksumEngines.h"

namespace {

constexpr int kOrders = 2; // little, big

// The values of all images at one place, or of one range, as one key. Up to 64 bits
// they are laid side by side and compare exactly; beyond, they are mixed into a hash,
// and every candidate reported is checked value by value.
class CKeyMaker {
public:
    CKeyMaker(std::size_t nImages, int nWidth)
        : m_nWidth(nWidth), m_bExact(nImages * static_cast<std::size_t>(nWidth) <= 64) {}

    std::uint64_t Start() const { return 0; }
    std::uint64_t Add(std::uint64_t nKey, std::uint32_t nValue) const {
        if (m_bExact)
            return (m_nWidth == 64 ? 0 : nKey << m_nWidth) | nValue;
        return (nKey ^ nValue) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    }

private:
    int m_nWidth;
    bool m_bExact;
};

// The stored values of one value size: for each distinct key the places (and byte
// orders) that hold it, how many of them the current range leaves outside, and an
// open-addressing index from key to entry, small enough to stay in the cache.
class CStoredValues {
public:
    struct Holder {
        int nPlace;
        ChecksumByteOrder order;
    };

    CStoredValues(const CChecksumSearchRequest& request, int nBytes, int nImageBytes)
        : m_nBytes(nBytes), m_placeEntries(static_cast<std::size_t>(nImageBytes) * kOrders, kNone) {
        const CKeyMaker keys(request.images.size(), 8 * nBytes);
        int nFirst = 0;
        int nLast = nImageBytes - nBytes;
        if (request.place) {
            nFirst = *request.place;
            nLast = std::min(nLast, *request.place);
        }
        std::vector<std::pair<std::uint64_t, Holder>> holders;
        for (int nPlace = nFirst; nPlace <= nLast; ++nPlace) {
            std::uint64_t nLittle = keys.Start();
            std::uint64_t nBig = keys.Start();
            for (const std::span<const std::uint8_t> image : request.images) {
                nLittle = keys.Add(nLittle, ReadStoredChecksum(image, {nPlace, nBytes,
                                                                       ChecksumByteOrder::Little}));
                nBig = keys.Add(
                    nBig, ReadStoredChecksum(image, {nPlace, nBytes, ChecksumByteOrder::Big}));
            }
            holders.push_back({nLittle, {nPlace, ChecksumByteOrder::Little}});
            // Bytes that read alike both ways are one candidate, not two.
            if (nBig != nLittle)
                holders.push_back({nBig, {nPlace, ChecksumByteOrder::Big}});
        }
        std::sort(holders.begin(), holders.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.nPlace < b.second.nPlace;
        });
        // A quarter full at most, so that a key looked up in vain, the common case, ends
        // at the first or second slot; sized by the distinct keys, so that the 256 of one
        // byte stay in the fastest cache.
        std::size_t nDistinct = 0;
        for (std::size_t i = 0; i < holders.size(); ++i)
            nDistinct += i == 0 || holders[i].first != holders[i - 1].first ? 1 : 0;
        m_nSlotBits = std::max(4, static_cast<int>(std::bit_width(nDistinct * 4)));
        m_slots.assign(std::size_t{1} << m_nSlotBits, Slot{});
        for (const auto& [nKey, holder] : holders) {
            if (m_keys.empty() || m_keys.back() != nKey) {
                m_keys.push_back(nKey);
                m_firstHolder.push_back(static_cast<int>(m_holders.size()));
                Insert(nKey, static_cast<int>(m_keys.size() - 1));
                const std::uint64_t nBit = FilterBit(nKey);
                m_filter[nBit / 64] |= std::uint64_t{1} << (nBit % 64);
            }
            const int nEntry = static_cast<int>(m_keys.size() - 1);
            m_placeEntries[PlaceSlot(holder.nPlace, holder.order)] = nEntry;
            m_holders.push_back(holder);
        }
        m_firstHolder.push_back(static_cast<int>(m_holders.size()));
        m_outside.resize(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            m_outside[i] = m_firstHolder[i + 1] - m_firstHolder[i];
    }

    bool IsEmpty() const { return m_keys.empty(); }
    int Bytes() const { return m_nBytes; }

    // Whether the key may be held: one bit of a small table that stays in the fastest
    // cache, clear for most keys no place holds.
    bool MayHold(std::uint64_t nKey) const {
        const std::uint64_t nBit = FilterBit(nKey);
        return (m_filter[nBit / 64] >> (nBit % 64)) & 1u;
    }

    int Find(std::uint64_t nKey) const {
        const std::size_t nMask = m_slots.size() - 1;
        for (std::size_t i = Hash(nKey);; i = (i + 1) & nMask) {
            const Slot& slot = m_slots[i];
            if (slot.nEntry == kNone || slot.nKey == nKey)
                return slot.nEntry;
        }
    }

    // The entry whose key the place holds in that order, kNone for none.
    int EntryAt(int nPlace, ChecksumByteOrder order) const {
        return m_placeEntries[PlaceSlot(nPlace, order)];
    }

    // How many of the entry's holders the range at hand leaves outside (Cover).
    int Outside(int nEntry) const { return m_outside[static_cast<std::size_t>(nEntry)]; }
    std::span<const Holder> Holders(int nEntry) const {
        const auto nFirst =
            static_cast<std::size_t>(m_firstHolder[static_cast<std::size_t>(nEntry)]);
        const auto nEnd =
            static_cast<std::size_t>(m_firstHolder[static_cast<std::size_t>(nEntry) + 1]);
        return std::span(m_holders).subspan(nFirst, nEnd - nFirst);
    }

    // The place now lies in the range (nDelta 1), or no longer does (-1). Kept as counts
    // that follow the range, as a count from the holders on every hit costs more than
    // the whole computation of the checksums.
    void Cover(int nPlace, int nDelta) {
        for (int nOrder = 0; nOrder < kOrders; ++nOrder) {
            const int nEntry = m_placeEntries[static_cast<std::size_t>(nPlace * kOrders + nOrder)];
            if (nEntry != kNone)
                m_outside[static_cast<std::size_t>(nEntry)] -= nDelta;
        }
    }

    static constexpr int kNone = -1;

private:
    struct Slot {
        std::uint64_t nKey = 0;
        int nEntry = kNone;
    };

    static std::uint64_t FilterBit(std::uint64_t nKey) {
        return (nKey * 0xD6E8FEB86659FD93ull) >> (64 - kFilterBits);
    }
    std::size_t Hash(std::uint64_t nKey) const {
        return static_cast<std::size_t>((nKey * 0x9E3779B97F4A7C15ull) >> (64 - m_nSlotBits));
    }
    void Insert(std::uint64_t nKey, int nEntry) {
        const std::size_t nMask = m_slots.size() - 1;
        std::size_t i = Hash(nKey);
        while (m_slots[i].nEntry != kNone)
            i = (i + 1) & nMask;
        m_slots[i] = {nKey, nEntry};
    }
    static std::size_t PlaceSlot(int nPlace, ChecksumByteOrder order) {
        return static_cast<std::size_t>(nPlace) * kOrders +
               (order == ChecksumByteOrder::Big ? 1 : 0);
    }

    static constexpr int kFilterBits = 16;

    int m_nBytes;
    std::array<std::uint64_t, (1u << kFilterBits) / 64> m_filter{};
    int m_nSlotBits = 4;
    std::vector<Slot> m_slots;
    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_firstHolder;
    std::vector<Holder> m_holders;
    std::vector<int> m_placeEntries;
    std::vector<int> m_outside;
};

struct CFoundCandidate {
    std::uint64_t nRank;
    std::size_t nAlgorithm;
    CChecksumRange range;
    CChecksumPlace place;
};

// The best candidates so far, as a heap with the worst on top.
class CBestCandidates {
public:
    explicit CBestCandidates(std::size_t nLimit) : m_nLimit(nLimit) {}

    // Whether a candidate of this rank would be kept.
    bool Admits(std::uint64_t nRank) const {
        return m_nLimit != 0 && (m_heap.size() < m_nLimit || nRank > m_heap.front().nRank);
    }

    void Add(const CFoundCandidate& candidate) {
        if (!Admits(candidate.nRank))
            return;
        const auto worse = [](const CFoundCandidate& a, const CFoundCandidate& b) {
            return a.nRank > b.nRank;
        };
        if (m_heap.size() == m_nLimit) {
            std::pop_heap(m_heap.begin(), m_heap.end(), worse);
            m_heap.pop_back();
        }
        m_heap.push_back(candidate);
        std::push_heap(m_heap.begin(), m_heap.end(), worse);
    }

    std::vector<CFoundCandidate> Sorted() const {
        std::vector<CFoundCandidate> sorted = m_heap;
        std::sort(
            sorted.begin(), sorted.end(),
            [](const CFoundCandidate& a, const CFoundCandidate& b) { return a.nRank > b.nRank; });
        return sorted;
    }

private:
    std::size_t m_nLimit;
    std::vector<CFoundCandidate> m_heap;
};

// The ranking of CChecksumSearchResult as one number, higher is better, every criterion
// in bits of its own below the one before.
struct CRanker {
    const std::vector<bool>& blockStarts;
    // Per address, how many bytes before it hold anything but 0xFF in some image.
    const std::vector<int>& writtenBefore;
    int nWidth;
    std::size_t nAlgorithm;

    std::uint64_t Rank(CChecksumRange range, int nPlace, int nBytes,
                       ChecksumByteOrder order) const {
        const bool bEndsBefore = nPlace == range.nTo + 1;
        const bool bBeside = bEndsBefore || nPlace + nBytes == range.nFrom;
        return Bounds(range, bEndsBefore, bBeside) |
               (static_cast<std::uint64_t>(0xFFF - nPlace) << 18) |
               (static_cast<std::uint64_t>(31 - nAlgorithm) << 13) |
               (static_cast<std::uint64_t>(0xFFF - range.nFrom) << 1) |
               (order == ChecksumByteOrder::Little ? 1u : 0u);
    }

    // The part that does not depend on the place: what a range can reach at best.
    std::uint64_t Bounds(CChecksumRange range, bool bEndsBefore, bool bBeside) const {
        const bool bFirst = bEndsBefore && blockStarts[static_cast<std::size_t>(range.nFrom)];
        // Erased bytes (0xFF) read alike in every image and give checksums that hold
        // everywhere: CRC-32 of four 0xFF is 0xFFFFFFFF, say. Nobody guards them.
        const bool bWritten = writtenBefore[static_cast<std::size_t>(range.nTo) + 1] !=
                              writtenBefore[static_cast<std::size_t>(range.nFrom)];
        return (static_cast<std::uint64_t>(bWritten) << 52) |
               (static_cast<std::uint64_t>(bFirst) << 51) |
               (static_cast<std::uint64_t>(bBeside) << 50) |
               (static_cast<std::uint64_t>(nWidth) << 44) |
               (static_cast<std::uint64_t>(range.Length()) << 30);
    }
    static constexpr std::uint64_t kPlaceBits = (std::uint64_t{1} << 30) - 1;
};

// Range starts searched together: each lane's computation waits on its previous byte,
// and four lanes side by side keep the processor busy during that wait.
constexpr int kLanes = 4;

// Every image's value of every range from nFrom + lane on, lane by lane: values[image]
// [lane * nImageBytes + nTo] is the value of nFrom + lane to nTo.
template <typename Engine>
void ComputeLanes(const CChecksumSearchRequest& request, int nFrom, int nImageBytes,
                  std::vector<std::vector<std::uint32_t>>& values) {
    const int nLanes = std::min(kLanes, nImageBytes - nFrom);
    for (std::size_t i = 0; i < request.images.size(); ++i) {
        const std::uint8_t* pBytes = request.images[i].data();
        std::uint32_t* pValues = values[i].data();
        std::array<Engine, kLanes> engines;
        // Each lane starts one byte after the one before; from the last lane's start on
        // all of them take the same byte.
        for (int nTo = nFrom; nTo < nFrom + nLanes - 1; ++nTo)
            for (int nLane = 0; nLane <= nTo - nFrom; ++nLane) {
                engines[static_cast<std::size_t>(nLane)].process_byte(pBytes[nTo]);
                pValues[nLane * nImageBytes + nTo] =
                    static_cast<std::uint32_t>(engines[static_cast<std::size_t>(nLane)].checksum());
            }
        if (nLanes == kLanes) {
            for (int nTo = nFrom + kLanes - 1; nTo < nImageBytes; ++nTo) {
                const std::uint8_t nByte = pBytes[nTo];
                for (int nLane = 0; nLane < kLanes; ++nLane) {
                    engines[static_cast<std::size_t>(nLane)].process_byte(nByte);
                    pValues[nLane * nImageBytes + nTo] = static_cast<std::uint32_t>(
                        engines[static_cast<std::size_t>(nLane)].checksum());
                }
            }
        } else {
            for (int nTo = nFrom + nLanes - 1; nTo < nImageBytes; ++nTo)
                for (int nLane = 0; nLane < nLanes; ++nLane) {
                    engines[static_cast<std::size_t>(nLane)].process_byte(pBytes[nTo]);
                    pValues[nLane * nImageBytes + nTo] = static_cast<std::uint32_t>(
                        engines[static_cast<std::size_t>(nLane)].checksum());
                }
        }
    }
}

template <typename Engine>
void SearchWith(std::size_t nAlgorithm, const CChecksumSearchRequest& request, int nImageBytes,
                const std::vector<bool>& blockStarts, const std::vector<int>& writtenBefore,
                CStoredValues& stored, CBestCandidates& best, std::uint64_t& nFound) {
    const int nWidth = kChecksumCatalogue[nAlgorithm].crc.nWidth;
    const int nBytes = stored.Bytes();
    const std::size_t nImages = request.images.size();
    const CKeyMaker keys(nImages, nWidth);
    const CRanker ranker{blockStarts, writtenBefore, nWidth, nAlgorithm};
    const int nLastPlace = nImageBytes - nBytes;
    std::vector<std::vector<std::uint32_t>> values(
        nImages, std::vector<std::uint32_t>(static_cast<std::size_t>(kLanes * nImageBytes)));
    std::size_t nSlot = 0; // where the values of the range at hand lie in values[image]

    // The exact test behind a key: every image holds its own value there.
    const auto holdsEverywhere = [&](int nPlace, ChecksumByteOrder order) {
        for (std::size_t i = 0; i < nImages; ++i)
            if (ReadStoredChecksum(request.images[i], {nPlace, nBytes, order}) != values[i][nSlot])
                return false;
        return true;
    };
    const auto offer = [&](CChecksumRange range, int nPlace, ChecksumByteOrder order) {
        const std::uint64_t nRank = ranker.Rank(range, nPlace, nBytes, order);
        if (best.Admits(nRank) && holdsEverywhere(nPlace, order))
            best.Add({nRank, nAlgorithm, range, {nPlace, nBytes, order}});
    };
    const auto offerBeside = [&](CChecksumRange range, int nPlace, int nEntry) {
        if (nPlace < 0 || nPlace > nLastPlace)
            return;
        for (const ChecksumByteOrder order : {ChecksumByteOrder::Little, ChecksumByteOrder::Big})
            if (stored.EntryAt(nPlace, order) == nEntry)
                offer(range, nPlace, order);
    };
    // A range whose value some place holds: count the places outside it, and offer the
    // ones that could still be kept.
    const auto match = [&](CChecksumRange range, int nEntry) __attribute__((noinline)) {
        const int nFirstCovered = std::max(0, range.nFrom - nBytes + 1);
        const int nOutside = stored.Outside(nEntry);
        if (nOutside == 0)
            return;
        nFound += static_cast<std::uint64_t>(nOutside);
        offerBeside(range, range.nTo + 1, nEntry);
        offerBeside(range, range.nFrom - nBytes, nEntry);
        if (!best.Admits(ranker.Bounds(range, false, false) | CRanker::kPlaceBits))
            return;
        for (const CStoredValues::Holder& holder : stored.Holders(nEntry)) {
            const bool bCovered = holder.nPlace >= nFirstCovered && holder.nPlace <= range.nTo;
            const bool bBeside =
                holder.nPlace == range.nTo + 1 || holder.nPlace == range.nFrom - nBytes;
            if (!bCovered && !bBeside)
                offer(range, holder.nPlace, holder.order);
        }
    };

    for (int nFirstFrom = 0; nFirstFrom < nImageBytes; nFirstFrom += kLanes) {
        ComputeLanes<Engine>(request, nFirstFrom, nImageBytes, values);
        const int nLanes = std::min(kLanes, nImageBytes - nFirstFrom);
        for (int nLane = 0; nLane < nLanes; ++nLane) {
            const int nFrom = nFirstFrom + nLane;
            const int nFirstCovered = std::max(0, nFrom - nBytes + 1);
            for (int nPlace = nFirstCovered; nPlace <= std::min(nFrom - 1, nLastPlace); ++nPlace)
                stored.Cover(nPlace, 1);
            for (int nTo = nFrom; nTo < nImageBytes; ++nTo) {
                if (nTo <= nLastPlace)
                    stored.Cover(nTo, 1);
                nSlot = static_cast<std::size_t>(nLane * nImageBytes + nTo);
                std::uint64_t nKey = keys.Start();
                for (std::size_t i = 0; i < nImages; ++i)
                    nKey = keys.Add(nKey, values[i][nSlot]);
                if (!stored.MayHold(nKey))
                    continue;
                const int nEntry = stored.Find(nKey);
                if (nEntry != CStoredValues::kNone)
                    match({nFrom, nTo}, nEntry);
            }
            for (int nPlace = nFirstCovered; nPlace <= nLastPlace; ++nPlace)
                stored.Cover(nPlace, -1);
        }
    }
}

CChecksumCandidate Describe(const CFoundCandidate& found, const CChecksumSearchRequest& request,
                            const std::vector<bool>& blockStarts) {
    CChecksumCandidate candidate{CChecksumAlgorithm::FromCatalogue(found.nAlgorithm), found.range,
                                 found.place};
    candidate.nStoredValue = ReadStoredChecksum(request.images.front(), found.place);
    candidate.bEndsBeforeChecksum = found.place.nAddress == found.range.nTo + 1;
    candidate.bBesideRange = candidate.bEndsBeforeChecksum ||
                             found.place.nAddress + found.place.nSize == found.range.nFrom;
    candidate.bStartsAtBlock = blockStarts[static_cast<std::size_t>(found.range.nFrom)];
    return candidate;
}

} // namespace

CChecksumSearchResult SearchChecksums(const CChecksumSearchRequest& request) {
    CChecksumSearchResult result;
    if (request.images.empty())
        return result;
    const std::size_t nImageBytes = request.images.front().size();
    for (const std::span<const std::uint8_t> image : request.images)
        if (image.size() != nImageBytes)
            return result;
    // Addresses fit the rank's 12 bits.
    if (nImageBytes < 2 || nImageBytes > 4096 ||
        (request.place &&
         (*request.place < 0 || static_cast<std::size_t>(*request.place) >= nImageBytes)))
        return result;
    const int nBytes = static_cast<int>(nImageBytes);

    std::vector<bool> blockStarts(nImageBytes, false);
    blockStarts[0] = true;
    for (const int nStart : request.blockStarts)
        if (nStart >= 0 && nStart < nBytes)
            blockStarts[static_cast<std::size_t>(nStart)] = true;

    std::vector<int> writtenBefore(nImageBytes + 1, 0);
    for (std::size_t i = 0; i < nImageBytes; ++i) {
        const bool bWritten =
            std::any_of(request.images.begin(), request.images.end(),
                        [i](std::span<const std::uint8_t> image) { return image[i] != 0xFF; });
        writtenBefore[i + 1] = writtenBefore[i] + (bWritten ? 1 : 0);
    }

    // The algorithms are independent of each other: each worker takes the next one
    // that is left, with stored values and best candidates of its own, and the lists
    // merge at the end. Every rank differs from every other, so the result does not
    // depend on which worker found what.
    const std::size_t nWorkers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kChecksumCatalogue.size());
    std::atomic<std::size_t> nNextAlgorithm{0};
    std::vector<CBestCandidates> bests(nWorkers, CBestCandidates(request.nMaxCandidates));
    std::vector<std::uint64_t> founds(nWorkers, 0);
    const auto work = [&](std::size_t nWorker) {
        // Kept apart from the other workers' until the end: a count that two processors
        // write on one cache line would cost more than the workers gain.
        CBestCandidates best(request.nMaxCandidates);
        std::uint64_t nFound = 0;
        std::array<std::optional<CStoredValues>, 5> storedByBytes;
        for (std::size_t nAlgorithm = nNextAlgorithm++; nAlgorithm < kChecksumCatalogue.size();
             nAlgorithm = nNextAlgorithm++) {
            const int nValueBytes = (kChecksumCatalogue[nAlgorithm].crc.nWidth + 7) / 8;
            if (nValueBytes >= nBytes)
                continue;
            std::optional<CStoredValues>& stored =
                storedByBytes[static_cast<std::size_t>(nValueBytes)];
            if (!stored)
                stored.emplace(request, nValueBytes, nBytes);
            if (stored->IsEmpty())
                continue;
            WithCatalogueEngine(nAlgorithm, [&](auto engine) {
                SearchWith<decltype(engine)>(nAlgorithm, request, nBytes, blockStarts,
                                             writtenBefore, *stored, best, nFound);
            });
        }
        bests[nWorker] = std::move(best);
        founds[nWorker] = nFound;
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t nWorker = 1; nWorker < nWorkers; ++nWorker) {
            // Where the system refuses another thread, those started and this one take
            // the algorithms left: fewer workers, the same result.
            try {
                workers.emplace_back(work, nWorker);
            } catch (const std::system_error&) {
                break;
            }
        }
        work(0);
    }
    CBestCandidates best(request.nMaxCandidates);
    for (std::size_t nWorker = 0; nWorker < nWorkers; ++nWorker) {
        result.nFound += founds[nWorker];
        for (const CFoundCandidate& found : bests[nWorker].Sorted())
            best.Add(found);
    }
    for (const CFoundCandidate& found : best.Sorted())
        result.candidates.push_back(Describe(found, request, blockStarts));
    return result;
}
