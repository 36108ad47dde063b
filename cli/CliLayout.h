#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliReports.h"
#include "cli/CliResult.h"
#include "document/VariableList.h"

// The batch tool's view of the document's variable list (document/VariableList.h),
// read through the layout codec (codec/LayoutValueText.h), so that the tool shows and
// takes values as the program does.

// vars: name, address ("0x0004"), kind, value as shown, raw number. The format's
// unnamed bytes are left out.
// One variable's cells of that list, each escaped for the terminal.
struct CVarsCells {
    std::array<std::string, 5> cells;
    bool bRawNumber = false; // raw is a number a double holds exactly
};
CVarsCells VarsCells(const CVariable& variable, const CEepromImage& image);

std::string VarsText(const CVariableList& variables, const CEepromImage& image, bool bJson);

// The variables whose values differ: a bit field when its bits do, a float or double
// when its value does (+0 and -0 alike, every NaN alike), anything else by its bytes.
std::vector<const CVariable*> DiffVariables(const CVariableList& variables, const CEepromImage& a,
                                            const CEepromImage& b);
std::string LayoutDiffText(const std::vector<const CVariable*>& differences, const CEepromImage& a,
                           const CEepromImage& b, bool bJson);

// The layout variable an assignment names: by full name, or by an address where
// exactly one variable other than a bit field starts. Nothing when the format answers
// for it.
const CVariable* FindLayoutTarget(const CVariableList& variables, const CAssignment& assignment);

// The edit that stores the assignment's value in the entry, judged by the codec against
// the image as the earlier assignments left it; refused with the reason otherwise.
CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image);
