/*
 * Turns the counters and line lists of a finished read into German text for the user. Small
 * builders each word one kind of finding, without its full stop, and rely on HexReadFindingTexts
 * to call them just when their counter is not 0. HexReadWarningText sets those findings as bullets
 * between the file name and a note on what saving does. DamagedLineTexts is a separate path from
 * the same report, and the one that words checksum errors. No state is kept between calls, and the
 * caller's report is never changed.
 */
#include "document/HexReadReport.h"

#include <algorithm>
#include <iterator>

#include "document/HexDigits.h"
#include "document/VariableDescriptor.h"

namespace {

// "0x" and at least four upper-case digits, as the program shows addresses.
std::string AddressText(std::uint32_t nAddress) {
    std::string digits = UpperHexText(nAddress);
    // Pads only: 0x3F gives "0x003F", while a full address such as 0x12000 keeps its five digits.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    return "0x" + digits;
}

std::string Counted(std::size_t nCount, const char* pszOne, const char* pszMany) {
    return std::to_string(nCount) + " " + (nCount == 1 ? pszOne : pszMany);
}

// lines may be capped while nCount is the complete count, so 64 kept lines out of 70 end in ", …".
// Singular or plural follows the lines listed, not nCount.
std::string LinesText(const std::vector<std::size_t>& lines, std::size_t nCount) {
    std::string text = lines.size() == 1 ? "Zeile " : "Zeilen ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    return lines.size() < nCount ? text + ", …" : text;
}

std::string IncompleteText(const HexReadReport& report) {
    std::vector<std::size_t> lines;
    // std::merge needs both lists ascending; they are, because the reader appends line numbers as
    // it moves forward through the text.
    std::merge(report.skippedRunLines.begin(), report.skippedRunLines.end(),
               report.incompleteRecordLines.begin(), report.incompleteRecordLines.end(),
               std::back_inserter(lines));
    // Two full lists merge to 128 entries. Each holds the earliest lines of its kind, so the first
    // 64 of the merged list are the earliest of both kinds together. The min keeps resize from
    // padding a shorter list with zeros.
    lines.resize(std::min(lines.size(), HexReadReport::kMaxLinesKept));
    const std::size_t nCount = report.IncompleteLineCount();
    return Counted(nCount, "Datensatz ist", "Datensätze sind") + " unvollständig (" +
           LinesText(lines, nCount) + "); nur " + (nCount == 1 ? "seine" : "ihre") +
           " ganzen Bytepaare sind übernommen, kein Byte ist ergänzt";
}

std::string OutsideText(const HexReadReport& report) {
    // Without a window the image starts at address 0, so with 4096 bytes the range reads "0x0000
    // bis 0x0FFF".
    const std::uint32_t nFirst = report.windowBase.value_or(0);
    const bool bOne = report.nBytesOutside == 1;
    std::string text = Counted(report.nBytesOutside, "Datenbyte liegt", "Datenbytes liegen") +
                       " außerhalb des Abbilds (" + AddressText(nFirst) + " bis " +
                       AddressText(nFirst + kEepromBytes - 1) + "), das niedrigste an " +
                       AddressText(report.nLowestOutside) +
                       (bOne ? "; es ist nicht übernommen" : "; sie sind nicht übernommen");
    // Data was present but none of it fell inside the image, which would otherwise look like an
    // empty file.
    if (report.nBytesTaken == 0)
        text += ", das Abbild hat gar nichts übernommen und bleibt leer";
    return text;
}

std::string ExtendedText(const HexReadReport& report) {
    std::string text = Counted(report.nExtendedAddressRecords, "erweiterter Adressdatensatz",
                               "erweiterte Adressdatensätze") +
                       " mit einer Basis ungleich 0 (";
    for (std::size_t i = 0; i < report.extendedBases.size(); ++i)
        text += (i == 0 ? "" : ", ") + AddressText(report.extendedBases[i]);
    // The bases are distinct while the counter counts records, so comparing the two cannot show
    // whether a base was left out. A full list is therefore marked as possibly longer.
    if (report.extendedBases.size() == HexReadReport::kMaxBasesKept)
        text += ", …";
    return text + "); die Daten dahinter sind an ihre 16-Bit-Adresse gelegt, nicht an die volle";
}

// Rewriting a byte with the value it already has is not counted by the reader.
std::string OverwrittenText(const HexReadReport& report) {
    return Counted(report.nOverwrittenBytes, "Byte ist", "Bytes sind") +
           " mit einem anderen Wert noch einmal geschrieben, zuerst an " +
           AddressText(report.nFirstOverwritten) + "; der spätere Wert gilt";
}

std::string AfterEndText(const HexReadReport& report) {
    return Counted(report.nDataRecordsAfterEnd, "Datensatz steht", "Datensätze stehen") +
           " hinter dem Ende-Datensatz (ab Zeile " + std::to_string(report.nFirstLineAfterEnd) +
           (report.nDataRecordsAfterEnd == 1 ? "); er ist trotzdem übernommen"
                                             : "); sie sind trotzdem übernommen");
}

std::string TextAfterEndText(const HexReadReport& report) {
    return "Hinter dem Ende-Datensatz steht noch Text (ab Zeile " +
           std::to_string(report.nTextAfterEndLine) + "); er ist übergangen";
}

} // namespace

std::vector<std::string> HexReadFindingTexts(const HexReadReport& report) {
    std::vector<std::string> texts;
    if (report.HasNoRecord())
        texts.push_back("Kein einziger Datensatz; das ist wohl keine Intel-HEX-Datei, das "
                        "Abbild bleibt leer");
    if (report.IncompleteLineCount() != 0)
        texts.push_back(IncompleteText(report));
    // With no record at all, the first finding already covers the missing end record.
    if (!report.HasNoRecord() && !report.bEndRecord)
        texts.push_back("kein Endedatensatz: die Datei ist vielleicht abgeschnitten");
    if (report.nBytesOutside != 0)
        texts.push_back(OutsideText(report));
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
    // Works on a copy: clearing the counter there suppresses the finding about outside bytes, and
    // the caller's report keeps its number.
    HexReadReport shown = report;
    if (bKeepsWholeFile)
        shown.nBytesOutside = 0;
    const std::vector<std::string> findings = HexReadFindingTexts(shown);
    if (findings.empty())
        return {};
    std::string text = "„" + strFileName + "“ enthält, was das Abbild von " +
                       std::to_string(kEepromBytes) + " Bytes nicht so fassen kann:\n";
    for (const std::string& finding : findings)
        text += "\n• " + finding + ".";
    return text + (bKeepsWholeFile
                       ? "\n\nBeim Speichern wird das Abbild in die ganze Datei zurückgeschrieben; "
                         "alles außerhalb bleibt, wie es ist."
                       : "\n\nBeim Speichern wird nur das Abbild geschrieben.");
}

std::vector<std::string> DamagedLineTexts(const HexReadReport& report) {
    std::vector<std::pair<std::size_t, const char*>> lines;
    for (const std::size_t nLine : report.checksumErrorLines)
        lines.emplace_back(nLine, "Prüfsumme falsch");
    for (const std::size_t nLine : report.skippedRunLines)
        lines.emplace_back(nLine, "unvollständig, übersprungen");
    for (const std::size_t nLine : report.incompleteRecordLines)
        lines.emplace_back(nLine, "Datensatz unvollständig");
    // The three lists are each in file order but were appended one after another; pairs compare by
    // line number first, which interleaves them. Two damaged records on one line give two entries.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> texts;
    for (const auto& [nLine, pszWhat] : lines)
        texts.push_back("Zeile " + std::to_string(nLine) + ": " + pszWhat);
    return texts;
}
