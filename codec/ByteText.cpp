/*
 * Turns image bytes into clipboard text and hex text back into bytes. Writing goes through
 * HexByte, so both forms have two upper-case digits a byte; reading is looser and takes either
 * case. The reader gives the bytes of the whole text or a reason, and drops what it has read at
 * the first fault.
 */
#include "codec/ByteText.h"

#include <cstdio>

#include "platform/Translation.h"

namespace {

constexpr std::size_t kBytesPerArrayLine = 16;

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Below zero for anything that is no digit; ReadHexBytes relies on the sign.
    return -1;
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// The whole UTF-8 character that starts at i, so that the reason does not quote the first
// byte of "Ω" alone, which no text can show.
std::string CharacterAt(std::string_view text, std::size_t i) {
    std::size_t nEnd = i + 1;
    // Continuation bytes look like 10xxxxxx: "Ω" is CE A9, and A9 & C0 is 80, so both bytes are
    // taken.
    while (nEnd < text.size() && (static_cast<unsigned char>(text[nEnd]) & 0xC0) == 0x80)
        ++nEnd;
    return std::string(text.substr(i, nEnd - i));
}

std::string HexByte(std::uint8_t nByte) {
    char szText[3];
    std::snprintf(szText, sizeof szText, "%02X", nByte);
    return szText;
}

} // namespace

std::string HexBytesText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t nByte : bytes) {
        if (!text.empty())
            text += ' ';
        text += HexByte(nByte);
    }
    return text;
}

std::string CArrayText(std::span<const std::uint8_t> bytes, std::uint32_t nFirst) {
    char szHead[64];
    // The longest head has 27 characters of name, 8 hex digits, a 20-digit count and 7 signs: 62
    // and the NUL fit.
    std::snprintf(szHead, sizeof szHead, "const unsigned char eeprom_%04X[%zu] = {\n",
                  static_cast<unsigned>(nFirst), bytes.size());
    std::string text = szHead;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += i % kBytesPerArrayLine == 0 ? "    " : " ";
        text += "0x" + HexByte(bytes[i]) + ",";
        if (i % kBytesPerArrayLine == kBytesPerArrayLine - 1 || i + 1 == bytes.size())
            text += '\n';
    }
    return text + "};\n";
}

HexBytesVerdict ReadHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        // One prefix is taken per run, so "0x191A" reads as 19 1A.
        if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X")
            i += 2;
        std::size_t nEnd = i;
        while (nEnd < text.size() && !IsSeparator(text[nEnd])) {
            if (DigitValue(text[nEnd]) < 0)
                return {std::nullopt,
                        Filled(Tr("Der Text ist kein Hex: „{0}“ ist keine Hex-Ziffer."),
                               {CharacterAt(text, nEnd)})};
            ++nEnd;
        }
        // A bare "0x" leaves an empty run, and "191" an odd one; both are refused here, which lets
        // the loop below read digits in pairs.
        if (nEnd == i || (nEnd - i) % 2 != 0)
            return {std::nullopt,
                    Tr("Der Text ist kein Hex: jedes Byte braucht zwei Hex-Ziffern.")};
        for (; i < nEnd; i += 2)
            bytes.push_back(
                static_cast<std::uint8_t>(DigitValue(text[i]) * 16 + DigitValue(text[i + 1])));
    }
    // Reached with an empty text or one of separators alone.
    if (bytes.empty())
        return {std::nullopt, Tr("Der Text enthält keine Bytes.")};
    return {std::move(bytes), {}};
}
