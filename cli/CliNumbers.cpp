#include "cli/CliNumbers.h"

#include <algorithm>

#include "cli/CliText.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/HexDigits.h"
#include "platform/Translation.h"

namespace {

// Far beyond every field the tool has, yet far from overflowing 64 bits.
constexpr std::int64_t kSaturated = std::int64_t{1} << 40;

// Bounds appear in the notation the user typed, except that a negative one stays decimal because
// the hex form is unsigned.
std::string BoundText(std::int64_t nBound, bool bHex) {
    if (bHex && nBound >= 0)
        return HexNumberText(static_cast<std::uint64_t>(nBound), 1);
    return std::to_string(nBound);
}

} // namespace

std::string HexNumberText(std::uint64_t nValue, int nDigits) {
    std::string digits = UpperHexText(nValue);
    // Pads but never cuts: 0x1A with four digits gives 0x001A, a longer value keeps all its
    // digits. nDigits must not be negative, as the cast would make it huge.
    if (digits.size() < static_cast<std::size_t>(nDigits))
        digits.insert(0, static_cast<std::size_t>(nDigits) - digits.size(), '0');
    return "0x" + digits;
}

std::string Quoted(std::string_view text) {
    // Everything quoted in a message came from outside. Each language has its own marks.
    if (CurrentMessageLanguage() == MessageLanguage::English)
        return "“" + EscapedText(text) + "”";
    return "„" + EscapedText(text) + "“";
}

CCliResult<CCliNumber> ParseCliNumber(std::string_view text, std::string_view strWhat) {
    const auto notANumber = [&] {
        return UsageError(Filled(Tr("{0}: {1} ist keine Zahl (erwartet: dezimal, z. B. 4096, "
                                    "oder hexadezimal mit 0x, z. B. 0x1000)"),
                                 {strWhat, Quoted(text)}));
    };
    CCliNumber number;
    std::string_view digits = text;
    const bool bNegative = !digits.empty() && digits.front() == '-';
    if (bNegative)
        digits.remove_prefix(1);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // A minus before 0x would read two ways; it is refused.
        if (bNegative)
            return notANumber();
        number.bHex = true;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return notANumber();
    const int nBase = number.bHex ? 16 : 10;
    for (const char c : digits) {
        const int nDigit = HexDigitValue(c);
        if (nDigit < 0 || nDigit >= nBase)
            return notANumber();
        number.nValue = std::min(number.nValue * nBase + nDigit, kSaturated);
    }
    if (bNegative)
        number.nValue = -number.nValue;
    return number;
}

CCliResult<std::int64_t> ParseCliNumberInRange(std::string_view text, std::string_view strWhat,
                                               std::int64_t nMin, std::int64_t nMax) {
    const CCliResult<CCliNumber> number = ParseCliNumber(text, strWhat);
    if (!number)
        return number.Error();
    if (number->nValue < nMin || number->nValue > nMax)
        return UsageError(
            Filled(Tr("{0}: {1} liegt nicht im Bereich {2} bis {3}"),
                   {strWhat, text, BoundText(nMin, number->bHex), BoundText(nMax, number->bHex)}));
    return number->nValue;
}

CCliResult<std::int32_t> ParseRecordBytes(std::string_view text, std::string_view strWhat) {
    const CCliResult<CCliNumber> number = ParseCliNumber(text, strWhat);
    if (!number)
        return number.Error();
    for (std::int32_t nExponent = 0; nExponent <= CQuarnelstoneDoc::kMaxRecordLengthExponent;
         ++nExponent)
        if (number->nValue == std::int64_t{1} << nExponent)
            return nExponent;
    return UsageError(Filled(Tr("{0}: {1} ist keine erlaubte Datensatzlänge (1, 2, 4, 8, 16, 32, "
                                "64 oder 128)"),
                             {strWhat, text}));
}
