#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "document/CQuarnelstoneDoc.h"
#include "document/HexDigits.h"

namespace {

constexpr char kEndOfFileRecord[] = ":00000001FF";
constexpr std::size_t kEndOfFileLength = sizeof kEndOfFileRecord - 1;
// ':' count(2) address(4) type(2) checksum(2) CR LF
constexpr std::size_t kRecordOverhead = 13;

// Eight image bytes to sixteen upper-case digits in one go: the text is rebuilt after
// every keystroke, and one table look-up per byte is what limits the writer otherwise.
char* PutHexBlock(char* p, const std::uint8_t* pBytes, HexPairBlock& sums) {
    HexByteBlock bytes;
    std::memcpy(&bytes, pBytes, sizeof bytes);
    const auto wide = __builtin_convertvector(bytes, HexPairBlock);
    sums += wide;
    // Each 16-bit lane becomes the two digits of one byte, the high digit in the low
    // byte of the lane, as it comes first in the text.
    const auto nibbles =
        std::bit_cast<HexCharBlock>(static_cast<HexPairBlock>(wide >> 4 | (wide & 0x0F) << 8));
    const HexCharBlock digits =
        nibbles + '0' + (std::bit_cast<HexCharBlock>(nibbles > 9) & ('A' - '0' - 10));
    std::memcpy(p, &digits, sizeof digits);
    return p + sizeof digits;
}

// Writes the digits of nCount bytes and returns the sum of the bytes. The blocks need
// the low byte of a lane first in memory; elsewhere bytes go one by one.
unsigned PutHexBytes(char*& p, const std::uint8_t* pBytes, std::uint32_t nCount) {
    HexPairBlock sums{};
    std::uint32_t i = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; i + kHexBytesPerBlock <= nCount; i += kHexBytesPerBlock)
            p = PutHexBlock(p, pBytes + i, sums);
    unsigned nSum = SumOfLanes(sums);
    for (; i < nCount; ++i) {
        p = PutHexByte(p, pBytes[i]);
        nSum += pBytes[i];
    }
    return nSum;
}

} // namespace

// Runs after every keystroke in a row, so it computes the exact length once and
// writes digits straight into that buffer: no formatting call, no reallocation.
void CQuarnelstoneDoc::RebuildHexText() {
    const auto nSize = static_cast<std::uint32_t>(std::clamp(m_nImageSize, 0, kEepromBytes));
    const int nExponent = std::clamp(m_nRecordLengthExponent, 0, kMaxRecordLengthExponent);
    const std::uint32_t nMaxCount = 1u << nExponent;
    std::uint32_t nAddress = m_nStartAddress;

    // Bytes at 4096 and above do not exist; the last record holds what is inside.
    std::uint32_t nRemaining = 0;
    if (nAddress < kEepromBytes)
        nRemaining = std::min(nSize, kEepromBytes - nAddress);
    const std::uint32_t nRecords = (nRemaining + nMaxCount - 1) / nMaxCount;

    m_strHexText.resize(2 * std::size_t{nRemaining} + kRecordOverhead * nRecords +
                        kEndOfFileLength);
    char* p = m_strHexText.data();
    while (nRemaining != 0) {
        const std::uint32_t nCount = std::min(nRemaining, nMaxCount);
        *p++ = ':';
        p = PutHexByte(p, nCount);
        p = PutHexByte(p, nAddress >> 8);
        p = PutHexByte(p, nAddress & 0xFF);
        *p++ = '0';
        *p++ = '0';
        unsigned nSum = nCount + (nAddress >> 8) + (nAddress & 0xFF);
        nSum += PutHexBytes(p, &m_image[nAddress], nCount);
        p = PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
        *p++ = '\r';
        *p++ = '\n';
        nAddress += nCount;
        nRemaining -= nCount;
    }
    std::memcpy(p, kEndOfFileRecord, kEndOfFileLength);
}
