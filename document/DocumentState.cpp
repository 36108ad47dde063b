/*
 * Copies the editable parts of a document by value, so the copy stays as it was while the document
 * moves on, and compares two such copies.
 */
#include "document/DocumentState.h"

#include "document/CQuarnelstoneDoc.h"

CDocumentState CaptureState(const CQuarnelstoneDoc& document) {
    CDocumentState state;
    state.image = document.Image();
    state.formatTable = document.FormatTable();
    state.nImageSize = document.ImageSize();
    state.nStartAddress = document.StartAddress();
    state.nRecordLengthExponent = document.RecordLengthExponent();
    state.layout = document.Layout();
    return state;
}
// States that differ only in format table or layout count as the same here.
bool SameFileContent(const CDocumentState& first, const CDocumentState& second) {
    if (first.nImageSize != second.nImageSize || first.nStartAddress != second.nStartAddress ||
        first.nRecordLengthExponent != second.nRecordLengthExponent)
        return false;
    return first.image == second.image;
}
