#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "app/CChildFrame.h"
#include "app/CDynamicSplitter.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

constexpr char kSampleHex[] = ":0400000001020304F2\r\n:00000001FF";

QByteArray ReadAll(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& strPath, const QByteArray& content) {
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class SaveTest : public AppTest {
protected:
    // Types a new value into the "dez" cell of the first row, as the user would.
    void EditFirstValue(const QString& strValue) {
        auto* pView =
            qobject_cast<CQuarnelstoneView*>(Frame().ActiveChildFrame()->Splitter().Pane(0, 0));
        ASSERT_NE(pView, nullptr);
        auto* pCell = qobject_cast<QLineEdit*>(pView->FindControl(RowCellId(0, kColDez)));
        ASSERT_NE(pCell, nullptr);
        pCell->selectAll();
        QTest::keyClicks(pCell, strValue);
    }
};

// Start and size that leave out data: the save names what would be lost and asks;
// "no" leaves the file alone, "yes" writes the window the fields describe.
TEST_F(SaveTest, LeavingOutDataAsksFirst) {
    const QString strPath = m_dir.filePath(QStringLiteral("fenster.hex"));
    WriteAll(strPath, kSampleHex);
    ASSERT_TRUE(StartApp({strPath}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    pDocument->SetWriterSettings({4, 2});

    m_dialogs.m_omittedAnswers = {false};
    Trigger(CommandId::kFileSave);
    ASSERT_EQ(m_dialogs.m_omittedQuestions.size(), 1);
    EXPECT_EQ(m_dialogs.m_omittedQuestions[0],
              QStringLiteral("2 Bytes ab 0x0000 liegen außerhalb von Start und Größe und werden "
                             "nicht gespeichert"));
    EXPECT_EQ(ReadAll(strPath), QByteArray(kSampleHex));
    EXPECT_TRUE(pDocument->IsModified());

    m_dialogs.m_omittedAnswers = {true};
    Trigger(CommandId::kFileSave);
    EXPECT_EQ(ReadAll(strPath), QByteArray(":040002000304FFFFF5\r\n:00000001FF"));
    EXPECT_FALSE(pDocument->IsModified());
}

// Another program (or a second instance) wrote the file after it was opened: saving
// over it asks first, and a "no" leaves that program's file and the edit as they are.
TEST_F(SaveTest, AFileChangedOnDiskIsOverwrittenOnlyAfterAsking) {
    const QString strPath = m_dir.filePath(QStringLiteral("geteilt.hex"));
    WriteAll(strPath, kSampleHex);
    ASSERT_TRUE(StartApp({strPath}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    EditFirstValue(QStringLiteral("171"));
    const QByteArray other = ":01000000FF00\r\n:00000001FF";
    WriteAll(strPath, other);

    m_dialogs.m_replaceChangedAnswers = {false};
    Trigger(CommandId::kFileSave);
    EXPECT_EQ(m_dialogs.m_askedChangedPaths, QStringList{strPath});
    EXPECT_EQ(ReadAll(strPath), other);
    EXPECT_TRUE(pDocument->IsModified());
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty());

    m_dialogs.m_replaceChangedAnswers = {true};
    Trigger(CommandId::kFileSave);
    EXPECT_TRUE(ReadAll(strPath).startsWith(":04000000AB"));
    EXPECT_FALSE(pDocument->IsModified());

    // The program's own save is no change by someone else.
    EditFirstValue(QStringLiteral("172"));
    Trigger(CommandId::kFileSave);
    EXPECT_EQ(m_dialogs.m_askedChangedPaths.size(), 2);
    EXPECT_TRUE(ReadAll(strPath).startsWith(":04000000AC"));
}

// Save As takes the batch tool's save path: a FIFO stays a FIFO.
TEST_F(SaveTest, SaveAsRefusesAFifoAndKeepsTheEdit) {
    ASSERT_TRUE(StartApp());
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    EditFirstValue(QStringLiteral("5"));
    const QString strFifo = m_dir.filePath(QStringLiteral("rohr.hex"));
    ASSERT_EQ(mkfifo(QFile::encodeName(strFifo).constData(), 0600), 0);
    m_dialogs.m_saveAnswers.push_back(strFifo);
    Trigger(CommandId::kFileSaveAs);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("keine gewöhnliche Datei")))
        << m_dialogs.m_errors[0].toStdString();
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(strFifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(pDocument->IsModified());
}

struct ShownBox {
    bool bFound = false;
    Qt::TextFormat format = Qt::AutoText;
    QString strText;
};

// Runs show while a timer looks at the message box it opens and closes it again.
ShownBox LookAtMessageBox(const std::function<void()>& show) {
    ShownBox shown;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        timer.stop();
        if (const auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.bFound = true;
            shown.format = pLabel->textFormat();
            shown.strText = pLabel->text();
        }
        pBox->reject();
    });
    timer.start();
    show();
    return shown;
}

// A file named like a web page must not draw a heading or a link that runs xdg-open.
TEST(MessageBoxTest, ShowsHtmlInAFileNameAsPlainText) {
    const QString strPath =
        QStringLiteral("/tmp/<h2>Achtung</h2><a href=\"file:///etc/passwd\">Reparatur</a>.hex");
    CQtUserDialogs dialogs;
    const struct {
        const char* pszName;
        std::function<void()> show;
    } boxes[] = {
        {"ShowError", [&] { dialogs.ShowError(strPath); }},
        {"ShowInformation", [&] { dialogs.ShowInformation(strPath); }},
        {"AskSaveChanges", [&] { dialogs.AskSaveChanges(strPath); }},
        {"AskReplaceChangedFile", [&] { dialogs.AskReplaceChangedFile(strPath); }},
        {"AskSaveOmittedBytes", [&] { dialogs.AskSaveOmittedBytes(strPath); }},
        {"AskLeaveLayout", [&] { dialogs.AskLeaveLayout(strPath); }},
        {"AskDeclareChecksum", [&] { dialogs.AskDeclareChecksum(strPath); }},
    };
    for (const auto& box : boxes) {
        const ShownBox shown = LookAtMessageBox(box.show);
        ASSERT_TRUE(shown.bFound) << box.pszName;
        EXPECT_EQ(shown.format, Qt::PlainText) << box.pszName;
        EXPECT_TRUE(shown.strText.contains(strPath)) << box.pszName;
    }
}

} // namespace
