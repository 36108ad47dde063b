#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "document/CQuarnelstoneDoc.h"
#include "document/HexDigits.h"
#include "fuzz/FuzzCheck.h"

// What the writer promises about the HEX text it made from an image and its settings,
// checked record by record, and what reading that text back must give. Shared by the
// reader and the writer fuzzers: whatever the reader left in a document must be writable.

namespace hexcheck {

inline constexpr std::string_view kEndOfFile = ":00000001FF";

inline int UpperDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline int ByteAt(std::string_view record, std::size_t nPos) {
    const int nHigh = UpperDigit(record[nPos]);
    const int nLow = UpperDigit(record[nPos + 1]);
    FUZZ_CHECK(nHigh >= 0 && nLow >= 0);
    return nHigh * 16 + nLow;
}

// The range of image addresses the writer was asked for and can give.
// A text the writer made, with what it was made from.
struct WrittenText {
    const CEepromImage& image;
    HexWriterSettings settings;
    std::string_view text;
};

// What a document holds, as its writer sees it.
inline WrittenText DocumentText(const CQuarnelstoneDoc& doc) {
    return {doc.Image(),
            {doc.ImageSize(), doc.StartAddress(), doc.RecordLengthExponent(), doc.WindowBase()},
            doc.HexText()};
}

struct WrittenRange {
    std::uint32_t nBegin = 0;
    std::uint32_t nEnd = 0; // exclusive, never above 4096
};

inline WrittenRange ExpectedRange(const HexWriterSettings& settings) {
    WrittenRange range;
    if (settings.nStartAddress >= kEepromBytes || settings.nImageSize <= 0)
        return range;
    range.nBegin = settings.nStartAddress;
    range.nEnd = std::min<std::uint32_t>(
        kEepromBytes, settings.nStartAddress + static_cast<std::uint32_t>(settings.nImageSize));
    return range;
}

// Walks the text: well-formed data records that carry exactly the bytes of the
// written range, in order, each with a true count and checksum, then the end-of-file
// record and nothing after it. Returns the longest record's count.
inline int CheckWriterOutput(const WrittenText& written) {
    const WrittenRange range = ExpectedRange(written.settings);
    const std::int32_t nExponent = written.settings.nRecordLengthExponent;
    const bool bSettingsInRange =
        nExponent >= 0 && nExponent <= CQuarnelstoneDoc::kMaxRecordLengthExponent;
    const int nMaxCount = bSettingsInRange ? 1 << nExponent : 128;

    std::string_view text = written.text;
    FUZZ_CHECK(text.size() >= kEndOfFile.size());
    FUZZ_CHECK(text.substr(text.size() - kEndOfFile.size()) == kEndOfFile);
    text.remove_suffix(kEndOfFile.size());

    std::uint32_t nNext = range.nBegin;
    int nLongest = 0;
    bool bShortSeen = false;
    while (!text.empty()) {
        const std::size_t nEnd = text.find("\r\n");
        FUZZ_CHECK(nEnd != std::string_view::npos);
        const std::string_view record = text.substr(0, nEnd);
        text.remove_prefix(nEnd + 2);

        FUZZ_CHECK(record.size() >= 11 && record.size() % 2 == 1 && record[0] == ':');
        const int nCount = ByteAt(record, 1);
        FUZZ_CHECK(record.size() == 11 + 2 * static_cast<std::size_t>(nCount));
        FUZZ_CHECK(nCount >= 1 && nCount <= nMaxCount);
        // Only the last record may be shorter than the rest.
        if (bSettingsInRange) {
            FUZZ_CHECK(!bShortSeen);
            bShortSeen = nCount < nMaxCount;
        }

        const auto nAddress =
            static_cast<std::uint32_t>(ByteAt(record, 3) * 256 + ByteAt(record, 5));
        FUZZ_CHECK(nAddress == nNext);
        FUZZ_CHECK(ByteAt(record, 7) == 0);
        FUZZ_CHECK(nAddress + static_cast<std::uint32_t>(nCount) <= kEepromBytes);

        unsigned nSum = 0;
        for (std::size_t nPos = 1; nPos < record.size(); nPos += 2)
            nSum += static_cast<unsigned>(ByteAt(record, nPos));
        FUZZ_CHECK((nSum & 0xFF) == 0);

        for (int j = 0; j < nCount; ++j)
            FUZZ_CHECK(ByteAt(record, 9 + 2 * static_cast<std::size_t>(j)) ==
                       written.image[nAddress + static_cast<std::uint32_t>(j)]);
        nNext += static_cast<std::uint32_t>(nCount);
        nLongest = std::max(nLongest, nCount);
    }
    FUZZ_CHECK(nNext == range.nEnd);
    return nLongest;
}

// Reading the text back gives the written bytes in the written range and the fill
// value everywhere else, with no complaint from the reader.
inline void CheckReadBack(const WrittenText& written) {
    const WrittenRange range = ExpectedRange(written.settings);
    CQuarnelstoneDoc reread;
    const HexReadReport report = reread.SerializeLoad(written.text);
    FUZZ_CHECK(report.nChecksumErrors == 0);
    FUZZ_CHECK(report.nSkippedRuns == 0);
    for (std::uint32_t a = 0; a < kEepromBytes; ++a) {
        const bool bWritten = a >= range.nBegin && a < range.nEnd;
        FUZZ_CHECK(reread.Image()[a] ==
                   (bWritten ? written.image[a] : CQuarnelstoneDoc::kFillValue));
    }
    FUZZ_CHECK(reread.ImageSize() == static_cast<std::int32_t>(range.nEnd));
    // The end-of-file record's address 0 is always the lowest.
    FUZZ_CHECK(reread.StartAddress() == 0);
}

} // namespace hexcheck
