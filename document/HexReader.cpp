#include "document/HexReader.h"

#include <algorithm>
#include <bit>

#include "document/HexDigitBlocks.h"

namespace {

// A colon followed by fewer digits than count, address and type need is no record.
constexpr std::size_t kMinRecordDigits = 10;
constexpr std::size_t kHeaderPairs = 4; // count, address high, address low, type
constexpr int kDataRecord = 0x00;
constexpr int kEndOfFileRecord = 0x01;
constexpr int kExtendedSegmentAddressRecord = 0x02;
constexpr int kExtendedLinearAddressRecord = 0x04;

// Line numbers are only wanted for the few records that go wrong, so they are counted
// lazily, from the last position asked about. CR, LF and CR LF each end one line, since
// some tools write CR alone.
class CLineCounter {
public:
    explicit CLineCounter(std::string_view text) : m_text(text) {}

    std::size_t LineAt(std::size_t nPos) {
        for (std::size_t i = m_nCounted; i < nPos; ++i)
            if (m_text[i] == '\r' || (m_text[i] == '\n' && (i == 0 || m_text[i - 1] != '\r')))
                ++m_nLine;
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
        m_nDataPairs = static_cast<std::size_t>(nHigh * 16 + nLow);
        m_bComplete = true;
        return nRunStart + nDigits;
    }

    // Any run of at least ten digits. Only pairs whose two digits stand inside the run are
    // read: a record cut short keeps the data pairs it has and nothing past them. Its
    // whole pairs are kept rather than dropped because a file cut off at its end still
    // says those bytes digit for digit, and the report names the record's line, so the
    // user can judge them; a byte the file never held is never made up. Only the header
    // is read for records without data.
    void ReadRun(std::string_view text, std::size_t nRunStart, std::size_t nRunEnd) {
        const std::size_t nRunPairs = (nRunEnd - nRunStart) / 2;
        const auto pairAt = [&](std::size_t nPair) {
            const std::size_t nPos = nRunStart + 2 * nPair;
            return static_cast<std::uint8_t>(HexDigitValue(text[nPos]) * 16 +
                                             HexDigitValue(text[nPos + 1]));
        };
        m_nSum = 0;
        for (std::size_t i = 0; i < kHeaderPairs; ++i) {
            m_values[i] = pairAt(i);
            m_nSum += m_values[i];
        }
        m_nDataPairs = static_cast<std::size_t>(Count());
        m_bComplete = nRunPairs > kHeaderPairs + m_nDataPairs;
        if (Type() != kDataRecord && !IsExtendedAddress())
            return;
        m_nDataPairs = std::min(m_nDataPairs, nRunPairs - kHeaderPairs);
        const std::size_t nPairs = kHeaderPairs + m_nDataPairs + (m_bComplete ? 1 : 0);
        for (std::size_t i = kHeaderPairs; i < nPairs; ++i) {
            m_values[i] = pairAt(i);
            m_nSum += m_values[i];
        }
    }

    // Whether the digits reached the checksum; a record cut before it cannot be checked.
    bool IsComplete() const { return m_bComplete; }
    // The data pairs read: all of them, or those before the cut.
    int DataPairs() const { return static_cast<int>(m_nDataPairs); }
    int Count() const { return m_values[0]; }
    std::uint32_t Address() const { return std::uint32_t{m_values[1]} << 8 | m_values[2]; }
    int Type() const { return m_values[3]; }
    const std::uint8_t* Data() const { return &m_values[kHeaderPairs]; }
    bool IsExtendedAddress() const {
        return (Type() == kExtendedSegmentAddressRecord ||
                Type() == kExtendedLinearAddressRecord) &&
               Count() == 2;
    }
    // The base an extended address record sets: segment times 16, or the upper 16 bits.
    std::uint32_t ExtendedBase() const {
        const std::uint32_t nValue =
            std::uint32_t{m_values[kHeaderPairs]} << 8 | m_values[kHeaderPairs + 1];
        return Type() == kExtendedSegmentAddressRecord ? nValue << 4 : nValue << 16;
    }
    // All pairs of the record, the type included: only data and extended address records
    // ask.
    unsigned Sum() const { return m_nSum; }

private:
    std::array<std::uint8_t, kHeaderPairs + 255 + 1> m_values{};
    unsigned m_nSum = 0;
    std::size_t m_nDataPairs = 0;
    bool m_bComplete = true;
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

// Lays data records over the image and keeps the report's account of every byte that
// does not land there or replaces another.
class CImageBuilder {
public:
    CImageBuilder(HexReadResult& result, std::uint32_t nWindowBase)
        : m_result(result), m_nWindowBase(nWindowBase) {}

    // nAddress: the first byte's address in the file's address space, as the reader
    // sees it: the 16-bit record address, or the full one inside a window.
    void Store(std::uint32_t nAddress, const std::uint8_t* pData, int nCount) {
        HexReadReport& report = m_result.report;
        // 64 bits, so that neither the record nor the window wraps around.
        const std::uint64_t nBegin = nAddress;
        const std::uint64_t nEnd = nBegin + static_cast<std::uint64_t>(nCount);
        const std::uint64_t nWindowEnd = std::uint64_t{m_nWindowBase} + kEepromBytes;
        const std::uint64_t nInsideBegin = std::max<std::uint64_t>(nBegin, m_nWindowBase);
        const std::uint64_t nInsideEnd = std::min(nEnd, nWindowEnd);
        const std::uint64_t nInside = nInsideEnd > nInsideBegin ? nInsideEnd - nInsideBegin : 0;
        if (nInside < static_cast<std::uint64_t>(nCount)) {
            // The record's first byte, unless only its tail lies past the window.
            const auto nLowest = static_cast<std::uint32_t>(
                nBegin < m_nWindowBase || nInside == 0 ? nBegin : nWindowEnd);
            if (report.nBytesOutside == 0 || nLowest < report.nLowestOutside)
                report.nLowestOutside = nLowest;
            report.nBytesOutside += static_cast<std::size_t>(nCount - nInside);
        }
        for (std::uint64_t nByte = nInsideBegin; nByte < nInsideEnd; ++nByte) {
            const auto nOffset = static_cast<std::size_t>(nByte - m_nWindowBase);
            const std::uint8_t value = pData[nByte - nBegin];
            std::uint8_t& target = m_result.image[nOffset];
            if (m_written[nOffset] && target != value && report.nOverwrittenBytes++ == 0)
                report.nFirstOverwritten = static_cast<std::uint32_t>(nByte);
            m_written[nOffset] = true;
            target = value;
        }
        report.nBytesTaken += static_cast<std::size_t>(nInside);
        if (nInside != 0)
            m_result.nImageSize = std::max(m_result.nImageSize,
                                           static_cast<std::int32_t>(nInsideEnd - m_nWindowBase));
    }

private:
    HexReadResult& m_result;
    std::uint32_t m_nWindowBase;
    std::array<bool, kEepromBytes> m_written{};
};

void RememberBase(HexReadReport& report, std::uint32_t nBase) {
    ++report.nExtendedAddressRecords;
    auto& bases = report.extendedBases;
    if (bases.size() < HexReadReport::kMaxBasesKept &&
        std::find(bases.begin(), bases.end(), nBase) == bases.end())
        bases.push_back(nBase);
}

} // namespace

HexReadResult ReadHexText(std::string_view text, const HexReadOptions& options) {
    HexReadResult result;
    result.image.fill(kImageFillValue);
    text = text.substr(0, text.find('\0'));

    HexReadReport& report = result.report;
    report.windowBase = options.windowBase;
    const std::uint32_t nWindowBase = options.windowBase.value_or(0);
    CImageBuilder image(result, nWindowBase);
    std::uint32_t nExtendedBase = 0; // applied only in a window
    bool bEndSeen = false;
    std::size_t nAfterEnd = 0; // where the first end record's digits end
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
                // Past the end record such a run is part of the text after it, one finding.
                if (!bEndSeen) {
                    ++report.nSkippedRuns;
                    Remember(report.skippedRunLines, lines.LineAt(nColon));
                }
                nColon = NextColon(text, nRunEnd);
                continue;
            }
            pairs.ReadRun(text, nRunStart, nRunEnd);
        }
        ++report.nRecords;

        // Every record counts for the start address, whatever its type; in a window only
        // those at or above its first address do.
        const std::uint32_t nAddress = nExtendedBase + pairs.Address();
        if (nAddress >= nWindowBase) {
            const std::uint32_t nOffset = nAddress - nWindowBase;
            result.startAddress = std::min(result.startAddress.value_or(nOffset), nOffset);
        }
        const bool bChecked = pairs.Type() == kDataRecord || pairs.IsExtendedAddress();
        if (bChecked && !pairs.IsComplete()) {
            ++report.nIncompleteRecords;
            Remember(report.incompleteRecordLines, lines.LineAt(nColon));
        } else if (bChecked && (pairs.Sum() & 0xFF) != 0) {
            ++report.nChecksumErrors;
            Remember(report.checksumErrorLines, lines.LineAt(nColon));
        }
        if (pairs.Type() == kDataRecord) {
            ++report.nDataRecords;
            if (bEndSeen && report.nDataRecordsAfterEnd++ == 0)
                report.nFirstLineAfterEnd = lines.LineAt(nColon);
            image.Store(nAddress, pairs.Data(), pairs.DataPairs());
            nLongestCount = std::max(nLongestCount, pairs.Count());
        } else if (pairs.Type() == kEndOfFileRecord) {
            if (!bEndSeen)
                nAfterEnd = nRunEnd;
            bEndSeen = true;
        } else if (pairs.IsExtendedAddress() && pairs.DataPairs() == 2) {
            // A cut address record whose value is whole still says where the data goes.
            if (options.windowBase)
                nExtendedBase = pairs.ExtendedBase();
            else if (pairs.ExtendedBase() != 0)
                RememberBase(report, pairs.ExtendedBase());
        }
        if (options.onRecord)
            options.onRecord(
                {nColon, nRunEnd, pairs.Type(), nAddress, pairs.Data(),
                 pairs.Type() == kDataRecord ? pairs.DataPairs() : 0,
                 options.windowBase && pairs.IsExtendedAddress() && pairs.DataPairs() == 2});
        nColon = NextColon(text, nRunEnd);
    }

    report.bEndRecord = bEndSeen;
    if (bEndSeen) {
        // Blank lines and the DOS end-of-file mark after the end record are no text.
        const std::size_t nText = text.find_first_not_of(" \t\r\n\x1A", nAfterEnd);
        if (nText != std::string_view::npos)
            report.nTextAfterEndLine = lines.LineAt(nText);
    }
    if (nLongestCount != 0)
        // The highest set bit: records no longer than the longest one read.
        result.recordLengthExponent =
            static_cast<std::int32_t>(std::bit_width(static_cast<unsigned>(nLongestCount))) - 1;
    return result;
}
