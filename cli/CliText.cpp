#include "cli/CliText.h"

#include <algorithm>
#include <cstdint>

#include "codec/ValueText.h"
#include "document/HexDigits.h"
#include "platform/Windows1252.h"

namespace {

bool IsControlByte(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

void AppendByteEscape(std::string& text, std::uint8_t byte) {
    char escape[4] = {'\\', 'x'};
    PutHexByte(escape + 2, byte);
    text.append(escape, sizeof escape);
}

// Length of the well-formed UTF-8 sequence at the start of bytes, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t nLength = 0;
    std::uint8_t nLow = 0x80;
    std::uint8_t nHigh = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        nLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        nHigh = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        nLow = lead == 0xF0 ? 0x90 : 0x80;
        nHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < nLength || byte(1) < nLow || byte(1) > nHigh)
        return 0;
    for (std::size_t i = 2; i < nLength; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return nLength;
}

char32_t DecodeUtf8(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(sequence[i]); };
    if (sequence.size() == 1)
        return byte(0);
    char32_t codePoint = byte(0) & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i)
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    return codePoint;
}

// \u and four hexadecimal digits, as the characters of the Basic Multilingual Plane
// are written in C and JSON.
void AppendCodePointEscape(std::string& text, char32_t codePoint) {
    char escape[6] = {'\\', 'u'};
    PutHexByte(escape + 2, static_cast<std::uint8_t>(codePoint >> 8));
    PutHexByte(escape + 4, static_cast<std::uint8_t>(codePoint & 0xFF));
    text.append(escape, sizeof escape);
}

} // namespace

std::string EscapedText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto lead = static_cast<std::uint8_t>(utf8.front());
        const std::size_t nLength = Utf8SequenceLength(utf8);
        if (nLength == 0 || (nLength == 1 && IsControlByte(lead))) {
            AppendByteEscape(text, lead);
            utf8.remove_prefix(1);
            continue;
        }
        // U+0080 to U+009F: terminals take U+009B as the start of an escape sequence; the
        // marks and overrides of the writing direction reorder what follows.
        const char32_t codePoint = DecodeUtf8(utf8.substr(0, nLength));
        if (IsActingCharacter(codePoint)) {
            AppendCodePointEscape(text, codePoint);
        } else {
            text.append(utf8.substr(0, nLength));
        }
        utf8.remove_prefix(nLength);
    }
    return text;
}

std::string DisplayText(std::string_view win1252) {
    std::string text;
    text.reserve(win1252.size());
    for (const char c : win1252) {
        const auto byte = static_cast<std::uint8_t>(c);
        // The five bytes Windows-1252 leaves free stand for C1 controls, and a terminal
        // takes U+009B as the start of an escape sequence.
        const char32_t codePoint = Windows1252ToUnicode(byte);
        if (IsControlByte(byte) || (codePoint >= 0x80 && codePoint <= 0x9F)) {
            AppendByteEscape(text, byte);
        } else {
            AppendUtf8(text, codePoint);
        }
    }
    return text;
}

std::optional<std::string> NameToWindows1252(std::string_view utf8) {
    std::string bytes = Utf8ToWindows1252(utf8);
    // The converter stands '?' in for what it cannot map; only a lossless round trip
    // shows that every character arrived.
    if (Windows1252ToUtf8(bytes) != utf8)
        return std::nullopt;
    return bytes;
}

std::string JsonString(std::string_view utf8) {
    std::string json = "\"";
    while (!utf8.empty()) {
        const char c = utf8.front();
        const std::size_t nLength = std::max<std::size_t>(Utf8SequenceLength(utf8), 1);
        const char32_t codePoint = DecodeUtf8(utf8.substr(0, nLength));
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (IsActingCharacter(codePoint)) {
            // The same character for a JSON reader, nothing a terminal acts on for a person
            // who reads the list there.
            AppendCodePointEscape(json, codePoint);
        } else {
            json.append(utf8.substr(0, nLength));
        }
        utf8.remove_prefix(nLength);
    }
    json += '"';
    return json;
}
