#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "cli/CliAssignment.h"
#include "cli/CliResult.h"
#include "document/HexReader.h"
#include "document/VariableList.h"

// The one path by which set, stamp and set --values check and store values: each
// assignment found by name or address in the layout or the format, judged by the
// codec against the image as the assignments before it left it, and typed into it.
struct CStoreResult {
    std::vector<CCellEdit> edits;     // in the order given, all applied to the image
    std::optional<CCliError> refusal; // the first assignment refused; the image is then
                                      // changed by the ones before it only
    std::size_t nRefused = 0;         // which one
};

// A value never retypes or renames a variable, so the list derived once from the table
// and the layout holds for every assignment, and for every image stamp makes.
// With bRaw, a scaled variable takes its raw value, not its physical one.
CStoreResult StoreAssignments(const CFormatTable& table, const CVariableList& variables,
                              std::span<const CAssignment> assignments, CEepromImage& image,
                              bool bRaw = false);
