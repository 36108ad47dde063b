#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/CQuarnelstoneDoc.h"
#include "document/HexReadReport.h"
#include "document/VariableDescriptor.h"
#include "document/VariableList.h"

// What the tool prints about images and format tables. Pure text, no files.

using CEepromImage = std::array<std::uint8_t, kEepromBytes>;

struct CAddressRange {
    int nFrom = 0;
    int nCount = 0;
};

// The lines of info for a loaded document.
std::string InfoText(const CQuarnelstoneDoc& document, const HexReadReport& report);
// verify's lines: name, address, algorithm, stored, computed, "ok" or "falsch", by tabs.
std::string VerifyText(std::span<const CChecksumCheck> checks);

// Rows of show: from 0 (or --from) to the image's end, at least one page, never past
// the last address; --count replaces the default length.
CAddressRange ShowRange(std::int32_t nImageSize, std::optional<int> from, std::optional<int> count);

// One line per address with the texts its variable row shows: where the document's
// variable list (pVariables) has a layout variable, its "dez" and "hex" cells read as
// the layout says, as the program's rows do.
std::string ShowText(const CFormatTable& table, const CEepromImage& image, CAddressRange range,
                     bool bJson, const CVariableList* pVariables = nullptr);

// Both lists cut their range to the image.

// Descriptors in range that carry a name or differ from the built-in one.
std::string FormatShowText(const CFormatTable& table, CAddressRange range, bool bJson);
