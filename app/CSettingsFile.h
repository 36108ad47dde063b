#pragma once

#include <optional>
#include <string>

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "platform/FileIo.h"

// Where Qt keeps the program's settings for the user: the organisation's folder in the
// user's configuration folder, the program's name with ".conf".
QString DefaultSettingsFilePath();

// The user's settings file as a private copy in a folder of the program's own, so that
// Qt's INI code reads and writes the same format and keys, while the user's file itself
// goes only through the program's file access: read only when it is a regular file (a
// FIFO there would hold up the start for good), written through WriteFileAtomically, so
// that a link to a regular file is written through and a link to a FIFO or a device is
// refused, never replaced.
class CSettingsCopy {
protected:
    explicit CSettingsCopy(const QString& strPath);

    QString m_strPath;
    QTemporaryDir m_folder;
    QString m_strCopyPath;
    std::string m_committed;         // the bytes as read or last written
    std::optional<FileStamp> m_read; // the file as read or written; none while it is absent
    QString m_strRefusal;            // why the file was not read
    int m_nMerges = 0;
};

// The settings of one start, or of one test. Changes reach the user's file on Commit,
// and when the object goes.
class CSettingsFile : private CSettingsCopy, public QSettings {
public:
    explicit CSettingsFile(const QString& strPath = DefaultSettingsFilePath());
    ~CSettingsFile() override;

    // Writes the settings to the user's file when they changed; keys that another start
    // wrote there meanwhile stay, unless this one changed them too. Never writes a file
    // that could not be read. False, with Refusal() or the reason set, when nothing was
    // written although something changed.
    bool Commit();

    const QString& Path() const { return m_strPath; }
    // Why the user's file was not read (German); empty when it was read or is not there.
    const QString& Refusal() const { return m_strRefusal; }
    const QString& WriteFailure() const { return m_strWriteFailure; }

private:
    std::string MergedInto(const std::string& strOnDisk);

    QString m_strWriteFailure;
};
