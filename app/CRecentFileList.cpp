#include "app/CRecentFileList.h"

#include <QFileInfo>
#include <QSettings>

#include "rows/ShownText.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString KeyOf(int nIndex) {
    return QStringLiteral("File%1").arg(nIndex + 1);
}

// Compares the path text only: symbolic links are not followed, so a file reached through a link
// is a separate entry.
bool SameFile(const QString& strA, const QString& strB) {
    return QFileInfo(strA).absoluteFilePath() == QFileInfo(strB).absoluteFilePath();
}

} // namespace

void CRecentFileList::Add(const QString& strPath) {
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    m_files.removeIf([&](const QString& strEntry) { return SameFile(strEntry, strAbsolute); });
    m_files.prepend(strAbsolute);
    while (m_files.size() > kMaxEntries)
        m_files.removeLast();
    emit changed();
}

void CRecentFileList::Remove(const QString& strPath) {
    if (m_files.removeIf([&](const QString& strEntry) { return SameFile(strEntry, strPath); }) > 0)
        emit changed();
}

void CRecentFileList::ReadFrom(QSettings& settings) {
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kMaxEntries; ++i) {
        const QString strPath = settings.value(KeyOf(i)).toString();
        // Gaps close up: with only File1 and File3 stored, they become entries 0 and 1, and
        // WriteTo saves them as File1 and File2.
        if (!strPath.isEmpty())
            m_files.append(strPath);
    }
    settings.endGroup();
    emit changed();
}

void CRecentFileList::WriteTo(QSettings& settings) const {
    settings.beginGroup(kSection);
    settings.remove(QString()); // entries beyond the current list must not come back
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(KeyOf(i), m_files.at(i));
    settings.endGroup();
}

QString CRecentFileList::MenuText(int nIndex) const {
    QString strShown = VisibleText(AbbreviatePath(m_files.at(nIndex), kMaxDisplayLength));
    // A file name kept whole may still be thousands of characters, which would stretch
    // the menu across the screen: its middle goes, its start and its type stay.
    if (strShown.size() > kMaxNameLength) {
        const qsizetype nHalf = kMaxNameLength / 2;
        strShown = strShown.left(nHalf) + QChar(0x2026) + strShown.right(nHalf - 1);
    }
    strShown.replace(u'&', QStringLiteral("&&"));
    const int nNumber = nIndex + 1;
    // 1 to 9 get their digit as mnemonic, 10 and up the last digit, as "1&0".
    const QString strNumber = nNumber < 10
                                  ? QStringLiteral("&%1").arg(nNumber)
                                  : QStringLiteral("%1&%2").arg(nNumber / 10).arg(nNumber % 10);
    return strNumber + u' ' + strShown;
}

// With a limit of 30, "/home/work/projects/demo/file.hex" has 33 characters. Dropping "home" gives
// 32 with the ellipsis, and dropping "work" too gives "/.../projects/demo/file.hex" with 27, which
// fits.
QString AbbreviatePath(const QString& strPath, int nMaxLength) {
    if (strPath.size() <= nMaxLength)
        return strPath;
    const QString strName = QFileInfo(strPath).fileName();
    const QString strRoot = strPath.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QString strEllipsis = QStringLiteral("...");
    QStringList folders = strPath.mid(strRoot.size()).split(u'/', Qt::SkipEmptyParts);
    if (!folders.isEmpty())
        folders.removeLast(); // the file name
    // Drop folders from the root side until root + "..." + the rest fits.
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QStringList parts{strEllipsis};
        parts.append(folders);
        parts.append(strName);
        const QString strCandidate = strRoot + parts.join(u'/');
        if (strCandidate.size() <= nMaxLength)
            return strCandidate;
    }
    return strName;
}
