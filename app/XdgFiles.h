#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Small readers and writers for the desktop's own files: desktop entries and the
// mimeapps.list files that say which program opens a file type. Line based, so the
// rest of a user's file stays exactly as it was.

// The bytes of a desktop file of at most 1 MiB: empty when there is none, nothing when
// one is there but cannot be read, or is a FIFO, a device or larger. Such a file is
// neither waited for nor, since it was not read, replaced.
std::optional<QByteArray> ReadDesktopFile(const QString& strPath);

// The key/value lines of one [group] of an INI-like desktop file.
QList<QPair<QString, QString>> ReadDesktopFileGroup(const QString& strPath,
                                                    const QString& strGroup);

// The desktop entry (file name such as "org.example.Browser.desktop") that opens
// strMimeType by default, from the user's and the system's mimeapps.list files; empty
// when none is named.
QString DefaultApplicationFor(const QString& strMimeType);

// The Exec line of an installed desktop entry; empty when not found.
QString DesktopEntryExec(const QString& strDesktopId);

// Text of a mimeapps.list with strMimeType's default set to strDesktopId, or removed when
// strDesktopId is empty. Other lines stay as they are.
QString WithDefaultApplication(const QString& strListText, const QString& strMimeType,
                               const QString& strDesktopId);
