#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Names and characters are kept as bytes in Windows-1252, the code page files made on
// Windows use. These map them to Unicode and back at the edge of the program.
// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same number, so every byte survives a round trip.

char32_t Windows1252ToUnicode(std::uint8_t byte);

// The byte for a code point, or nothing when the code page has none.
std::optional<std::uint8_t> UnicodeToWindows1252(char32_t codePoint);

std::string Windows1252ToUtf8(std::string_view bytes);

// Decodes UTF-8 (invalid sequences count as U+FFFD) and encodes every code point,
// one with no Windows-1252 byte as '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);
