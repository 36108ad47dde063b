/*
 * Runs one user command from file dialog to report. The document is changed only after the file
 * has been read as a layout, so a cancelled dialog or a read error returns before that.
 */
#include "app/CFirmwareFormatCommand.h"

#include <variant>

#include <QFile>
#include <QString>

#include "app/CUserDialogs.h"
#include "document/CQuarnelstoneDoc.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"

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
    // The result holds either an error or a layout; once the error is ruled out, the std::get
    // below cannot throw.
    if (const auto* pError = std::get_if<CFirmwareError>(&read)) {
        dialogs.ShowError(QString::fromStdString(pError->strMessage));
        return;
    }
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    const CFirmwareFormat format = MakeFirmwareFormat(layout, document.m_formatTable);
    ApplyFirmwareFormat(document, format);
    // Section -1 is the part after the last slash: "/tmp/a.elf" is shown as "a.elf".
    dialogs.ShowReport(
        QStringLiteral("Format aus ELF: %1").arg(path->section(QLatin1Char('/'), -1)),
        QString::fromStdString(FirmwareReportText(layout, format)));
}
