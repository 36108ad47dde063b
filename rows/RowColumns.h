#pragma once

#include <array>
#include <string_view>

// The 23 cells of a variable row, left to right. Positions are pixels from the row's
// origin; every cell is kRowHeight high.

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
inline constexpr int kRowHeight = 18;
inline constexpr int kRowWidth = 925;
inline constexpr int kRowsPerPage = 32;
// Control id of row r, column c: kRowIdBase + r + kRowsPerPage * c.
inline constexpr int kRowIdBase = 2000;

enum class CellKind { Edit, ReadOnlyEdit, PushButton, RadioButton, CheckBox };

struct RowColumnInfo {
    int nColumn;
    std::string_view strHeader;
    CellKind kind;
    std::string_view strCaption;
    int nLeft;
    int nWidth;
    bool bTabStop;
};

inline constexpr std::array<RowColumnInfo, kRowColumns> kRowColumnTable = {{
    {kColName, "Name", CellKind::Edit, "", 0, 85, true},
    {kColPlus, "", CellKind::PushButton, "+", 85, 15, false},
    {kColMinus, "", CellKind::PushButton, "-", 100, 15, false},
    {kColAddress, "Add", CellKind::ReadOnlyEdit, "", 115, 45, false},
    {kColType8, "8", CellKind::RadioButton, "1", 160, 15, true},
    {kColType16, "16", CellKind::RadioButton, "2", 175, 15, false},
    {kColType32, "32", CellKind::RadioButton, "4", 190, 15, false},
    {kColTypeFloat, "fl", CellKind::RadioButton, "f", 205, 15, false},
    {kColTypeDouble, "db", CellKind::RadioButton, "d", 220, 15, false},
    {kColSigned, "s", CellKind::CheckBox, "-", 235, 15, false},
    {kColLittleEndian, "E", CellKind::CheckBox, "L", 250, 15, false},
    {kColChar, "c", CellKind::Edit, "", 265, 15, true},
    {kColHexByte, "c", CellKind::Edit, "", 280, 35, true},
    {kColDez, "dez", CellKind::Edit, "", 315, 85, true},
    {kColHex, "hex", CellKind::Edit, "", 400, 85, true},
    {kColByte, "BYTE", CellKind::ReadOnlyEdit, "", 485, 35, false},
    {kColWord, "WORD", CellKind::ReadOnlyEdit, "", 520, 55, false},
    {kColDword, "DWORD", CellKind::ReadOnlyEdit, "", 575, 85, false},
    {kColChar8, "char", CellKind::ReadOnlyEdit, "", 660, 35, false},
    {kColShort, "short", CellKind::ReadOnlyEdit, "", 695, 55, false},
    {kColLong, "long", CellKind::ReadOnlyEdit, "", 750, 85, false},
    {kColFloat, "float", CellKind::ReadOnlyEdit, "", 835, 45, false},
    {kColDouble, "double", CellKind::ReadOnlyEdit, "", 880, 45, false},
}};

inline constexpr int RowCellId(int nRow, int nColumn) {
    return kRowIdBase + nRow + kRowsPerPage * nColumn;
}
