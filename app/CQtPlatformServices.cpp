#include "app/CQtPlatformServices.h"

#include <QApplication>
#include <QFile>

#include "app/CUserDialogs.h"
#include "document/FormatFile.h"

namespace {

// Format files have no filter in their dialogs; any name goes, ".HexFormat" is added
// to one typed without extension.
CUserDialogs::FileDialogOptions FormatFileOptions(const std::string& strProposedName,
                                                  const QString& strCaption) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = strCaption;
    options.strProposedName = QFile::decodeName(strProposedName.c_str());
    options.strDefaultSuffix = QString::fromLatin1(kFormatFileExtension);
    return options;
}

std::optional<std::string> ToLocalPath(const std::optional<QString>& path) {
    if (!path)
        return std::nullopt;
    return QFile::encodeName(*path).toStdString();
}

} // namespace

void CQtPlatformServices::Beep() {
    QApplication::beep();
}

std::string CQtPlatformServices::ExecutableFolder() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + '/';
}

std::optional<std::string>
CQtPlatformServices::PromptSaveFormatFile(const std::string& strProposedName) {
    return ToLocalPath(m_dialogs.GetSaveFileName(
        FormatFileOptions(strProposedName, QStringLiteral("Format speichern"))));
}

std::optional<std::string>
CQtPlatformServices::PromptOpenFormatFile(const std::string& strProposedName) {
    return ToLocalPath(m_dialogs.GetOpenFileName(
        FormatFileOptions(strProposedName, QStringLiteral("Format öffnen"))));
}

void CQtPlatformServices::ReportFailure(const std::string& strMessage) {
    m_dialogs.ShowError(QString::fromStdString(strMessage));
}
