#pragma once

#include <string>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliReports.h"
#include "cli/CliResult.h"
#include "document/Layout.h"
#include "document/VariableDescriptor.h"

// The batch tool's view of a format with its layout: the layout's entries where it
// has them, the format's variables everywhere else, all read through the layout codec
// (codec/LayoutValueText.h) so that the tool shows and takes values as the program does.

// The variables in address order: every layout entry, and each format variable whose
// address no layout entry holds, as an entry of its type under its stored name. With
// bNamedOnly the format's unnamed bytes are left out; otherwise they are one-byte
// variables as the built-in descriptor makes them.
CLayout VariablesOf(const CFormatTable& table, const CLayout& layout, bool bNamedOnly);

// vars: name, address ("0x0004"), kind, value as shown, raw number.
std::string VarsText(const CLayout& variables, const CEepromImage& image, bool bJson);

// The variables whose values differ: a bit field when its bits do, a float or double
// when its value does (+0 and -0 alike, every NaN alike), anything else by its bytes.
std::vector<const CLayoutEntry*> DiffVariables(const CLayout& variables, const CEepromImage& a,
                                               const CEepromImage& b);
std::string LayoutDiffText(const std::vector<const CLayoutEntry*>& differences,
                           const CEepromImage& a, const CEepromImage& b, bool bJson);

// The layout entry an assignment names: by full name, or by an address where exactly
// one entry other than a bit field starts. Nothing when the format answers for it.
const CLayoutEntry* FindLayoutTarget(const CLayout& layout, const CAssignment& assignment);

// The edit that stores the assignment's value in the entry, judged by the codec against
// the image as the earlier assignments left it; refused with the reason otherwise.
CCliResult<CCellEdit> ResolveLayoutAssignment(const CLayoutEntry& entry,
                                              const CAssignment& assignment,
                                              const CEepromImage& image);
