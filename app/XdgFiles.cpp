/*
 * Reads desktop entries and mimeapps.list files line by line and works out the changed text of
 * such a list without writing it. ReadDesktopFile fetches the bytes, ReadDesktopFileGroup picks
 * one group's pairs from them, and the two look-ups search those pairs. WithDefaultApplication
 * works purely on text handed to it.
 */
#include "app/XdgFiles.h"

#include <cerrno>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/FileIo.h"

namespace {

const QString kDefaultGroup = QStringLiteral("Default Applications");

// mimeapps.list files in the order the desktop reads them, the user's first.
QStringList MimeAppsLists() {
    // The order is the priority: DefaultApplicationFor stops at the first list that names a
    // program.
    QStringList lists;
    for (const QString& strFolder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists.append(strFolder + QStringLiteral("/mimeapps.list"));
    for (const QString& strFolder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists.append(strFolder + QStringLiteral("/mimeapps.list"));
    return lists;
}

} // namespace

std::optional<QByteArray> ReadDesktopFile(const QString& strPath) {
    // Desktop files are small; anything this large is not one.
    constexpr std::uint64_t kMaxDesktopFileBytes = 1024 * 1024;
    const std::string strLocal = QFile::encodeName(strPath).toStdString();
    const FileReadResult read = ReadRegularFile(strLocal, kMaxDesktopFileBytes);
    if (read.bOk)
        return QByteArray(read.data.data(), static_cast<qsizetype>(read.data.size()));
    // The read has failed; stat tells why. ENOENT means there is no file and gives empty bytes,
    // while any other cause gives nothing, so that a caller can tell "absent" from "unreadable".
    struct stat status {};
    if (::stat(strLocal.c_str(), &status) != 0 && errno == ENOENT)
        return QByteArray();
    return std::nullopt;
}

// Pairs come in file order with repeated keys kept, and a group that appears twice adds the pairs
// of both. An unreadable file gives an empty list, just as a missing one does.
QList<QPair<QString, QString>> ReadDesktopFileGroup(const QString& strPath,
                                                    const QString& strGroup) {
    QList<QPair<QString, QString>> entries;
    const std::optional<QByteArray> text = ReadDesktopFile(strPath);
    if (!text)
        return entries;
    bool bInGroup = false;
    for (const QByteArray& rawLine : text->split('\n')) {
        const QString strLine = QString::fromUtf8(rawLine).trimmed();
        if (strLine.startsWith(u'[')) {
            bInGroup = strLine == u'[' + strGroup + u']';
            continue;
        }
        // Cuts at the first "=", so "Exec=env A=1 prog" gives the value "env A=1 prog". Lines
        // without "=" or with nothing before it are dropped.
        const qsizetype nEquals = strLine.indexOf(u'=');
        if (!bInGroup || strLine.startsWith(u'#') || nEquals <= 0)
            continue;
        entries.append({strLine.left(nEquals).trimmed(), strLine.mid(nEquals + 1).trimmed()});
    }
    return entries;
}

QString DefaultApplicationFor(const QString& strMimeType) {
    for (const QString& strList : MimeAppsLists())
        for (const auto& [strKey, strValue] : ReadDesktopFileGroup(strList, kDefaultGroup))
            if (strKey == strMimeType) {
                // The value is a list parted by semicolons: "a.desktop;b.desktop;" gives
                // "a.desktop". If the first place is empty, the search goes on to later lines and
                // lists.
                const QString strFirst = strValue.section(u';', 0, 0).trimmed();
                if (!strFirst.isEmpty())
                    return strFirst;
            }
    return {};
}

QString DesktopEntryExec(const QString& strDesktopId) {
    const QString strPath =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, strDesktopId);
    if (strPath.isEmpty())
        return {};
    for (const auto& [strKey, strValue] :
         ReadDesktopFileGroup(strPath, QStringLiteral("Desktop Entry")))
        if (strKey == QLatin1String("Exec"))
            return strValue;
    return {};
}

QString WithDefaultApplication(const QString& strListText, const QString& strMimeType,
                               const QString& strDesktopId) {
    QStringList lines = strListText.split(u'\n');
    // A final line break leaves an empty last element after the split. It is dropped because each
    // join below adds a break: "a\n" becomes {"a"} and then "a\n" again.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    const QString strHeader = u'[' + kDefaultGroup + u']';
    const QString strNewLine = strMimeType + u'=' + strDesktopId + u';';
    qsizetype nGroup = -1;
    bool bInGroup = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString strLine = lines[i].trimmed();
        if (strLine.startsWith(u'[')) {
            bInGroup = strLine == strHeader;
            // Remembers the first header of the group, the place for a new line if no line for the
            // type is found.
            if (bInGroup && nGroup < 0)
                nGroup = i;
            continue;
        }
        // Just the key is compared, trimmed. The function returns right after the change, so
        // removing a line does not upset the running index.
        if (bInGroup && strLine.section(u'=', 0, 0).trimmed() == strMimeType) {
            if (strDesktopId.isEmpty())
                lines.removeAt(i);
            else
                lines[i] = strNewLine;
            return lines.join(u'\n') + u'\n';
        }
    }
    // There was nothing to remove, so the text goes back untouched, even without a final line
    // break.
    if (strDesktopId.isEmpty())
        return strListText;
    // A missing group goes at the end, after a blank line if there is text before it. An empty
    // text thus becomes the header and the new line alone.
    if (nGroup < 0) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(strHeader);
        nGroup = lines.size() - 1;
    }
    // Directly below the header, so the line is sure to fall inside the group whatever follows it.
    lines.insert(nGroup + 1, strNewLine);
    return lines.join(u'\n') + u'\n';
}
