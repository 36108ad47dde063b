/*
 * Runs the main window on images in a test folder and checks how the format and layout files
 * beside an image are found, loaded, asked about and saved, and what survives a restart. Files
 * beside an image have to be written before StartApp or OpenDocumentFile, since they are looked up
 * when the image opens. Answers for the dialogs are queued in m_dialogs before a command is
 * triggered; the command uses them up and leaves its questions in lists that the test reads
 * afterwards. Those lists grow over a whole test, so later counts include earlier questions.
 */
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDocManager.h"
#include "app/CDocumentHistory.h"
#include "document/CQuarnelstoneDoc.h"
#include "document/FormatFile.h"
#include "document/FormatPair.h"
#include "platform/PlatformServices.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// A format file whose variable at 0 carries strName.
QByteArray FormatNaming(const char* pszName) {
    // A complete table, not a single entry: it is serialised whole, and apart from entry 0 it
    // keeps the built-in descriptor.
    CFormatTable table(kEepromBytes, kBuiltInDescriptor);
    // A name too long for the field is cut, a shorter one is padded with zeros, and the last byte
    // of szName stays as the descriptor set it.
    std::strncpy(table[0].szName, pszName, sizeof table[0].szName - 1);
    return QByteArray::fromStdString(SerializeFormatTable(table));
}

// One row of the table below: which files lie beside x.hex, and the name and status bar text
// expected from them. bBroken has an effect only together with bHexFormat.
struct BesideCase {
    const char* pszName;
    bool bHexFormat;   // "x.hex.HexFormat" lies beside, naming "lang"
    bool bBroken;      // ... but it is no format file
    bool bPlainFormat; // "x.HexFormat" lies beside, naming "kurz"
    const char* pszVariable;
    const char* pszPane;
};

// GoogleTest finds this by its name and parameter types and prints the case's name in place of its
// raw bytes.
void PrintTo(const BesideCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class ImageFormatTest : public AppTest {
protected:
    // The default table outlives a single test, so it is reset here; otherwise names left by one
    // test could appear in the next.
    void SetUp() override { DefaultFormatTable().assign(kEepromBytes, kBuiltInDescriptor); }

    // Reads what the row shows, not what the document holds. It needs an active child frame with a
    // view and an existing row, as no pointer is checked.
    QString NameCell(int nRow) {
        auto* pView = Frame().ActiveChildFrame()->findChild<CQuarnelstoneView*>();
        return qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(nRow, kColName)))->text();
    }

    // Types as a user would, so the change takes the same path as real input. It has the same
    // preconditions as NameCell.
    void TypeName(int nRow, const QString& strName) {
        auto* pView = Frame().ActiveChildFrame()->findChild<CQuarnelstoneView*>();
        auto* pCell = qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(nRow, kColName)));
        pCell->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
        // With everything selected, the first key replaces the old name instead of adding to it.
        pCell->selectAll();
        QTest::keyClicks(pCell, strName);
        // A line edit finishes its edit when it loses the focus, so the focus moves to another
        // control, and the events are processed before the test looks at the result.
        pView->FindControl(1000)->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
    }
};

class FormatBesideTheImage : public ImageFormatTest,
                             public ::testing::WithParamInterface<BesideCase> {};

TEST_P(FormatBesideTheImage, IsLoadedWithItAndNamedInTheStatusBar) {
    const BesideCase& c = GetParam();
    if (c.bHexFormat)
        WriteFile(QStringLiteral("x.hex.HexFormat"),
                  c.bBroken ? QByteArray(100, '\0') : FormatNaming("lang"));
    if (c.bPlainFormat)
        WriteFile(QStringLiteral("x.HexFormat"), FormatNaming("kurz"));
    // The image is written and opened last, when its companions are already in place.
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("x.hex"), kSampleHex)}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);

    EXPECT_EQ(NameCell(0), QString::fromUtf8(c.pszVariable));
    EXPECT_EQ(Frame().FormatPane().text(), QString::fromUtf8(c.pszPane));
    EXPECT_TRUE(Frame().FormatPane().isVisible());
    // As it is on disk: nothing to save, nothing to undo.
    EXPECT_FALSE(pDocument->IsFormatModified());
    EXPECT_FALSE(pDocument->IsModified());
    // Names that came with the image are not an edit, so the first undo must not take them away.
    EXPECT_EQ(Frame().DocManager().HistoryOf(*pDocument)->Stack().count(), 0);
    EXPECT_FALSE(Frame().windowTitle().contains(QStringLiteral("Format")));
}

// The full name is tried first: with both files there, x.hex.HexFormat gives "lang". If that file
// is broken, x.HexFormat gives "kurz", and the pane names the file really used. With neither, the
// name cell stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatBesideTheImage,
    ::testing::Values(
        BesideCase{"None", false, false, false, "", "Format: kein Format geladen"},
        BesideCase{"PlainName", false, false, true, "kurz", "Format: x.HexFormat"},
        BesideCase{"FullNameFirst", true, false, true, "lang", "Format: x.hex.HexFormat"},
        BesideCase{"BrokenFullNamePassedOver", true, true, true, "kurz", "Format: x.HexFormat"}),
    [](const ::testing::TestParamInfo<BesideCase>& param) {
        // The name becomes part of the test's name, so it has to be unique and made of letters and
        // digits.
        return std::string(param.param.pszName);
    });

// Opens the same image twice, first with a readable layout and then with a cut one, to show that
// the format loads either way.
TEST_F(ImageFormatTest, TheLayoutBesideTheImagesFormatComesWithItAndADamagedOneIsNamed) {
    WriteFile(QStringLiteral("x.HexFormat"), FormatNaming("kurz"));
    WriteFile(QStringLiteral("x.HexLayout"),
              R"({"format": "quarnelstone-layout", "version": 1, "variables": [
                  {"name": "settings.mode", "address": "0x0000", "size": 1,
                   "byteOrder": "little", "kind": "uint"}]})");
    const QString strImage = WriteFile(QStringLiteral("x.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strImage}));
    ASSERT_EQ(Frame().ActiveDocument()->Layout().entries.size(), 1u);
    EXPECT_EQ(Frame().ActiveDocument()->Layout().entries[0].strName, "settings.mode");
    EXPECT_FALSE(Frame().ActiveDocument()->IsFormatModified());
    // Closing first makes the next open read the files again. The format is unchanged, so no
    // answer needs to be queued.
    Trigger(CommandId::kFileClose);

    // Cut short: the format's names come, the layout is named in the status bar.
    WriteFile(QStringLiteral("x.HexLayout"), R"({"format": "quarnelstone-layout", )");
    // A damaged layout does not make the open fail; the image and its format are still loaded.
    ASSERT_TRUE(Frame().DocManager().OpenDocumentFile(strImage));
    EXPECT_EQ(NameCell(0), QStringLiteral("kurz"));
    EXPECT_TRUE(Frame().ActiveDocument()->Layout().IsEmpty());
    EXPECT_TRUE(Frame().statusBar()->currentMessage().contains(QStringLiteral("x.HexLayout")))
        << Frame().statusBar()->currentMessage().toStdString();
}

TEST_F(ImageFormatTest, ARenamedVariableIsAskedAboutOnCloseAndSavedBesideTheImage) {
    const QString strImage = WriteFile(QStringLiteral("x.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strImage}));
    TypeName(0, QStringLiteral("Temp"));
    // The star marks the unsaved change, while the rest of the pane still says that no format file
    // is loaded.
    EXPECT_EQ(Frame().FormatPane().text(), QStringLiteral("Format: kein Format geladen *"));
    EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral("[Format*]")));

    // Ja: Save Format As.. proposes the image's own format file in its folder.
    const QString strFormat = m_dir.filePath(QStringLiteral("x.HexFormat"));
    // The question and the save dialog both come up inside the one close command, so both answers
    // are queued before it.
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kSave);
    m_dialogs.m_saveAnswers.push_back(strFormat);
    Trigger(CommandId::kFileClose);
    // The question is titled with the image's name, as the changed format has no file of its own
    // yet.
    EXPECT_EQ(m_dialogs.m_askedFormatTitles, QStringList{QStringLiteral("x.hex")});
    ASSERT_EQ(m_dialogs.m_saveRequests.size(), 1u);
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strProposedName, strFormat);
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strFolder, QFileInfo(strImage).absolutePath());
    EXPECT_TRUE(Frame().DocManager().Documents().empty());

    // Opened again, the name is there without Load Format.
    Frame().DocManager().OpenDocumentFile(strImage);
    ProcessEvents();
    EXPECT_EQ(NameCell(0), QStringLiteral("Temp"));
    EXPECT_EQ(Frame().FormatPane().text(), QStringLiteral("Format: x.HexFormat"));
}

// A layout saved with another format file (a save cut off, a copy by hand) is named
// when the image opens, and the rows show the format's own names and types.
TEST_F(ImageFormatTest, AMixedPairIsNamedOnOpeningAndItsLayoutLeftOut) {
    WriteFile(QStringLiteral("x.HexFormat"), FormatNaming("kurz"));
    CLayoutEntry entry;
    entry.strName = "settings.mode";
    CLayout layout;
    layout.entries.push_back(entry);
    // This table lacks the name "kurz", so it differs from the one in x.HexFormat, and the layout
    // written with it belongs to y.HexFormat.
    CFormatTable other(kEepromBytes, kBuiltInDescriptor);
    ASSERT_TRUE(
        WriteFormatPair(m_dir.filePath(QStringLiteral("y.HexFormat")).toStdString(), other, layout)
            .bOk);
    // Only the layout is copied, which makes the mixed pair: x.HexFormat from one save beside a
    // layout from another.
    QFile::copy(m_dir.filePath(QStringLiteral("y.HexLayout")),
                m_dir.filePath(QStringLiteral("x.HexLayout")));
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("x.hex"), kSampleHex)}));
    EXPECT_TRUE(Frame().ActiveDocument()->Layout().IsEmpty());
    // The layout's "settings.mode" does not reach the row.
    EXPECT_EQ(NameCell(0), QStringLiteral("kurz"));
    const QString strMessage = Frame().statusBar()->currentMessage();
    EXPECT_TRUE(strMessage.contains(QStringLiteral("x.HexLayout")) &&
                strMessage.contains(QStringLiteral("anderen Format-Datei")))
        << strMessage.toStdString();
    // Leaving the layout out is no change by the user, so closing would have nothing to ask.
    EXPECT_FALSE(Frame().ActiveDocument()->IsFormatModified());
}

// A layout the program could not read is the user's file all the same: a format save,
// from closing with "Ja" or from Save Format As.., asks before it replaces it, naming it
// and why it was not read. "Nein" saves the format alone.
TEST_F(ImageFormatTest, AnUnreadLayoutIsReplacedOnlyWhenTheUserSaysSo) {
    const QString strFormat = WriteFile(QStringLiteral("x.HexFormat"), FormatNaming("kurz"));
    // The comma before the closing brace makes this invalid JSON, although the rest looks like a
    // proper layout.
    const QByteArray unread =
        R"({"format": "quarnelstone-layout", "version": 1, "variables": [],})";
    const QString strLayout = WriteFile(QStringLiteral("x.HexLayout"), unread);
    const QString strImage = WriteFile(QStringLiteral("x.hex"), kSampleHex);
    ASSERT_TRUE(StartApp({strImage}));
    TypeName(0, QStringLiteral("Temp"));

    // The answers follow the course of the close: save the format, under this name, replace the
    // format file there, but keep the layout.
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kSave);
    m_dialogs.m_saveAnswers.push_back(strFormat);
    // The format there is replaced on the usual question; the unread layout is not
    // among the files it names, for it has a question of its own.
    m_dialogs.m_replaceAnswers.push_back(true);
    m_dialogs.m_unreadLayoutAnswers.push_back(CUserDialogs::ReplaceUnreadAnswer::kKeep);
    Trigger(CommandId::kFileClose);
    ASSERT_EQ(m_dialogs.m_replaceFileLists.size(), 1u);
    EXPECT_EQ(m_dialogs.m_replaceFileLists[0], QStringList{strFormat});
    ASSERT_EQ(m_dialogs.m_unreadLayoutQuestions.size(), 1u);
    // The first part of the recorded question is the path, the second the reason why the file was
    // not read.
    EXPECT_EQ(m_dialogs.m_unreadLayoutQuestions[0].first, strLayout);
    EXPECT_TRUE(
        m_dialogs.m_unreadLayoutQuestions[0].second.contains(QStringLiteral("kein gültiges JSON")));
    EXPECT_TRUE(Frame().DocManager().Documents().empty());
    // Keeping the layout is a valid choice, so the save reports no error.
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join('\n').toStdString();
    QFile layout(strLayout);
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a layout written again in any other form would be noticed.
    EXPECT_EQ(layout.readAll(), unread);
    // The same QFile is opened again below, after the program has replaced the file.
    layout.close();

    // The name went into the format file; "Ja" on Save Format As.. replaces the layout.
    Frame().DocManager().OpenDocumentFile(strImage);
    ProcessEvents();
    EXPECT_EQ(NameCell(0), QStringLiteral("Temp"));
    m_dialogs.m_saveAnswers.push_back(strFormat);
    m_dialogs.m_replaceAnswers.push_back(true);
    m_dialogs.m_unreadLayoutAnswers.push_back(CUserDialogs::ReplaceUnreadAnswer::kReplace);
    Trigger(CommandId::kSaveFormatAs);
    // Two in all: the one from closing and the one from this save.
    EXPECT_EQ(m_dialogs.m_unreadLayoutQuestions.size(), 2u);
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_NE(layout.readAll(), unread);
    // Saving the format clears the mark even though the document was opened with an unread layout
    // beside it.
    EXPECT_FALSE(Frame().ActiveDocument()->IsFormatModified());
}

// One changed format meets three commands in turn: loading the default, a cancelled exit, and an
// exit that discards the change.
TEST_F(ImageFormatTest, ProgramEndAndLoadingOverAChangedFormatAskFirst) {
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("x.hex"), kSampleHex)}));
    TypeName(1, QStringLiteral("Neu"));

    // Abbrechen keeps the changed format and loads nothing.
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kCancel);
    // The question comes before the load, so after a cancel the typed name must still be there and
    // no file dialog may have opened.
    Trigger(CommandId::kLoadDefaultFormat);
    EXPECT_EQ(NameCell(1), QStringLiteral("Neu"));
    EXPECT_TRUE(m_dialogs.m_openRequests.empty());

    // Ctrl+Q ends the program, asking first; Abbrechen keeps it running.
    QAction* pExit = Action(CommandId::kAppExit);
    // Tests for membership, as the action may have further shortcuts.
    EXPECT_TRUE(pExit->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kCancel);
    Trigger(CommandId::kAppExit);
    EXPECT_TRUE(Frame().isVisible());
    // One question from loading and one from the cancelled exit; the exit below asks once more.
    EXPECT_EQ(m_dialogs.m_askedFormatTitles.size(), 2);
    m_dialogs.m_saveFormatAnswers.push_back(CUserDialogs::SaveChangesAnswer::kDiscard);
    Trigger(CommandId::kAppExit);
    EXPECT_FALSE(Frame().isVisible());
}

TEST_F(ImageFormatTest, FileDialogsStartInTheDocumentsFolderWithTheirFilters) {
    // A folder below the test's own, so that a dialog starting in the test folder instead of the
    // document's would be noticed.
    QDir(m_dir.path()).mkdir(QStringLiteral("platine"));
    const QString strFolder = m_dir.filePath(QStringLiteral("platine"));
    WriteFile(QStringLiteral("platine/x.HexFormat"), FormatNaming("kurz"));
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("platine/x.hex"), kSampleHex)}));

    // An empty name is a cancelled dialog. Each of the three commands uses up one, so the requests
    // are recorded and nothing is loaded.
    m_dialogs.m_openAnswers = {QString(), QString(), QString()};
    Trigger(CommandId::kFileOpen);
    Trigger(CommandId::kLoadFormat);
    Trigger(CommandId::kLoadFormatFromElf);
    ASSERT_EQ(m_dialogs.m_openRequests.size(), 3u);
    for (const CUserDialogs::FileDialogOptions& options : m_dialogs.m_openRequests)
        EXPECT_EQ(options.strFolder, strFolder) << options.strCaption.toStdString();
    EXPECT_EQ(m_dialogs.m_openRequests[0].filters,
              (QStringList{"Intel-HEX-Dateien (*.hex *.eep *.ihx *.ihex)", "Alle Dateien (*)"}));
    // Load Format proposes the format beside the image, which is there.
    EXPECT_EQ(m_dialogs.m_openRequests[1].strProposedName, strFolder + "/x.HexFormat");
    EXPECT_EQ(m_dialogs.m_openRequests[1].filters,
              (QStringList{"Formatdateien (*.HexFormat)", "Alle Dateien (*)"}));

    // Cancelled as well: the proposed names are what counts here, and no file is written.
    m_dialogs.m_saveAnswers = {QString(), QString()};
    Trigger(CommandId::kFileSaveAs);
    Trigger(CommandId::kSaveFormatAs);
    ASSERT_EQ(m_dialogs.m_saveRequests.size(), 2u);
    EXPECT_EQ(m_dialogs.m_saveRequests[0].strProposedName, strFolder + "/x.hex");
    EXPECT_EQ(m_dialogs.m_saveRequests[1].strProposedName, strFolder + "/x.HexFormat");
}

// The layout beside a format is written with it: the question names both files, and
// No keeps both as they were.
TEST_F(ImageFormatTest, SaveFormatAsAsksAboutTheFormatAndTheLayoutBesideIt) {
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("x.hex"), kSampleHex)}));
    // Three bytes that are no format file; the size shows later whether it was overwritten.
    const QString strFormat = WriteFile(QStringLiteral("alt.HexFormat"), "alt");
    // Readable, unlike the layout with the stray comma, so it belongs in the usual question and
    // gets none of its own.
    const QByteArray oldLayout =
        R"({"format": "quarnelstone-layout", "version": 1, "variables": []})";
    const QString strLayout = WriteFile(QStringLiteral("alt.HexLayout"), oldLayout);
    // The first answer names the existing file; after the No the dialog returns, and the empty
    // name cancels it.
    m_dialogs.m_saveAnswers = {strFormat, QString()};
    m_dialogs.m_replaceAnswers = {false};
    Trigger(CommandId::kSaveFormatAs);
    ASSERT_EQ(m_dialogs.m_replaceFileLists.size(), 1u);
    EXPECT_EQ(m_dialogs.m_replaceFileLists[0], (QStringList{strFormat, strLayout}));
    // The file dialog must not ask by itself: it would know only the format, while the program's
    // question names the layout too.
    EXPECT_FALSE(m_dialogs.m_saveRequests[0].bConfirmReplace);
    // The dialog comes again for another name; cancelled, nothing was written.
    EXPECT_EQ(m_dialogs.m_saveRequests.size(), 2u);
    EXPECT_EQ(QFileInfo(strFormat).size(), 3);
    EXPECT_EQ(QFileInfo(strLayout).size(), oldLayout.size());

    m_dialogs.m_saveAnswers = {strFormat};
    m_dialogs.m_replaceAnswers = {true};
    Trigger(CommandId::kSaveFormatAs);
    EXPECT_EQ(m_dialogs.m_replaceFileLists.size(), 2u);
    // The three bytes have given way to a complete format file.
    EXPECT_EQ(QFileInfo(strFormat).size(), static_cast<qint64>(kFormatFileBytes));
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join(u'\n').toStdString();
}

TEST_F(ImageFormatTest, SaveFormatAsDefaultAsksFirstNamingTheFileItReplaces) {
    ASSERT_TRUE(StartApp());
    // This is the path the program itself would use, where a file may already exist. The test
    // therefore answers No and compares the file's existence before and after, without assuming
    // either.
    const QString strDefault = QString::fromStdString(DefaultFormatSavePath());
    const bool bExisted = QFileInfo::exists(strDefault);
    m_dialogs.m_replaceDefaultAnswers.push_back(false);
    Trigger(CommandId::kSaveFormatAsDefault);
    EXPECT_EQ(m_dialogs.m_defaultFormatQuestions, QStringList{strDefault});
    EXPECT_EQ(QFileInfo::exists(strDefault), bExisted);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
}

// Folders of the test's own for the default format, in place of the program's.
class CDefaultFormatFolders : public CConsoleServices {
public:
    // The services in force are remembered before this object takes their place; in the other
    // order it would remember itself.
    CDefaultFormatFolders(std::string strBeside, std::string strUser)
        : m_strBeside(std::move(strBeside)), m_strUser(std::move(strUser)),
          m_previous(PlatformServices()) {
        SetPlatformServices(this);
    }
    // Puts the earlier services back, so these folders apply only while the object lives.
    ~CDefaultFormatFolders() override { SetPlatformServices(&m_previous); }
    std::string ExecutableFolder() override { return m_strBeside; }
    std::string UserDataFolder() override { return m_strUser; }

private:
    std::string m_strBeside;
    std::string m_strUser;
    // Held by reference, so the earlier services have to outlive this object.
    CPlatformServices& m_previous;
};

// The file beside the program refuses the save (a folder stands in its place): the
// user's own default takes it, and the user learns which file that is.
TEST_F(ImageFormatTest, SaveFormatAsDefaultSaysWhichFileItWroteInstead) {
    ASSERT_TRUE(StartApp({WriteFile(QStringLiteral("x.hex"), kSampleHex)}));
    // The slash at the end belongs to the folder, so that folder and file name can simply be
    // joined.
    const QString strBeside = m_dir.filePath(QStringLiteral("programm")) + u'/';
    const QString strUser = m_dir.filePath(QStringLiteral("benutzer")) + u'/';
    const QString strName = QString::fromLatin1(kDefaultFormatFileName);
    // Creates a folder with the default file's name, so that writing a file at that path must
    // fail.
    ASSERT_TRUE(QDir().mkpath(strBeside + strName));
    ASSERT_TRUE(QDir().mkpath(strUser));
    // Has to exist before the command is triggered, and goes out of scope at the end of the test,
    // while the fixture is still there.
    CDefaultFormatFolders folders(strBeside.toStdString(), strUser.toStdString());
    m_dialogs.m_replaceDefaultAnswers.push_back(true);
    Trigger(CommandId::kSaveFormatAsDefault);

    // The question names the file beside the program, the first choice; only the message
    // afterwards names the file in the user's folder.
    EXPECT_EQ(m_dialogs.m_defaultFormatQuestions, QStringList{strBeside + strName});
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());
    ASSERT_EQ(m_dialogs.m_information.size(), 1);
    EXPECT_TRUE(m_dialogs.m_information[0].contains(QStringLiteral("„%1“").arg(strUser + strName)))
        << m_dialogs.m_information[0].toStdString();
    // Checks the whole length, so an empty or cut file in the user's folder would not pass.
    EXPECT_EQ(QFileInfo(strUser + strName).size(), static_cast<qint64>(kFormatFileBytes));
}

// Restarts twice, as a window cannot show in one go that it keeps both a plain size and the
// maximised state.
TEST_F(ImageFormatTest, WindowPlaceBarsAndLastFolderComeBackAfterARestart) {
    ASSERT_TRUE(StartApp());
    Frame().resize(640, 480);
    ProcessEvents();
    Trigger(CommandId::kViewToolbar);
    ASSERT_FALSE(Frame().ToolBar().isVisible());
    m_dialogs.SetLastFolder(m_dir.path());
    StopApp();

    // Clears what the dialogs object still holds, so the folder can come back only from what was
    // stored at the stop.
    m_dialogs.SetLastFolder(QString());
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(Frame().size(), QSize(640, 480));
    // The menu's check mark and the bar itself are tested separately, as both must return in step.
    EXPECT_FALSE(Action(CommandId::kViewToolbar)->isChecked());
    EXPECT_FALSE(Frame().ToolBar().isVisible());
    // The status bar was left alone, so hiding the toolbar must not have hidden it too.
    EXPECT_TRUE(Action(CommandId::kViewStatusBar)->isChecked());
    EXPECT_EQ(m_dialogs.LastFolder(), m_dir.path());

    // Maximised, it comes back maximised, and the status bar stays hidden too.
    Frame().showMaximized();
    Trigger(CommandId::kViewStatusBar);
    ProcessEvents();
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_FALSE(Action(CommandId::kViewStatusBar)->isChecked());
    EXPECT_FALSE(Frame().statusBar()->isVisible());
}

} // namespace
