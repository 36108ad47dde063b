#include "app/FormatCommands.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <variant>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include "app/CUserDialogs.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "document/LayoutFile.h"
#include "firmware/ElfLayoutReader.h"
#include "firmware/FirmwareFormat.h"
#include "rows/ShownText.h"

namespace {

// The counterpart of LocalPath: both use Qt's file name encoding, so a name with umlauts survives
// the way from dialog to document and back.
QString FromLocal(const std::string& strPath) {
    return QFile::decodeName(QByteArray::fromStdString(strPath));
}

// The image's own format files that are there, in the order they are loaded.
QStringList ExistingCompanions(const CQuarnelstoneDoc& document) {
    QStringList existing;
    if (document.GetPathName().empty())
        return existing;
    // isFile also passes over a folder that happens to have the name. The order is kept because
    // callers take the first entry as the preferred one.
    for (const std::string& strPath : CompanionFormatPaths(document.GetPathName()))
        if (QFileInfo(FromLocal(strPath)).isFile())
            existing.append(FromLocal(strPath));
    return existing;
}

// Leaves strProposedName to the caller. For an untitled document the folder is empty and the
// dialog starts in the last folder; bMustExist stays false, so a missing file is reported by the
// load itself.
CUserDialogs::FileDialogOptions FormatFileOptions(const CQuarnelstoneDoc& document,
                                                  const QString& strCaption) {
    CUserDialogs::FileDialogOptions options;
    options.strCaption = strCaption;
    options.filters = FormatFileFilters();
    options.strFolder = DocumentFolder(document);
    options.strDefaultSuffix = QString::fromLatin1(kFormatFileExtension);
    return options;
}

// The name the image's format is saved by: the one it was loaded by, else "X.HexFormat"
// beside "X.hex", which the program loads with the image.
QString ProposedFormatName(const CQuarnelstoneDoc& document) {
    // An untitled document has no folder to offer, so this is a bare name. The extension constant
    // holds no dot, hence the one added here.
    if (document.GetPathName().empty())
        return FromLocal(document.GetTitle() + "." + kFormatFileExtension);
    const std::vector<std::string> companions = CompanionFormatPaths(document.GetPathName());
    // A format loaded from elsewhere is not among the companions and is not proposed, so accepting
    // the proposal does not overwrite a file that other images may share.
    if (std::find(companions.begin(), companions.end(), document.FormatPathName()) !=
        companions.end())
        return FromLocal(document.FormatPathName());
    const QStringList existing = ExistingCompanions(document);
    if (!existing.isEmpty())
        return existing.constFirst();
    // Relies on CompanionFormatPaths giving at least one path for a named image.
    return FromLocal(companions.back());
}

std::string LocalPath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

void ReportFailure(CUserDialogs& dialogs, const std::string& strMessage) {
    dialogs.ShowError(QString::fromStdString(strMessage));
}

// Saves the format with its layout; where a layout beside the format that the document
// could not take stops the save, asks whether to replace it and saves again as the user
// says. Nothing when the user cancels.
template <typename Save>
auto SaveAskingAboutUnreadLayout(CUserDialogs& dialogs, const Save& save)
    -> std::optional<decltype(save(CFormatPairSaveOptions{}))> {
    auto saved = save(CFormatPairSaveOptions{});
    if (!saved.bLayoutRefused || saved.bFormatWritten)
        return saved;
    // A layout the document could not take is the user's work all the same.
    const CUserDialogs::ReplaceUnreadAnswer answer = dialogs.AskReplaceUnreadLayout(
        FromLocal(saved.companion.strPath), QString::fromStdString(saved.companion.strReason));
    if (answer == CUserDialogs::ReplaceUnreadAnswer::kCancel)
        return std::nullopt;
    const CompanionAnswer given = answer == CUserDialogs::ReplaceUnreadAnswer::kReplace
                                      ? CompanionAnswer::Replace
                                      : CompanionAnswer::Keep;
    return save(CFormatPairSaveOptions{given, given});
}

} // namespace

// On a thread of its own, so that a large or hostile file never freezes the window; the
// reader, bounded in time and memory, ends on its own after a Cancel and its result is
// dropped.
std::optional<CFirmwareReadResult> ReadLayoutShowingProgress(const std::string& strPath,
                                                             const QString& strTitle) {
    struct CShared {
        std::optional<CFirmwareReadResult> result;
        std::atomic<bool> bDone = false;
    };
    const auto pShared = std::make_shared<CShared>();
    std::thread worker([strPath, pShared] {
        pShared->result = ReadFirmwareLayout(strPath, kDefaultFirmwareSection);
        pShared->bDone = true;
    });

    QProgressDialog progress(
        QCoreApplication::translate("FormatCommands", "Die Firmware wird gelesen …"),
        QCoreApplication::translate("FormatCommands", "Abbrechen"), 0, 0,
        QApplication::activeWindow());
    progress.setWindowTitle(strTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    progress.setValue(0);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (pShared->bDone)
            loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    poll.start();
    if (!pShared->bDone)
        loop.exec();
    if (!pShared->bDone) {
        worker.detach();
        return std::nullopt;
    }
    worker.join();
    return std::move(pShared->result);
}

QString DocumentFolder(const CQuarnelstoneDoc& document) {
    if (document.GetPathName().empty())
        return {};
    return QFileInfo(FromLocal(document.GetPathName())).absolutePath();
}

QStringList FormatFileFilters() {
    return {QCoreApplication::translate("FormatCommands", "Formatdateien (*.%1)")
                .arg(QString::fromLatin1(kFormatFileExtension)),
            QCoreApplication::translate("FormatCommands", "Alle Dateien (*)")};
}

QString FormatFileLabel(const CQuarnelstoneDoc& document) {
    if (!document.FormatFirmwarePath().empty())
        return QCoreApplication::translate("FormatCommands", "aus %1")
            .arg(QFileInfo(FromLocal(document.FormatFirmwarePath())).fileName());
    if (document.FormatPathName().empty())
        return QCoreApplication::translate("FormatCommands", "kein Format geladen");
    return QFileInfo(FromLocal(document.FormatPathName())).fileName();
}

// True means the caller may replace the format: it was unchanged, has been saved, or the user gave
// the changes up. Choosing to save and then cancelling the file dialog gives false, as does a
// failed write.
bool SaveModifiedFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    if (!document.IsFormatModified())
        return true;
    switch (dialogs.AskSaveFormatChanges(FromLocal(document.GetTitle()))) {
    case CUserDialogs::SaveChangesAnswer::kSave:
        return SaveFormatAs(document, dialogs);
    case CUserDialogs::SaveChangesAnswer::kDiscard:
        return true;
    case CUserDialogs::SaveChangesAnswer::kCancel:
        break;
    }
    return false;
}

void LoadFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    if (!SaveModifiedFormat(document, dialogs))
        return;
    CUserDialogs::FileDialogOptions options =
        FormatFileOptions(document, QCoreApplication::translate("FormatCommands", "Format öffnen"));
    const QStringList existing = ExistingCompanions(document);
    if (!existing.isEmpty())
        options.strProposedName = existing.constFirst();
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return;
    const std::string strPath = LocalPath(*path);
    const FileResult result = document.LoadFormat(strPath);
    if (!result.bOk) {
        ReportFailure(dialogs, FormatLoadFailedMessage(strPath, result.strReason));
        return;
    }
    // The format is loaded; a damaged layout beside it was left out whole, and the user
    // learns why the rows show the format's own types.
    const CQuarnelstoneDoc::LayoutLoad& layout = document.LayoutLoadResult();
    if (!layout.bOk)
        ReportFailure(dialogs, LayoutLoadFailedMessage(layout.strPath, layout.strReason));
}

bool SaveFormatAs(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    CUserDialogs::FileDialogOptions options = FormatFileOptions(
        document, QCoreApplication::translate("FormatCommands", "Format speichern"));
    options.strProposedName = ProposedFormatName(document);
    // The layout beside the format is written with it, or emptied: the question names
    // every file that is there already. A layout there that was not read, or belongs to
    // another format, has a question of its own, which says why.
    options.bConfirmReplace = false;
    std::optional<QString> path;
    for (;;) {
        path = dialogs.GetSaveFileName(options);
        if (!path)
            return false;
        QStringList replaced;
        if (QFileInfo::exists(*path))
            replaced.append(*path);
        // Judged against the format file there, as the save judges it.
        CFormatTable there;
        const bool bFormatRead = ReadFormatFile(LocalPath(*path), there).bOk;
        const CLayoutCompanion companion =
            ReadLayoutCompanion(LocalPath(*path), bFormatRead ? &there : nullptr);
        if (companion.state == CompanionLayoutState::Read)
            replaced.append(FromLocal(companion.strPath));
        if (replaced.isEmpty() || dialogs.AskReplaceFiles(replaced))
            break;
        options.strProposedName = *path;
    }
    const std::string strPath = LocalPath(*path);
    const std::optional<CFormatPairSave> saved =
        SaveAskingAboutUnreadLayout(dialogs, [&](const CFormatPairSaveOptions& given) {
            return document.SaveFormat(strPath, given);
        });
    if (!saved)
        return false;
    if (!saved->bOk) {
        ReportFailure(dialogs, FormatSaveFailedMessage(strPath, saved->strReason));
        return false;
    }
    if (const std::string strNote = FormatPairSaveNote(strPath, *saved); !strNote.empty())
        dialogs.ShowInformation(QString::fromStdString(strNote));
    return true;
}

void SaveFormatAsDefault(const CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    const QString strAsked = FromLocal(DefaultFormatSavePath());
    if (!dialogs.AskReplaceDefaultFormat(strAsked))
        return;
    const std::optional<CDefaultFormatPairSave> saved =
        SaveAskingAboutUnreadLayout(dialogs, [&](const CFormatPairSaveOptions& given) {
            return document.SaveFormatAsDefault(given);
        });
    if (!saved)
        return;
    if (!saved->bOk) {
        ReportFailure(dialogs, FormatSaveFailedMessage(saved->strPath, saved->strReason));
        return;
    }
    if (const std::string strNote = FormatPairSaveNote(saved->strPath, *saved); !strNote.empty())
        dialogs.ShowInformation(QString::fromStdString(strNote));
    // The file beside the program refused the save after all: the user's own default
    // took it, and the user learns which file new documents now start from.
    if (FromLocal(saved->strPath) != strAsked)
        dialogs.ShowInformation(
            QCoreApplication::translate(
                "FormatCommands",
                "„%1“ ließ sich nicht schreiben. Das Default-Format steht jetzt in "
                "„%2“.")
                .arg(strAsked, FromLocal(saved->strPath)));
}

void LoadDefaultFormat(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    if (SaveModifiedFormat(document, dialogs))
        document.LoadDefaultFormat();
}

void LoadFormatFromElf(CQuarnelstoneDoc& document, CUserDialogs& dialogs) {
    if (!SaveModifiedFormat(document, dialogs))
        return;
    CUserDialogs::FileDialogOptions options;
    options.strCaption = QCoreApplication::translate("FormatCommands", "Format aus ELF laden");
    options.strFolder = DocumentFolder(document);
    options.filters = {QCoreApplication::translate("FormatCommands", "ELF-Dateien (*.elf)"),
                       QCoreApplication::translate("FormatCommands", "Alle Dateien (*)")};
    options.bMustExist = true;
    const std::optional<QString> path = dialogs.GetOpenFileName(options);
    if (!path)
        return;

    const std::optional<CFirmwareReadResult> progress = ReadLayoutShowingProgress(
        QFile::encodeName(*path).toStdString(), QCoreApplication::translate("FormatCommands", "Format aus ELF laden"));
    if (!progress)
        return;
    const CFirmwareReadResult& read = *progress;
    if (const auto* pError = std::get_if<CFirmwareError>(&read)) {
        dialogs.ShowError(QString::fromStdString(pError->strMessage));
        return;
    }
    const CFirmwareLayout& layout = std::get<CFirmwareLayout>(read);
    const CFirmwareFormat format = MakeFirmwareFormat(layout, document.FormatTable());
    ApplyFirmwareFormat(document, format, QFile::encodeName(*path).toStdString());
    dialogs.ShowReport(QCoreApplication::translate("FormatCommands", "Format aus ELF: %1")
                           .arg(VisibleText(path->section(QLatin1Char('/'), -1))),
                       QString::fromStdString(FirmwareReportText(layout, format)));
}
