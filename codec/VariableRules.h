#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/LayoutValueText.h"
#include "document/VariableList.h"

// The rules of the variables that start at one address (CVariableList::At): one
// variable, or the bit fields of one storage unit, shown and taken as one. The rows,
// the "+" and "-" buttons, the status bar and the print sheet use these, so that a
// value reads the same everywhere. Typed texts are Windows-1252, shown ones UTF-8.

using RowVariables = std::span<const CVariable>;

// The entries the rules read, in the list's order.
std::vector<const CLayoutEntry*> EntriesOf(RowVariables variables);
// The bit fields of one storage unit, which have no one value to step or show in hex.
bool IsBitFieldUnit(RowVariables variables);
// The full names, separated by ", ".
std::string FullNamesOf(RowVariables variables);

// The "dez" cell's text: the value, or a unit's fields as "name=value" pairs.
std::string RowValueText(RowVariables variables, ConstVariableBytes bytes);
// The "dez" cell's tooltip: its text; for a number with a unit, scale, limits or a
// description also the raw value ("Rohwert: 215"), the limits and the description, one
// a line. Plain text, UTF-8.
std::string RowValueTipText(RowVariables variables, ConstVariableBytes bytes);
// The "hex" cell's text of one number (LayoutHexText); nothing for a text or a unit.
std::optional<std::string> RowHexText(RowVariables variables, ConstVariableBytes bytes);
// One verdict on a text typed into the "dez" (kColDez) or "hex" (kColHex) cell: the
// bytes to store from the address, or why not.
CLayoutVerdict ReadRowText(RowVariables variables, int nColumn, ConstVariableBytes bytes,
                           std::string_view text);
// The value one up or down; a unit's fields are changed one by one in "dez".
CLayoutVerdict StepRowVariables(RowVariables variables, ConstVariableBytes bytes, int nDirection);
// The firmware's type as the status bar names it (LayoutTypeText), with the unit and
// limits of a number that has them: "16 Bit mit Vorzeichen, Little Endian, in °C,
// Grenzen -10 bis 20 °C".
std::string RowTypeText(RowVariables variables);
