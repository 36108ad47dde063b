#pragma once

#include <string>
#include <vector>

#include "codec/VariableCodec.h"
#include "document/VariableList.h"

// One variable as a printed sheet lists it, every text UTF-8; the values read as the
// row's "dez" and "hex" cells show them.
struct ListedVariable {
    std::string strAddress;    // "0004"
    std::string strName;       // the full name
    std::string strStoredName; // the format's name where it differs from the full one
    std::string strType;       // "8 Bit" to "32 Bit", "float", "double", "Typ n", or a
                               // layout kind: "enum", "text", "bitfield", ...
    std::string strSigned;     // "ja" or "nein"
    std::string strByteOrder;  // "Little Endian" or "Big Endian"
    std::string strDecimal;
    std::string strHex; // empty for a text and a bit field, which have no hex value
};

// Every variable of the list that has a name, in address order: each layout entry once
// (a bit field by itself, a text once as text), and each format variable with a stored
// name, and of a union the alternative the rows show. Unnamed bytes are left out: the
// HEX text above the table shows them.
std::vector<ListedVariable> ListNamedVariables(const CVariableList& variables,
                                               const CFormatTable& table, ConstVariableBytes image);
