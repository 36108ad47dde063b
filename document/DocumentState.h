#pragma once

#include <array>
#include <cstdint>

#include "document/Layout.h"
#include "document/VariableDescriptor.h"

class CQuarnelstoneDoc;

// Everything a user can change in a document: the image, the format table and the
// settings the HEX writer uses. The HEX text is left out; it is made from the rest.
struct CDocumentState {
    std::array<std::uint8_t, kEepromBytes> image{};
    CFormatTable formatTable;
    std::int32_t nImageSize = 0;
    std::uint32_t nStartAddress = 0;
    std::int32_t nRecordLengthExponent = 0;
    CLayout layout;

    friend bool operator==(const CDocumentState&, const CDocumentState&) = default;
};

CDocumentState CaptureState(const CQuarnelstoneDoc& document);

// True when the image and the writer settings agree: what a save would write, and what
// a later size change could bring into the file. The format table is not saved with it.
bool SameFileContent(const CDocumentState& first, const CDocumentState& second);
