#include "cli/CliText.h"

#include <cstdint>

#include "document/HexDigits.h"
#include "platform/Windows1252.h"

namespace {

bool IsControlByte(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string DisplayText(std::string_view win1252) {
    std::string text;
    text.reserve(win1252.size());
    for (const char c : win1252) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (IsControlByte(byte)) {
            char escape[4] = {'\\', 'x'};
            PutHexByte(escape + 2, byte);
            text.append(escape, sizeof escape);
        } else {
            AppendUtf8(text, Windows1252ToUnicode(byte));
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
    for (const char c : utf8) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[6] = {'\\', 'u', '0', '0'};
            PutHexByte(escape + 4, byte);
            json.append(escape, sizeof escape);
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}
