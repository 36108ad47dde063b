#include "app/CUserDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CChecksumDeclareDlg.h"
#include "app/CEepromWindowDlg.h"
#include "app/CMigrationDlg.h"
#include "app/StringTable.h"
#include "rows/ShownText.h"

namespace {

// A box holds a few lines; a message that quotes a name of megabytes is cut where no
// screen would show it any more, before the box lays it out.
constexpr qsizetype kLongestMessage = 5'000;

// Messages quote paths and names from outside: shown as the characters they have, none
// of them markup nor acting on the text around it.
void ShowPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    box.setText(VisibleText(ShortenedText(box.text(), kLongestMessage), LineEnds::Kept));
}

// A modal dialog that is already open comes first, so a question raised from inside it appears
// above it and not behind it. Null when no window of the program is active; the dialog then has no
// parent.
QWidget* DialogParent() {
    QWidget* pParent = QApplication::activeModalWidget();
    return pParent ? pParent : QApplication::activeWindow();
}

} // namespace

std::optional<QString> CQtUserDialogs::RunFileDialog(const FileDialogOptions& options, bool bSave) {
    QFileDialog dialog(DialogParent(), options.strCaption);
    dialog.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!bSave && options.bMustExist ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    if (!options.filters.isEmpty())
        dialog.setNameFilters(options.filters);
    dialog.setDefaultSuffix(options.strDefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.bConfirmReplace);

    const QFileInfo proposed(options.strProposedName);
    if (proposed.isAbsolute())
        dialog.setDirectory(proposed.absolutePath());
    else if (!options.strFolder.isEmpty())
        dialog.setDirectory(options.strFolder);
    else if (!LastFolder().isEmpty())
        dialog.setDirectory(LastFolder());
    dialog.selectFile(proposed.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString strChosen = dialog.selectedFiles().constFirst();
    SetLastFolder(QFileInfo(strChosen).absolutePath());
    return strChosen;
}

std::optional<QString> CQtUserDialogs::GetSaveFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, true);
}

std::optional<QString> CQtUserDialogs::GetOpenFileName(const FileDialogOptions& options) {
    return RunFileDialog(options, false);
}

CUserDialogs::SaveChangesAnswer CQtUserDialogs::AskSaveChanges(const QString& strDocumentTitle) {
    QMessageBox box(QMessageBox::Warning, LoadString(ResourceId::kAppName),
                    QCoreApplication::translate("CUserDialogs",
                                                "Sollen die Änderungen an „%1“ gespeichert werden?")
                        .arg(strDocumentTitle),
                    QMessageBox::NoButton, DialogParent());
    ShowPlainText(box);
    QPushButton* pSave = box.addButton(QCoreApplication::translate("CUserDialogs", "Speichern"),
                                       QMessageBox::AcceptRole);
    QPushButton* pDiscard =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Nicht speichern"),
                      QMessageBox::DestructiveRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    box.setDefaultButton(pSave);
    box.setEscapeButton(pCancel);
    box.exec();
    if (box.clickedButton() == pSave)
        return SaveChangesAnswer::kSave;
    if (box.clickedButton() == pDiscard)
        return SaveChangesAnswer::kDiscard;
    return SaveChangesAnswer::kCancel;
}

CUserDialogs::SaveChangesAnswer
CQtUserDialogs::AskSaveFormatChanges(const QString& strDocumentTitle) {
    QMessageBox box(
        QMessageBox::Warning, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs",
                                    "Die Namen und Typen der Variablen von „%1“ wurden geändert.\n"
                                    "Soll das Format zuerst gespeichert werden?")
            .arg(strDocumentTitle),
        QMessageBox::NoButton, DialogParent());
    ShowPlainText(box);
    QPushButton* pYes =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Ja"), QMessageBox::YesRole);
    QPushButton* pNo =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Nein"), QMessageBox::NoRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    box.setDefaultButton(pYes);
    box.setEscapeButton(pCancel);
    box.exec();
    if (box.clickedButton() == pYes)
        return SaveChangesAnswer::kSave;
    if (box.clickedButton() == pNo)
        return SaveChangesAnswer::kDiscard;
    return SaveChangesAnswer::kCancel;
}

bool CQtUserDialogs::AskReplaceDefaultFormat(const QString& strPath) {
    QMessageBox box(
        QMessageBox::Question, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs",
                                    "Das Format dieses Dokuments ersetzt das Default-Format „%1“.\n"
                                    "Jedes neue Dokument beginnt dann mit diesem Format.\n"
                                    "Soll das Default-Format ersetzt werden?")
            .arg(strPath),
        QMessageBox::NoButton, DialogParent());
    ShowPlainText(box);
    QPushButton* pReplace = box.addButton(QCoreApplication::translate("CUserDialogs", "Ersetzen"),
                                          QMessageBox::DestructiveRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    box.setDefaultButton(pCancel);
    box.setEscapeButton(pCancel);
    box.exec();
    return box.clickedButton() == pReplace;
}

std::optional<CLayoutEntry> CQtUserDialogs::AskChecksumDeclaration(const CLayoutEntry& proposal,
                                                                   int nImageBytes) {
    CChecksumDeclareDlg dialog(proposal, nImageBytes, DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Declared();
}

bool CQtUserDialogs::AskDeclareChecksum(const QString& strQuestion) {
    // The same Ja and Nein, Nein the default: nothing is declared by a stray Return.
    return AskLeaveLayout(strQuestion);
}

bool CQtUserDialogs::AskLeaveLayout(const QString& strQuestion) {
    QMessageBox box(QMessageBox::Question, LoadString(ResourceId::kAppName), strQuestion,
                    QMessageBox::NoButton, DialogParent());
    // The question quotes names from the firmware: plain text only.
    ShowPlainText(box);
    QPushButton* pYes =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Ja"), QMessageBox::YesRole);
    QPushButton* pNo =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Nein"), QMessageBox::NoRole);
    box.setDefaultButton(pNo);
    box.setEscapeButton(pNo);
    box.exec();
    return box.clickedButton() == pYes;
}

bool CQtUserDialogs::AskReplaceFile(const QString& strPath) {
    QMessageBox box(QMessageBox::Warning, LoadString(ResourceId::kAppName),
                    QCoreApplication::translate(
                        "CUserDialogs", "„%1“ existiert bereits.\nSoll die Datei ersetzt werden?")
                        .arg(strPath),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    ShowPlainText(box);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool CQtUserDialogs::AskReplaceFiles(const QStringList& paths) {
    if (paths.size() == 1)
        return AskReplaceFile(paths.constFirst());
    QStringList quoted;
    for (const QString& strPath : paths)
        quoted.append(QCoreApplication::translate("CUserDialogs", "„%1“").arg(strPath));
    QMessageBox box(
        QMessageBox::Warning, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs",
                                    "%1 existieren bereits.\nSollen die Dateien ersetzt werden?")
            .arg(quoted.join(QCoreApplication::translate("CUserDialogs", " und "))),
        QMessageBox::Yes | QMessageBox::No, DialogParent());
    ShowPlainText(box);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool CQtUserDialogs::AskSaveOmittedBytes(const QString& strMessage) {
    QMessageBox box(
        QMessageBox::Warning, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs", "%1 Trotzdem speichern?").arg(strMessage),
        QMessageBox::NoButton, DialogParent());
    ShowPlainText(box);
    QPushButton* pSave = box.addButton(QCoreApplication::translate("CUserDialogs", "Speichern"),
                                       QMessageBox::DestructiveRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    box.setDefaultButton(pCancel);
    box.setEscapeButton(pCancel);
    box.exec();
    return box.clickedButton() == pSave;
}

bool CQtUserDialogs::AskReplaceChangedFile(const QString& strPath) {
    QMessageBox box(
        QMessageBox::Warning, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs",
                                    "Die Datei „%1“ wurde seit dem Öffnen von einem anderen "
                                    "Programm geändert.\nSoll sie trotzdem überschrieben werden?")
            .arg(strPath),
        QMessageBox::NoButton, DialogParent());
    ShowPlainText(box);
    QPushButton* pReplace = box.addButton(
        QCoreApplication::translate("CUserDialogs", "Überschreiben"), QMessageBox::DestructiveRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    box.setDefaultButton(pCancel);
    box.setEscapeButton(pCancel);
    box.exec();
    return box.clickedButton() == pReplace;
}

CUserDialogs::ReplaceUnreadAnswer CQtUserDialogs::AskReplaceUnreadLayout(const QString& strPath,
                                                                         const QString& strReason) {
    QMessageBox box(
        QMessageBox::Warning, LoadString(ResourceId::kAppName),
        QCoreApplication::translate("CUserDialogs",
                                    "Die Layout-Datei „%1“ neben dem Format wurde nicht geladen:\n"
                                    "%2.\n\nSoll sie beim Speichern ersetzt werden? „Nein“ "
                                    "speichert nur die Format-Datei und lässt sie, wie sie ist.")
            .arg(strPath, strReason),
        QMessageBox::NoButton, DialogParent());
    // The reason may quote the file's own text: plain text only.
    box.setTextFormat(Qt::PlainText);
    QPushButton* pYes =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Ja"), QMessageBox::YesRole);
    QPushButton* pNo =
        box.addButton(QCoreApplication::translate("CUserDialogs", "Nein"), QMessageBox::NoRole);
    QPushButton* pCancel = box.addButton(QCoreApplication::translate("CUserDialogs", "Abbrechen"),
                                         QMessageBox::RejectRole);
    // What could not be read is not replaced by a stray Enter.
    box.setDefaultButton(pNo);
    box.setEscapeButton(pCancel);
    box.exec();
    if (box.clickedButton() == pYes)
        return ReplaceUnreadAnswer::kReplace;
    if (box.clickedButton() == pNo)
        return ReplaceUnreadAnswer::kKeep;
    return ReplaceUnreadAnswer::kCancel;
}

void CQtUserDialogs::ShowMessage(QMessageBox::Icon icon, const QString& strMessage) {
    QMessageBox box(icon, LoadString(ResourceId::kAppName), strMessage, QMessageBox::Ok,
                    DialogParent());
    ShowPlainText(box);
    box.exec();
}

void CQtUserDialogs::ShowError(const QString& strMessage) {
    ShowMessage(QMessageBox::Warning, strMessage);
}

void CQtUserDialogs::ShowInformation(const QString& strMessage) {
    ShowMessage(QMessageBox::Information, strMessage);
}

CUserDialogs::MigrationAnswer CQtUserDialogs::AskMigration(const MigrationOffer& offer) {
    CMigrationDlg dialog(offer, DialogParent());
    dialog.exec();
    return dialog.Answer();
}

std::optional<CEepromWindowChoice>
CQtUserDialogs::AskEepromWindow(const QString& strFileName,
                                const std::vector<CEepromWindowOffer>& offers) {
    CEepromWindowDlg dialog(strFileName, offers, DialogParent());
    // The choice is read after acceptance only; a rejected dialog gives an empty result, which
    // stands for not opening the file.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

std::optional<int> CQtUserDialogs::ChooseComparison(const QStringList& titles) {
    QStringList items = titles;
    const QString strFile = QCoreApplication::translate("CUserDialogs", "Eine Datei wählen...");
    items.append(strFile);
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(QCoreApplication::translate("CUserDialogs", "Vergleichen mit"));
    dialog.setLabelText(
        QCoreApplication::translate("CUserDialogs", "B, das Abbild zum Vergleich:"));
    dialog.setComboBoxItems(items);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setTextValue(items.constFirst());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const auto nIndex = items.indexOf(dialog.textValue());
    return nIndex < 0 ? std::nullopt : std::optional<int>(static_cast<int>(nIndex));
}

void CQtUserDialogs::ShowReport(const QString& strTitle, const QString& strText) {
    QDialog dialog(DialogParent());
    dialog.setWindowTitle(strTitle);
    auto* pText = new QPlainTextEdit(strText, &dialog);
    pText->setObjectName(QStringLiteral("ReportText"));
    pText->setReadOnly(true);
    pText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QPushButton* pCopy =
        pButtons->addButton(QCoreApplication::translate("CUserDialogs", "Alles kopieren"),
                            QDialogButtonBox::ActionRole);
    QObject::connect(pCopy, &QPushButton::clicked, &dialog,
                     [strText] { QGuiApplication::clipboard()->setText(strText); });
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(&dialog);
    pLayout->addWidget(pText);
    pLayout->addWidget(pButtons);
    // Wide enough for the table's lines, within the screen.
    const QFontMetrics metrics(pText->font());
    dialog.resize(std::min(metrics.horizontalAdvance(QLatin1Char('x')) * 90 + 40, 1000),
                  std::min(metrics.lineSpacing() * 30 + 80, 700));
    dialog.exec();
}

bool CQtUserDialogs::ChoosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle(QCoreApplication::translate("CUserDialogs", "Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

void CQtUserDialogs::ShowPrintPreview(QPrinter& printer,
                                      const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle(QCoreApplication::translate("CUserDialogs", "Seitenansicht"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pPrinter) { paint(*pPrinter); });
    dialog.exec();
}
