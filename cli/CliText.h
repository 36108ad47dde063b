#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts between the image's Windows-1252 bytes and the terminal's UTF-8.

// Windows-1252 bytes as UTF-8 for a table cell. Control bytes (below 0x20, 0x7F, and
// the five bytes that stand for C1 controls) show as \xNN, so a tab or a line end in a
// name cannot break the table, nor a name send escape sequences to the terminal.
std::string DisplayText(std::string_view win1252);

// Outside text (a path, an argument, a name from a layout or an ELF file) for the
// terminal: control characters, C1 controls included, and bytes that are no UTF-8 show
// as \xNN (C1 as \u00NN), the characters that reorder text for display (U+202A to
// U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C) as \uNNNN, so a name can neither
// send escape sequences to the terminal, nor fake a second message line, nor show
// itself in another order. Escaped text comes out unchanged, so a message escaped in
// parts may be escaped again as a whole.
std::string EscapedText(std::string_view utf8);

// A name typed on the command line (UTF-8) as the bytes a descriptor holds, or nothing
// when a character has no Windows-1252 byte or the text is no valid UTF-8. Nothing is
// replaced by '?' here: a name the user did not type must never match or be stored.
std::optional<std::string> NameToWindows1252(std::string_view utf8);

// A JSON string literal, quotation marks included; control, C1 and reordering
// characters go in as \uNNNN escapes.
std::string JsonString(std::string_view utf8);
