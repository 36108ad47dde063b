#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include <QtGlobal>

#include "codec/RowColumn.h"

// Where the 23 cells of a variable row sit and what kind of control each is. Positions
// are pixels from the row's origin; every cell is kRowHeight high.

inline constexpr int kRowHeight = 18;
inline constexpr int kRowWidth = 925;
// Control id of row r, column c: kRowIdBase + r + kRowsPerPage * c.
inline constexpr int kRowIdBase = 2000;

enum class CellKind { Edit, ReadOnlyEdit, PushButton, RadioButton, CheckBox };

struct RowColumnInfo {
    int nColumn;
    CellKind kind;
    std::string_view strCaption;
    int nLeft;
    int nWidth;
    bool bTabStop;
    // What a screen reader calls the column, after the row's address; the captions
    // are too short or twice the same ("c") to say it. Marked for translation (context
    // RowColumns), translated where it is given to a cell.
    std::string_view strAccessibleName;
};

inline constexpr auto kRowColumnTable = std::to_array<RowColumnInfo>({
    {kColName, CellKind::Edit, "", 0, 85, true, "Name"},
    {kColPlus, CellKind::PushButton, "+", 85, 15, false, "+"},
    {kColMinus, CellKind::PushButton, "-", 100, 15, false, "-"},
    {kColAddress, CellKind::ReadOnlyEdit, "", 115, 45, false,
     QT_TRANSLATE_NOOP("RowColumns", "Adresse")},
    {kColType8, CellKind::RadioButton, "1", 160, 15, true,
     QT_TRANSLATE_NOOP("RowColumns", "8 Bit")},
    {kColType16, CellKind::RadioButton, "2", 175, 15, false,
     QT_TRANSLATE_NOOP("RowColumns", "16 Bit")},
    {kColType32, CellKind::RadioButton, "4", 190, 15, false,
     QT_TRANSLATE_NOOP("RowColumns", "32 Bit")},
    {kColTypeFloat, CellKind::RadioButton, "f", 205, 15, false, "float"},
    {kColTypeDouble, CellKind::RadioButton, "d", 220, 15, false, "double"},
    {kColSigned, CellKind::CheckBox, "-", 235, 15, true,
     QT_TRANSLATE_NOOP("RowColumns", "mit Vorzeichen")},
    {kColLittleEndian, CellKind::CheckBox, "L", 250, 15, true,
     QT_TRANSLATE_NOOP("RowColumns", "Little Endian")},
    {kColChar, CellKind::Edit, "", 265, 15, true, QT_TRANSLATE_NOOP("RowColumns", "Zeichen")},
    {kColHexByte, CellKind::Edit, "", 280, 35, true, QT_TRANSLATE_NOOP("RowColumns", "Byte hex")},
    {kColDez, CellKind::Edit, "", 315, 85, true, "dez"},
    {kColHex, CellKind::Edit, "", 400, 85, true, "hex"},
    {kColByte, CellKind::ReadOnlyEdit, "", 485, 35, false, "BYTE"},
    {kColWord, CellKind::ReadOnlyEdit, "", 520, 55, false, "WORD"},
    {kColDword, CellKind::ReadOnlyEdit, "", 575, 85, false, "DWORD"},
    {kColChar8, CellKind::ReadOnlyEdit, "", 660, 35, false, "char"},
    {kColShort, CellKind::ReadOnlyEdit, "", 695, 55, false, "short"},
    {kColLong, CellKind::ReadOnlyEdit, "", 750, 85, false, "long"},
    {kColFloat, CellKind::ReadOnlyEdit, "", 835, 45, false,
     QT_TRANSLATE_NOOP("RowColumns", "float-Wert")},
    {kColDouble, CellKind::ReadOnlyEdit, "", 880, 45, false,
     QT_TRANSLATE_NOOP("RowColumns", "double-Wert")},
});
static_assert(kRowColumnTable.size() == kRowColumns, "every column of a row has its cell");

inline constexpr int RowCellId(int nRow, int nColumn) {
    return kRowIdBase + nRow + kRowsPerPage * nColumn;
}

// A cell of the page by its row on the page and its column.
struct RowCell {
    int nRow;
    int nColumn;

    friend bool operator==(const RowCell&, const RowCell&) = default;
};

// The cell a control id names, the other way round from RowCellId; nothing for the
// ids of the fields and of other controls.
inline constexpr std::optional<RowCell> RowCellOfId(int nId) {
    const int nCell = nId - kRowIdBase;
    if (nCell < 0 || nCell >= kRowsPerPage * kRowColumns)
        return std::nullopt;
    return RowCell{nCell % kRowsPerPage, nCell / kRowsPerPage};
}

// Where a cell of a row sits once the row is wider than its template.
struct ColumnPlace {
    int nLeft;
    int nWidth;

    friend bool operator==(const ColumnPlace&, const ColumnPlace&) = default;
};
using RowColumnPlaces = std::array<ColumnPlace, kRowColumns>;

// The cells of a row nExtra pixels wider than kRowWidth. The extra width goes first to
// the cells that cut their values at the template width, until they show them whole
// (nDigitWidth: the widest digit of the cell font): the float cell 7 significant digits,
// the hex cell a double's 16 digits, the double and the dez cell 15, the name cell 28
// characters; what is left is shared by the value cells. With no extra width every cell stands
// where the template has it.
inline RowColumnPlaces WidenedRowColumns(int nExtra, int nDigitWidth) {
    RowColumnPlaces places{};
    std::array<int, kRowColumns> widths{};
    for (const RowColumnInfo& column : kRowColumnTable)
        widths[static_cast<std::size_t>(column.nColumn)] = column.nWidth;
    // "-1.234567e-38", sixteen hex digits, "-1.23456789012345e-308", with the margins.
    constexpr int kCellMargins = 6;
    // Then "dez" for a double's value, last the name cell for a firmware's full name
    // ("calibration.offset.x").
    const std::pair<int, int> wants[] = {
        {kColFloat, 13}, {kColHex, 16}, {kColDouble, 22}, {kColDez, 22}, {kColName, 28}};
    int nLeft = std::max(0, nExtra);
    for (const auto& [nColumn, nCharacters] : wants) {
        int& nWidth = widths[static_cast<std::size_t>(nColumn)];
        const int nGrow = std::clamp(nCharacters * nDigitWidth + kCellMargins - nWidth, 0, nLeft);
        nWidth += nGrow;
        nLeft -= nGrow;
    }
    constexpr int kSharing[] = {kColDez,   kColHex,  kColWord,  kColDword,
                                kColShort, kColLong, kColFloat, kColDouble};
    constexpr int nSharing = static_cast<int>(std::size(kSharing));
    for (int i = 0; i < nSharing; ++i)
        widths[static_cast<std::size_t>(kSharing[i])] +=
            nLeft / nSharing + (i < nLeft % nSharing ? 1 : 0);
    int nX = 0;
    for (const RowColumnInfo& column : kRowColumnTable) {
        const auto nIndex = static_cast<std::size_t>(column.nColumn);
        places[nIndex] = {nX, widths[nIndex]};
        nX += widths[nIndex];
    }
    return places;
}

// The width of a row with these cells.
inline int RowWidth(const RowColumnPlaces& places) {
    int nRight = 0;
    for (const ColumnPlace& place : places)
        nRight = std::max(nRight, place.nLeft + place.nWidth);
    return nRight;
}
