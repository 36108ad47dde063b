#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliNumbers.h"
#include "cli/CliResult.h"
#include "document/VariableDescriptor.h"

// One TARGET=VALUE of the set command, as typed. The target is an address when it
// starts with 0x, otherwise a variable name.
struct CAssignment {
    std::string strTarget;      // as typed (UTF-8), for messages
    std::optional<int> address; // 0 to 4095 for a 0x target
    std::string strName;        // Windows-1252, for a name target
    std::string strValue;       // as typed; judged against its variable
};

// Reads one assignment without looking at any file or table. The value is split off
// at the last '=', so a name may itself hold one; whether it fits is for the variable to
// say, in ResolveAssignment.
CCliResult<CAssignment> ParseAssignment(std::string_view text);
// The same for a target and a value that come apart already (a row of a values file),
// so that a value may hold a '='.
CCliResult<CAssignment> MakeAssignment(std::string_view target, std::string_view value);

// What an assignment does to the image: the text it types into a value cell.
struct CCellEdit {
    int nAddress = 0;
    int nBytes = 0;      // bytes the variable stores
    int nColumn = 0;     // the "dez" or the "hex" cell
    std::string strText; // what that cell reads back as the value
    // A layout variable's bytes, stored as they are instead of typing strText.
    std::vector<std::uint8_t> layoutBytes;
    // What a physical value was stored as, when that reads otherwise than typed.
    std::string strNote;
};

// Finds the variable and checks the value with the cells' own rule (codec/ValueText.h):
// 0x and hexadecimal digits as the "hex" cell takes them, anything else as "dez". On top,
// the tool refuses an unknown or ambiguous name, an unknown type and a variable that
// would reach past the image.
CCliResult<CCellEdit> ResolveAssignment(const CFormatTable& table, const CAssignment& assignment);

// A set whose value the writer would leave out of the file must not report success:
// the variable has to lie inside the range the writer emits.
std::optional<CCliError> CheckEditIsWritten(const CCellEdit& edit, std::uint32_t nStartAddress,
                                            std::int32_t nImageSize);

// Types the edit into its cell, as the row would; the descriptor is not changed.
void ApplyAssignmentEdit(const CFormatTable& table, const CCellEdit& edit,
                         std::array<std::uint8_t, kEepromBytes>& image);
