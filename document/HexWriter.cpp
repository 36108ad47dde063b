#include <algorithm>
#include <cstring>

#include "document/CQuarnelstoneDoc.h"
#include "document/HexDigits.h"

namespace {

constexpr char kEndOfFileRecord[] = ":00000001FF";
constexpr std::size_t kEndOfFileLength = sizeof kEndOfFileRecord - 1;
// ':' count(2) address(4) type(2) checksum(2) CR LF
constexpr std::size_t kRecordOverhead = 13;

} // namespace

// Runs after every keystroke in a row, so it computes the exact length once and
// writes digits from a table into that buffer: no formatting call, no reallocation.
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

    m_strHexText.resize(2 * std::size_t{nRemaining} + kRecordOverhead * nRecords + kEndOfFileLength);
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
        for (const std::uint8_t* pByte = &m_image[nAddress], *pEnd = pByte + nCount; pByte != pEnd;
             ++pByte) {
            p = PutHexByte(p, *pByte);
            nSum += *pByte;
        }
        p = PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
        *p++ = '\r';
        *p++ = '\n';
        nAddress += nCount;
        nRemaining -= nCount;
    }
    std::memcpy(p, kEndOfFileRecord, kEndOfFileLength);
}
