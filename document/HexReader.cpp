#include <algorithm>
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

// Index of the highest set bit: the record length exponent for the longest record.
int HighestBit(int nValue) {
    int nBit = 0;
    while (nValue >>= 1)
        ++nBit;
    return nBit;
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

    std::size_t nPos = 0;
    for (;;) {
        const std::size_t nColon = text.find(':', nPos);
        if (nColon == std::string_view::npos)
            break;
        const std::size_t nRunStart = nColon + 1;
        std::size_t nRunEnd = nRunStart;
        while (nRunEnd < text.size() && HexDigitValue(text[nRunEnd]) >= 0)
            ++nRunEnd;
        nPos = nRunEnd;

        if (nRunEnd - nRunStart < kMinRecordDigits) {
            ++report.nSkippedRuns;
            Remember(report.skippedRunLines, lines.LineAt(nColon));
            continue;
        }
        ++report.nRecords;

        // Inside the run every pair is two digits; past it the pairs follow HexPairValue.
        const char* pRun = text.data() + nRunStart;
        const auto pairAt = [&](std::size_t nOffset) {
            return nOffset + 2 <= nRunEnd - nRunStart
                       ? HexDigitValue(pRun[nOffset]) * 16 + HexDigitValue(pRun[nOffset + 1])
                       : HexPairValue(text, nRunStart + nOffset);
        };

        const int nCount = pairAt(0);
        const int nAddressHigh = pairAt(2);
        const int nAddressLow = pairAt(4);
        const auto nAddress = static_cast<std::uint32_t>(nAddressHigh * 256 + nAddressLow);
        lowestAddress = std::min(lowestAddress.value_or(nAddress), nAddress);

        const int nType = pairAt(6);
        if (nType != 0)
            continue;

        unsigned nSum = static_cast<unsigned>(nCount + nAddressHigh + nAddressLow);
        for (int j = 0; j < nCount; ++j) {
            const int nByte = pairAt(8 + 2 * static_cast<std::size_t>(j));
            nSum += static_cast<unsigned>(nByte);
            const std::uint32_t nTarget = nAddress + static_cast<std::uint32_t>(j);
            if (nTarget < kEepromBytes) {
                m_image[nTarget] = static_cast<std::uint8_t>(nByte);
                m_nImageSize = std::max(m_nImageSize, static_cast<std::int32_t>(nTarget + 1));
            }
        }
        nLongestCount = std::max(nLongestCount, nCount);

        nSum += static_cast<unsigned>(pairAt(8 + 2 * static_cast<std::size_t>(nCount)));
        if ((nSum & 0xFF) != 0) {
            ++report.nChecksumErrors;
            Remember(report.checksumErrorLines, lines.LineAt(nColon));
            PlatformServices().Beep();
        }
    }

    if (nLongestCount != 0)
        m_nRecordLengthExponent = HighestBit(nLongestCount);
    if (lowestAddress)
        m_nStartAddress = *lowestAddress;
    return report;
}
