// Arbitrary bytes as the content of a HEX file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/CQuarnelstoneDoc.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/HexTextChecks.h"
#include "platform/PlatformServices.h"

namespace {

// The beep is the user's only sign of a bad checksum: one for a text with any.
class CBeepCounter : public CConsoleServices {
public:
    void Beep() override { ++m_nBeeps; }
    std::size_t m_nBeeps = 0;
};

// Values the reader can never produce, so "left alone" is visible.
constexpr std::uint32_t kUntouchedStart = 0xDEADBEEF;
constexpr std::int32_t kUntouchedExponent = 99;

void CheckLinesKept(const std::vector<std::size_t>& lines, std::size_t nCount,
                    std::size_t nLinesInText) {
    FUZZ_CHECK(lines.size() == std::min(nCount, HexReadReport::kMaxLinesKept));
    FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()));
    for (const std::size_t nLine : lines)
        FUZZ_CHECK(nLine >= 1 && nLine <= nLinesInText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    static CBeepCounter beeps;
    SetPlatformServices(&beeps);
    beeps.m_nBeeps = 0;

    const std::string_view content(reinterpret_cast<const char*>(pData), nSize);
    CQuarnelstoneDoc doc;
    doc.m_nStartAddress = kUntouchedStart;
    doc.m_nRecordLengthExponent = kUntouchedExponent;
    const HexReadReport report = doc.SerializeLoad(content);
    const std::size_t nBeeps = beeps.m_nBeeps;

    // Handing over the read buffer instead of a view of it gives the same document.
    CQuarnelstoneDoc moved;
    moved.m_nStartAddress = kUntouchedStart;
    moved.m_nRecordLengthExponent = kUntouchedExponent;
    const HexReadReport movedReport = moved.SerializeLoad(std::string(content));
    FUZZ_CHECK(moved.m_strHexText == doc.m_strHexText && moved.m_image == doc.m_image &&
               moved.m_nImageSize == doc.m_nImageSize &&
               moved.m_nStartAddress == doc.m_nStartAddress &&
               moved.m_nRecordLengthExponent == doc.m_nRecordLengthExponent &&
               movedReport.nRecords == report.nRecords &&
               movedReport.nChecksumErrors == report.nChecksumErrors);

    if (content.empty()) {
        // An empty file is not read: the document keeps its constructed image and size.
        FUZZ_CHECK(doc.m_nImageSize == CQuarnelstoneDoc::kDefaultImageSize);
        FUZZ_CHECK(doc.m_nStartAddress == kUntouchedStart);
        return 0;
    }

    // The text is the file up to its first NUL, and reading leaves it as it is.
    const std::string_view text = content.substr(0, content.find('\0'));
    FUZZ_CHECK(doc.m_strHexText == text);

    FUZZ_CHECK(doc.m_nImageSize >= 0 && doc.m_nImageSize <= kEepromBytes);
    // The size is the highest stored address + 1, so nothing above it was stored.
    FUZZ_CHECK(std::all_of(doc.m_image.begin() + doc.m_nImageSize, doc.m_image.end(),
                           [](std::uint8_t b) { return b == CQuarnelstoneDoc::kFillValue; }));

    // Every colon is either a record or a skipped run, unless it stands in the text after
    // the end record; nothing is counted twice.
    const auto nColons = static_cast<std::size_t>(std::count(text.begin(), text.end(), ':'));
    FUZZ_CHECK(report.nRecords + report.nSkippedRuns == nColons ||
               (report.nTextAfterEndLine != 0 && report.nRecords + report.nSkippedRuns < nColons));
    FUZZ_CHECK(report.nChecksumErrors + report.nIncompleteRecords <= report.nRecords);
    FUZZ_CHECK(nBeeps == (report.nChecksumErrors != 0 ? 1u : 0u));
    // CR, LF and CR LF each end a line.
    std::size_t nLines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
            ++nLines;
    CheckLinesKept(report.checksumErrorLines, report.nChecksumErrors, nLines);
    CheckLinesKept(report.skippedRunLines, report.nSkippedRuns, nLines);
    CheckLinesKept(report.incompleteRecordLines, report.nIncompleteRecords, nLines);

    if (report.nRecords == 0) {
        FUZZ_CHECK(doc.m_nImageSize == 0);
        FUZZ_CHECK(doc.m_nStartAddress == kUntouchedStart);
        FUZZ_CHECK(doc.m_nRecordLengthExponent == kUntouchedExponent);
        return 0;
    }
    // A record's address field has four digits.
    FUZZ_CHECK(doc.m_nStartAddress <= 0xFFFF);
    FUZZ_CHECK(doc.m_nRecordLengthExponent == kUntouchedExponent ||
               (doc.m_nRecordLengthExponent >= 0 &&
                doc.m_nRecordLengthExponent <= CQuarnelstoneDoc::kMaxRecordLengthExponent));
    if (doc.m_nRecordLengthExponent == kUntouchedExponent)
        doc.m_nRecordLengthExponent = CQuarnelstoneDoc::kDefaultRecordLengthExponent;

    // The same text read again gives the same image: the reader keeps no state.
    const auto image = doc.m_image;
    const std::int32_t nImageSize = doc.m_nImageSize;
    doc.ParseHexText();
    FUZZ_CHECK(doc.m_image == image && doc.m_nImageSize == nImageSize);

    // Whatever was read can be written and read back.
    doc.RebuildHexText();
    hexcheck::CheckWriterOutput(doc);
    hexcheck::CheckReadBack(doc);
    return 0;
}
