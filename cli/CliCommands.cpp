#include "cli/CliCommands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliChecksum.h"
#include "cli/CliElfHelper.h"
#include "cli/CliFirmwareReader.h"
#include "cli/CliHelp.h"
#include "cli/CliLayout.h"
#include "cli/CliMigrate.h"
#include "cli/CliNumbers.h"
#include "cli/CliReports.h"
#include "cli/CliStamp.h"
#include "cli/CliStoreValues.h"
#include "cli/CliTable.h"
#include "cli/CliText.h"
#include "cli/CliValueFiles.h"
#include "codec/CellEdit.h"
#include "codec/ImageComparison.h"
#include "codec/ImageMigration.h"
#include "codec/RowColumn.h"
#include "codec/VariableCodec.h"
#include "codec/VariableTypes.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "document/OmittedBytes.h"
#include "firmware/FirmwareFormat.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"

#ifndef QUARNELSTONE_VERSION
#define QUARNELSTONE_VERSION "unbekannt" // untranslated: a build always defines it
#endif

namespace {

constexpr std::size_t kNameCellBytes = 11;

// HEX files are read through a read-only mapping. One that another process cuts short
// while it is read raises SIGBUS at the first page past its new end; the tool then stops
// as for any file it cannot read, not with a crash.
// The handler may only write: the message is looked up in the user's language before.
volatile std::sig_atomic_t g_nExitCodeOnTruncation = kExitFileError;
const char* g_pszTruncationMessage = nullptr;
std::size_t g_nTruncationMessageBytes = 0;

extern "C" void OnMappedFileTruncated(int) {
    [[maybe_unused]] const ssize_t nIgnored =
        ::write(STDERR_FILENO, g_pszTruncationMessage, g_nTruncationMessageBytes);
    ::_exit(g_nExitCodeOnTruncation);
}

void StopCleanlyOnTruncation(int nExitCode) {
    g_nExitCodeOnTruncation = nExitCode;
    g_pszTruncationMessage = Tr("quarnelstone-cli: Eine Datei wurde während des Lesens gekürzt\n");
    g_nTruncationMessageBytes = std::string_view(g_pszTruncationMessage).size();
    struct sigaction action {};
    action.sa_handler = OnMappedFileTruncated;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

using CProblem = std::optional<CCliError>;

// Every message leaves for standard error here, escaped as a whole: its reason may
// quote names from a layout or an ELF file that its maker did not escape.
void Tell(std::ostream& err, std::string_view strKind, std::string_view strMessage) {
    err << "quarnelstone-cli: " << strKind << EscapedText(strMessage) << '\n';
}

void Say(std::ostream& err, std::string_view strMessage) {
    Tell(err, "", strMessage);
}

void Warn(std::ostream& err, std::string_view strMessage) {
    Tell(err, Tr("Warnung: "), strMessage);
}

void Note(std::ostream& err, std::string_view strMessage) {
    Tell(err, Tr("Hinweis: "), strMessage);
}

std::string CannotRead(const std::string& strPath, const std::string& strReason) {
    return Filled(Tr("{0} lässt sich nicht lesen: {1}"), {Quoted(strPath), strReason});
}

std::string CannotWrite(const std::string& strPath, const std::string& strReason) {
    return Filled(Tr("{0} lässt sich nicht schreiben: {1}"), {Quoted(strPath), strReason});
}

// The message's words follow the number of records and of lines named.
std::string ChecksumText(const std::string& strPath, const HexReadReport& report) {
    std::string strLines;
    for (std::size_t i = 0; i < report.checksumErrorLines.size(); ++i)
        strLines += (i == 0 ? "" : ", ") + std::to_string(report.checksumErrorLines[i]);
    if (report.checksumErrorLines.size() < report.nChecksumErrors)
        strLines += ", …";
    const bool bOneRecord = report.nChecksumErrors == 1;
    const bool bOneLine = report.checksumErrorLines.size() == 1;
    const char* pszPattern =
        bOneRecord ? (bOneLine ? Tr("{0}: {1} Datensatz mit falscher Prüfsumme (Zeile {2})")
                               : Tr("{0}: {1} Datensatz mit falscher Prüfsumme (Zeilen {2})"))
                   : (bOneLine ? Tr("{0}: {1} Datensätze mit falscher Prüfsumme (Zeile {2})")
                               : Tr("{0}: {1} Datensätze mit falscher Prüfsumme (Zeilen {2})"));
    return Filled(pszPattern, {Quoted(strPath), std::to_string(report.nChecksumErrors), strLines});
}

std::string StoppedByStrict(const std::string& strMessage) {
    return Filled(Tr("{0}; wegen --strict abgebrochen"), {strMessage});
}

std::string NothingWritten(const std::string& strMessage) {
    return Filled(Tr("{0}; nichts geschrieben"), {strMessage});
}

// What a firmware's ELF file begins with; its variables come through format from-elf,
// its bytes are no Intel HEX text.
constexpr std::string_view kElfMagic = "\x7F"
                                       "ELF";

// Reads a HEX file as the program opens one: an empty file is not parsed at all. Says
// once per kind what the image could not keep; --strict refuses the file instead. With
// bKeepWhole a file that holds data outside the window is kept whole in the document,
// so that writing it back patches the window and keeps the rest.
CCliResult<HexReadReport> LoadHexDocument(const std::string& strPath, const CCommandLine& c,
                                          CQuarnelstoneDoc& document, std::ostream& err,
                                          bool bKeepWhole = false) {
    const FileViewResult read = ViewRegularFile(strPath, CQuarnelstoneDoc::kMaxHexFileBytes);
    if (!read.bOk)
        return FileError(CannotRead(strPath, read.strReason));
    if (read.view.Data().starts_with(kElfMagic))
        return FileError(Filled(Tr("{0} ist eine ELF-Datei (eine übersetzte Firmware), keine "
                                   "Intel-HEX-Datei; die Variablen daraus liest „quarnelstone-cli "
                                   "format from-elf“"),
                                {Quoted(strPath)}));
    document.SetWindowBase(c.windowBase);
    document.SetFileStamp(read.stamp);
    HexReadReport report = document.SerializeLoad(read.view.Data());
    if (report.nChecksumErrors != 0) {
        if (c.bStrict)
            return FileError(StoppedByStrict(ChecksumText(strPath, report)));
        Warn(err, Filled(Tr("{0}; die Bytes sind trotzdem übernommen"),
                         {ChecksumText(strPath, report)}));
    }
    for (const std::string& finding : HexReadFindingTexts(report)) {
        if (c.bStrict)
            return FileError(StoppedByStrict(Quoted(strPath) + ": " + finding));
        Warn(err, Quoted(strPath) + ": " + finding);
    }
    if (bKeepWhole && report.HoldsDataOutside()) {
        // Without a window the image lays every segment at its 16-bit addresses; written
        // back, it would put bytes of one segment over another's.
        if (report.nExtendedAddressRecords != 0)
            return FileError(Filled(Tr("{0} ist eine ganze Firmware mit erweiterten Adressen; "
                                       "--base wählt das EEPROM-Fenster (0x810000: AVR, "
                                       "0xF00000: PIC18); nichts geschrieben"),
                                    {Quoted(strPath)}));
        document.SetFirmwareText(std::string(read.view.Data()));
        Note(err, Filled(Tr("{0}: nur das Abbild wird zurückgeschrieben; alles außerhalb bleibt "
                            "in der Datei, wie es ist"),
                         {Quoted(strPath)}));
    }
    return report;
}

CCliResult<CFormatTable> LoadFormatTable(const std::optional<std::string>& path) {
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    if (!path)
        return table;
    const FileResult read = ReadFormatFile(*path, table);
    if (!read.bOk)
        return FileError(CannotRead(*path, read.strReason));
    return table;
}

// The format table a command on an image works with, and the file it came from.
struct CImageFormat {
    CFormatTable table;
    std::optional<std::string> path; // none: the built-in descriptors
};

// Without --format the image's own format file beside it applies, as in the program, and
// standard error names it, so that a script sees where the names came from. Without
// one the built-in descriptors apply: the tool must not depend on a default format file
// beside wherever it happens to be installed.
CCliResult<CImageFormat> LoadImageFormat(const std::optional<std::string>& path,
                                         const std::string& strImagePath, std::ostream& err) {
    if (path || strImagePath == "-") {
        CCliResult<CFormatTable> table = LoadFormatTable(path);
        if (!table)
            return table.Error();
        return CImageFormat{std::move(*table), path};
    }
    CImageFormat format{CFormatTable(kEepromBytes, kBuiltInDescriptor), std::nullopt};
    const CompanionFormatResult companion = LoadCompanionFormat(strImagePath, format.table);
    for (const auto& [strRefused, strReason] : companion.refused)
        Warn(err, Filled(Tr("{0} ist keine Format-Datei und bleibt unbeachtet: {1}"),
                         {Quoted(strRefused), strReason}));
    if (!companion.strPath.empty()) {
        Note(err, Filled(Tr("Format aus {0} (ohne --format)"), {Quoted(companion.strPath)}));
        format.path = companion.strPath;
    }
    return format;
}

// --layout, or else the layout beside the format file when one lies there. A layout
// that is there but cannot be read stops the command: its names would be missing.
CCliResult<CLayout> LoadLayout(const CCommandLine& c, const std::optional<std::string>& formatPath,
                               std::ostream& err) {
    if (!c.layoutFile && !formatPath)
        return CLayout{};
    const std::string strPath = c.layoutFile ? *c.layoutFile : LayoutPathBesideFormat(*formatPath);
    struct stat status {};
    if (!c.layoutFile && ::stat(strPath.c_str(), &status) != 0 && errno == ENOENT)
        return CLayout{};
    const CLayoutReadResult read = ReadLayoutFile(strPath);
    if (!read.bOk)
        return FileError(EscapedText(CannotRead(strPath, read.strReason)));
    // One that was saved with another format file is named; beside the format it is
    // left out, as the program leaves it out, while one named by --layout is the user's
    // own choice and applies.
    if (!read.strFormatDigest.empty()) {
        CFormatTable format(kEepromBytes, kBuiltInDescriptor);
        if (!formatPath || !ReadFormatFile(*formatPath, format).bOk ||
            FormatFileDigest(format) != read.strFormatDigest) {
            const std::string strOther =
                formatPath ? Filled(Tr("{0} wurde mit einer anderen Format-Datei gespeichert "
                                       "als {1}"),
                                    {Quoted(strPath), Quoted(*formatPath)})
                           : Filled(Tr("{0} wurde mit einer anderen Format-Datei gespeichert"),
                                    {Quoted(strPath)});
            if (!c.layoutFile) {
                Warn(err, Filled(Tr("{0}; sie bleibt unbeachtet"), {EscapedText(strOther)}));
                return CLayout{};
            }
            Warn(err,
                 Filled(Tr("{0}; sie gilt, weil --layout sie nennt"), {EscapedText(strOther)}));
        }
    }
    return read.layout;
}

void ApplyWriterSettings(const CCommandLine& c, CQuarnelstoneDoc& document) {
    WriterSettings settings = document.GetWriterSettings();
    if (c.startAddress)
        settings.nStartAddress = *c.startAddress;
    if (c.imageSize)
        settings.nImageSize = *c.imageSize;
    document.SetWriterSettings(settings);
    if (c.recordLengthExponent)
        document.SetRecordLengthExponent(*c.recordLengthExponent);
}

// "-o -" stands for the standard output, as with most tools.
bool IsStandardOutput(const std::optional<std::string>& path) {
    return !path || *path == "-";
}

// Through the writer into the file, replaced only once all of it is on disk, or to out.
// SaveOptions say whether a file changed since it was read stops the save.
CProblem StoreHexDocument(CQuarnelstoneDoc& document, const std::optional<std::string>& path,
                          std::ostream& out, const SaveOptions& options = {}) {
    CProblem problem;
    document.SerializeStore([&](std::string_view text) {
        if (IsStandardOutput(path)) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return static_cast<bool>(out);
        }
        const FileResult written = WriteFileAtomically(*path, text, options);
        if (!written.bOk)
            problem = FileError(written.bChangedOnDisk && options.expected
                                    ? Filled(Tr("{0}; --force ersetzt sie trotzdem"),
                                             {CannotWrite(*path, written.strReason)})
                                    : CannotWrite(*path, written.strReason));
        return written.bOk;
    });
    return problem;
}

CProblem RunInfo(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    CQuarnelstoneDoc document;
    const CCliResult<HexReadReport> report = LoadHexDocument(c.strFile, c, document, err);
    if (!report)
        return report.Error();
    // The checksums come from the layout of the image's format, as the program verifies
    // them on opening.
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    // info describes the HEX file: a layout it cannot read only leaves its checksums out.
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        Warn(err, Filled(Tr("{0}; checksums-wrong zählt ohne sie"), {layout.Error().strMessage}));
    const std::vector<CChecksumCheck> checks =
        CheckChecksums(layout ? *layout : CLayout{}, document.Image());
    out << InfoText(document, *report) << "checksums-wrong: " << CountWrongChecksums(checks)
        << '\n';
    return std::nullopt;
}

// One line per checksum of the layout; exit 1 when one is wrong, so that a build or a
// flashing script stops before a block the firmware would throw away.
CProblem RunVerify(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    CQuarnelstoneDoc document;
    if (const auto report = LoadHexDocument(c.strFile, c, document, err); !report)
        return report.Error();
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return layout.Error();
    const std::vector<CChecksumCheck> checks = CheckChecksums(*layout, document.Image());
    if (checks.empty()) {
        Note(err, Tr("Das Layout legt keine Prüfsumme fest; „quarnelstone-cli format checksum“ "
                     "legt eine fest"));
        return std::nullopt;
    }
    out << VerifyText(checks);
    const std::size_t nWrong = CountWrongChecksums(checks);
    if (nWrong == 0)
        return std::nullopt;
    return FileError(Filled(checks.size() == 1 ? Tr("{0} von {1} Prüfsumme falsch")
                                               : Tr("{0} von {1} Prüfsummen falsch"),
                            {std::to_string(nWrong), std::to_string(checks.size())}));
}

// What set did to the checksums the edit touched, on standard error.
void TellChecksumUpkeep(const CChecksumUpkeep& upkeep, const CEepromImage& image,
                        std::ostream& err) {
    for (const CLayoutEntry* pEntry : upkeep.recomputed)
        Note(err, Filled(Tr("Prüfsumme {0} ({1}) neu berechnet: {2}"),
                         {Quoted(pEntry->strName), pEntry->checksum->algorithm.Name(),
                          ChecksumValueText(*pEntry,
                                            ReadStoredChecksum(image, ChecksumPlaceOf(*pEntry)))}));
    for (const CLayoutEntry* pEntry : upkeep.leftWrong)
        Warn(err, Filled(Tr("Prüfsumme {0} war schon vor der Änderung falsch und bleibt es; "
                            "„quarnelstone-cli verify“ zeigt sie"),
                         {Quoted(pEntry->strName)}));
}

// Whether two paths name one file, through any link: the same device and inode.
bool IsSameFile(const std::string& strA, const std::string& strB) {
    struct stat a {};
    struct stat b {};
    return ::stat(strA.c_str(), &a) == 0 && ::stat(strB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// rewrite extracts the window alone; onto its own input it would delete the rest of a
// whole firmware, which set keeps.
CProblem RunRewrite(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    CQuarnelstoneDoc document;
    const auto report = LoadHexDocument(c.strFile, c, document, err);
    if (!report)
        return report.Error();
    if (report->HoldsDataOutside() && !c.bForce && !IsStandardOutput(c.outputFile) &&
        IsSameFile(c.strFile, *c.outputFile))
        return FileError(Filled(Tr("{0} enthält Daten außerhalb des Abbilds; rewrite schriebe "
                                   "nur das Abbild und löschte sie. set ändert Werte und behält "
                                   "den Rest der Datei; --force ersetzt sie trotzdem durch das "
                                   "Abbild"),
                                {Quoted(c.strFile)}));
    ApplyWriterSettings(c, document);
    // The program asks before such a save; a script gets the same words as a warning.
    const COmittedBytes omitted =
        FindOmittedBytes(document.Image(), document.GetHexWriterSettings());
    if (omitted.nCount != 0) {
        if (c.bStrict)
            return FileError(StoppedByStrict(OmittedBytesText(omitted)));
        Warn(err, OmittedBytesText(omitted));
    }
    return StoreHexDocument(document, c.outputFile, out);
}

CProblem RunShow(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    const CFormatTable* table = &format->table;
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return layout.Error();
    CQuarnelstoneDoc document;
    if (const auto report = LoadHexDocument(c.strFile, c, document, err); !report)
        return report.Error();
    // The rows as the program shows them: a layout variable's value as the layout reads it.
    document.SetFormatTableAndLayout(*table, *layout);
    out << ShowText(*table, document.Image(), ShowRange(document.ImageSize(), c.from, c.count),
                    c.bJson, &document.Variables());
    return std::nullopt;
}

// set --values-from: the edits that give the image the other one's values of the
// variables named, or of everything that differs, applied to image one after the other
// (two bit fields of one unit both keep their bits).
CCliResult<std::vector<CCellEdit>> ValuesFrom(const CCommandLine& c, const CVariableList& variables,
                                              CEepromImage& image, const CEepromImage& other) {
    std::vector<CComparisonLine> lines;
    if (c.bAllDifferences) {
        lines = CImageComparison(variables, image, other).Differences();
    } else {
        for (const std::string& strName : c.valueNames) {
            const CCliResult<const CVariable*> source = FindValueSource(variables, strName);
            if (!source)
                return source.Error();
            CComparisonLine line;
            line.pVariable = *source;
            line.nAddress = (*source)->Address();
            line.nBytes = (*source)->Bytes();
            lines.push_back(line);
        }
    }
    std::vector<CCellEdit> edits;
    for (const CComparisonLine& line : lines) {
        CCellEdit edit;
        edit.nAddress = static_cast<int>(line.nAddress);
        edit.nColumn = kColDez;
        edit.layoutBytes = BytesTakingB(line, image, other);
        edit.nBytes = static_cast<int>(edit.layoutBytes.size());
        std::copy(edit.layoutBytes.begin(), edit.layoutBytes.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(line.nAddress));
        edits.push_back(std::move(edit));
    }
    return edits;
}

CProblem RunSet(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    CFormatTable* table = &format->table;
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return layout.Error();
    CQuarnelstoneDoc document;
    if (const auto report = LoadHexDocument(c.strFile, c, document, err, true); !report)
        return report.Error();

    // Every assignment is checked before the document changes: all or nothing. Each is
    // judged against the image as the ones before it left it, so that two bit fields of
    // one storage unit both keep their new bits.
    std::vector<CCellEdit> edits;
    CEepromImage image = document.Image();
    CVariableList variables;
    variables.Derive(*table, *layout);
    if (c.valuesFrom) {
        CQuarnelstoneDoc other;
        if (const auto report = LoadHexDocument(*c.valuesFrom, c, other, err); !report)
            return report.Error();
        CCliResult<std::vector<CCellEdit>> taken = ValuesFrom(c, variables, image, other.Image());
        if (!taken)
            return taken.Error();
        edits = std::move(*taken);
    }
    std::vector<CAssignment> assignments;
    std::vector<std::string> wheres;
    if (c.valuesFile) {
        CCliResult<CFileAssignments> fromFile = ReadValuesFileAssignments(*c.valuesFile);
        if (!fromFile)
            return fromFile.Error();
        // A checksum in the file is listed as vars lists it; it is computed, not taken,
        // and follows the other values as every edit makes it.
        for (std::size_t i = 0; i < fromFile->assignments.size(); ++i) {
            const CVariable* pTarget = FindLayoutTarget(variables, fromFile->assignments[i]);
            if (pTarget && pTarget->entry.IsChecksum())
                continue;
            assignments.push_back(std::move(fromFile->assignments[i]));
            wheres.push_back(std::move(fromFile->wheres[i]));
        }
    }
    // The command line's come last, so that they win over the file's.
    assignments.insert(assignments.end(), c.assignments.begin(), c.assignments.end());
    CStoreResult stored = StoreAssignments(*table, variables, assignments, image, c.bRaw);
    if (stored.refusal) {
        CCliError error = *stored.refusal;
        if (stored.nRefused < wheres.size())
            error.strMessage = wheres[stored.nRefused] + ": " + error.strMessage;
        if (!format->path && !c.layoutFile && !assignments[stored.nRefused].address)
            error.strMessage = Filled(Tr("{0} (ohne --format und ohne Format-Datei neben dem "
                                         "Abbild haben die Variablen keine Namen)"),
                                      {error.strMessage});
        return error;
    }
    edits.insert(edits.end(), std::make_move_iterator(stored.edits.begin()),
                 std::make_move_iterator(stored.edits.end()));
    ApplyWriterSettings(c, document);
    for (const CCellEdit& edit : edits)
        if (CProblem problem =
                CheckEditIsWritten(edit, document.StartAddress(), document.ImageSize()))
            return problem;
    for (const CCellEdit& edit : edits)
        if (!edit.strNote.empty())
            Note(err, edit.strNote);
    // The checksums over what changed are kept true unless the user keeps them himself.
    if (!c.bNoChecksums) {
        const CChecksumUpkeep upkeep = KeepChecksumsTrue(*layout, document.Image(), image);
        TellChecksumUpkeep(upkeep, image, err);
    }
    document.SetBytes(0, image, {}, CQuarnelstoneDoc::Checksums::Leave);
    if (!c.bInPlace)
        return StoreHexDocument(document, c.outputFile, out);
    SaveOptions options;
    if (!c.bForce)
        options.expected = document.GetFileStamp();
    return StoreHexDocument(document, c.strFile, out, options);
}

// The template as set reads its image, a whole firmware kept whole; the rest is
// StampImages'.
CProblem RunStamp(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return layout.Error();
    CQuarnelstoneDoc document;
    if (const auto report = LoadHexDocument(c.strFile, c, document, err, true); !report)
        return report.Error();
    return StampImages({&c, &format->table, &*layout, &document}, out);
}

CProblem RunFormatShow(const CCommandLine& c, std::ostream& out) {
    const CCliResult<CFormatTable> table = LoadFormatTable(c.strFile);
    if (!table)
        return table.Error();
    // The range is cut to the image inside.
    out << FormatShowText(*table, {c.from.value_or(0), c.count.value_or(kEepromBytes)}, c.bJson);
    return std::nullopt;
}

// The table to change: the file's, or built-in descriptors when there is no file yet.
// A file that is there but cannot be read, or has the wrong size, stops everything, so
// that it is never overwritten.
CCliResult<CFormatTable> LoadFormatTableForChange(const std::string& strPath) {
    struct stat status {};
    if (::stat(strPath.c_str(), &status) != 0 && errno == ENOENT)
        return CFormatTable(kEepromBytes, kBuiltInDescriptor);
    return LoadFormatTable(strPath);
}

CProblem RunFormatDefine(const CCommandLine& c, std::ostream& err) {
    CCliResult<CFormatTable> table = LoadFormatTableForChange(c.strFile);
    if (!table)
        return CCliError{kExitFileError, Filled(Tr("{0}; die Datei bleibt, wie sie ist"),
                                                {table.Error().strMessage})};
    VariableDescriptor& descriptor = (*table)[static_cast<std::size_t>(c.nDefineAddress)];

    // The same steps as the row's cells: the name cell cuts, the radios and boxes click.
    ApplyCellEdit(kColName, c.strDefineName, descriptor, VariableBytes{});
    if (c.strDefineName.size() > kNameCellBytes)
        Warn(err, Filled(Tr("Der Name ist auf {0} Bytes gekürzt: {1}"),
                         {std::to_string(kNameCellBytes),
                          Quoted(DisplayText(c.strDefineName.substr(0, kNameCellBytes)))}));
    ApplyCellClick(FindVariableType(c.nDefineType)->nColumn, descriptor);
    if (c.defineSigned && (descriptor.bSigned != 0) != *c.defineSigned)
        ApplyCellClick(kColSigned, descriptor);
    if (c.defineLittleEndian && (descriptor.bLittleEndian != 0) != *c.defineLittleEndian)
        ApplyCellClick(kColLittleEndian, descriptor);

    const std::size_t nNameLength = DescriptorNameLength(descriptor);
    for (std::size_t a = 0; a < table->size() && nNameLength != 0; ++a) {
        const VariableDescriptor& other = (*table)[a];
        if (static_cast<int>(a) != c.nDefineAddress && DescriptorNameLength(other) == nNameLength &&
            std::equal(other.szName, other.szName + nNameLength, descriptor.szName))
            Warn(err, Filled(Tr("Der Name {0} steht auch an {1}; set findet ihn dann nur über "
                                "die Adresse"),
                             {Quoted(DisplayText({descriptor.szName, nNameLength})),
                              HexNumberText(a, 4)}));
    }

    // A layout saved with the format names it and is saved again with the changed one,
    // so the two still belong together; any other layout beside it is not this
    // command's: it stays as it is.
    CFormatTable onDisk(kEepromBytes, kBuiltInDescriptor);
    const bool bFormatOnDisk = ReadFormatFile(c.strFile, onDisk).bOk;
    const CLayoutCompanion companion =
        ReadLayoutCompanion(c.strFile, bFormatOnDisk ? &onDisk : nullptr);
    std::optional<CLayout> layout;
    if (companion.state == CompanionLayoutState::Read && companion.bNamesFormat)
        layout = companion.layout;
    else if (companion.state != CompanionLayoutState::None &&
             companion.state != CompanionLayoutState::Read)
        Note(err, EscapedText(Filled(Tr("{0} bleibt, wie sie ist: {1}"),
                                     {Quoted(companion.strPath), companion.strReason})));
    const CFormatPairSave written = WriteFormatPair(c.strFile, *table, layout);
    if (!written.bOk)
        return FileError(EscapedText(CannotWrite(c.strFile, written.strReason)));
    return std::nullopt;
}

// The checksum entry the options describe, or why there is none.
CCliResult<CLayoutEntry> DeclaredChecksumEntry(const CCommandLine& c) {
    const std::optional<CChecksumAlgorithm> algorithm =
        CChecksumAlgorithm::FromName(c.strChecksumAlgorithm);
    if (!algorithm) {
        std::string strNames;
        for (const CChecksumCatalogueName& name : ChecksumCatalogue())
            strNames += (strNames.empty() ? "" : ", ") + std::string(name.strName);
        return UsageError(Filled(Tr("--algorithm: {0} ist kein Algorithmus des Katalogs ({1})"),
                                 {Quoted(EscapedText(c.strChecksumAlgorithm)), strNames}));
    }
    CLayoutEntry entry;
    entry.strName = c.strChecksumName;
    entry.nAddress = static_cast<std::uint32_t>(*c.checksumAddress);
    entry.nBytes = static_cast<std::uint32_t>(c.imageSize.value_or(algorithm->ValueBytes()));
    entry.bLittleEndian = c.bChecksumLittleEndian;
    entry.kind = LayoutKind::Checksum;
    entry.checksum = CLayoutChecksum{*algorithm, c.strChecksumAlgorithm,
                                     static_cast<std::uint32_t>(c.checksumCovers->first),
                                     static_cast<std::uint32_t>(c.checksumCovers->second)};
    if (const std::optional<std::string> problem = ChecksumDeclarationProblem(
            *algorithm, ChecksumPlaceOf(entry), ChecksumRangeOf(entry), kEepromBytes))
        return UsageError(*problem);
    return entry;
}

// The entry goes into the layout that belongs to the format, or a new one; the firmware's
// plain integer at the checksum's place (what from-elf made of it) gives way to it. A
// layout beside that cannot be read or belongs to another format is never replaced.
CProblem RunFormatChecksum(const CCommandLine& c, std::ostream& err) {
    const CCliResult<CLayoutEntry> entry = DeclaredChecksumEntry(c);
    if (!entry)
        return entry.Error();
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    if (const FileResult read = ReadFormatFile(c.strFile, table); !read.bOk)
        return FileError(NothingWritten(EscapedText(CannotRead(c.strFile, read.strReason))));
    const CLayoutCompanion companion = ReadLayoutCompanion(c.strFile, &table);
    if (companion.state != CompanionLayoutState::None &&
        companion.state != CompanionLayoutState::Read)
        return FileError(
            NothingWritten(EscapedText(Quoted(companion.strPath) + ": " + companion.strReason)));
    CLayout layout = companion.state == CompanionLayoutState::Read ? companion.layout : CLayout{};
    const std::uint32_t nEnd = entry->nAddress + entry->nBytes;
    const auto replaced = std::erase_if(layout.entries, [&](const CLayoutEntry& other) {
        const bool bInPlace = other.nAddress >= entry->nAddress &&
                              other.nAddress + other.nBytes <= nEnd && !other.IsChecksum();
        return other.strName == entry->strName || bInPlace;
    });
    for (const CLayoutEntry& other : layout.entries)
        if (other.nAddress < nEnd && entry->nAddress < other.nAddress + other.nBytes)
            return UsageError(NothingWritten(
                EscapedText(Filled(Tr("Die Prüfsumme an {0} läge über {1}"),
                                   {HexNumberText(entry->nAddress, 4), Quoted(other.strName)}))));
    layout.entries.push_back(*entry);
    layout.Sort();
    const CFormatPairSave written = WriteFormatPair(c.strFile, table, layout);
    if (!written.bOk)
        return FileError(EscapedText(CannotWrite(c.strFile, written.strReason)));
    Note(err, Filled(replaced != 0 ? Tr("Prüfsumme {0} ersetzt in {1}")
                                   : Tr("Prüfsumme {0} festgelegt in {1}"),
                     {Quoted(entry->strName), Quoted(LayoutPathBesideFormat(c.strFile))}));
    return std::nullopt;
}

constexpr auto kFromElfColumns = std::to_array<CTableColumn>({
    {kFirmwareTableHeaders[0], "name", false},
    {kFirmwareTableHeaders[1], "stored", false},
    {kFirmwareTableHeaders[2], "address", false},
    {kFirmwareTableHeaders[3], "type", false},
    {kFirmwareTableHeaders[4], "signed", true},
    {kFirmwareTableHeaders[5], "littleEndian", true},
});
static_assert(kFromElfColumns.size() == kFirmwareTableHeaders.size());

std::string FromElfTable(const CFirmwareFormat& format) {
    CTableWriter writer(kFromElfColumns, false);
    for (const CFirmwareFormatRow& row : format.rows)
        writer.AddRow(FirmwareTableCells(row));
    return writer.Finish();
}

// The section's initial bytes as an image the writer turns into HEX text: from address
// 0, as long as the section, at most the EEPROM.
std::string FirmwareImageText(const CFirmwareLayout& layout, int nBytes) {
    CQuarnelstoneDoc document;
    const std::size_t nCopied =
        std::min(layout.initialBytes.size(), static_cast<std::size_t>(nBytes));
    document.SetBytes(0, std::span(layout.initialBytes).first(nCopied));
    document.SetWriterSettings({nBytes, 0});
    std::string text;
    document.SerializeStore([&](std::string_view written) {
        text = written;
        return true;
    });
    return text;
}

// The firmware is the one file this command must never replace.
CProblem RefuseToOverwriteElf(const CCommandLine& c) {
    using Target = std::pair<const char*, const std::optional<std::string>*>;
    const auto targets = std::to_array<Target>({
        {"-o", &c.outputFile},
        {"--into", &c.intoFile},
        {"--image", &c.imageFile},
    });
    for (const auto& [pszOption, pTarget] : targets)
        if (*pTarget &&
            (IsSameFile(c.strFile, **pTarget) ||
             (pTarget != &c.imageFile && IsSameFile(c.strFile, LayoutPathBesideFormat(**pTarget)))))
            return UsageError(Filled(Tr("{0} {1} ist die ELF-Datei, aus der gelesen wird, oder "
                                        "ihre Layout-Datei; sie bleibt, wie sie ist, nichts "
                                        "geschrieben"),
                                     {pszOption, Quoted(**pTarget)}));
    return std::nullopt;
}

// DWARF knows no checksum, but a variable named like one often is: the search over the
// section's initial bytes, at its place, says what it is, for the user to declare.
void ReportChecksumGuesses(const CLayout& layout, const CFirmwareLayout& firmware, int nBytes,
                           const std::string& strFormatPath, std::ostream& err) {
    const auto nImage = std::min(firmware.initialBytes.size(), static_cast<std::size_t>(nBytes));
    const std::span<const std::uint8_t> image(firmware.initialBytes.data(), nImage);
    for (const CLayoutEntry& entry : layout.entries) {
        std::string strLower = entry.strName;
        std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.IsChecksum() || entry.nAddress >= nImage ||
            (strLower.find("crc") == std::string::npos &&
             strLower.find("checksum") == std::string::npos))
            continue;
        CChecksumSearchRequest request;
        request.images = {image};
        request.place = static_cast<int>(entry.nAddress);
        request.nMaxCandidates = 1;
        const CChecksumSearchResult result = SearchChecksums(request);
        if (result.candidates.empty()) {
            Note(err, Filled(Tr("{0} an {1}: keine Prüfsumme des Katalogs passt zu den "
                                "Anfangswerten"),
                             {Quoted(entry.strName), HexNumberText(entry.nAddress, 4)}));
            continue;
        }
        const CChecksumCandidate& found = result.candidates.front();
        const std::string strFrom = HexNumberText(static_cast<std::uint64_t>(found.range.nFrom), 4);
        const std::string strTo = HexNumberText(static_cast<std::uint64_t>(found.range.nTo), 4);
        const std::string strCommand =
            "quarnelstone-cli format checksum " + strFormatPath + " --name " + entry.strName +
            " --at " + HexNumberText(entry.nAddress, 4) + " --algorithm " + found.algorithm.Name() +
            " --covers " + strFrom + "-" + strTo + " --size " + std::to_string(found.place.nSize) +
            (found.place.order == ChecksumByteOrder::Big ? " --byte-order big" : "");
        Note(err, Filled(Tr("{0} an {1} passt zu {2} über {3} bis {4}; festlegen mit: {5}"),
                         {Quoted(entry.strName), HexNumberText(entry.nAddress, 4),
                          found.algorithm.Name(), strFrom, strTo, strCommand}));
    }
}

// Everything is read and built before the first file is written, so that an error
// leaves every file as it was.
CProblem RunFormatFromElf(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    if (CProblem problem = RefuseToOverwriteElf(c))
        return problem;
    const CFirmwareReadResult read =
        ReadCommandFirmwareLayout(c.strFile, c.firmwareSection.value_or(kDefaultFirmwareSection));
    if (const auto* pError = std::get_if<CFirmwareError>(&read))
        return FileError(NothingWritten(pError->strMessage));
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);

    CFormatTable base(kEepromBytes, kBuiltInDescriptor);
    // The layout to hand on what a user added: none where there is no file yet; one that
    // is there but cannot be read stops everything, so that it is never overwritten.
    CLayout previous;
    CFormatPairSaveOptions saveOptions;
    if (c.intoFile) {
        CFormatPairRead pair = ReadFormatPair(*c.intoFile);
        if (!pair.bOk)
            return FileError(NothingWritten(CannotRead(*c.intoFile, pair.strReason)));
        base = std::move(pair.table);
        const CLayoutCompanion& companion = pair.layout;
        if (companion.state == CompanionLayoutState::Unreadable)
            return FileError(
                NothingWritten(EscapedText(CannotRead(companion.strPath, companion.strReason))));
        if (companion.state == CompanionLayoutState::Mismatched)
            Note(err, EscapedText(Filled(Tr("{0}: {1}; was darin von Hand ergänzt ist, wird "
                                            "übernommen"),
                                         {Quoted(companion.strPath), companion.strReason})));
        previous = companion.layout;
    }
    // Read, a layout that belongs to another format is handed on and replaced: the new
    // pair belongs together. -o writes a new pair, over a readable one as well.
    saveOptions.mismatched = CompanionAnswer::Replace;
    const CFirmwareFormat format = MakeFirmwareFormat(layout, base);
    const std::string& strFormatPath = c.intoFile ? *c.intoFile : *c.outputFile;
    const std::string strLayoutPath = LayoutPathBesideFormat(strFormatPath);
    const CLayoutMerge merge =
        MergeLayout(format.layout, previous, static_cast<std::uint32_t>(format.nDescribedBytes));
    // A key handed on by name may no longer suit the firmware's new type (a layout
    // version on a variable that shrank): such a layout would not read back.
    if (const std::string strFault = LayoutFault(merge.layout); !strFault.empty())
        return FileError(NothingWritten(
            EscapedText(Filled(Tr("Die Firmware und das bisherige Layout {0} ergeben kein "
                                  "gültiges Layout: {1}"),
                               {Quoted(strLayoutPath), strFault}))));
    std::optional<std::string> imageText;
    if (c.imageFile) {
        imageText = FirmwareImageText(layout, format.nDescribedBytes);
        if (layout.nSectionBytes > static_cast<std::uint64_t>(kEepromBytes))
            Note(err, Filled(Tr("--image: der Abschnitt hat {0} Bytes; das Abbild nimmt die "
                                "ersten {1}"),
                             {std::to_string(layout.nSectionBytes), std::to_string(kEepromBytes)}));
    }

    if (const CFormatPairSave written =
            WriteFormatPair(strFormatPath, format.table, merge.layout, saveOptions);
        !written.bOk)
        return FileError(EscapedText(CannotWrite(strFormatPath, written.strReason)));
    if (imageText)
        if (const FileResult written = WriteFileAtomically(*c.imageFile, *imageText); !written.bOk)
            return FileError(Filled(Tr("{0}; die Format-Datei {1} und ihre Layout-Datei {2} "
                                       "sind schon geschrieben"),
                                    {CannotWrite(*c.imageFile, written.strReason),
                                     Quoted(strFormatPath), Quoted(strLayoutPath)}));

    out << FromElfTable(format);
    for (const std::string& strNote : format.notes)
        Note(err, strNote);
    for (const std::string& strName : merge.vanished)
        Note(err, Filled(Tr("{0}: steht im bisherigen Layout {1}, aber nicht mehr in der "
                            "Firmware; entfällt"),
                         {strName, Quoted(strLayoutPath)}));
    if (c.imageFile)
        ReportChecksumGuesses(merge.layout, layout, format.nDescribedBytes, strFormatPath, err);
    return std::nullopt;
}

// diff answers 0, 1 or 2, so every trouble becomes 2.
int RunDiff(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const auto trouble = [&](const CCliError& error) {
        Say(err, error.strMessage);
        return kExitDiffTrouble;
    };
    // The first image's format file names the variables of both.
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return trouble(format.Error());
    const CFormatTable* table = &format->table;
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return trouble(layout.Error());
    CQuarnelstoneDoc a;
    if (const auto report = LoadHexDocument(c.strFile, c, a, err); !report)
        return trouble(report.Error());
    CQuarnelstoneDoc b;
    if (const auto report = LoadHexDocument(c.strOtherFile, c, b, err); !report)
        return trouble(report.Error());
    a.SetFormatTableAndLayout(*table, *layout);
    const CImageComparison comparison(a.Variables(), a.Image(), b.Image());
    out << DiffText(comparison, !layout->IsEmpty(), c.bJson);
    return comparison.DifferenceCount() == 0 ? kExitDiffSame : kExitDiffDifferent;
}

CProblem RunVars(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    // Without a format there are no variables to list, only 4096 unnamed bytes.
    if (!format->path && !c.layoutFile)
        return UsageError(Filled(Tr("Es fehlt --format FORMAT.HexFormat, und neben {0} liegt "
                                    "keine Format-Datei. „quarnelstone-cli vars --help“ zeigt, "
                                    "was geht."),
                                 {Quoted(c.strFile)}));
    const CFormatTable* table = &format->table;
    const CCliResult<CLayout> layout = LoadLayout(c, format->path, err);
    if (!layout)
        return layout.Error();
    CQuarnelstoneDoc document;
    if (const auto report = LoadHexDocument(c.strFile, c, document, err); !report)
        return report.Error();
    document.SetFormatTableAndLayout(*table, *layout);
    out << (c.bCsv ? VarsCsvText(document.Variables(), document.Image())
                   : VarsText(document.Variables(), document.Image(), c.bJson));
    return std::nullopt;
}

// Every image is read as the other commands read it; the search runs over the bytes all
// of them hold.
CProblem RunChecksumDetect(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const CCliResult<CImageFormat> format = LoadImageFormat(c.formatFile, c.strFile, err);
    if (!format)
        return format.Error();
    std::vector<std::string> paths{c.strFile};
    paths.insert(paths.end(), c.moreFiles.begin(), c.moreFiles.end());
    std::vector<std::unique_ptr<CQuarnelstoneDoc>> documents;
    int nBytes = kEepromBytes;
    for (const std::string& strPath : paths) {
        documents.push_back(std::make_unique<CQuarnelstoneDoc>());
        if (const auto report = LoadHexDocument(strPath, c, *documents.back(), err); !report)
            return report.Error();
        nBytes = std::min(nBytes, static_cast<int>(documents.back()->ImageSize()));
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (documents[i]->ImageSize() != nBytes)
            Note(err, Filled(Tr("{0} hält {1} Bytes; gesucht wird in den {2} Bytes, die alle "
                                "Abbilder halten"),
                             {Quoted(paths[i]), std::to_string(documents[i]->ImageSize()),
                              std::to_string(nBytes)}));
    if (c.checksumAddress && *c.checksumAddress >= nBytes)
        return UsageError(Filled(Tr("--at {0} liegt hinter dem Abbild ({1} Bytes)"),
                                 {HexNumberText(static_cast<std::uint64_t>(*c.checksumAddress), 4),
                                  std::to_string(nBytes)}));

    CChecksumSearchRequest request;
    for (const auto& document : documents)
        request.images.push_back(std::span<const std::uint8_t>(document->Image())
                                     .first(static_cast<std::size_t>(nBytes)));
    request.place = c.checksumAddress;
    request.blockStarts = BlockStartsOf(format->table);
    request.nMaxCandidates = static_cast<std::size_t>(c.candidateLimit.value_or(20));
    const CChecksumSearchResult result = SearchChecksums(request);
    out << ChecksumCandidatesText(result, c.bJson);
    Note(err, ChecksumFoundText(result));
    return std::nullopt;
}

// A firmware's layout for migrate: its ELF file through the reader from-elf uses (main
// handed the command to the helper for it), its layout file, or the layout beside a
// format file.
CCliResult<CLayout> LoadMigrationLayout(const std::string& strPath) {
    if (IsElfFile(strPath)) {
        const CFirmwareReadResult read =
            ReadCommandFirmwareLayout(strPath, kDefaultFirmwareSection);
        if (const auto* pError = std::get_if<CFirmwareError>(&read))
            return FileError(NothingWritten(EscapedText(pError->strMessage)));
        CFormatTable base(kEepromBytes, kBuiltInDescriptor);
        return MakeFirmwareFormat(std::get<CFirmwareLayout>(read), base).layout;
    }
    if (strPath.ends_with(std::string(".") + kFormatFileExtension)) {
        CFormatPairRead pair = ReadFormatPair(strPath);
        if (!pair.bOk)
            return FileError(NothingWritten(EscapedText(CannotRead(strPath, pair.strReason))));
        if (pair.layout.state != CompanionLayoutState::Read)
            return FileError(
                NothingWritten(EscapedText(Filled(Tr("{0}: kein lesbares Layout daneben ({1})"),
                                                  {Quoted(strPath), pair.layout.strPath}))));
        return pair.layout.layout;
    }
    const CLayoutReadResult read = ReadLayoutFile(strPath);
    if (!read.bOk)
        return FileError(NothingWritten(EscapedText(CannotRead(strPath, read.strReason))));
    return read.layout;
}

// Everything is read and judged before anything is written; a refusal writes nothing,
// the report says why.
CProblem RunMigrate(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    if (IsStandardOutput(c.outputFile) && !c.reportFile)
        return UsageError(
            Tr("-o - braucht --report DATEI: sonst mischten sich Bericht und Abbild"));
    const CCliResult<CLayout> oldLayout = LoadMigrationLayout(c.strMigrateFrom);
    if (!oldLayout)
        return oldLayout.Error();
    const CCliResult<CLayout> newLayout = LoadMigrationLayout(c.strMigrateTo);
    if (!newLayout)
        return newLayout.Error();
    CQuarnelstoneDoc old;
    if (const auto report = LoadHexDocument(c.strFile, c, old, err); !report)
        return report.Error();
    CQuarnelstoneDoc factory;
    std::span<const std::uint8_t> defaults;
    if (c.defaultsFile) {
        if (const auto report = LoadHexDocument(*c.defaultsFile, c, factory, err); !report)
            return report.Error();
        defaults = std::span(factory.Image()).first(static_cast<std::size_t>(factory.ImageSize()));
    }
    CMigrationInput input;
    input.pOld = &*oldLayout;
    input.oldImage = std::span(old.Image()).first(static_cast<std::size_t>(old.ImageSize()));
    input.pNew = &*newLayout;
    input.defaults = defaults;
    input.nNewSize = static_cast<std::uint32_t>(old.ImageSize());
    input.bForce = c.bForce;
    // A JSON report is for machines: its notes read the same in every language.
    const CMigration migration = [&] {
        const CMessageLanguageScope language(c.bJson ? MessageLanguage::German
                                                     : CurrentMessageLanguage());
        return MigrateImage(input);
    }();
    if (!migration.strRefusal.empty())
        return UsageError(NothingWritten(EscapedText(LayoutVersionRefusal(input))));
    if (migration.image.size() > static_cast<std::size_t>(kEepromBytes))
        return FileError(Filled(Tr("Das neue Layout reicht über {0} Bytes; nichts geschrieben"),
                                {std::to_string(kEepromBytes)}));

    const std::string strReport = MigrationReportText(migration, c.bJson);
    if (c.reportFile) {
        if (const FileResult written = WriteFileAtomically(*c.reportFile, strReport); !written.bOk)
            return FileError(NothingWritten(CannotWrite(*c.reportFile, written.strReason)));
    } else {
        out << strReport;
    }
    Note(err, MigrationSummaryText(migration));
    if (migration.IsRefused())
        return UsageError(Tr("Nicht jeder Wert lässt sich übertragen (siehe „abgelehnt“ im "
                             "Bericht); nichts geschrieben; --force behält dort die neuen "
                             "Vorgaben"));

    CQuarnelstoneDoc migrated;
    if (c.defaultsFile)
        migrated.SetWriterSettings(factory.GetWriterSettings());
    else
        migrated.SetWriterSettings(old.GetWriterSettings());
    WriterSettings settings = migrated.GetWriterSettings();
    settings.nImageSize =
        std::max(settings.nImageSize, static_cast<std::int32_t>(migration.image.size()));
    migrated.SetWriterSettings(settings);
    migrated.SetBytes(0, migration.image, {}, CQuarnelstoneDoc::Checksums::Leave);
    for (const CLayoutEntry* pChecksum : migration.recomputed)
        Note(err, Filled(Tr("Prüfsumme {0} über die neuen Bytes berechnet"),
                         {EscapedText(Quoted(pChecksum->strName))}));
    return StoreHexDocument(migrated, c.outputFile, out);
}

CProblem RunOther(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    switch (c.command) {
    case CliCommand::Info:
        return RunInfo(c, out, err);
    case CliCommand::Rewrite:
        return RunRewrite(c, out, err);
    case CliCommand::Show:
        return RunShow(c, out, err);
    case CliCommand::Set:
        return RunSet(c, out, err);
    case CliCommand::FormatShow:
        return RunFormatShow(c, out);
    case CliCommand::FormatDefine:
        return RunFormatDefine(c, err);
    case CliCommand::FormatFromElf:
        return RunFormatFromElf(c, out, err);
    case CliCommand::Vars:
        return RunVars(c, out, err);
    case CliCommand::ChecksumDetect:
        return RunChecksumDetect(c, out, err);
    case CliCommand::Verify:
        return RunVerify(c, out, err);
    case CliCommand::FormatChecksum:
        return RunFormatChecksum(c, err);
    case CliCommand::Stamp:
        return RunStamp(c, out, err);
    case CliCommand::Migrate:
        return RunMigrate(c, out, err);
    case CliCommand::Tool:
    case CliCommand::Format:
    case CliCommand::Checksum:
    case CliCommand::Diff:
        break;
    }
    return std::nullopt;
}

} // namespace

int RunCommand(const CCommandLine& c, std::ostream& out, std::ostream& err) {
    const bool bDiff = c.command == CliCommand::Diff && !c.bHelp;
    StopCleanlyOnTruncation(bDiff ? kExitDiffTrouble : kExitFileError);
    int nExitCode = kExitOk;
    if (c.bHelp) {
        out << HelpText(c.command);
    } else if (c.bVersion) {
        out << "quarnelstone-cli " << QUARNELSTONE_VERSION << '\n';
    } else if (bDiff) {
        nExitCode = RunDiff(c, out, err);
    } else if (const CProblem problem = RunOther(c, out, err)) {
        Say(err, problem->strMessage);
        nExitCode = problem->nExitCode;
    }
    // A full disk or a closed pipe behind the standard output is a failed write too.
    if (!out.flush()) {
        Say(err, Tr("Die Standardausgabe lässt sich nicht schreiben"));
        return bDiff ? kExitDiffTrouble : kExitFileError;
    }
    return nExitCode;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CCliResult<CCommandLine> commandLine = ParseCommandLine(args);
    if (!commandLine) {
        Say(err, commandLine.Error().strMessage);
        // diff's callers read 2 as trouble too, so usage errors need no special case.
        return commandLine.Error().nExitCode;
    }
    return RunCommand(*commandLine, out, err);
}
