#pragma once

#include <array>
#include <string_view>

#include "platform/Translation.h"

// The 23 columns of a variable row, left to right, and the header above each. The codec,
// the batch tool and the row widgets all count columns this way; where the cells sit on
// screen is the widgets' business (rows/RowColumns.h).

enum RowColumn : int {
    kColName = 0,
    kColPlus = 1,
    kColMinus = 2,
    kColAddress = 3,
    kColType8 = 4,
    kColType16 = 5,
    kColType32 = 6,
    kColTypeFloat = 7,
    kColTypeDouble = 8,
    kColSigned = 9,
    kColLittleEndian = 10,
    kColChar = 11,
    kColHexByte = 12,
    kColDez = 13,
    kColHex = 14,
    kColByte = 15,
    kColWord = 16,
    kColDword = 17,
    kColChar8 = 18,
    kColShort = 19,
    kColLong = 20,
    kColFloat = 21,
    kColDouble = 22,
};

inline constexpr int kRowColumns = 23;

// One page shows this many addresses, one row each.
inline constexpr int kRowsPerPage = 32;

// German, as the rows have always been labelled; the one German abbreviation among them
// is marked, so that Tr() of a header gives the user's language where it is shown.
inline constexpr auto kRowColumnHeaders = std::to_array<std::string_view>({
    "Name", "",      "",     "Add",   "8",    "16",          "32",     "fl",
    "db",   "s",     "E",    "c",     "c",    TrNoop("dez"), "hex",    "BYTE",
    "WORD", "DWORD", "char", "short", "long", "float",       "double",
});
static_assert(kRowColumnHeaders.size() == kRowColumns, "one header per column, no more, no fewer");

inline constexpr std::string_view RowColumnHeader(int nColumn) {
    return kRowColumnHeaders[static_cast<std::size_t>(nColumn)];
}
