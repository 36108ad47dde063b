#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts between the image's Windows-1252 bytes and the terminal's UTF-8.

// Windows-1252 bytes as UTF-8 for a table cell. Control bytes (below 0x20, 0x7F, and
// the five bytes that stand for C1 controls) show as \xNN, so a tab or a line end in a
// name cannot break the table, nor a name send escape sequences to the terminal.
std::string DisplayText(std::string_view win1252);

// Outside text (a path, an argument) for a message: control characters, C1 controls
// included, and bytes that are no UTF-8 show as \xNN (C1 as \u00NN), so a name can
// neither send escape sequences to the terminal nor fake a second message line.
std::string EscapedText(std::string_view utf8);

// A name typed on the command line (UTF-8) as the bytes a descriptor holds, or nothing
// when a character has no Windows-1252 byte or the text is no valid UTF-8. Nothing is
// replaced by '?' here: a name the user did not type must never match or be stored.
std::optional<std::string> NameToWindows1252(std::string_view utf8);

// A JSON string literal, quotation marks included.
std::string JsonString(std::string_view utf8);
