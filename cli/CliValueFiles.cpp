/*
 * Turns variables into CSV text and reads a value file back into assignments. Writing takes the
 * cells of the vars list and settles the unit column itself; reading only parses and pairs each
 * assignment with its place in the file, and leaves storing to the caller.
 */
#include "cli/CliValueFiles.h"

#include <array>

#include "cli/CliLayout.h"
#include "cli/CliText.h"
#include "document/ValueFile.h"
#include "platform/FileIo.h"
#include "platform/Translation.h"

std::string VarsCsvText(const CVariableList& variables, const CEepromImage& image) {
    static const std::array<std::string, 6> kHeader = {"name",  "address", "kind",
                                                       "value", "raw",     "unit"};
    std::string text = CsvLine(kHeader);
    for (const CVariable& variable : variables.All()) {
        // The name is what a row is found by when the file is read back, so a variable without one
        // gets no row.
        if (!variable.HasName())
            continue;
        const CVarsCells cells = VarsCells(variable, image);
        std::array<std::string, 6> fields;
        std::copy(cells.cells.begin(), cells.cells.end(), fields.begin());
        // A number's unit is the layout's; on another kind a "unit" stays a user's key.
        if (!variable.entry.physical.strUnit.empty())
            fields[5] = EscapedText(variable.entry.physical.strUnit);
        else if (const auto unit = variable.entry.extraKeys.find("unit");
                 unit != variable.entry.extraKeys.end())
            fields[5] = EscapedText(JsonStringText(unit->second));
        text += CsvLine(fields);
    }
    return text;
}

// An unreadable file ends in exit code 1, bad content in 2. The first bad entry discards the
// assignments already collected.
CCliResult<CFileAssignments> ReadValuesFileAssignments(const std::string& strPath) {
    const FileReadResult read = ReadRegularFile(strPath, kMaxValueFileBytes);
    if (!read.bOk)
        return FileError(
            Filled(Tr("{0} lässt sich nicht lesen: {1}"), {Quoted(strPath), read.strReason}));
    const CValueFileResult parsed = ParseValueFile(read.data);
    if (!parsed.bOk)
        return UsageError(
            Filled(Tr("{0}: {1}; nichts geschrieben"), {Quoted(strPath), parsed.strReason}));
    CFileAssignments result;
    for (const CNamedValue& value : parsed.values) {
        const std::string strWhere = Quoted(strPath) + ", " + value.strWhere;
        CCliResult<CAssignment> assignment = MakeAssignment(value.strName, value.strValue);
        if (!assignment)
            return UsageError(strWhere + ": " + assignment.Error().strMessage);
        // Both vectors grow together, so the index of a refused assignment also finds its place in
        // the file.
        result.assignments.push_back(std::move(*assignment));
        result.wheres.push_back(strWhere);
    }
    return result;
}
