/*
 * Exports the values of one image to a CSV file and imports them into another, then checks the
 * resulting image, the report and the undo step. A second test feeds in a malformed file and
 * expects the image to stay as it was. File dialogs are answered from queues that must be filled
 * before the command is triggered, and errors and reports are collected in lists to be read
 * afterwards.
 */
#include <filesystem>

#include "AppTestSupport.h"
#include "app/CDocManager.h"
#include "document/CQuarnelstoneDoc.h"
#include "res/CommandIds.h"
#include "tests/core/TestSupport.h"

namespace {

// The example calibration block with its format and layout, in a folder of the test's own.
class ValueCommandsTest : public AppTest {
protected:
    // The examples are copied, so whatever a test writes lands in its own folder. copy_file throws
    // if a source is missing or a target already exists, which fails the test before its body
    // runs.
    void SetUp() override {
        AppTest::SetUp();
        for (const char* pszName :
             {"calibration.hex", "factory.hex", "calibration.HexFormat", "calibration.HexLayout"})
            std::filesystem::copy_file(std::string(QUARNELSTONE_EXAMPLES_DIR) + "/" + pszName,
                                       m_folder.File(pszName));
    }

    QString File(const char* pszName) const {
        return QString::fromStdString(m_folder.File(pszName));
    }

    // GoogleTest builds a new fixture object for each test, so files of one test do not reach the
    // next.
    CTempFolder m_folder;
};

TEST_F(ValueCommandsTest, ExportedValuesComeBackAsOneUndoStepAndTheReportNamesEachChange) {
    ASSERT_TRUE(StartApp({File("calibration.hex")}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    // Held as an object of its own, because it is compared after another document has become the
    // active one.
    const CEepromImage calibrated = pDocument->Image();
    EXPECT_FALSE(Action(CommandId::kExportValues)->statusTip().isEmpty());
    EXPECT_FALSE(Action(CommandId::kImportValues)->whatsThis().isEmpty());

    m_dialogs.m_saveAnswers.push_back(File("values.csv"));
    Trigger(CommandId::kExportValues);
    ASSERT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join('\n').toStdString();
    const std::string strCsv = ReadBytes(m_folder.File("values.csv"));
    // rfind with position 0 matches only at the start of the text, so this checks the header and
    // the first row's name.
    EXPECT_EQ(strCsv.rfind("name,address,kind,value,raw,unit\r\ncalibration.serialNo,", 0), 0u)
        << strCsv;

    // Into the factory image, with one value the variable cannot hold added at the end.
    WriteBytes(m_folder.File("import.csv"), strCsv + "hwRevision,,,300,,\r\n");
    ASSERT_TRUE(Frame().DocManager().OpenDocumentFile(File("factory.hex")));
    pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    // The factory image has no format file of its own name in the folder, so the calibration
    // format is loaded explicitly.
    ASSERT_TRUE(pDocument->LoadFormat(m_folder.File("calibration.HexFormat")).bOk);
    const CEepromImage factory = pDocument->Image();
    // Without a difference between the images, the comparison after the import would hold even if
    // nothing had been imported.
    ASSERT_NE(factory, calibrated);
    m_dialogs.m_openAnswers.push_back(File("import.csv"));
    Trigger(CommandId::kImportValues);
    EXPECT_TRUE(m_dialogs.m_errors.isEmpty()) << m_dialogs.m_errors.join(QLatin1Char(10)).toStdString();
    // An empty queue shows that the import really asked for its file.
    EXPECT_TRUE(m_dialogs.m_openAnswers.empty());
    // Everything but the refused hwRevision, which both images hold alike.
    EXPECT_EQ(pDocument->Image(), calibrated);
    ASSERT_EQ(m_dialogs.m_reports.size(), 1u);
    const QString& strReport = m_dialogs.m_reports[0].second;
    EXPECT_TRUE(strReport.contains(QStringLiteral("calibration.baudRate: 9600 Bd → 115200 Bd")))
        << strReport.toStdString();
    EXPECT_TRUE(strReport.contains(QStringLiteral("Abgelehnt (1):")));
    // The added row fills only the name and value columns. Eight bits hold at most 255, so 300 is
    // refused while the other rows still go in.
    EXPECT_TRUE(strReport.contains(QStringLiteral("Wert 300 passt nicht in 8 Bit")))
        << strReport.toStdString();

    // A single undo has to bring back the whole factory image, so the import may not leave one
    // step per value.
    Trigger(CommandId::kEditUndo);
    EXPECT_EQ(pDocument->Image(), factory);
}

TEST_F(ValueCommandsTest, AFileThatIsNoValueFileChangesNothing) {
    ASSERT_TRUE(StartApp({File("calibration.hex")}));
    CQuarnelstoneDoc* pDocument = Frame().ActiveDocument();
    ASSERT_NE(pDocument, nullptr);
    const CEepromImage before = pDocument->Image();
    // The last field opens a quote that is never closed.
    WriteBytes(m_folder.File("broken.csv"), "name,value\r\nc.gain,\"12\r\n");
    m_dialogs.m_openAnswers.push_back(File("broken.csv"));
    Trigger(CommandId::kImportValues);
    EXPECT_EQ(pDocument->Image(), before);
    ASSERT_EQ(m_dialogs.m_errors.size(), 1);
    EXPECT_TRUE(m_dialogs.m_errors[0].contains(QStringLiteral("nichts übernommen")));
}

} // namespace
