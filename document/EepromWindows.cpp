#include "document/EepromWindows.h"

#include <array>

#include "document/HexReader.h"

namespace {

constexpr std::uint32_t kSegmentBytes = 0x10000;
constexpr std::uint32_t kLastWindowOffset = kSegmentBytes - kEepromBytes;

// The window that begins as near as it may before nAddress and still holds it.
std::uint32_t WindowHolding(std::uint32_t nAddress) {
    return nAddress % kSegmentBytes > kLastWindowOffset
               ? nAddress - nAddress % kSegmentBytes + kLastWindowOffset
               : nAddress;
}

} // namespace

bool IsEepromWindowBase(std::uint32_t nBase) {
    return nBase % kSegmentBytes <= kLastWindowOffset;
}

std::vector<CEepromWindowOffer> EepromWindowOffers(std::string_view text) {
    std::vector<CEepromWindowOffer> offers;
    constexpr auto kUsualPlaces = std::to_array<CEepromWindowOffer>({
        {EepromWindowKind::kAvr, kAvrEepromBase, 0},
        {EepromWindowKind::kPic18, kPic18EepromBase, 0},
    });
    for (CEepromWindowOffer offer : kUsualPlaces) {
        offer.nBytes = ReadHexText(text, {offer.nBase}).report.nBytesTaken;
        if (offer.nBytes != 0)
            offers.push_back(offer);
    }
    // Read from 0 in full addresses, every data byte lands in the first 4096 or is
    // counted outside with the lowest address of those.
    const HexReadReport fromZero = ReadHexText(text, {0}).report;
    if (fromZero.nBytesTaken == 0 && fromZero.nBytesOutside == 0)
        return offers;
    const std::uint32_t nLowestData = fromZero.nBytesTaken != 0 ? 0 : fromZero.nLowestOutside;
    const std::uint32_t nLowest = WindowHolding(nLowestData);
    // A window already offered that holds the lowest data is that offer.
    for (const CEepromWindowOffer& offer : offers)
        if (nLowestData >= offer.nBase && nLowestData - offer.nBase < kEepromBytes)
            return offers;
    offers.push_back(
        {EepromWindowKind::kLowestData, nLowest, ReadHexText(text, {nLowest}).report.nBytesTaken});
    return offers;
}
