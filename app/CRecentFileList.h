#pragma once

#include <QObject>
#include <QStringList>

class QSettings;

// The recently used documents, most recent first, at most kMaxEntries. Kept in the
// settings section "Recent File List" as File1, File2, ...
class CRecentFileList : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 16;
    static constexpr int kMaxDisplayLength = 30;
    // A file name longer than this is shortened in the menu all the same.
    static constexpr int kMaxNameLength = 80;

    explicit CRecentFileList(QObject* pParent = nullptr) : QObject(pParent) {}

    const QStringList& Files() const { return m_files; }

    // Puts strPath first; an entry for the same file further down goes away.
    void Add(const QString& strPath);
    void Remove(const QString& strPath);

    void ReadFrom(QSettings& settings);
    void WriteTo(QSettings& settings) const;

    // The menu text of entry nIndex (0-based): its number as mnemonic and the path
    // shortened to at most kMaxDisplayLength characters, its file name to kMaxNameLength.
    QString MenuText(int nIndex) const;

signals:
    void changed();

private:
    QStringList m_files;
};

// Shortens a path by leaving out folders after its root, "/.../folder/file.hex", until
// it fits; when even the file name alone is too long, the file name is kept whole.
QString AbbreviatePath(const QString& strPath, int nMaxLength);
