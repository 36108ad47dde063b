#pragma once

#include <string>
#include <vector>

#include "document/DocumentState.h"

// One named variable as a printed sheet lists it. The name is Windows-1252 as stored,
// every other text is ASCII or UTF-8; the values read as the row's "dez" and "hex".
struct ListedVariable {
    std::string strAddress;   // "0004"
    std::string strName;      // Windows-1252
    std::string strType;      // "8 Bit", "16 Bit", "32 Bit", "float", "double" or "Typ n"
    std::string strSigned;    // "ja" or "nein"
    std::string strByteOrder; // "Little Endian" or "Big Endian"
    std::string strDecimal;
    std::string strHex;
};

// Every variable with a name, in address order. Unnamed addresses are left out: the HEX
// text above the table already shows their bytes.
std::vector<ListedVariable> ListNamedVariables(const CDocumentState& state);
