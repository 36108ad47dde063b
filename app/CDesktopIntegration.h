#pragma once

#include <functional>
#include <optional>

#include <QString>

// The program's place on the user's desktop, written at every start: a desktop entry,
// the icons, a MIME type for "*.hex" Intel HEX files and, when nobody else has it, the
// default-program entry for that type. A "*.hex" type of another program stays its
// own: then the desktop entry only offers the program for it. All per user, under the
// XDG data and config folders.
class CDesktopIntegration {
public:
    static constexpr char kDesktopId[] = "quarnelstone.desktop";
    static constexpr char kMimeType[] = "text/x-quarnelstone-hex";
    static constexpr char kAppIconName[] = "quarnelstone";
    static constexpr char kDocumentIconName[] = "quarnelstone-document";

    // Finds the type another program gave "*.hex", empty when none; tests replace it.
    using TypeLookup = std::function<QString()>;

    explicit CDesktopIntegration(QString strExecutablePath, TypeLookup otherHexType = {});

    // The MIME type that "*.hex" files have on this desktop, ours when no other.
    QString HexMimeType() const;

    // Writes what is missing or changed; false when a file could not be written.
    // Does nothing where a system-wide install already integrates this executable:
    // per-user copies would outlive the package and point at a removed program.
    bool Register();

    // Whether a desktop entry of ours outside the user's folder starts this executable.
    bool IsIntegratedSystemWide() const;
    // Takes everything of ours away again, and only ours.
    bool Unregister();

    QString DesktopEntryPath() const;
    QString MimePackagePath() const;
    QString UserMimeAppsPath() const;
    QString IconPath(int nSize, bool bDocument) const;

    // The Exec line of the desktop entry for this executable; nothing when its path
    // holds a control character a desktop entry cannot carry, or both '%' and '='.
    std::optional<QString> ExecLine() const;

private:
    QString DataHome() const;
    QString OtherHexMimeType() const;
    bool WriteIfChanged(const QString& strPath, const QByteArray& content, bool& bChanged) const;
    void RefreshMimeDatabase() const;

    QString m_strExecutablePath;
    TypeLookup m_otherHexType;
};

// A value as a desktop entry's line holds it: backslash, line end, tab and carriage
// return escaped; nothing when it holds another control character, which has no escape.
std::optional<QString> DesktopEntryString(const QString& strValue);

// Quotes an argument for the Exec key of a desktop entry where it needs it, escaped as
// the key's value is written; nothing when it cannot be written.
std::optional<QString> QuoteExecArgument(const QString& strArgument);
