#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliNumbers.h"
#include "cli/CliResult.h"
#include "document/VariableDescriptor.h"

// One TARGET=VALUE of the set command, as typed. The target is an address when it
// starts with 0x, otherwise a variable name.
struct CAssignment {
    std::string strTarget;      // as typed (UTF-8), for messages
    std::optional<int> address; // 0 to 4095 for a 0x target
    std::string strName;        // Windows-1252, for a name target
    std::string strValue;       // as typed
    CCliNumber value;           // when bInteger
    // False for a decimal number with a fraction or an exponent ("1.5", "2e-3", "inf"),
    // which only float and double variables take.
    bool bInteger = true;
};

// Reads one assignment without looking at any file or table. The value is split off
// at the last '=', so a name may itself hold one.
CCliResult<CAssignment> ParseAssignment(std::string_view text);

// What an assignment does to the image: the text it types into a value cell.
struct CCellEdit {
    int nAddress = 0;
    int nBytes = 0;      // bytes the variable stores
    int nColumn = 0;     // the "dez" or the "hex" cell
    std::string strText; // what that cell reads back as the value
};

// Finds the variable and checks that the value fits it. The tool is stricter than the
// cells: an unknown or ambiguous name, an unknown type, a variable that would reach past
// the image and a value outside the variable's range are refused. Float and double
// variables take decimal numbers, or their raw bits after 0x.
CCliResult<CCellEdit> ResolveAssignment(const CFormatTable& table, const CAssignment& assignment);

// A set whose value the writer would leave out of the file must not report success:
// the variable has to lie inside the range the writer emits.
std::optional<CCliError> CheckEditIsWritten(const CCellEdit& edit, std::uint32_t nStartAddress,
                                            std::int32_t nImageSize);

// Types the edit into its cell, as the row would; the descriptor is not changed.
void ApplyAssignmentEdit(const CFormatTable& table, const CCellEdit& edit,
                         std::array<std::uint8_t, kEepromBytes>& image);
