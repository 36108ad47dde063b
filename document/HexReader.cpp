#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "document/CQuarnelstoneDoc.h"
#include "document/HexDigits.h"
#include "platform/PlatformServices.h"

namespace {

constexpr std::size_t kMinRecordDigits = 10;

// Line numbers are only wanted for the few records that go wrong, so they are counted
// lazily, from the last position asked about.
class CLineCounter {
public:
    explicit CLineCounter(std::string_view text) : m_text(text) {}

    std::size_t LineAt(std::size_t nPos) {
        m_nLine += static_cast<std::size_t>(
            std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_nCounted),
                       m_text.begin() + static_cast<std::ptrdiff_t>(nPos), '\n'));
        m_nCounted = nPos;
        return m_nLine;
    }

private:
    std::string_view m_text;
    std::size_t m_nCounted = 0;
    std::size_t m_nLine = 1;
};

void Remember(std::vector<std::size_t>& lines, std::size_t nLine) {
    if (lines.size() < HexReadReport::kMaxLinesKept)
        lines.push_back(nLine);
}

// Lanes of a block whose pairs count towards the sum: the last nKept of them, all
// unless a block overlaps the one before it.
HexPairBlock LastLanes(std::size_t nKept) {
    constexpr HexPairBlock kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    return std::bit_cast<HexPairBlock>(kLaneIndex >=
                                       static_cast<std::uint16_t>(kHexBytesPerBlock - nKept));
}

// Sixteen characters decoded as eight digit pairs in one go: the reader runs on every
// file opened and every text the batch tool reads, and one table look-up per character
// is what limits it otherwise.
//
// Adds the pairs of the lanes in countedLanes to sums. False, with pOut and sums in any
// state, when one of the characters is no hex digit.
bool DecodeDigitBlock(const char* pText, std::uint8_t* pOut, HexPairBlock& sums,
                      const HexPairBlock& countedLanes) {
    HexCharBlock chars;
    std::memcpy(&chars, pText, sizeof chars);
    const HexCharBlock folded = chars | 0x20; // 'A'..'F' as 'a'..'f'
    const auto letter = std::bit_cast<HexCharBlock>((folded >= 'a') & (folded <= 'f'));
    const auto digit = std::bit_cast<HexCharBlock>((chars >= '0') & (chars <= '9'));
    const auto valid = std::bit_cast<std::array<std::uint64_t, 2>>(digit | letter);
    if ((valid[0] & valid[1]) != ~std::uint64_t{0})
        return false;
    // Each 16-bit lane holds one pair, its first character in the low byte.
    auto pairs = std::bit_cast<HexPairBlock>((chars & 0x0F) + (letter & 9));
    pairs = (pairs << 4 | pairs >> 8) & 0xFF;
    sums += pairs & countedLanes;
    const auto bytes = __builtin_convertvector(pairs, HexByteBlock);
    std::memcpy(pOut, &bytes, sizeof bytes);
    return true;
}

// Decodes nPairs digit pairs at pText into pOut. Returns the sum of the bytes, or
// nothing when one of the characters is no hex digit. The blocks need the first
// character of a pair in the low byte of its lane; elsewhere pairs go one by one.
std::optional<unsigned> DecodeDigitPairs(const char* pText, std::size_t nPairs,
                                         std::uint8_t* pOut) {
    if (nPairs < kHexBytesPerBlock || std::endian::native != std::endian::little) {
        // A negative digit value anywhere leaves its sign bit in nInvalid.
        int nInvalid = 0;
        unsigned nSum = 0;
        for (std::size_t i = 0; i < nPairs; ++i) {
            const int nHigh = HexDigitValue(pText[2 * i]);
            const int nLow = HexDigitValue(pText[2 * i + 1]);
            nInvalid |= nHigh | nLow;
            pOut[i] = static_cast<std::uint8_t>(nHigh << 4 | nLow);
            nSum += pOut[i];
        }
        return nInvalid < 0 ? std::nullopt : std::optional(nSum);
    }
    HexPairBlock sums{};
    std::size_t i = 0;
    for (; i + kHexBytesPerBlock <= nPairs; i += kHexBytesPerBlock)
        if (!DecodeDigitBlock(pText + 2 * i, pOut + i, sums, LastLanes(kHexBytesPerBlock)))
            return std::nullopt;
    // The rest as one more block that ends with the last pair; the pairs it decodes
    // again come out the same and are not counted twice.
    if (i < nPairs) {
        const std::size_t nLast = nPairs - kHexBytesPerBlock;
        if (!DecodeDigitBlock(pText + 2 * nLast, pOut + nLast, sums, LastLanes(nPairs - i)))
            return std::nullopt;
    }
    return SumOfLanes(sums);
}

// Copies the few bytes of one record in eight-byte moves, the last one overlapping the
// one before: for copies this short, the string instruction or library call the
// compiler makes of a memcpy of unknown length costs more than the copy itself.
void CopyRecordBytes(std::uint8_t* pTarget, const std::uint8_t* pSource, std::size_t nBytes) {
    constexpr std::size_t kMove = 8;
    if (nBytes < kMove) {
        for (std::size_t i = 0; i < nBytes; ++i)
            pTarget[i] = pSource[i];
        return;
    }
    for (std::size_t i = 0; i + kMove < nBytes; i += kMove)
        std::memcpy(pTarget + i, pSource + i, kMove);
    std::memcpy(pTarget + nBytes - kMove, pSource + nBytes - kMove, kMove);
}

// The values of one record's digit pairs: count, address high and low, type, the data
// and the checksum, and their sum.
class CRecordPairs {
public:
    // The usual case, read in one pass: the digits that follow the colon at nRunStart
    // end exactly after the checksum their count calls for. Returns where the run of
    // digits ends, or nothing when the record is not of that shape.
    std::optional<std::size_t> ReadWholeRecord(std::string_view text, std::size_t nRunStart) {
        const std::size_t nAvailable = text.size() - nRunStart;
        if (nAvailable < 2)
            return std::nullopt;
        const char* pRun = text.data() + nRunStart;
        const int nHigh = HexDigitValue(pRun[0]);
        const int nLow = HexDigitValue(pRun[1]);
        if ((nHigh | nLow) < 0)
            return std::nullopt;
        const std::size_t nDigits =
            kMinRecordDigits + 2 * static_cast<std::size_t>(nHigh * 16 + nLow);
        if (nAvailable < nDigits || (nAvailable > nDigits && HexDigitValue(pRun[nDigits]) >= 0))
            return std::nullopt;
        const std::optional<unsigned> sum = DecodeDigitPairs(pRun, nDigits / 2, m_values.data());
        if (!sum)
            return std::nullopt;
        m_nSum = *sum;
        return nRunStart + nDigits;
    }

    // Any run of at least ten digits: inside the run every pair is two digits, past it
    // the pairs follow HexPairValue. Only the header is read for records without data.
    void ReadRun(std::string_view text, std::size_t nRunStart, std::size_t nRunEnd) {
        const char* pRun = text.data() + nRunStart;
        const std::size_t nRunLength = nRunEnd - nRunStart;
        const auto pairAt = [&](std::size_t nOffset) {
            return nOffset + 2 <= nRunLength
                       ? HexDigitValue(pRun[nOffset]) * 16 + HexDigitValue(pRun[nOffset + 1])
                       : HexPairValue(text, nRunStart + nOffset);
        };
        m_nSum = 0;
        for (std::size_t i = 0; i < kHeaderPairs; ++i) {
            m_values[i] = static_cast<std::uint8_t>(pairAt(2 * i));
            m_nSum += m_values[i];
        }
        if (Type() != 0)
            return;
        for (std::size_t i = kHeaderPairs; i <= kHeaderPairs + m_values[0]; ++i) {
            m_values[i] = static_cast<std::uint8_t>(pairAt(2 * i));
            m_nSum += m_values[i];
        }
    }

    int Count() const { return m_values[0]; }
    std::uint32_t Address() const { return std::uint32_t{m_values[1]} << 8 | m_values[2]; }
    int Type() const { return m_values[3]; }
    const std::uint8_t* Data() const { return &m_values[kHeaderPairs]; }
    // All pairs of the record, the type included: only data records, of type 0, ask.
    unsigned Sum() const { return m_nSum; }

private:
    static constexpr std::size_t kHeaderPairs = 4;
    std::array<std::uint8_t, kHeaderPairs + 255 + 1> m_values{};
    unsigned m_nSum = 0;
};

} // namespace

int HexPairValue(std::string_view text, std::size_t nPos) {
    if (nPos >= text.size())
        return 0;
    const int nHigh = std::max(HexDigitValue(text[nPos]), 0);
    if (nPos + 1 >= text.size())
        return nHigh;
    const int nLow = HexDigitValue(text[nPos + 1]);
    return nLow < 0 ? nHigh : nHigh * 16 + nLow;
}

HexReadReport CQuarnelstoneDoc::ParseHexText() {
    HexReadReport report;
    m_nImageSize = 0;
    m_image.fill(kFillValue);

    std::string_view text(m_strHexText);
    text = text.substr(0, text.find('\0'));
    if (text.empty())
        return report;

    std::optional<std::uint32_t> lowestAddress;
    int nLongestCount = 0;
    CLineCounter lines(text);
    CRecordPairs pairs;

    std::size_t nPos = 0;
    for (;;) {
        // The next record nearly always starts right after the line end.
        std::size_t nColon = nPos;
        while (nColon < text.size() && nColon < nPos + 4 && text[nColon] != ':')
            ++nColon;
        if (nColon == text.size() || text[nColon] != ':')
            nColon = text.find(':', nColon);
        if (nColon == std::string_view::npos)
            break;
        const std::size_t nRunStart = nColon + 1;
        const std::optional<std::size_t> wholeRecord = pairs.ReadWholeRecord(text, nRunStart);
        if (wholeRecord) {
            nPos = *wholeRecord;
        } else {
            std::size_t nRunEnd = nRunStart;
            while (nRunEnd < text.size() && HexDigitValue(text[nRunEnd]) >= 0)
                ++nRunEnd;
            nPos = nRunEnd;
            if (nRunEnd - nRunStart < kMinRecordDigits) {
                ++report.nSkippedRuns;
                Remember(report.skippedRunLines, lines.LineAt(nColon));
                continue;
            }
            pairs.ReadRun(text, nRunStart, nRunEnd);
        }
        ++report.nRecords;

        const int nCount = pairs.Count();
        const std::uint32_t nAddress = pairs.Address();
        lowestAddress = std::min(lowestAddress.value_or(nAddress), nAddress);
        if (pairs.Type() != 0)
            continue;

        if (nAddress < kEepromBytes) {
            const auto nStored = std::min<std::uint32_t>(static_cast<std::uint32_t>(nCount),
                                                         kEepromBytes - nAddress);
            if (nStored != 0) {
                CopyRecordBytes(&m_image[nAddress], pairs.Data(), nStored);
                m_nImageSize =
                    std::max(m_nImageSize, static_cast<std::int32_t>(nAddress + nStored));
            }
        }
        nLongestCount = std::max(nLongestCount, nCount);

        if ((pairs.Sum() & 0xFF) != 0) {
            ++report.nChecksumErrors;
            Remember(report.checksumErrorLines, lines.LineAt(nColon));
            PlatformServices().Beep();
        }
    }

    if (nLongestCount != 0)
        // The highest set bit: records no longer than the longest one read.
        m_nRecordLengthExponent =
            static_cast<std::int32_t>(std::bit_width(static_cast<unsigned>(nLongestCount))) - 1;
    if (lowestAddress)
        m_nStartAddress = *lowestAddress;
    return report;
}
