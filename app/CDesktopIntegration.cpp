/*
 * Writes and removes the per-user files through which a Linux desktop knows the program: icons, a
 * MIME package, a desktop entry and an entry in the list of default programs. Register stops at
 * once if a system-wide entry already starts this executable; otherwise it goes through the files
 * in that order, since the entry names the icon and the type. Its writes go through
 * WriteIfChanged, so a start that finds everything in place writes nothing. Unregister builds its
 * paths with the same methods, so both work on the same files. Most failures are only noted in a
 * flag while the remaining steps still run.
 */
#include "app/CDesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "app/Resources.h"
#include "app/XdgFiles.h"
#include "platform/FileIo.h"

namespace {

// Every size needs a picture of that size among the resources, or Register returns false.
// Unregister walks the same list, so a size taken out here leaves its installed file behind.
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 96};
constexpr int kDocumentIconSizes[] = {16, 32, 64};

QString Latin1(const char* psz) {
    return QString::fromLatin1(psz);
}

// The type itself is declared in either case, since the desktop entry names it; only the claim on
// "*.hex" depends on the argument. The result is compared with the file on disk, so equal
// arguments must give equal bytes.
QByteArray MimePackage(bool bWithGlob) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                     "  <mime-type type=\"text/x-quarnelstone-hex\">\n"
                     "    <comment>Intel HEX file</comment>\n"
                     "    <comment xml:lang=\"de\">Intel-HEX-Datei</comment>\n"
                     "    <sub-class-of type=\"text/plain\"/>\n"
                     "    <icon name=\"quarnelstone-document\"/>\n";
    // Below the default weight, so a type for "*.hex" that a package brings later wins
    // until the next start takes the pattern back.
    if (bWithGlob)
        xml += "    <glob pattern=\"*.hex\" weight=\"40\"/>\n";
    xml += "  </mime-type>\n</mime-info>\n";
    return xml;
}

} // namespace

// Goes character by character and gives up on the whole value at the first one that cannot be
// written, such as 0x07. Semicolons pass unchanged, which Register needs for its list of types.
std::optional<QString> DesktopEntryString(const QString& strValue) {
    QString strEscaped;
    strEscaped.reserve(strValue.size());
    for (QChar c : strValue) {
        switch (c.unicode()) {
        case u'\\':
            strEscaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            strEscaped += QStringLiteral("\\n");
            break;
        case u'\t':
            strEscaped += QStringLiteral("\\t");
            break;
        case u'\r':
            strEscaped += QStringLiteral("\\r");
            break;
        default:
            // Other control characters have no escape in a desktop entry.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return std::nullopt;
            strEscaped += c;
        }
    }
    return strEscaped;
}

// Three layers in a fixed order: percent signs are doubled, the argument is quoted, and the result
// is escaped as a value. The path /opt/my $app becomes "/opt/my \$app" with its quotes, and then
// "/opt/my \\$app" in the file. Escaping earlier would leave the backslashes added by the quoting
// single.
std::optional<QString> QuoteExecArgument(const QString& strArgument) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
    // An empty argument needs the quotes to remain an argument at all.
    bool bNeedsQuotes = strArgument.isEmpty();
    for (QChar c : strArgument)
        bNeedsQuotes = bNeedsQuotes || kReserved.contains(c) || c.unicode() < 0x20;
    QString strQuoted = strArgument;
    // A single '%' begins a field code such as %F, so one that belongs to the argument is doubled,
    // inside quotes too.
    strQuoted.replace(u'%', QStringLiteral("%%"));
    if (bNeedsQuotes) {
        QString strInner;
        for (QChar c : strQuoted) {
            // Within the quotes these four characters still have a meaning of their own and need a
            // backslash; the other reserved ones are covered by the quotes.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                strInner += u'\\';
            strInner += c;
        }
        strQuoted = u'"' + strInner + u'"';
    }
    // The key's value is itself a string with escapes, read before the quoting: a line
    // end in a folder's name must not end the line and start a key of its own.
    return DesktopEntryString(strQuoted);
}

// With an empty lookup, OtherHexMimeType asks the system's MIME database instead.
CDesktopIntegration::CDesktopIntegration(QString strExecutablePath, TypeLookup otherHexType)
    : m_strExecutablePath(std::move(strExecutablePath)), m_otherHexType(std::move(otherHexType)) {}

QString CDesktopIntegration::DataHome() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString CDesktopIntegration::DesktopEntryPath() const {
    return DataHome() + QStringLiteral("/applications/") + Latin1(kDesktopId);
}

QString CDesktopIntegration::MimePackagePath() const {
    return DataHome() + QStringLiteral("/mime/packages/quarnelstone.xml");
}

QString CDesktopIntegration::UserMimeAppsPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mimeapps.list");
}

// Size 48 for the program gives icons/hicolor/48x48/apps/quarnelstone.png below the data folder.
// The marker %2 stands there twice and both are filled by one arg.
QString CDesktopIntegration::IconPath(int nSize, bool bDocument) const {
    return QStringLiteral("%1/icons/hicolor/%2x%2/%3/%4.png")
        .arg(DataHome())
        .arg(nSize)
        .arg(bDocument ? QStringLiteral("mimetypes") : QStringLiteral("apps"),
             Latin1(bDocument ? kDocumentIconName : kAppIconName));
}

// A plain path gives the quoted program and " %F". The path /opt/a%b/app takes the way through env
// and gives env "/opt/a%%b/app" %F.
std::optional<QString> CDesktopIntegration::ExecLine() const {
    const std::optional<QString> strProgram = QuoteExecArgument(m_strExecutablePath);
    if (!strProgram)
        return std::nullopt;
    if (!m_strExecutablePath.contains(u'%'))
        return *strProgram + QStringLiteral(" %F");
    // GIO looks the program up before it turns "%%" back into "%", so it finds no
    // program whose path holds a '%' and drops the whole entry. Started through env, the
    // path reaches the program as it is. env takes a word with '=' for a variable,
    // so a path with both cannot be written.
    if (m_strExecutablePath.contains(u'='))
        return std::nullopt;
    return QStringLiteral("env ") + *strProgram + QStringLiteral(" %F");
}

// Our own type is passed over: once the package is installed, the database names it too, and the
// next start would take it for another program's and drop the pattern. The file name is only an
// example for the lookup; no such file is needed.
QString CDesktopIntegration::OtherHexMimeType() const {
    if (m_otherHexType)
        return m_otherHexType();
    const QMimeDatabase database;
    for (const QMimeType& type : database.mimeTypesForFileName(QStringLiteral("image.hex")))
        if (type.name() != Latin1(kMimeType))
            return type.name();
    return {};
}

QString CDesktopIntegration::HexMimeType() const {
    const QString strOther = OtherHexMimeType();
    return strOther.isEmpty() ? Latin1(kMimeType) : strOther;
}

// bChanged is only ever set to true, never cleared, so the caller must start it at false. It stays
// untouched when the content is equal or the write fails.
bool CDesktopIntegration::WriteIfChanged(const QString& strPath, const QByteArray& content,
                                         bool& bChanged) const {
    // A read that yields no value equals no content, so the method then goes on and tries to
    // write.
    if (ReadDesktopFile(strPath) == content)
        return true;
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()))
        return false;
    if (!WriteFileAtomically(
             QFile::encodeName(strPath).toStdString(),
             std::string_view(content.constData(), static_cast<std::size_t>(content.size())))
             .bOk)
        return false;
    bChanged = true;
    return true;
}

// Having no such tool is not treated as a failure. The caller waits for up to ten seconds, and the
// tool's exit code is not looked at.
void CDesktopIntegration::RefreshMimeDatabase() const {
    const QString strTool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (strTool.isEmpty())
        return;
    QProcess process;
    process.start(strTool, {DataHome() + QStringLiteral("/mime")});
    process.waitForFinished(10000);
}

bool CDesktopIntegration::IsIntegratedSystemWide() const {
    // Canonical paths are compared, so an entry that starts the program through a symbolic link
    // counts as well.
    const QString strOwnExecutable = QFileInfo(m_strExecutablePath).canonicalFilePath();
    for (const QString& strDataDir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // The standard locations include the user's own folder. The entry Register wrote there
        // would otherwise pass for a system-wide one, and later starts would no longer update
        // anything.
        if (strDataDir == DataHome())
            continue;
        const QString strEntry = strDataDir + QStringLiteral("/applications/") + Latin1(kDesktopId);
        for (const auto& [strKey, strValue] :
             ReadDesktopFileGroup(strEntry, QStringLiteral("Desktop Entry"))) {
            if (strKey != QStringLiteral("Exec"))
                continue;
            // Only the part before the first space is the program: "quarnelstone %F" gives
            // "quarnelstone", which does not begin with a slash and is therefore looked up in the
            // PATH.
            const QString strProgram = strValue.section(u' ', 0, 0);
            const QString strFound = strProgram.startsWith(u'/')
                                         ? strProgram
                                         : QStandardPaths::findExecutable(strProgram);
            if (!strFound.isEmpty() && QFileInfo(strFound).canonicalFilePath() == strOwnExecutable)
                return true;
        }
    }
    return false;
}

bool CDesktopIntegration::Register() {
    if (IsIntegratedSystemWide())
        return true;
    // Comes before the loops below, which read the pictures from the ":/icons" resources.
    LoadResources();
    bool bOk = true;
    bool bIgnored = false;
    for (int nSize : kAppIconSizes) {
        QFile icon(QStringLiteral(":/icons/quarnelstone-%1.png").arg(nSize));
        // bOk stands last so that one failed icon does not keep the others from being written. The
        // icon must be open before readAll, which the order of the && ensures.
        bOk = icon.open(QIODevice::ReadOnly) &&
              WriteIfChanged(IconPath(nSize, false), icon.readAll(), bIgnored) && bOk;
    }
    for (int nSize : kDocumentIconSizes) {
        QFile icon(QStringLiteral(":/icons/document-%1.png").arg(nSize));
        bOk = icon.open(QIODevice::ReadOnly) &&
              WriteIfChanged(IconPath(nSize, true), icon.readAll(), bIgnored) && bOk;
    }

    // "*.hex" is ours only while no other type claims it.
    const QString strOther = OtherHexMimeType();
    // Kept apart from bIgnored: only a changed package makes the database rebuild necessary, and
    // that can hold up the start.
    bool bMimeChanged = false;
    bOk = WriteIfChanged(MimePackagePath(), MimePackage(strOther.isEmpty()), bMimeChanged) && bOk;
    if (bMimeChanged)
        RefreshMimeDatabase();

    // Each type ends with a semicolon, the last one too. Another program's type is added so that
    // the program is offered for files of that type as well.
    QString strMimeTypes = Latin1(kMimeType) + u';';
    if (!strOther.isEmpty())
        strMimeTypes += strOther + u';';
    // The type's name comes from the desktop's database, the program's path from
    // wherever it was unpacked: neither may add lines to the entry.
    const std::optional<QString> strExec = ExecLine();
    const std::optional<QString> strMimeValue = DesktopEntryString(strMimeTypes);
    // Without a usable value no entry is written and no default is set; the icons and the MIME
    // package written above stay.
    if (!strExec || !strMimeValue)
        return false;
    // The three values go in by one arg call, so percent signs within the Exec line are not taken
    // for markers. Chained calls could fill in the "%2" that a path like /opt/a%2b still contains
    // after doubling.
    const QString strEntry =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Quarnelstone\n"
            "GenericName=EEPROM-Editor\n"
            "GenericName[en]=EEPROM editor\n"
            "Comment=EEPROM-Abbilder im Intel-HEX-Format bearbeiten\n" // untranslated: [en] below
            "Comment[en]=Edit EEPROM images in Intel HEX format\n"
            "Exec=%1\n"
            "Icon=%2\n"
            "MimeType=%3\n"
            "Categories=Development;Electronics;\n"
            "Terminal=false\n"
            "StartupNotify=true\n")
            .arg(*strExec, Latin1(kAppIconName), *strMimeValue);
    bOk = WriteIfChanged(DesktopEntryPath(), strEntry.toUtf8(), bIgnored) && bOk;

    // The default program for our own type, unless the user chose another.
    const QString strDefault = DefaultApplicationFor(Latin1(kMimeType));
    // Both conditions are needed: a default already chosen is kept, and where another type has
    // "*.hex" no default is set at all.
    if (strOther.isEmpty() && strDefault.isEmpty()) {
        // A list that is there but cannot be read keeps the user's choices; it is not
        // replaced by one that holds only ours.
        const std::optional<QByteArray> old = ReadDesktopFile(UserMimeAppsPath());
        if (old) {
            const QString strNew = WithDefaultApplication(QString::fromUtf8(*old),
                                                          Latin1(kMimeType), Latin1(kDesktopId));
            bOk = WriteIfChanged(UserMimeAppsPath(), strNew.toUtf8(), bIgnored) && bOk;
        } else {
            bOk = false;
        }
    }
    return bOk;
}

// A file that is not there counts as removed, so a second call succeeds too. As in Register, bOk
// comes last in each step, so a failure does not stop the rest.
bool CDesktopIntegration::Unregister() {
    bool bOk = true;
    for (int nSize : kAppIconSizes)
        bOk = (!QFile::exists(IconPath(nSize, false)) || QFile::remove(IconPath(nSize, false))) &&
              bOk;
    for (int nSize : kDocumentIconSizes)
        bOk =
            (!QFile::exists(IconPath(nSize, true)) || QFile::remove(IconPath(nSize, true))) && bOk;
    bOk = (!QFile::exists(DesktopEntryPath()) || QFile::remove(DesktopEntryPath())) && bOk;
    if (QFile::exists(MimePackagePath())) {
        bOk = QFile::remove(MimePackagePath()) && bOk;
        // Must follow the removal, as the tool reads the packages that are still in the folder.
        RefreshMimeDatabase();
    }

    // A list that is missing, empty or unreadable is left alone and does not count as a failure.
    if (const std::optional<QByteArray> list = ReadDesktopFile(UserMimeAppsPath());
        list && !list->isEmpty()) {
        const QString strOld = QString::fromUtf8(*list);
        // Only an entry that names us goes.
        for (const auto& [strKey, strValue] :
             ReadDesktopFileGroup(UserMimeAppsPath(), QStringLiteral("Default Applications")))
            if (strKey == Latin1(kMimeType) && strValue.section(u';', 0, 0) == Latin1(kDesktopId)) {
                bool bIgnored = false;
                // The empty program name asks for the entry to be taken out; the new text is made
                // from the list as it was read above.
                bOk = WriteIfChanged(UserMimeAppsPath(),
                                     WithDefaultApplication(strOld, strKey, QString()).toUtf8(),
                                     bIgnored) &&
                      bOk;
            }
    }
    return bOk;
}
