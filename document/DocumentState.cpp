#include "document/DocumentState.h"

#include "document/CQuarnelstoneDoc.h"

CDocumentState CaptureState(const CQuarnelstoneDoc& document) {
    CDocumentState state;
    state.image = document.m_image;
    state.formatTable = document.m_formatTable;
    state.nImageSize = document.m_nImageSize;
    state.nStartAddress = document.m_nStartAddress;
    state.nRecordLengthExponent = document.m_nRecordLengthExponent;
    return state;
}

void RestoreState(CQuarnelstoneDoc& document, const CDocumentState& state) {
    document.m_image = state.image;
    document.m_formatTable = state.formatTable;
    document.m_nImageSize = state.nImageSize;
    document.m_nStartAddress = state.nStartAddress;
    document.m_nRecordLengthExponent = state.nRecordLengthExponent;
}

bool SameFileContent(const CDocumentState& first, const CDocumentState& second) {
    if (first.nImageSize != second.nImageSize || first.nStartAddress != second.nStartAddress ||
        first.nRecordLengthExponent != second.nRecordLengthExponent)
        return false;
    return first.image == second.image;
}
