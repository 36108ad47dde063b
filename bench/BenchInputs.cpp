/*
 * Makes repeatable Intel HEX texts from pseudo-random bytes. The builders append data records
 * through AppendRecord, which frames and checksums them, and close with an end-of-file record.
 * Each builder call starts from a fresh generator state, so its result does not depend on earlier
 * calls.
 */
#include "bench/BenchInputs.h"

#include <algorithm>
#include <cctype>

#include "document/HexDigits.h"

namespace {

constexpr std::uint32_t kSegmentBytes = 0x10000;
constexpr int kLargeSegments = 8;
constexpr int kLargeRecordBytes = 16;

// A small fixed-seed generator: the inputs must not change between runs or machines.
class CSampleBytes {
public:
    std::uint8_t Next() {
        // An xorshift step never leads from a non-zero state to zero, so the seed must not be 0,
        // or each byte would be 0.
        m_nState ^= m_nState << 13;
        m_nState ^= m_nState >> 17;
        m_nState ^= m_nState << 5;
        return static_cast<std::uint8_t>(m_nState >> 8);
    }

private:
    std::uint32_t m_nState = 0x2545F491u;
};

void AppendRecord(std::string& text, unsigned nType, unsigned nAddress, const std::uint8_t* pData,
                  unsigned nCount) {
    // Room for 255 data bytes as digit pairs; the colon, eight header digits, two checksum digits
    // and CR LF need 13 more.
    char line[2 * 255 + 16];
    char* p = line;
    *p++ = ':';
    p = PutHexByte(p, nCount);
    p = PutHexByte(p, (nAddress >> 8) & 0xFF);
    p = PutHexByte(p, nAddress & 0xFF);
    p = PutHexByte(p, nType);
    unsigned nSum = nCount + ((nAddress >> 8) & 0xFF) + (nAddress & 0xFF) + nType;
    for (unsigned i = 0; i < nCount; ++i) {
        p = PutHexByte(p, pData[i]);
        nSum += pData[i];
    }
    // The checksum brings the byte sum to a multiple of 256: the end-of-file record sums to 1 and
    // gets FF. The outer mask turns 0x100 into 00 when the sum already is one.
    p = PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
    *p++ = '\r';
    *p++ = '\n';
    text.append(line, p);
}

void AppendEndOfFile(std::string& text) {
    AppendRecord(text, 1, 0, nullptr, 0);
}

} // namespace

std::array<std::uint8_t, kEepromBytes> SampleImage() {
    std::array<std::uint8_t, kEepromBytes> image{};
    CSampleBytes bytes;
    for (std::uint8_t& byte : image)
        byte = bytes.Next();
    return image;
}

std::string FullImageHexText(int nRecordBytes) {
    const auto image = SampleImage();
    const auto nCount = static_cast<unsigned>(nRecordBytes);
    std::string text;
    // nCount must be 1 to 255: 0 would never advance, and the count field holds one byte. The last
    // record is cut to what remains of the image.
    for (unsigned nAddress = 0; nAddress < kEepromBytes; nAddress += nCount)
        AppendRecord(text, 0, nAddress, &image[nAddress],
                     std::min(nCount, static_cast<unsigned>(kEepromBytes) - nAddress));
    AppendEndOfFile(text);
    return text;
}

std::string LargeHexText() {
    CSampleBytes bytes;
    std::string text;
    for (int nSegment = 0; nSegment < kLargeSegments; ++nSegment) {
        // The upper 16 address bits, high byte first: segment 3 gives 00 03, placing its records
        // from 0x30000 on.
        const std::uint8_t segment[2] = {0, static_cast<std::uint8_t>(nSegment)};
        AppendRecord(text, 4, 0, segment, 2);
        for (std::uint32_t nOffset = 0; nOffset < kSegmentBytes; nOffset += kLargeRecordBytes) {
            std::uint8_t data[kLargeRecordBytes];
            for (std::uint8_t& byte : data)
                byte = bytes.Next();
            AppendRecord(text, 0, nOffset, data, kLargeRecordBytes);
        }
    }
    AppendEndOfFile(text);
    return text;
}

std::string LowerCaseHexText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return text;
}
