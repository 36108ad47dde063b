#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/CQuarnelstoneDoc.h"
#include "document/Layout.h"
#include "document/VariableDescriptor.h"
#include "firmware/FirmwareLayout.h"
#include "platform/Translation.h"

// One variable as it went into the format table.
struct CFirmwareFormatRow {
    std::string strFullName;   // UTF-8, as the firmware names it
    std::string strStoredName; // Windows-1252, what the descriptor holds
    int nAddress = 0;
    std::int32_t nType = 0;
    bool bSigned = false;
    bool bLittleEndian = false;
    bool operator==(const CFirmwareFormatRow&) const = default;
};

// A format table with a firmware's layout laid over it, and what was said about it.
struct CFirmwareFormat {
    CFormatTable table;
    int nDescribedBytes = 0; // addresses 0 to this - 1 come from the firmware
    std::vector<CFirmwareFormatRow> rows;
    std::vector<std::string> notes; // UTF-8, each naming the variable it is about
    // The same values with their full names and C types, for the layout file; covers
    // the addresses the format table takes from the firmware.
    CLayout layout;
};

// Lays the layout over base: every address the section covers (up to the EEPROM's
// 4096 bytes) is rewritten, every other address keeps base's descriptor. Bytes that
// no describable value covers get the built-in descriptor. Names are unique in the
// whole table, names elsewhere in base included.
CFirmwareFormat MakeFirmwareFormat(const CFirmwareLayout& layout, const CFormatTable& base);

// Gives the document the new format table and its layout, which every view then shows,
// as Load Format does. The one step a change of the layout takes.
void ApplyFirmwareFormat(CQuarnelstoneDoc& document, const CFirmwareFormat& format,
                         const std::string& strFirmwarePath);

// The report the program shows: a summary line, the variables as an aligned table and
// the notes. Plain text, UTF-8.
std::string FirmwareReportText(const CFirmwareLayout& layout, const CFirmwareFormat& format);

// The variables table, one row per described value, as the batch tool prints it and the
// program shows it: the headers (German; Tr() gives the user's language) and one row's
// cells (UTF-8, unescaped).
inline constexpr auto kFirmwareTableHeaders = std::to_array<std::string_view>(
    {"Name", TrNoop("Gespeichert"), "Add", TrNoop("Typ"), "s", "E"});
std::array<std::string, kFirmwareTableHeaders.size()>
FirmwareTableCells(const CFirmwareFormatRow& row);

// Address as the rows show it: 0x and four hex digits.
std::string FirmwareAddressText(std::int64_t nAddress);
