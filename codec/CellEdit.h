#pragma once

#include <string_view>

#include "codec/ValueText.h"
#include "codec/VariableCodec.h"
#include "document/VariableDescriptor.h"

// What the user's input in a cell of a variable of the format's own type does to the
// descriptor and the bytes: the value rule (codec/ValueText.h) judges, the codec
// (codec/VariableCodec.h) stores.

// Applies the new text of the cell in nColumn. True: show the row again with nColumn as
// its source column.
bool ApplyCellEdit(int nColumn, std::string_view text, VariableDescriptor& descriptor,
                   VariableBytes bytes);

// Stores what the value rule accepted for the "dez" or "hex" cell (nColumn), so that a
// caller that has the verdict already does not judge the text twice; true when a byte
// changed. A refused verdict stores nothing, and "nan" keeps the NaN the bytes hold.
bool StoreValueVerdict(const VariableDescriptor& descriptor, int nColumn,
                       const CValueVerdict& verdict, VariableBytes bytes);

// Applies a click on the button cell in nColumn; never changes image bytes.
bool ApplyCellClick(int nColumn, VariableDescriptor& descriptor);
