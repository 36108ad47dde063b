/*
 * Turns the counts and line lists of a HexReadReport into sentences in the message language.
 * HexReadFindingTexts tests the report's counters and calls a helper for each finding that needs
 * numbers filled in; the helpers rely on that test and do not repeat it. HexReadWarningText frames
 * those findings as one message, while DamagedLineTexts goes its own way from the three line
 * lists. Everything is derived from the report passed in, and no state is kept between calls.
 */
#include "document/HexReadReport.h"

#include <algorithm>
#include <iterator>

#include "document/HexDigits.h"
#include "document/VariableDescriptor.h"
#include "platform/Translation.h"

namespace {

// "0x" and at least four upper-case digits, as the program shows addresses.
std::string AddressText(std::uint32_t nAddress) {
    // 0x1F gives "1F", is padded to "001F" and comes out as "0x001F"; 0x12345 keeps its five
    // digits.
    std::string digits = UpperHexText(nAddress);
    // Without this test the unsigned 4 - size() would wrap around for five or more digits.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "0x" + digits;
}

// German and English both tell one from many; each form is a whole sentence of its own.
const char* OneOrMany(std::size_t nCount, const char* pszOne, const char* pszMany) {
    // Zero takes the plural form. Only the form chosen is translated, so callers pass both
    // untranslated, marked with TrNoop.
    return Tr(nCount == 1 ? pszOne : pszMany);
}

// "5, 7, 9", and ", …" after them when there were more than were kept.
std::string ListText(const std::vector<std::string>& items, bool bMore) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ", ") + items[i];
    return bMore ? text + ", …" : text;
}

// nCount is the full number of lines, of which the list may hold only the first; when it is
// larger, the list ends in "…".
std::string LinesText(const std::vector<std::size_t>& lines, std::size_t nCount) {
    std::vector<std::string> numbers;
    for (const std::size_t nLine : lines)
        numbers.push_back(std::to_string(nLine));
    return Filled(OneOrMany(lines.size(), TrNoop("(Zeile {0})"), TrNoop("(Zeilen {0})")),
                  {ListText(numbers, lines.size() < nCount)});
}

std::string IncompleteText(const HexReadReport& report) {
    std::vector<std::size_t> lines;
    // std::merge needs both inputs in ascending order, which holds because the reader appends
    // lines as it moves forward through the text. Skipped runs at 5 and 9 and a cut record at 7
    // give 5, 7, 9.
    std::merge(report.skippedRunLines.begin(), report.skippedRunLines.end(),
               report.incompleteRecordLines.begin(), report.incompleteRecordLines.end(),
               std::back_inserter(lines));
    // Two full lists merge to 128 lines. Each holds the first of its kind, so the 64 lowest of the
    // merged list are the first 64 of both kinds together. The std::min keeps resize from padding
    // a short list with zeros.
    lines.resize(std::min(lines.size(), HexReadReport::kMaxLinesKept));
    const std::size_t nCount = report.IncompleteLineCount();
    return Filled(OneOrMany(nCount,
                            TrNoop("{0} Datensatz ist unvollständig {1}; nur seine ganzen "
                                   "Bytepaare sind übernommen, kein Byte ist ergänzt"),
                            TrNoop("{0} Datensätze sind unvollständig {1}; nur ihre ganzen "
                                   "Bytepaare sind übernommen, kein Byte ist ergänzt")),
                  {std::to_string(nCount), LinesText(lines, nCount)});
}

std::string OutsideText(const HexReadReport& report) {
    // Without a window the records are read at their 16-bit addresses, so the image starts at 0.
    const std::uint32_t nFirst = report.windowBase.value_or(0);
    std::string text =
        Filled(OneOrMany(report.nBytesOutside,
                         TrNoop("{0} Datenbyte liegt außerhalb des Abbilds ({1} bis {2}), das "
                                "niedrigste an {3}; es ist nicht übernommen"),
                         TrNoop("{0} Datenbytes liegen außerhalb des Abbilds ({1} bis {2}), das "
                                "niedrigste an {3}; sie sind nicht übernommen")),
               {std::to_string(report.nBytesOutside), AddressText(nFirst),
                AddressText(nFirst + kEepromBytes - 1), AddressText(report.nLowestOutside)});
    // The finished sentence becomes the argument of a longer one, which works because no finding
    // carries its own full stop.
    if (report.nBytesTaken == 0)
        text = Filled(Tr("{0}, das Abbild hat gar nichts übernommen und bleibt leer"), {text});
    return text;
}

std::string ExtendedText(const HexReadReport& report) {
    std::vector<std::string> bases;
    for (const std::uint32_t nBase : report.extendedBases)
        bases.push_back(AddressText(nBase));
    // Only distinct bases are kept: a full list may have left some out.
    const bool bMore = report.extendedBases.size() == HexReadReport::kMaxBasesKept;
    // The number counts records, the list distinct bases: two records with base 0x10000 and one
    // with 0x20000 read as 3 records (0x10000, 0x20000).
    return Filled(OneOrMany(report.nExtendedAddressRecords,
                            TrNoop("{0} erweiterter Adressdatensatz mit einer Basis ungleich 0 "
                                   "({1}); die Daten dahinter sind an ihre 16-Bit-Adresse "
                                   "gelegt, nicht an die volle"),
                            TrNoop("{0} erweiterte Adressdatensätze mit einer Basis ungleich 0 "
                                   "({1}); die Daten dahinter sind an ihre 16-Bit-Adresse "
                                   "gelegt, nicht an die volle")),
                  {std::to_string(report.nExtendedAddressRecords), ListText(bases, bMore)});
}

// Rewriting a byte with the value it already has is not counted. The address shown is the first
// one met in reading order, not the lowest.
std::string OverwrittenText(const HexReadReport& report) {
    return Filled(
        OneOrMany(report.nOverwrittenBytes,
                  TrNoop("{0} Byte ist mit einem anderen Wert noch einmal geschrieben, "
                         "zuerst an {1}; der spätere Wert gilt"),
                  TrNoop("{0} Bytes sind mit einem anderen Wert noch einmal "
                         "geschrieben, zuerst an {1}; der spätere Wert gilt")),
        {std::to_string(report.nOverwrittenBytes), AddressText(report.nFirstOverwritten)});
}

std::string AfterEndText(const HexReadReport& report) {
    return Filled(
        OneOrMany(report.nDataRecordsAfterEnd,
                  TrNoop("{0} Datensatz steht hinter dem Ende-Datensatz (ab Zeile "
                         "{1}); er ist trotzdem übernommen"),
                  TrNoop("{0} Datensätze stehen hinter dem Ende-Datensatz (ab Zeile "
                         "{1}); sie sind trotzdem übernommen")),
        {std::to_string(report.nDataRecordsAfterEnd), std::to_string(report.nFirstLineAfterEnd)});
}

std::string TextAfterEndText(const HexReadReport& report) {
    return Filled(Tr("Hinter dem Ende-Datensatz steht noch Text (ab Zeile {0}); er ist übergangen"),
                  {std::to_string(report.nTextAfterEndLine)});
}

} // namespace

// The order of the tests is the order the user reads. Checksum errors give no sentence here; a
// file with nothing but those returns an empty list.
std::vector<std::string> HexReadFindingTexts(const HexReadReport& report) {
    std::vector<std::string> texts;
    if (report.HasNoRecord())
        texts.push_back(Tr("Kein einziger Datensatz; das ist wohl keine Intel-HEX-Datei, das "
                           "Abbild bleibt leer"));
    // Can follow the sentence above: runs under ten digits are not counted as records, so a text
    // holding only such runs gives both.
    if (report.IncompleteLineCount() != 0)
        texts.push_back(IncompleteText(report));
    // A text without records has no end record either, and the first sentence already covers it.
    if (!report.HasNoRecord() && !report.bEndRecord)
        texts.push_back(Tr("kein Endedatensatz: die Datei ist vielleicht abgeschnitten"));
    if (report.nBytesOutside != 0)
        texts.push_back(OutsideText(report));
    // Stays 0 when a window was chosen, because the reader then applies the bases instead of
    // counting them.
    if (report.nExtendedAddressRecords != 0)
        texts.push_back(ExtendedText(report));
    if (report.nOverwrittenBytes != 0)
        texts.push_back(OverwrittenText(report));
    // Whatever follows the end record is one finding: the data records there, which are
    // stored, or else any other text.
    if (report.nDataRecordsAfterEnd != 0)
        texts.push_back(AfterEndText(report));
    else if (report.nTextAfterEndLine != 0)
        texts.push_back(TextAfterEndText(report));
    return texts;
}

std::string HexReadWarningText(const std::string& strFileName, const HexReadReport& report,
                               bool bKeepsWholeFile) {
    // Works on a copy, so the caller's report keeps its count of outside bytes.
    HexReadReport shown = report;
    // Also drops the remark that the image took nothing, since OutsideText is then not called; the
    // other findings remain.
    if (bKeepsWholeFile)
        shown.nBytesOutside = 0;
    const std::vector<std::string> findings = HexReadFindingTexts(shown);
    if (findings.empty())
        return {};
    std::string text = Filled(Tr("„{0}“ enthält, was das Abbild von {1} Bytes nicht so fassen "
                                 "kann:\n"),
                              {strFileName, std::to_string(kEepromBytes)});
    // The full stop is added here, as the findings come without one.
    for (const std::string& finding : findings)
        text += "\n• " + finding + ".";
    return text + "\n\n" +
           (bKeepsWholeFile ? Tr("Beim Speichern wird das Abbild in die ganze Datei "
                                 "zurückgeschrieben; alles außerhalb bleibt, wie es ist.")
                            : Tr("Beim Speichern wird nur das Abbild geschrieben."));
}

// The reader files a record under either checksum or incomplete, never both, so a damaged record
// appears once. Each list is capped on its own, which allows up to 3 × 64 = 192 lines.
std::vector<std::string> DamagedLineTexts(const HexReadReport& report) {
    std::vector<std::pair<std::size_t, const char*>> lines;
    for (const std::size_t nLine : report.checksumErrorLines)
        lines.emplace_back(nLine, TrNoop("Prüfsumme falsch"));
    for (const std::size_t nLine : report.skippedRunLines)
        lines.emplace_back(nLine, TrNoop("unvollständig, übersprungen"));
    for (const std::size_t nLine : report.incompleteRecordLines)
        lines.emplace_back(nLine, TrNoop("Datensatz unvollständig"));
    // The lists were appended kind by kind; sorting on the line number restores file order, so
    // checksum 9, skipped 4 and incomplete 7 come out as 4, 7, 9.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> texts;
    for (const auto& [nLine, pszWhat] : lines)
        texts.push_back(Filled(Tr("Zeile {0}: {1}"), {std::to_string(nLine), Tr(pszWhat)}));
    return texts;
}
