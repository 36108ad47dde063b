#include "document/FirmwarePatch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "document/HexDigits.h"

namespace {

constexpr int kDataRecord = 0x00;
constexpr int kEndOfFileRecord = 0x01;
constexpr int kExtendedSegmentAddressRecord = 0x02;
constexpr int kExtendedLinearAddressRecord = 0x04;
constexpr std::uint64_t kSegmentBytes = 0x10000;

// One line that holds exactly one whole record: a colon, then count, address, type, the
// data and the checksum, and nothing but blanks around them.
struct CWholeRecord {
    int nType = 0;
    std::uint32_t nAddress = 0;
    std::vector<std::uint8_t> data;
};

std::optional<CWholeRecord> ParseWholeRecord(std::string_view line) {
    const std::size_t nColon = line.find_first_not_of(" \t");
    if (nColon == std::string_view::npos || line[nColon] != ':')
        return std::nullopt;
    std::string_view digits = line.substr(nColon + 1);
    digits = digits.substr(0, digits.find_last_not_of(" \t") + 1);
    if (digits.size() < 10 || digits.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> pairs(digits.size() / 2);
    if (!DecodeDigitPairs(digits.data(), pairs.size(), pairs.data()) ||
        pairs.size() != 5u + pairs[0])
        return std::nullopt;
    CWholeRecord record;
    record.nType = pairs[3];
    record.nAddress = std::uint32_t{pairs[1]} << 8 | pairs[2];
    record.data.assign(pairs.begin() + 4, pairs.end() - 1);
    return record;
}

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

// Writes the patched file line by line. It follows two bases: the one the original
// file has set at this point, and the one a reader of the output has last seen, which
// differs after new records for the outside part of a record or for the window.
class CPatchWriter {
public:
    CPatchWriter(const CEepromImage& image, const HexWriterSettings& settings, std::string eol)
        : m_image(image), m_settings(settings), m_nWindowBegin(settings.windowBase.value_or(0)),
          m_eol(std::move(eol)) {}

    void Line(std::string_view line, std::string_view ending) {
        const std::optional<CWholeRecord> record = ParseWholeRecord(line);
        if (!record) {
            Keep(line, ending);
            return;
        }
        if (record->nType == kDataRecord) {
            Data(*record, line, ending);
        } else if (record->nType == kEndOfFileRecord && !m_bWindowWritten) {
            Window();
            Keep(line, ending);
        } else if ((record->nType == kExtendedSegmentAddressRecord ||
                    record->nType == kExtendedLinearAddressRecord) &&
                   record->data.size() == 2) {
            const std::uint32_t nValue = std::uint32_t{record->data[0]} << 8 | record->data[1];
            // Without a window the reader lays every record at its 16-bit address.
            if (m_settings.windowBase)
                m_nFileBase =
                    record->nType == kExtendedSegmentAddressRecord ? nValue << 4 : nValue << 16;
            m_strBaseLine = std::string(line) + std::string(ending);
            m_nOutputBase = m_nFileBase;
            Keep(line, ending);
        } else {
            Keep(line, ending);
        }
    }

    // A file cut short has no end record; the window and one end record close it.
    std::string Finish() {
        if (!m_bWindowWritten) {
            if (!m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r')
                m_text += m_eol;
            Window();
            m_text += ":00000001FF" + m_eol;
        }
        return std::move(m_text);
    }

private:
    void Keep(std::string_view line, std::string_view ending) {
        m_text += line;
        m_text += ending;
    }

    void Data(const CWholeRecord& record, std::string_view line, std::string_view ending) {
        const std::uint64_t nBegin = std::uint64_t{m_nFileBase} + record.nAddress;
        const std::uint64_t nEnd = nBegin + record.data.size();
        const std::uint64_t nWindowEnd = std::uint64_t{m_nWindowBegin} + kEepromBytes;
        if (nEnd <= m_nWindowBegin || nBegin >= nWindowEnd || nBegin == nEnd) {
            RestoreFileBase();
            Keep(line, ending);
            return;
        }
        if (nBegin < m_nWindowBegin)
            Run(nBegin, record.data.data(), static_cast<std::size_t>(m_nWindowBegin - nBegin));
        if (nEnd > nWindowEnd)
            Run(nWindowEnd, record.data.data() + (nWindowEnd - nBegin),
                static_cast<std::size_t>(nEnd - nWindowEnd));
    }

    // The outside part of a record that reaches into the window, in records of its own
    // behind extended linear addresses; none of them crosses a 64 KiB boundary.
    void Run(std::uint64_t nAddress, const std::uint8_t* pData, std::size_t nCount) {
        while (nCount != 0) {
            const std::size_t nInSegment = static_cast<std::size_t>(
                std::min<std::uint64_t>(nCount, kSegmentBytes - nAddress % kSegmentBytes));
            SetOutputBase(static_cast<std::uint32_t>(nAddress & ~(kSegmentBytes - 1)));
            m_text += DataLine(static_cast<std::uint32_t>(nAddress & 0xFFFF), pData, nInSegment,
                               m_eol);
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
        m_text += m_strBaseLine.empty() ? ExtendedLinearAddressLine(m_nFileBase, m_eol)
                                        : m_strBaseLine;
        m_nOutputBase = m_nFileBase;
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

    const CEepromImage& m_image;
    const HexWriterSettings& m_settings;
    std::uint32_t m_nWindowBegin;
    std::string m_eol;
    std::string m_text;
    std::uint32_t m_nFileBase = 0;
    std::uint32_t m_nOutputBase = 0;
    std::string m_strBaseLine;
    bool m_bWindowWritten = false;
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
    CPatchWriter writer(image, settings, LineEndOf(original));
    for (std::size_t nPos = 0; nPos < original.size();) {
        const std::size_t nLineEnd = std::min(original.find_first_of("\r\n", nPos), original.size());
        std::size_t nNext = nLineEnd;
        if (nNext < original.size())
            nNext += original.substr(nNext, 2) == "\r\n" ? 2 : 1;
        writer.Line(original.substr(nPos, nLineEnd - nPos),
                    original.substr(nLineEnd, nNext - nLineEnd));
        nPos = nNext;
    }
    return writer.Finish();
}
