#pragma once

#include <string>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliResult.h"
#include "document/HexReader.h"
#include "document/VariableList.h"

// Values as files: what vars --csv writes and set --values reads back.

// vars --csv: name,address,kind,value,raw,unit as RFC 4180 has it. The cells are those
// of the tab-separated list, so a control character reads \xNN there too and no field
// holds a line end; a field with a comma or a quotation mark is quoted.
std::string VarsCsvText(const CVariableList& variables, const CEepromImage& image);

struct CFileAssignments {
    std::vector<CAssignment> assignments;
    std::vector<std::string> wheres; // "„werte.csv“, Zeile 3" for each
};

// The name and value of each entry of a JSON file as vars --json writes it, or of each
// row of a CSV file as vars --csv writes it, as assignments for the one path that stores
// them. A file that cannot be read or parsed is refused as a whole.
CCliResult<CFileAssignments> ReadValuesFileAssignments(const std::string& strPath);
