/*
 * Makes a series of images from one template in two passes over the rows. Command-line assignments
 * and the columns of a CSV file become one list of value sources; the first pass takes each row's
 * values from it, stores them in a copy of the template's image and fills in the output name,
 * keeping only edits and name. The second pass replays those edits on a fresh copy and has the
 * template's document write it out. Nothing is written until all rows have passed the first, so a
 * refused value or name leaves no output behind.
 */
#include "cli/CliStamp.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unordered_set>

#include "cli/CliNumbers.h"
#include "cli/CliStoreValues.h"
#include "cli/CliText.h"
#include "codec/LayoutValueText.h"
#include "document/DocumentChecksums.h"
#include "document/OutputNamePattern.h"
#include "document/ValueFile.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"

namespace {

using CProblem = std::optional<CCliError>;

// Wide enough for a 64-bit counter value of either sign and a step on top, whatever the
// row, so that leaving 64 bits is a comparison, not an overflow.
__extension__ typedef __int128 CWide;

// serialNo=1000+ counts up by one, serialNo=0x1000+16 by 16; the start keeps its form,
// so that the values read as the user wrote the first.
struct CCounter {
    CWide nStart = 0;
    CWide nStep = 1;
    bool bHex = false;
};

// The sign is read before the prefix, so "-0x10" gives -16. A lone "0x" is too short to count as a
// prefix and fails at its 'x'; a lone "-" fails as empty.
std::optional<CWide> ParseWhole(std::string_view text, bool bAllowMinus) {
    bool bNegative = false;
    if (bAllowMinus && text.starts_with('-')) {
        bNegative = true;
        text.remove_prefix(1);
    }
    int nBase = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        nBase = 16;
        text.remove_prefix(2);
    }
    // At most 20 digits, counted without sign and prefix: enough for 18446744073709551615, and
    // even 20 hexadecimal digits need only 80 bits, so the sum below cannot overflow CWide.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    CWide nValue = 0;
    for (const char c : text) {
        int nDigit = -1;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (nBase == 16 && c >= 'a' && c <= 'f')
            nDigit = c - 'a' + 10;
        else if (nBase == 16 && c >= 'A' && c <= 'F')
            nDigit = c - 'A' + 10;
        if (nDigit < 0)
            return std::nullopt;
        nValue = nValue * nBase + nDigit;
    }
    return bNegative ? -nValue : nValue;
}

// Only an integer followed by '+' and an optional step is a counter; "1e+5" and any
// other value stays a value.
std::optional<CCounter> ParseCounter(std::string_view value) {
    // The first '+' divides start and step; a second one lands in the step and makes the text a
    // plain value again. "0x1e+5" is a counter, 30 then 35, because after the prefix 'e' is a
    // digit.
    const std::size_t nPlus = value.find('+');
    if (nPlus == std::string_view::npos || nPlus == 0)
        return std::nullopt;
    const std::optional<CWide> start = ParseWhole(value.substr(0, nPlus), true);
    if (!start)
        return std::nullopt;
    CCounter counter;
    counter.nStart = *start;
    // Only the start decides the form: "10+0x10" counts 10, 26, 42 in decimal. Without an x the
    // search gives npos, which is not below nPlus.
    counter.bHex = value.find_first_of("xX") < nPlus;
    if (nPlus + 1 < value.size()) {
        const std::optional<CWide> step = ParseWhole(value.substr(nPlus + 1), false);
        // A step of zero would repeat one value, so "5+0" stays a fixed text.
        if (!step || *step == 0)
            return std::nullopt;
        counter.nStep = *step;
    }
    return counter;
}

// Spans the signed and the unsigned 64-bit range at once, since the variable's type is not known
// here. The cast comes before the minus; negating the unsigned constant itself would wrap to
// +2^63.
constexpr CWide kMin64 = -static_cast<CWide>(UINT64_C(1) << 63);
constexpr CWide kMax64 = static_cast<CWide>(UINT64_MAX);

// Rows count from 0, so the first output gets the start itself: 1000+5 gives 1010 for row 2.
// Nothing is returned once the value leaves 64 bits.
std::optional<std::string> CounterValue(const CCounter& counter, std::size_t nRow) {
    const CWide nValue = counter.nStart + counter.nStep * static_cast<CWide>(nRow);
    if (nValue < kMin64 || nValue > kMax64)
        return std::nullopt;
    // The magnitude is printed unsigned, which also covers -2^63. substr(2) drops the helper's own
    // prefix so that the minus can stand before it: "-0x10+8" gives -0x10, then -0x8.
    if (nValue < 0)
        return (counter.bHex ? "-0x" : "-") +
               (counter.bHex ? HexNumberText(static_cast<std::uint64_t>(-nValue), 1).substr(2)
                             : std::to_string(static_cast<std::uint64_t>(-nValue)));
    const auto nPlain = static_cast<std::uint64_t>(nValue);
    return counter.bHex ? HexNumberText(nPlain, 1) : std::to_string(nPlain);
}

// One source of values: a fixed one, a counter, or a CSV column.
struct CStampColumn {
    std::string strTarget;
    std::optional<std::string> fixed;
    std::optional<CCounter> counter;
    std::size_t nCsvColumn = 0;
};

struct CStampRow {
    std::vector<CCellEdit> edits;
    std::string strOutput;
};

// Device and inode tell the same file through symbolic and hard links as well. A path that does
// not exist yet makes the answer false, the normal case for a new output.
bool IsSameFile(const std::string& strA, const std::string& strB) {
    struct stat a {};
    struct stat b {};
    return ::stat(strA.c_str(), &a) == 0 && ::stat(strB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A name for the pattern's {name}: the value as vars shows it, found by full or stored
// name.
std::optional<std::string> ShownValue(const CVariableList& variables, const CEepromImage& image,
                                      std::string_view strName) {
    const CVariable* pVariable = variables.FindByName(strName);
    if (!pVariable) {
        // Stored names are Windows-1252 bytes, so the typed name is converted before the
        // comparison; without a lossless conversion nothing matches. The first variable with that
        // stored name wins.
        const std::optional<std::string> stored = NameToWindows1252(strName);
        for (const CVariable& variable : variables.All())
            if (stored && !variable.strStoredName.empty() && variable.strStoredName == *stored) {
                pVariable = &variable;
                break;
            }
    }
    if (!pVariable)
        return std::nullopt;
    return LayoutValueText(pVariable->entry,
                           ConstVariableBytes(image).subspan(pVariable->entry.nAddress));
}

} // namespace

// c.outputFile and the job's pointers must be set, as they are dereferenced untested. The
// template's document changes along the way: after the writing pass it holds the last image, not
// the template's.
std::optional<CCliError> StampImages(const CStampJob& job, std::ostream& out) {
    const CCommandLine& c = *job.pCommandLine;
    CQuarnelstoneDoc& document = *job.pTemplate;
    const COutputNamePatternResult pattern = ParseOutputNamePattern(*c.outputFile);
    if (!pattern.bOk)
        return UsageError("-o " + Quoted(*c.outputFile) + ": " + pattern.strReason);

    std::vector<CStampColumn> columns;
    // Command-line sources come before the CSV columns and edits are applied in that order, so a
    // CSV value for the same variable is stored last and wins. Only command-line values can be
    // counters; "1000+" in a CSV cell is taken as text.
    for (const CAssignment& assignment : c.assignments) {
        CStampColumn column{assignment.strTarget, std::nullopt, ParseCounter(assignment.strValue),
                            0};
        if (!column.counter)
            column.fixed = assignment.strValue;
        columns.push_back(std::move(column));
    }
    CCsvTable csv;
    if (c.valuesFile) {
        const FileReadResult read = ReadRegularFile(*c.valuesFile, kMaxValueFileBytes);
        if (!read.bOk)
            return FileError(Filled(Tr("{0} lässt sich nicht lesen: {1}"),
                                    {Quoted(*c.valuesFile), read.strReason}));
        CCsvReadResult parsed = ParseCsv(read.data);
        if (!parsed.bOk)
            return UsageError(Filled(Tr("{0}: {1}; nichts geschrieben"),
                                     {Quoted(*c.valuesFile), parsed.strReason}));
        csv = std::move(parsed.table);
        for (std::size_t i = 0; i < csv.header.size(); ++i)
            columns.push_back({csv.header[i], std::nullopt, std::nullopt, i});
    }
    std::size_t nCount = 0;
    if (c.valuesFile) {
        nCount = csv.rows.size();
        if (c.stampCount && static_cast<std::size_t>(*c.stampCount) != nCount)
            return UsageError(Filled(
                Tr("--count {0}, aber {1} hat {2} Zeilen"),
                {std::to_string(*c.stampCount), Quoted(*c.valuesFile), std::to_string(nCount)}));
    } else if (c.stampCount) {
        nCount = static_cast<std::size_t>(*c.stampCount);
    } else {
        return UsageError(Tr("Es fehlt --count N oder --values DATEI.csv: wie viele Abbilder?"));
    }

    CVariableList variables;
    variables.Derive(*job.pTable, *job.pLayout);
    // A copy, taken before the writing pass overwrites the document's bytes; in both passes every
    // row starts from it.
    const CEepromImage templateImage = document.Image();
    for (const std::string& strField : pattern.pattern.FieldNames())
        if (!ShownValue(variables, templateImage, strField))
            return UsageError(Filled(Tr("-o {0}: {{{1}} ist weder {{n} noch eine Variable"),
                                     {Quoted(*c.outputFile), strField}));

    // Every output is checked and named before the first is written.
    std::vector<CStampRow> rows(nCount);
    std::unordered_set<std::string> names;
    std::vector<CAssignment> assignments;
    for (std::size_t nRow = 0; nRow < nCount; ++nRow) {
        const std::string strRow =
            c.valuesFile ? Filled(Tr("{0}, Zeile {1}"),
                                  {Quoted(*c.valuesFile), std::to_string(csv.rowLines[nRow])})
                         : Filled(Tr("Abbild {0}"), {std::to_string(nRow + 1)});
        const auto refuse = [&](const std::string& strReason) {
            return UsageError(Filled(Tr("{0}: {1}; nichts geschrieben"), {strRow, strReason}));
        };
        assignments.clear();
        for (const CStampColumn& column : columns) {
            std::optional<std::string> value = column.fixed;
            if (column.counter) {
                value = CounterValue(*column.counter, nRow);
                if (!value)
                    return refuse(Filled(Tr("der Zähler für {0} verlässt 64 Bit"),
                                         {Quoted(column.strTarget)}));
            } else if (!value) {
                value = csv.rows[nRow][column.nCsvColumn];
            }
            CCliResult<CAssignment> assignment = MakeAssignment(column.strTarget, *value);
            if (!assignment)
                return refuse(assignment.Error().strMessage);
            assignments.push_back(std::move(*assignment));
        }
        CEepromImage image = templateImage;
        CStoreResult stored = StoreAssignments(*job.pTable, variables, assignments, image);
        if (stored.refusal)
            return refuse(stored.refusal->strMessage);
        for (const CCellEdit& edit : stored.edits)
            if (const CProblem problem =
                    CheckEditIsWritten(edit, document.StartAddress(), document.ImageSize()))
                return refuse(problem->strMessage);
        std::string strReason;
        // The name is filled after the store and reads this row's image, so a stamped variable
        // appears in it with its new value. The row number passed starts at 1.
        const std::optional<std::string> name = pattern.pattern.Fill(
            nRow + 1,
            [&](std::string_view strField) { return ShownValue(variables, image, strField); },
            strReason);
        if (!name)
            return refuse(
                Filled(Tr("kein Name aus -o {0}: {1}"), {Quoted(*c.outputFile), strReason}));
        // Names are compared in normal form, so "out/./a" and "out/a" count as one; the file is
        // still written under the name as filled in.
        const std::string strKey = std::filesystem::path(*name).lexically_normal().string();
        if (!names.insert(strKey).second)
            return refuse(Filled(Tr("der Name {0} ist schon einmal vergeben"), {Quoted(*name)}));
        // The comparison of paths needs no file to exist; IsSameFile adds other spellings and
        // links that lead to the template.
        if (strKey == std::filesystem::path(c.strFile).lexically_normal().string() ||
            IsSameFile(*name, c.strFile))
            return refuse(Filled(Tr("{0} ist die Vorlage selbst"), {Quoted(*name)}));
        rows[nRow] = {std::move(stored.edits), *name};
    }

    SaveOptions options;
    options.bSyncData = c.bSyncEach;
    options.umask = CurrentUmask();
    std::set<std::string> folders;
    for (std::size_t nRow = 0; nRow < nCount; ++nRow) {
        CEepromImage image = templateImage;
        for (const CCellEdit& edit : rows[nRow].edits)
            ApplyAssignmentEdit(*job.pTable, edit, image);
        // Every image's checksums over what it changed are kept true, as set keeps them;
        // one already wrong in the template stays wrong.
        KeepChecksumsTrue(*job.pLayout, templateImage, image);
        // The template's document writes every output: its settings, and a whole
        // firmware's text around the window, are the same for all of them.
        document.SetBytes(0, image, {}, CQuarnelstoneDoc::Checksums::Leave);
        FileResult written;
        document.SerializeStore([&](std::string_view text) {
            written = WriteFileAtomically(rows[nRow].strOutput, text, options);
            return written.bOk;
        });
        // nRow is also the number of files finished before this one; they stay on disk.
        if (!written.bOk)
            return FileError(
                Filled(nRow == 1 ? Tr("{0} lässt sich nicht schreiben: {1}; {2} Datei "
                                      "ist schon geschrieben")
                                 : Tr("{0} lässt sich nicht schreiben: {1}; {2} "
                                      "Dateien sind schon geschrieben"),
                       {Quoted(rows[nRow].strOutput), written.strReason, std::to_string(nRow)}));
        // A bare file name has an empty parent, which stands for the current folder. The set keeps
        // each folder once for the sync below.
        const std::filesystem::path folder =
            std::filesystem::path(rows[nRow].strOutput).parent_path();
        folders.insert(folder.empty() ? "." : folder.string());
    }
    // A failure here comes after the last file was written, so the outputs exist although the
    // summary is not printed.
    if (!c.bSyncEach)
        for (const std::string& strFolder : folders)
            if (const FileResult synced = SyncFileSystemOf(strFolder); !synced.bOk)
                return FileError(Filled(Tr("{0}: die geschriebenen Dateien lassen sich nicht auf "
                                           "die Platte bringen: {1}"),
                                        {Quoted(strFolder), synced.strReason}));
    out << Filled(nCount == 1 ? Tr("{0} Datei geschrieben") : Tr("{0} Dateien geschrieben"),
                  {std::to_string(nCount)})
        << '\n';
    return std::nullopt;
}
