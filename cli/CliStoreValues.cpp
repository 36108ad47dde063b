/*
 * Stores a list of assignments in the caller's image, each through the layout if it names a target
 * there and through the format table otherwise.
 */
#include "cli/CliStoreValues.h"

#include "cli/CliLayout.h"

CStoreResult StoreAssignments(const CFormatTable& table, const CVariableList& variables,
                              std::span<const CAssignment> assignments, CEepromImage& image,
                              bool bRaw) {
    CStoreResult result;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const CAssignment& assignment = assignments[i];
        const CVariable* pTarget = FindLayoutTarget(variables, assignment);
        CCliResult<CCellEdit> edit =
            pTarget ? ResolveLayoutAssignment(pTarget->entry, assignment, image, bRaw)
                    : ResolveAssignment(table, assignment);
        if (!edit) {
            result.refusal = edit.Error();
            // Means something only beside a refusal, as 0 is also the value after success.
            result.nRefused = i;
            return result;
        }
        // Must come before the move below, which empties the edit.
        ApplyAssignmentEdit(table, *edit, image);
        result.edits.push_back(std::move(*edit));
    }
    return result;
}
