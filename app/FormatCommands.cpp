#include "app/FormatCommands.h"

#include <variant>

#include <QFile>
#include <QString>

#include "app/CUserDialogs.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"

namespace {

// Format files have no filter in their dialogs; any name goes, ".HexFormat" is added
// to one typed without extension.
CUserDialogs::FileDialogOptions FormatFileOptions(const CQuarnelstoneDoc& document,
                                                  const QString& strCaption) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = strCaption;
    options.strProposedName = QFile::decodeName(
        QByteArray::fromStdString(document.GetTitle() + "." + kFormatFileExtension));
    options.strDefaultSuffix = QString::fromLatin1(kFormatFileExtension);
    return options;
}

std::string LocalPath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

void ReportFailure(CUserDialogs& dialogs, const std::string& strMessage) {
    dialogs.ShowError(QString::fromStdString(strMessage));
}

} // namespace

void LoadFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    const std::optional<QString> path =
        dialogs.GetOpenFileName(FormatFileOptions(document, QStringLiteral("Format öffnen")));
    if (!path)
        return;
    const std::string strPath = LocalPath(*path);
    const FileResult result = document.LoadFormat(strPath);
    if (!result.bOk)
        ReportFailure(dialogs, FormatLoadFailedMessage(strPath, result.strReason));
}

void SaveFormatAs(const CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    const std::optional<QString> path =
        dialogs.GetSaveFileName(FormatFileOptions(document, QStringLiteral("Format speichern")));
    if (!path)
        return;
    const std::string strPath = LocalPath(*path);
    const FileResult result = document.SaveFormat(strPath);
    if (!result.bOk)
        ReportFailure(dialogs, FormatSaveFailedMessage(strPath, result.strReason));
}

void SaveFormatAsDefault(const CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    const DefaultFormatSaveResult result = document.SaveFormatAsDefault();
    if (!result.bOk)
        ReportFailure(dialogs, FormatSaveFailedMessage(result.strPath, result.strReason));
}

void LoadDefaultFormat(CQuarnelstoneDoc& document) {
    document.LoadDefaultFormat();
}

void LoadFormatFromElf(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = QStringLiteral("Format aus ELF laden");
    options.filters = {QStringLiteral("ELF-Dateien (*.elf)"), QStringLiteral("Alle Dateien (*)")};
    options.bMustExist = true;
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return;

    const CFirmwareReadResult read =
        ReadFirmwareLayout(QFile::encodeName(*path).toStdString(), kDefaultFirmwareSection);
    if (const auto* pError = std::get_if<CFirmwareError>(&read)) {
        dialogs.ShowError(QString::fromStdString(pError->strMessage));
        return;
    }
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    const CFirmwareFormat format = MakeFirmwareFormat(layout, document.FormatTable());
    ApplyFirmwareFormat(document, format);
    dialogs.ShowReport(
        QStringLiteral("Format aus ELF: %1").arg(path->section(QLatin1Char('/'), -1)),
        QString::fromStdString(FirmwareReportText(layout, format)));
}
