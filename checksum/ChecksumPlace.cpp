/*
 * Checks whether a checksum may be declared at a place over a range of an image, and reads, writes
 * and computes its value. The declaration check belongs first, since the other functions index the
 * image without bounds checks. Byte order matters only in reading and writing; stored and computed
 * values are plain numbers that compare directly.
 */
#include "checksum/ChecksumPlace.h"

#include "platform/Translation.h"

namespace {

std::string AddressText(int nAddress) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int i = 3; i >= 0; --i)
        text += kDigits[(nAddress >> (4 * i)) & 0xF];
    return text;
}

} // namespace

std::optional<std::string> ChecksumDeclarationProblem(const CChecksumAlgorithm& algorithm,
                                                      CChecksumPlace place, CChecksumRange range,
                                                      int nImageBytes) {
    if (place.nSize != 1 && place.nSize != 2 && place.nSize != 4)
        return Filled(Tr("Eine Prüfsumme ist 1, 2 oder 4 Bytes groß, nicht {0}"),
                      {std::to_string(place.nSize)});
    if (place.nSize < algorithm.ValueBytes())
        return Filled(Tr("{0} braucht {1} Bytes, nicht {2}"),
                      {algorithm.Name(), std::to_string(algorithm.ValueBytes()),
                       std::to_string(place.nSize)});
    // Subtracting the size, rather than adding it to the address, cannot overflow for a huge
    // address. A 2-byte value in 256 bytes may start at 254 at the latest.
    if (place.nAddress < 0 || place.nAddress > nImageBytes - place.nSize)
        return Filled(Tr("Die Prüfsumme an {0} reicht über das Abbild von {1} Bytes hinaus"),
                      {AddressText(place.nAddress), std::to_string(nImageBytes)});
    if (range.nFrom < 0 || range.nTo < range.nFrom || range.nTo >= nImageBytes)
        return Filled(
            Tr("Der Bereich {0} bis {1} liegt nicht im Abbild von {2} Bytes"),
            {AddressText(range.nFrom), AddressText(range.nTo), std::to_string(nImageBytes)});
    // Both ends are inclusive. For a range from 0x10, two bytes at 0x0F reach 0x10 and are
    // refused; at 0x0E they end just before it.
    if (place.nAddress <= range.nTo && place.nAddress + place.nSize - 1 >= range.nFrom)
        return Filled(
            Tr("Die Prüfsumme an {0} liegt in dem Bereich, den sie prüft ({1} bis {2})"),
            {AddressText(place.nAddress), AddressText(range.nFrom), AddressText(range.nTo)});
    return std::nullopt;
}

std::uint32_t ReadStoredChecksum(std::span<const std::uint8_t> image, CChecksumPlace place) {
    std::uint32_t nValue = 0;
    for (int i = 0; i < place.nSize; ++i) {
        // Takes the most significant byte first: little-endian 34 12 yields 0x12, then 0x1234.
        const int nByte = place.order == ChecksumByteOrder::Little ? place.nSize - 1 - i : i;
        nValue = (nValue << 8) | image[static_cast<std::size_t>(place.nAddress + nByte)];
    }
    return nValue;
}

void WriteStoredChecksum(std::span<std::uint8_t> image, CChecksumPlace place,
                         std::uint32_t nValue) {
    for (int i = 0; i < place.nSize; ++i) {
        // Here the lowest byte goes first, so the index runs opposite to the read: big-endian
        // 0x1234 puts 0x34 at the second address.
        const int nByte = place.order == ChecksumByteOrder::Little ? i : place.nSize - 1 - i;
        image[static_cast<std::size_t>(place.nAddress + nByte)] =
            static_cast<std::uint8_t>(nValue >> (8 * i));
    }
}

std::uint32_t ComputeChecksum(const CChecksumAlgorithm& algorithm,
                              std::span<const std::uint8_t> image, CChecksumRange range) {
    // The range must lie in the image and not be inverted, as a negative length would become a
    // huge unsigned one.
    return algorithm.Compute(image.subspan(static_cast<std::size_t>(range.nFrom),
                                           static_cast<std::size_t>(range.Length())));
}
