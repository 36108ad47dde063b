#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliReports.h"
#include "cli/CliResult.h"
#include "codec/ImageComparison.h"
#include "document/VariableList.h"

// The batch tool's view of the document's variable list (document/VariableList.h),
// read through the layout codec (codec/LayoutValueText.h), so that the tool shows and
// takes values as the program does.

// vars: name, address ("0x0004"), kind, value as shown (a physical value with its
// unit), raw number; in JSON, for a number with a unit, scale or limits, also unit,
// physical value as a number, min and max (null where there is none). The format's
// unnamed bytes are left out.
// One variable's cells of that list, each escaped for the terminal.
struct CVarsCells {
    std::array<std::string, 5> cells;
    bool bRawNumber = false; // raw is a number a double holds exactly
};
CVarsCells VarsCells(const CVariable& variable, const CEepromImage& image);

// The addresses whose variables vars lists: every one, or a selection's in the program,
// where a variable counts when one of its bytes lies in it.
struct CVarsRange {
    std::uint32_t nFirst = 0;
    std::uint32_t nCount = kEepromBytes;

    bool Touches(const CVariable& variable) const {
        return variable.Address() < nFirst + nCount &&
               variable.Address() + variable.Bytes() > nFirst;
    }
};

std::string VarsText(const CVariableList& variables, const CEepromImage& image, bool bJson,
                     const CVarsRange& range = {});

// diff's list of what differs (codec/ImageComparison.h). As text, one line per differing
// variable, named or not, headed "Wert A" with a layout and "dez A" without, as before
// layouts existed. As JSON, one object per differing named variable (name, address, kind,
// a, b, bytesA, bytesB, and unit where it has one) and one per run of differing unnamed
// bytes (address, count, kind "bytes", bytesA, bytesB).
std::string DiffText(const CImageComparison& comparison, bool bLayoutHeader, bool bJson);

// set --values-from: the variable a name given on the command line means, by full or
// stored name or by a 0x address where one variable other than a bit field starts.
CCliResult<const CVariable*> FindValueSource(const CVariableList& variables,
                                             const std::string& strName);

// The layout variable an assignment names: by full name, by the format's name of one,
// or by an address, where exactly one variable other than a bit field starts there. Nothing when
// the format answers for it.
const CVariable* FindLayoutTarget(const CVariableList& variables, const CAssignment& assignment);

// The edit that stores the assignment's value in the entry, judged by the codec against
// the image as the earlier assignments left it; refused with the reason otherwise.
// A scaled variable takes its physical value, or with bRaw (and from a 0x number) the
// stored one; limits hold either way.
CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image, bool bRaw = false);
