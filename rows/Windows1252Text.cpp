/*
 * Both directions convert one character at a time, bytes in document code page on one side and
 * Qt's UTF-16 on the other.
 */
#include "rows/Windows1252Text.h"

#include <cstdint>

#include <QList>

#include "platform/Windows1252.h"

QString Windows1252ToQString(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* pOut = text.data();
    // Every Windows-1252 character lies in the basic plane: one QChar per byte.
    for (const char c : bytes)
        *pOut++ = QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<std::uint8_t>(c))));
    return text;
}

std::string QStringToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points are walked, not QChars, so a surrogate pair such as an emoji yields one
    // '?' instead of two.
    for (const char32_t codePoint : text.toUcs4())
        bytes.push_back(static_cast<char>(UnicodeToWindows1252(codePoint).value_or('?')));
    return bytes;
}
