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

// A start the reader can never produce, so "left alone" is visible; the exponent is one
// it gives only for records of 128 bytes.
constexpr std::uint32_t kUntouchedStart = 0xDEADBEEF;
constexpr std::int32_t kUntouchedExponent = 7;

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
    doc.SetWriterSettings({doc.ImageSize(), kUntouchedStart});
    doc.SetRecordLengthExponent(kUntouchedExponent);
    const HexReadReport report = doc.SerializeLoad(content);
    const std::size_t nBeeps = beeps.m_nBeeps;

    if (content.empty()) {
        // An empty file is not read: the document keeps its constructed image and size.
        FUZZ_CHECK(doc.ImageSize() == CQuarnelstoneDoc::kDefaultImageSize);
        FUZZ_CHECK(doc.StartAddress() == kUntouchedStart);
        return 0;
    }

    // The text is the file up to its first NUL.
    const std::string_view text = content.substr(0, content.find('\0'));

    FUZZ_CHECK(doc.ImageSize() >= 0 && doc.ImageSize() <= kEepromBytes);
    // The size is the highest stored address + 1, so nothing above it was stored.
    FUZZ_CHECK(std::all_of(doc.Image().begin() + doc.ImageSize(), doc.Image().end(),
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
        FUZZ_CHECK(doc.ImageSize() == 0);
        FUZZ_CHECK(doc.StartAddress() == kUntouchedStart);
        FUZZ_CHECK(doc.RecordLengthExponent() == kUntouchedExponent);
        return 0;
    }
    // A record's address field has four digits.
    FUZZ_CHECK(doc.StartAddress() <= 0xFFFF);
    FUZZ_CHECK(doc.RecordLengthExponent() >= 0 &&
               doc.RecordLengthExponent() <= CQuarnelstoneDoc::kMaxRecordLengthExponent);

    // The same text read again gives the same image: the reader keeps no state.
    const auto image = doc.Image();
    const std::int32_t nImageSize = doc.ImageSize();
    doc.SerializeLoad(content);
    FUZZ_CHECK(doc.Image() == image && doc.ImageSize() == nImageSize);

    // Whatever was read can be written and read back.
    hexcheck::CheckWriterOutput(hexcheck::DocumentText(doc));
    hexcheck::CheckReadBack(hexcheck::DocumentText(doc));
    return 0;
}
