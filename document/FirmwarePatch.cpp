#include "document/FirmwarePatch.h"

#include <algorithm>
#include <array>

#include "document/HexDigits.h"

namespace {

constexpr int kDataRecord = 0x00;
constexpr int kEndOfFileRecord = 0x01;
constexpr int kExtendedSegmentAddressRecord = 0x02;
constexpr std::uint64_t kSegmentBytes = 0x10000;

std::string ExtendedLinearAddressLine(std::uint32_t nBase, std::string_view eol) {
    std::array<char, 15> text{};
    char* p = text.data();
    for (const char c : std::string_view(":02000004"))
        *p++ = c;
    const unsigned nHigh = nBase >> 24;
    const unsigned nLow = (nBase >> 16) & 0xFF;
    p = PutHexByte(p, nHigh);
    p = PutHexByte(p, nLow);
    PutHexByte(p, (0x100 - ((0x02 + 0x04 + nHigh + nLow) & 0xFF)) & 0xFF);
    return std::string(text.data(), text.size()) + std::string(eol);
}

std::string DataLine(std::uint32_t nAddress, const std::uint8_t* pData, std::size_t nCount,
                     std::string_view eol) {
    std::string text(11 + 2 * nCount, '\0');
    char* p = text.data();
    *p++ = ':';
    p = PutHexByte(p, static_cast<unsigned>(nCount));
    p = PutHexByte(p, (nAddress >> 8) & 0xFF);
    p = PutHexByte(p, nAddress & 0xFF);
    p = PutHexByte(p, kDataRecord);
    unsigned nSum = static_cast<unsigned>(nCount) + ((nAddress >> 8) & 0xFF) + (nAddress & 0xFF);
    for (std::size_t i = 0; i < nCount; ++i) {
        p = PutHexByte(p, pData[i]);
        nSum += pData[i];
    }
    PutHexByte(p, (0x100 - (nSum & 0xFF)) & 0xFF);
    return text + std::string(eol);
}

// Writes the patched file while the reader goes through the original, so that every
// record is placed exactly where the reader places it. The text between records (line
// ends, comments, runs too short to be records) is copied as it stands. It follows two
// bases: the one the original has set at this point, and the one a reader of the output
// has last seen, which differs after new records for an outside part or for the window.
class CPatchWriter {
public:
    CPatchWriter(std::string_view original, const CEepromImage& image,
                 const HexWriterSettings& settings, std::string eol)
        : m_original(original), m_image(image), m_settings(settings),
          m_nWindowBegin(settings.windowBase.value_or(0)), m_eol(std::move(eol)) {}

    void Record(const HexRecordSpan& span) {
        CopyTo(span.nBegin);
        if (span.nType == kDataRecord) {
            Data(span);
        } else if (span.nType == kEndOfFileRecord) {
            if (!m_bWindowWritten)
                Window();
            m_bEndRecordSeen = true;
            CopyTo(span.nEnd);
        } else if (span.bSetsBase) {
            CopyTo(span.nEnd);
            const std::uint32_t nValue = std::uint32_t{span.pData[0]} << 8 | span.pData[1];
            m_nFileBase = span.nType == kExtendedSegmentAddressRecord ? nValue << 4 : nValue << 16;
            m_nOutputBase = m_nFileBase;
            m_strBaseRecord =
                std::string(m_original.substr(span.nBegin, span.nEnd - span.nBegin)) + m_eol;
        } else {
            CopyTo(span.nEnd);
        }
    }

    // A file cut short has no end record; the window and one end record close it.
    std::string Finish() {
        CopyTo(m_original.size());
        if (!m_bEndRecordSeen) {
            if (!m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r')
                m_text += m_eol;
            if (!m_bWindowWritten)
                Window();
            m_text += ":00000001FF" + m_eol;
        }
        return std::move(m_text);
    }

private:
    void CopyTo(std::size_t nPos) {
        m_text += m_original.substr(m_nCopied, nPos - m_nCopied);
        m_nCopied = nPos;
    }

    void Data(const HexRecordSpan& span) {
        const std::uint64_t nBegin = span.nAddress;
        const std::uint64_t nEnd = nBegin + static_cast<std::uint64_t>(span.nDataBytes);
        const std::uint64_t nWindowEnd = std::uint64_t{m_nWindowBegin} + kEepromBytes;
        // The window's records go where the file reaches it, so that addresses keep
        // ascending in a file that was sorted (an AVR firmware's fuses at 0x820000 come
        // after its EEPROM at 0x810000).
        if (nEnd <= m_nWindowBegin || nBegin >= nWindowEnd) {
            if (nBegin >= nWindowEnd && !m_bWindowWritten)
                WindowHere();
            RestoreFileBase();
            CopyTo(span.nEnd);
            return;
        }
        if (nBegin < m_nWindowBegin)
            Run(nBegin, span.pData, static_cast<std::size_t>(m_nWindowBegin - nBegin));
        if (!m_bWindowWritten)
            WindowHere();
        if (nEnd > nWindowEnd)
            Run(nWindowEnd, span.pData + (nWindowEnd - nBegin),
                static_cast<std::size_t>(nEnd - nWindowEnd));
        // The record goes; the window's records carry its inside bytes. A record that had
        // its line to itself takes its line end along. Anywhere else the line end stays,
        // so that the text before the record never runs into the text after it.
        std::size_t nSkip = span.nEnd;
        if (m_text.empty() || m_text.back() == '\n' || m_text.back() == '\r') {
            if (m_original.substr(nSkip, 2) == "\r\n")
                nSkip += 2;
            else if (nSkip < m_original.size() &&
                     (m_original[nSkip] == '\n' || m_original[nSkip] == '\r'))
                ++nSkip;
        }
        m_nCopied = nSkip;
    }

    // The outside part of a record that reaches into the window, in records of its own
    // behind extended linear addresses; none of them crosses a 64 KiB boundary.
    void Run(std::uint64_t nAddress, const std::uint8_t* pData, std::size_t nCount) {
        while (nCount != 0) {
            const std::size_t nInSegment = static_cast<std::size_t>(
                std::min<std::uint64_t>(nCount, kSegmentBytes - nAddress % kSegmentBytes));
            SetOutputBase(static_cast<std::uint32_t>(nAddress & ~(kSegmentBytes - 1)));
            m_text +=
                DataLine(static_cast<std::uint32_t>(nAddress & 0xFFFF), pData, nInSegment, m_eol);
            nAddress += nInSegment;
            pData += nInSegment;
            nCount -= nInSegment;
        }
    }

    void SetOutputBase(std::uint32_t nBase) {
        if (nBase != m_nOutputBase)
            m_text += ExtendedLinearAddressLine(nBase, m_eol);
        m_nOutputBase = nBase;
    }

    // Before a record kept as it stands, the base it was written for is set again.
    void RestoreFileBase() {
        if (m_nOutputBase == m_nFileBase)
            return;
        m_text += m_strBaseRecord.empty() ? ExtendedLinearAddressLine(m_nFileBase, m_eol)
                                          : m_strBaseRecord;
        m_nOutputBase = m_nFileBase;
    }

    // The window's records need a line of their own: where a record shares its line with
    // other text, they wait for the next line or the end record.
    void WindowHere() {
        if (m_text.empty() || m_text.back() == '\n' || m_text.back() == '\r')
            Window();
    }

    void Window() {
        m_bWindowWritten = true;
        HexWriterSettings settings = m_settings;
        settings.windowBase = m_nWindowBegin;
        std::string records = WriteHexText(m_image, settings);
        records.resize(records.rfind(':'));
        // The writer's own extended address record leads, unless the output is there.
        const auto nWindowSegment = static_cast<std::uint32_t>(m_nWindowBegin & ~0xFFFFu);
        if (!records.empty()) {
            if (m_nOutputBase == nWindowSegment)
                records.erase(0, records.find('\n') + 1);
            m_nOutputBase = nWindowSegment;
        }
        if (m_eol != "\r\n") {
            std::string converted;
            for (std::size_t nPos = 0; nPos < records.size();) {
                const std::size_t nEnd = records.find("\r\n", nPos);
                converted += records.substr(nPos, nEnd - nPos) + m_eol;
                nPos = nEnd + 2;
            }
            records = std::move(converted);
        }
        m_text += records;
    }

    std::string_view m_original;
    const CEepromImage& m_image;
    const HexWriterSettings& m_settings;
    std::uint32_t m_nWindowBegin;
    std::string m_eol;
    std::string m_text;
    std::size_t m_nCopied = 0;
    std::uint32_t m_nFileBase = 0;
    std::uint32_t m_nOutputBase = 0;
    std::string m_strBaseRecord;
    bool m_bWindowWritten = false;
    bool m_bEndRecordSeen = false;
};

// The new records follow the file's own line ends.
std::string LineEndOf(std::string_view text) {
    const std::size_t nEnd = text.find_first_of("\r\n");
    if (nEnd == std::string_view::npos || text.substr(nEnd, 2) == "\r\n")
        return "\r\n";
    return std::string(1, text[nEnd]);
}

} // namespace

std::string PatchFirmwareText(std::string_view original, const CEepromImage& image,
                              const HexWriterSettings& settings) {
    original = original.substr(0, original.find('\0'));
    CPatchWriter writer(original, image, settings, LineEndOf(original));
    ReadHexText(original, {settings.windowBase,
                           [&writer](const HexRecordSpan& span) { writer.Record(span); }});
    return writer.Finish();
}
