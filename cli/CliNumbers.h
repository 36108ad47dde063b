#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/CliResult.h"

// Numbers on the command line: a decimal integer with an optional minus sign, or 0x
// followed by hexadecimal digits. Nothing else passes: no blanks, no plus sign, no
// suffix, so a typing error never turns into a different number.
struct CCliNumber {
    // Values too large for any field saturate here and fail every range check.
    std::int64_t nValue = 0;
    bool bHex = false;
};

// strWhat names the argument in the message, e.g. "--size".
CCliResult<CCliNumber> ParseCliNumber(std::string_view text, std::string_view strWhat);

CCliResult<std::int64_t> ParseCliNumberInRange(std::string_view text, std::string_view strWhat,
                                               std::int64_t nMin, std::int64_t nMax);

// Record length in bytes (1, 2, 4 ... 128) to the record length exponent.
CCliResult<std::int32_t> ParseRecordBytes(std::string_view text, std::string_view strWhat);

// "0x" and at least nDigits upper-case digits, as addresses and start addresses are shown.
std::string HexNumberText(std::uint64_t nValue, int nDigits);

// The text in quotation marks, for messages.
std::string Quoted(std::string_view text);
