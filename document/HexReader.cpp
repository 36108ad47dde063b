#include "document/HexReader.h"

#include <algorithm>
#include <bit>

#include "document/HexDigitBlocks.h"

namespace {

// A colon followed by fewer digits than count, address and type need is no record.
constexpr std::size_t kMinRecordDigits = 10;
constexpr std::size_t kHeaderPairs = 4; // count, address high, address low, type
constexpr int kDataRecord = 0x00;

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

// The values of one record's digit pairs: count, address high and low, type, the data
// and the checksum, and their sum.
class CRecordPairs {
public:
    // The usual record: the digits after the colon at nRunStart end exactly after the
    // checksum their count calls for. Decodes it in one pass and returns where its run
    // of digits ends, or nothing when the record is not of that shape.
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
        const std::optional<unsigned> sum =
            DecodeDigitPairsInBlocks(pRun, nDigits / 2, m_values.data());
        if (!sum)
            return std::nullopt;
        m_nSum = *sum;
        return nRunStart + nDigits;
    }

    // Any run of at least ten digits: inside the run every pair is two digits, past it
    // the pairs follow HexPairValue. Only the header is read for records without data.
    void ReadRun(std::string_view text, std::size_t nRunStart, std::size_t nRunEnd) {
        const std::size_t nRunLength = nRunEnd - nRunStart;
        const auto pairAt = [&](std::size_t nOffset) {
            const std::size_t nPos = nRunStart + nOffset;
            return nOffset + 2 <= nRunLength
                       ? HexDigitValue(text[nPos]) * 16 + HexDigitValue(text[nPos + 1])
                       : HexPairValue(text, nPos);
        };
        m_nSum = 0;
        for (std::size_t i = 0; i < kHeaderPairs; ++i) {
            m_values[i] = static_cast<std::uint8_t>(pairAt(2 * i));
            m_nSum += m_values[i];
        }
        if (Type() != kDataRecord)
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
    std::array<std::uint8_t, kHeaderPairs + 255 + 1> m_values{};
    unsigned m_nSum = 0;
};

// Where the next colon stands, or npos. The next record nearly always starts right
// after the line end, so a few characters are looked at before the library search.
std::size_t NextColon(std::string_view text, std::size_t nPos) {
    const std::size_t nNear = std::min(text.size(), nPos + 4);
    for (; nPos < nNear; ++nPos)
        if (text[nPos] == ':')
            return nPos;
    return text.find(':', nPos);
}

// A data record's bytes into the image: those below 4096 are stored, the rest dropped.
void StoreData(HexReadResult& result, std::uint32_t nAddress, const std::uint8_t* pData,
               int nCount) {
    if (nAddress >= kEepromBytes)
        return;
    const auto nStored =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(nCount), kEepromBytes - nAddress);
    if (nStored == 0)
        return;
    std::copy_n(pData, nStored, &result.image[nAddress]);
    result.nImageSize = std::max(result.nImageSize, static_cast<std::int32_t>(nAddress + nStored));
}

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

HexReadResult ReadHexText(std::string_view text) {
    HexReadResult result;
    result.image.fill(kImageFillValue);
    text = text.substr(0, text.find('\0'));

    HexReadReport& report = result.report;
    int nLongestCount = 0;
    CLineCounter lines(text);
    CRecordPairs pairs;
    for (std::size_t nColon = NextColon(text, 0); nColon != std::string_view::npos;) {
        const std::size_t nRunStart = nColon + 1;
        std::size_t nRunEnd = 0;
        if (const std::optional<std::size_t> wholeRecord = pairs.ReadWholeRecord(text, nRunStart)) {
            nRunEnd = *wholeRecord;
        } else {
            nRunEnd = nRunStart;
            while (nRunEnd < text.size() && HexDigitValue(text[nRunEnd]) >= 0)
                ++nRunEnd;
            if (nRunEnd - nRunStart < kMinRecordDigits) {
                ++report.nSkippedRuns;
                Remember(report.skippedRunLines, lines.LineAt(nColon));
                nColon = NextColon(text, nRunEnd);
                continue;
            }
            pairs.ReadRun(text, nRunStart, nRunEnd);
        }
        ++report.nRecords;

        // Every record counts for the start address, whatever its type.
        result.startAddress = std::min(result.startAddress.value_or(pairs.Address()), pairs.Address());
        if (pairs.Type() == kDataRecord) {
            StoreData(result, pairs.Address(), pairs.Data(), pairs.Count());
            nLongestCount = std::max(nLongestCount, pairs.Count());
            if ((pairs.Sum() & 0xFF) != 0) {
                ++report.nChecksumErrors;
                Remember(report.checksumErrorLines, lines.LineAt(nColon));
            }
        }
        nColon = NextColon(text, nRunEnd);
    }

    if (nLongestCount != 0)
        // The highest set bit: records no longer than the longest one read.
        result.recordLengthExponent =
            static_cast<std::int32_t>(std::bit_width(static_cast<unsigned>(nLongestCount))) - 1;
    return result;
}
