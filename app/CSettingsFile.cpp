#include "app/CSettingsFile.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Far more than the recent-file list and the window's place ever take.
constexpr std::uint64_t kMaxSettingsBytes = 1024 * 1024;

std::string Local(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

bool WriteCopy(const QString& strPath, const std::string& bytes) {
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

std::string ReadCopy(const QString& strPath) {
    const FileReadResult read = ReadRegularFile(Local(strPath), kMaxSettingsBytes);
    return read.bOk ? read.data : std::string();
}

bool IsAbsent(const std::string& strPath) {
    struct stat status {};
    return ::stat(strPath.c_str(), &status) != 0 && errno == ENOENT;
}

} // namespace

QString DefaultSettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

CSettingsCopy::CSettingsCopy(const QString& strPath)
    : m_strPath(strPath), m_strCopyPath(m_folder.filePath(QStringLiteral("settings.conf"))) {
    const std::string strLocal = Local(m_strPath);
    const FileReadResult read = ReadRegularFile(strLocal, kMaxSettingsBytes);
    if (read.bOk) {
        m_committed = read.data;
        m_read = read.stamp;
    } else if (!IsAbsent(strLocal)) {
        m_strRefusal = QString::fromStdString(read.strReason);
    }
    if (m_folder.isValid())
        WriteCopy(m_strCopyPath, m_committed);
}

CSettingsFile::CSettingsFile(const QString& strPath)
    : CSettingsCopy(strPath), QSettings(m_strCopyPath, QSettings::IniFormat) {}

CSettingsFile::~CSettingsFile() {
    Commit();
}

bool CSettingsFile::Commit() {
    sync();
    const std::string mine = ReadCopy(m_strCopyPath);
    if (status() != QSettings::NoError || !m_folder.isValid()) {
        m_strWriteFailure = QCoreApplication::translate(
            "CSettingsFile", "Die Einstellungen ließen sich nicht zusammenstellen");
        return false;
    }
    if (mine == m_committed)
        return true;
    if (!m_strRefusal.isEmpty())
        return false; // a file that could not be read is never overwritten
    const std::string strLocal = Local(m_strPath);
    std::string text = mine;
    SaveOptions options;
    const FileReadResult now = ReadRegularFile(strLocal, kMaxSettingsBytes);
    if (now.bOk) {
        if (!m_read || now.stamp != *m_read)
            text = MergedInto(now.data);
        options.expected = now.stamp;
    } else if (!IsAbsent(strLocal)) {
        m_strWriteFailure = QString::fromStdString(now.strReason);
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(strLocal).parent_path(), ignored);
    const FileWriteResult written = WriteFileAtomically(strLocal, text, options);
    if (!written.bOk) {
        m_strWriteFailure = QString::fromStdString(written.strReason);
        return false;
    }
    m_committed = mine;
    m_read = written.stamp;
    return true;
}

// Another start wrote the file since it was read: what this one changed goes over what
// is there now, everything else stays as the other start left it.
std::string CSettingsFile::MergedInto(const std::string& strOnDisk) {
    const QString strBase = m_folder.filePath(QStringLiteral("base-%1.conf").arg(m_nMerges));
    const QString strFresh = m_folder.filePath(QStringLiteral("fresh-%1.conf").arg(m_nMerges));
    ++m_nMerges;
    if (!WriteCopy(strBase, m_committed) || !WriteCopy(strFresh, strOnDisk))
        return ReadCopy(m_strCopyPath);
    {
        const QSettings base(strBase, QSettings::IniFormat);
        QSettings fresh(strFresh, QSettings::IniFormat);
        std::set<QString> keys;
        for (const QString& strKey : base.allKeys())
            keys.insert(strKey);
        for (const QString& strKey : allKeys())
            keys.insert(strKey);
        for (const QString& strKey : keys) {
            if (base.value(strKey) == value(strKey) && base.contains(strKey) == contains(strKey))
                continue;
            if (contains(strKey))
                fresh.setValue(strKey, value(strKey));
            else
                fresh.remove(strKey);
        }
    }
    return ReadCopy(strFresh);
}
