#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "codec/ImageMigration.h"
#include "document/EepromWindows.h"
#include "document/Layout.h"

class QPrinter;
class QWidget;

// Everything modal the program asks or tells the user. The program uses the Qt
// implementation; tests install a scripted one, so no real modal dialog runs there.
class CUserDialogs {
public:
    enum class SaveChangesAnswer { kSave, kDiscard, kCancel };
    // Ja replaces the file, Nein leaves it as it is and saves the rest.
    enum class ReplaceUnreadAnswer { kReplace, kKeep, kCancel };

    struct FileDialogOptions {
        QString strCaption;
        QString strProposedName;  // preselected name, may carry a folder
        QString strFolder;        // where to start when the name carries none
        QStringList filters;      // empty: no filter list
        QString strDefaultSuffix; // added to a typed name without extension
        bool bMustExist = false;  // open dialogs: only files that are there
        // Save dialogs: false when the caller asks itself (AskReplaceFiles), as a save
        // that replaces more than the chosen file must name them all.
        bool bConfirmReplace = true;
    };

    // What the migration report leads to: the migrated image taken, taken with every
    // refused value at the new default (as migrate --force), a factory image to be
    // chosen first, or nothing.
    enum class MigrationAnswer { kCarryOver, kForce, kChooseFactoryImage, kCancel };
    // The report of a migration before anything changes, and what it is about.
    struct MigrationOffer {
        QString strFirmware;     // the new firmware's file name
        QString strFactoryImage; // the factory image's file name; empty without one
        // What the lines do not say: findings in the factory image, or that saving puts
        // the image into a whole firmware file.
        QStringList notes;
        const CMigration* pMigration = nullptr;
    };

    virtual ~CUserDialogs() = default;

    // The save dialog confirms overwriting an existing file. Empty when cancelled.
    virtual std::optional<QString> GetSaveFileName(const FileDialogOptions& options) = 0;
    // Unless bMustExist is set, the open dialog also takes names of files that do not
    // exist; the reader then says what is wrong.
    virtual std::optional<QString> GetOpenFileName(const FileDialogOptions& options) = 0;

    virtual SaveChangesAnswer AskSaveChanges(const QString& strDocumentTitle) = 0;
    // The names and types of the document's variables changed since its format was last
    // saved: Ja saves the format first, Nein drops the changes.
    virtual SaveChangesAnswer AskSaveFormatChanges(const QString& strDocumentTitle) = 0;
    // Whether this document's format may replace the default format file strPath, with
    // which every new document starts.
    virtual bool AskReplaceDefaultFormat(const QString& strPath) = 0;
    // Whether an existing file may be replaced; for names the save dialog did not see.
    virtual bool AskReplaceFile(const QString& strPath) = 0;
    // Whether the existing files one save writes may all be replaced.
    virtual bool AskReplaceFiles(const QStringList& paths) = 0;
    // The file was changed by someone else since it was read: true replaces it anyway.
    virtual bool AskReplaceChangedFile(const QString& strPath) = 0;
    // The layout file beside a format about to be saved was not taken when the format
    // was loaded (strReason says why): whether the save may replace it.
    virtual ReplaceUnreadAnswer AskReplaceUnreadLayout(const QString& strPath,
                                                       const QString& strReason) = 0;
    // Start and size leave out data a save would lose (strMessage names how much and
    // where): true saves all the same.
    virtual bool AskSaveOmittedBytes(const QString& strMessage) = 0;
    // Whether a type click may take a variable out of the firmware's layout; the
    // question names the variable.
    virtual bool AskLeaveLayout(const QString& strQuestion) = 0;
    // Whether a checksum the search found is to be declared; the question names it.
    virtual bool AskDeclareChecksum(const QString& strQuestion) = 0;
    // The checksum to declare, from the proposal the dialog starts with; nothing when the
    // user cancels.
    virtual std::optional<CLayoutEntry> AskChecksumDeclaration(const CLayoutEntry& proposal,
                                                               int nImageBytes) = 0;
    // Every text shown here is plain text: paths and names come from outside, and rich
    // text would let a file name draw headings or links into the box.
    virtual void ShowError(const QString& strMessage) = 0;
    virtual void ShowInformation(const QString& strMessage) = 0;
    // A longer plain text the user may want to keep: shown selectable, with a button
    // that copies all of it.
    virtual void ShowReport(const QString& strTitle, const QString& strText) = 0;

    // The report of every variable's fate: refused lines first, names and values as
    // plain text. A refused migration cannot be carried over as it is.
    virtual MigrationAnswer AskMigration(const MigrationOffer& offer) = 0;

    // Which EEPROM window of the whole firmware strFileName to edit; none when the user
    // would rather not open the file.
    virtual std::optional<CEepromWindowChoice>
    AskEepromWindow(const QString& strFileName, const std::vector<CEepromWindowOffer>& offers) = 0;

    // What to compare the active document with: the index of one of the other open
    // documents' titles, or titles.size() for a file still to be chosen; none when the
    // user cancels.
    virtual std::optional<int> ChooseComparison(const QStringList& titles) = 0;
    // The print dialog: the user picks a printer or a PDF file and sets it up. False
    // when cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    // The page preview; paint draws the pages on the printer it is handed, as often as
    // the preview needs. The preview's own print button prints from there.
    virtual void ShowPrintPreview(QPrinter& printer,
                                  const std::function<void(QPrinter&)>& paint) = 0;

    // The folder of the file last chosen in a file dialog: where a dialog starts that has
    // no document's folder to start in. Kept in the settings between runs.
    const QString& LastFolder() const { return m_strLastFolder; }
    void SetLastFolder(const QString& strFolder) { m_strLastFolder = strFolder; }

private:
    QString m_strLastFolder;
};

// Real dialogs, parented to the active window.
class CQtUserDialogs : public CUserDialogs {
public:
    std::optional<QString> GetSaveFileName(const FileDialogOptions& options) override;
    std::optional<QString> GetOpenFileName(const FileDialogOptions& options) override;
    SaveChangesAnswer AskSaveChanges(const QString& strDocumentTitle) override;
    SaveChangesAnswer AskSaveFormatChanges(const QString& strDocumentTitle) override;
    bool AskReplaceDefaultFormat(const QString& strPath) override;
    bool AskReplaceFile(const QString& strPath) override;
    bool AskReplaceFiles(const QStringList& paths) override;
    bool AskReplaceChangedFile(const QString& strPath) override;
    ReplaceUnreadAnswer AskReplaceUnreadLayout(const QString& strPath,
                                               const QString& strReason) override;
    bool AskSaveOmittedBytes(const QString& strMessage) override;
    bool AskLeaveLayout(const QString& strQuestion) override;
    bool AskDeclareChecksum(const QString& strQuestion) override;
    std::optional<CLayoutEntry> AskChecksumDeclaration(const CLayoutEntry& proposal,
                                                       int nImageBytes) override;
    void ShowError(const QString& strMessage) override;
    void ShowInformation(const QString& strMessage) override;
    void ShowReport(const QString& strTitle, const QString& strText) override;
    MigrationAnswer AskMigration(const MigrationOffer& offer) override;
    std::optional<CEepromWindowChoice>
    AskEepromWindow(const QString& strFileName,
                    const std::vector<CEepromWindowOffer>& offers) override;
    std::optional<int> ChooseComparison(const QStringList& titles) override;
    bool ChoosePrinter(QPrinter& printer) override;
    void ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

    // The box itself, for tests that look at how it shows its text.
    static void ShowMessage(QMessageBox::Icon icon, const QString& strMessage);

private:
    std::optional<QString> RunFileDialog(const FileDialogOptions& options, bool bSave);
};
