#pragma once

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include <QAction>
#include <QCoreApplication>
#include <QPrinter>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/CCommandActions.h"
#include "app/CMainFrame.h"
#include "app/CQuarnelstoneApp.h"
#include "app/CSettingsFile.h"
#include "app/CUserDialogs.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& strText, std::ostream* pStream) {
    *pStream << '"' << strText.toStdString() << '"';
}

// Dialogs the test answers ahead of time; what the program asked and said is kept.
// An unexpected question fails the test instead of blocking it.
class CScriptedDialogs : public CUserDialogs {
public:
    // The request is kept before the answer is looked up, so a test can inspect the options even
    // when no answer was queued. A null string becomes Cancel, while an empty but non-null string
    // is handed on as it is.
    std::optional<QString> GetSaveFileName(const FileDialogOptions& options) override {
        m_saveRequests.push_back(options);
        return Next(m_saveAnswers, "save dialog");
    }
    std::optional<QString> GetOpenFileName(const FileDialogOptions& options) override {
        m_openRequests.push_back(options);
        return Next(m_openAnswers, "open dialog");
    }
    // The queue is looked at after the hook has run, so a hook may still push the answer that this
    // very question takes.
    SaveChangesAnswer AskSaveChanges(const QString& strTitle) override {
        m_askedTitles.append(strTitle);
        WhileShown();
        if (m_saveChangesAnswers.empty()) {
            ADD_FAILURE() << "unexpected save-changes prompt for " << strTitle.toStdString();
            // Cancel lets the program go on without saving or discarding on its own account, while
            // the recorded failure still marks the test.
            return SaveChangesAnswer::kCancel;
        }
        const SaveChangesAnswer answer = m_saveChangesAnswers.front();
        m_saveChangesAnswers.pop_front();
        return answer;
    }
    // Has its own queue, apart from m_saveChangesAnswers, so a test that meets both prompts can
    // script them without knowing in which order they come.
    SaveChangesAnswer AskSaveFormatChanges(const QString& strTitle) override {
        m_askedFormatTitles.append(strTitle);
        WhileShown();
        if (m_saveFormatAnswers.empty()) {
            ADD_FAILURE() << "unexpected save-format prompt for " << strTitle.toStdString();
            return SaveChangesAnswer::kCancel;
        }
        const SaveChangesAnswer answer = m_saveFormatAnswers.front();
        m_saveFormatAnswers.pop_front();
        return answer;
    }
    bool AskReplaceDefaultFormat(const QString& strPath) override {
        m_defaultFormatQuestions.append(strPath);
        if (m_replaceDefaultAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to replace the default format "
                          << strPath.toStdString();
            return false;
        }
        const bool bReplace = m_replaceDefaultAnswers.front();
        m_replaceDefaultAnswers.pop_front();
        return bReplace;
    }
    // Shares m_replaceAnswers with AskReplaceFiles: with {true, false} queued, a single-file
    // question followed by a list question gets true, then false. The order of the questions
    // therefore matters across both methods.
    bool AskReplaceFile(const QString& strPath) override {
        m_replaceQuestions.append(strPath);
        if (m_replaceAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to replace " << strPath.toStdString();
            return false;
        }
        const bool bReplace = m_replaceAnswers.front();
        m_replaceAnswers.pop_front();
        return bReplace;
    }
    // One answer covers the whole list, however many paths it holds; two lists need two entries in
    // the queue.
    bool AskReplaceFiles(const QStringList& paths) override {
        m_replaceFileLists.push_back(paths);
        if (m_replaceAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to replace "
                          << paths.join(u' ').toStdString();
            return false;
        }
        const bool bReplace = m_replaceAnswers.front();
        m_replaceAnswers.pop_front();
        return bReplace;
    }
    bool AskSaveOmittedBytes(const QString& strMessage) override {
        m_omittedQuestions.append(strMessage);
        if (m_omittedAnswers.empty()) {
            ADD_FAILURE() << "unexpected question about omitted bytes: "
                          << strMessage.toStdString();
            return false;
        }
        const bool bSave = m_omittedAnswers.front();
        m_omittedAnswers.pop_front();
        return bSave;
    }
    // Not a queue: the same answer is given however often the question comes, and an unset one
    // means Cancel. No failure is raised here, so a test that expects no question, or exactly one,
    // has to check the size of m_checksumProposals itself.
    std::optional<CLayoutEntry> AskChecksumDeclaration(const CLayoutEntry& proposal, int) override {
        m_checksumProposals.push_back(proposal);
        return m_checksumDeclaration;
    }
    // Answers from a plain flag that keeps its value between calls and starts as no; the recorded
    // questions are the sole sign that it was asked.
    bool AskDeclareChecksum(const QString& strQuestion) override {
        m_checksumQuestions.append(strQuestion);
        return m_bDeclareChecksum;
    }
    bool AskLeaveLayout(const QString& strQuestion) override {
        m_leaveLayoutQuestions.append(strQuestion);
        if (m_leaveLayoutAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to leave the layout: "
                          << strQuestion.toStdString();
            return false;
        }
        const bool bLeave = m_leaveLayoutAnswers.front();
        m_leaveLayoutAnswers.pop_front();
        return bLeave;
    }
    bool AskReplaceChangedFile(const QString& strPath) override {
        m_askedChangedPaths.append(strPath);
        if (m_replaceChangedAnswers.empty()) {
            ADD_FAILURE() << "unexpected changed-file prompt for " << strPath.toStdString();
            return false;
        }
        const bool bReplace = m_replaceChangedAnswers.front();
        m_replaceChangedAnswers.pop_front();
        return bReplace;
    }
    ReplaceUnreadAnswer AskReplaceUnreadLayout(const QString& strPath,
                                               const QString& strReason) override {
        // Path and reason are stored as one pair, so a test can tell which reason belonged to
        // which file when several layouts are asked about.
        m_unreadLayoutQuestions.emplace_back(strPath, strReason);
        WhileShown();
        if (m_unreadLayoutAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to replace the layout "
                          << strPath.toStdString();
            return ReplaceUnreadAnswer::kCancel;
        }
        const ReplaceUnreadAnswer answer = m_unreadLayoutAnswers.front();
        m_unreadLayoutAnswers.pop_front();
        return answer;
    }
    // An error box does not fail the test by itself: a test that expects none must check that
    // m_errors is empty. The message is stored before the hook runs, so the hook can already read
    // it.
    void ShowError(const QString& strMessage) override {
        m_errors.append(strMessage);
        WhileShown();
    }
    void ShowInformation(const QString& strMessage) override {
        m_information.append(strMessage);
        WhileShown();
    }
    void ShowReport(const QString& strTitle, const QString& strText) override {
        m_reports.emplace_back(strTitle, strText);
    }
    // Each report is kept as the user saw it: the lines in the order the dialog lists them.
    struct ShownMigration {
        // Its pMigration points at the member below once the record is in the deque. A copy of the
        // record would still point into the original element.
        MigrationOffer offer;
        // The record's own copy, so that a test can read the report after the caller's migration
        // has gone.
        CMigration migration;
    };
    MigrationAnswer AskMigration(const MigrationOffer& offer) override {
        // The offer is dereferenced for the copy, so pMigration must not be null.
        m_migrations.push_back({offer, *offer.pMigration});
        // Redirected after the push, because the copy has its final address just then. Left alone,
        // the kept offer would point at the caller's object, which need not live as long as the
        // record.
        m_migrations.back().offer.pMigration = &m_migrations.back().migration;
        WhileShown();
        if (m_migrationAnswers.empty()) {
            ADD_FAILURE() << "unexpected migration report";
            return MigrationAnswer::kCancel;
        }
        const MigrationAnswer answer = m_migrationAnswers.front();
        m_migrationAnswers.pop_front();
        return answer;
    }
    // A null answer says Cancel: the file is not opened.
    std::optional<CEepromWindowChoice>
    AskEepromWindow(const QString& strFileName,
                    const std::vector<CEepromWindowOffer>& offers) override {
        m_windowQuestions.emplace_back(strFileName, offers);
        WhileShown();
        if (m_windowAnswers.empty()) {
            ADD_FAILURE() << "unexpected EEPROM window question for " << strFileName.toStdString();
            return std::nullopt;
        }
        // Two kinds of null differ here: a queued null is a scripted Cancel and passes quietly,
        // while an empty queue is an unexpected question and fails above.
        const std::optional<CEepromWindowChoice> answer = m_windowAnswers.front();
        m_windowAnswers.pop_front();
        return answer;
    }
    // What to compare with: an index into the titles offered; null answers Cancel.
    std::optional<int> ChooseComparison(const QStringList& titles) override {
        m_comparisonOffers.append(titles);
        if (m_comparisonAnswers.empty()) {
            ADD_FAILURE() << "unexpected comparison choice";
            return std::nullopt;
        }
        // The index is returned unchecked against the titles, so the test has to queue one that
        // fits the offer it expects.
        const std::optional<int> answer = m_comparisonAnswers.front();
        m_comparisonAnswers.pop_front();
        return answer;
    }
    // The print dialog "chooses" a PDF file; an empty name answers with Cancel.
    bool ChoosePrinter(QPrinter& printer) override {
        // Two ways to cancel end in the same return: a null string, which Next turns into no
        // value, and an empty one, which it lets through. An empty queue gets there too, but with
        // a failure recorded.
        const std::optional<QString> strPdf = Next(m_printAnswers, "print dialog");
        if (!strPdf || strPdf->isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*strPdf);
        return true;
    }
    // The preview paints once, into the PDF file named ahead.
    void ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        // With no answer the printer stays untouched and nothing is painted.
        const std::optional<QString> strPdf = Next(m_previewAnswers, "print preview");
        if (!strPdf)
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*strPdf);
        // Called before this method returns, so the painting is done inside the command that
        // opened the preview.
        paint(printer);
    }

    // An inner null is the answer Cancel; having no entry at all is a failure.
    std::deque<std::optional<int>> m_comparisonAnswers;
    QList<QStringList> m_comparisonOffers;
    // A null string answers with Cancel.
    std::deque<QString> m_saveAnswers;
    std::deque<QString> m_openAnswers;
    std::deque<SaveChangesAnswer> m_saveChangesAnswers;
    std::deque<SaveChangesAnswer> m_saveFormatAnswers;
    std::deque<bool> m_replaceDefaultAnswers;
    QStringList m_askedFormatTitles;
    QStringList m_defaultFormatQuestions;
    std::deque<QString> m_printAnswers;
    std::deque<QString> m_previewAnswers;
    // Serves both AskReplaceFile and AskReplaceFiles, in the order in which they are called.
    std::deque<bool> m_replaceAnswers;
    // Runs while a question or an error box would be open, as the user takes his time.
    std::function<void()> m_whileShown;
    std::vector<FileDialogOptions> m_saveRequests;
    std::vector<FileDialogOptions> m_openRequests;
    QStringList m_askedTitles;
    QStringList m_replaceQuestions;
    std::vector<QStringList> m_replaceFileLists;
    std::deque<bool> m_replaceChangedAnswers;
    QStringList m_omittedQuestions;
    std::deque<bool> m_omittedAnswers;
    QStringList m_leaveLayoutQuestions;
    std::deque<bool> m_leaveLayoutAnswers;
    QStringList m_askedChangedPaths;
    std::deque<ReplaceUnreadAnswer> m_unreadLayoutAnswers;
    std::vector<std::pair<QString, QString>> m_unreadLayoutQuestions; // path, reason
    QStringList m_errors;
    std::vector<CLayoutEntry> m_checksumProposals;
    // Stays in force until the test changes it, unlike the queued answers; unset means Cancel.
    std::optional<CLayoutEntry> m_checksumDeclaration;
    QStringList m_checksumQuestions;
    bool m_bDeclareChecksum = false;
    QStringList m_information;
    std::vector<std::pair<QString, QString>> m_reports; // title, text
    std::deque<MigrationAnswer> m_migrationAnswers;
    std::deque<ShownMigration> m_migrations; // a deque: the pointers into it stay valid
    std::deque<std::optional<CEepromWindowChoice>> m_windowAnswers;
    std::vector<std::pair<QString, std::vector<CEepromWindowOffer>>> m_windowQuestions;

private:
    // An unset hook is skipped. A set one stays in place and runs again at the next prompt unless
    // it clears itself, and a hook that brings up another prompt comes back in here.
    void WhileShown() {
        // A copy: the hook may replace itself.
        if (const std::function<void()> whileShown = m_whileShown)
            whileShown();
    }

    // Takes the front answer out before testing it for null, so a Cancel uses up its entry:
    // {QString(), "b.hex"} cancels the first dialog and names b.hex in the second.
    static std::optional<QString> Next(std::deque<QString>& answers, const char* pszWhat) {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << pszWhat;
            return std::nullopt;
        }
        const QString strAnswer = answers.front();
        answers.pop_front();
        if (strAnswer.isNull())
            return std::nullopt;
        return strAnswer;
    }
};

// Runs deferred deletions and pending events, as the event loop would between inputs.
inline void ProcessEvents() {
    // Handling one round may post new events or deletions, which the next round picks up. The
    // fixed count keeps the function from running for ever on work that keeps posting more; a
    // chain longer than three rounds is left over.
    for (int i = 0; i < 3; ++i) {
        // Asked for by name, because processEvents alone does not deliver deferred deletions when
        // no event loop is running, and objects given to deleteLater would linger.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The whole program in the test's process: settings in a temporary file, scripted
// dialogs, no desktop files and no socket.
class AppTest : public ::testing::Test {
protected:
    // Ends the program while the dialogs and the temporary folder still exist. A test that has
    // already stopped it loses nothing, as resetting an empty pointer does nothing.
    void TearDown() override { StopApp(); }

    // The lambdas read m_lockKeys and m_strPrinterPdf at the moment of the call, so a test may
    // change them after the start. They hold this fixture's pointer, so the environment must not
    // outlive it.
    CQuarnelstoneApp::Environment MakeEnvironment() {
        CQuarnelstoneApp::Environment environment;
        environment.pDialogs = &m_dialogs;
        const QString strSettings = m_dir.filePath(QStringLiteral("settings.ini"));
        // The path is captured by value and stays the same for the fixture's life, so a second
        // start within one test finds the settings the first one left.
        environment.openSettings = [strSettings] {
            return std::make_unique<CSettingsFile>(strSettings);
        };
        environment.lockKeyReader = [this] { return m_lockKeys; };
        environment.bRegisterDesktop = false;
        environment.bSingleInstance = false;
        // No real printer is ever used: the one "printer" writes a PDF file, when set.
        environment.setUpPrinter = [this](QPrinter& printer, const QString& strName) {
            // Recorded before the refusal, so a test sees which printer was asked for even when
            // there is none.
            m_printerRequests.append(strName);
            if (m_strPrinterPdf.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_strPrinterPdf);
            return true;
        };
        return environment;
    }

    // Gives back what InitInstance said. After false the object stays alive, so ExitCode and Frame
    // can still be read. Call StopApp before a second start: the assignment builds the new program
    // before it destroys the old one.
    bool StartApp(const QStringList& arguments = {}) {
        m_pApp = std::make_unique<CQuarnelstoneApp>(MakeEnvironment());
        const bool bRunning = m_pApp->InitInstance(arguments);
        ProcessEvents();
        return bRunning;
    }

    // Events are processed once more after the destruction, so that deletions posted while closing
    // are carried out before the test looks at files or starts again.
    void StopApp() {
        m_pApp.reset();
        ProcessEvents();
    }

    // Needs a program that StartApp has created; after StopApp the pointer is null.
    CMainFrame& Frame() { return *m_pApp->MainFrame(); }
    QAction* Action(int nId) { return Frame().Commands().Action(nId); }
    // Fires a command as a click on its menu item would; only one that is there and
    // enabled can be clicked.
    void Trigger(int nId) {
        // A failed ASSERT below leaves Trigger but not the calling test, which goes on with the
        // command not carried out.
        QAction* pAction = Action(nId);
        ASSERT_NE(pAction, nullptr) << "no action for command " << nId;
        ASSERT_TRUE(pAction->isEnabled()) << "command " << nId << " is disabled";
        pAction->trigger();
        ProcessEvents();
    }

    // Replaces a file of the same name. The QFile closes on return, so the content is on disk
    // before the caller uses the path.
    QString WriteFile(const QString& strName, const QByteArray& content) {
        const QString strPath = m_dir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return strPath;
    }

    QTemporaryDir m_dir;
    CScriptedDialogs m_dialogs;
    std::optional<LockKeys> m_lockKeys;
    QString m_strPrinterPdf; // empty: there is no printer
    QStringList m_printerRequests;
    // Declared last and so destroyed first, before the dialogs, lock keys and folder that its
    // environment refers to.
    std::unique_ptr<CQuarnelstoneApp> m_pApp;
};

// Three Intel HEX records: 16 bytes at 0x0000, 16 at 0x0010 and the end record, which gives 32
// bytes counting from 0x00 to 0x1F. A record's last byte makes its sum zero modulo 256: in the
// first, 0x10 plus the data sum 0x78 is 0x88, and 0x100 - 0x88 = 0x78. A changed byte needs a new
// one.
inline const QByteArray kSampleHex = ":10000000000102030405060708090A0B0C0D0E0F78\n"
                                     ":10001000101112131415161718191A1B1C1D1E1F68\n"
                                     ":00000001FF\n";
