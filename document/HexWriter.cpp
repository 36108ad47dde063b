#include "document/HexWriter.h"

#include <algorithm>
#include <cstring>

#include "document/HexDigits.h"

namespace {

constexpr char kEndOfFileRecord[] = ":00000001FF";
constexpr std::size_t kEndOfFileLength = sizeof kEndOfFileRecord - 1;
// ':' count(2) address(4) type(2) checksum(2) CR LF
constexpr std::size_t kRecordOverhead = 13;
constexpr std::size_t kExtendedAddressLength = kRecordOverhead + 4;

// ":02000004", the upper 16 bits of the base, the checksum and CR LF.
char* PutExtendedLinearAddress(char* p, std::uint32_t nBase) {
    const unsigned nHigh = nBase >> 24;
    const unsigned nLow = (nBase >> 16) & 0xFF;
    constexpr char kHeader[] = ":02000004";
    std::memcpy(p, kHeader, sizeof kHeader - 1);
    p += sizeof kHeader - 1;
    p = PutHexByte(p, nHigh);
    p = PutHexByte(p, nLow);
    p = PutHexByte(p, (0x100 - ((0x02 + 0x04 + nHigh + nLow) & 0xFF)) & 0xFF);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// Appends ":" count, address and type 00, the data digits, the checksum and CR LF.
char* PutDataRecord(char* p, std::uint32_t nAddress, const std::uint8_t* pData,
                    std::uint32_t nCount) {
    *p++ = ':';
    p = PutHexByte(p, nCount);
    p = PutHexByte(p, (nAddress >> 8) & 0xFF);
    p = PutHexByte(p, nAddress & 0xFF);
    p = PutHexByte(p, 0x00);
    // All bytes of a record, checksum included, add up to 0 modulo 256.
    unsigned nSum = nCount + ((nAddress >> 8) & 0xFF) + (nAddress & 0xFF);
    for (std::uint32_t i = 0; i < nCount; ++i) {
        p = PutHexByte(p, pData[i]);
        nSum += pData[i];
    }
    p = PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace

// Runs after every keystroke in a row, so it computes the exact length once and writes
// the digits straight into that buffer.
std::string WriteHexText(const CEepromImage& image, const HexWriterSettings& settings) {
    const auto nSize =
        static_cast<std::uint32_t>(std::clamp(settings.nImageSize, 0, kEepromBytes));
    const int nExponent = std::clamp(settings.nRecordLengthExponent, 0, kMaxHexRecordLengthExponent);
    const std::uint32_t nMaxCount = 1u << nExponent;
    std::uint32_t nAddress = settings.nStartAddress;
    const std::uint32_t nWindowOffset = settings.windowBase.value_or(0) & 0xFFFF;

    // Bytes at 4096 and above do not exist; the last record holds what is inside.
    std::uint32_t nRemaining = 0;
    if (nAddress < kEepromBytes)
        nRemaining = std::min(nSize, kEepromBytes - nAddress);
    const std::uint32_t nRecords = (nRemaining + nMaxCount - 1) / nMaxCount;

    const bool bExtended = settings.windowBase && nRemaining != 0;
    std::string text(2 * std::size_t{nRemaining} + kRecordOverhead * nRecords + kEndOfFileLength +
                         (bExtended ? kExtendedAddressLength : 0),
                     '\0');
    char* p = text.data();
    if (bExtended)
        p = PutExtendedLinearAddress(p, *settings.windowBase);
    while (nRemaining != 0) {
        const std::uint32_t nCount = std::min(nRemaining, nMaxCount);
        p = PutDataRecord(p, nWindowOffset + nAddress, &image[nAddress], nCount);
        nAddress += nCount;
        nRemaining -= nCount;
    }
    std::memcpy(p, kEndOfFileRecord, kEndOfFileLength);
    return text;
}
