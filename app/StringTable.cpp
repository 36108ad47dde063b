/*
 * Finds texts by number in kStringTable, translates them and cuts them at their line breaks into
 * prompt, tooltip or document field.
 */
#include "app/StringTable.h"

#include <QCoreApplication>
#include <QStringList>

QString LoadString(int nId) {
    for (const StringEntry& entry : kStringTable)
        if (entry.nId == nId)
            // Each text is a whole literal, so its data ends where the literal does.
            return QCoreApplication::translate("StringTable", entry.text.data());
    return {};
}

QString CommandPrompt(int nId) {
    return LoadString(nId).section(u'\n', 0, 0);
}

// Everything after the first break is kept, further breaks included: "Open\nOpen file" gives "Open
// file", and "Open" gives an empty text.
QString CommandTooltip(int nId) {
    const QString text = LoadString(nId);
    const qsizetype nBreak = text.indexOf(u'\n');
    return nBreak < 0 ? QString() : text.mid(nBreak + 1);
}

QString DocString(DocStringField field) {
    return LoadString(ResourceId::kDocumentType)
        .section(u'\n', static_cast<int>(field), static_cast<int>(field));
}
