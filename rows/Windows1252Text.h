#pragma once

#include <string>
#include <string_view>

#include <QString>

// Windows-1252 bytes to the text a widget or a printed sheet shows, and a typed text back
// to bytes; a character the code page lacks becomes '?'.
QString Windows1252ToQString(std::string_view bytes);
std::string QStringToWindows1252(const QString& text);
