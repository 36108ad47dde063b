#pragma once

#include <array>
#include <string_view>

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
};

inline constexpr std::array<RowColumnInfo, kRowColumns> kRowColumnTable = {{
    {kColName, CellKind::Edit, "", 0, 85, true},
    {kColPlus, CellKind::PushButton, "+", 85, 15, false},
    {kColMinus, CellKind::PushButton, "-", 100, 15, false},
    {kColAddress, CellKind::ReadOnlyEdit, "", 115, 45, false},
    {kColType8, CellKind::RadioButton, "1", 160, 15, true},
    {kColType16, CellKind::RadioButton, "2", 175, 15, false},
    {kColType32, CellKind::RadioButton, "4", 190, 15, false},
    {kColTypeFloat, CellKind::RadioButton, "f", 205, 15, false},
    {kColTypeDouble, CellKind::RadioButton, "d", 220, 15, false},
    {kColSigned, CellKind::CheckBox, "-", 235, 15, false},
    {kColLittleEndian, CellKind::CheckBox, "L", 250, 15, false},
    {kColChar, CellKind::Edit, "", 265, 15, true},
    {kColHexByte, CellKind::Edit, "", 280, 35, true},
    {kColDez, CellKind::Edit, "", 315, 85, true},
    {kColHex, CellKind::Edit, "", 400, 85, true},
    {kColByte, CellKind::ReadOnlyEdit, "", 485, 35, false},
    {kColWord, CellKind::ReadOnlyEdit, "", 520, 55, false},
    {kColDword, CellKind::ReadOnlyEdit, "", 575, 85, false},
    {kColChar8, CellKind::ReadOnlyEdit, "", 660, 35, false},
    {kColShort, CellKind::ReadOnlyEdit, "", 695, 55, false},
    {kColLong, CellKind::ReadOnlyEdit, "", 750, 85, false},
    {kColFloat, CellKind::ReadOnlyEdit, "", 835, 45, false},
    {kColDouble, CellKind::ReadOnlyEdit, "", 880, 45, false},
}};

inline constexpr int RowCellId(int nRow, int nColumn) {
    return kRowIdBase + nRow + kRowsPerPage * nColumn;
}
